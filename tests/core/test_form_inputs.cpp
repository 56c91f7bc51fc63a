/*
 * Checks which message the form inputs show for a text, and when they show one. messages_data()
 * fills a table of kind, text and expected message; messages() runs once per row and hands the
 * text to shownFor(), which edits a new input of that kind and reads its message back. The other
 * tests cover what a table of single edits cannot: inputs never edited, settings carried over by
 * an edit, equality, and the validity of several inputs together. edited() returns another input,
 * so the one it is called on can be reused.
 */
#include "core/forms/email_input.h"
#include "core/forms/ip_address_input.h"
#include "core/forms/password_input.h"
#include "core/forms/payment_method_input.h"
#include "core/forms/phone_number_input.h"
#include "core/forms/simple_number_input.h"
#include "core/forms/simple_text_input.h"

#include <QTest>

namespace {
// Picks an input class together with its settings in shownFor(). Amount and PostalCode are both
// SimpleNumberInput, TicketName and PageName both SimpleTextInput, so a new kind needs a case
// there as well as rows in the table.
enum class Kind { Email, Password, Ip, Phone, Amount, PostalCode, TicketName, PageName };

// The message an edited input of the kind shows for the text; "" when valid.
QString shownFor(Kind kind, const QString& text)
{
    // Generic because the inputs are unrelated types here. A missing message becomes an empty
    // string, which lets a row state "valid" as "".
    auto show = [](const auto& input) { return input.shownMessage().value_or(QString()); };
    switch (kind) {
    // The edit is needed before asking: an input that was never edited shows no message even when
    // it is in error.
    case Kind::Email: return show(EmailInput().edited(text));
    case Kind::Password: return show(PasswordInput().edited(text));
    case Kind::Ip: return show(IpAddressInput().edited(text));
    case Kind::Phone: return show(PhoneNumberInput().edited(text));
    // Minimum length 1 and minimum value 0.01: "0" is long enough but too small, so it gets the
    // message about the value.
    case Kind::Amount: return show(SimpleNumberInput({}, true, 1, 0.01).edited(text));
    // Five characters at least, counted on the text and not on the number: "06700" passes although
    // its value is 6700.
    case Kind::PostalCode: return show(SimpleNumberInput({}, true, 5, 0).edited(text));
    // The last argument turns the character check on; PageName turns it off, which is why "Café"
    // is refused here and accepted there.
    case Kind::TicketName: return show(SimpleTextInput({}, true, 3, true).edited(text));
    case Kind::PageName: return show(SimpleTextInput({}, true, 1, false).edited(text));
    }
    // Reached just for a value outside the enumerators; with no default case, the compiler can
    // still warn about a kind left out of the switch.
    return {};
}
} // namespace
// Lets QTest hold a Kind in a table column. The macro has to stand at global scope, outside the
// unnamed namespace, and before the first use in addColumn().
Q_DECLARE_METATYPE(Kind)

class TestFormInputs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest pairs this with messages() by the _data suffix and calls it first. The column names
    // must match those fetched there, and the values of a row must follow the order of the
    // columns.
    void messages_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString required = QStringLiteral("El campo es requerido");
        const QString noEmail = QStringLiteral("No tiene formato de correo electrónico");
        const QString badIp = QStringLiteral("Ingrese una dirección válida");
        const QString badPhone = QStringLiteral("Escriba un número de teléfono válido");
        const QString onlyNumbers = QStringLiteral("Solo puedes ingresar números");
        const QString badChars = QStringLiteral("Ingresa un valor con caracteres válidos");

        QTest::newRow("email empty") << Kind::Email << "" << required;
        // Blanks alone count as an empty field, so the message is the one for a required value and
        // not the one for a bad format.
        QTest::newRow("email blank") << Kind::Email << "   " << required;
        QTest::newRow("email valid") << Kind::Email << "ana.perez-1@mail.example.com" << "";
        // With the next row this brackets the part after the last point: two letters pass, five do
        // not.
        QTest::newRow("email two letters") << Kind::Email << "a@b.mx" << "";
        QTest::newRow("email five letters") << Kind::Email << "a@b.abcde" << noEmail;
        QTest::newRow("email no point after at") << Kind::Email << "a@localhost" << noEmail;
        // In Perl-style patterns "$" also matches just before a final newline, so a check anchored
        // with it alone would let this text through.
        QTest::newRow("email trailing newline") << Kind::Email << "a@b.com\n" << noEmail;
        QTest::newRow("email blank inside") << Kind::Email << "a b@c.com" << noEmail;
        QTest::newRow("email no local part") << Kind::Email << "@c.com" << noEmail;

        // Six blanks would satisfy the minimum of six characters; the required message shows that
        // blankness is decided before length.
        QTest::newRow("password blanks") << Kind::Password << "      " << required;
        QTest::newRow("password five") << Kind::Password << "abcde" << "Mínimo 6 caracteres";
        QTest::newRow("password six") << Kind::Password << "abcdef" << "";

        QTest::newRow("ip empty") << Kind::Ip << "" << required;
        QTest::newRow("ip valid") << Kind::Ip << "192.168.1.10" << "";
        QTest::newRow("ip zeros") << Kind::Ip << "0.0.0.0" << "";
        QTest::newRow("ip top") << Kind::Ip << "255.255.255.255" << "";
        QTest::newRow("ip three octets") << Kind::Ip << "192.168.1" << badIp;
        QTest::newRow("ip 256") << Kind::Ip << "256.1.1.1" << badIp;
        QTest::newRow("ip 300") << Kind::Ip << "300.1.1.1" << badIp;
        QTest::newRow("ip letter before") << Kind::Ip << "a1.2.3.4" << badIp;
        QTest::newRow("ip trailing point") << Kind::Ip << "1.2.3.4." << badIp;
        QTest::newRow("ip five octets") << Kind::Ip << "1.2.3.4.5" << badIp;
        QTest::newRow("ip trailing newline") << Kind::Ip << "1.2.3.4\n" << badIp;
        // A leading zero reads as octal to the system: refused, not guessed.
        QTest::newRow("ip leading zeros") << Kind::Ip << "192.168.001.010" << badIp;
        QTest::newRow("ip one leading zero") << Kind::Ip << "10.0.0.07" << badIp;
        // A zero is refused only in front of other digits: "10" passes here and a lone "0" passes
        // in the row of zeros, while "07" does not.
        QTest::newRow("ip ten") << Kind::Ip << "10.0.0.10" << "";
        QTest::newRow("ip blank inside") << Kind::Ip << "1.2. 3.4" << badIp;

        QTest::newRow("phone nine digits") << Kind::Phone << "551234567" << badPhone;
        // Ten characters, but the last is a letter. Compare the row below with "tel 5512345":
        // eleven characters with seven digits, ending in a digit, are accepted.
        QTest::newRow("phone nine digits and letter") << Kind::Phone << "551234567x" << badPhone;
        QTest::newRow("phone eleven digits") << Kind::Phone << "55123456789" << "";
        QTest::newRow("phone letters before last digit") << Kind::Phone << "tel 5512345" << "";
        QTest::newRow("phone blank") << Kind::Phone << " " << required;

        QTest::newRow("amount empty") << Kind::Amount << "" << required;
        QTest::newRow("amount zero") << Kind::Amount << "0" << "Ingresa un valor mayor a 0.01";
        QTest::newRow("amount half") << Kind::Amount << "0.5" << "";
        // The field is stricter than parseDecimalText(), which reads "5." as 5.0.
        QTest::newRow("amount trailing point") << Kind::Amount << "5." << onlyNumbers;
        QTest::newRow("amount letters") << Kind::Amount << "abc" << onlyNumbers;
        QTest::newRow("amount letters ending in digit") << Kind::Amount << "abc5" << onlyNumbers;
        QTest::newRow("amount lone point") << Kind::Amount << "." << onlyNumbers;
        QTest::newRow("amount lone minus") << Kind::Amount << "-" << onlyNumbers;
        // "-3" is a well-formed number, so the message is about the minimum of 0.01 and not about
        // digits.
        QTest::newRow("amount negative") << Kind::Amount << "-3" << "Ingresa un valor mayor a 0.01";
        // Four characters fall short of the minimum of five. The limit is inclusive, despite the
        // wording of the message: exactly five pass in the next row.
        QTest::newRow("postal code short") << Kind::PostalCode << "1234" << "Ingresa un valor mayor a 5 caracteres";
        QTest::newRow("postal code") << Kind::PostalCode << "06700" << "";

        QTest::newRow("ticket two letters") << Kind::TicketName << "Me" << "Ingresa un valor mayor a 3 caracteres";
        QTest::newRow("ticket plain") << Kind::TicketName << "Mesa 4" << "";
        QTest::newRow("ticket signs and enye") << Kind::TicketName << "Mesa #4, niño" << "";
        // Lists signs the character check must let through, and the capital Ñ; the row above has
        // the small ñ.
        QTest::newRow("ticket all allowed signs") << Kind::TicketName << "a*:#@<>&_.;-,/Ñ" << "";
        // The accented é is refused although ñ is accepted, so the check is not open to letters in
        // general.
        QTest::newRow("ticket accented") << Kind::TicketName << "Café" << badChars;
        QTest::newRow("ticket trailing newline") << Kind::TicketName << "Mesa\n" << badChars;
        QTest::newRow("page accented unchecked") << Kind::PageName << "Café" << "";
        QTest::newRow("page blank") << Kind::PageName << "  " << required;
    }
    // Runs once for each row; a failing row is reported by its name and the rest still run.
    void messages()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(shownFor(kind, text), message);
    }

    // Separates being in error from showing it: a new input already has the error "empty", but
    // shownMessage() stays silent until an edit.
    void untouchedShowsNothing()
    {
        const EmailInput untouched;
        QCOMPARE(untouched.error(), EmailError::empty);
        QVERIFY(!untouched.isValid());
        QVERIFY(!untouched.shownMessage().has_value());
        // The text ends as empty as it began, yet the message now appears, because it depends on
        // the input having been edited and not on the text alone.
        const EmailInput erased = untouched.edited(QStringLiteral("a")).edited(QString());
        QCOMPARE(erased.shownMessage(), std::optional<QString>(QStringLiteral("El campo es requerido")));
    }

    // An edit must carry the limits over to the input it returns; otherwise each keystroke would
    // fall back to other rules.
    void settingsTravelWithEdits()
    {
        const SimpleNumberInput amount({}, true, 1, 0.01);
        const SimpleNumberInput edited = amount.edited(QStringLiteral("0"));
        QCOMPARE(edited.minLength(), 1);
        QCOMPARE(edited.minValue(), 0.01);
        // "0" meets the minimum length of 1, so this error can come only from the 0.01 having been
        // carried over.
        QCOMPARE(edited.error(), SimpleNumberInputError::minValue);
        const SimpleTextInput name = SimpleTextInput({}, true, 3, true).edited(QStringLiteral("Café"));
        QVERIFY(name.validatesCharacters());
        QCOMPARE(simpleTextErrorMessage(name), std::optional<QString>(QStringLiteral("Ingresa un valor con caracteres válidos")));
    }

    // Two inputs compare equal with minimum lengths 1 and 5, so a changed limit alone goes
    // unnoticed by ==. The text and the second constructor argument do count.
    void equalityIgnoresSettings()
    {
        QVERIFY(SimpleTextInput(QStringLiteral("Mesa"), false, 1) == SimpleTextInput(QStringLiteral("Mesa"), false, 5));
        QVERIFY(!(SimpleTextInput(QStringLiteral("Mesa"), false) == SimpleTextInput(QStringLiteral("Mesa"), true)));
        QVERIFY(!(EmailInput(QStringLiteral("a")) == EmailInput(QStringLiteral("b"))));
    }

    // The same rules for a chosen object instead of a text. A default PaymentMethod counts as no
    // choice, and picking it shows the error.
    void paymentMethod()
    {
        const PaymentMethodInput untouched;
        QCOMPARE(untouched.error(), PaymentMethodInputError::empty);
        QVERIFY(!untouched.shownError().has_value());
        const PaymentMethodInput cash = untouched.edited(PaymentMethod{1, QStringLiteral("Efectivo")});
        QVERIFY(cash.isValid());
        QCOMPARE(untouched.edited(PaymentMethod{}).shownError(), PaymentMethodInputError::empty);
        // The untouched input shows no error but still makes the form invalid.
        QVERIFY(!allInputsValid(cash, untouched));
    }

    // Inputs built with true as second argument, and not edited since, are valid as long as their
    // values are.
    void formValidityIgnoresPristine()
    {
        const EmailInput email(QStringLiteral("ana@mail.com"), true);
        const PasswordInput password(QStringLiteral("secret1"), true);
        QVERIFY(allInputsValid(email, password));
        // "abc" has three characters, under the minimum of six. One invalid input is enough to
        // fail the whole form.
        QVERIFY(!allInputsValid(email, password.edited(QStringLiteral("abc"))));
    }
};

// Generates a main() with a QCoreApplication, so the tests need no display. The include after it
// is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestFormInputs)
#include "test_form_inputs.moc"
