// The letter and digit drill, and the code-entry drill with real keys into the entry box.
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "testplatform.h"

using namespace tyvarel;
using namespace tyvarel::test;

namespace {

QByteArray Slots(TForm1& f) {
    QByteArray s;
    for (int slot = 1; slot <= 4; ++slot) s += f.slotText(slot) + (slot < 4 ? "," : "");
    return s;
}

// Types `keys` into the focused entry box; '\b' is backspace, '\r' Enter.
void Type(QWidget* box, const QByteArray& keys) {
    for (char c : keys) {
        if (c == '\b')
            QTest::keyClick(box, Qt::Key_Backspace);
        else if (c == '\r')
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::keyClick(box, c);
    }
}

// Presses keys given by name, with the text and modifiers that X gives them
// ("Delete" carries the text 0x7F there).
void Press(QWidget* box, const QString& names) {
    struct Key {
        const char* name;
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers mods;
    };
    static const Key kKeys[] = {
        {"Delete", Qt::Key_Delete, "\x7f", Qt::NoModifier},
        {"Insert", Qt::Key_Insert, "", Qt::NoModifier},
        {"Home", Qt::Key_Home, "", Qt::NoModifier},
        {"End", Qt::Key_End, "", Qt::NoModifier},
        {"Left", Qt::Key_Left, "", Qt::NoModifier},
        {"Right", Qt::Key_Right, "", Qt::NoModifier},
        {"Up", Qt::Key_Up, "", Qt::NoModifier},
        {"Down", Qt::Key_Down, "", Qt::NoModifier},
        {"PgUp", Qt::Key_PageUp, "", Qt::NoModifier},
        {"PgDn", Qt::Key_PageDown, "", Qt::NoModifier},
        {"F5", Qt::Key_F5, "", Qt::NoModifier},
        {"F12", Qt::Key_F12, "", Qt::NoModifier},
        {"Alt+a", Qt::Key_A, "a", Qt::AltModifier},
        {"Ctrl+1", Qt::Key_1, "1", Qt::ControlModifier},
        {"Ctrl+Shift+Delete", Qt::Key_Delete, "\x7f", Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+a", Qt::Key_A, "\x01", Qt::ControlModifier},
    };
    for (const QString& name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const Key* key = nullptr;
        for (const Key& k : kKeys) {
            if (name == QLatin1String(k.name)) key = &k;
        }
        QVERIFY2(key != nullptr, qPrintable(name));
        QTest::sendKeyEvent(QTest::Click, box, key->key, QString::fromLatin1(key->text), key->mods);
    }
}

}  // namespace

class TestDrills : public QObject {
    Q_OBJECT
private slots:
    void letterDrill_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<char>("typed");
        QTest::addColumn<int>("draw");
        QTest::addColumn<char>("received");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("hits");
        QTest::newRow("mode 0 folds q")
            << 0 << QByteArray("Q,B,C,D") << 'q' << 4 << 'Q' << QByteArray("E,B,C,D") << 1;
        QTest::newRow("mode 1 folds Q")
            << 1 << QByteArray("a,q,c,d") << 'Q' << 0 << 'q' << QByteArray("a,a,c,d") << 1;
        QTest::newRow("mode 2 letters never match")
            << 2 << QByteArray("1,2,3,4") << 'a' << 0 << 'a' << QByteArray("1,2,3,4") << 0;
        QTest::newRow("Z wraps in slot 1")
            << 0 << QByteArray("Z,B,C,D") << 'Z' << 25 << 'Z' << QByteArray("A,B,C,D") << 1;
        QTest::newRow("Z wraps in slot 2")
            << 0 << QByteArray("A,Z,C,D") << 'Z' << 25 << 'Z' << QByteArray("A,B,C,D") << 1;
        QTest::newRow("Z wraps in slot 3")
            << 0 << QByteArray("A,B,Z,D") << 'Z' << 25 << 'Z' << QByteArray("A,B,C,D") << 1;
        QTest::newRow("Z wraps in slot 4 to C")
            << 0 << QByteArray("A,B,C,Z") << 'Z' << 25 << 'Z' << QByteArray("A,B,C,C") << 1;
        QTest::newRow("9 wraps in slot 4 to 3")
            << 2 << QByteArray("1,2,3,9") << '9' << 9 << '9' << QByteArray("1,2,3,3") << 1;
        QTest::newRow("K drawn again becomes L")
            << 0 << QByteArray("K,B,C,D") << 'K' << 10 << 'K' << QByteArray("L,B,C,D") << 1;
        QTest::newRow("slots 3 and 4 both")
            << 2 << QByteArray("1,2,7,7") << '7' << 0 << '7' << QByteArray("1,2,0,0") << 2;
        QTest::newRow("slot 1 before slot 3")
            << 1 << QByteArray("b,a,b,d") << 'b' << 5 << 'b' << QByteArray("f,a,b,d") << 1;
        QTest::newRow("unmatched space")
            << 0 << QByteArray("A,B,C,D") << ' ' << 0 << ' ' << QByteArray("A,B,C,D") << 0;
        QTest::newRow("code mode ignores")
            << 5 << QByteArray("A,B,C,D") << 'a' << 0 << 'a' << QByteArray("A,B,C,D") << 0;
    }
    void letterDrill() {
        QFETCH(int, mode);
        QFETCH(QByteArray, before);
        QFETCH(char, typed);
        QFETCH(int, draw);
        QFETCH(char, received);
        QFETCH(QByteArray, after);
        QFETCH(int, hits);
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        Select(f, mode);
        const QList<QByteArray> shown = before.split(',');
        for (int slot = 1; slot <= 4; ++slot) f.setSlotText(slot, shown[slot - 1]);
        f.setEntryText("xy");
        h.random->fallback = draw;
        char key = typed;
        f.FormKeyPress(key);
        QCOMPARE(key, received);
        QCOMPARE(Slots(f), after);
        QCOMPARE(f.run().values().letterHits, hits);
        QCOMPARE(h.sound->waves.size(), hits);
        QCOMPARE(f.entryText(), hits ? QByteArray() : QByteArray("xy"));
    }

    void noSelectionIgnoresEverything() {
        ProgramFolder folder;
        Harness h(folder);
        char key = 'a';
        h.form->FormKeyPress(key);
        QCOMPARE(key, 'a');
        QVERIFY(h.sound->waves.isEmpty());
    }

    // The code-entry drill: slots are set by hand, keys go into the real entry box.
    void codeEntry_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("codes");  // slot codes; mode 7: "A|B" = codes of one slot
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<int>("matchedSlot");  // the slot refilled, 0 for none
        QTest::addColumn<QByteArray>("box");
        QTest::newRow("5: lower case then space")
            << 5 << QByteArray("G,F,D,S") << QByteArray("d ") << 3 << QByteArray();
        QTest::newRow("6: same code twice, lower slot wins")
            << 6 << QByteArray("GG,FG,DG,FG") << QByteArray("fg ") << 2 << QByteArray();
        QTest::newRow("6: wrong code leaves a space")
            << 6 << QByteArray("GG,FG,DG,SG") << QByteArray("xx ") << 0 << QByteArray(" ");
        QTest::newRow("6: right code after a miss")
            << 6 << QByteArray("GG,FG,DG,SG") << QByteArray("xx sg ") << 4 << QByteArray();
        QTest::newRow("3: space in an empty box")
            << 3 << QByteArray("DE,A,SHI,WO") << QByteArray(" ") << 0 << QByteArray(" ");
        QTest::newRow("3: pinyin")
            << 3 << QByteArray("DE,A,SHI,WO") << QByteArray("Shi ") << 3 << QByteArray();
        QTest::newRow("3: backspace edits")
            << 3 << QByteArray("DE,A,SHI,WO") << QByteArray("wx\bo ") << 4 << QByteArray();
        QTest::newRow("4: matching letter stays alone")
            << 4 << QByteArray("G,F,D,S") << QByteArray("xs") << 4 << QByteArray("s");
        QTest::newRow("4: missed letter stands twice")
            << 4 << QByteArray("G,F,D,S") << QByteArray("x") << 0 << QByteArray("xx");
        QTest::newRow("4: space never matches")
            << 4 << QByteArray("G,F,D,S") << QByteArray(" ") << 0 << QByteArray("  ");
        // The box holds the backspace alone, which the key then erases.
        QTest::newRow("4: backspace never matches")
            << 4 << QByteArray("G,F,D,S") << QByteArray("x\b") << 0 << QByteArray();
        QTest::newRow("4: backspace after a match")
            << 4 << QByteArray("G,F,D,S") << QByteArray("d\b") << 3 << QByteArray();
        QTest::newRow("7: four letters, no space")
            << 7 << QByteArray("WQIN,TRNT,RQYY,KKDK") << QByteArray("rqyy") << 3 << QByteArray();
        QTest::newRow("7: wrong four letters leave the fourth")
            << 7 << QByteArray("WQIN,TRNT,RQYY,KKDK") << QByteArray("abcd") << 0 << QByteArray("d");
        QTest::newRow("7: three letters then a digit")
            << 7 << QByteArray("WQIN,TRN,RQY,KKD") << QByteArray("rqy5") << 3 << QByteArray();
        QTest::newRow("7: three letters then backspace")
            << 7 << QByteArray("WQIN,TRN,RQY,KKD") << QByteArray("kkd\b") << 4 << QByteArray();
        QTest::newRow("7: three letters need the space")
            << 7 << QByteArray("WQIN,TRN,RQY,KKD") << QByteArray("trn ") << 2 << QByteArray();
        QTest::newRow("7: space-led box, the space commits")
            << 7 << QByteArray("WQIN,TR,RQY,KKD") << QByteArray("x tr ") << 2 << QByteArray();
        QTest::newRow("7: space-led box, third key commits")
            << 7 << QByteArray("WQIN,TRN,RQY,KKD") << QByteArray("x trn") << 2 << QByteArray();
        QTest::newRow("7: code 3 of slot 1 before code 1 of slot 2")
            << 7 << QByteArray("A|B|RQY,RQY,C,D") << QByteArray("rqy ") << 1 << QByteArray();
        QTest::newRow("7: digits and Enter never reach the box")
            << 7 << QByteArray("WQIN,TRNT,RQYY,KKDK") << QByteArray("1.,\r") << 0 << QByteArray();
    }
    void codeEntry() {
        QFETCH(int, mode);
        QFETCH(QByteArray, codes);
        QFETCH(QByteArray, keys);
        QFETCH(int, matchedSlot);
        QFETCH(QByteArray, box);
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        f.show();
        Select(f, mode);
        SlotArrays& s = f.slotArrays();
        const QList<QByteArray> perSlot = codes.split(',');
        for (int slot = 1; slot <= 4; ++slot) {
            const QByteArray c = perSlot[slot - 1];
            switch (mode) {
                case 3:
                    s[kModePy][slot].codes[1] = c;
                    break;
                case 4:
                    s[kModeWbzg][slot].codes[1] = c;
                    break;
                case 5:
                    s[kModeWb1][slot].codes[1] = c;
                    break;
                case 6:
                    s[kModeWb2][slot].codes[1] = c;
                    break;
                case 7: {
                    const QList<QByteArray> alt = c.split('|');
                    for (int i = 0; i < alt.size(); ++i) s[kModeWb][slot].codes[i + 1] = alt[i];
                    break;
                }
            }
            f.setSlotText(slot, "-");
        }
        f.focusEntry();
        Type(f.control("Edit1"), keys);
        QCOMPARE(f.entryText(), box);
        QCOMPARE(f.run().values().codeHits, matchedSlot ? 1 : 0);
        QCOMPARE(h.sound->waves.size(), matchedSlot ? 1 : 0);
        for (int slot = 1; slot <= 4; ++slot) {
            // Only the matched slot was refilled from the table.
            QCOMPARE(f.slotText(slot) != "-", slot == matchedSlot);
        }
    }

    // Keys that type no character never reach the drill as one: Delete
    // deletes forward, the others move the cursor or do nothing.
    void keysThatTypeNoCharacter_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<int>("hits");
        QTest::newRow("7: Delete after three letters")
            << 7 << QByteArray("rqy") << "Delete" << QByteArray("rqy") << 0;
        QTest::newRow("7: Home, Delete")
            << 7 << QByteArray("rqy") << "Home Delete" << QByteArray("qy") << 0;
        QTest::newRow("7: editing and function keys")
            << 7 << QByteArray("rqy") << "Insert Home End Left Right Up Down PgUp PgDn F5 F12"
            << QByteArray("rqy") << 0;
        QTest::newRow("7: Alt and Ctrl with no character")
            << 7 << QByteArray("rqy") << "Alt+a Ctrl+1 Ctrl+Shift+Delete" << QByteArray("rqy") << 0;
        QTest::newRow("7: Ctrl+a types #1, which commits")
            << 7 << QByteArray("rqy") << "Ctrl+a" << QByteArray() << 1;
        QTest::newRow("3: Left, Delete")
            << 3 << QByteArray("shi") << "Left Delete" << QByteArray("sh") << 0;
        QTest::newRow("3: Home, Delete, End")
            << 3 << QByteArray("xshi") << "Home Delete End" << QByteArray("shi") << 0;
        QTest::newRow("4: Home, Delete")
            << 4 << QByteArray("x") << "Home Delete" << QByteArray("x") << 0;
    }
    void keysThatTypeNoCharacter() {
        QFETCH(int, mode);
        QFETCH(QByteArray, typed);
        QFETCH(QString, keys);
        QFETCH(QByteArray, box);
        QFETCH(int, hits);
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        f.show();
        Select(f, mode);
        SlotArrays& s = f.slotArrays();
        s[kModeWb][3].codes[1] = "RQY";
        s[kModePy][3].codes[1] = "SHI";
        s[kModeWbzg][1].codes[1] = "G";
        f.focusEntry();
        QWidget* edit = f.control("Edit1");
        Type(edit, typed);
        QCOMPARE(f.run().values().codeHits, 0);
        Press(edit, keys);
        QCOMPARE(f.entryText(), box);
        QCOMPARE(f.run().values().codeHits, hits);
        QCOMPARE(h.sound->waves.size(), hits);
    }

    // Each draw reads the clock afresh: two draws a few microseconds apart
    // differ, and the same reading gives the same draw.
    void drawsAreReseededFromTheClock() {
        std::uint64_t now = 1000000007;
        int reads = 0;
        ClockRandomDraw draw([&] {
            ++reads;
            return now;
        });
        const int first = draw.draw(2436);
        now += 3000;
        const int second = draw.draw(2436);
        QCOMPARE(reads, 2);
        QCOMPARE(first, ClockRandomDraw::drawWithSeed(1000000007u, 2436));
        QCOMPARE(second, ClockRandomDraw::drawWithSeed(1000003007u, 2436));
        QVERIFY(first != second);
        now -= 3000;
        QCOMPARE(draw.draw(2436), first);
        // Only the low 32 bits of the nanosecond count seed it.
        now += std::uint64_t(1) << 32;
        QCOMPARE(draw.draw(2436), first);
    }

    void letterModesLeaveTheEntryBoxAlone() {
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        f.show();
        Select(f, 2);
        f.setKeyPreview(false);
        f.focusEntry();
        Type(f.control("Edit1"), "a1. ");
        QCOMPARE(f.entryText(), QByteArray("a1. "));
    }

    void codesStillMatchAfterTheRunEnded() {
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        f.show();
        Select(f, 5, 0);
        QTest::mouseClick(f.control("Button1"), Qt::LeftButton);
        QTest::mouseClick(f.control("Button2"), Qt::LeftButton);
        QCOMPARE(f.slotText(2), G("完"));
        const QByteArray code = f.slotArrays()[kModeWb1][2].codes[1].toLower();
        f.focusEntry();
        h.random->fallback = 7;
        Type(f.control("Edit1"), code + " ");
        QVERIFY(f.run().values().codeHits >= 1);
        QVERIFY(f.slotText(1) != G("完") || f.slotText(2) != G("完"));
    }
};

QTEST_MAIN(TestDrills)
#include "tst_drills.moc"
