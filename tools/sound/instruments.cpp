#include "instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tyvarel::soundtool {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDt = 1.0 / kSampleRate;

// A sine table with linear interpolation: fast, and the same on every machine.
class SineTable {
public:
    SineTable() {
        for (int i = 0; i <= kSize; ++i) table_[i] = std::sin(2 * kPi * i / kSize);
    }
    // sin(2*pi*phase), phase in cycles.
    double operator()(double phase) const {
        double p = (phase - std::floor(phase)) * kSize;
        int i = static_cast<int>(p);
        double f = p - i;
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

private:
    static constexpr int kSize = 8192;
    std::array<double, kSize + 1> table_;
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

struct Partial {
    double ratio;
    double amplitude;
    double decaySeconds;  // 0: no decay of its own
};

// How loudness moves over a note. Sustained shapes decay towards `sustain`;
// struck shapes (sustain 0) die away with time constant `decay`.
struct Envelope {
    double attack, decay, sustain, release;

    double level(double t, double gate) const {
        if (t >= gate) return level(gate - 1e-12, gate + 1) * releaseShape(t - gate);
        double rise = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
        double body = sustain + (1 - sustain) * std::exp(-std::max(0.0, t - attack) / decay);
        return rise * body;
    }
    double releaseShape(double s) const {
        return s >= release ? 0.0 : 0.5 + 0.5 * std::cos(kPi * s / release);
    }
};

struct Tone {
    Envelope envelope;
    std::vector<Partial> partials;
    std::vector<double> detuneCents;  // one oscillator set per entry, spread over the stereo field
    double vibratoDepth = 0;          // fraction of the frequency
};

const Tone* ToneOf(const std::string& name) {
    static const Tone flute{{0.06, 0.35, 0.75, 0.30},
                            {{1, 1, 0}, {2, 0.2, 0}, {3, 0.08, 0}, {4, 0.03, 0}},
                            {0},
                            0.0025};
    static const Tone pad{{0.8, 1.0, 0.8, 1.5},
                          {{1, 1, 0}, {2, 0.35, 0}, {3, 0.15, 0}, {4, 0.07, 0}, {5, 0.03, 0}},
                          {-6, 0, 6}};
    static const Tone harp{{0.004, 1.4, 0, 0.25},
                           {{1, 1, 0},
                            {2, 0.33, 0.9},
                            {3, 0.17, 0.6},
                            {4, 0.09, 0.45},
                            {5, 0.05, 0.35},
                            {6, 0.03, 0.3},
                            {7, 0.02, 0.22},
                            {8, 0.012, 0.18}},
                           {0}};
    static const Tone marimba{
        {0.002, 0.55, 0, 0.12}, {{1, 1, 0}, {3.93, 0.3, 0.12}, {9.2, 0.08, 0.04}}, {0}};
    static const Tone bass{{0.01, 0.4, 0.6, 0.12}, {{1, 1, 0}, {2, 0.35, 0}, {3, 0.12, 0}}, {0}};
    if (name == "flute") return &flute;
    if (name == "pad") return &pad;
    if (name == "harp") return &harp;
    if (name == "marimba") return &marimba;
    if (name == "bass") return &bass;
    return nullptr;
}

bool IsPercussion(const std::string& name) {
    return name == "kick" || name == "hat" || name == "shaker";
}

double ReleaseOf(const std::string& name) {
    if (const Tone* tone = ToneOf(name)) return tone->envelope.release;
    if (name == "epiano") return 0.2;
    return 0;
}

double PercussionSeconds(const std::string& name) { return name == "kick" ? 0.45 : 0.2; }

void AddTone(const Tone& tone, const NoteRequest& n, float* left, float* right, std::size_t count) {
    const SineTable& sin = Sine();
    // Loudness and pitch movement are shared by every partial of the note.
    std::vector<double> level(count), pitch(count, 1.0);
    for (std::size_t i = 0; i < count; ++i) {
        double t = i * kDt;
        level[i] = n.velocity * tone.envelope.level(t, n.gateSeconds);
        if (tone.vibratoDepth > 0)
            pitch[i] += tone.vibratoDepth * std::clamp((t - 0.25) / 0.4, 0.0, 1.0) * sin(4.8 * t);
    }
    const auto& osc = tone.detuneCents;
    const double spread = std::sqrt(double(osc.size()) * 0.5 + 0.5);
    for (std::size_t o = 0; o < osc.size(); ++o) {
        // Oscillators spread from left to right; a single one sits in the middle.
        double place = osc.size() == 1 ? 0.5 : static_cast<double>(o) / (osc.size() - 1);
        double toL = std::sqrt(1 - place) * n.gainLeft / spread;
        double toR = std::sqrt(place) * n.gainRight / spread;
        double f0 = n.frequency * std::pow(2.0, osc[o] / 1200);
        for (const auto& p : tone.partials) {
            double step = f0 * p.ratio * kDt;
            if (step * kSampleRate > 16000) continue;
            double fall = p.decaySeconds > 0 ? std::exp(-kDt / p.decaySeconds) : 1.0;
            double phase = 0, decay = p.amplitude;
            for (std::size_t i = 0; i < count; ++i) {
                double s = decay * level[i] * sin(phase);
                left[i] += static_cast<float>(s * toL);
                right[i] += static_cast<float>(s * toR);
                phase += step * pitch[i];
                decay *= fall;
            }
        }
    }
}

// A soft electric piano: frequency modulation whose brightness fades as the note rings.
void AddEpiano(const NoteRequest& n, float* left, float* right, std::size_t count) {
    const Envelope env{0.003, 1.6, 0, 0.2};
    const double f = n.frequency;
    for (std::size_t i = 0; i < count; ++i) {
        double t = i * kDt;
        double index = 1.6 * std::exp(-t / 0.25) + 0.2;
        double s = Sine()(f * t + index / (2 * kPi) * Sine()(f * t));
        s += 0.15 * std::exp(-t / 0.4) * Sine()(2 * f * t);
        s *= 0.8 * n.velocity * env.level(t, n.gateSeconds);
        left[i] += static_cast<float>(s * n.gainLeft);
        right[i] += static_cast<float>(s * n.gainRight);
    }
}

void AddPercussion(const std::string& name, const NoteRequest& n, float* left, float* right,
                   std::size_t count) {
    const std::size_t total = NoteLengthSamples(name, 0);
    std::uint32_t noise = n.seed * 2654435761u + 12345u;
    double prev = 0, hp = 0, lp = 0, kickPhase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        double t = i * kDt;
        noise = noise * 1664525u + 1013904223u;
        double white = (noise >> 8) / double(1u << 24) * 2 - 1;
        double s = 0;
        if (name == "kick") {
            kickPhase += (48 + 70 * std::exp(-t / 0.035)) * kDt;
            s = Sine()(kickPhase) * std::exp(-t / 0.16) * std::min(1.0, t / 0.002);
        } else if (name == "hat") {
            hp = 0.6 * (hp + white - prev);  // two gentle high-pass stages
            s = 0.5 * hp * std::exp(-t / 0.03) * std::min(1.0, t / 0.001);
        } else {
            hp = 0.85 * (hp + white - prev);
            lp += 0.35 * (hp - lp);
            double rise = std::min(1.0, t / 0.015);
            s = 0.7 * lp * rise * std::exp(-std::max(0.0, t - 0.015) / 0.05);
        }
        prev = white;
        // Fade the last 20 ms so the hit ends in silence.
        double remaining = (total - 1 - i) * kDt;
        if (remaining < 0.02) s *= remaining / 0.02;
        s *= n.velocity;
        left[i] += static_cast<float>(s * n.gainLeft);
        right[i] += static_cast<float>(s * n.gainRight);
    }
}

}  // namespace

bool IsKnownInstrument(const std::string& name) {
    return ToneOf(name) != nullptr || name == "epiano" || IsPercussion(name);
}

std::size_t NoteLengthSamples(const std::string& instrument, double gateSeconds) {
    double seconds = IsPercussion(instrument) ? PercussionSeconds(instrument)
                                              : gateSeconds + ReleaseOf(instrument);
    return static_cast<std::size_t>(std::ceil(seconds * kSampleRate));
}

void AddNote(const std::string& instrument, const NoteRequest& note, float* left, float* right,
             std::size_t available) {
    std::size_t count = std::min(available, NoteLengthSamples(instrument, note.gateSeconds));
    if (const Tone* tone = ToneOf(instrument))
        AddTone(*tone, note, left, right, count);
    else if (instrument == "epiano")
        AddEpiano(note, left, right, count);
    else if (IsPercussion(instrument))
        AddPercussion(instrument, note, left, right, count);
}

double KeyFrequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

}  // namespace tyvarel::soundtool
