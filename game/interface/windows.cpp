// Every window and element of the game, built once while loading. Most
// windows are made at (0, 0), filled with children given relative to their
// corner, and only then moved to their place.
#include <cstdio>

#include "game/interface/gui.h"
#include "game/interface/gui_skin.h"
#include "game/interface/handlers.h"
#include "game/interface/studio_hooks.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/shell/sound.h"

namespace {

// GuiKind values as the int32 that Gui_Add takes.
constexpr auto kWindow = static_cast<std::int32_t>(GuiKind::Window);
constexpr auto kButton = static_cast<std::int32_t>(GuiKind::Button);
constexpr auto kYellow = static_cast<std::int32_t>(GuiKind::YellowText);
constexpr auto kWhiteText = static_cast<std::int32_t>(GuiKind::WhiteText);
constexpr auto kGreen = static_cast<std::int32_t>(GuiKind::GreenText);
constexpr auto kCheckBox = static_cast<std::int32_t>(GuiKind::CheckBox);
constexpr auto kEdit = static_cast<std::int32_t>(GuiKind::EditField);
constexpr auto kSlider = static_cast<std::int32_t>(GuiKind::Slider);
constexpr auto kMoney = static_cast<std::int32_t>(GuiKind::MoneyText);
constexpr auto kList = static_cast<std::int32_t>(GuiKind::List);
constexpr auto kImage = static_cast<std::int32_t>(GuiKind::Image);

// Installed as the GUI's click and hover sounds at the start of Gui_BuildWindows.
void PlayClickSound() { PlaySound(soundRegistry, "click", 0); }
void PlayHoverSound() { PlaySound(soundRegistry, "select", 0); }

// The element Gui_Add has just appended. With no elements yet, it falls back to index 0 rather
// than -1.
GuiElement& Last() { return gui.elements[gui.count > 0 ? gui.count - 1 : 0]; }

// A window and its children; returns the window.
GuiElement& Window(const char* name, float x, float y, float w, float h,
                   const char* caption, bool visible = false) {
    Gui_Add(kWindow, name, x, y, w, h, caption, visible ? 1 : 0);
    GuiElement& win = Last();
    // Called after the window is added, so the Add and Button calls that follow belong to it.
    Gui_BeginChildren();
    return win;
}

// The window's place after its children: x, rest y and current y.
void Place(GuiElement& win, float x, float restY, float startY, bool modal = false,
           GuiHandler onFrame = nullptr) {
    win.x = x;
    // restY is where the window rests, and y is where it is now. Windows placed with startY 600
    // begin at the bottom edge of the 600-pixel-high canvas.
    win.restY = restY;
    win.y = startY;
    win.modal = modal ? 1 : 0;
    win.onFrame = onFrame;
}

GuiElement& Add(std::int32_t kind, const char* name, float x, float y, float w,
                float h, const char* caption, bool visible = true) {
    Gui_Add(kind, name, x, y, w, h, caption, visible ? 1 : 0);
    return Last();
}

GuiElement& Button(const char* name, float x, float y, float w, float h,
                   const char* key, GuiHandler onClick, bool visible = true) {
    // The caption goes through the string table, so key is a string-table key, not display text.
    GuiElement& b = Add(kButton, name, x, y, w, h, GetText(key), visible);
    b.onClick = onClick;
    return b;
}

}  // namespace

// Every caption goes through GetText, which gives "" while the string table is missing. Building
// before the table is loaded would therefore leave every caption empty.
void Gui_BuildWindows() {
    Gui_Reset();  // a second build starts afresh
    Gui_LoadSkin();
    Gui_OnClickSound = PlayClickSound;
    Gui_OnHoverSound = PlayHoverSound;

    // 1. The title prompt.
    GuiElement& hyperlink = Window("iw_hyperlink", 0, 0, 800, 600, "", true);
    // A text-only prompt with no handler. TitleScreen in entry.cpp reacts to any mouse press
    // instead.
    Button("ibutton0", 240, 527, 320, 60, "Click_anywhere_to_play", nullptr).textOnly = 1;
    Place(hyperlink, 0, 0, 0);

    // 2. The player plate of the main menu; its children are stored 10
    // pixels lower because the plate sits at y -10 while they are added.
    GuiElement& sp = Window("iw_sp", 0, 0, 800, 600, "");
    sp.y = -10;
    Add(kImage, "isw", 390, 15, 0, 0, "prof");
    Add(kYellow, "ilabelw", 375, 50, 320, 60, "");
    Button("ibutton5", 380, 70, 320, 60, "Click_here_to_select_player", OpenProfiles)
        .textOnly = 1;
    // Rests at y 40, but starts at -10, the y its children were laid out against.
    Place(sp, 50, 40, -10);

    // 3. The player list.
    GuiElement& profile = Window("iw_profile", 0, 0, 380, 350, GetText("Players"));
    GuiElement& list = Add(kList, "ilist1", 60, 40, 260, 60, "");
    Button("ibutton6", 40, 250, 300, 60, "OK", ConfirmProfile);
    Button("ibutton7", 35, 200, 150, 45, "Create", OpenCreateProfile);
    Button("ibutton8", 195, 200, 150, 45, "Delete", DeleteProfile);
    Place(profile, 350, 140, 600);
    // Filling at build time shows the saved profiles and selects the current player. If no valid
    // profile file is found, playerName becomes "?".
    Gui_FillList(list, "data/players");

    // 4. A new player.
    char welcome[kGuiTextSize];
    // The Welcome text followed by "!", cut to fit kGuiTextSize.
    std::snprintf(welcome, sizeof(welcome), "%s!", GetText("Welcome"));
    GuiElement& create = Window("iw_create", 0, 0, 380, 350, welcome);
    Add(kYellow, "ittt", 40, 50, 300, 60, GetText("Enter_your_name"));
    Add(kEdit, "ieditn", 50, 100, 280, 60, "");
    Button("ibutton9", 40, 250, 300, 60, "OK", ConfirmCreateProfile);
    // Same size and rest position as the player list, so the two windows take the same spot.
    Place(create, 350, 140, 600, false, OnCreateWindowFrame);

    // 5. The main menu.
    GuiElement& menu = Window("iw_main_menu", 0, 0, 382, 340, "");
    Button("ibutton1", 40, 50, 300, 60, "Start_Game", OpenStartGame).tint = 0xFF00FF00;
    Button("ibutton2", 50, 150, 280, 50, "Options", OpenOptions);
    Button("ibutton3", 50, 210, 280, 50, "Awards", OpenAwards);
    Button("ibutton4", 50, 270, 280, 50, "Exit", OpenExit);
    Place(menu, 400, 170, 600);

    // 6. New game or continue.
    GuiElement& start = Window("iw_start_game", 0, 0, 380, 380, GetText("Start_Game"));
    Button("ibutton661", 50, 300, 280, 50, "Back", BackToMainMenu);
    Add(kImage, "ippp", 64, 20, 128, 128, "mbg");
    Button("ibutton662", 40, 210, 300, 60, "New_Game", NewGame);
    Button("ibutton663", 40, 140, 300, 60, "Continue", ContinueGame);
    // Modal, through Place's fifth argument, as are the awards, shop, options, pause, results and
    // exit windows.
    Place(start, 210, 120, 600, true);

    // 7. Awards (made at its place: children in canvas positions).
    GuiElement& aw = Window("iw_aw", 20, 30, 760, 540, GetText("Awards"));
    Add(kWhiteText, "i44165", 360, 460, 0, 0, GetText("Score"));
    Add(kGreen, "inum_scoreaw", 440, 460, 0, 0, "33");
    Button("ibut_mma", 270, 500, 260, 50, "OK", CloseAwards);
    Add(kGreen, "inewaward", 400, 70, 0, 0, GetText("newaward"), false);
    // Placed at the spot it was built at, with y already 30, so it does not move when shown.
    Place(aw, 20, 30, 30, true, DrawAwardsWindow);

    // 8. The map screen's panel (made at its place).
    GuiElement& map = Window("iw_map", 20, 25, 760, 560, "");
    Button("ibutton441", 60, 485, 280, 60, "Menu", BackToMainMenu);
    Button("ibutton442", 460, 485, 280, 60, "Play", PlayDay).tint = 0xFF00FF00;
    Add(kImage, "img2", 20, 270, 0, 0, "sbg");
    Add(kImage, "img3", 50, 90, 0, 0, "gcaption");
    Add(kImage, "img1", 80, 74, 0, 0, "cal");
    Add(kWhiteText, "i441", 110, 185, 0, 0, GetText("Score"));
    Add(kWhiteText, "i442", 110, 215, 0, 0, GetText("Money"));
    Add(kYellow, "i443", 130, 104, 0, 0, GetText("Day"));
    Add(kWhiteText, "inum_day", 184, 108, 0, 0, "");
    Add(kGreen, "inum_score", 190, 185, 0, 0, "");
    Add(kGreen, "inum_money", 190, 215, 0, 0, "");
    // Like the awards window, built and placed at the same position.
    Place(map, 20, 25, 25);

    // 9. The group-photo round, with its way out.
    GuiElement& mini = Window("iw_mini", 0, 0, 800, 600, "");
    Button("i992221", 500, 540, 260, 40, "Skip", GoToMap);
    // GroupPhoto_Frame is handed to the window as its onFrame handler. Skip goes straight to the
    // map.
    Place(mini, 0, 0, 0, false, GroupPhoto_Frame);

    // 10. The shop (made at its place).
    GuiElement& shop = Window("iw_shop", 40, 30, 720, 200, GetText("Upgrades"));
    // Back to the map. Shop_Frame hides it while a purchase is pending.
    Button("ibuttonok", 220, 520, 280, 60, "OK", GoToMap);
    // Buy and Cancel start hidden. Shop_Frame shows them while an upgrade is picked, and
    // CancelUpgrade hides them again.
    Button("ibuttonbuy", 520, 80, 200, 50, "Buy", BuyUpgrade, false);
    Button("ibuttoncancel", 530, 140, 180, 40, "Cancel", CancelUpgrade, false);
    Add(kWhiteText, "i44df2", 590, 530, 0, 0, GetText("Money"));
    // The money, title, price and description texts are rewritten by Shop_Frame on every frame.
    Add(kGreen, "inum_money2", 670, 530, 0, 0, "");
    Add(kWhiteText, "is_type", 400, 80, 0, 0, "");
    Add(kGreen, "is_cost", 400, 120, 0, 0, "");
    Add(kYellow, "is_desc", 400, 180, 0, 0, "");
    Place(shop, 40, 30, 30, true);

    // 11. Options.
    GuiElement& options = Window("iw_options", 0, 0, 440, 360, GetText("Options"));
    Add(kYellow, "itext1", 25, 80, 200, 60, GetText("Music_Volume"));
    Add(kYellow, "itext2", 25, 140, 200, 60, GetText("Sound_Effects"));
    Add(kYellow, "itext3", 75, 210, 200, 60, GetText("Full_Screen"));
    Button("ibutton11", 70, 260, 300, 60, "OK", CloseOptions);
    // Options_ApplyLive reads these three on each frame while the options are open. The box means
    // full screen, so checked gives windowed 0.
    Add(kCheckBox, "icheck_fs", 280, 200, 48, 48, "");
    Add(kSlider, "ibar_mvol", 250, 65, 100, 60, "");
    Add(kSlider, "ibar_svol", 250, 125, 100, 60, "");
    Place(options, 180, 120, 120, true);

    // 12. The in-game panel.
    GuiElement& game = Window("iw_main_game", 0, 0, 800, 600, "");
    // Day_Frame hides these four labels during the group-photo round. It writes Expert into
    // itext99 once the target is met.
    Add(kWhiteText, "itext99", 480, 495, 200, 60, GetText("Target"));
    Add(kWhiteText, "itext100", 480, 520, 200, 60, GetText("Money"));
    Add(kYellow, "itext_cash", 560, 520, 200, 60, "0");
    Add(kYellow, "itext_target", 560, 495, 200, 60, "0");
    Button("ibutton99", 520, 550, 180, 40, "Menu", OpenPause);
    // Built hidden, as a modal, text-only button that opens the pause window when clicked.
    GuiElement& sorry = Button("isorry", 200, 200, 400, 60, "Sorry", OpenPause, false);
    sorry.textOnly = 1;
    sorry.modal = 1;
    Place(game, 0, 0, 0);

    // 13. Pause.
    GuiElement& pause = Window("iw_pause", 0, 0, 380, 320, GetText("Pause"));
    Button("ibutton201", 40, 40, 300, 60, "Continue", ClosePause);
    Button("ibutton202", 50, 110, 280, 50, "Play_Again", PlayAgain);
    Button("ibutton203", 50, 170, 280, 50, "Options", OpenOptions);
    Button("ibutton204", 50, 230, 280, 50, "Main_Menu", GoToMap);
    Place(pause, 210, 140, 600, true);

    // 14. Results of a day.
    GuiElement& fin = Window("iw_fin", 0, 0, 400, 320, GetText("Results"));
    Button("ibutton7201", 50, 220, 300, 60, "Continue", NextDay);
    Add(kYellow, "itext_daesh", 200, 80, 0, 0, GetText("Earnings"));
    Add(kMoney, "itext_earn", 200, 120, 0, 0, "");
    Add(kImage, "imgsa1", 30, 70, 0, 0, "cal");
    Add(kImage, "expert", 255, 70, 0, 0, "expert");
    // Same position as "expert", but built hidden.
    Add(kImage, "exprich", 255, 70, 0, 0, "exprich", false);
    Add(kWhiteText, "itext_expert", 300, 50, 0, 0, "");
    Add(kWhiteText, "itext_eddddd", 80, 50, 0, 0, GetText("Day"));
    Add(kGreen, "inum_dayd", 78, 100, 0, 0, "");
    // Rests at (200, 140) and starts at y 600.
    Place(fin, 200, 140, 600, true);

    // 15. Leaving the game.
    GuiElement& exitWindow = Window("iw_exit", 0, 0, 400, 220, GetText("Exit"));
    Add(kYellow, "itext222", 40, 60, 320, 60, GetText("Are_you_sure?"));
    Button("ibutton2201", 40, 120, 160, 50, "Yes", ConfirmExit);
    // No returns to the main menu. Only Yes runs ConfirmExit.
    Button("ibutton2202", 200, 120, 160, 50, "No", BackToMainMenu);
    Place(exitWindow, 200, 160, 600, true);
}
