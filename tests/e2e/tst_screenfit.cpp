// The window a learner gets at the start, on the screen it opens on (Xvfb +
// openbox: 1366 × 768 at 100 %, and 1920 × 1080 at 200 %, where the work area
// is 960 × 540 points): the windowed frame where it fits; else maximised
// with the full-screen layout, its frame inside the screen. And 窗口 then
// gives the windowed frame all the same.
//
// TYVAREL_EXPECT says which the screen asks for: "windowed" or "maximised".
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "testplatform.h"
#include "xdriver.h"

using namespace tyvarel;
using tyvarel::e2e::XDriver;

namespace {

// The window's frame in the X server's pixels: its native size and the
// manager's frame extents (_NET_FRAME_EXTENTS: left, right, top, bottom);
// empty while it is not framed. Qt's own frame at a scaled screen is
// rounded to points.
QSize DeviceFrame(QWidget* window) {
    const QString extents = XDriver::property(window->winId(), "_NET_FRAME_EXTENTS");
    const QStringList e = extents.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (e.size() != 4) return {};
    const QSize native = XDriver::nativeSize(window);
    return native + QSize(e[0].toInt() + e[1].toInt(), e[2].toInt() + e[3].toInt());
}

bool Within(QSize frame, QSize screen) {
    return !frame.isEmpty() && frame.width() <= screen.width() && frame.height() <= screen.height();
}

}  // namespace

class ScreenFit : public QObject {
    Q_OBJECT
private slots:
    void theWindowOpensAsTheScreenAllows();
};

void ScreenFit::theWindowOpensAsTheScreenAllows() {
    QVERIFY2(qgetenv("QT_QPA_PLATFORM") == "xcb", "run inside tests/e2e/xsession.sh");
    const QByteArray expect = qgetenv("TYVAREL_EXPECT");
    QVERIFY2(expect == "windowed" || expect == "maximised", "TYVAREL_EXPECT");
    XDriver x(QStringLiteral(E2E_ARTEFACT_DIR));
    test::Harness harness(test::BuiltFolder());
    TForm1& form = *harness.form;
    auto* toggle = qobject_cast<QPushButton*>(form.control("Button6"));
    QWidget* hint = form.control("Label5");
    form.show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize devicePixels = screen.size() * qApp->devicePixelRatio();
    const QString shot =
        QStringLiteral("screenfit-%1-%2x").arg(QLatin1String(expect)).arg(qApp->devicePixelRatio());
    QVERIFY(QTest::qWaitFor([&] { return !XDriver::frame(&form).isNull(); }, 10000));
    if (expect == "windowed") {
        QVERIFY(QTest::qWaitFor([&] { return Within(DeviceFrame(&form), devicePixels); }));
        QCOMPARE(form.size(), QSize(961, 520));
        QVERIFY(!form.isMaximized());
        QCOMPARE(toggle->text(), QStringLiteral("全屏"));
        x.screenshot(shot);
        return;
    }
    // Maximised, filled, with the full-screen layout for the whole work area.
    const bool filled = QTest::qWaitFor([&] {
        return form.isMaximized() && form.width() < 961 &&
               Within(DeviceFrame(&form), devicePixels) &&
               hint->x() == (form.width() - 961) / 2 + 19;
    });
    x.screenshot(shot);
    const QSize frame = DeviceFrame(&form);
    QVERIFY2(filled, qPrintable(QStringLiteral("states %1, client %2x%3 points, frame %4x%5 "
                                               "pixels on a screen of %6x%7, hint at %8")
                                    .arg(int(form.windowState()))
                                    .arg(form.width())
                                    .arg(form.height())
                                    .arg(frame.width())
                                    .arg(frame.height())
                                    .arg(devicePixels.width())
                                    .arg(devicePixels.height())
                                    .arg(hint->x())));
    QCOMPARE(toggle->text(), QStringLiteral("窗口"));
    // The learner's choice: the windowed frame, as on every screen.
    QVERIFY(x.click(toggle));
    QVERIFY(QTest::qWaitFor([&] { return !form.isMaximized() && form.size() == QSize(961, 520); }));
    QCOMPARE(toggle->text(), QStringLiteral("全屏"));
    QTRY_COMPARE(hint->pos(), QPoint(19, 475));
    x.screenshot(shot + QStringLiteral("-windowed"));
}

QTEST_MAIN(ScreenFit)
#include "tst_screenfit.moc"
