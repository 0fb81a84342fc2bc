// Score text format (UTF-8 or ASCII, one statement per line):
//
//   # a comment              '#' at the start of a line or after a space runs to
//                             the end of the line (F#4 is a note); blank lines are ignored
//   tempo 72                  beats per minute, 20..300
//   beats 4                   beats per bar, 1..16 (default 4)
//   voice lead flute 0.5 -0.2 declares voice "lead": instrument, gain 0..2, pan -1..1
//   lead: E5/1.5 D5/0.5 | C5+E5/2 r/2*0.8 |
//   hat*16: x/0.5*0.6 x/0.5*0.3     the line's notes, repeated 16 times
//
// Instruments: flute, pad, harp, epiano, marimba, bass (pitched); kick, hat,
// shaker (percussion, played with "x"). Numbers are written with a point,
// whatever the locale.
//
// A voice line adds notes to a declared voice, one after the other. A note is
// PITCH/BEATS with an optional *VELOCITY (0..1, default 1): PITCH is a note
// name (letter A-G, optional # or b, octave 0-8; C4 is middle C), several
// names joined by '+' (a chord), "r" (a rest) or "x" (a percussion hit).
// BEATS is a positive decimal number of beats. "|" is a bar line: it must
// fall on a whole bar, which catches a miscounted bar where it happens.
// At the end every voice must last as long as the others, and the piece a
// whole number of bars: the piece is played as a loop.
#include "score.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "instruments.h"

namespace tyvarel::soundtool {
namespace {

struct ParseFailure {
    std::string message;
};

bool ParseNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [at, fault] = std::from_chars(text.data(), end, value);
    return fault == std::errc() && at == end && std::isfinite(value);
}

std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::vector<std::string> SplitOn(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string::size_type from = 0;
    for (;;) {
        auto at = text.find(sep, from);
        parts.push_back(text.substr(from, at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

Note ParseNote(const std::string& token) {
    auto slash = token.find('/');
    if (slash == std::string::npos) throw ParseFailure{"note '" + token + "' has no /length"};
    std::string pitch = token.substr(0, slash);
    std::string rest = token.substr(slash + 1);
    Note note;
    auto star = rest.find('*');
    if (star != std::string::npos) {
        if (!ParseNumber(rest.substr(star + 1), note.velocity) || note.velocity < 0 ||
            note.velocity > 1)
            throw ParseFailure{"velocity of '" + token + "' is not a number from 0 to 1"};
        rest = rest.substr(0, star);
    }
    if (!ParseNumber(rest, note.beats) || note.beats <= 0 || note.beats > 64)
        throw ParseFailure{"length of '" + token + "' is not a positive number of beats"};
    if (pitch == "r") return note;
    if (pitch == "x") {
        note.keys.push_back(0);
        return note;
    }
    for (const auto& name : SplitOn(pitch, '+')) {
        auto key = KeyOfNoteName(name);
        if (!key) throw ParseFailure{"'" + name + "' is not a note name"};
        note.keys.push_back(*key);
    }
    return note;
}

std::string WithoutComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    return line;
}

Voice* FindVoice(Score& score, const std::string& name) {
    for (auto& v : score.voices)
        if (v.name == name) return &v;
    return nullptr;
}

void ParseVoiceLine(Score& score, const std::string& head, const std::string& body) {
    std::string name = head;
    int repeat = 1;
    auto star = head.find('*');
    if (star != std::string::npos) {
        name = head.substr(0, star);
        double count = 0;
        if (!ParseNumber(head.substr(star + 1), count) || count < 1 || count > 256 ||
            count != std::floor(count))
            throw ParseFailure{"repeat count of '" + head + "' is not a whole number 1..256"};
        repeat = static_cast<int>(count);
    }
    Voice* voice = FindVoice(score, name);
    if (!voice) throw ParseFailure{"voice '" + name + "' is not declared"};
    if (score.tempo <= 0) throw ParseFailure{"tempo must come before the notes"};
    const auto tokens = SplitWords(body);
    for (int r = 0; r < repeat; ++r) {
        for (const auto& token : tokens) {
            if (token == "|") {
                double bars = voice->lengthBeats / score.beatsPerBar;
                if (std::fabs(bars - std::round(bars)) > 1e-9)
                    throw ParseFailure{"bar line in voice '" + name + "' falls inside a bar"};
                continue;
            }
            Note note = ParseNote(token);
            note.startBeat = voice->lengthBeats;
            voice->lengthBeats += note.beats;
            voice->notes.push_back(std::move(note));
        }
    }
}

void ParseDeclaration(Score& score, const std::vector<std::string>& w, int line) {
    double value = 0;
    if (w[0] == "tempo") {
        if (w.size() != 2 || !ParseNumber(w[1], value) || value < 20 || value > 300)
            throw ParseFailure{"tempo needs one number from 20 to 300"};
        score.tempo = value;
    } else if (w[0] == "beats") {
        if (w.size() != 2 || !ParseNumber(w[1], value) || value < 1 || value > 16 ||
            value != std::floor(value))
            throw ParseFailure{"beats needs one whole number from 1 to 16"};
        if (!score.voices.empty()) throw ParseFailure{"beats must come before the voices"};
        score.beatsPerBar = static_cast<int>(value);
    } else if (w[0] == "voice") {
        if (w.size() != 5) throw ParseFailure{"voice needs: name instrument gain pan"};
        Voice v;
        v.name = w[1];
        v.instrument = w[2];
        v.line = line;
        if (FindVoice(score, v.name)) throw ParseFailure{"voice '" + v.name + "' declared twice"};
        if (!IsKnownInstrument(v.instrument))
            throw ParseFailure{"'" + v.instrument + "' is not an instrument"};
        if (!ParseNumber(w[3], v.gain) || v.gain < 0 || v.gain > 2)
            throw ParseFailure{"gain of voice '" + v.name + "' is not a number from 0 to 2"};
        if (!ParseNumber(w[4], v.pan) || v.pan < -1 || v.pan > 1)
            throw ParseFailure{"pan of voice '" + v.name + "' is not a number from -1 to 1"};
        score.voices.push_back(std::move(v));
    } else {
        throw ParseFailure{"unknown statement '" + w[0] + "'"};
    }
}

std::optional<ScoreError> CheckWhole(const Score& score) {
    if (score.tempo <= 0) return ScoreError{0, "the score has no tempo"};
    if (score.voices.empty()) return ScoreError{0, "the score has no voices"};
    const double length = score.voices.front().lengthBeats;
    for (const auto& v : score.voices) {
        if (std::fabs(v.lengthBeats - length) > 1e-9) {
            std::ostringstream msg;
            msg << "voice '" << v.name << "' lasts " << v.lengthBeats << " beats, voice '"
                << score.voices.front().name << "' " << length;
            return ScoreError{v.line, msg.str()};
        }
    }
    double bars = length / score.beatsPerBar;
    if (length <= 0 || std::fabs(bars - std::round(bars)) > 1e-9)
        return ScoreError{0, "the piece does not last a whole number of bars"};
    return std::nullopt;
}

}  // namespace

std::optional<int> KeyOfNoteName(const std::string& name) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int key = kSemitone[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') key += name[at++] == '#' ? 1 : -1;
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
    return key + 12 * (name[at] - '0' + 1);
}

ScoreResult ParseScore(const std::string& text) {
    Score score;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        line = WithoutComment(line);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            auto colon = line.find(':');
            if (colon != std::string::npos) {
                auto head = SplitWords(line.substr(0, colon));
                if (head.size() != 1) throw ParseFailure{"a voice line starts with one name"};
                ParseVoiceLine(score, head[0], line.substr(colon + 1));
            } else {
                ParseDeclaration(score, SplitWords(line), lineNo);
            }
        } catch (const ParseFailure& f) {
            return {std::nullopt, {lineNo, f.message}};
        }
    }
    if (auto error = CheckWhole(score)) return {std::nullopt, *error};
    return {std::move(score), {}};
}

}  // namespace tyvarel::soundtool
