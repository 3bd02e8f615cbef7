// On demand: kills the game's own writer with SIGKILL during saves as often
// as asked (1,000 by default) and reports what was left on disk, then what
// was left after the next start's clean-up.
//   build/tests/interface/save_kill_driver [rounds]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "game/shell/shell.h"
#include "tests/interface/save_kill.h"
#include "tests/support/test_engine.h"

namespace fs = std::filesystem;

namespace {

int Temporaries(const std::string& root) {
    int n = 0;
    for (const char* folder : {"data/players", "data/config"})
        for (const auto& e : fs::directory_iterator(fs::path(root) / folder))
            n += e.path().filename().string()[0] == '.';
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
    sjtest::TempDir dir;
    sjtest::TestEngine t;
    engine = t.engine;
    sjtest::PointEngineAt(t.impl, dir.path());
    fs::create_directories(dir.File("data/players"));
    fs::create_directories(dir.File("data/config"));
    CopyName(playerName, "Anna");
    savekill::SetState(5);
    if (!Profile_Write() || !Options_Write()) {
        std::fprintf(stderr, "the first save failed\n");
        return 2;
    }
    const std::string profile = dir.File("data/players/Anna.cfg");
    const std::string options = dir.File("data/config/options.cfg");

    std::mt19937 random(16);
    std::uniform_int_distribution<int> delay(200, 20000);  // microseconds
    int broken = 0;
    for (int round = 0; round < rounds; ++round) {
        if (!savekill::KillDuringSaves(useconds_t(delay(random)))) return 2;
        if (!savekill::SavesAreWhole(profile, options, "Anna")) {
            ++broken;
            std::fprintf(stderr, "round %d: a broken file\n", round);
        }
    }
    const int leftBefore = Temporaries(dir.path());
    RemoveStaleSaves();  // what the next start does first
    const int leftAfter = Temporaries(dir.path());
    std::printf("%d kills during saves: %d broken files; %d temporary files before the "
                "next start, %d after\n",
                rounds, broken, leftBefore, leftAfter);
    engine = nullptr;
    return broken == 0 && leftAfter == 0 ? 0 : 1;
}
