// The instruments of the sound tool: each turns one note into samples that
// are added to a stereo buffer. All synthesis is deterministic: the same
// request always adds the same samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tyvarel::soundtool {

constexpr int kSampleRate = 44100;

// One note to be added. The note sounds for gateSeconds, then fades out over
// its instrument's release; percussion ignores the gate.
struct NoteRequest {
    double frequency = 440;  // Hz; ignored by percussion
    double velocity = 1;     // 0..1
    double gateSeconds = 1;
    double gainLeft = 1;
    double gainRight = 1;
    std::uint32_t seed = 1;  // noise seed of percussion, fixed per note of a score
};

// True when name is an instrument: flute, pad, harp, epiano, marimba, bass,
// kick, hat, shaker.
bool IsKnownInstrument(const std::string& name);

// Samples from the start of a note to the end of its release.
std::size_t NoteLengthSamples(const std::string& instrument, double gateSeconds);

// Adds the note, starting at left[0]/right[0]; writes at most `available`
// samples into each channel. Unknown instruments add nothing.
void AddNote(const std::string& instrument, const NoteRequest& note, float* left, float* right,
             std::size_t available);

// Frequency in Hz of a MIDI key number, equal temperament, A4 = 440 Hz.
double KeyFrequency(int key);

}  // namespace tyvarel::soundtool
