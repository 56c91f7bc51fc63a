/*
 * Drives the shared dialogs, buttons and input fields with simulated taps and keys inside a real
 * application window, and checks what the user sees and which callbacks run. A fresh window is
 * built before each test and destroyed after it, so routes and open dialogs do not leak from one
 * test to the next. Most callbacks add to a local counter or store the last value, which the test
 * compares after the input. Where a dialog closes or answers through the event loop, the checks
 * wait instead of reading at once.
 */
#include "support/blank_root_view.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/widgets/cancel_button.h"
#include "ui/widgets/confirm_action_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/dialog_answer_seam.h"
#include "ui/widgets/dropdown_field.h"
#include "ui/widgets/labeled_text_field.h"
#include "ui/widgets/save_button.h"
#include "ui/widgets/search_field.h"
#include "ui/widgets/message_window.h"
#include "ui/widgets/touch_check_box.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QSignalSpy>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// Searches all descendants, not just direct children, and returns null when no child has both the
// name and the type. Callers use the result directly, so renaming an object in a widget crashes
// the test rather than failing a check. The default type suits the many button lookups.
template <typename T = QPushButton>
T* childNamed(QWidget* in, const char* name)
{
    return in->findChild<T*>(QString::fromLatin1(name));
}

// A value type for the dropdown test. Equality compares both id and name, so two separately built
// tables with the same contents count as the same choice.
struct Table {
    int id;
    QString name;
    bool operator==(const Table&) const = default;
};

} // namespace

class TestSharedWidgets : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PosApp> app;
    // Borrowed from the router and owned by the window. It is set again in init() and dangles
    // between cleanup() and the next init().
    QWidget* page = nullptr;

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so rows do not
    // share a window.
    void init()
    {
        app = blankRootView({800, 600});
        page = app->router()->currentPage();
        app->show();
        // A failed check here makes Qt Test skip the test body, so the tests can rely on an
        // exposed window.
        QVERIFY(QTest::qWaitForWindowExposed(app.get()));
    }
    void cleanup() { app.reset(); }

    // A check box takes a finger's tap anywhere on its row, its text and
    // the label beside it included; one without text is a finger wide.
    void aCheckBoxTakesTheTapOnItsWholeRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("where");
        QTest::newRow("on its box") << QStringLiteral("Imprimir informe") << QStringLiteral("box");
        QTest::newRow("on its text") << QStringLiteral("Imprimir informe") << QStringLiteral("text");
        QTest::newRow("at its row's top edge") << QStringLiteral("Imprimir informe") << QStringLiteral("top");
        QTest::newRow("at its row's far end") << QStringLiteral("Imprimir informe") << QStringLiteral("end");
        QTest::newRow("without text, at its edge") << QString() << QStringLiteral("top");
        QTest::newRow("on the label beside it") << QString() << QStringLiteral("label");
    }
    void aCheckBoxTakesTheTapOnItsWholeRow()
    {
        QFETCH(QString, text);
        QFETCH(QString, where);
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        auto* label = new QLabel(QStringLiteral("Tema oscuro"), row);
        auto* box = new TouchCheckBox(text, row);
        // The label is a separate widget, so its clicks would not reach the box without this link.
        box->takeTapsOf(label);
        layout->addWidget(label, 1);
        // With text the box shares the row's width, which leaves empty space after the words for
        // the far-end tap. Without text it gets no stretch, so its width is its own and the
        // finger-width check below means something.
        layout->addWidget(box, text.isEmpty() ? 0 : 1);
        // The stack takes ownership of the row, and the row owns the label and the box, so
        // cleanup() frees them all.
        app->stack()->addWidget(row);
        app->stack()->setCurrentWidget(row);
        // The layout gives the box its size after the row is shown. The wait keeps the tap
        // positions below from being computed from an old size.
        QTRY_VERIFY(box->isVisible() && box->height() >= 48);
        if (text.isEmpty())
            QVERIFY2(box->width() >= 48, qPrintable(QString::number(box->width())));
        QSignalSpy taps(box, &QCheckBox::clicked);
        // Positions are in the box's own coordinates. For a box 300 wide and 48 high, "end" gives
        // (298, 46) and "top" gives (150, 1), both just inside the edge. The label case falls
        // through to an empty point, which is not used because that tap goes to the label.
        const QPoint at = where == QLatin1String("box")    ? QPoint(12, box->height() / 2)
            : where == QLatin1String("text")               ? QPoint(60, box->height() / 2)
            : where == QLatin1String("top")                ? QPoint(box->width() / 2, 1)
            : where == QLatin1String("end")                ? QPoint(box->width() - 2, box->height() - 2)
                                                           : QPoint();
        if (where == QLatin1String("label"))
            QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, label->height() / 2));
        else
            QTest::mouseClick(box, Qt::LeftButton, {}, at);
        // Exactly one click matters: a tap handled twice would toggle the box on and off again.
        QCOMPARE(taps.count(), 1);
        QVERIFY(box->isChecked());
    }

    // The message shown where the terminal has no screen of its own: the
    // terminal's dialog in the middle of the screen, closed by a finger-sized
    // "Aceptar".
    void aMessageWindowIsTheTerminalsDialogInTheMiddle()
    {
        MessageWindow message(QStringLiteral("Punto de venta"), QStringLiteral("El punto de venta ya está abierto."));
        message.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&message));
        // The available area leaves out space the desktop reserves, such as a task bar, so the
        // middle is measured within what remains.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect shown = message.frameGeometry();
        // One pixel of slack because centres are whole numbers: on a screen spanning 0 to 799 the
        // centre is 399, while a window spanning 200 to 600 has its centre at 400.
        QVERIFY2(qAbs(shown.center().x() - screen.center().x()) <= 1 && qAbs(shown.center().y() - screen.center().y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height()).arg(screen.x()).arg(screen.y()).arg(screen.width()).arg(screen.height())));
        QPushButton* accept = message.acceptButton();
        QCOMPARE(accept->text(), QStringLiteral("Aceptar"));
        QVERIFY2(accept->height() >= 48 && accept->width() >= 64,
                 qPrintable(QStringLiteral("%1x%2").arg(accept->width()).arg(accept->height())));
        QCOMPARE(accept->property("posRole").toString(), QStringLiteral("textButton"));
        QTest::mouseClick(accept, Qt::LeftButton);
        QVERIFY(!message.isVisible());
    }

    void confirmDialogAnswers()
    {
        int accepted = 0;
        // A QPointer turns null when the dialog is deleted, which lets the test see that a closed
        // dialog is really freed and not just hidden.
        QPointer<ConfirmDialog> dialog = ConfirmDialog::ask(page, QStringLiteral("Cobrar"), QStringLiteral("¿Seguro?"),
                                                            page, [&] { ++accepted; });
        QVERIFY(dialog->isVisible());
        QCOMPARE(childNamed<QLabel>(dialog, "confirmDialogTitle")->text(), QStringLiteral("Cobrar"));
        QTest::mouseClick(childNamed(dialog, "confirmDialogClose"), Qt::LeftButton);
        QCOMPARE(accepted, 0);
        // Waits because the deletion may come from the event loop after the click has returned.
        QTRY_VERIFY(dialog.isNull());

        dialog = ConfirmDialog::ask(page, QStringLiteral("Cobrar"), QString(), page, [&] { ++accepted; });
        QTest::keyClick(dialog, Qt::Key_Escape); // closed otherwise: nothing
        QCOMPARE(accepted, 0);

        dialog = ConfirmDialog::ask(page, QStringLiteral("Cobrar"), QString(), page, [&] { ++accepted; });
        QTest::mouseClick(childNamed(dialog, "confirmDialogAccept"), Qt::LeftButton);
        QCOMPARE(accepted, 1);
    }

    void confirmDialogAnswerSkipsGoneReceiver()
    {
        int accepted = 0;
        auto receiver = std::make_unique<QObject>();
        QPointer<ConfirmDialog> dialog =
            ConfirmDialog::ask(page, QStringLiteral("t"), QStringLiteral("m"), receiver.get(), [&] { ++accepted; });
        // The receiver is destroyed while the dialog is still open. Accepting must then skip the
        // callback, since whatever it would touch may be gone along with the receiver.
        receiver.reset();
        QTest::mouseClick(childNamed(dialog, "confirmDialogAccept"), Qt::LeftButton);
        QCOMPARE(accepted, 0);
    }

    void confirmActionDialogLeavesClosingToTheAction()
    {
        int runs = 0;
        // The action receives the open dialog and decides when it closes. This first one does
        // nothing with it, so accepting runs the action and the dialog has to stay visible.
        QPointer<ConfirmActionDialog> dialog = ConfirmActionDialog::ask(
            page, QStringLiteral("¿Estás seguro de querer limpiar la orden?"), [&](QDialog&) { ++runs; });
        QTest::mouseClick(childNamed(dialog, "confirmActionDialogAccept"), Qt::LeftButton);
        QCOMPARE(runs, 1);
        QVERIFY(dialog->isVisible());
        QTest::mouseClick(childNamed(dialog, "confirmActionDialogCancel"), Qt::LeftButton);
        QCOMPARE(runs, 1);
        // The dialog may already be deleted at this point or merely hidden, so the pointer is
        // tested before it is used.
        QVERIFY(!dialog || !dialog->isVisible());

        dialog = ConfirmActionDialog::ask(page, QStringLiteral("¿Cancelar?"), [&](QDialog& d) {
            ++runs;
            // Here the action closes the dialog itself, and the dialog is then expected to be
            // deleted.
            d.accept();
        });
        QTest::mouseClick(childNamed(dialog, "confirmActionDialogAccept"), Qt::LeftButton);
        QCOMPARE(runs, 2);
        QTRY_VERIFY(dialog.isNull());
    }

    void cannedAnswers()
    {
        int accepted = 0;
        int actions = 0;
        {
            // While this object lives, dialogs are answered without a click. The inner scope ends
            // it before the next answer is set.
            ScopedDialogAnswer answer(DialogAnswer::accept);
            ConfirmDialog::ask(page, QStringLiteral("t"), QStringLiteral("m"), page, [&] { ++accepted; });
            ConfirmActionDialog::ask(page, QStringLiteral("t"), [&](QDialog& d) {
                ++actions;
                d.accept();
            });
            // The canned answer may arrive after ask() has returned, so the counters are polled.
            QTRY_COMPARE(accepted, 1);
            QTRY_COMPARE(actions, 1);
        }
        {
            ScopedDialogAnswer answer(DialogAnswer::dismiss);
            ConfirmDialog::ask(page, QStringLiteral("t"), QStringLiteral("m"), page, [&] { ++accepted; });
            // A dismissed question runs no callback that could be waited for, so the test waits
            // for the dialog to disappear. Only then does the unchanged count below prove
            // anything.
            QTRY_COMPARE(app->findChildren<ConfirmDialog*>().size(), 0);
        }
        QCOMPARE(accepted, 1);
        // Both scopes have ended, so no canned answer may remain to reply to dialogs in later
        // tests.
        QCOMPARE(cannedDialogAnswer(), std::nullopt);
    }

    void openDialogClosesWhenTheStackIsReplaced()
    {
        int accepted = 0;
        QPointer<ConfirmDialog> dialog =
            ConfirmDialog::ask(page, QStringLiteral("t"), QStringLiteral("m"), page, [&] { ++accepted; });
        // Going to another route replaces the pages under the open dialog. It has to close as
        // unanswered, without running the accept callback.
        app->router()->go(AppRoutes::tickets);
        QVERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(accepted, 0);
    }

    void cancelButton()
    {
        // Pushing gives the router a second page, so there is something for the button to go back
        // from.
        app->router()->push(AppRoutes::settings);
        auto* cancel = new CancelButton(app->router()->currentPage());
        QCOMPARE(cancel->text(), QStringLiteral("Cancelar"));
        cancel->setEnabled(false);
        // Needs its own show() because its page is already visible, and Qt does not show children
        // added later by itself.
        cancel->show();
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(cancel->isVisible());
        // A disabled button must leave the stack alone: still the start page plus settings.
        QCOMPARE(app->router()->depth(), 2);
        cancel->setEnabled(true);
        // Going back removes the page that owns this button, so the pointer is not used after this
        // click.
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCOMPARE(app->router()->locations(), QStringList({"/"}));

        auto* dialog = new QDialog(page);
        // The same class inside a dialog rejects that dialog instead of going back a page. Created
        // before open(), it is shown together with the dialog.
        auto* inDialog = new CancelButton(dialog);
        dialog->open();
        QTest::mouseClick(inDialog, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        // Checks that the tap in the dialog did not also reach the router.
        QCOMPARE(app->router()->depth(), 1);
    }

    void saveButton()
    {
        // With no callback to run, the button must start disabled. Both buttons live on the stack
        // though the page is their parent; they are destroyed first and detach themselves, so the
        // page does not delete them a second time.
        SaveButton none(nullptr, page);
        QVERIFY(!none.isEnabled());
        QCOMPARE(none.text(), QStringLiteral("Guardar"));
        int saves = 0;
        SaveButton save([&] { ++saves; }, page);
        save.show();
        QTest::mouseClick(&save, Qt::LeftButton);
        QCOMPARE(saves, 1);
    }

    void textFieldLimitsLength()
    {
        QStringList changes;
        LabeledTextFieldOptions options;
        options.objectName = QStringLiteral("ticketName");
        options.label = QStringLiteral("Nombre");
        options.maxLength = 70;
        // Captures the list by reference, which is sound because the list is declared before the
        // field and so outlives it.
        options.onChanged = [&](const QString& text) { changes << text; };
        LabeledTextField field(options, page);
        field.show();
        QVERIFY(field.lineEdit()); // one line without maxLines
        // One key more than the limit: 71 are typed, 70 are kept, and the refused one must not
        // report a change, hence 70 entries in the list.
        QTest::keyClicks(field.lineEdit(), QString(71, QLatin1Char('a')));
        QCOMPARE(field.text().size(), 70);
        QCOMPARE(changes.size(), 70);
        // The error label's name is the field's object name followed by "Error". The field was
        // shown first because isVisible() is false for children of a hidden parent, which would
        // make this check pass for nothing.
        QVERIFY(!childNamed<QLabel>(&field, "ticketNameError")->isVisible());
        field.setErrorText(QStringLiteral("El campo es requerido"));
        QVERIFY(childNamed<QLabel>(&field, "ticketNameError")->isVisible());
    }

    void textFieldFiltersAndMultiLine()
    {
        LabeledTextFieldOptions digits;
        digits.objectName = QStringLiteral("amount");
        // The pattern describes one allowed character, not the whole text: from "1a2.3" the letter
        // and the dot are dropped and "123" remains.
        digits.allowedCharacters = QRegularExpression(QStringLiteral("[0-9]"));
        LabeledTextField amount(digits, page);
        amount.show();
        QTest::keyClicks(amount.lineEdit(), QStringLiteral("1a2.3"));
        QCOMPARE(amount.text(), QStringLiteral("123"));

        LabeledTextFieldOptions notes;
        notes.objectName = QStringLiteral("comments");
        // Asking for several lines makes the field use a text edit in place of the line edit. The
        // length limit has to hold there as well: seven letters typed, five kept.
        notes.maxLines = 3;
        notes.maxLength = 5;
        QString last;
        notes.onChanged = [&](const QString& t) { last = t; };
        LabeledTextField comments(notes, page);
        comments.show();
        QVERIFY(comments.textEdit());
        QTest::keyClicks(comments.textEdit(), QStringLiteral("abcdefg"));
        QCOMPARE(comments.text(), QStringLiteral("abcde"));
        // The last reported text must be the shortened one, not what was typed before the limit
        // applied.
        QCOMPARE(last, QStringLiteral("abcde"));
    }

    void passwordEye()
    {
        int toggles = 0;
        LabeledTextFieldOptions options;
        options.objectName = QStringLiteral("password");
        options.obscureText = true;
        // The eye reports the tap through this callback. The test then plays the owner's part and
        // calls setObscureText() itself, which changes both the echo mode and the eye.
        options.onToggleObscure = [&] { ++toggles; };
        LabeledTextField field(options, page);
        QCOMPARE(field.lineEdit()->echoMode(), QLineEdit::Password);
        auto* eye = field.findChild<QAction*>(QStringLiteral("passwordEye"));
        QVERIFY(eye);
        // The open eye belongs to the hidden state and the closed one to the shown state, so the
        // property flips opposite to what the text does.
        QCOMPARE(eye->property("showsOpenEye").toBool(), true);
        eye->trigger();
        QCOMPARE(toggles, 1);
        field.setObscureText(false);
        QCOMPARE(field.lineEdit()->echoMode(), QLineEdit::Normal);
        QCOMPARE(eye->property("showsOpenEye").toBool(), false);
    }

    // What the on-screen keyboard is told: an address or a password gets
    // no capital first letter and no guessed word, shown or hidden alike.
    void textFieldTellsTheKeyboardHowItIsTyped_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("password");
        QTest::addColumn<bool>("shown");
        // Two masks per row: bits that must all be set and bits that must all be clear. Hints in
        // neither mask are left unchecked, and a mask of 0 checks nothing.
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("unwanted");
        const int exact = Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText;
        QTest::newRow("e-mail") << int(KeyboardType::emailAddress) << false << false
                                << int(Qt::ImhEmailCharactersOnly | exact) << int(Qt::ImhHiddenText);
        QTest::newRow("hidden password") << int(KeyboardType::text) << true << false
                                         << int(exact | Qt::ImhHiddenText | Qt::ImhSensitiveData) << 0;
        // Once shown, the password loses the hidden-text hint but must keep the sensitive-data
        // one, along with the hints against capitals and guesses.
        QTest::newRow("shown password") << int(KeyboardType::text) << true << true
                                        << int(exact | Qt::ImhSensitiveData) << int(Qt::ImhHiddenText);
        // The counter-case: an ordinary name must have neither of the two hints, so the keyboard
        // can still help with it.
        QTest::newRow("a name") << int(KeyboardType::text) << false << false << 0 << exact;
        QTest::newRow("an amount") << int(KeyboardType::number) << false << false << int(Qt::ImhFormattedNumbersOnly)
                                   << int(Qt::ImhHiddenText);
    }
    void textFieldTellsTheKeyboardHowItIsTyped()
    {
        QFETCH(int, type);
        QFETCH(bool, password);
        QFETCH(bool, shown);
        QFETCH(int, wanted);
        QFETCH(int, unwanted);
        LabeledTextFieldOptions options;
        options.objectName = QStringLiteral("field");
        options.keyboardType = KeyboardType(type);
        if (password) {
            options.obscureText = true;
            // An empty callback is enough here, since the test never taps the eye.
            options.onToggleObscure = [] {};
        }
        LabeledTextField field(options, page);
        // Reveals the text after construction, so the hints must be updated by the change and not
        // just set once at the start.
        if (shown)
            field.setObscureText(false);
        const int hints = int(field.lineEdit()->inputMethodHints());
        // Comparing with the whole mask demands all of its bits; testing for nonzero would pass
        // with a single one.
        QCOMPARE(hints & wanted, wanted);
        QCOMPARE(hints & unwanted, 0);
    }

    void dropdownMatchesByValue()
    {
        std::optional<Table> chosen;
        using Field = DropdownField<Table>;
        // The initial value is a separate object equal to the second option, so it can be found by
        // comparison but not by address.
        Field field(QStringLiteral("tableChoice"),
                    {{Table{1, QStringLiteral("Terraza")}, QStringLiteral("Terraza")},
                     {Table{2, QStringLiteral("Barra")}, QStringLiteral("Barra")}},
                    Table{2, QStringLiteral("Barra")}, [&](const Table& t) { chosen = t; },
                    QStringLiteral("Mesa"), QStringLiteral("Selecciona"), page);
        QCOMPARE(field.comboBox()->currentText(), QStringLiteral("Barra"));
        QCOMPARE(field.value(), std::optional<Table>(Table{2, QStringLiteral("Barra")}));
        // No option equals this table, so the field must drop its earlier choice rather than keep
        // "Barra" selected.
        field.setValue(Table{3, QStringLiteral("Nada")});
        QCOMPARE(field.value(), std::nullopt);
        QCOMPARE(field.comboBox()->placeholderText(), QStringLiteral("Selecciona"));
        // Stands in for the user's pick, as the combo box does not send this signal for changes
        // made by code. Index 0 is the first option, so the callback must receive "Terraza" with
        // id 1.
        Q_EMIT field.comboBox()->activated(0);
        QCOMPARE(chosen, std::optional<Table>(Table{1, QStringLiteral("Terraza")}));
    }

    void searchField()
    {
        QString typed;
        SearchField search([&](const QString& t) { typed = t; }, true, std::nullopt, page);
        search.show();
        QCOMPARE(search.placeholderText(), QStringLiteral("Buscar"));
        // The order is left, top, right, bottom: 12 pixels at the sides and 6 above and below.
        QCOMPARE(search.textMargins(), QMargins(12, 6, 12, 6));
        QTest::keyClicks(&search, QStringLiteral("mesa"));
        // The callback receives the whole text rather than the last key, so after four keys the
        // stored value is the full word.
        QCOMPARE(typed, QStringLiteral("mesa"));
    }
};

QTEST_MAIN(TestSharedWidgets)
#include "test_shared_widgets.moc"
