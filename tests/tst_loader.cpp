// The block cipher, the data-file loader and the record counts.
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "chardata/Unitcomm.h"
#include "chardata/blockcipher.h"

using namespace tyvarel;

namespace {

constexpr DataKey kKey = {0x01020304u, 0x05060708u, 0x090A0B0Cu, 0x0D0E0F10u};

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

QByteArray Enciphered(QByteArray plain) {
    plain.append(QByteArray((8 - plain.size() % 8) % 8, '\0'));
    EncipherBytes(reinterpret_cast<unsigned char*>(plain.data()), plain.size(), kKey);
    return plain;
}

// Every data file, each holding two or more drawable records.
void WriteLoadableFiles(const QTemporaryDir& dir) {
    for (const int mode : kLoadOrder) {
        const Mode& m = kModes[mode];
        const QByteArray plain(m.layout.size * (m.layout.undrawn + 2), 'x');
        WriteFile(dir, m.dataFile, m.enciphered ? Enciphered(plain) : plain);
    }
}

// A file of `size` bytes that takes no room on disk: all of it a hole.
QString WriteSparseFile(const QTemporaryDir& dir, const QString& name, qint64 size) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || !f.resize(size)) return {};
    return f.fileName();
}

// Puts something that is not a regular file at `path`: "a FIFO", "a
// directory", "a device" (a link to /dev/null) or "a socket". False when it
// cannot be made.
bool MakeSpecialFile(const QString& path, const QString& kind) {
    const QByteArray native = QFile::encodeName(path);
    if (kind == "a FIFO") return ::mkfifo(native.constData(), 0600) == 0;
    if (kind == "a directory") return QDir().mkdir(path);
    if (kind == "a device") return QFile::link(QStringLiteral("/dev/null"), path);
    if (kind == "a socket") {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (native.size() >= qsizetype(sizeof(address.sun_path))) return false;
        std::memcpy(address.sun_path, native.constData(), native.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound =
            fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0) ::close(fd);  // the socket file stays behind
        return bound;
    }
    return false;
}

// Runs `load` on a thread and tells whether it ended in good time. A load
// still waiting then (on the FIFO at `fifo`, if any) is let go by opening the
// FIFO for writing, so that a blocking open fails the test instead of hanging it.
bool EndsWithoutBlocking(const std::function<void()>& load, const QString& fifo) {
    std::future<void> done = std::async(std::launch::async, load);
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return true;
    const int writer =
        ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
    done.wait();
    return false;
}

}  // namespace

class TestLoader : public QObject {
    Q_OBJECT
private slots:
    void decipherMatchesRoundFunctionByHand_data() {
        QTest::addColumn<quint32>("y");
        QTest::addColumn<quint32>("z");
        QTest::addColumn<bool>("zeroKey");
        QTest::addColumn<quint32>("wantY");
        QTest::addColumn<quint32>("wantZ");
        // Worked out separately from the round function (not the published TEA).
        QTest::newRow("key 1..16")
            << 0x01234567u << 0x89ABCDEFu << false << 0xCE8CCC7Eu << 0x1277C68Au;
        QTest::newRow("all zero") << 0u << 0u << true << 0xE28C46E7u << 0x0236E322u;
    }
    void decipherMatchesRoundFunctionByHand() {
        QFETCH(quint32, y);
        QFETCH(quint32, z);
        QFETCH(bool, zeroKey);
        QFETCH(quint32, wantY);
        QFETCH(quint32, wantZ);
        const DataKey zero = {0, 0, 0, 0};
        std::uint32_t block[2] = {y, z};
        DecipherBlock(block, zeroKey ? zero : kKey);
        QCOMPARE(block[0], wantY);
        QCOMPARE(block[1], wantZ);
    }

    void encipherIsTheExactInverse() {
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            std::uint32_t plain[2] = {seed * 2654435761u, ~seed * 40503u};
            std::uint32_t block[2] = {plain[0], plain[1]};
            EncipherBlock(block, kKey);
            QVERIFY(block[0] != plain[0] || block[1] != plain[1]);
            DecipherBlock(block, kKey);
            QCOMPARE(block[0], plain[0]);
            QCOMPARE(block[1], plain[1]);
        }
    }

    void bytesDecipherAsSeparateBlocks() {
        // Long enough for the eight-block rounds and a rest of three blocks,
        // and a tail of less than a block, which stays as it is.
        QByteArray bytes(8 * 19 + 5, '\0');
        for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 37 + 11);
        QByteArray want = bytes;
        for (int at = 0; at + 8 <= want.size(); at += 8) {
            std::uint32_t block[2];
            std::memcpy(block, want.constData() + at, 8);  // little-endian machine
            DecipherBlock(block, kKey);
            std::memcpy(want.data() + at, block, 8);
        }
        DecipherBytes(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), kKey);
        QCOMPARE(bytes.toHex(), want.toHex());
    }

    void blocksAreLittleEndianWords() {
        unsigned char bytes[8] = {0x67, 0x45, 0x23, 0x01, 0xEF, 0xCD, 0xAB, 0x89};
        DecipherBytes(bytes, 8, kKey);
        const unsigned char want[8] = {0x7E, 0xCC, 0x8C, 0xCE, 0x8A, 0xC6, 0x77, 0x12};
        QCOMPARE(QByteArray(reinterpret_cast<char*>(bytes), 8),
                 QByteArray(reinterpret_cast<const char*>(want), 8));
    }

    void encipheredContentIsRoundedUpAndNulTerminated_data() {
        QTest::addColumn<int>("fileSize");
        QTest::addColumn<int>("contentSize");
        QTest::newRow("20 bytes") << 20 << 24;
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("one block") << 8 << 8;
        QTest::newRow("one byte") << 1 << 8;
    }
    void encipheredContentIsRoundedUpAndNulTerminated() {
        QFETCH(int, fileSize);
        QFETCH(int, contentSize);
        QTemporaryDir dir;
        // A plain 16-byte prefix enciphered: its first bytes must come back.
        QByteArray plain = QByteArray("ABCDEFGHIJKLMNOPQRSTUVWX").left(fileSize);
        QByteArray file = Enciphered(plain).left(fileSize);
        DataBuffer buffer;
        QVERIFY(LoadEncipheredFile(WriteFile(dir, "x.dat", file), kKey, buffer));
        QCOMPARE(buffer.size(), contentSize);
        QCOMPARE(buffer.data()[contentSize], '\0');
        const int whole = fileSize / 8 * 8;
        QCOMPARE(QByteArray(buffer.data(), whole), plain.left(whole));
    }

    void missingFileLeavesBufferAbsent() {
        DataBuffer buffer;
        QVERIFY(!LoadEncipheredFile(QStringLiteral("/nonexistent/wb.dat"), kKey, buffer));
        QVERIFY(!LoadPlainFile(QStringLiteral("/nonexistent/wb1.dat"), buffer));
        QVERIFY(!buffer.allocated());
        QCOMPARE(buffer.data(), nullptr);
    }

    // Sizes past the 32-bit range or the limit are refused before any buffer
    // is made; the files are holes, so nothing of them is really on disk.
    void sizeLimit_data() {
        QTest::addColumn<bool>("enciphered");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("loads");
        const qint64 gib = qint64{1} << 30;
        for (const bool enciphered : {false, true}) {
            const char* kind = enciphered ? "enciphered" : "plain";
            QTest::addRow("%s, 4 GiB + 125", kind) << enciphered << 4 * gib + 125 << false;
            QTest::addRow("%s, 3 GiB", kind) << enciphered << 3 * gib << false;
            QTest::addRow("%s, one byte over the limit", kind)
                << enciphered << kMaxDataFileSize + 1 << false;
            QTest::addRow("%s, at the limit", kind) << enciphered << kMaxDataFileSize << true;
        }
        QTest::newRow("enciphered, padded up to the limit") << true << kMaxDataFileSize - 3 << true;
    }
    void sizeLimit() {
        QFETCH(bool, enciphered);
        QFETCH(qint64, size);
        QFETCH(bool, loads);
        QTemporaryDir dir;
        const QString path = WriteSparseFile(dir, "x.dat", size);
        QVERIFY2(!path.isEmpty(), "no sparse file can be made here");
        DataBuffer buffer;
        const bool loaded =
            enciphered ? LoadEncipheredFile(path, kKey, buffer) : LoadPlainFile(path, buffer);
        QCOMPARE(loaded, loads);
        QCOMPARE(buffer.allocated(), loads);
        if (loads) {
            QCOMPARE(qint64{buffer.size()}, enciphered ? (size + 7) / 8 * 8 : size);
            QCOMPARE(buffer.data()[buffer.size()], '\0');
        }
    }

    // Whatever sits under a data file's name, the load ends at once, and
    // anything but a regular file fails it as a missing file does.
    void unreadableFileFailsTheLoad_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        const char* const cases[][2] = {
            {"wb1.dat", "over 4 GiB"}, {"wb.dat", "over 4 GiB"}, {"wbzg.dat", "over the limit"},
            {"wb1.dat", "a FIFO"},     {"py.dat", "a FIFO"},     {"wb2.dat", "a device"},
            {"wb.dat", "a device"},    {"wb2.dat", "a socket"},  {"wbzg.dat", "a directory"},
        };
        for (const auto& c : cases) {
            QTest::addRow("%s %s", c[0], c[1]) << QString(c[0]) << QString(c[1]);
        }
    }
    void unreadableFileFailsTheLoad() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QTemporaryDir dir;
        WriteLoadableFiles(dir);
        const QString path = dir.filePath(name);
        QVERIFY(QFile::remove(path));
        if (kind.startsWith("over")) {
            const qint64 size =
                kind == "over 4 GiB" ? (qint64{4} << 30) + 125 : kMaxDataFileSize + 1;
            QVERIFY(!WriteSparseFile(dir, name, size).isEmpty());
        } else {
            QVERIFY2(MakeSpecialFile(path, kind), qPrintable(kind));
        }
        DataFiles files;
        LoadResult result;
        QVERIFY2(EndsWithoutBlocking([&] { result = LoadDataFiles(dir.path() + '/', kKey, files); },
                                     path),
                 "the load waited on the file");
        QCOMPARE(result.status, LoadStatus::kOpenFailed);
        QCOMPARE(result.failedFile, name);
        QVERIFY(!files.buffers[kModePy].allocated());
    }

    void recordCounts_data() {
        QTest::addColumn<int>("wb1Size");
        QTest::addColumn<int>("wbzgSize");
        QTest::addColumn<int>("wb1Count");
        QTest::addColumn<int>("wbzgCount");
        QTest::newRow("radicals 40 bytes") << 12 << 40 << 2 << 7;
        QTest::newRow("radicals 48 bytes") << 5 << 48 << 1 << 8;
        QTest::newRow("radicals 8 bytes: nothing to draw") << 5 << 8 << 1 << 0;
    }
    void recordCounts() {
        QFETCH(int, wb1Size);
        QFETCH(int, wbzgSize);
        QFETCH(int, wb1Count);
        QFETCH(int, wbzgCount);
        QTemporaryDir dir;
        WriteLoadableFiles(dir);
        WriteFile(dir, "wb1.dat", QByteArray(wb1Size, 'a'));
        WriteFile(dir, "wb2.dat", QByteArray(30, 'b'));
        WriteFile(dir, "wb.dat", Enciphered(QByteArray(60, 'c')));
        WriteFile(dir, "wbzg.dat", Enciphered(QByteArray(wbzgSize, 'd')));
        WriteFile(dir, "py.dat", Enciphered(QByteArray(33, 'e')));
        DataFiles files;
        const LoadResult result = LoadDataFiles(dir.path() + '/', kKey, files);
        QCOMPARE(files.counts[kModeWb1], wb1Count);
        QCOMPARE(files.counts[kModeWb2], 2);
        QCOMPARE(files.counts[kModeWb], 2);  // 60 bytes -> 64 of content
        QCOMPARE(files.counts[kModeWbzg], wbzgCount);
        QCOMPARE(result.status, wbzgCount > 0 ? LoadStatus::kLoaded : LoadStatus::kEmptyTable);
        if (wbzgCount > 0) QCOMPARE(files.counts[kModePy], 2);  // 33 bytes -> 40 of content
        QCOMPARE(files.buffers[kModeWb1].size(), wb1Size);
        QCOMPARE(files.buffers[kModeWb1].data()[wb1Size], '\0');
    }

    void loadingStopsAtTheFirstFailure_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("wb1Loaded");
        QTest::addColumn<bool>("wbLoaded");
        QTest::newRow("wb1.dat") << "wb1.dat" << false << false;
        QTest::newRow("wb2.dat") << "wb2.dat" << true << false;
        QTest::newRow("wbzg.dat") << "wbzg.dat" << true << true;
    }
    void loadingStopsAtTheFirstFailure() {
        QFETCH(QString, missing);
        QFETCH(bool, wb1Loaded);
        QFETCH(bool, wbLoaded);
        QTemporaryDir dir;
        WriteLoadableFiles(dir);
        QFile::remove(dir.filePath(missing));
        DataFiles files;
        const LoadResult result = LoadDataFiles(dir.path() + '/', kKey, files);
        QCOMPARE(result.status, LoadStatus::kOpenFailed);
        QCOMPARE(result.failedFile, missing);
        QCOMPARE(files.buffers[kModeWb1].allocated(), wb1Loaded);
        QCOMPARE(files.buffers[kModeWb].allocated(), wbLoaded);
        QVERIFY(!files.buffers[kModePy].allocated());
        QCOMPARE(files.counts[kModePy], 0);
    }

    void emptyTableIsAFailure() {
        QTemporaryDir dir;
        WriteLoadableFiles(dir);
        WriteFile(dir, "wb1.dat", QByteArray(5, 'x'));
        WriteFile(dir, "wb2.dat", QByteArray(13, 'x'));  // no whole 14-byte record
        DataFiles files;
        const LoadResult result = LoadDataFiles(dir.path() + '/', kKey, files);
        QCOMPARE(result.status, LoadStatus::kEmptyTable);
        QCOMPARE(result.failedFile, QStringLiteral("wb2.dat"));
    }

    // The program's folder may be named in any script (C:\\用户\\… on Windows):
    // every file loads whole from there.
    void loadsFromAFolderOfAnyName_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("Chinese") << QStringLiteral("用户/五笔 练习");
        QTest::newRow("accents and quotes") << QStringLiteral("Données 'a' \"b\"");
        QTest::newRow("beyond the BMP") << QStringLiteral("\U00020000 程序");
    }
    void loadsFromAFolderOfAnyName() {
        QFETCH(QString, folder);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(folder));
        const QString path = dir.filePath(folder) + '/';
        QHash<int, QByteArray> plain;
        for (const int mode : kLoadOrder) {
            const Mode& m = kModes[mode];
            plain[mode] = QByteArray(m.layout.size * (m.layout.undrawn + 3), char('a' + mode));
            QFile f(path + QLatin1String(m.dataFile));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(m.enciphered ? Enciphered(plain[mode]) : plain[mode]);
        }
        DataFiles files;
        QCOMPARE(LoadDataFiles(path, kKey, files).status, LoadStatus::kLoaded);
        for (const int mode : kLoadOrder) {
            const QByteArray content(files.buffers[mode].data(), plain[mode].size());
            QCOMPARE(content, plain[mode]);
            QCOMPARE(files.counts[mode], 3);
        }
    }

    void releaseFreesEveryBuffer() {
        DataFiles files;
        files.buffers[kModeWb].assign("abc");
        files.buffers[kModePy].assign({});
        QCOMPARE(files.buffers[kModePy].size(), 0);
        QCOMPARE(files.buffers[kModePy].data()[0], '\0');
        ReleaseDataFiles(files);
        QVERIFY(!files.buffers[kModeWb].allocated());
        QVERIFY(!files.buffers[kModePy].allocated());
        ReleaseDataFiles(files);  // a buffer never allocated: nothing happens
    }
};

QTEST_GUILESS_MAIN(TestLoader)
#include "tst_loader.moc"
