// A small game data folder for headless tests: every file the shell reads,
// tiny but real (PNG pictures, WAV sounds, particle files, fonts, string
// table, cursor files and encrypted packs with their list files).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gametest {

struct FakeDataOptions {
    bool windowed = true;
    float soundVolume = 0.5f;
    float musicVolume = 0.25f;
    std::string playerName = "?";
    // Files of the players folder: name (with ".cfg") and bytes.
    std::vector<std::pair<std::string, std::string>> players;
    // Names of the static pictures, in list order (each gets ".png").
    std::vector<std::string> staticPictures = {"bg", "mmm", "bga", "tit", "girl",
                                               "psnd", "psmoke", "pflash", "pwow",
                                               "pwork", "pcur"};
    // End the static list file with a line feed.
    bool listEndsWithLineFeed = true;
    std::vector<std::string> music = {"menu", "game1", "game2", "game3"};
    std::vector<std::string> sounds = {"click", "move", "num", "select"};
};

// PNG bytes of w x h pixels, each given by pixel(x, y) as ARGB.
std::string PngBytes(int w, int h, const std::function<std::uint32_t(int, int)>& pixel);
// A WAV file of `frames` stereo frames of constant value at 44.1 kHz.
void WriteWav(const std::string& path, std::size_t frames, float value);

// Writes the folder "data" under root.
void WriteFakeData(const std::string& root, const FakeDataOptions& options = {});

// The value every sample of a fake sound holds: tells them apart in a mix.
float FakeSoundValue(const std::string& name);

}  // namespace gametest
