// A game killed while it saves: the options and the profile on disk are
// always a whole old or a whole new file, and a save's leftover never shows
// up as a player.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "game/interface/options_files.h"
#include "tests/interface/interface_fixture.h"

namespace {

using itest::InterfaceTest;

class SaveKillTest : public InterfaceTest {};

// A child that saves as fast as it can, alternating two states.
[[noreturn]] void SaveForever() {
    for (std::int32_t day = 5;; day = day == 5 ? 6 : 5) {
        currentDay = day;
        soundVolume = day == 5 ? 0.25f : 0.75f;
        Profile_Write();
        Options_Write();
    }
}

TEST_F(SaveKillTest, AKillDuringASaveLeavesAWholeFile) {
    CopyName(playerName, "Anna");
    currentDay = 5;
    soundVolume = 0.25f;
    ASSERT_TRUE(Profile_Write());
    ASSERT_TRUE(Options_Write());
    const std::string profilePath = dir.File("data/players/Anna.cfg");
    const std::string optionsPath = dir.File("data/config/options.cfg");

    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever();
        usleep(useconds_t(2000 + 1700 * round));  // somewhere in a save
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const std::string profile = itest::ReadFile(profilePath);
        ASSERT_EQ(profile.size(), kProfileFileSize) << round;
        EXPECT_TRUE(profile[0] == 5 || profile[0] == 6) << round;
        const std::string options = itest::ReadFile(optionsPath);
        ASSERT_EQ(options.size(), kOptionsFileSize) << round;
        EXPECT_EQ(options.substr(9, 5), std::string("Anna\0", 5)) << round;
    }

    // Whatever a killed save left behind is not a player.
    Gui_BuildWindows();
    const GuiElement& list = Gui_Element("ilist1");
    ASSERT_EQ(list.itemCount, 1);
    EXPECT_STREQ(list.items[0], "Anna");
}

}  // namespace
