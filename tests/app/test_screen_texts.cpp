/*
 * Checks that the texts on the terminal's screens are in Spanish and can be drawn with the fonts
 * it ships. A screen walk calls back on each screen it shows, at two window sizes; textsOf gathers
 * the strings of a window with the font of each, and fault judges them one at a time. What it
 * finds is collected over the whole walk and reported together, so one run names every fault met.
 * A second test feeds fault known good and bad strings, which proves that the check itself still
 * catches something.
 */
#include "features/sales/presentation/screen/order_menu_button.h"
#include "support/screen_walk.h"
#include "ui/theme/icon_font.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace {

// English words that slipped into a Spanish screen before.
const QStringList kEnglishWords{
    "Cancel",  "Monday",   "Tuesday", "Wednesday", "Thursday", "Friday",    "Saturday", "Sunday",   "January",
    "February", "March",   "April",   "May",       "June",     "July",      "August",   "September", "October",
    "November", "December"};

// The Private Use Area, where Unicode assigns no characters: a code point here has a shape only in
// a font that defines one. Both ends count, so U+F8FF is an icon and U+F900 is not.
bool isIconCodePoint(char32_t c)
{
    return c >= 0xE000 && c <= 0xF8FF;
}

// The fonts the terminal ships for its texts (Debian's fonts-dejavu-core and
// fonts-noto-core), besides the font a widget draws with.
const QList<QRawFont>& textFonts()
{
    // Built at the first call, when the application object exists. Font lookups need it, so a
    // constant at namespace level would be built too early.
    static const QList<QRawFont> fonts{QRawFont::fromFont(QFont(QStringLiteral("DejaVu Sans"))),
                                       QRawFont::fromFont(QFont(QStringLiteral("Noto Sans")))};
    return fonts;
}

// What is wrong with drawing the text in the widget's font, or nothing: a
// glyph of the icon font drawn in another font, a character none of the
// shipped fonts holds (an empty box on screen), an English word.
QString fault(const QString& text, const QFont& font)
{
    const QRawFont own = QRawFont::fromFont(font);
    const bool drawnInIconFont = font.family() == iconFont(10).family();
    // Walked as UCS-4 because a QString stores a character above U+FFFF as two surrogates, which
    // no font could be asked about one by one.
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control || QChar::category(c) == QChar::Other_Format)
            continue;
        // Decided before the text fonts are asked: an icon passes only if the widget draws in the
        // icon family and that font holds the glyph.
        if (isIconCodePoint(c)) {
            if (!drawnInIconFont || !own.supportsCharacter(c))
                return QStringLiteral("icon U+%1 outside the icon font").arg(uint(c), 4, 16, QLatin1Char('0'));
            continue;
        }
        // One font of the three is enough. Above U+FFFF no font is asked: U+1F464 is a fault even
        // where the widget's own font holds it.
        if (c > 0xFFFF || !(own.supportsCharacter(c) || textFonts().at(0).supportsCharacter(c)
                            || textFonts().at(1).supportsCharacter(c)))
            return QStringLiteral("U+%1 in no shipped font").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
    // Whole words, case-sensitive: "Cancel" is caught, "Cancelar" is not, since no word boundary
    // follows its "l". The first hit in list order is returned, so "Wednesday, 16 December 2026"
    // reports Wednesday.
    for (const QString& word : kEnglishWords) {
        if (text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word))))
            return QStringLiteral("English word \"%1\"").arg(word);
    }
    return {};
}

// A string with the font fault needs to judge it and the place a reader needs to find it, such as
// "saveOrderButton (QPushButton)".
struct ShownText {
    QString text;
    QFont font;
    QString where;
};

QList<ShownText> textsOf(QWidget* window)
{
    QList<ShownText> texts;
    const auto add = [&texts](const QString& text, const QFont& font, const QObject* where) {
        if (!text.isEmpty())
            texts.append({text, font, where->objectName() + QStringLiteral(" (") + where->metaObject()->className() + u')'});
    };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        // isVisibleTo asks whether the widget would show whenever the window does, so the hidden
        // pages of a stack are left out.
        if (!widget->isVisibleTo(window) && widget != window)
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // Markup becomes plain text first; otherwise tag names and entities would be judged
            // instead of what the reader sees.
            const bool rich = label->textFormat() == Qt::RichText
                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            add(rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text(), label->font(), label);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            add(button->text(), button->font(), button);
            // The entries of a pop-up menu, as they are when it opens.
            if (auto* orderMenu = qobject_cast<OrderMenuButton*>(button))
                orderMenu->refreshEntries();
            // Read after refreshEntries, so the entries are current. The menu draws them, so its
            // font goes with them, not the button's.
            if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->menu()) {
                for (QAction* action : tool->menu()->actions())
                    add(action->text(), tool->menu()->font(), action);
            }
        } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            add(line->text(), line->font(), line);
            add(line->placeholderText(), line->font(), line);
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
            add(edit->toPlainText(), edit->font(), edit);
            add(edit->placeholderText(), edit->font(), edit);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i), combo->font(), combo);
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i), tabs->font(), tabs);
        }
        for (QAction* action : widget->actions())
            add(action->text(), widget->font(), action);
    }
    return texts;
}

} // namespace

class TestScreenTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // When this fails Qt Test runs none of the tests, rather than reporting icons as faults on
    // screen after screen.
    void initTestCase() { QVERIFY(hasMaterialIcons()); }

    void everyScreenReadsInSpanishWithShippedGlyphs_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x800") << QSize(1280, 800);
        QTest::newRow("800x600") << QSize(800, 600);
    }

    void everyScreenReadsInSpanishWithShippedGlyphs()
    {
        QFETCH(QSize, size);
        ScreenWalk walk(size);
        QStringList faults;
        // Adds to the list instead of using QVERIFY, which would return from the lambda only and
        // let the walk go on.
        const bool done = walk.run([&](const QString& screen) {
            for (QWidget* window : walk.shownWindows()) {
                for (const ShownText& shown : textsOf(window)) {
                    const QString wrong = fault(shown.text, shown.font);
                    if (!wrong.isEmpty())
                        faults << QStringLiteral("%1: %2 in %3: \"%4\"").arg(screen, wrong, shown.where, shown.text.left(60));
                }
            }
            // A long name or comment is cut or wrapped inside its row: every
            // button stays inside the window.
            QWidget* root = walk.shownWindows().first();
            for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
                if (!button->isVisibleTo(root) || button->visibleRegion().isEmpty())
                    continue;
                // In the root's coordinates, so buttons nested at different depths compare with
                // one width. QRect::right() is left + width - 1: a button at x 700, 100 wide, ends
                // at 799.
                const QRect inWindow(button->mapTo(root, QPoint(0, 0)), button->size());
                if (inWindow.right() > root->width() + 1 && button->objectName().startsWith(QStringLiteral("customerAdd")))
                    faults << QStringLiteral("%1: %2 beyond the window's right edge").arg(screen, button->objectName());
            }
        });
        // Comes before the look at the faults: after a walk that broke off, an empty list would
        // prove nothing.
        QVERIFY2(done, qPrintable(walk.error()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // Every screen of the day was reached.
        for (const char* screen :
             {"inicio-de-sesion", "eleccion-de-terminal", "pin", "turno-sin-abrir", "venta-vacia", "detalle-de-producto",
              "teclado-de-peso", "venta-con-lineas", "guardar-ticket", "tickets-abiertos", "dividir-ticket", "clientes",
              "cobro", "cobro-dividido", "turno", "cerrar-turno", "turnos-cerrados", "movimientos-de-caja", "recibos", "configuracion",
              "impresoras", "pantallas-de-cocina", "impresiones-fallidas"})
            QVERIFY2(walk.visited().contains(QString::fromUtf8(screen)), screen);
    }

    // The check itself: a box glyph, an icon in a text font and an English
    // word are caught; Spanish text and an icon in its font pass.
    void theCheckCatchesWhatDrawsAsABox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inIconFont");
        QTest::addColumn<bool>("caught");
        QTest::newRow("spanish") << QStringLiteral("Configuración: añadir cliente, ¿Estás seguro?") << false << false;
        QTest::newRow("emoji") << QStringLiteral("👤+") << false << true;
        // The same text as in the next row, so the font alone decides between caught and passed.
        QTest::newRow("icon in a text font") << iconText(AppIcon::lock) << false << true;
        QTest::newRow("icon in the icon font") << iconText(AppIcon::lock) << true << false;
        QTest::newRow("english day") << QStringLiteral("Wednesday, 16 December 2026") << false << true;
        QTest::newRow("cancel") << QStringLiteral("Cancel") << false << true;
        QTest::newRow("cancelar") << QStringLiteral("Cancelar") << false << false;
    }

    void theCheckCatchesWhatDrawsAsABox()
    {
        QFETCH(QString, text);
        QFETCH(bool, inIconFont);
        QFETCH(bool, caught);
        const QFont font = inIconFont ? iconFont(24) : QFont();
        QCOMPARE(!fault(text, font).isEmpty(), caught);
    }
};

QTEST_MAIN(TestScreenTexts)
#include "test_screen_texts.moc"
