// Turns a score into stereo samples at 44.1 kHz: the loop itself, and the
// finishing steps that make it a file (loudness, soft edges).
#pragma once

#include <cstddef>
#include <vector>

#include "score.h"

namespace tyvarel::soundtool {

struct Stereo {
    std::vector<float> left, right;
    std::size_t frames() const { return left.size(); }
};

// Every function takes a score as ParseScore() returns it: at least one
// voice, lasting a whole number of bars.

// Frames in one pass of the piece.
std::size_t LoopFrames(const Score& score);

// `passes` passes of the piece played back to back, each note's release and
// the room's tail left to ring on past the end (nothing cut, nothing wrapped).
Stereo RenderPasses(const Score& score, int passes);

// One pass of exactly LoopFrames() frames, with what rings past the end
// wrapped onto the start: played end to start it is seamless, each pass
// sounding like the second pass of RenderPasses().
Stereo RenderLoop(const Score& score);

// Level of the whole sound: root mean square over both channels in dB below
// full scale, and the largest magnitude of any sample (linear).
double RmsDb(const Stereo& sound);
double Peak(const Stereo& sound);

// Scales the sound to targetRmsDb, or less when its peak would pass ceiling.
void Normalise(Stereo& sound, double targetRmsDb, double ceiling);

// Raised-cosine fade-in and fade-out of `seconds` at the two ends.
void FadeEdges(Stereo& sound, double seconds);

// What goes into a music file: the loop, at -18 dBFS RMS with peaks below
// -1 dBFS, with 40 ms soft edges so that a restart after a pause is smooth.
Stereo RenderForFile(const Score& score);

}  // namespace tyvarel::soundtool
