// The main window as an assistive client (a screen reader) reaches it over
// the accessibility bus: the practice mode and the time stay as they were
// at Start, whatever the client does to the selectors while they are hidden.
//
// Runs inside tests/e2e/xsession.sh with TYVAREL_ATSPI=1, over the real
// window system; the client is a process of its own (tests/e2e/atspi.h).
#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <memory>

#include "atspi.h"
#include "testplatform.h"
#include "windowsystem/nativewindowsystem.h"
#include "xdriver.h"

using namespace tyvarel;
using tyvarel::e2e::AtSpi;
using tyvarel::e2e::XDriver;

class Assistive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void hiddenSelectorsRefuseAClientDuringARun_data();
    void hiddenSelectorsRefuseAClientDuringARun();
    void cleanup();

private:
    QAbstractButton* button(const QString& name) const {
        return form().findChild<QAbstractButton*>(name);
    }
    TForm1& form() const { return *window_->harness.form; }

    std::unique_ptr<XDriver> x_;
    std::unique_ptr<AtSpi> client_;
    std::unique_ptr<test::CountingWindow> window_;
};

void Assistive::initTestCase() {
    QVERIFY2(qgetenv("QT_QPA_PLATFORM") == "xcb", "run inside tests/e2e/xsession.sh");
    QVERIFY2(qgetenv("TYVAREL_ATSPI") == "1", "run with TYVAREL_ATSPI=1");
    x_ = std::make_unique<XDriver>(QStringLiteral(E2E_ARTEFACT_DIR));
    client_ = std::make_unique<AtSpi>(*x_);
    window_ = std::make_unique<test::CountingWindow>();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    QVERIFY(x_->focus(&form()));
    // The client sees the window, the selectors among it.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     for (const auto& object : client_->tree())
                         if (object.role == QStringLiteral("radio button") &&
                             object.name == QStringLiteral("五笔常用"))
                             return true;
                     return false;
                 },
                 10000),
             qPrintable(client_->dump()));
}

void Assistive::hiddenSelectorsRefuseAClientDuringARun_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("thenKey");  // a key typed after the action, or none
    QTest::newRow("toggle a mode") << "Toggle"
                                   << "五笔常用"
                                   << "";
    QTest::newRow("focus a mode, then an arrow") << "SetFocus"
                                                 << "拼音训练"
                                                 << "Down";
    QTest::newRow("toggle a time") << "Toggle"
                                   << "5小时"
                                   << "";
}

void Assistive::hiddenSelectorsRefuseAClientDuringARun() {
    QFETCH(QString, action);
    QFETCH(QString, other);
    QFETCH(QString, thenKey);
    test::Select(form(), 0, 0);  // 英文(大), 1分钟
    QVERIFY(x_->click(button(QStringLiteral("Button1"))));
    QVERIFY(QTest::qWaitFor([&] { return button(QStringLiteral("Button2"))->isEnabled(); }));
    QVERIFY(!form().findChild<QWidget*>(QStringLiteral("RadioGroup1"))->isVisible());

    // Whatever the client manages, the run goes on in its own mode and time.
    client_->act(QStringLiteral("radio button"), other, action);
    if (!thenKey.isEmpty()) QVERIFY(x_->key(thenKey));
    QTest::qWait(200);
    QCOMPARE(form().selectedMode(), 0);
    QCOMPARE(form().selectedTestTime(), 0);
    QVERIFY(x_->focus(&form()));
    const QString first = qobject_cast<QLabel*>(form().control("Label1"))->text();
    QVERIFY(x_->type(first.toLower()));
    QVERIFY(QTest::qWaitFor([&] { return form().run().values().letterHits == 1; }));
    // A speed needs a second on the clock.
    QVERIFY(QTest::qWaitFor([&] { return form().run().values().elapsed >= 1; }));

    QVERIFY(x_->click(button(QStringLiteral("Button2"))));
    QVERIFY(QTest::qWaitFor([&] { return !button(QStringLiteral("Button2"))->isEnabled(); }));
    const QString summary = qobject_cast<QLabel*>(form().control("Label6"))->text();
    QVERIFY2(summary.startsWith(QStringLiteral("大写字母练习：速度：")), qPrintable(summary));
    QVERIFY2(!summary.startsWith(QStringLiteral("大写字母练习：速度：0字/分")),
             qPrintable(summary));
}

// A failed row leaves no run behind for the next.
void Assistive::cleanup() {
    if (button(QStringLiteral("Button2"))->isEnabled()) form().Button2Click();
}

QTEST_MAIN(Assistive)
#include "tst_assistive.moc"
