/*
 * Exercises the customer list, details and form with real widgets and simulated input over a
 * simulated back office. Screen builds a window with a router, the customers module and the
 * fixture's store, then opens the customer page above a blank sale page whose callback feeds the
 * current order. Tests find widgets by object name, press or type, and compare what is shown with
 * the requests the simulator received. Answers arrive through the event loop, so results are
 * polled for, while checks made right after a press look at the state during the request.
 */
#include "support/run_task.h"
#include "support/sale_fixture.h"
#include "support/screen_lookup.h"

#include "core/registry/service_registry.h"
#include "features/customers/customers_module.h"
#include "features/customers/customers_routes.h"
#include "features/customers/presentation/customer_info_dialog.h"
#include "features/customers/presentation/customers_controller.h"
#include "ui/messages/snack_bar_host.h"
#include "ui/messages/toast_host.h"
#include "ui/root/modal_scrim.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/router/route_request.h"

#include <QDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The sale screen's side of the route: a page under "/order-customer" that
// gives a returned customer to the order, as the order panel does.
struct Screen {
    // Declaration order matters: order is made from f, and stack needs window. Destruction runs
    // backwards, so the window and its child widgets go before the registry and the fixture.
    SaleFixture f;
    ServiceRegistry registry;
    QWidget window;
    QStackedWidget* stack = new QStackedWidget(&window);
    AppRouter* router = nullptr;
    std::unique_ptr<CurrentOrderController> order = f.orderController();
    ToastHost* toasts = nullptr;
    QStringList snacks;
    // Counts calls of the route callback, whether or not the value was a customer.
    int results = 0;

    Screen()
    {
        registerCustomersModule(registry);
        f.sim.registerInto(registry);
        // The registry gives out the fixture's own store, so the page and the fixture work on the
        // same stored data.
        registry.registerLazySingleton<LocalStore>([store = f.store](ServiceRegistry&) { return store; });
        auto* snackHost = new SnackBarHost(&window);
        // Messages are noted as each bar is shown, so a test can compare them without depending on
        // how long a bar stays up.
        QObject::connect(snackHost, &SnackBarHost::barShown, &window, [this](const QString& m) { snacks << m; });
        toasts = new ToastHost(&window);
        // The router is told that the user is signed in whenever it asks, so no test has to log
        // in.
        router = new AppRouter(stack, [] { return AuthenticationStatus::authenticated; });
        router->addRoute(AppRoutes::sale, [](const RouteRequest&) { return new QWidget; });
        addCustomersRoutes(*router, registry);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(stack);
        window.resize(900, 700);
        // isVisible() is true only when the ancestors are shown as well, so the lookups below
        // depend on the window being shown.
        window.show();
        router->go(AppRoutes::sale);
    }

    void open()
    {
        // Pushed on top of the sale page, so leaving the customer page leads back to the sale. The
        // order changes only when the result really holds a Customer.
        router->push(AppRoutes::orderCustomer, {}, stack->currentWidget(), [this](const QVariant& result) {
            ++results;
            if (const auto customer = RouteRequest::valueAs<Customer>(result))
                order->setCustomer(*customer);
        });
    }

    void openLoaded()
    {
        open();
        // Waits for the four seeded customers; a test that changes the seed or makes the download
        // fail has to use open() instead.
        QTRY_COMPARE(cardNames().size(), 4);
    }

    template <typename T>
    T* find(const QString& name) const
    {
        return window.findChild<T*>(name);
    }

    // Gives an empty list both when no card is shown and when the list itself is hidden. A test
    // that must tell these apart checks the visibility of customersList too.
    QStringList cardNames() const
    {
        QStringList names;
        QWidget* list = find<QWidget>(QStringLiteral("customersList"));
        if (!list || !list->isVisible())
            return names;
        for (QLabel* label : list->findChildren<QLabel*>(QStringLiteral("customerName")))
            names << label->text();
        return names;
    }

    QWidget* card(qint64 id) const { return find<QWidget>(QStringLiteral("customerCard%1").arg(id)); }
    // A dialog that exists but is hidden counts as absent, so polling for null works as a wait for
    // closing.
    QDialog* dialog(const char* name) const
    {
        QDialog* d = find<QDialog>(QLatin1String(name));
        return d && d->isVisible() ? d : nullptr;
    }
    QDialog* form() const { return dialog("customerFormDialog"); }
    // Needs an open form, since form() is used without a null check; wait for the form first. The
    // same holds for fieldError, type and clickSave.
    QLineEdit* field(const QString& name) const { return form()->findChild<QLineEdit*>(name); }
    // The error label is found by adding "Error" to the field's name, as in
    // "customerNameFieldError". A missing label and a hidden one both mean that no error is shown.
    std::optional<QString> fieldError(const QString& name) const
    {
        auto* error = form()->findChild<QLabel*>(name + QStringLiteral("Error"));
        if (!error || error->isHidden())
            return std::nullopt;
        return error->text();
    }
    // Clears and fills the field with key presses, so validators and edit signals act as they do
    // for a user; setText would pass the validator by.
    void type(const QString& name, const QString& text)
    {
        QLineEdit* edit = field(name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // An empty text leaves just the select and delete, which is how the "cleared" row empties the
    // box.
    void search(const QString& text)
    {
        auto* box = find<QLineEdit>(QStringLiteral("customerSearchField"));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // Presses "create" on the loaded list; false when the form does not show.
    [[nodiscard]] bool openNewForm()
    {
        // The outcome is returned because a QTRY_VERIFY in here would leave only this helper; the
        // caller's QVERIFY ends the test itself.
        QTest::mouseClick(find<QPushButton>(QStringLiteral("customerCreateButton")), Qt::LeftButton);
        return QTest::qWaitFor([this] { return form() != nullptr; });
    }
    // The two fields a customer needs, valid.
    void typeNameAndPhone(const QString& phone = QStringLiteral("5551234567"))
    {
        type(QStringLiteral("customerNameField"), QStringLiteral("Rosa Diaz"));
        type(QStringLiteral("customerPhoneField"), phone);
    }
    void clickSave() { QTest::mouseClick(form()->findChild<QPushButton*>(QStringLiteral("customerFormSave")), Qt::LeftButton); }
    QString toast() const { return toastText(*toasts); }
    // Creating a customer and reading the list are both POST requests and differ by path, so
    // posts() and downloads() keep them apart.
    QList<SimRequest> posts() { return f.requestsTo(QStringLiteral("POST"), QStringLiteral("/customers")); }
    int downloads() { return int(f.requestsTo(QStringLiteral("POST"), QStringLiteral("/customers/search")).size()); }
};

QJsonObject bodyOf(const SimRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// Listed in card order, and compared in that order. The positions match the seeded ids: the third
// name is the customer behind card 3.
const QStringList kSeedNames{"Ana López", "Mariana Ruiz", "Roberto Sánchez", "Empresa Los Pinos"};

} // namespace

// The customer page, its details and its form over the simulator, with real
// widgets.
class TestCustomerScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingShowsProgressThenTheCards()
    {
        Screen s;
        s.open();
        QCOMPARE(s.router->location(), AppRoutes::orderCustomer);
        // Checked without waiting, before the answer to the download has been handled; the cards
        // are then polled for.
        auto* progress = s.find<QProgressBar>(QStringLiteral("customersProgress"));
        QVERIFY(progress && progress->isVisible());
        QTRY_COMPARE(s.cardNames(), kSeedNames);
        QVERIFY(!progress->isVisible());
        QCOMPARE(s.downloads(), 1);
    }

    void typingFiltersTheList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // The text may match inside a name: "ANA" finds "Ana López" and also the end of "Mariana".
        QTest::newRow("a name, any case") << "ANA" << QStringList{"Ana López", "Mariana Ruiz"};
        QTest::newRow("a code") << "C-0107" << QStringList{"Mariana Ruiz"};
        QTest::newRow("nobody") << "zzz" << QStringList{};
        QTest::newRow("cleared") << "" << kSeedNames;
    }

    void typingFiltersTheList()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        Screen s;
        s.openLoaded();
        // Filters down to one card first. Without this the "cleared" row would pass on the
        // untouched list, before the search had done anything.
        s.search(QStringLiteral("rob"));
        QTRY_COMPARE(s.cardNames(), QStringList{"Roberto Sánchez"});
        s.search(text);
        QTRY_COMPARE(s.cardNames(), names);
        // Still the one download from opening the page: filtering sends no request.
        QCOMPARE(s.downloads(), 1);
    }

    void aFailedDownloadShowsAnEmptyListAndKeepsTheStoredOne()
    {
        Screen s;
        s.openLoaded();
        QVERIFY(s.router->pop());
        // Set after one good load, so a stored list exists when the second download fails.
        s.f.sim.simulator().setFault("POST", "/customers/search", SimFault::answer(500, {{"message", "Caído"}}));
        s.open();
        QTRY_COMPARE(s.downloads(), 2);
        QTRY_VERIFY(s.find<QWidget>(QStringLiteral("customersList")) &&
                    s.find<QWidget>(QStringLiteral("customersList"))->isVisible());
        // The list is visible but holds no cards, and no toast tells of the failure. The search
        // below still finds a customer, which shows that the stored list survived.
        QCOMPARE(s.cardNames(), QStringList{});
        QCOMPARE(s.toast(), QString());
        s.search(QStringLiteral("pinos"));
        QTRY_COMPARE(s.cardNames(), QStringList{"Empresa Los Pinos"});
    }

    void agregarPutsTheCustomerIntoTheNextSave()
    {
        Screen s;
        s.openLoaded();
        // Card 2 is Mariana Ruiz; her id is followed from the button to the order and then into
        // the body of the ticket request.
        QTest::mouseClick(s.card(2)->findChild<QPushButton*>(QStringLiteral("customerAddButton")), Qt::LeftButton);
        QTRY_COMPARE(s.router->location(), AppRoutes::sale);
        QCOMPARE(s.order->state().customer.id, 2);
        s.order->addItem(orderLine(s.f.seedArticle(1)));
        s.order->setOrderType(QStringLiteral("Comer aquí"));
        runTask(s.order->saveNewTicket(SaleFixture::kRestaurant, SaleFixture::kEmployee));
        const QList<SimRequest> saves = s.f.requestsTo("POST", "/tickets");
        QVERIFY(!saves.isEmpty());
        QCOMPARE(bodyOf(saves.last()).value("customerId").toInteger(), 2);
    }

    void theBackArrowReturnsNoCustomer()
    {
        Screen s;
        s.openLoaded();
        QTest::mouseClick(s.find<QToolButton>(QStringLiteral("backButton")), Qt::LeftButton);
        QTRY_COMPARE(s.router->location(), AppRoutes::sale);
        // Zero means that the callback did not run at all, not that it ran with an empty value.
        QCOMPARE(s.results, 0);
        QVERIFY(s.order->state().customer.isEmpty());
    }

    void theAddressLineKeepsItsSeparators_data()
    {
        QTest::addColumn<Customer>("customer");
        QTest::addColumn<QString>("line");
        QTest::newRow("all parts") << Customer{.address = "Calle Roble 12", .postalCode = "03100", .city = "CDMX",
                                               .state = "Ciudad de México"}
                                   << "Calle Roble 12, CDMX, Ciudad de México, 03100";
        // The parts are address, city, state and postal code, joined by ", " even when empty. With
        // only a city, that gives an empty part, "Guadalajara" and two more empty parts, so all
        // three separators remain.
        QTest::newRow("only a city") << Customer{.city = "Guadalajara"} << ", Guadalajara, , ";
        QTest::newRow("nothing") << Customer{} << ", , , ";
    }

    void theAddressLineKeepsItsSeparators()
    {
        QFETCH(Customer, customer);
        QFETCH(QString, line);
        QCOMPARE(CustomerInfoDialog::addressLine(customer), line);
    }

    void detailsThenFormBackChangesNothing()
    {
        Screen s;
        s.openLoaded();
        QTest::mouseClick(s.card(3), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(s.dialog("customerInfoDialog"));
        QCOMPARE(s.dialog("customerInfoDialog")->findChild<QLabel*>("customerInfoAddress")->text(),
                 QStringLiteral(", Guadalajara, , "));
        // findChild also finds hidden widgets, so null means that no comments label exists for
        // this customer.
        QVERIFY(!s.dialog("customerInfoDialog")->findChild<QLabel*>("customerInfoComments"));
        QTest::mouseClick(s.dialog("customerInfoDialog")->findChild<QPushButton*>("customerInfoEdit"), Qt::LeftButton);
        QTRY_VERIFY(s.form());
        QCOMPARE(s.field("customerNameField")->text(), QStringLiteral("Roberto Sánchez"));
        QCOMPARE(s.field("customerPhoneField")->text(), QStringLiteral("33 5555 0042"));
        QTest::mouseClick(s.form()->findChild<QToolButton*>("customerFormBack"), Qt::LeftButton);
        QTRY_VERIFY(!s.form());
        QCOMPARE(s.downloads(), 1);
        QCOMPARE(s.cardNames(), kSeedNames);
        // Going back from the form sends no update, and the single download above shows that the
        // list was not read again.
        QVERIFY(s.f.requestsTo("PUT", "/customers/3").isEmpty());
    }

    // The details close on a tap beside them, and nothing else happens.
    void aTapBesideTheDetailsClosesThem()
    {
        Screen s;
        // Made before the dialog opens, so that scrimOf has an overlay to give for it.
        new ModalScrim(&s.window);
        s.openLoaded();
        QTest::mouseClick(s.card(3), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(s.dialog("customerInfoDialog"));
        ScrimOverlay* scrim = ModalScrim::scrimOf(s.dialog("customerInfoDialog"));
        QVERIFY(scrim);
        // The click goes to the overlay, not the dialog, as a tap beside the details would.
        QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!s.dialog("customerInfoDialog"));
        QVERIFY(!s.form());
        QCOMPARE(s.results, 0);
        QCOMPARE(s.downloads(), 1);
    }

    void aNewFormProposesACodeAndRefusesAnEmptySave()
    {
        Screen s;
        s.openLoaded();
        QVERIFY(s.openNewForm());
        // The proposed code is a zero and three more digits, with nothing around them: "0427"
        // fits, "427" and "04275" do not.
        QVERIFY(QRegularExpression(QStringLiteral("\\A0\\d{3}\\z")).match(s.field("customerCodeField")->text()).hasMatch());
        // An untouched form shows no errors; they appear with the first save, for both required
        // fields at once.
        QCOMPARE(s.fieldError("customerNameField"), std::nullopt);
        QCOMPARE(s.fieldError("customerPhoneField"), std::nullopt);
        s.clickSave();
        QCOMPARE(s.fieldError("customerNameField"), QStringLiteral("El campo es requerido"));
        QCOMPARE(s.fieldError("customerPhoneField"), QStringLiteral("El campo es requerido"));
        QVERIFY(s.posts().isEmpty());
        QVERIFY(s.form());
    }

    void refusedInputs_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("short name") << "customerNameField" << "Al" << "Ingresa un valor mayor a 3 caracteres";
        QTest::newRow("9-digit phone") << "customerPhoneField" << "555123456" << "Escriba un número de teléfono válido";
        // Ten characters but nine digits: the letter does not make up for the missing digit.
        QTest::newRow("phone ending in a letter") << "customerPhoneField" << "555123456a"
                                                  << "Escriba un número de teléfono válido";
        QTest::newRow("malformed e-mail") << "customerEmailField" << "rosa@correo"
                                          << "No tiene formato de correo electrónico";
        QTest::newRow("short postal code") << "customerPostalCodeField" << "123"
                                           << "Ingresa un valor mayor a 5 caracteres";
    }

    // Nothing invalid is posted; the field says why.
    void refusedInputs()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, text);
        QFETCH(QString, error);
        Screen s;
        s.openLoaded();
        QVERIFY(s.openNewForm());
        // Name and phone are valid first, so the field overwritten next is the only one that can
        // hold the save back.
        s.typeNameAndPhone();
        s.type(fieldName, text);
        s.clickSave();
        QCOMPARE(s.fieldError(fieldName), error);
        QVERIFY(s.posts().isEmpty());
        QVERIFY(s.form());
    }

    void acceptedPhones_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::newRow("10 digits") << "5551234567";
        // This phone has nine digits in fourteen characters and is accepted, while nine bare
        // digits are refused in refusedInputs.
        QTest::newRow("spaces, dashes and brackets") << "(55) 12-34 567";
    }

    void acceptedPhones()
    {
        QFETCH(QString, phone);
        Screen s;
        s.openLoaded();
        QVERIFY(s.openNewForm());
        s.typeNameAndPhone(phone);
        QCOMPARE(s.fieldError("customerPhoneField"), std::nullopt);
        s.clickSave();
        QTRY_COMPARE(s.posts().size(), 1);
        // The number is sent as typed, with its spaces, dashes and brackets.
        QCOMPARE(bodyOf(s.posts().first()).value("phoneNumber").toString(), phone);
    }

    void thePostalCodeTakesFiveDigitsOnly()
    {
        Screen s;
        s.openLoaded();
        QVERIFY(s.openNewForm());
        // The letters and the space are dropped, leaving 0, 4, 5, 1 and 0; the final 9 would be a
        // sixth digit and is not taken.
        QTest::keyClicks(s.field("customerPostalCodeField"), QStringLiteral("04a51x0 9"));
        QCOMPARE(s.field("customerPostalCodeField")->text(), QStringLiteral("04510"));
    }

    void creatingSendsPhoneNumberAndReloads()
    {
        Screen s;
        s.openLoaded();
        QVERIFY(s.openNewForm());
        s.typeNameAndPhone(QStringLiteral("55 9876 5432"));
        s.type("customerEmailField", "rosa@correo.mx");
        s.type("customerPostalCodeField", "04510");
        // Read before saving, because the form is gone by the time the stored record is compared
        // with it.
        const QString code = s.field("customerCodeField")->text();
        s.clickSave();
        // The save cannot be abandoned while it runs.
        QVERIFY(s.form()->findChild<QProgressBar*>("customerFormProgress")->isVisible());
        // This press must have no effect: the form is still there right after it and closes only
        // when the save has ended.
        QTest::mouseClick(s.form()->findChild<QToolButton*>("customerFormBack"), Qt::LeftButton);
        QVERIFY(s.form());
        QTRY_VERIFY(!s.form());
        QTRY_COMPARE(s.cardNames().size(), 5);
        QCOMPARE(s.snacks, QStringList{"Cliente creado con éxito"});
        const QJsonObject sent = bodyOf(s.posts().first());
        QCOMPARE(sent.value("phoneNumber").toString(), QStringLiteral("55 9876 5432"));
        // A new customer is sent with "phoneNumber", an edited one with "phone";
        // editingSendsPhoneAndReloads checks the reverse.
        QVERIFY(!sent.contains("phone"));
        // Four customers are seeded, so the new one is found under id 5.
        const auto record = s.f.sim.simulator().data().find("customers", 5);
        QVERIFY(record);
        QCOMPARE(record->value("name").toString(), QStringLiteral("Rosa Diaz"));
        QCOMPARE(record->value("code").toString(), code);
        QCOMPARE(record->value("postalCode").toString(), QStringLiteral("04510"));
    }

    void editingSendsPhoneAndReloads()
    {
        Screen s;
        s.openLoaded();
        QTest::mouseClick(s.card(1), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(s.dialog("customerInfoDialog"));
        QTest::mouseClick(s.dialog("customerInfoDialog")->findChild<QPushButton*>("customerInfoEdit"), Qt::LeftButton);
        QTRY_VERIFY(s.form());
        QCOMPARE(s.form()->findChild<QPushButton*>("customerFormSave")->text(), QStringLiteral("Guardar"));
        QCOMPARE(s.field("customerPostalCodeField")->text(), QStringLiteral("03100"));
        s.type("customerPhoneField", "55 2222 3333");
        s.clickSave();
        QTRY_VERIFY(!s.form());
        // One download from opening the page and one after the save.
        QTRY_COMPARE(s.downloads(), 2);
        QCOMPARE(s.snacks, QStringList{"Información del cliente actualizada"});
        const QList<SimRequest> puts = s.f.requestsTo("PUT", "/customers/1");
        QCOMPARE(puts.size(), 1);
        QCOMPARE(bodyOf(puts.first()).value("phone").toString(), QStringLiteral("55 2222 3333"));
        QVERIFY(!bodyOf(puts.first()).contains("phoneNumber"));
        // The request says "phone", but the record keeps the number under "phoneNumber". The
        // comments, which were not edited, must come through the update unchanged.
        QCOMPARE(s.f.sim.simulator().data().find("customers", 1)->value("phoneNumber").toString(),
                 QStringLiteral("55 2222 3333"));
        QCOMPARE(s.f.sim.simulator().data().find("customers", 1)->value("comments").toString(),
                 QStringLiteral("Factura a nombre de su empresa"));
    }

    void aRefusedSaveKeepsTheFormAndWhatWasTyped()
    {
        Screen s;
        s.openLoaded();
        s.f.sim.simulator().setFault("POST", "/customers", SimFault::answer(400, {{"message", "Código duplicado"}}));
        QVERIFY(s.openNewForm());
        s.typeNameAndPhone();
        s.clickSave();
        // The toast shows the message from the back office's answer, and the form stays open for
        // another try.
        QTRY_COMPARE(s.toast(), QStringLiteral("Código duplicado"));
        QVERIFY(s.form());
        QCOMPARE(s.field("customerNameField")->text(), QStringLiteral("Rosa Diaz"));
        QVERIFY(s.form()->findChild<QPushButton*>("customerFormSave")->isVisible());
        QCOMPARE(s.downloads(), 1);
    }

    // While "Crear" runs the form holds still and stays: nothing typed or
    // pressed meanwhile sends it again, and once it closes after sending,
    // the list is read again (a refusal may hide a lost answer).
    void actingWhileTheFormSaves_data()
    {
        QTest::addColumn<QString>("act");
        QTest::addColumn<bool>("refused");
        // Each of the four acts is paired with both outcomes, which makes eight rows with names
        // such as "back, refused".
        for (const bool refused : {false, true}) {
            const QString outcome = refused ? QStringLiteral(", refused") : QStringLiteral(", created");
            for (const QString act : {"type", "press again", "back", "Escape"})
                QTest::newRow(qPrintable(act + outcome)) << act << refused;
        }
    }

    void actingWhileTheFormSaves()
    {
        QFETCH(QString, act);
        QFETCH(bool, refused);
        Screen s;
        s.openLoaded();
        QVERIFY(s.openNewForm());
        s.typeNameAndPhone();
        // The request reaches the simulator but gets no answer until releaseHeld, so the act below
        // surely falls within the save.
        s.f.sim.simulator().holdAnswers("POST", "/customers");
        s.clickSave();
        // Waiting for the held request makes sure it was sent before the test acts on the form.
        QTRY_COMPARE(s.f.sim.simulator().heldCount(), 1);
        QDialog* form = s.form();
        // Kept for later checks. After the release it is used only in the refused branch, where
        // the form stays open.
        auto* save = form->findChild<QPushButton*>(QStringLiteral("customerFormSave"));
        QVERIFY(form->findChild<QProgressBar*>(QStringLiteral("customerFormProgress"))->isVisible());

        if (act == "type") {
            QLineEdit* name = s.field("customerNameField");
            QVERIFY(!name->isEnabled());
            QTest::keyClicks(name, QStringLiteral("x"));
            QCOMPARE(name->text(), QStringLiteral("Rosa Diaz"));
        } else if (act == "press again") {
            // The click is still sent to the hidden, disabled button; the count of posts at the
            // end proves that it sent nothing.
            QVERIFY(!save->isVisible() && !save->isEnabled());
            QTest::mouseClick(save, Qt::LeftButton);
        } else if (act == "back") {
            QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("customerFormBack")), Qt::LeftButton);
        } else {
            // Escape closes a QDialog by default, so the form has to hold it back while saving.
            QTest::keyClick(form, Qt::Key_Escape);
        }
        QVERIFY(s.form());
        QVERIFY(!save->isVisible());

        // Set before the release, so that the held request is answered with the refusal.
        if (refused)
            s.f.sim.simulator().setFault("POST", "/customers", SimFault::answer(400, {{"message", "Código duplicado"}}));
        s.f.sim.simulator().releaseHeld();
        if (refused) {
            QTRY_COMPARE(s.toast(), QStringLiteral("Código duplicado"));
            QVERIFY(s.form());
            QVERIFY(save->isVisible() && save->isEnabled());
            QCOMPARE(s.field("customerNameField")->text(), QStringLiteral("Rosa Diaz"));
            // The list is not read again while the refused form is open; that happens after the
            // back button closes it.
            QCOMPARE(s.downloads(), 1);
            QTest::mouseClick(s.form()->findChild<QToolButton*>(QStringLiteral("customerFormBack")), Qt::LeftButton);
            QTRY_VERIFY(!s.form());
        } else {
            QTRY_VERIFY(!s.form());
            QCOMPARE(s.snacks, QStringList{"Cliente creado con éxito"});
        }
        // Both outcomes end with two downloads, the opening and the one after the form closed, and
        // with a single post whatever was pressed. The cards are then 4 after a refusal and 5
        // after a creation.
        QTRY_COMPARE(s.downloads(), 2);
        QCOMPARE(s.posts().size(), 1);
        QTRY_COMPARE(s.cardNames().size(), refused ? 4 : 5);
    }
};

// Runs the private slots as tests; a slot with a matching _data function runs once per row.
QTEST_MAIN(TestCustomerScreens)
#include "test_customer_screens.moc"
