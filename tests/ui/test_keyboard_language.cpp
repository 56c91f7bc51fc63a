#include "platform/input/on_screen_keyboard.h"
#include "support/blank_root_view.h"

#include <QApplication>
#include <QFile>
#include <QInputMethod>
#include <QLocale>
#include <QTest>
#include <QUrl>

#include <optional>

namespace {

// What the process started with, as the terminal's main() starts it.
bool keyboardChosen = false;
QLocale localeBeforeStart;

} // namespace

// The on-screen keyboard draws Spanish letters while every screen keeps
// writing its numbers the en_US way: the keyboard's language is lent to it
// only while the application object starts.
class TestKeyboardLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theDefaultLocaleIsPutBackOnceTheApplicationStarted()
    {
        QCOMPARE(QLocale(), localeBeforeStart);
    }

    void theKeyboardSpeaksSpanish()
    {
        if (!keyboardChosen)
            QSKIP("The on-screen keyboard's plugin is not installed");
        QCOMPARE(QGuiApplication::inputMethod()->locale().language(), QLocale::Spanish);
    }

    // The keyboard asks its pages' folder for one page per kind of field; a
    // page missing there would give an amount field the letters.
    void everyPageTheKeyboardAsksForIsThere_data()
    {
        QTest::addColumn<QString>("page");
        for (const char* page : {"main", "symbols", "numbers", "digits", "dialpad"})
            QTest::newRow(page) << QString::fromLatin1(page);
    }
    void everyPageTheKeyboardAsksForIsThere()
    {
        QFETCH(QString, page);
        if (!keyboardChosen)
            QSKIP("The on-screen keyboard's plugin is not installed");
        const QUrl folder(qEnvironmentVariable("QT_VIRTUALKEYBOARD_LAYOUT_PATH"));
        QCOMPARE(folder.scheme(), QStringLiteral("qrc"));
        const QString file = QLatin1Char(':') + folder.path() + u'/' + OnScreenKeyboard::language().name() + u'/' + page
            + QStringLiteral(".qml");
        QVERIFY2(QFile::exists(file), qPrintable(file));
    }

    void theScreensWriteNumbersTheirOwnWayAndTheKeyboardKeepsItsLanguage()
    {
        const std::unique_ptr<PosApp> root = blankRootView({800, 600});
        QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1,234.50"));
        QCOMPARE(root->locale().toString(1234.5, 'f', 2), QStringLiteral("1,234.50"));
        if (keyboardChosen)
            QCOMPARE(QGuiApplication::inputMethod()->locale().language(), QLocale::Spanish);
    }
};

int main(int argc, char** argv)
{
    // The input method the environment may name is not the one under test.
    qunsetenv("QT_IM_MODULE");
    keyboardChosen = OnScreenKeyboard::choose() == QLatin1String(OnScreenKeyboard::kInputMethod);
    localeBeforeStart = QLocale();
    std::optional<KeyboardLanguageScope> keyboardLanguage(std::in_place);
    QApplication app(argc, argv);
    keyboardLanguage.reset();
    TestKeyboardLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_keyboard_language.moc"
