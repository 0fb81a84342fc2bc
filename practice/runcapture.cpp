#include "practice/runcapture.h"

#include "chardata/gbk.h"
#include "chardata/modes.h"

namespace tyvarel {
namespace {

int CommonPrefix(const QByteArray& a, const QByteArray& b) {
    const int n = static_cast<int>(std::min(a.size(), b.size()));
    int i = 0;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// A committed code is letters only; a backspace committed by itself in the
// radical mode is no code.
bool IsCode(const QByteArray& code) {
    if (code.isEmpty()) return false;
    for (char c : code)
        if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z')) return false;
    return true;
}

}  // namespace

RunCapture::RunCapture(const SlotArrays& items, std::function<std::int64_t()> steadyMs,
                       std::function<std::int64_t()> wallMs)
    : items_(items), steadyMs_(std::move(steadyMs)), wallMs_(std::move(wallMs)) {}

void RunCapture::started(int mode, int timeLimitSeconds, bool weakItems) {
    record_ = RunRecord();
    record_.startedMs = wallMs_();
    record_.mode = mode;
    record_.timeLimitSeconds = timeLimitSeconds;
    record_.weakItemsRun = weakItems;
    if (const Mode* m = FindMode(mode)) record_.speedUnit = QString::fromUtf8(m->speedUnit);
    shown_ = {};
    practisedBefore_ = 0;
    runningSince_ = steadyMs_();
    running_ = true;
    inRun_ = true;
}

std::int64_t RunCapture::practiceMs() const {
    return practisedBefore_ + (running_ ? steadyMs_() - runningSince_ : 0);
}

void RunCapture::paused() {
    if (!inRun_ || !running_) return;
    practisedBefore_ = practiceMs();
    running_ = false;
}

void RunCapture::resumed() {
    if (!inRun_ || running_) return;
    runningSince_ = steadyMs_();
    running_ = true;
}

void RunCapture::drawn(int slot, int record) {
    const kytcharset* item = items_.find(record_.mode, slot);
    if (!inRun_ || item == nullptr) return;
    ItemRecord shown;
    shown.item = FromGbk(item->hanzi);
    shown.code = QString::fromLatin1(item->codes[1]);
    shown.slot = slot;
    record_.items.push_back(shown);
    shown_[slot] = {static_cast<int>(record_.items.size()) - 1, record, practiceMs()};
}

void RunCapture::answered(int slot) {
    if (!inRun_ || slot < 1 || slot > 4 || shown_[slot].itemIndex < 0) return;
    Shown& s = shown_[slot];
    ItemRecord& item = record_.items[static_cast<std::size_t>(s.itemIndex)];
    item.answerMs = static_cast<std::int32_t>(practiceMs() - s.drawnAt);
    if (answeredHook_)
        answeredHook_(s.record, item.answerMs, item.hints,
                      static_cast<int>(item.wrongCodes.size()));
    s = {};
}

void RunCapture::hinted(int slot) {
    if (!inRun_ || slot < 1 || slot > 4 || shown_[slot].itemIndex < 0) return;
    ++record_.items[static_cast<std::size_t>(shown_[slot].itemIndex)].hints;
}

int RunCapture::attributedSlot(const QByteArray& code) const {
    const Mode* m = FindMode(record_.mode);
    if (m == nullptr) return 0;
    int best = 0;
    int longest = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        const kytcharset* item = items_.find(record_.mode, slot);
        if (item == nullptr || shown_[slot].itemIndex < 0) continue;
        for (int c = 1; c <= m->layout.codeCount; ++c) {
            const int shared = CommonPrefix(code, item->codes[c]);
            if (shared > longest) {
                longest = shared;
                best = slot;
            }
        }
    }
    return best;
}

void RunCapture::committedWrong(const QByteArray& code) {
    if (!inRun_ || !IsCode(code)) return;
    const int slot = attributedSlot(code);
    const QString text = QString::fromLatin1(code);
    if (slot == 0) {
        record_.unattributedWrongCodes << text;
        return;
    }
    record_.items[static_cast<std::size_t>(shown_[slot].itemIndex)].wrongCodes << text;
}

void RunCapture::missedKey(char key, const QByteArray& shown) {
    // Only what a learner types as an item: no control key, no space.
    if (!inRun_ || key <= ' ' || key > '~') return;
    MissedKey missed;
    missed.key = QString(QLatin1Char(key));
    missed.shown = FromGbk(shown);
    missed.atMs = static_cast<std::int32_t>(practiceMs());
    record_.missedKeys.push_back(missed);
}

RunRecord RunCapture::finish(RunEnding ending, int secondsPractised, int hits, double speed) {
    record_.ending = ending;
    record_.secondsPractised = secondsPractised;
    record_.hits = hits;
    record_.speed = speed;
    inRun_ = false;
    running_ = false;
    shown_ = {};
    return std::move(record_);
}

}  // namespace tyvarel
