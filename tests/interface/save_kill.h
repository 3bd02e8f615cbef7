// A game killed while it saves, as often as wanted: a child process saves
// the profile and the options as fast as it can, alternating two states,
// and is killed with SIGKILL somewhere in a save. Used by the save-kill test
// (a few rounds) and by save_kill_driver (as many as asked, on demand).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "game/interface/options_files.h"
#include "game/studio/state.h"
#include "tests/support/test_files.h"

namespace savekill {

// The two states the child saves: day 5 with effects at 0.25, day 6 at 0.75.
inline void SetState(std::int32_t day) {
    currentDay = day;
    soundVolume = day == 5 ? 0.25f : 0.75f;
}

[[noreturn]] inline void SaveForever() {
    for (std::int32_t day = 5;; day = day == 5 ? 6 : 5) {
        SetState(day);
        Profile_Write();
        Options_Write();
    }
}

// Whether the files on disk are a whole old or a whole new save of player.
inline bool SavesAreWhole(const std::string& profilePath, const std::string& optionsPath,
                          const std::string& player) {
    const std::string profile = sjtest::ReadFile(profilePath);
    const std::string options = sjtest::ReadFile(optionsPath);
    return profile.size() == kProfileFileSize && (profile[0] == 5 || profile[0] == 6) &&
           options.size() == kOptionsFileSize &&
           options.compare(9, player.size() + 1, player.c_str(), player.size() + 1) == 0;
}

// One round: the child saves for `delayUs` microseconds, then is killed.
// False when the child could not be made.
inline bool KillDuringSaves(useconds_t delayUs) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) SaveForever();
    usleep(delayUs);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return true;
}

}  // namespace savekill
