/*
 * Decides where settings and saves go and maps "data/" names there. SaveFolder_Decide gathers
 * facts from the engine, the environment and the account, and SaveFolder_Choose turns them into a
 * folder. The choice is the program's data folder when the game is not installed and that folder
 * is writable, otherwise XDG_DATA_HOME, then ~/.local/share, and finally the data folder again.
 * Before Decide runs, or after Reset, SaveFolder uses the engine's data folder.
 */
#include "game/shell/save_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "game/shell/shell.h"
#include "platform/window/services.h"

namespace {

constexpr std::string_view kDataPrefix = "data/";
constexpr const char* kUserFolderName = "shutterjam/";

std::string decided;  // empty until SaveFolder_Decide

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string EngineFolder() {
    const char* p = engine ? engine->Resource_MakePath(nullptr) : nullptr;
    return p ? std::string(p) : std::string();
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    // No HOME (a service, a bare environment): the account's own entry.
    passwd entry {};
    passwd* found = nullptr;
    char buf[4096];
    // Returns 0 with `found` null when the account has no entry, so both are checked.
    if (getpwuid_r(getuid(), &entry, buf, sizeof(buf), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

std::string SaveFolder_Choose(const SaveFolderFacts& facts) {
    // A program folder of "/opt/sj" gives "/opt/sj/data/".
    const std::string beside = WithSlash(facts.programFolder) + std::string(kDataPrefix);
    if (!facts.installed && facts.dataWritable) return beside;
    // Only an absolute XDG_DATA_HOME counts; a relative one is ignored.
    if (facts.xdgDataHome.size() > 0 && facts.xdgDataHome[0] == '/')
        return WithSlash(facts.xdgDataHome) + kUserFolderName;
    if (facts.home.size() > 0 && facts.home[0] == '/')
        return WithSlash(facts.home) + ".local/share/" + kUserFolderName;
    // Nowhere else to go: the data folder, whose failures the writers report.
    return beside;
}

void SaveFolder_Decide() {
    SaveFolderFacts facts;
    facts.programFolder = EngineFolder();
    facts.installed = platform::FindProgramFolder().installed;
    facts.dataWritable =
        ::access((facts.programFolder + "data").c_str(), W_OK) == 0;
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) facts.xdgDataHome = xdg;
    facts.home = HomeFolder();
    SaveFolder_Decide(facts);
}

void SaveFolder_Decide(const SaveFolderFacts& facts) {
    decided = SaveFolder_Choose(facts);
    if (engine) engine->System_Log("Settings and saves: %s", decided.c_str());
}

void SaveFolder_Reset() { decided.clear(); }

std::string SaveFolder() {
    // With no engine path this returns "", and SaveFolder_Path then returns "" too.
    if (!decided.empty()) return decided;
    const std::string folder = EngineFolder();
    return folder.empty() ? folder : folder + std::string(kDataPrefix);
}

std::string SaveFolder_Path(const char* name) {
    if (!name) return {};
    const std::string_view n(name);
    // "data/save1.sav" becomes the save folder plus "save1.sav"; any other name resolves through
    // the engine.
    if (n.substr(0, kDataPrefix.size()) == kDataPrefix) {
        const std::string folder = SaveFolder();
        return folder.empty() ? folder : folder + std::string(n.substr(kDataPrefix.size()));
    }
    const char* p = engine ? engine->Resource_MakePath(name) : nullptr;
    return p ? std::string(p) : std::string();
}
