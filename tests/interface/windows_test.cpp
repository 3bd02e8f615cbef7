// The windows of the game as built: their number and order, places,
// captions from the string table, start visibility and handlers.
#include <set>
#include <string>

#include "game/interface/studio_hooks.h"
#include "tests/interface/interface_fixture.h"

namespace {

using itest::InterfaceTest;

// Builds the windows in SetUp after loading a five-entry string table, so each test starts from
// the built interface; WindowsWithProfilesTest below has no such SetUp and builds only after
// making its profiles.
class WindowsTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        // Loaded before Gui_BuildWindows, so the captions the built elements show come from these
        // entries, which CaptionsComeFromTheStringTable then checks.
        LoadStrings(
            "Welcome = \"Hello\"\nPlayers = \"Players\"\nOK = \"OK\"\n"
            "Start_Game = \"Start Game\"\nAwards = \"Awards\"\n");
        Gui_BuildWindows();
    }

    // A window counts as shown by its own flag; any other element also needs its parent's flag.
    // Only one level of parent is checked, which matches the layout pinned below, where every
    // child sits directly under a window.
    static bool Shown(int i) {
        const GuiElement& e = gui.elements[i];
        if (e.kind == std::int32_t(GuiKind::Window)) return e.visible;
        return e.visible && gui.elements[e.parent].visible;
    }
};

// Right after building, only elements 0 and 1 (the iw_hyperlink window and its ibutton0) may be
// shown, and every element name must be distinct.
TEST_F(WindowsTest, EightySevenElementsWithTheTitlePromptFirst) {
    EXPECT_EQ(gui.count, 87);
    EXPECT_EQ(Gui_Find("iw_hyperlink"), 0);
    EXPECT_EQ(Gui_Find("ibutton0"), 1);
    int windows = 0;
    std::set<std::string> names;
    for (int i = 0; i < gui.count; ++i) {
        windows += gui.elements[i].kind == std::int32_t(GuiKind::Window);
        names.insert(gui.elements[i].name);
    }
    // The 15 windows plus their 72 children make up the 87 elements.
    EXPECT_EQ(windows, 15);
    EXPECT_EQ(names.size(), 87u);  // every name once
    for (int i = 0; i < gui.count; ++i) EXPECT_EQ(Shown(i), i <= 1) << gui.elements[i].name;
}

// Each window must sit at the index `at` and be followed directly by its children, e.g.
// iw_hyperlink at 0 with one child puts iw_sp at 2, and iw_sp's three children put iw_profile at
// 6.
TEST_F(WindowsTest, WindowsInCreationOrderWithTheirChildren) {
    struct Expect {
        const char* window;
        int children;
    };
    const Expect order[] = {
        {"iw_hyperlink", 1}, {"iw_sp", 3},       {"iw_profile", 4}, {"iw_create", 3},
        {"iw_main_menu", 4}, {"iw_start_game", 4}, {"iw_aw", 4},    {"iw_map", 11},
        {"iw_mini", 1},      {"iw_shop", 8},     {"iw_options", 7}, {"iw_main_game", 6},
        {"iw_pause", 4},     {"iw_fin", 9},      {"iw_exit", 3},
    };
    int at = 0;
    for (const Expect& w : order) {
        ASSERT_EQ(Gui_Find(w.window), at) << w.window;
        for (int c = 1; c <= w.children; ++c) {
            EXPECT_EQ(gui.elements[at + c].parent, at) << gui.elements[at + c].name;
            EXPECT_EQ(gui.elements[at + c].hasParent, 1);
        }
        at += 1 + w.children;
    }
    // After all 15 windows, `at` must equal gui.count, so no element lies outside a window's
    // block.
    EXPECT_EQ(at, 87);
}

TEST_F(WindowsTest, WindowPlacesAndFlags) {
    struct Expect {
        const char* name;
        float x, restY, y, w, h;
        bool modal, onFrame;
    };
    // y is where each window is placed when built, and restY is the y that
    // ChildrenLandWhereTheWindowsRest moves a window to; several windows are built at y 600, the
    // bottom edge of the 800 by 600 windows.
    const Expect table[] = {
        {"iw_hyperlink", 0, 0, 0, 800, 600, false, false},
        {"iw_sp", 50, 40, -10, 800, 600, false, false},
        {"iw_profile", 350, 140, 600, 380, 350, false, false},
        {"iw_create", 350, 140, 600, 380, 350, false, true},
        {"iw_main_menu", 400, 170, 600, 382, 340, false, false},
        {"iw_start_game", 210, 120, 600, 380, 380, true, false},
        {"iw_aw", 20, 30, 30, 760, 540, true, true},
        {"iw_map", 20, 25, 25, 760, 560, false, false},
        {"iw_mini", 0, 0, 0, 800, 600, false, true},
        {"iw_shop", 40, 30, 30, 720, 200, true, false},
        {"iw_options", 180, 120, 120, 440, 360, true, false},
        {"iw_main_game", 0, 0, 0, 800, 600, false, false},
        {"iw_pause", 210, 140, 600, 380, 320, true, false},
        {"iw_fin", 200, 140, 600, 400, 320, true, false},
        {"iw_exit", 200, 160, 600, 400, 220, true, false},
    };
    for (const Expect& e : table) {
        const GuiElement& w = Gui_Element(e.name);
        EXPECT_EQ(w.x, e.x) << e.name;
        EXPECT_EQ(w.restY, e.restY) << e.name;
        EXPECT_EQ(w.y, e.y) << e.name;
        EXPECT_EQ(w.w, e.w) << e.name;
        EXPECT_EQ(w.h, e.h) << e.name;
        EXPECT_EQ(w.modal != 0, e.modal) << e.name;
        // Only whether a frame handler is set is checked here; the three windows that have one are
        // pinned to their functions below.
        EXPECT_EQ(w.onFrame != nullptr, e.onFrame) << e.name;
    }
    EXPECT_EQ(Gui_Element("iw_create").onFrame, &OnCreateWindowFrame);
    EXPECT_EQ(Gui_Element("iw_aw").onFrame, &DrawAwardsWindow);
    EXPECT_EQ(Gui_Element("iw_mini").onFrame, &GroupPhoto_Frame);
}

// Gui_SetY moves a window to its restY before canvas positions are read, so the numbers are those
// at rest.
TEST_F(WindowsTest, ChildrenLandWhereTheWindowsRest) {
    // The plate's children are stored 10 lower: at rest "isw" is at (440, 65).
    Gui_SetY("iw_sp", 40);
    const GuiElement& isw = Gui_Element("isw");
    EXPECT_EQ(Gui_CanvasX(isw), 440);
    EXPECT_EQ(Gui_CanvasY(isw), 65);
    // Windows made at their place keep canvas positions for their children,
    // also below the window's own bottom.
    const GuiElement& ok = Gui_Element("ibuttonok");
    EXPECT_EQ(Gui_CanvasX(ok), 220);
    EXPECT_EQ(Gui_CanvasY(ok), 520);
    EXPECT_EQ(Gui_CanvasX(Gui_Element("ibut_mma")), 270);
    EXPECT_EQ(Gui_CanvasY(Gui_Element("inewaward")), 70);
    // Windows made at (0, 0) carry their children along to their place.
    Gui_SetY("iw_options", 120);
    // With iw_options at (180, 120), icheck_fs lands at (460, 320), i.e. its offset inside the
    // window plus 180 and 120.
    EXPECT_EQ(Gui_CanvasX(Gui_Element("icheck_fs")), 460);
    EXPECT_EQ(Gui_CanvasY(Gui_Element("icheck_fs")), 320);
    EXPECT_EQ(Gui_CanvasX(Gui_Element("ibar_mvol")), 430);
    EXPECT_EQ(Gui_CanvasY(Gui_Element("ibar_mvol")), 185);
}

TEST_F(WindowsTest, ButtonsCarryTheirHandlersAndLooks) {
    struct Expect {
        const char* name;
        GuiHandler handler;
    };
    const Expect table[] = {
        {"ibutton5", OpenProfiles},    {"ibutton6", ConfirmProfile},
        {"ibutton7", OpenCreateProfile}, {"ibutton8", DeleteProfile},
        {"ibutton9", ConfirmCreateProfile}, {"ibutton1", OpenStartGame},
        {"ibutton2", OpenOptions},     {"ibutton3", OpenAwards},
        {"ibutton4", OpenExit},        {"ibutton661", BackToMainMenu},
        {"ibutton662", NewGame},       {"ibutton663", ContinueGame},
        {"ibut_mma", CloseAwards},     {"ibutton441", BackToMainMenu},
        {"ibutton442", PlayDay},       {"i992221", GoToMap},
        {"ibuttonok", GoToMap},        {"ibuttonbuy", BuyUpgrade},
        {"ibuttoncancel", CancelUpgrade}, {"ibutton11", CloseOptions},
        {"ibutton99", OpenPause},      {"isorry", OpenPause},
        {"ibutton201", ClosePause},    {"ibutton202", PlayAgain},
        {"ibutton203", OpenOptions},   {"ibutton204", GoToMap},
        {"ibutton7201", NextDay},      {"ibutton2201", ConfirmExit},
        {"ibutton2202", BackToMainMenu},
    };
    // Each listed element must be a button with exactly this handler; handlers are shared, e.g.
    // BackToMainMenu and GoToMap each by three buttons, OpenOptions and OpenPause each by two.
    for (const Expect& e : table) {
        const GuiElement& b = Gui_Element(e.name);
        EXPECT_EQ(b.kind, std::int32_t(GuiKind::Button)) << e.name;
        EXPECT_EQ(b.onClick, e.handler) << e.name;
    }
    // The title prompt is a text-only button with no click handler.
    EXPECT_EQ(Gui_Element("ibutton0").onClick, nullptr);
    EXPECT_EQ(Gui_Element("ibutton0").textOnly, 1);
    EXPECT_EQ(Gui_Element("ibutton5").textOnly, 1);
    EXPECT_EQ(Gui_Element("isorry").textOnly, 1);
    EXPECT_EQ(Gui_Element("isorry").modal, 1);
    EXPECT_EQ(Gui_Element("ibutton1").tint, 0xFF00FF00u);
    EXPECT_EQ(Gui_Element("ibutton442").tint, 0xFF00FF00u);
    EXPECT_EQ(Gui_Element("ibutton2").tint, 0u);
    // These five elements are checked as hidden right after building.
    for (const char* hidden : {"ibuttonbuy", "ibuttoncancel", "inewaward", "isorry", "exprich"})
        EXPECT_FALSE(Gui_IsVisible(hidden)) << hidden;
    // Building the windows must also set both sound hooks.
    EXPECT_NE(Gui_OnClickSound, nullptr);
    EXPECT_NE(Gui_OnHoverSound, nullptr);
}

TEST_F(WindowsTest, CaptionsComeFromTheStringTable) {
    EXPECT_STREQ(Gui_GetText("iw_create"), "Hello!");
    EXPECT_STREQ(Gui_GetText("iw_profile"), "Players");
    EXPECT_STREQ(Gui_GetText("ibutton6"), "OK");
    EXPECT_STREQ(Gui_GetText("iw_main_menu"), "");  // a frameless container
    EXPECT_STREQ(Gui_GetText("iw_pause"), "");      // a key the table lacks
    EXPECT_STREQ(Gui_GetText("isw"), "prof");       // images name sprites
    EXPECT_STREQ(Gui_GetText("inum_scoreaw"), "33");
}

TEST_F(WindowsTest, TheTitlePromptIsAllTheWalkDraws) {
    // The skin is loaded before stepping; pulse is checked against 128, where ibutton5 stays
    // because its window is hidden while the shown ibutton0 rises above it.
    LoadSkin();
    Step(5);
    EXPECT_EQ(gui.elements[0].alpha, 1);
    EXPECT_GT(Gui_Element("ibutton0").pulse, 128);     // processed
    EXPECT_EQ(Gui_Element("ibutton5").pulse, 128);    // its window is hidden
}

// No SetUp of its own, so the profiles can be made before the windows are built.
class WindowsWithProfilesTest : public InterfaceTest {};

TEST_F(WindowsWithProfilesTest, BuildingFillsThePlayerList) {
    MakeProfile("Anna");
    MakeProfile("Bob");
    CopyName(playerName, "Bob");
    // Built only after both profiles exist, so the player list holds them; the entry matching
    // playerName, Bob at index 1, is selected and playerName keeps that value.
    Gui_BuildWindows();
    const GuiElement& list = Gui_Element("ilist1");
    ASSERT_EQ(list.itemCount, 2);
    EXPECT_STREQ(list.items[0], "Anna");
    EXPECT_STREQ(list.items[1], "Bob");
    EXPECT_EQ(list.selected, 1);
    EXPECT_STREQ(playerName, "Bob");
}

}  // namespace
