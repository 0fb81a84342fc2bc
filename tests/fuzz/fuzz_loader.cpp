// Fuzz target: the data-file loader. One input is cut into the five data
// files (its first five bytes give the share of each), written to a private
// folder and loaded as the program loads them at start-up; every item of
// every loaded table is then cut into a slot.
//
// Whatever the bytes, loading must end in one of its defined results, a
// loaded table must have the count of its size, every buffer must end in its
// NUL byte, and cutting must stay inside the buffers.
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "chardata/Unitcomm.h"
#include "chardata/slots.h"
#include "fuzzcheck.h"
#include "tyvarel_config.h"

namespace {

const char* const kNames[] = {"wb1.dat", "wb2.dat", "wb.dat", "wbzg.dat", "py.dat"};
const tyvarel::DataKey& kKey = tyvarel::config::kDataKey;

const std::string& Folder() {
    static const std::string folder = [] {
        // In memory where the system offers it: on a disk, a file cut to
        // nothing and written again is flushed at its close, a disk write
        // for every input.
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/tyvarel-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        FUZZ_CHECK(made != nullptr);
        static std::string removeAtExit;
        removeAtExit = made;
        std::atexit([] {
            for (const char* name : kNames) std::remove((removeAtExit + "/" + name).c_str());
            rmdir(removeAtExit.c_str());
        });
        return std::string(made) + "/";
    }();
    return folder;
}

class NoView : public tyvarel::SlotView {
public:
    void setSlotText(int, const QByteArray&) override {}
};

void CheckBuffer(const tyvarel::DataBuffer& buffer) {
    if (!buffer.allocated()) return;
    FUZZ_CHECK(buffer.data()[buffer.size()] == '\0');
    FUZZ_CHECK(buffer.textLength() >= 0 && buffer.textLength() <= buffer.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5 || size > 1 << 16) return 0;
    const std::uint8_t* share = data;
    const std::uint8_t* rest = data + 5;
    std::size_t left = size - 5;
    for (int f = 0; f < 5; ++f) {
        const std::string path = Folder() + kNames[f];
        if (share[f] == 0xFF) {  // this file is missing
            std::remove(path.c_str());
            continue;
        }
        const std::size_t n = f == 4 ? left : std::min<std::size_t>(left, share[f] * 4u);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(rest), static_cast<std::streamsize>(n));
        rest += n;
        left -= n;
    }

    tyvarel::DataFiles files;
    const tyvarel::LoadResult result =
        tyvarel::LoadDataFiles(QString::fromStdString(Folder()), kKey, files);
    for (const tyvarel::DataBuffer* b :
         {&files.wb1buf, &files.wb2buf, &files.wbbuf, &files.wbzgbuf, &files.pybuf}) {
        CheckBuffer(*b);
    }
    if (result.status != tyvarel::LoadStatus::kLoaded) {
        FUZZ_CHECK(!result.failedFile.isEmpty());
        return 0;
    }
    FUZZ_CHECK(files.wb1count == files.wb1buf.size() / 5 && files.wb1count > 0);
    FUZZ_CHECK(files.wb2count == files.wb2buf.size() / 14 && files.wb2count > 0);
    FUZZ_CHECK(files.wbcount == files.wbbuf.size() / 28 && files.wbbuf.size() % 8 == 0);
    FUZZ_CHECK(files.wbzgcount == files.wbzgbuf.size() / 5 - 1);
    FUZZ_CHECK(files.pycount == files.pybuf.size() / 16);

    tyvarel::SlotArrays items;
    NoView view;
    for (int mode = 3; mode <= 7; ++mode) {
        const int count = tyvarel::RecordCount(files, mode);
        for (int index = 0; index < count; ++index) {
            tyvarel::FillSlotAt(mode, 1 + index % 4, index, files, items, view);
            FUZZ_CHECK(items.hanzi(mode, 1 + index % 4).size() <= 2);
        }
    }
    tyvarel::ReleaseDataFiles(files);
    FUZZ_CHECK(!files.wbbuf.allocated() && !files.pybuf.allocated());
    return 0;
}
