// The options file ("data/config/options.cfg", 269 bytes) and the profile
// files ("data/players/<name>.cfg", 1,859 bytes): little-endian, packed, no
// header. Both live in the save folder (game/shell/save_folder.h).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t kOptionsFileSize = 269;
constexpr std::size_t kProfileFileSize = 1859;
constexpr int kMaxPlayerNameLength = 12;

extern const char* const kOptionsFile;   // "data/config/options.cfg"
extern const char* const kPlayersFolder; // "data/players"

// Reads windowed, both volumes and the player name. A missing or short file
// gives the defaults (windowed, both volumes 0.7, no player "?"); a name
// that is not 1 to 12 letters and digits becomes "?". False when the
// defaults were used.
bool Options_Read();
// The options from the file's bytes, as Options_Read takes them; false (and
// nothing changed) when they are too few.
bool Options_FromBytes(const std::uint8_t* data, std::size_t size);
// Writes the options through a temporary file renamed over the old one, so
// a failed write leaves the old file as it was. False on failure.
bool Options_Write();

// Plays this run in a window (true) or full screen without making that the
// saved choice: Options_Write keeps writing the choice read from the file
// until the player picks another mode in the options. Options_Read ends it.
void Options_SetWindowedForThisRun(bool windowedNow);

// Removes what saves cut short by a crash or a kill left behind: the
// temporary files (".<file>.XXXXXX") of the options and of every profile.
// Run at start, before anything is saved. The number removed.
int RemoveStaleSaves();

// 1 to 12 letters and digits: the only names that form profile paths.
bool IsValidPlayerName(const char* name);

// Whether the profile file of that name exists (false for invalid names).
bool Profile_Exists(const char* name);
// Reads the profile of playerName when it exists and is whole; otherwise
// the values stay. False when nothing was read.
bool Profile_Read();
// The profile values from a file's bytes, every value brought into range;
// false (and nothing changed) when they are too few.
bool Profile_FromBytes(const std::uint8_t* data, std::size_t size);
// Makes the profile in memory playerName's, so that nothing can save one
// player's values under another's name: its file when it reads, else a new
// profile's values (hints cleared). A file that exists but cannot be read
// whole is kept aside as "<name>.cfg.damaged", the player is told, and the
// player starts anew at day 1 (written at once, so the name stays listed).
// True when the file was read.
bool Profile_Load();
// playerName = name, then Profile_Load: every change of player goes here.
void SelectPlayer(const char* name);
// Writes the profile of playerName (not for "" or "?") the same safe way as
// Options_Write. False when nothing was written.
bool Profile_Write();
