#include "glyph.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tyvarel::pictool {

namespace {

constexpr double kFlipY = 900.0;  // y' = kFlipY - y turns the em box upside down

QPointF Flip(double x, double y) { return QPointF(x, kFlipY - y); }

// Splits an SVG path into command letters and numbers.
std::vector<QString> Tokenize(const QString& d) {
    std::vector<QString> out;
    QString num;
    auto flush = [&] {
        if (!num.isEmpty()) out.push_back(num);
        num.clear();
    };
    for (QChar c : d) {
        if (c.isLetter() && c != 'e' && c != 'E') {
            flush();
            out.push_back(QString(c));
        } else if (c == '-' && !num.isEmpty() && !num.endsWith('e')) {
            flush();
            num += c;
        } else if (c.isDigit() || c == '.' || c == '-' || c == 'e' || c == 'E') {
            num += c;
        } else {
            flush();
        }
    }
    flush();
    return out;
}

}  // namespace

QPainterPath ParseSvgPath(const QString& d) {
    const std::vector<QString> tok = Tokenize(d);
    QPainterPath path;
    size_t i = 0;
    QChar cmd;
    auto num = [&](bool& ok) {
        if (i >= tok.size()) return ok = false, 0.0;
        return tok[i++].toDouble(&ok);
    };
    auto point = [&](bool& ok) {
        double x = num(ok);
        double y = ok ? num(ok) : 0.0;
        return Flip(x, y);
    };
    while (i < tok.size()) {
        if (tok[i].size() == 1 && tok[i][0].isLetter()) cmd = tok[i++][0];
        bool ok = true;
        if (cmd == 'M') {
            QPointF p = point(ok);
            if (ok) path.moveTo(p);
            cmd = 'L';  // further pairs after M are line-tos
        } else if (cmd == 'L') {
            QPointF p = point(ok);
            if (ok) path.lineTo(p);
        } else if (cmd == 'Q') {
            QPointF c = point(ok), p = point(ok);
            if (ok) path.quadTo(c, p);
        } else if (cmd == 'C') {
            QPointF c1 = point(ok), c2 = point(ok), p = point(ok);
            if (ok) path.cubicTo(c1, c2, p);
        } else if (cmd == 'Z') {
            path.closeSubpath();
            cmd = QChar();
        } else {
            break;
        }
        if (!ok) break;
    }
    return path;
}

QRectF Glyph::bounds() const {
    QRectF r;
    for (const Stroke& s : strokes) r = r.united(s.outline.boundingRect());
    return r;
}

Glyph Glyph::transformed(const QTransform& t) const {
    Glyph g;
    for (const Stroke& s : strokes) {
        Stroke m{t.map(s.outline), {}};
        for (const QPointF& p : s.median) m.median.push_back(t.map(p));
        g.strokes.push_back(std::move(m));
    }
    return g;
}

std::optional<Glyph> LoadGlyph(const QString& dir, const QString& ch) {
    QFile f(dir + '/' + ch + ".json");
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    const QJsonArray strokes = o.value("strokes").toArray();
    const QJsonArray medians = o.value("medians").toArray();
    if (strokes.isEmpty() || strokes.size() != medians.size()) return std::nullopt;
    Glyph g;
    for (qsizetype i = 0; i < strokes.size(); ++i) {
        Stroke s{ParseSvgPath(strokes[i].toString()), {}};
        for (const QJsonValue& pt : medians[i].toArray()) {
            const QJsonArray xy = pt.toArray();
            s.median.push_back(Flip(xy.at(0).toDouble(), xy.at(1).toDouble()));
        }
        if (s.median.empty()) return std::nullopt;
        g.strokes.push_back(std::move(s));
    }
    return g;
}

}  // namespace tyvarel::pictool
