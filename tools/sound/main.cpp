// tyvarel-sound: makes the program's music and key sound.
//   tyvarel-sound music SCORE.txt OUT.mp3   synthesise a score and encode it as MP3
//   tyvarel-sound click OUT.wav             write the key sound
// Exit status 0 on success; 1 with a message on standard error otherwise.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/toolerror.h"
#include "keysound.h"
#include "mp3encoder.h"
#include "renderer.h"
#include "score.h"

namespace {

using namespace tyvarel::soundtool;
using tyvarel::tools::FailAt;

QString Path(const std::string& path) { return QString::fromLocal8Bit(path.c_str()); }

template <typename Byte>
void WriteFile(const std::string& path, const std::vector<Byte>& bytes) {
    // Written beside the target and renamed, so a failed run leaves no half file.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) FailAt(Path(temp), 0, "cannot be written");
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) FailAt(Path(path), 0, "cannot be written");
}

void MakeMusic(const std::string& scorePath, const std::string& outPath) {
    std::ifstream in(scorePath, std::ios::binary);
    if (!in) FailAt(Path(scorePath), 0, "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    ScoreResult parsed = ParseScore(text.str());
    if (!parsed.score)
        FailAt(Path(scorePath), parsed.error.line, QString::fromStdString(parsed.error.message));
    std::vector<unsigned char> mp3 = EncodeMp3(RenderForFile(*parsed.score));
    if (mp3.empty()) FailAt(Path(outPath), 0, "the encoder gave no MP3");
    WriteFile(outPath, mp3);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "music")
        return tyvarel::tools::RunTool("tyvarel-sound", [&] { MakeMusic(args[1], args[2]); });
    if (args.size() == 2 && args[0] == "click")
        return tyvarel::tools::RunTool("tyvarel-sound",
                                       [&] { WriteFile(args[1], EncodeWav(KeySound())); });
    return tyvarel::tools::UsageError(
        "tyvarel-sound music SCORE OUT.mp3 | tyvarel-sound click OUT.wav");
}
