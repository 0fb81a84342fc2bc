// The compiled-in picture set: exactly the numbers of chardata/picturenumbers.h,
// each a single-image GIF87a of 220 × 56 (654: 221 × 56) in at most four colours,
// and the same set drawn for screens of pixel ratio 2.
#include <QBuffer>
#include <QDirIterator>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "chardata/picturenumbers.h"

using namespace tyvarel;

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void exactlyTheNumberedSet();
    void everyPictureDecodes();
    void everyPictureIsDrawnAt2x();
};

namespace {

QList<int> Numbers() {
    QList<int> n;
    for (int i = 1; i <= 9999; ++i)
        if (IsPictureNumber(i)) n.append(i);
    return n;
}

// The bytes of a compiled-in picture that is a GIF87a file; empty otherwise.
QByteArray Gif87a(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    return bytes.startsWith("GIF87a") ? bytes : QByteArray();
}

}  // namespace

void TestPictures::exactlyTheNumberedSet() {
    QSet<QString> found;
    const QRegularExpression picture("^MYWBGIF(0|[1-9][0-9]*)$",
                                     QRegularExpression::CaseInsensitiveOption);
    for (QDirIterator it(":/"); it.hasNext();) {
        const QString name = it.nextFileInfo().fileName();
        if (name.startsWith("MYWBGIF", Qt::CaseInsensitive)) {
            QVERIFY2(picture.match(name).hasMatch(), qPrintable(name));
            found.insert(name);
        }
    }
    QSet<QString> expected;
    for (int n : Numbers()) expected.insert(QString("MYWBGIF%1").arg(n));
    QCOMPARE(found.size(), kPictureCount);
    QCOMPARE(found, expected);
    QVERIFY(!QFile::exists(":/MYWBGIF0"));
    QVERIFY(!QFile::exists(QString(":/MYWBGIF%1").arg(kCommonCount + 1)));
    QVERIFY(!QFile::exists(QString(":/MYWBGIF%1").arg(kLastOutsidePicture + 1)));
}

void TestPictures::everyPictureDecodes() {
    for (int n : Numbers()) {
        const QString name = QString(":/MYWBGIF%1").arg(n);
        QByteArray bytes = Gif87a(name);
        QVERIFY2(!bytes.isEmpty(), qPrintable(name));
        QBuffer buf(&bytes);
        QImageReader reader(&buf, "gif");
        const QSize expected(n == 654 ? 221 : 220, 56);
        QCOMPARE(reader.size(), expected);
        QCOMPARE(reader.imageCount(), 1);
        const QImage img = reader.read();
        QVERIFY2(!img.isNull(), qPrintable(name + ": " + reader.errorString()));
        QCOMPARE(img.size(), expected);
        QVERIFY2(!img.hasAlphaChannel(), qPrintable(name));
        QSet<QRgb> colours;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) colours.insert(img.pixel(x, y));
        QVERIFY2(colours.size() <= 4, qPrintable(name));
        // something is drawn: black strokes and a white ground
        QVERIFY2(colours.contains(qRgb(0, 0, 0)) && colours.contains(qRgb(255, 255, 255)),
                 qPrintable(name));
    }
}

// Each 2× rendition is a GIF87a of twice the size in the same four colours;
// averaged over 2 × 2 blocks it is the 1× picture (same copies, same strokes),
// and it is drawn, not the 1× picture enlarged: many of its blocks are not
// four equal pixels.
void TestPictures::everyPictureIsDrawnAt2x() {
    QSet<QString> found;
    for (QDirIterator it(":/pictures/2x"); it.hasNext();)
        found.insert(it.nextFileInfo().fileName());
    QSet<QString> expected;
    for (int n : Numbers()) expected.insert(QString::number(n));
    QCOMPARE(found, expected);
    for (int n : Numbers()) {
        const QString name = QString(":/pictures/2x/%1").arg(n);
        QByteArray bytes = Gif87a(name);
        QVERIFY2(!bytes.isEmpty(), qPrintable(name));
        QBuffer buf(&bytes);
        QImageReader reader(&buf, "gif");
        QCOMPARE(reader.imageCount(), 1);
        const QImage two = reader.read().convertToFormat(QImage::Format_Grayscale8);
        const QImage one =
            QImage(QString(":/MYWBGIF%1").arg(n), "gif").convertToFormat(QImage::Format_Grayscale8);
        QCOMPARE(two.size(), one.size() * 2);
        QSet<int> greys;
        double difference = 0;
        int mixed = 0, inked = 0;
        for (int y = 0; y < one.height(); ++y) {
            const uchar* a = two.constScanLine(2 * y);
            const uchar* b = two.constScanLine(2 * y + 1);
            const uchar* o = one.constScanLine(y);
            for (int x = 0; x < one.width(); ++x) {
                const int p[4] = {a[2 * x], a[2 * x + 1], b[2 * x], b[2 * x + 1]};
                for (int v : p) greys.insert(v);
                difference += std::abs((p[0] + p[1] + p[2] + p[3]) / 4.0 - o[x]);
                if (p[0] != 255 || p[1] != 255 || p[2] != 255 || p[3] != 255) {
                    ++inked;
                    if (p[0] != p[1] || p[0] != p[2] || p[0] != p[3]) ++mixed;
                }
            }
        }
        QVERIFY2(greys.size() <= 4 && greys.contains(0) && greys.contains(255), qPrintable(name));
        const double mean = difference / (one.width() * one.height());
        QVERIFY2(mean < 8,
                 qPrintable(QString("%1: %2 grey levels from the 1× picture").arg(name).arg(mean)));
        QVERIFY2(mixed > inked / 5, qPrintable(QString("%1: %2 of %3 inked blocks are not uniform")
                                                   .arg(name)
                                                   .arg(mixed)
                                                   .arg(inked)));
    }
}

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
