#include "renderer.h"

#include <algorithm>
#include <cmath>

#include "instruments.h"
#include "reverb.h"

namespace tyvarel::soundtool {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRoomWet = 0.9;
// Written length played by a note; the rest of it is silence before the next.
constexpr double kLegato = 0.94;

std::size_t FrameOfBeat(const Score& score, double beat) {
    return static_cast<std::size_t>(std::llround(beat * score.beatSeconds() * kSampleRate));
}

// Frames that may ring on after a pass: the longest release plus the room.
std::size_t OverhangFrames() {
    return static_cast<std::size_t>((2.0 + Reverb::tailSeconds()) * kSampleRate);
}

void AddVoice(const Score& score, std::size_t v, std::size_t offset, Stereo& out) {
    const Voice& voice = score.voices[v];
    const double angle = (voice.pan + 1) * kPi / 4;  // constant-power pan
    for (std::size_t n = 0; n < voice.notes.size(); ++n) {
        const Note& note = voice.notes[n];
        std::size_t start = offset + FrameOfBeat(score, note.startBeat);
        for (int key : note.keys) {
            NoteRequest r;
            r.frequency = KeyFrequency(key);
            r.velocity = note.velocity;
            r.gateSeconds = note.beats * score.beatSeconds() * kLegato;
            r.gainLeft = voice.gain * std::cos(angle) * std::sqrt(2.0);
            r.gainRight = voice.gain * std::sin(angle) * std::sqrt(2.0);
            r.seed = static_cast<std::uint32_t>(v * 100003 + n * 131 + key);
            AddNote(voice.instrument, r, &out.left[start], &out.right[start], out.frames() - start);
        }
    }
}

}  // namespace

std::size_t LoopFrames(const Score& score) { return FrameOfBeat(score, score.lengthBeats()); }

Stereo RenderPasses(const Score& score, int passes) {
    const std::size_t loop = LoopFrames(score);
    Stereo out;
    out.left.assign(loop * passes + OverhangFrames(), 0.0f);
    out.right.assign(out.left.size(), 0.0f);
    for (int p = 0; p < passes; ++p)
        for (std::size_t v = 0; v < score.voices.size(); ++v) AddVoice(score, v, loop * p, out);
    Reverb(kRoomWet).process(out.left, out.right);
    return out;
}

Stereo RenderLoop(const Score& score) {
    const std::size_t loop = LoopFrames(score);
    Stereo all = RenderPasses(score, 1);
    Stereo out;
    out.left.assign(loop, 0.0f);
    out.right.assign(loop, 0.0f);
    for (std::size_t i = 0; i < all.frames(); ++i) {
        out.left[i % loop] += all.left[i];
        out.right[i % loop] += all.right[i];
    }
    return out;
}

double RmsDb(const Stereo& sound) {
    double sum = 0;
    for (std::size_t i = 0; i < sound.frames(); ++i)
        sum += double(sound.left[i]) * sound.left[i] + double(sound.right[i]) * sound.right[i];
    double mean = sound.frames() ? sum / (2.0 * sound.frames()) : 0;
    return 10 * std::log10(std::max(mean, 1e-20));
}

double Peak(const Stereo& sound) {
    double p = 0;
    for (std::size_t i = 0; i < sound.frames(); ++i)
        p = std::max({p, double(std::fabs(sound.left[i])), double(std::fabs(sound.right[i]))});
    return p;
}

void Normalise(Stereo& sound, double targetRmsDb, double ceiling) {
    double gain = std::pow(10.0, (targetRmsDb - RmsDb(sound)) / 20);
    double top = Peak(sound);
    if (top * gain > ceiling) gain = ceiling / top;
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        sound.left[i] = static_cast<float>(sound.left[i] * gain);
        sound.right[i] = static_cast<float>(sound.right[i] * gain);
    }
}

void FadeEdges(Stereo& sound, double seconds) {
    const std::size_t n = std::min(sound.frames() / 2, std::size_t(seconds * kSampleRate));
    const std::size_t last = sound.frames() - 1;
    for (std::size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / n));
        sound.left[i] *= g;
        sound.right[i] *= g;
        sound.left[last - i] *= g;
        sound.right[last - i] *= g;
    }
}

Stereo RenderForFile(const Score& score) {
    Stereo sound = RenderLoop(score);
    Normalise(sound, -18.0, std::pow(10.0, -1.0 / 20));
    FadeEdges(sound, 0.04);
    return sound;
}

}  // namespace tyvarel::soundtool
