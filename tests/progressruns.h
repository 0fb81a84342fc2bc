// Runs as the trainer records them, made up for the store's tests and its
// benchmark: a code-mode run of Wubi items with hints and wrong codes, and a
// letter-mode run with missed keys.
#pragma once

#include <QString>

#include <cstdint>

#include "progress/runrecord.h"

namespace tyvarel {

// A run of `items` items of mode 5 (一级简码) drawn from `kinds` characters,
// started at `startedMs`; every seventh item has a wrong code, every
// eleventh a hint. `seed` varies which items come.
inline RunRecord MadeUpCodeRun(std::int64_t startedMs, int items, int kinds = 25,
                               std::uint32_t seed = 1) {
    // The 25 level-1 short codes, key by key.
    static const QString kItems =
        QStringLiteral("工了以在有地一上不是中国同民为这我的要和产发人经主");
    static const QString kKeys = QStringLiteral("AQNDEFGHIJKLMNOPRSTUVWXYB");
    RunRecord run;
    run.startedMs = startedMs;
    run.mode = 5;
    run.timeLimitSeconds = 300;
    run.secondsPractised = 300;
    run.hits = items;
    run.speed = items / 5.0;
    run.speedUnit = QStringLiteral("字/分");
    run.ending = RunEnding::kTimeUp;
    std::uint32_t state = seed * 2654435761u + 1;
    for (int i = 0; i < items; ++i) {
        state = state * 1664525u + 1013904223u;
        const int k = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(kinds));
        ItemRecord item;
        item.item =
            kItems.mid(k % kItems.size(), 1) + (k >= kItems.size() ? QString::number(k) : "");
        item.code = kKeys.mid(k % kKeys.size(), 1);
        item.slot = 1 + i % 4;
        item.answerMs = 600 + static_cast<std::int32_t>((state >> 4) % 900);
        if (i % 7 == 3) item.wrongCodes << kKeys.mid((k + 1) % kKeys.size(), 1);
        if (i % 11 == 5) item.hints = 1;
        run.items.push_back(item);
    }
    return run;
}

// A run of mode 0 (英文(大)) with `missed` keys that matched nothing.
inline RunRecord MadeUpLetterRun(std::int64_t startedMs, int missed) {
    RunRecord run;
    run.startedMs = startedMs;
    run.mode = 0;
    run.timeLimitSeconds = 60;
    run.secondsPractised = 60;
    run.hits = 90;
    run.speed = 90;
    run.speedUnit = QStringLiteral("字/分");
    for (int i = 0; i < missed; ++i) run.missedKeys.push_back(MissedKey{"W", "QZMP", 1000 * i});
    return run;
}

}  // namespace tyvarel
