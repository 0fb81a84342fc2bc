// Input methods stay out of the trainer: text that an input method commits
// (a QInputMethodEvent with a commit string) never reaches the drills,
// whether it is sent to the entry box or to the main window, in a letter
// mode or in a code-entry mode.
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "app/Unit1.h"
#include "chardata/gbk.h"
#include "testplatform.h"

using namespace tyvarel;

class InputMethod : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() {
        form_ = nullptr;
        window_.reset();
    }
    void commitStringNeverReachesTheDrills_data();
    void commitStringNeverReachesTheDrills();
    void entryBoxRefusesInputMethods();

private:
    void startRun(int mode);
    std::unique_ptr<test::CountingWindow> window_;
    TForm1* form_ = nullptr;
};

void InputMethod::init() {
    window_ = std::make_unique<test::CountingWindow>();
    form_ = &window_->form;
    QVERIFY(!form_->quitRequested());
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
}

void InputMethod::startRun(int mode) {
    test::Start(*form_, mode, 7);
    QCOMPARE(form_->run().state(), RunState::kRunning);
}

void InputMethod::commitStringNeverReachesTheDrills_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("target");  // "Edit1" or "window"
    QTest::addColumn<bool>("answer");     // commit the answer of slot 1, else a Chinese text
    QTest::newRow("upper case, answer to the window") << 0 << "window" << true;
    QTest::newRow("lower case, answer to the window") << 1 << "window" << true;
    QTest::newRow("digits, answer to the window") << 2 << "window" << true;
    QTest::newRow("pinyin, answer to the entry box") << 3 << "Edit1" << true;
    QTest::newRow("radicals, answer to the entry box") << 4 << "Edit1" << true;
    QTest::newRow("level 1, Chinese text to the entry box") << 5 << "Edit1" << false;
    QTest::newRow("level 2, answer to the entry box") << 6 << "Edit1" << true;
    QTest::newRow("common, answer to the entry box") << 7 << "Edit1" << true;
    QTest::newRow("common, answer to the window") << 7 << "window" << true;
}

void InputMethod::commitStringNeverReachesTheDrills() {
    QFETCH(int, mode);
    QFETCH(QString, target);
    QFETCH(bool, answer);
    startRun(mode);
    QString commit;
    if (!answer) {
        commit = QStringLiteral("练习中文");
    } else if (mode <= 2) {
        commit = FromGbk(form_->slotText(1)).toLower();
    } else {
        const SlotArrays& s = form_->slotArrays();
        const QByteArray codes[] = {s[kModePy][1].codes[1], s[kModeWbzg][1].codes[1],
                                    s[kModeWb1][1].codes[1], s[kModeWb2][1].codes[1],
                                    s[kModeWb][1].codes[1]};
        commit = QString::fromLatin1(codes[mode - 3]).toLower();
    }
    QVERIFY(!commit.isEmpty());
    QStringList before;
    for (int slot = 1; slot <= 4; ++slot) before << FromGbk(form_->slotText(slot));

    QWidget* receiver = target == QLatin1String("Edit1") ? form_->control("Edit1") : form_;
    QInputMethodEvent event;
    event.setCommitString(commit);
    QApplication::sendEvent(receiver, &event);
    auto* edit = qobject_cast<QLineEdit*>(form_->control("Edit1"));
    QVERIFY2(edit->text().isEmpty(), qPrintable(edit->text()));
    // Then a real key that commits what the box holds: the space in the code modes.
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : form_;
    if (mode >= 3) QTest::keyClick(focused, Qt::Key_Space);
    QCOMPARE(form_->run().values().letterHits, 0);
    QCOMPARE(form_->run().values().codeHits, 0);
    QCOMPARE(window_->sound->waves, 0);
    QStringList after;
    for (int slot = 1; slot <= 4; ++slot) after << FromGbk(form_->slotText(slot));
    QCOMPARE(after, before);

    // Typed keys still reach the drill.
    if (answer) {
        form_->setEntryText({});
        QTest::keyClicks(focused, commit);
        // Pinyin and short codes commit on a space; a full code of four letters by itself.
        const bool needsSpace =
            mode == 3 || mode == 5 || mode == 6 || (mode == 7 && commit.size() < 4);
        if (needsSpace) QTest::keyClick(focused, Qt::Key_Space);
        QCOMPARE(form_->run().values().letterHits + form_->run().values().codeHits, 1);
    }
}

void InputMethod::entryBoxRefusesInputMethods() {
    QWidget* edit = form_->control("Edit1");
    QVERIFY(!edit->testAttribute(Qt::WA_InputMethodEnabled));
    startRun(7);
    QVERIFY(edit->hasFocus());
    // The desktop's input method asks the focused box whether it takes input; it does not.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(edit, &query);
    QVERIFY(!query.value(Qt::ImEnabled).toBool());
}

QTEST_MAIN(InputMethod)
#include "tst_inputmethod.moc"
