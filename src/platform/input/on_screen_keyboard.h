#pragma once

#include <QLocale>
#include <QString>

// The toolkit's touch keyboard as the terminal's input method. Chosen before
// the application object exists, as the toolkit reads it only then. An input
// method the environment already names is kept, so a till with a physical
// keyboard only can set its own; a machine without the keyboard's plugin
// starts with none, the physical keyboard working as before.
class OnScreenKeyboard {
public:
    static constexpr const char* kInputMethod = "qtvirtualkeyboard";
    // The keyboard's pages: a folder per language, one file per page the
    // keyboard may ask for (letters, symbols, numbers, digits, dial pad).
    static constexpr const char* kLayoutPath = "qrc:/assets/keyboard";

    // Names the keyboard as the input method when the environment names none
    // and the plugin is installed; returns the input method in force.
    static QString choose();
    static bool pluginInstalled();

    // The keyboard's language, Mexican Spanish: the name of its pages'
    // folder.
    static QLocale language();
};

// Lends the keyboard its language while the application object starts. The
// plugin takes its language from the default locale at that moment and
// keeps it; the default goes back to what it was when this ends, so the
// number formats the screens set for themselves are not touched.
class KeyboardLanguageScope {
public:
    KeyboardLanguageScope();
    ~KeyboardLanguageScope();
    KeyboardLanguageScope(const KeyboardLanguageScope&) = delete;
    KeyboardLanguageScope& operator=(const KeyboardLanguageScope&) = delete;

private:
    QLocale m_before;
};
