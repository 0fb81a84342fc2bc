// The icon as the build draws it: a PNG for each size of the hicolor theme,
// and tyvarel.ico, which holds the same pictures up to 256 pixels, read back
// with Qt's own icon reader.
#include <QImageReader>
#include <QtTest>

namespace {

QStringList Sizes() { return QStringLiteral(TYVAREL_ICON_SIZES).split(QLatin1Char(' ')); }

QImage Png(int size) {
    return QImage(QStringLiteral(TYVAREL_ICON_DIR "/%1x%1/org.tyvarel.Tyvarel.png").arg(size))
        .convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestIcon : public QObject {
    Q_OBJECT
private slots:
    void everySizeIsDrawnSquare() {
        for (const QString& size : Sizes()) {
            const QImage png = Png(size.toInt());
            QVERIFY2(!png.isNull(), qPrintable(size));
            QCOMPARE(png.size(), QSize(size.toInt(), size.toInt()));
            // A key cap on a transparent ground: the corners are clear, the middle is not.
            QCOMPARE(qAlpha(png.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(png.pixel(png.width() / 2, png.height() / 2)), 255);
        }
    }

    void windowsIconHoldsTheSameImages() {
        QImageReader reader(QStringLiteral(TYVAREL_ICON_DIR "/tyvarel.ico"), "ico");
        QList<int> expected;
        for (const QString& size : Sizes()) {
            if (size.toInt() <= 256) expected << size.toInt();
        }
        QCOMPARE(reader.imageCount(), expected.size());
        for (const int size : expected) {
            const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.size(), QSize(size, size));
            // Pixel for pixel, colour and transparency: the rows stand the right way up.
            QCOMPARE(image, Png(size));
            reader.jumpToNextImage();
        }
    }
};

QTEST_GUILESS_MAIN(TestIcon)
#include "tst_icon.moc"
