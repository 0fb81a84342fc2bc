// How weak an item is: one figure per item that each answer moves, shared by
// the store (which keeps it over the runs) and the weak-item draw (which
// moves it during a run). Every answer halves what came before and adds its
// own badness, so an item answered well a few times is forgiven.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace tyvarel {

// What weighs against an item, once: each wrong code and each hint counts 1
// (at most 3 each), and an answer slower than the run's mean 0.5 for each
// mean beyond it (at most 1). `answerMs` < 0: not answered (no slowness);
// `meanMs` <= 0: no mean known yet.
double Badness(std::int32_t answerMs, int hints, int wrong, double meanMs);

// The weakness after one more answer of that badness.
double NextWeakness(double weakness, double badness);

// An item's weight in the weak-item draw: 1 for an item with nothing against
// it, growing with its weakness, at most kMaxWeight, so that no item crowds
// out the rest.
constexpr double kMaxWeight = 40;
double WeightOf(double weakness);
// The inverse of WeightOf below kMaxWeight.
double WeaknessOf(double weight);

// The keys a wrong code missed against the item's code `expected`: the
// expected key at each position where `wrong` differs from it, a position
// that `wrong` left out included (upper case).
QStringList MissedCodeKeys(const QString& wrong, const QString& expected);

// The key a letter-mode key `typed` that matched nothing was meant for:
// among the characters `shown`, the one whose key lies nearest to it on the
// keyboard (the first of those at the same distance; the first shown when
// `typed` is no letter or digit). Upper case; empty when nothing was shown.
QString MeantKey(const QString& typed, const QString& shown);

}  // namespace tyvarel
