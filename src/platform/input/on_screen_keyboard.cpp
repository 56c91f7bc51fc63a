#include "platform/input/on_screen_keyboard.h"

#include <QDir>
#include <QLibraryInfo>

bool OnScreenKeyboard::pluginInstalled()
{
    const QDir contexts(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforminputcontexts"));
    return !contexts.entryList({QStringLiteral("*qtvirtualkeyboard*")}, QDir::Files).isEmpty();
}

QString OnScreenKeyboard::choose()
{
    if (qEnvironmentVariableIsSet("QT_IM_MODULE"))
        return qEnvironmentVariable("QT_IM_MODULE");
    if (!pluginInstalled())
        return {};
    qputenv("QT_IM_MODULE", kInputMethod);
    // Its pages come from the terminal: the toolkit's Spanish letters have
    // no "@" for an e-mail field.
    if (!qEnvironmentVariableIsSet("QT_VIRTUALKEYBOARD_LAYOUT_PATH"))
        qputenv("QT_VIRTUALKEYBOARD_LAYOUT_PATH", kLayoutPath);
    // Its panel is drawn by Qt Quick; without a GPU the software renderer
    // draws it.
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    return QString::fromLatin1(kInputMethod);
}

QLocale OnScreenKeyboard::language()
{
    return QLocale(QLocale::Spanish, QLocale::Mexico);
}

KeyboardLanguageScope::KeyboardLanguageScope()
{
    QLocale::setDefault(OnScreenKeyboard::language());
}

KeyboardLanguageScope::~KeyboardLanguageScope()
{
    QLocale::setDefault(m_before);
}
