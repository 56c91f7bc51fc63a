/*
 * Opens the numeric pad in a harness, feeds it keys and checks what it shows or hands back. Each
 * test builds its own harness; openPad pushes the pad through the router and leaves a shared
 * Answer that the callback fills in later, while the routes test pushes locations itself. Keys go
 * in as on-screen buttons or as key events, and the results are read by object name from the page
 * on top. That lookup holds just while the pad is open: once it has answered, the home page is on
 * top and the Answer is what remains to check.
 */
#include "support/product_entry_harness.h"

#include "core/forms/amount_text.h"
#include "features/sales/domain/entry_limits.h"
#include "features/sales/presentation/numpad/numpad_page.h"
#include "features/sales/presentation/product_entry/route_answer.h"
#include "ui/router/app_routes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// What a pad gave back to the screen that opened it.
struct Answer {
    // Kept apart from value because leaving the pad also calls back, with an empty optional. This
    // flag tells that case from a pad that has not called back yet.
    bool came = false;
    std::optional<QVariant> value;
};

// The callback holds its own shared pointer, so the Answer lives on even if a test ends with the
// pad still open. The caller gets the same object and can look at it after any later key.
std::shared_ptr<Answer> openPad(ProductEntryHarness& h, const QString& type, const QVariantMap& argument)
{
    auto answer = std::make_shared<Answer>();
    pushForAnswer(*h.router, AppRoutes::numpadLocation(type), argument, h.home(),
                  [answer](const std::optional<QVariant>& value) {
                      answer->came = true;
                      answer->value = value;
                  });
    return answer;
}

// Reads the page on top at the time of the call, so the pad must still be open.
QString display(const ProductEntryHarness& h)
{
    return h.top()->findChild<QLineEdit*>(QStringLiteral("numpadDisplay"))->text();
}

// A hidden label counts as no refusal, whatever text it still holds. isVisible also needs the
// label's ancestors to be shown, so this works on a pad that is really on screen.
QString refusal(const ProductEntryHarness& h)
{
    auto* error = h.top()->findChild<QLabel*>(QStringLiteral("numpadError"));
    return error->isVisible() ? error->text() : QString();
}

// "<" erases; any other key is an on-screen key.
void press(ProductEntryHarness& h, const QStringList& keys)
{
    for (const QString& key : keys) {
        // Erase is a QAction and not one of the key buttons, so it is triggered directly. Keys are
        // handled one by one, with the top page looked up again for each erase.
        if (key == QLatin1String("<"))
            h.top()->findChild<QAction*>(QStringLiteral("numpadErase"))->trigger();
        else
            h.pressKeys({key});
    }
}

// An invalid weight leaves the key out of the map, so the pad is opened without a weight instead
// of with an empty one. padArgument({}) is such a call.
QVariantMap padArgument(const QVariant& weight)
{
    QVariantMap argument{{QStringLiteral("name"), QStringLiteral("Jamón serrano")}};
    if (weight.isValid())
        argument.insert(QStringLiteral("weight"), weight);
    return argument;
}

} // namespace

// The price and weight pads, driven on screen and from the keyboard.
class TestNumpad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A valid answer means that the pad must close, so display and refusal are left empty in those
    // rows and are not compared. With an invalid answer the pad must still be open and both texts
    // count.
    void keys_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("weight");
        QTest::addColumn<QStringList>("keys");
        // What the display shows while the pad stays; an answer closes it.
        QTest::addColumn<QString>("display");
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("refusal");

        const QString price = QStringLiteral("price");
        const QString weight = QStringLiteral("weight");
        const QString priceMessage = entry_limits::priceMessage();
        const QString weightMessage = entry_limits::weightMessage();
        // An invalid QVariant serves two columns: no weight given to the pad, and no answer
        // expected from it.
        const QVariant none;

        QTest::newRow("price opens at nothing") << price << none << QStringList{} << "$0.00" << none << "";
        // Digits are read as whole cents and shift in from the right: 1, 2, 5, 0 is 1250 cents,
        // shown as $12.50.
        QTest::newRow("price in cents") << price << none << QStringList{"1", "2", "5", "0"} << "$12.50" << none << "";
        // The answer is a double in whole currency units, not in cents: 1250 cents come back as
        // 12.5.
        QTest::newRow("price accepted") << price << none << QStringList{"1", "2", "5", "0", "ACEPTAR"} << ""
                                        << QVariant(12.5) << "";
        QTest::newRow("five cents") << price << none << QStringList{"0", "5"} << "$0.05" << none << "";
        // Eight nines are 99,999,999 cents, the largest amount the pad takes. Any ninth digit goes
        // past it.
        const QStringList nines(8, QStringLiteral("9"));
        QTest::newRow("largest amount") << price << none << nines << "$999,999.99" << none << "";
        // A digit past the largest shows what was typed, refused, never
        // clamped nor dropped; "ACEPTAR" takes nothing until it is erased.
        QTest::newRow("a digit past the largest is refused")
            << price << none << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"} << "$1,234,567.89" << none
            << priceMessage;
        // Twenty ones are about 1.1e19, more than a signed 64-bit integer holds (about 9.2e18), so
        // the shown text cannot come from such a count of cents. All twenty digits must appear:
        // eighteen before the point and two after it.
        QTest::newRow("twenty digits are refused, accept takes nothing")
            << price << none << QStringList(20, QStringLiteral("1")) + QStringList{"ACEPTAR"}
            << "$111,111,111,111,111,111.11" << none << priceMessage;
        // The ninth 9 makes 999,999,999 cents, so the first ACEPTAR leaves the pad open. Erasing
        // drops that digit, which brings back 99,999,999 cents, and the second ACEPTAR returns
        // 999999.99.
        QTest::newRow("the largest is taken once the refused digit is erased")
            << price << none << nines + QStringList{"9", "ACEPTAR", "<", "ACEPTAR"} << "" << QVariant(999999.99) << "";
        // Nothing typed and a typed 0 both show $0.00 but differ on ACEPTAR: here it stays silent,
        // in the next row it brings the price message.
        QTest::newRow("accept with nothing does nothing")
            << price << none << QStringList{"ACEPTAR"} << "$0.00" << none << "";
        QTest::newRow("a price of nothing is refused")
            << price << none << QStringList{"0", "ACEPTAR"} << "$0.00" << none << priceMessage;
        // The 5 joins the 0 already typed and makes 5 cents, a valid amount, so the message goes
        // without an erase.
        QTest::newRow("a key after a refusal clears it")
            << price << none << QStringList{"0", "ACEPTAR", "5"} << "$0.05" << none << "";
        // Erase takes away the last cent digit: 125 becomes 12, shown as $0.12.
        QTest::newRow("price erase") << price << none << QStringList{"1", "2", "5", "<"} << "$0.12" << none << "";
        // Erasing the one digit goes back to nothing typed, not to a typed 0, so ACEPTAR brings no
        // message.
        QTest::newRow("price erase to nothing")
            << price << none << QStringList{"5", "<", "ACEPTAR"} << "$0.00" << none << "";

        // The weight is text with a point of its own, not a count that shifts in from the right.
        // An empty text is shown as 0.
        QTest::newRow("weight opens at nothing") << weight << none << QStringList{} << "0" << none << "";
        // Three decimals are the most. The last 5 is dropped in silence, unlike a price digit too
        // many, which is shown and refused.
        QTest::newRow("fourth decimal refused")
            << weight << none << QStringList{"0", ".", "7", "5", "0", "5"} << "0.750" << none << "";
        // The answer is the text itself, so the last zero of 0.750 is kept. A number would lose
        // it.
        QTest::newRow("weight accepted as typed")
            << weight << none << QStringList{"0", ".", "7", "5", "0", "ACEPTAR"} << "" << QVariant(QStringLiteral("0.750"))
            << "";
        QTest::newRow("second point refused") << weight << none << QStringList{"1", ".", ".", "5"} << "1.5" << none << "";
        // The weight given becomes text with one decimal, "2.0", and further keys go on from
        // there: in the next row a 5 makes it 2.05 instead of starting over.
        QTest::newRow("opened with a weight") << weight << QVariant(2.0) << QStringList{} << "2.0" << none << "";
        QTest::newRow("typed after the weight given")
            << weight << QVariant(2.0) << QStringList{"5"} << "2.05" << none << "";
        QTest::newRow("opened with half a kilo") << weight << QVariant(0.5) << QStringList{} << "0.5" << none << "";
        QTest::newRow("weight erase") << weight << none << QStringList{"0", ".", "7", "5", "<"} << "0.7" << none << "";
        QTest::newRow("erase of the last character")
            << weight << none << QStringList{"5", "<", "ACEPTAR"} << "0" << none << "";
        // The point is taken as a first key because digits may follow it, and only ACEPTAR finds
        // that it is no weight.
        QTest::newRow("a lone point is refused")
            << weight << none << QStringList{".", "ACEPTAR"} << "." << none << weightMessage;
        QTest::newRow("no weight is refused")
            << weight << none << QStringList{"0", "ACEPTAR"} << "0" << none << weightMessage;
        // The upper edge lies between this 100, refused, and the 99.999 of the next row, accepted.
        QTest::newRow("too heavy is refused")
            << weight << none << QStringList{"1", "0", "0", "ACEPTAR"} << "100" << none << weightMessage;
        QTest::newRow("heaviest accepted")
            << weight << none << QStringList{"9", "9", ".", "9", "9", "9", "ACEPTAR"} << ""
            << QVariant(QStringLiteral("99.999")) << "";
    }
    void keys()
    {
        QFETCH(QString, type);
        QFETCH(QVariant, weight);
        QFETCH(QStringList, keys);
        QFETCH(QString, display);
        QFETCH(QVariant, answer);
        QFETCH(QString, refusal);

        ProductEntryHarness h;
        const auto got = openPad(h, type, padArgument(weight));
        // Stops the row early if the location did not lead to a pad, since the steps below look
        // for the pad's own children.
        QVERIFY(qobject_cast<NumpadPage*>(h.top()));
        press(h, keys);
        // An answered pad is no longer on top, so its labels cannot be read. The row ends after
        // checking the value and the return to the home page.
        if (answer.isValid()) {
            QVERIFY(got->came);
            QCOMPARE(got->value, std::optional<QVariant>(answer));
            QCOMPARE(h.top(), h.home());
            return;
        }
        QVERIFY(!got->came);
        // The leading :: reaches the helper function, which the fetched variable of the same name
        // hides. The same goes for refusal.
        QCOMPARE(::display(h), display);
        QCOMPARE(::refusal(h), refusal);
        // A refusal on screen and "ACEPTAR" usable never go together.
        auto* accept = h.top()->findChild<QPushButton*>(QStringLiteral("numpadAccept"));
        QVERIFY(accept);
        // The check goes one way: without a refusal the state of the button is left open.
        if (!refusal.isEmpty())
            QVERIFY(!accept->isEnabled());
    }

    void labels_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("keys");
        // The price pad has no point, as its digits are cents: ten keys against the eleven of the
        // weight pad.
        QTest::newRow("price") << "price" << "Precio" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
        QTest::newRow("weight") << "weight" << "Peso/Volumen"
                                << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0"};
    }
    void labels()
    {
        QFETCH(QString, type);
        QFETCH(QString, label);
        QFETCH(QStringList, keys);
        ProductEntryHarness h;
        openPad(h, type, padArgument({}));
        QCOMPARE(h.top()->findChild<QLabel*>(QStringLiteral("numpadDisplayLabel"))->text(), label);
        QCOMPARE(h.top()->findChild<QLabel*>(QStringLiteral("numpadTitle"))->text(), QStringLiteral("Jamón serrano"));
        QStringList onScreen;
        for (QAbstractButton* key : h.top()->findChildren<QAbstractButton*>()) {
            // The name prefix picks the typing keys and leaves out ACEPTAR, whose object name is
            // numpadAccept.
            if (key->objectName().startsWith(QLatin1String("numpadKey")))
                onScreen << key->text();
        }
        // Sorting both lists fixes which keys exist and not where they stand. A missing or doubled
        // key still fails, because the lists then differ.
        std::sort(onScreen.begin(), onScreen.end());
        std::sort(keys.begin(), keys.end());
        QCOMPARE(onScreen, keys);
        QCOMPARE(h.top()->findChild<QAbstractButton*>(QStringLiteral("numpadAccept"))->text(), QStringLiteral("ACEPTAR"));
    }

    // The physical keyboard: "\b" is Backspace, "\n" Enter.
    void keyboard_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QVariant>("answer");
        // The point is skipped and does not split the amount: 1, 2, 5 make 125 cents, $1.25.
        QTest::newRow("price ignores the point") << "price" << "12.5" << "$1.25" << QVariant();
        QTest::newRow("price by Enter") << "price" << "1250\n" << "" << QVariant(12.5);
        QTest::newRow("price ignores letters") << "price" << "a1b" << "$0.01" << QVariant();
        QTest::newRow("price Backspace") << "price" << "125\b" << "$0.12" << QVariant();
        QTest::newRow("weight takes the point") << "weight" << "0.75" << "0.75" << QVariant();
        QTest::newRow("weight Backspace then Enter") << "weight" << "0.75\b\n" << "" << QVariant(QStringLiteral("0.7"));
        QTest::newRow("Enter with nothing does nothing") << "weight" << "\n" << "0" << QVariant();
    }
    void keyboard()
    {
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(QString, display);
        QFETCH(QVariant, answer);
        ProductEntryHarness h;
        const auto got = openPad(h, type, padArgument({}));
        // Taken once, before typing. Enter is the last character in the rows that have it, so no
        // key is sent to a pad that has already answered.
        QWidget* pad = h.top();
        for (const QChar c : typed) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(pad, Qt::Key_Backspace);
            else if (c == QLatin1Char('\n'))
                QTest::keyClick(pad, Qt::Key_Return);
            else
                QTest::keyClick(pad, c.toLatin1());
        }
        if (answer.isValid()) {
            // value is empty until the callback runs, so a match here also proves that the answer
            // came.
            QCOMPARE(got->value, std::optional<QVariant>(answer));
            return;
        }
        QVERIFY(!got->came);
        QCOMPARE(::display(h), display);
    }

    // What the routes build from a location and its argument; "" is the
    // not-found page.
    void routes_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("label");
        const QVariant named = QVariantMap{{QStringLiteral("name"), QStringLiteral("Café")}};
        QTest::newRow("price") << "/numpadprice" << named << "Precio";
        QTest::newRow("weight") << "/numpadweight" << named << "Peso/Volumen";
        // A missing type falls back to the price pad, while an unknown one, in the next row, leads
        // to the not-found page.
        QTest::newRow("no type: price") << "/numpad" << named << "Precio";
        QTest::newRow("another type") << "/numpadvolume" << named << "";
        QTest::newRow("no argument") << "/numpadweight" << QVariant() << "Peso/Volumen";
        QTest::newRow("detail without its line") << "/product-detailfalse" << named << "";
    }
    void routes()
    {
        QFETCH(QString, location);
        QFETCH(QVariant, argument);
        QFETCH(QString, label);
        ProductEntryHarness h;
        // Pushed on the router directly and not through openPad, as the rows give whole locations
        // and no answer is awaited.
        h.router->push(location, argument);
        if (label.isEmpty()) {
            QCOMPARE(h.top()->objectName(), QStringLiteral("notFoundPage"));
            return;
        }
        QVERIFY(h.topAs<NumpadPage>());
        QCOMPARE(h.top()->findChild<QLabel*>(QStringLiteral("numpadDisplayLabel"))->text(), label);
    }

    // A held key sends further press events marked as repeats, here by the last constructor
    // argument. The events are built by hand to set that mark. If the repeat were typed too, the
    // display would read $0.55.
    void keyRepeatsAreIgnored()
    {
        ProductEntryHarness h;
        openPad(h, QStringLiteral("price"), padArgument({}));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), true);
        QApplication::sendEvent(h.top(), &press);
        QApplication::sendEvent(h.top(), &repeat);
        QCOMPARE(::display(h), QStringLiteral("$0.05"));
    }

    void backReturnsNothing_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("price") << "price";
        QTest::newRow("weight") << "weight";
    }
    void backReturnsNothing()
    {
        QFETCH(QString, type);
        ProductEntryHarness h;
        const auto got = openPad(h, type, padArgument({}));
        // Something valid is typed first, so the empty answer shows that going back throws it away
        // instead of returning 0.05 or "5".
        h.pressKeys({QStringLiteral("5")});
        h.back();
        QVERIFY(got->came);
        QCOMPARE(got->value, std::nullopt);
        QCOMPARE(h.top(), h.home());
    }

    void narrowWindowStacksDisplayOverKeypad_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("direction");
        // The edge itself counts as wide: one pixel below kNarrowWidth stacks the two parts,
        // kNarrowWidth puts them side by side.
        QTest::newRow("narrow") << NumpadPage::kNarrowWidth - 1 << int(QBoxLayout::TopToBottom);
        QTest::newRow("wide") << NumpadPage::kNarrowWidth << int(QBoxLayout::LeftToRight);
    }
    void narrowWindowStacksDisplayOverKeypad()
    {
        QFETCH(int, width);
        QFETCH(int, direction);
        ProductEntryHarness h;
        openPad(h, QStringLiteral("price"), padArgument({}));
        h.top()->resize(width, 600);
        QBoxLayout* body = nullptr;
        // The layout wanted is the one that holds the keypad directly. indexOf gives -1 for the
        // other box layouts of the page.
        for (QBoxLayout* layout : h.top()->findChildren<QBoxLayout*>()) {
            if (layout->indexOf(h.top()->findChild<QWidget*>(QStringLiteral("numpadKeypad"))) >= 0)
                body = layout;
        }
        QVERIFY(body);
        QCOMPARE(int(body->direction()), direction);
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(TestNumpad)
#include "test_numpad.moc"
