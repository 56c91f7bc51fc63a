/*
 * Opens the product detail page on a router through ProductEntryHarness, works it by its widgets
 * and checks the controller's state, the total shown and the line returned. The helpers build
 * lines with variants, option groups or a weight; open() pushes the page and hands back a Detail,
 * which is filled when the page closes. Most helpers look for widgets on the top page only, so a
 * test has to leave the number pad before it uses them on the detail page again. Prices are small
 * round numbers, so each expected total can be worked out by hand.
 */
#include "support/product_entry_harness.h"
#include "support/sample_lines.h"

#include "features/sales/presentation/numpad/numpad_page.h"
#include "features/sales/presentation/product_detail/product_detail_controller.h"
#include "features/sales/presentation/product_detail/product_detail_page.h"
#include "features/sales/presentation/product_entry/route_answer.h"
#include "ui/router/app_routes.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

// Needed to carry a line in a QVariant, both as the route's argument and answer and as a column of
// the test tables.
Q_DECLARE_METATYPE(OrderItem)

namespace {

using Choice = QPair<qint64, qint64>; // group id, option id

// Pass std::nullopt for a variant whose price is entered at the sale; it is then marked as
// variable, so the two fields cannot disagree.
Variant variant(qint64 id, const QString& name, std::optional<double> price)
{
    Variant v;
    v.id = id;
    v.name = name;
    v.price = price;
    v.hasVariablePrice = !price;
    return v;
}

ModifierOption option(qint64 id, const QString& name, double price)
{
    ModifierOption o;
    o.id = id;
    o.name = name;
    o.price = price;
    return o;
}

Modifier group(qint64 id, const QString& name, QList<ModifierOption> options)
{
    Modifier g;
    g.id = id;
    g.name = name;
    g.options = std::move(options);
    return g;
}

// Salsas (1): Verde 5, Roja 0, Habanero 7; Extras (2): Queso 10.
QList<Modifier> groups()
{
    return {group(1, QStringLiteral("Salsas"),
                  {option(11, QStringLiteral("Verde"), 5), option(12, QStringLiteral("Roja"), 0),
                   option(13, QStringLiteral("Habanero"), 7)}),
            group(2, QStringLiteral("Extras"), {option(21, QStringLiteral("Queso"), 10)})};
}

// A base line for most tests, with article id 7; its name and id play no part in the checks.
OrderItem unitLine(double price)
{
    return SampleLines::unitLine(7, QStringLiteral("Tacos al pastor"), price);
}

// Sets the flag along with the list, as the opening test reads hasVariant to decide whether there
// is a variant field to check.
OrderItem withVariants(OrderItem line, QList<Variant> variants)
{
    line.hasVariant = true;
    line.variants = std::move(variants);
    return line;
}

OrderItem withGroups(OrderItem line)
{
    line.articleModifiers = groups();
    return line;
}

// A weighed line as quick add builds it: its price is the amount of the
// weight, its base price the price per kilo.
OrderItem weighedLine(double pricePerKilo, double weight)
{
    // For 80 a kilo and 0.75 kg the price is 60 while the base price stays 80.
    OrderItem line = unitLine(pricePerKilo * weight);
    line.basePrice = pricePerKilo;
    line.name = QStringLiteral("Jamón serrano");
    line.saleFor = QStringLiteral("WEIGHT");
    line.weight = weight;
    line.quantityToDispatch = weight;
    return line;
}

// Holds what the page returned. The outer optional tells whether it has answered at all, the inner
// one whether the answer holds a line.
struct Detail {
    // Shared with the callback given to the router, which may run after open() has returned and
    // its local copy is gone.
    std::shared_ptr<std::optional<std::optional<OrderItem>>> answer =
        std::make_shared<std::optional<std::optional<OrderItem>>>();

    bool answered() const { return answer->has_value(); }
    // Gives nullopt both before an answer and for an empty answer, so check answered() first where
    // the difference matters.
    std::optional<OrderItem> line() const { return answer->value_or(std::nullopt); }
};

// Pushes the page with the line as argument and waits until it has been taken in, so tests can use
// the widgets straight away.
Detail open(ProductEntryHarness& h, const OrderItem& line, bool isToEdit = false)
{
    Detail detail;
    auto answer = detail.answer;
    pushForAnswer(*h.router, AppRoutes::productDetailLocation(isToEdit), QVariant::fromValue(line), h.home(),
                  [answer](const std::optional<QVariant>& value) {
                      *answer = value ? std::optional<OrderItem>(value->value<OrderItem>()) : std::nullopt;
                  });
    h.settle();
    return detail;
}

// Searches the top page only and returns null if nothing matches. The callers use the result
// unchecked, so the warning is what names the missing widget in the log.
template <typename T>
T* find(const ProductEntryHarness& h, const QString& name)
{
    T* widget = h.top()->findChild<T*>(name);
    if (!widget)
        qWarning("no %s", qPrintable(name));
    return widget;
}

// Works only while the detail page is on top. A test that opens the number pad has to fetch the
// pointer beforehand.
ProductDetailController* controller(const ProductEntryHarness& h)
{
    return h.topAs<ProductDetailPage>()->controller();
}

QString total(const ProductEntryHarness& h)
{
    return find<QAbstractButton>(h, QStringLiteral("productDetailTotal"))->text();
}

void confirm(const ProductEntryHarness& h)
{
    find<QAbstractButton>(h, QStringLiteral("productDetailConfirm"))->click();
}

// Clicks the box, so ticking the same choice twice clears it again.
void tick(const ProductEntryHarness& h, const Choice& choice)
{
    find<QCheckBox>(h, QStringLiteral("option_%1_%2").arg(choice.first).arg(choice.second))->click();
}

QComboBox* variantCombo(const ProductEntryHarness& h)
{
    return find<QComboBox>(h, QStringLiteral("variantField"));
}

void chooseVariant(const ProductEntryHarness& h, const QString& name)
{
    QComboBox* combo = variantCombo(h);
    for (int i = 0; i < combo->count(); ++i) {
        // The item text is the name followed by spaces and the price, as in "Grande   $60.0". The
        // added space keeps a name from matching a longer one that starts with it.
        if (combo->itemText(i).startsWith(name + QLatin1Char(' '))) {
            combo->setCurrentIndex(i);
            // Qt emits activated only when a user picks an item, not on setCurrentIndex, so it is
            // sent by hand.
            Q_EMIT combo->activated(i);
            return;
        }
    }
    // QFAIL returns from this helper only; the calling test is marked as failed but goes on.
    QFAIL(qPrintable(QStringLiteral("no variant ") + name));
}

// Flattens the groups into pairs in the order they are stored, so comparing two results also
// compares their order.
QList<Choice> chosen(const QList<Modifier>& selected)
{
    QList<Choice> out;
    for (const Modifier& g : selected) {
        for (const ModifierOption& o : g.options)
            out.append({g.id, o.id});
    }
    return out;
}

} // namespace

// The product detail: taking the line in, the choices made on it, and the
// line it returns.
class TestProductDetail : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opening_data()
    {
        QTest::addColumn<OrderItem>("line");
        QTest::addColumn<bool>("isToEdit");
        QTest::addColumn<QString>("variantShown");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("button");

        // Three at 30 make the 90.00 expected; the comment must not affect it.
        OrderItem edited = unitLine(30);
        edited.quantity = 3;
        edited.comments = QStringLiteral("Sin cebolla");
        QTest::newRow("unit line edited") << edited << true << "" << 30.0 << "90.00" << "Guardar";
        // A first variant that has a price is chosen on opening, and its 45 replaces the line's
        // price of 0.
        QTest::newRow("first variant priced")
            << withVariants(unitLine(0), {variant(1, "Chica", 45), variant(2, "Grande", 60)}) << false << "Chica   $45.0"
            << 45.0 << "45.00" << "Agregar a la orden";
        // A first variant without a price is not chosen: the field stays blank and the line's own
        // price of 20 holds, even though the second variant is priced.
        QTest::newRow("first variant without price")
            << withVariants(unitLine(20), {variant(1, "Libre", std::nullopt), variant(2, "Grande", 60)}) << false << ""
            << 20.0 << "20.00" << "Agregar a la orden";
        OrderItem variantChosen = withVariants(unitLine(0), {variant(1, "Chica", 45), variant(2, "Grande", 60)});
        // The variant already on the line wins over the first in the list, so the price is 60 and
        // not 45.
        variantChosen.variantSelected = variant(2, "Grande", 60);
        QTest::newRow("edited with its variant") << variantChosen << true << "Grande   $60.0" << 60.0 << "60.00"
                                                 << "Guardar";
        QTest::newRow("weighed: worked at its price per kilo")
            << ::weighedLine(80, 0.75) << false << "" << 80.0 << "60.00" << "Agregar a la orden";
        OrderItem twelve = unitLine(30);
        twelve.quantity = 12;
        QTest::newRow("the stepper starts at the line's quantity") << twelve << true << "" << 30.0 << "360.00"
                                                                  << "Guardar";
    }
    void opening()
    {
        QFETCH(OrderItem, line);
        QFETCH(bool, isToEdit);
        QFETCH(QString, variantShown);
        QFETCH(double, price);
        QFETCH(QString, total);
        QFETCH(QString, button);

        ProductEntryHarness h;
        open(h, line, isToEdit);
        QCOMPARE(controller(h)->state().price, price);
        // The fetched column hides the helper of the same name, hence the ::.
        QCOMPARE(::total(h), total);
        QCOMPARE(find<QAbstractButton>(h, QStringLiteral("productDetailConfirm"))->text(), button);
        if (line.hasVariant)
            QCOMPARE(variantCombo(h)->currentText(), variantShown);
        // The quantity field is looked up for unit lines only; the weighed row has a weight
        // instead.
        if (line.saleFor == QLatin1String("UNIT"))
            QCOMPARE(find<QLineEdit>(h, QStringLiteral("quantityField"))->text(), QString::number(line.quantity));
    }

    void nothingShowsWhileTheLineIsTakenIn()
    {
        ProductEntryHarness h;
        // Pushes the page directly because open() would wait until the line is taken in, and the
        // state before that is what matters here.
        pushForAnswer(*h.router, AppRoutes::productDetailLocation(false), QVariant::fromValue(unitLine(10)), h.home(),
                      [](const std::optional<QVariant>&) {});
        QVERIFY(controller(h)->state().initialising);
        // The stepper does not exist yet, rather than being hidden; it appears once the line is
        // in.
        QVERIFY(!h.top()->findChild<QWidget*>(QStringLiteral("quantityStepper")));
        h.settle();
        QVERIFY(!controller(h)->state().initialising);
        QVERIFY(h.top()->findChild<QWidget*>(QStringLiteral("quantityStepper")));
    }

    void commentsAreKeptUnlessTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("comments");
        QTest::newRow("not typed") << "" << "Sin cebolla";
        QTest::newRow("typed") << "Bien dorados" << "Bien dorados";
    }
    // The field starts empty even if the line has a comment. Confirming with it empty keeps the
    // old comment, and typed text replaces it.
    void commentsAreKeptUnlessTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, comments);
        OrderItem line = unitLine(30);
        line.quantity = 3;
        line.comments = QStringLiteral("Sin cebolla");
        ProductEntryHarness h;
        const Detail detail = open(h, line, true);
        auto* field = find<QPlainTextEdit>(h, QStringLiteral("productDetailComments"));
        QCOMPARE(field->toPlainText(), QString());
        if (!typed.isEmpty())
            QTest::keyClicks(field, typed);
        confirm(h);
        QVERIFY(detail.answered());
        QCOMPARE(detail.line()->comments, comments);
        // Editing the comment leaves the rest of the line alone, here its quantity of 3.
        QCOMPARE(detail.line()->quantity, 3);
    }

    void aVariantIsRequired()
    {
        ProductEntryHarness h;
        // The first variant has no price, so nothing is chosen on opening and the confirm below
        // has to be refused.
        const Detail detail =
            open(h, withVariants(unitLine(20), {variant(1, "Libre", std::nullopt), variant(2, "Grande", 60)}));
        confirm(h);
        QCOMPARE(h.toast(), QStringLiteral("Debes seleccionar una variante"));
        QVERIFY(!detail.answered());
        // The refusal leaves the page open, so the operator can choose and confirm again.
        QVERIFY(qobject_cast<ProductDetailPage*>(h.top()));

        chooseVariant(h, QStringLiteral("Grande"));
        confirm(h);
        QVERIFY(detail.answered());
        QCOMPARE(detail.line()->variantSelected, variant(2, "Grande", 60));
        // The price is the variant's 60 and not the 20 the line came in with.
        QCOMPARE(detail.line()->price, 60.0);
        QCOMPARE(h.top(), h.home());
    }

    void aFreePriceVariantTakesThePriceEntered()
    {
        ProductEntryHarness h;
        const Detail detail = open(h, withVariants(unitLine(0), {variant(1, "Chica", 45), variant(2, "Libre", std::nullopt),
                                                                 variant(3, "Otra libre", std::nullopt)}));
        // Fetched before the choice opens the pad, as controller() needs the detail page on top.
        ProductDetailController* detailController = controller(h);
        chooseVariant(h, QStringLiteral("Libre"));
        // The choice waits for the price, on the pad.
        QVERIFY(h.topAs<NumpadPage>());
        // Still the first variant: the new one is taken only once its price has been accepted.
        QCOMPARE(detailController->state().variant.id, 1);
        // Keyed digits fill the amount from the cents up, so 1, 5, 0, 0 makes 15.00.
        h.pressKeys({"1", "5", "0", "0", "ACEPTAR"});
        QVERIFY(qobject_cast<ProductDetailPage*>(h.top()));
        QCOMPARE(controller(h)->state().variant, variant(2, "Libre", std::nullopt).withPrice(15));
        QCOMPARE(controller(h)->state().price, 15.0);
        QComboBox* combo = variantCombo(h);
        QCOMPARE(combo->currentText(), QStringLiteral("Libre   $15.0"));
        // Only the chosen variant shows the price entered; the other one without a price is still
        // listed as variable.
        QCOMPARE(combo->itemText(2), QStringLiteral("Otra libre   Variable"));
        QCOMPARE(total(h), QStringLiteral("15.00"));
    }

    void aFreePriceVariantLeftWithoutPriceChangesNothing()
    {
        ProductEntryHarness h;
        open(h, withVariants(unitLine(0), {variant(1, "Chica", 45), variant(2, "Libre", std::nullopt)}));
        chooseVariant(h, QStringLiteral("Libre"));
        // Leaves the pad without a price, which has to undo the choice in the field as well as in
        // the state.
        h.back();
        QVERIFY(qobject_cast<ProductDetailPage*>(h.top()));
        QCOMPARE(controller(h)->state().variant, variant(1, "Chica", 45));
        // The field had moved to "Libre" when the choice was made, so it has to be set back to the
        // variant that is kept.
        QCOMPARE(variantCombo(h)->currentText(), QStringLiteral("Chica   $45.0"));
    }

    void options_data()
    {
        QTest::addColumn<QList<Choice>>("ticks");
        QTest::addColumn<QList<Choice>>("chosen");
        QTest::addColumn<QString>("total");

        QTest::newRow("none: there is no minimum") << QList<Choice>{} << QList<Choice>{} << "30.00";
        // 30 + 5 + 0: a free option is recorded although it adds nothing.
        QTest::newRow("priced and free option")
            << QList<Choice>{{1, 11}, {1, 12}} << QList<Choice>{{1, 11}, {1, 12}} << "35.00";
        // 30 + 5 + 0 + 7 + 10 = 52, with all the options of both groups taken together.
        QTest::newRow("every option: there is no maximum")
            << QList<Choice>{{1, 11}, {1, 12}, {1, 13}, {2, 21}}
            << QList<Choice>{{1, 11}, {1, 12}, {1, 13}, {2, 21}} << "52.00";
        // The third tick clears the first, which leaves 30 + 7.
        QTest::newRow("untick one") << QList<Choice>{{1, 11}, {1, 13}, {1, 11}} << QList<Choice>{{1, 13}} << "37.00";
        // Clearing the only option chosen in group 2 must leave no empty trace of it, while group
        // 1 keeps its choice: 30 + 5.
        QTest::newRow("untick the last of a group while another is chosen")
            << QList<Choice>{{2, 21}, {1, 11}, {2, 21}} << QList<Choice>{{1, 11}} << "35.00";
        QTest::newRow("untick the last of the only group") << QList<Choice>{{1, 12}, {1, 12}} << QList<Choice>{}
                                                           << "30.00";
    }
    // Checks each set of ticks in four places: the controller's state, the total, the boxes on the
    // page and the line returned.
    void options()
    {
        QFETCH(QList<Choice>, ticks);
        QFETCH(QList<Choice>, chosen);
        QFETCH(QString, total);

        ProductEntryHarness h;
        const Detail detail = open(h, withGroups(unitLine(30)));
        for (const Choice& choice : ticks)
            tick(h, choice);
        QCOMPARE(::chosen(controller(h)->state().modifiersSelected), chosen);
        QCOMPARE(::total(h), total);
        for (const Modifier& g : groups()) {
            for (const ModifierOption& o : g.options) {
                auto* box = find<QCheckBox>(h, QStringLiteral("option_%1_%2").arg(g.id).arg(o.id));
                // Goes through every option, so a box left ticked after its option was cleared is
                // caught too.
                QCOMPARE(box->isChecked(), chosen.contains(Choice{g.id, o.id}));
            }
        }
        confirm(h);
        QVERIFY(detail.answered());
        QCOMPARE(::chosen(detail.line()->modifiersSelected), chosen);
    }

    void optionPricesShownAboveZeroOnly()
    {
        ProductEntryHarness h;
        open(h, withGroups(unitLine(30)));
        QCOMPARE(find<QLabel>(h, QStringLiteral("option_1_11Price"))->text(), QStringLiteral("$5.0"));
        // Roja costs 0, so no price label is made for it at all.
        QVERIFY(!h.top()->findChild<QLabel*>(QStringLiteral("option_1_12Price")));
    }

    // The option's price counts once per unit: (45 + 5) x 2 = 100.
    void variantQuantityAndOptionMakeTheTotal()
    {
        ProductEntryHarness h;
        const Detail detail = open(h, withGroups(withVariants(unitLine(0), {variant(1, "Chica", 45)})));
        find<QAbstractButton>(h, QStringLiteral("quantityPlus"))->click();
        tick(h, {1, 11});
        QCOMPARE(total(h), QStringLiteral("100.00"));
        // A unit line's amount is no field: tapping it opens nothing.
        find<QAbstractButton>(h, QStringLiteral("productDetailTotal"))->click();
        // On a weighed line the same tap opens the number pad.
        QVERIFY(h.topAs<ProductDetailPage>());
        confirm(h);
        QCOMPARE(detail.line()->quantity, 2);
        // The price returned is the variant's alone; the option's 5 stays with the chosen
        // modifiers and is not added in.
        QCOMPARE(detail.line()->price, 45.0);
    }

    void stepper_data()
    {
        QTest::addColumn<QStringList>("actions"); // "+", "-" or a text typed over the field
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("fieldText");
        QTest::newRow("minus at one keeps one") << QStringList{"-"} << 1 << "1";
        QTest::newRow("plus at one") << QStringList{"+"} << 2 << "2";
        QTest::newRow("typed") << QStringList{"12"} << 12 << "12";
        QTest::newRow("typed then plus") << QStringList{"12", "+"} << 13 << "13";
        // The field shows what was typed, but the quantity keeps its last valid value.
        QTest::newRow("typed zero is refused") << QStringList{"0"} << 1 << "0";
        // The field has been emptied and takes no letters, so it stays blank while the quantity is
        // still 1.
        QTest::newRow("letters are not taken") << QStringList{"ab"} << 1 << "";
        // Plus stops at 999, as minus stops at 1.
        QTest::newRow("largest") << QStringList{"999", "+"} << 999 << "999";
    }
    void stepper()
    {
        QFETCH(QStringList, actions);
        QFETCH(int, quantity);
        QFETCH(QString, fieldText);
        ProductEntryHarness h;
        const Detail detail = open(h, unitLine(10));
        auto* field = find<QLineEdit>(h, QStringLiteral("quantityField"));
        for (const QString& action : actions) {
            if (action == QLatin1String("+"))
                find<QAbstractButton>(h, QStringLiteral("quantityPlus"))->click();
            else if (action == QLatin1String("-"))
                find<QAbstractButton>(h, QStringLiteral("quantityMinus"))->click();
            else {
                // Clears the field with a key press first, so it is empty even when the text typed
                // next is not taken.
                field->selectAll();
                QTest::keyClick(field, Qt::Key_Backspace);
                QTest::keyClicks(field, action);
            }
        }
        QCOMPARE(field->text(), fieldText);
        // Compared apart from the text, as the two differ after "0" or letters. The line returned
        // follows this value.
        QCOMPARE(controller(h)->state().quantity, quantity);
        confirm(h);
        QCOMPARE(detail.line()->quantity, quantity);
    }

    void freePriceRow()
    {
        OrderItem line = unitLine(0);
        // Gives the line a price row with a button to change it, which opens the number pad.
        line.hasVariablePrice = true;
        ProductEntryHarness h;
        const Detail detail = open(h, line);
        find<QAbstractButton>(h, QStringLiteral("priceRowChange"))->click();
        // Read as 12.50, since the last two digits keyed are the cents.
        h.pressKeys({"1", "2", "5", "0", "ACEPTAR"});
        QCOMPARE(find<QLabel>(h, QStringLiteral("priceRowText"))->text(), QStringLiteral("$12.50"));
        QCOMPARE(total(h), QStringLiteral("12.50"));
        confirm(h);
        QCOMPARE(detail.line()->price, 12.5);
        // On a unit line the entered price becomes the base price too, while a weighed line keeps
        // its price per kilo there.
        QCOMPARE(detail.line()->basePrice, 12.5);
    }

    // A weighed line is worked at its price per kilo: a new weight, or an
    // amount keyed on the total, changes the weight, and the line comes back
    // priced at price per kilo x weight (its amount) with that base price.
    void weighedLine_data()
    {
        QTest::addColumn<QStringList>("weightKeys");
        QTest::addColumn<QStringList>("amountKeys");
        QTest::addColumn<QList<Choice>>("ticks");
        QTest::addColumn<QString>("weightText");
        QTest::addColumn<QString>("toDispatch");
        QTest::addColumn<QString>("total");
        QTest::addColumn<double>("weight");

        QTest::newRow("as it came") << QStringList{} << QStringList{} << QList<Choice>{} << "1.000 " << "1.000"
                                    << "100.00" << 1.0;
        // Three erases remove the "1.0" the pad opens with. The decimal point is keyed here,
        // unlike on the pad for amounts.
        QTest::newRow("half a kilo")
            << QStringList{"<", "<", "<", "0", ".", "5", "ACEPTAR"} << QStringList{} << QList<Choice>{} << "0.500 "
            << "0.500" << "50.00" << 0.5;
        // The amount keyed is 25.00; at 100 a kilo that gives 0.25 kg, which replaces the half
        // kilo entered just before.
        QTest::newRow("half a kilo then fifty pesos' worth")
            << QStringList{"<", "<", "<", "0", ".", "5", "ACEPTAR"} << QStringList{"2", "5", "0", "0", "ACEPTAR"}
            << QList<Choice>{} << "0.250 " << "0.250" << "25.00" << 0.25;
        // 0.5 x 100 = 50 for the weight, plus 10 for Queso. The option is added once and not
        // multiplied by the weight.
        QTest::newRow("with an option") << QStringList{"<", "<", "<", "0", ".", "5", "ACEPTAR"} << QStringList{}
                                        << QList<Choice>{{2, 21}} << "0.500 " << "0.500" << "60.00" << 0.5;
        // 100 is not accepted, so the page must still show the 1 kg it came with.
        QTest::newRow("too heavy a weight changes nothing")
            << QStringList{"<", "<", "<", "1", "0", "0", "ACEPTAR"} << QStringList{} << QList<Choice>{} << "1.000 "
            << "1.000"
            << "100.00" << 1.0;
    }
    void weighedLine()
    {
        QFETCH(QStringList, weightKeys);
        QFETCH(QStringList, amountKeys);
        QFETCH(QList<Choice>, ticks);
        QFETCH(QString, weightText);
        QFETCH(QString, toDispatch);
        QFETCH(QString, total);
        QFETCH(double, weight);

        ProductEntryHarness h;
        // One kilo at 100 a kilo, so each total is the weight times 100 plus any option.
        const Detail detail = open(h, withGroups(::weighedLine(100, 1)));
        // Kept to tell later whether the pad is still open, and to check that the same page is
        // back at the end.
        QWidget* page = h.top();
        if (!weightKeys.isEmpty()) {
            find<QAbstractButton>(h, QStringLiteral("weightChange"))->click();
            QCOMPARE(find<QLineEdit>(h, QStringLiteral("numpadDisplay"))->text(), QStringLiteral("1.0"));
            for (const QString& key : weightKeys) {
                // Erase is an action on the pad page, not one of its keys, so it is triggered by
                // itself.
                if (key == QLatin1String("<"))
                    h.top()->findChild<QAction*>(QStringLiteral("numpadErase"))->trigger();
                else
                    h.pressKeys({key});
            }
            // A refused weight stays on the pad; the operator goes back.
            if (h.top() != page)
                h.back();
        }
        if (!amountKeys.isEmpty()) {
            find<QAbstractButton>(h, QStringLiteral("productDetailTotal"))->click();
            h.pressKeys(amountKeys);
        }
        for (const Choice& choice : ticks)
            tick(h, choice);
        QCOMPARE(h.top(), page);
        QCOMPARE(find<QLabel>(h, QStringLiteral("weightText"))->text(), weightText);
        QCOMPARE(find<QLabel>(h, QStringLiteral("weightToDispatchText"))->text(),
                 QStringLiteral("Cantidad a despachar: ") + toDispatch);
        // The price per kilo stays at 100 in each row; a keyed amount changes the weight and never
        // this price.
        QCOMPARE(find<QLabel>(h, QStringLiteral("weightPriceText"))->text(), QStringLiteral("Precio de venta: $100.00"));
        QCOMPARE(::total(h), total);
        confirm(h);
        // The option is not part of the line's price: in the row with Queso the total is 60.00 but
        // the price is 50.
        QCOMPARE(detail.line()->price, 100.0 * weight);
        QCOMPARE(detail.line()->basePrice, 100.0);
        QCOMPARE(detail.line()->weight, std::optional<double>(weight));
        QCOMPARE(detail.line()->quantityToDispatch, weight);
    }

    void backReturnsNothing()
    {
        ProductEntryHarness h;
        const Detail detail = open(h, unitLine(10));
        h.back();
        // Going back does answer the caller, only without a line. Both checks are needed, because
        // line() is empty before an answer too.
        QVERIFY(detail.answered());
        QCOMPARE(detail.line(), std::nullopt);
        QCOMPARE(h.top(), h.home());
    }
};

// The moc output has to follow the class, as QTEST_MAIN's test object is declared with Q_OBJECT in
// a .cpp.
QTEST_MAIN(TestProductDetail)
#include "test_product_detail.moc"
