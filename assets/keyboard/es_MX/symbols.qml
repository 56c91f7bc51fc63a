// The toolkit's own Spanish symbols page, unchanged ("¿", "¡", "@", digits).
import QtQuick
import QtQuick.VirtualKeyboard.Components
import QtQuick.VirtualKeyboard.Layouts

KeyboardLayoutLoader {
    source: "qrc:/qt-project.org/imports/QtQuick/VirtualKeyboard/Layouts/es_ES/symbols.qml"
}
