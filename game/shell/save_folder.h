// Where the game keeps the files it writes: the options, the players and
// its log.
//
// The game names them as it always has, inside its data folder:
// "data/config/options.cfg", "data/players/Anna.cfg". A copy whose data
// folder is writable (the build tree, an unpacked archive) keeps them right
// there. An installed copy, or one whose data folder is read-only, keeps them
// in the user's own folder, $XDG_DATA_HOME/shutterjam/ (by default
// ~/.local/share/shutterjam/), which then stands for "data/":
// ~/.local/share/shutterjam/config/options.cfg, .../players/Anna.cfg.
// Folders are made by the first write; names and byte layouts do not change.
#pragma once

#include <string>

// What the choice depends on, gathered once at start.
struct SaveFolderFacts {
    std::string programFolder;  // the engine's folder, ending in '/'
    bool installed = false;     // the program runs from an installed layout
    bool dataWritable = false;  // programFolder + "data" may be written
    std::string xdgDataHome;    // "" when unset
    std::string home;           // "" when unknown
};

// The save folder for these facts, ending in '/'.
std::string SaveFolder_Choose(const SaveFolderFacts& facts);

// Decides the save folder for this run from the engine's folder, the
// executable and the environment, and logs the choice.
void SaveFolder_Decide();
// The same from facts gathered elsewhere.
void SaveFolder_Decide(const SaveFolderFacts& facts);
// Forgets the decision: names resolve inside the engine's folder again.
void SaveFolder_Reset();

// The folder decided, ending in '/'; before a decision, the data folder in
// the engine's folder.
std::string SaveFolder();
// The absolute path of a name inside the data folder ("data/config/
// options.cfg", "data/players"), in the save folder. Other names resolve
// like every other file of the game (Resource_MakePath).
std::string SaveFolder_Path(const char* name);
