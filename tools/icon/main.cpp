// tyvarel-icon: draws the program's icon, a key cap bearing "练", in the
// sizes of the hicolor icon theme, and the same drawings up to 256 pixels as
// one Windows icon file:
//
//   tyvarel-icon OUTDIR SIZE...
//
// writes OUTDIR/<SIZE>x<SIZE>/org.tyvarel.Tyvarel.png for each SIZE and
// OUTDIR/tyvarel.ico. Drawn afresh for each size (not scaled down from a
// large one), so that the small sizes keep crisp edges.
//
// The icon file holds each image as an uncompressed 32-bit bitmap with its
// mask (no PNG inside), the form every reader of icons takes, the resource
// compiler's and the installer builder's among them.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <vector>

#include "common/toolerror.h"

namespace tyvarel::icon {
namespace {

constexpr char kIconName[] = "org.tyvarel.Tyvarel.png";
constexpr char kWindowsIconName[] = "tyvarel.ico";
// The largest image a Windows icon file holds.
constexpr int kMaxWindowsIconSize = 256;

// The icon at `size` × `size` pixels, on a transparent ground.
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

void AppendLe(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xFF));
}

// One image of an icon file: the bitmap's header (twice the height: the
// colours, then the mask), the colours bottom row first, then the mask, one
// bit a pixel, set where the picture is fully transparent.
QByteArray IconBitmap(const QImage& drawn) {
    const QImage image = drawn.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    const int maskStride = (w + 31) / 32 * 4;
    QByteArray out;
    AppendLe(out, 40, 4);
    AppendLe(out, quint32(w), 4);
    AppendLe(out, quint32(2 * h), 4);
    AppendLe(out, 1, 2);   // planes
    AppendLe(out, 32, 2);  // bits a pixel
    AppendLe(out, 0, 4);   // uncompressed
    AppendLe(out, quint32(w * h * 4 + maskStride * h), 4);
    AppendLe(out, 0, 16);  // resolution and palette: none
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) AppendLe(out, row[x], 4);  // B, G, R, A in the file
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray mask(maskStride, '\0');
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(row[x]) == 0) mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(mask);
    }
    return out;
}

// The icon file: its header, one directory entry a size, then the images.
void WriteWindowsIcon(const QString& path, const std::vector<int>& sizes) {
    std::vector<QByteArray> images;
    for (int size : sizes) images.push_back(IconBitmap(DrawIcon(size)));
    QByteArray out;
    AppendLe(out, 0, 2);
    AppendLe(out, 1, 2);  // an icon, not a cursor
    AppendLe(out, quint32(images.size()), 2);
    quint32 offset = 6 + 16 * quint32(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = sizes[i];
        AppendLe(out, size == kMaxWindowsIconSize ? 0 : quint32(size), 1);  // 0 stands for 256
        AppendLe(out, size == kMaxWindowsIconSize ? 0 : quint32(size), 1);
        AppendLe(out, 0, 2);   // no palette, reserved
        AppendLe(out, 1, 2);   // planes
        AppendLe(out, 32, 2);  // bits a pixel
        AppendLe(out, quint32(images[i].size()), 4);
        AppendLe(out, offset, 4);
        offset += quint32(images[i].size());
    }
    for (const QByteArray& image : images) out.append(image);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size() ||
        !file.flush())
        tools::FailAt(path, 0, "cannot write");
}

void Run(const QString& out, const std::vector<int>& sizes) {
    std::vector<int> windowsSizes;
    for (int size : sizes) {
        const QString dir = out + QStringLiteral("/%1x%1").arg(size);
        const QString path = dir + QLatin1Char('/') + QLatin1String(kIconName);
        if (!QDir().mkpath(dir) || !DrawIcon(size).save(path))
            tools::FailAt(path, 0, "cannot write");
        if (size <= kMaxWindowsIconSize) windowsSizes.push_back(size);
    }
    WriteWindowsIcon(out + QLatin1Char('/') + QLatin1String(kWindowsIconName), windowsSizes);
}

}  // namespace
}  // namespace tyvarel::icon

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);  // fonts need a GUI application (offscreen is enough)
    if (argc < 3) return tyvarel::tools::UsageError("tyvarel-icon OUTDIR SIZE...");
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        bool number = false;
        const int size = QString::fromLatin1(argv[i]).toInt(&number);
        if (!number || size < 16 || size > 1024)
            return tyvarel::tools::UsageError("tyvarel-icon OUTDIR SIZE... (sizes 16 to 1024)");
        sizes.push_back(size);
    }
    return tyvarel::tools::RunTool(
        "tyvarel-icon", [&] { tyvarel::icon::Run(QString::fromLocal8Bit(argv[1]), sizes); });
}
