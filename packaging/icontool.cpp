// Draws the program's icon, a key cap bearing "练", as PNG files in the
// sizes of the hicolor icon theme:
//   icontool OUTDIR SIZE...   writes OUTDIR/<SIZE>x<SIZE>/org.tyvarel.Tyvarel.png
// Drawn afresh for each size (not scaled down from a large one), so that
// the small sizes keep crisp edges.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

constexpr char kIconName[] = "org.tyvarel.Tyvarel.png";

QImage DrawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal s = size;
    const qreal margin = s * 0.06;
    const QRectF body(margin, margin + s * 0.02, s - 2 * margin, s - 2 * margin - s * 0.02);
    const qreal radius = s * 0.16;

    // Shadow under the cap, then the cap's sides, dark slate blue.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(body.translated(0, s * 0.025), radius, radius);
    QLinearGradient sides(body.topLeft(), body.bottomLeft());
    sides.setColorAt(0, QColor(0x4a, 0x5d, 0x78));
    sides.setColorAt(1, QColor(0x2b, 0x36, 0x47));
    p.setBrush(sides);
    p.drawRoundedRect(body, radius, radius);

    // The top face, ivory, set back from the sides and toward the top.
    const QRectF face(body.left() + s * 0.09, body.top() + s * 0.05, body.width() - s * 0.18,
                      body.height() - s * 0.17);
    QLinearGradient ivory(face.topLeft(), face.bottomLeft());
    ivory.setColorAt(0, QColor(0xfb, 0xf8, 0xf0));
    ivory.setColorAt(1, QColor(0xe4, 0xdd, 0xcc));
    p.setBrush(ivory);
    p.drawRoundedRect(face, radius * 0.7, radius * 0.7);

    // The character, in the ink of a brush.
    QFont font;
    font.setFamilies({QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(qMax(8, qRound(face.height() * 0.74)));
    font.setWeight(size <= 24 ? QFont::Black : QFont::Bold);
    p.setFont(font);
    p.setPen(QColor(0x1c, 0x26, 0x33));
    p.drawText(face, Qt::AlignCenter, QStringLiteral("练"));

    // A red seal dot in the face's lower right corner, from 48 pixels up.
    if (size >= 48) {
        const qreal d = s * 0.09;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc0, 0x39, 0x2b));
        p.drawRoundedRect(QRectF(face.right() - d * 1.3, face.bottom() - d * 1.3, d, d), d * 0.2,
                          d * 0.2);
    }
    return image;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: icontool OUTDIR SIZE...\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "icontool: bad size %s\n", argv[i]);
            return 2;
        }
        const QString dir = out + QStringLiteral("/%1x%1").arg(size);
        if (!QDir().mkpath(dir) ||
            !DrawIcon(size).save(dir + QLatin1Char('/') + QLatin1String(kIconName))) {
            std::fprintf(stderr, "icontool: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
