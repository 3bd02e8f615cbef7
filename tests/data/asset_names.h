// Every name the game looks up in its data folder, with the sizes it fixes.
#pragma once

#include <string>
#include <vector>

namespace datatest {

// The 133 static pictures (static texture pack), in the game's own order.
inline const std::vector<std::string> kStaticNames = {
    "check", "mmm", "bg", "bga", "tit", "girl", "place0", "place1", "place2", "dark", "sun", "cloud1",
    "vitrina", "pult", "podium", "col1", "col2", "col3", "col4", "bg1", "bg2", "bg3", "bg4",
    "ram1", "ram2", "ram3", "ram4", "ram1a", "ram2a", "ram3a", "ram4a", "ram1b", "ram2b", "ram3b", "ram4b",
    "lister1", "lister2", "lister3", "obl", "baks", "trash1", "trash2", "table1", "table2", "money", "moneya",
    "hand", "eyes", "bstol1", "bstol2", "bstol3", "pstol1", "pstol2", "pstol3", "print1", "print2", "print3",
    "photo1", "photo2", "photo3", "ubox", "paper", "psun", "lcolor", "lbase", "pcolor", "pbase", "prog",
    "progbase", "ind", "inde", "shadow", "heart", "clock", "ruler", "gui", "scr", "hint", "hint_up", "hint_rt",
    "hint_dn", "hint_lt", "mesto",
    "mesto_boy", "mesto_woman", "mesto_man", "mesto_model", "mesto_audio", "mesto_lady", "mesto_oldman", "mesto_black", "mesto_girl", "mesto_vip", 
    "group", "gbutton", "gcaption", "gdecor", "gcorner", "gwin", "gborder",
    "gborder2", "gcheckbox1", "gcheckbox2", "gbar", "gsel", "prof", "mbg", "sbg", "cal", "expert", "exprich",
    "uphoto", "upgrade", "awardbg", "awards", "awardbg2", "award1", "award2", "award3", "award4", "award5",
    "award6", "award7", "award8", "page1", "page2", "page3", "psnd", "psmoke", "pflash", "pwow", "pwork", "pcur",
};

// The 54 animation strips (dynamic texture pack).
inline std::vector<std::string> DynamicNames() {
    // Fourteen strips are listed one by one; the loop below adds the rest, so the count of 54
    // holds only while both parts stay in step.
    std::vector<std::string> names = {"gg_stand", "gg_move", "gg_action", "think", "feel_0", "feel_1", "feel_2",
                                      "feel_3", "feel_4", "pig", "cat", "dog", "palm", "baks"};
    // Ten visitor kinds times four states add 40 names such as "boy_stand" or "vip_thanks", giving
    // 14 + 40 = 54 in all.
    for (const char* kind : {"boy", "woman", "man", "model", "audio", "lady", "oldman", "black", "girl", "vip"})
        for (const char* state : {"stand", "joke", "angry", "thanks"})
            names.push_back(std::string(kind) + "_" + state);
    // A fresh vector is built on each call, so callers may change it freely.
    return names;
}

// Seventeen sound names. The sound folder must hold exactly these, each as a file with a
// three-letter extension, and nothing else.
inline const std::vector<std::string> kSoundNames = {
    "click", "select", "move", "list", "type", "end", "num", "cam1", "paper",
    "cash", "trash", "tick", "clap", "match", "pig", "visitor", "bark",
};
// The music folder is checked the same way against these four names.
inline const std::vector<std::string> kMusicNames = {"menu", "game1", "game2", "game3"};

// Pairs a picture or strip name with the pixel size the tests expect of it.
struct FixedSize {
    // Must match an entry of the name lists above to refer to a shipped picture.
    std::string name;
    // Pixel sizes; for animation strips these describe one frame, not the whole strip.
    int width, height;
};

// Static pictures whose size the game's drawing fixes (hit boxes, offsets, full screens).
inline const std::vector<FixedSize> kStaticSizes = {
    {"tit", 256, 256},     {"place0", 800, 600},  {"place1", 800, 600},  {"place2", 800, 600},
    {"mmm", 800, 600},     {"bg", 800, 600},      {"dark", 800, 600},    {"scr", 800, 600},
    {"awards", 800, 600},  {"page1", 800, 600},   {"page2", 800, 600},   {"page3", 800, 600},
    {"lister1", 100, 150}, {"lister2", 100, 150}, {"lister3", 100, 150}, {"trash1", 64, 64},
    {"trash2", 64, 64},    {"table1", 192, 96},   {"eyes", 128, 128},    {"bstol1", 96, 96},
    {"bstol2", 96, 96},    {"bstol3", 96, 96},    {"pstol1", 96, 96},    {"pstol2", 96, 96},
    {"pstol3", 96, 96},    {"photo1", 192, 192},  {"photo2", 192, 192},  {"photo3", 192, 192},
    {"shadow", 192, 192},  {"ruler", 96, 96},     {"gui", 320, 192},     {"hint", 256, 192},
    {"mesto", 64, 64},     {"gcheckbox1", 48, 48}, {"gcheckbox2", 48, 48}, {"awardbg", 128, 128},
    {"award1", 128, 128},  {"award2", 128, 128},  {"award3", 128, 128},  {"award4", 128, 128},
    {"award5", 128, 128},  {"award6", 128, 128},  {"award7", 128, 128},  {"award8", 128, 128},
    {"psnd", 32, 32},      {"psmoke", 32, 32},    {"pflash", 32, 32},    {"pwow", 32, 32},
    {"pwork", 32, 32},     {"pcur", 32, 32},
    {"mesto_boy", 52, 52}, {"mesto_woman", 52, 52}, {"mesto_man", 52, 52}, {"mesto_model", 52, 52},
    {"mesto_audio", 52, 52}, {"mesto_lady", 52, 52}, {"mesto_oldman", 52, 52}, {"mesto_black", 52, 52},
    {"mesto_girl", 52, 52}, {"mesto_vip", 52, 52},
};

// Animation strips whose frame size is fixed.
inline std::vector<FixedSize> DynamicFrameSizes() {
    // Six strips have their own sizes; gg_stand, gg_move and gg_action are listed here so the
    // filter below can skip every "gg_" name.
    std::vector<FixedSize> out = {{"gg_stand", 192, 192}, {"gg_move", 192, 192}, {"gg_action", 192, 192},
                                  {"think", 96, 96},      {"pig", 128, 128},     {"dog", 64, 64}};
    // rfind(prefix, 0) == 0 is a starts-with test. Only names holding '_' that start with neither
    // "gg_" nor "feel_" pass, which leaves the 40 visitor strips; "cat", "palm" and "baks" have no
    // underscore and get no fixed size.
    for (const std::string& n : DynamicNames())
        if (n.find('_') != std::string::npos && n.rfind("gg_", 0) != 0 && n.rfind("feel_", 0) != 0)
            out.push_back({n, 192, 192});
    // 6 listed plus 40 visitor strips makes 46 entries.
    return out;
}

// The 98 string-table keys the game looks up.
inline const std::vector<std::string> kStringKeys = {
    "Shutter_Jam", "Loading...", "Click_anywhere_to_play", "Welcome", "Click_here_to_select_player", "Players",
    "Create", "Delete", "OK", "Enter_your_name", "Start_Game", "Options", "Awards", "Exit", "Back", "New_Game",
    "Continue", "Music_Volume", "Sound_Effects", "Full_Screen", "Are_you_sure?", "Yes", "No", "Menu", "Play",
    "Day", "Score", "Money", "Click_here_for_upgrades", "Upgrades", "Upgrade", "Price:", "Buy", "Cancel",
    "shop_nomoney", "shop_print2", "shop_print3", "shop_photo2", "shop_photo3", "shop_lister2", "shop_lister3",
    "shop_pstol2", "shop_pstol3", "shop_bstol2", "shop_bstol3", "shop_table2", "shop_trash2", "shop_sel",
    "desc_print", "desc_photo", "desc_lister", "desc_pstol", "desc_bstol", "desc_table", "desc_trash",
    "desc_sel", "Get_Ready!", "Open", "Closed", "Target", "Expert", "Sorry", "Pause", "Play_Again", "Main_Menu",
    "Results", "Earnings", "Hint", "hint1", "hint2", "hint3", "hint4", "hint5", "hint6", "hint7", "hint8",
    "hint9", "hint10", "hint11", "Good_Job!", "Click_to_continue", "Skip", "newaward", "award1", "award2",
    "award3", "award4", "award5", "award6", "award7", "award8", "finish", "com1", "com2", "com3", "com4",
    "com5", "com6",
};

}  // namespace datatest
