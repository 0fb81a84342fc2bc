// The GBK edge: the two-byte table against Qt's GB18030 converter, every
// single byte, every pair of bytes and every UTF-16 unit, so that the table
// path and the converter path can never tell apart.
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest>

#include "chardata/gbk.h"
#include "chardata/gbktable.h"

using namespace tyvarel;

namespace {

QString Decoded(const QByteArray& bytes) {
    QStringDecoder decoder("GB18030", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray Encoded(const QString& text) {
    QStringEncoder encoder("GB18030", QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

}  // namespace

class TestGbk : public QObject {
    Q_OBJECT
private slots:
    void theTableHoldsEveryTwoByteCharacter() {
        // Not just agreement: the table (not the converter behind it) must
        // give every character the two-byte area has.
        int held = 0, missing = 0;
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const char pair[2] = {char(lead), char(trail)};
                const QString text = Decoded(QByteArray(pair, 2));
                const bool character = text.size() == 1 && text[0] != QChar::ReplacementCharacter;
                const char16_t entry = kGbkTwoByte[lead - 0x81][trail - 0x40];
                if (character && entry == text[0].unicode()) ++held;
                if (character != (entry != 0) || (character && entry != text[0].unicode()))
                    ++missing;
            }
        }
        QCOMPARE(missing, 0);
        QCOMPARE(held, 126 * 190);  // every trail byte but 0x7F
    }

    void everyByteAndPairDecodesAsTheConverterDoes() {
        int differ = 0;
        for (int first = 0; first <= 0xFF; ++first) {
            const QByteArray one(1, char(first));
            if (FromGbk(one) != Decoded(one)) ++differ;
            for (int second = 0; second <= 0xFF; ++second) {
                const QByteArray two = one + char(second);
                if (FromGbk(two) != Decoded(two)) {
                    if (++differ <= 5) qWarning("differs: %s", two.toHex().constData());
                }
            }
        }
        QCOMPARE(differ, 0);
    }

    void everyUnitEncodesAsTheConverterDoes() {
        int differ = 0;
        for (int unit = 0; unit <= 0xFFFF; ++unit) {
            const QString text{QChar(char16_t(unit))};
            if (ToGbk(text) != Encoded(text)) {
                if (++differ <= 5) qWarning("differs: U+%04X", unit);
            }
        }
        QCOMPARE(differ, 0);
    }

    void mixedText_data() {
        QTest::addColumn<QByteArray>("gbk");
        QTest::newRow("ASCII and characters") << Encoded(QStringLiteral("a练 习1"));
        QTest::newRow("a four-byte character among them") << Encoded(QStringLiteral("练𠂇习"));
        QTest::newRow("a lead byte at the end") << QByteArray("\xC1\xB7\xC1", 3);
        const char leadThenAscii[] = {'\xC1', 'a', '\xC1', '\xB7'};
        QTest::newRow("a lead byte before ASCII") << QByteArray(leadThenAscii, 4);
        QTest::newRow("empty") << QByteArray();
    }
    void mixedText() {
        QFETCH(QByteArray, gbk);
        QCOMPARE(FromGbk(gbk), Decoded(gbk));
        const QString text = Decoded(gbk);
        QCOMPARE(ToGbk(text), Encoded(text));
    }
};

QTEST_MAIN(TestGbk)
#include "tst_gbk.moc"
