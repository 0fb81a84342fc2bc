#include "app/entrybox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include "chardata/gbk.h"

namespace tyvarel {

EntryBox::EntryBox(QWidget* parent) : QLineEdit(parent) {
    // Keys come straight from the keyboard: no input method composes into the drill.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QVariant EntryBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled) return false;
    return QLineEdit::inputMethodQuery(query);
}

void EntryBox::inputMethodEvent(QInputMethodEvent* event) {
    // The drills take keys straight from the keyboard, whatever input method is active.
    event->ignore();
}

namespace {

// The keys that move the cursor or edit the box's text without typing.
bool IsEditingKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Delete:
        case Qt::Key_Insert:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool TypesCharacter(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty() || IsEditingKey(event.key())) return false;
    if (event.key() >= Qt::Key_F1 && event.key() <= Qt::Key_F35) return false;
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) return false;
    // Ctrl with a letter gives its control character (#1 to #26); Ctrl with a
    // digit or a sign gives nothing.
    if (mods & Qt::ControlModifier) return text.size() == 1 && text[0].unicode() < 0x20;
    return text != QStringLiteral("\x7f");
}

int EntryBox::virtualKey(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    switch (qtKey) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        default:
            return 0;
    }
}

void EntryBox::keyPressEvent(QKeyEvent* event) {
    if (onKeyDown) onKeyDown(virtualKey(event->key()));
    if (!TypesCharacter(*event)) {
        // Delete deletes forward, Home, End and the arrows move: as in any
        // line edit. Function keys and Alt combinations do nothing here.
        if (event->text().isEmpty() || IsEditingKey(event->key())) {
            QLineEdit::keyPressEvent(event);
        } else {
            event->ignore();
        }
        return;
    }
    const QString text = event->text();
    // A character reaches the handler as the bytes of its GBK form, one by one.
    const QByteArray bytes = text.size() == 1 && text[0].unicode() < 0x80
                                 ? QByteArray(1, static_cast<char>(text[0].unicode()))
                                 : ToGbk(text);
    QByteArray kept;
    for (char byte : bytes) {
        char key = byte;
        if (onKeyPress) onKeyPress(key);
        if (key != 0) kept.append(key);
    }
    if (kept.isEmpty()) return;
    if (kept.size() == 1 && static_cast<unsigned char>(kept[0]) < 0x80) {
        receive(kept[0], event);
    } else {
        insert(FromGbk(kept));
    }
}

void EntryBox::receive(char key, QKeyEvent* event) {
    if (key == 8) {
        backspace();
    } else if (static_cast<unsigned char>(key) >= 32 && key != 127) {
        insert(QString(QChar(key)));
    } else {
        QLineEdit::keyPressEvent(event);  // other control characters keep their editing meaning
    }
}

}  // namespace tyvarel
