// A piece of music as the sound tool reads it: tempo, bar length and voices of
// timed notes. The text form is described at the top of score.cpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tyvarel::soundtool {

// One struck note or chord. Pitches are MIDI key numbers (60 = C4); an empty
// list is a rest. A percussion hit ("x") is stored as key 0.
struct Note {
    double startBeat = 0;  // from the start of the piece, in beats
    double beats = 0;      // written length in beats
    double velocity = 1;   // 0..1
    std::vector<int> keys;
};

struct Voice {
    std::string name;
    std::string instrument;  // a name IsKnownInstrument() accepts
    double gain = 1;         // linear, 0..2
    double pan = 0;          // -1 left .. +1 right
    int line = 0;            // line of the declaration, for messages
    double lengthBeats = 0;  // sum of the lengths of its notes and rests
    std::vector<Note> notes;
};

struct Score {
    double tempo = 0;  // beats per minute
    int beatsPerBar = 4;
    std::vector<Voice> voices;

    double beatSeconds() const { return 60.0 / tempo; }
    // Length of the piece in beats: every voice lasts exactly this long.
    double lengthBeats() const { return voices.empty() ? 0 : voices.front().lengthBeats; }
    double lengthSeconds() const { return lengthBeats() * beatSeconds(); }
};

// A failure to read a score: the 1-based line it was found on (0 when it
// concerns the whole text) and a message in English.
struct ScoreError {
    int line = 0;
    std::string message;
};

struct ScoreResult {
    std::optional<Score> score;  // set on success
    ScoreError error;            // meaningful only when score is empty
};

// Reads a score from its text form. Never throws; every fault is reported
// with the line where it was found.
ScoreResult ParseScore(const std::string& text);

// MIDI key number of a note name such as "C4", "F#3" or "Bb5", or nothing
// when the name is not one. Octaves 0..8.
std::optional<int> KeyOfNoteName(const std::string& name);

}  // namespace tyvarel::soundtool
