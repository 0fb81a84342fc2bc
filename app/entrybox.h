// The entry box: a single-line edit whose keys pass through two handlers
// first, as key-down (a virtual key code) and as characters (one byte each,
// which a handler may change; #0 swallows it).
#pragma once

#include <QLineEdit>

#include <functional>

class QKeyEvent;

namespace tyvarel {

// Whether a key types a character, as on the system the trainer is modelled
// on. These type none: Delete, Insert, Home, End, the arrows, Page Up and
// Down, the function keys, and any key held with Alt or the logo key; with
// Ctrl, only the keys that give a control character (Ctrl with a letter) do.
// Keys with no text type none either.
bool TypesCharacter(const QKeyEvent& event);

class EntryBox : public QLineEdit {
    Q_OBJECT
public:
    explicit EntryBox(QWidget* parent = nullptr);

    std::function<void(int vk)> onKeyDown;
    std::function<void(char& key)> onKeyPress;

    // The virtual key code of a key: F1..F12 are 112..123, letters and digits
    // their upper-case ASCII code; 0 for keys this program does not know.
    static int virtualKey(int qtKey);

    // No input method composes or commits into the box.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void receive(char key, QKeyEvent* event);
};

}  // namespace tyvarel
using tyvarel::EntryBox;
