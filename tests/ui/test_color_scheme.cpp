/*
 * Checks the light and dark colour schemes in two ways: by value against a table of roles, and by
 * pixel on a real editor styled with the generated style sheet. The value test looks a role up by
 * its text and reads the same member from both schemes. The pixel test needs a shown, active
 * window and settled focus before the frame's colour means anything.
 */
#include "ui/theme/color_scheme.h"
#include "ui/theme/theme_style.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <map>

namespace {

using Role = QColor ColorScheme::*;

// Maps a role's text to a pointer to member, so one test body can read that role from either
// scheme. The texts must equal the first column of the table in schemesHoldTheTable_data.
const std::map<QString, Role>& rolesByName()
{
    using S = ColorScheme;
    // Built once, on the first call, and shared by the later rows, so handing out a reference is
    // sound.
    static const std::map<QString, Role> roles = {
        {"primary", &S::primary},
        {"on primary", &S::onPrimary},
        {"primary container", &S::primaryContainer},
        {"on primary container", &S::onPrimaryContainer},
        {"primary fixed", &S::primaryFixed},
        {"primary fixed dim", &S::primaryFixedDim},
        {"on primary fixed", &S::onPrimaryFixed},
        {"on primary fixed variant", &S::onPrimaryFixedVariant},
        {"secondary", &S::secondary},
        {"on secondary", &S::onSecondary},
        {"secondary container", &S::secondaryContainer},
        {"on secondary container", &S::onSecondaryContainer},
        {"secondary fixed", &S::secondaryFixed},
        {"secondary fixed dim", &S::secondaryFixedDim},
        {"on secondary fixed", &S::onSecondaryFixed},
        {"on secondary fixed variant", &S::onSecondaryFixedVariant},
        {"tertiary", &S::tertiary},
        {"on tertiary", &S::onTertiary},
        {"tertiary container", &S::tertiaryContainer},
    };
    return roles;
}

// The colour drawn on the editor's frame, in the middle of its left border.
QColor borderColour(QLineEdit* edit)
{
    // The middle is taken from the image's own height, not the widget's, since a grab on a scaled
    // display has more pixels than the widget has logical units. Column 1 is the second from the
    // left.
    const QImage image = edit->grab().toImage();
    return image.pixelColor(1, image.height() / 2);
}

} // namespace

class TestColorScheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void schemesHoldTheTable_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("light");
        QTest::addColumn<QString>("dark");
        // Columns are role, light and dark. The "fixed" roles carry the same colour in both
        // schemes, while a pair such as primary container and on primary container swaps its two
        // colours.
        const char* rows[][3] = {
            {"primary", "#7D469F", "#E0B8F5"},
            {"on primary", "#FFFFFF", "#422255"},
            {"primary container", "#F4D9FF", "#5A396E"},
            {"on primary container", "#5A396E", "#F4D9FF"},
            {"primary fixed", "#F4D9FF", "#F4D9FF"},
            {"primary fixed dim", "#E0B8F5", "#E0B8F5"},
            {"on primary fixed", "#2B0B3F", "#2B0B3F"},
            {"on primary fixed variant", "#5A396E", "#5A396E"},
            {"secondary", "#68596E", "#D3C0D8"},
            {"on secondary", "#FFFFFF", "#382C3E"},
            {"secondary container", "#EFDCF5", "#4F4255"},
            {"on secondary container", "#4F4255", "#EFDCF5"},
            {"secondary fixed", "#EFDCF5", "#EFDCF5"},
            {"secondary fixed dim", "#D3C0D8", "#D3C0D8"},
            {"on secondary fixed", "#221728", "#221728"},
            {"on secondary fixed variant", "#4F4255", "#4F4255"},
            {"tertiary", "#815153", "#F4B7B8"},
            {"on tertiary", "#FFFFFF", "#4C2527"},
            {"tertiary container", "#FFDADA", "#663B3C"},
        };
        for (const auto& row : rows)
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1])
                                  << QString::fromLatin1(row[2]);
    }

    void schemesHoldTheTable()
    {
        QFETCH(QString, role);
        QFETCH(QString, light);
        QFETCH(QString, dark);
        // A role in the table without an entry in the map makes at() throw, so a forgotten entry
        // cannot pass unnoticed.
        const Role member = rolesByName().at(role);
        QCOMPARE(ColorScheme::light().*member, QColor(light));
        QCOMPARE(ColorScheme::dark().*member, QColor(dark));
        // Fully opaque.
        QCOMPARE((ColorScheme::light().*member).alpha(), 255);
        QCOMPARE((ColorScheme::dark().*member).alpha(), 255);
        QVERIFY(!ColorScheme::light().isDark);
        QVERIFY(ColorScheme::dark().isDark);
    }

    // The field's frame: the primary colour when focused, the error colour
    // whenever it has an error, focused or not.
    void fieldFrameColour_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("hasError");
        QTest::addColumn<bool>("light");
        // Gives three rows for each scheme, six in all. The plain state, neither focused nor in
        // error, has no row.
        for (const bool light : {true, false}) {
            const char* scheme = light ? "light" : "dark";
            QTest::addRow("%s, focused", scheme) << true << false << light;
            QTest::addRow("%s, error", scheme) << false << true << light;
            QTest::addRow("%s, focused with an error", scheme) << true << true << light;
        }
    }

    void fieldFrameColour()
    {
        QFETCH(bool, focused);
        QFETCH(bool, hasError);
        QFETCH(bool, light);
        const ColorScheme& scheme = ColorScheme::forLightTheme(light);
        QWidget window;
        window.setStyleSheet(ThemeStyle::styleSheetFor(scheme));
        auto* layout = new QVBoxLayout(&window);
        auto* field = new QLineEdit(&window);
        field->setProperty("posField", true);
        field->setProperty("posHasError", hasError);
        // A second editor gives the focus somewhere else to go, so the unfocused rows test a field
        // that really lacks it.
        auto* other = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.resize(300, 120);
        window.show();
        QApplication::setActiveWindow(&window);
        // A widget reports hasFocus() only while its window is active, so the focus check below
        // depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        (focused ? field : other)->setFocus();
        QTRY_COMPARE(field->hasFocus(), focused);
        ThemeStyle::repolish(field);

        // The error is asked first: with focus and an error together the expected frame is
        // scheme.error, not scheme.primary.
        const QColor expected = hasError ? scheme.error : scheme.primary;
        // Each retry grabs the editor afresh, so a repaint that comes late is still seen.
        QTRY_COMPARE(borderColour(field), expected);
    }
};

QTEST_MAIN(TestColorScheme)
#include "test_color_scheme.moc"
