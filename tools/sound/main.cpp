// soundtool: makes the program's music and key sound.
//   soundtool music SCORE.txt OUT.mp3   synthesise a score and encode it as MP3
//   soundtool click OUT.wav             write the key sound
// Exit status 0 on success; 1 with a message on standard error otherwise.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "keysound.h"
#include "mp3encoder.h"
#include "renderer.h"
#include "score.h"

namespace {

using namespace tyvarel::sound;

template <typename Byte>
bool writeFile(const std::string& path, const std::vector<Byte>& bytes) {
    // Written beside the target and renamed, so a failed run leaves no half file.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

int makeMusic(const std::string& scorePath, const std::string& outPath) {
    std::ifstream in(scorePath, std::ios::binary);
    if (!in) {
        std::cerr << scorePath << ": cannot be read\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScoreResult parsed = parseScore(text.str());
    if (!parsed.score) {
        std::cerr << scorePath << ":" << parsed.error.line << ": " << parsed.error.message << "\n";
        return 1;
    }
    std::vector<unsigned char> mp3 = encodeMp3(renderForFile(*parsed.score));
    if (mp3.empty() || !writeFile(outPath, mp3)) {
        std::cerr << outPath << ": cannot be written\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "music") return makeMusic(args[1], args[2]);
    if (args.size() == 2 && args[0] == "click") {
        if (writeFile(args[1], encodeWav(keySound()))) return 0;
        std::cerr << args[1] << ": cannot be written\n";
        return 1;
    }
    std::cerr << "usage: soundtool music SCORE OUT.mp3 | soundtool click OUT.wav\n";
    return 1;
}
