// The letters page: Spanish letters, the accents on a long press. An e-mail
// field finds its "@" on this page, where other fields have the comma.
import QtQuick
import QtQuick.Layouts
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Components

KeyboardLayout {
    id: letters
    inputMode: InputEngine.InputMode.Latin
    keyWeight: 160
    readonly property bool forEmail: InputContext.inputMethodHints & Qt.ImhEmailCharactersOnly

    KeyboardRow {
        Key { key: Qt.Key_Q; text: "q" }
        Key { key: Qt.Key_W; text: "w" }
        Key { key: Qt.Key_E; text: "e"; alternativeKeys: "eéèë" }
        Key { key: Qt.Key_R; text: "r" }
        Key { key: Qt.Key_T; text: "t" }
        Key { key: Qt.Key_Y; text: "y" }
        Key { key: Qt.Key_U; text: "u"; alternativeKeys: "uúüù" }
        Key { key: Qt.Key_I; text: "i"; alternativeKeys: "iíïì" }
        Key { key: Qt.Key_O; text: "o"; alternativeKeys: "oóöò" }
        Key { key: Qt.Key_P; text: "p" }
    }
    KeyboardRow {
        Key { key: Qt.Key_A; text: "a"; alternativeKeys: "aáàä" }
        Key { key: Qt.Key_S; text: "s" }
        Key { key: Qt.Key_D; text: "d" }
        Key { key: Qt.Key_F; text: "f" }
        Key { key: Qt.Key_G; text: "g" }
        Key { key: Qt.Key_H; text: "h" }
        Key { key: Qt.Key_J; text: "j" }
        Key { key: Qt.Key_K; text: "k" }
        Key { key: Qt.Key_L; text: "l" }
        Key { key: Qt.Key_Ntilde; text: "ñ" }
    }
    KeyboardRow {
        ShiftKey { weight: 240 }
        Key { key: Qt.Key_Z; text: "z" }
        Key { key: Qt.Key_X; text: "x" }
        Key { key: Qt.Key_C; text: "c"; alternativeKeys: "cç" }
        Key { key: Qt.Key_V; text: "v" }
        Key { key: Qt.Key_B; text: "b" }
        Key { key: Qt.Key_N; text: "n" }
        Key { key: Qt.Key_M; text: "m" }
        BackspaceKey { weight: 240 }
    }
    KeyboardRow {
        SymbolModeKey { weight: 240 }
        Key {
            key: letters.forEmail ? Qt.Key_At : Qt.Key_Comma
            text: letters.forEmail ? "@" : ","
            alternativeKeys: letters.forEmail ? "@-_" : ",;:"
        }
        SpaceKey { weight: 800 }
        Key { key: Qt.Key_Period; text: "."; alternativeKeys: ".¿?¡!-" }
        HideKeyboardKey {}
        EnterKey { weight: 240 }
    }
}
