// What every window system shares: the client position that centres a
// window by its frame.
#include <QTest>

#include "windowsystem/framecentre.h"

using namespace tyvarel;

class WindowSystemTest : public QObject {
    Q_OBJECT
private slots:
    void frameCentredClientPosition_data() {
        QTest::addColumn<QRect>("target");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("clientOffset");
        QTest::addColumn<QPoint>("client");
        // openbox's frame of the windowed main window on a 1366 x 768 work area.
        QTest::newRow("main window")
            << QRect(0, 0, 1366, 768) << QSize(963, 545) << QPoint(1, 24) << QPoint(202, 135);
        // Odd leftovers are halved down: the frame sits within a pixel of the centre.
        QTest::newRow("odd room") << QRect(0, 0, 101, 51) << QSize(10, 10) << QPoint(0, 0)
                                  << QPoint(45, 20);
        // An About box over the main window's frame, on a screen left of the primary.
        QTest::newRow("over another frame, left of the origin")
            << QRect(-1500, 100, 977, 559) << QSize(353, 355) << QPoint(1, 24)
            << QPoint(-1187, 226);
        // A frame larger than its target reaches past it on both sides alike.
        QTest::newRow("larger than the target")
            << QRect(0, 0, 800, 600) << QSize(977, 559) << QPoint(8, 31) << QPoint(-80, 51);
    }
    void frameCentredClientPosition() {
        QFETCH(QRect, target);
        QFETCH(QSize, frame);
        QFETCH(QPoint, clientOffset);
        QFETCH(QPoint, client);
        QCOMPARE(FrameCentredClientPosition(target, frame, clientOffset), client);
    }
};

QTEST_GUILESS_MAIN(WindowSystemTest)
#include "tst_windowsystem.moc"
