// A game killed while it saves: the options and the profile on disk are
// always a whole old or a whole new file, a save's leftover never shows up
// as a player, and the next start removes it.
#include <filesystem>
#include <string>

#include "tests/interface/interface_fixture.h"
#include "tests/interface/save_kill.h"

namespace {

using itest::InterfaceTest;

class SaveKillTest : public InterfaceTest {};

TEST_F(SaveKillTest, AKillDuringASaveLeavesAWholeFile) {
    CopyName(playerName, "Anna");
    savekill::SetState(5);
    ASSERT_TRUE(Profile_Write());
    ASSERT_TRUE(Options_Write());
    const std::string profilePath = dir.File("data/players/Anna.cfg");
    const std::string optionsPath = dir.File("data/config/options.cfg");

    for (int round = 0; round < 12; ++round) {
        ASSERT_TRUE(savekill::KillDuringSaves(useconds_t(2000 + 1700 * round)));
        EXPECT_TRUE(savekill::SavesAreWhole(profilePath, optionsPath, "Anna")) << round;
    }

    // Whatever a killed save left behind is not a player.
    Gui_BuildWindows();
    const GuiElement& list = Gui_Element("ilist1");
    ASSERT_EQ(list.itemCount, 1);
    EXPECT_STREQ(list.items[0], "Anna");

    // The next start removes it.
    RemoveStaleSaves();
    for (const char* folder : {"data/players", "data/config"})
        for (const auto& e : std::filesystem::directory_iterator(dir.File(folder)))
            EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

}  // namespace
