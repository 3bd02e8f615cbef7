// The profile window's list, creating and deleting players, and the options
// window's live settings. The files themselves are options_files.cpp.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/engine.h"
#include "game/interface/gui.h"
#include "game/interface/handlers.h"
#include "game/interface/options_files.h"
#include "game/shell/registry.h"
#include "game/shell/save_folder.h"
#include "game/shell/shell.h"
#include "game/shell/sound.h"
#include "game/studio/state.h"

namespace {

constexpr std::size_t kExtensionLength = 4;  // ".cfg"

void CopyEntry(char (&dest)[kGuiTextSize], const char* text, std::size_t n) {
    if (n > kGuiTextSize - 1) n = kGuiTextSize - 1;
    std::memcpy(dest, text, n);
    dest[n] = 0;
}

int VolumePercent(float volume) { return static_cast<int>(volume * 100); }

}  // namespace

void Gui_FillList(GuiElement& list, const char* folder) {
    list.itemCount = 0;
    const std::string path = SaveFolder_Path(folder);
    const char* file = path.empty() ? nullptr : engine->Resource_EnumFiles((path + "/*").c_str());
    if (!file) {
        CopyName(playerName, "?");
        return;
    }
    for (; file; file = engine->Resource_EnumFiles(nullptr)) {
        const char* slash = std::strrchr(file, '/');
        const char* base = slash ? slash + 1 : file;
        const std::size_t len = std::strlen(base);
        if (len <= kExtensionLength) continue;  // no name left
        char name[kGuiTextSize] = {};
        CopyEntry(name, base, len - kExtensionLength);
        // Only names a profile can have: this also passes over the
        // temporary files of an interrupted save.
        if (!IsValidPlayerName(name)) continue;
        // The list holds 260 entries; the rest of the folder is not shown.
        if (list.itemCount >= kGuiListCapacity) continue;
        CopyEntry(list.items[list.itemCount], name, std::strlen(name));
        ++list.itemCount;
    }
    if (list.itemCount == 0) {
        CopyName(playerName, "?");
        return;
    }
    for (std::int32_t i = 0; i < list.itemCount; ++i) {
        if (std::strcmp(list.items[i], playerName) != 0) continue;
        list.selected = i;
        list.scroll = static_cast<float>(i - 2);
        if (list.scroll < 0) list.scroll = 0;
        if (list.scroll >= list.itemCount - 5) list.scroll = static_cast<float>(list.itemCount - 5);
        break;
    }
    // A list that shrank since it was last shown keeps its rows in range.
    if (list.scroll > list.itemCount - 5) list.scroll = static_cast<float>(list.itemCount - 5);
    if (list.itemCount < 5 || list.scroll < 0) list.scroll = 0;
}

void Profile_Create() {
    char name[kGuiTextSize];
    std::snprintf(name, sizeof(name), "%s", Gui_GetText("ieditn"));
    if (Profile_Exists(name)) return;  // the window stays with the name in it

    Gui_Open("iw_main_menu");
    Gui_SetVisible("iw_sp", true);
    Gui_SetY("iw_sp", -10);
    Gui_SetVisible("iw_create", false);

    GuiElement& list = Gui_Element("ilist1");
    if (name[0] && IsValidPlayerName(name)) {
        SelectPlayer(name);  // no file yet: a new profile's values
        const bool saved = Profile_Write();
        Options_Write();
        Gui_FillList(list, kPlayersFolder);
        // A folder that takes no saves (the player was told) must not bring
        // the name window back forever: play on with the name, unsaved.
        if (!saved) CopyName(playerName, name);
        return;
    }
    if (list.itemCount == 0) CopyName(playerName, "?");
}

void Profile_Delete() {
    GuiElement& list = Gui_Element("ilist1");
    if (list.itemCount <= 0) return;
    if (list.selected >= 0 && list.selected < list.itemCount &&
        IsValidPlayerName(list.items[list.selected])) {
        const std::string rel =
            std::string(kPlayersFolder) + "/" + list.items[list.selected] + ".cfg";
        std::remove(SaveFolder_Path(rel.c_str()).c_str());
    }
    Gui_FillList(list, kPlayersFolder);
    if (list.selected > list.itemCount - 1) list.selected = list.itemCount - 1;
    if (!Profile_Exists(playerName) && list.itemCount > 0 && list.selected >= 0)
        SelectPlayer(list.items[list.selected]);
}

void Options_ApplyLive() {
    if (!optionsOpen) return;
    soundVolume = Gui_GetValue("ibar_svol");
    musicVolume = Gui_GetValue("ibar_mvol");
    windowed = Gui_GetChecked("icheck_fs") ? 0 : 1;
    musicRegistry.volume = VolumePercent(musicVolume);
    soundRegistry.volume = VolumePercent(soundVolume);
    ApplyRegistryVolume(musicRegistry);
}
