// The compiled-in picture set: exactly the numbers of chardata/picturenumbers.h,
// each a single-image GIF87a of 220 × 56 (654: 221 × 56) in at most four colours.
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
};

namespace {

QList<int> Numbers() {
    QList<int> n;
    for (int i = 1; i <= 9999; ++i)
        if (IsPictureNumber(i)) n.append(i);
    return n;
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
        QFile f(name);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(name));
        QByteArray bytes = f.readAll();
        QVERIFY2(bytes.startsWith("GIF87a"), qPrintable(name));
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

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
