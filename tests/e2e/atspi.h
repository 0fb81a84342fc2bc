// What an assistive client sees of this process's windows, through the
// tests' own client (tyvarel-e2e-atspi, a process of its own so that this
// one's event loop answers it). Needs the X session's accessibility bus:
// xsession.sh with TYVAREL_ATSPI=1.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tyvarel::e2e {

class XDriver;

// One object as the client lists it.
struct Accessible {
    int depth = 0;  // 0: the application
    QString role;   // AT-SPI's role name: "radio button", "push button", "label" …
    QString name;
    QString description;
    QStringList states;   // of showing, visible, enabled, sensitive, checked, focused, selected
    QStringList actions;  // "Toggle", "Press" …
    QString text;         // of the text interface, where there is one
};

class AtSpi {
public:
    explicit AtSpi(const XDriver& driver) : driver_(driver) {}

    // Every object of this process's windows, depth first; empty when the
    // client found no bus or no application of this process.
    QList<Accessible> tree() const;
    // The same as the client printed it, for a failure's message.
    QString dump() const;
    // Does `action` on the first object with `role` and `name`, shown or
    // hidden, as a screen reader would; false when there is none or the
    // object refused it.
    bool act(const QString& role, const QString& name, const QString& action) const;

private:
    const XDriver& driver_;
};

}  // namespace tyvarel::e2e
