#include "atspi.h"

#include <QCoreApplication>

#include "xdriver.h"

namespace tyvarel::e2e {
namespace {

QString Pid() { return QString::number(QCoreApplication::applicationPid()); }

// Reads one "…" field at `at` (past the quote on return); backslash escapes.
QString Quoted(const QString& line, int& at) {
    QString out;
    if (at >= line.size() || line[at] != '"') return out;
    for (++at; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            ++at;
            out += line[at] == 'n' ? QChar('\n') : line[at];
        } else {
            out += line[at];
        }
    }
    ++at;
    return out;
}

// The words between `open` and `close` at `at`.
QStringList Words(const QString& line, int& at, QChar open, QChar close) {
    if (at >= line.size() || line[at] != open) return {};
    const int end = line.indexOf(close, at);
    const QString inner = line.mid(at + 1, end - at - 1);
    at = end + 1;
    return inner.split(' ', Qt::SkipEmptyParts);
}

Accessible ParseLine(const QString& line) {
    Accessible object;
    int at = 0;
    while (at < line.size() && line[at] == ' ') ++at;
    object.depth = at / 2;
    const int quote = line.indexOf('"', at);
    object.role = line.mid(at, quote - at - 1);
    at = quote;
    object.name = Quoted(line, at);
    ++at;
    object.description = Quoted(line, at);
    ++at;
    object.states = Words(line, at, '[', ']');
    ++at;
    object.actions = Words(line, at, '{', '}');
    if (line.mid(at, 6) == " text=") {
        at += 6;
        object.text = Quoted(line, at);
    }
    return object;
}

}  // namespace

QString AtSpi::dump() const {
    return driver_.run(QStringLiteral(TYVAREL_ATSPI_TOOL), {"dump", Pid()});
}

QList<Accessible> AtSpi::tree() const {
    bool ok = false;
    const QString out = driver_.run(QStringLiteral(TYVAREL_ATSPI_TOOL), {"dump", Pid()}, &ok);
    QList<Accessible> objects;
    if (!ok) return objects;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) objects << ParseLine(line);
    return objects;
}

bool AtSpi::act(const QString& role, const QString& name, const QString& action) const {
    bool ok = false;
    driver_.run(QStringLiteral(TYVAREL_ATSPI_TOOL), {"do", Pid(), role, name, action}, &ok);
    return ok;
}

}  // namespace tyvarel::e2e
