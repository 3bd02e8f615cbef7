#include "game/interface/options_files.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/shell/report.h"
#include "game/shell/save_folder.h"
#include "game/shell/shell.h"
#include "game/studio/hints.h"
#include "game/studio/state.h"

const char* const kOptionsFile = "data/config/options.cfg";
const char* const kPlayersFolder = "data/players";

namespace {

constexpr float kDefaultVolume = 0.7f;
constexpr std::size_t kNameOffsetInOptions = 9;

std::string MakePath(const char* relative) { return SaveFolder_Path(relative); }

// Reads at most `limit` bytes of a regular file; false when it cannot be
// opened or read.
bool ReadFile(const std::string& path, std::uint8_t* out, std::size_t limit,
              std::size_t* got) {
    *got = 0;
    if (path.empty()) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    while (*got < limit) {
        const ssize_t r = ::read(fd, out + *got, limit - *got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        *got += std::size_t(r);
    }
    ::close(fd);
    return true;
}

// The temporary name of a save of `path`: "." + its file name + ".XXXXXX".
constexpr const char* kTempSuffix = ".XXXXXX";
constexpr std::size_t kTempSuffixLength = 7;

// Whether a file name in the config or players folder is the temporary of
// one of our saves.
bool IsSaveTemporary(const std::string& name) {
    if (name.size() < 1 + kTempSuffixLength || name[0] != '.') return false;
    const std::size_t dot = name.size() - kTempSuffixLength;
    if (name[dot] != '.') return false;
    for (std::size_t i = dot + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    const std::string file = name.substr(1, dot - 1);
    if (file == "options.cfg") return true;
    if (file.size() <= 4 || file.compare(file.size() - 4, 4, ".cfg") != 0) return false;
    return IsValidPlayerName(file.substr(0, file.size() - 4).c_str());
}

// mkdir -p for the folder part of path.
bool MakeParentFolders(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return true;
    const std::string folder = path.substr(0, slash);
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    if (!MakeParentFolders(folder)) return false;
    return ::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

// Writes the whole file under a temporary name in the same folder and
// renames it over the old one: readers see the old or the new file, never a
// part, and a failure leaves the old one untouched.
// 0, or the errno of the step that failed.
int WriteFileAtomically(const std::string& path, const std::uint8_t* data,
                        std::size_t size) {
    if (path.empty()) return ENOENT;
    if (!MakeParentFolders(path)) return errno ? errno : ENOTDIR;
    const std::size_t slash = path.rfind('/');
    std::string tmp = path.substr(0, slash + 1) + "." +
                      path.substr(slash + 1) + kTempSuffix;
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return errno;
    int error = 0;
    std::size_t done = 0;
    while (!error && done < size) {
        const ssize_t w = ::write(fd, data + done, size - done);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) error = errno;
        else if (w == 0) error = ENOSPC;
        else done += std::size_t(w);
    }
    if (!error && ::fchmod(fd, 0644) != 0) error = errno;
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(tmp.c_str(), path.c_str()) != 0) error = errno;
    if (error) ::unlink(tmp.c_str());
    return error;
}

// Set while saving fails, so the player hears of it once, not at every
// save, and again after a save has worked in between.
bool saveFailing = false;

bool WriteFileSafely(const std::string& path, const std::uint8_t* data,
                     std::size_t size) {
    if (path.empty()) return false;  // no engine, no folder: nothing to save to
    const int error = WriteFileAtomically(path, data, size);
    if (!error) {
        saveFailing = false;
        return true;
    }
    Log_Line("Could not save %s: %s", path.c_str(), std::strerror(error));
    if (!saveFailing)
        TellPlayer("Your progress could not be saved: %s (%s). The last saved "
                   "game is kept; free some disk space or make the folder "
                   "writable.",
                   std::strerror(error), path.c_str());
    saveFailing = true;
    return false;
}

void PutI32(std::uint8_t* p, std::int32_t v) {
    const auto u = std::uint32_t(v);
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(u >> (8 * i));
}
std::int32_t GetI32(const std::uint8_t* p) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(p[i]) << (8 * i);
    return std::int32_t(u);
}
void PutF32(std::uint8_t* p, float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    PutI32(p, std::int32_t(u));
}
float GetF32(const std::uint8_t* p) {
    const auto u = std::uint32_t(GetI32(p));
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}

float SaneVolume(float v) {
    if (!std::isfinite(v)) return kDefaultVolume;
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

std::int32_t Clamp(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

std::string ProfilePath(const char* name) {
    if (!IsValidPlayerName(name)) return {};
    std::string rel = std::string(kPlayersFolder) + "/" + name + ".cfg";
    return MakePath(rel.c_str());
}

// Renames a damaged file to path + ".damaged" (or ".damaged2" and on when
// that is taken, so an older one is never overwritten). The new name, or
// empty when the file could not be moved.
std::string SetAside(const std::string& path) {
    for (int n = 1; n < 100; ++n) {
        std::string aside = path + ".damaged";
        if (n > 1) aside += std::to_string(n);
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        break;
    }
    return {};
}

int windowedForThisRun = -1;  // -1: the mode is the saved choice
std::uint8_t savedWindowed = 1;

void SetOptionDefaults() {
    windowed = 1;
    soundVolume = kDefaultVolume;
    musicVolume = kDefaultVolume;
    CopyName(playerName, "?");
}

}  // namespace

int RemoveStaleSaves() {
    int removed = 0;
    for (const char* folder : {"data/config", kPlayersFolder}) {
        const std::string dir = MakePath(folder);
        DIR* d = dir.empty() ? nullptr : ::opendir(dir.c_str());
        if (!d) continue;
        while (const dirent* e = ::readdir(d)) {
            if (!IsSaveTemporary(e->d_name)) continue;
            const std::string path = dir + "/" + e->d_name;
            if (::unlink(path.c_str()) == 0) {
                ++removed;
                Log_Line("Removed %s, left by a save that was cut short", path.c_str());
            }
        }
        ::closedir(d);
    }
    return removed;
}

bool IsValidPlayerName(const char* name) {
    if (!name) return false;
    const std::size_t n = std::strlen(name);
    if (n < 1 || n > std::size_t(kMaxPlayerNameLength)) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!IsNameChar(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

bool Options_Read() {
    windowedForThisRun = -1;
    std::string path = MakePath(kOptionsFile);
    // A user's own folder starts from the options the game ships with.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT && engine) {
        if (const char* shipped = engine->Resource_MakePath(kOptionsFile)) path = shipped;
    }
    std::uint8_t buf[kOptionsFileSize] = {};
    std::size_t got = 0;
    if (!ReadFile(path, buf, sizeof(buf), &got) ||
        !Options_FromBytes(buf, got)) {
        SetOptionDefaults();
        return false;
    }
    return true;
}

bool Options_FromBytes(const std::uint8_t* buf, std::size_t size) {
    if (!buf || size < kOptionsFileSize) return false;
    windowed = buf[0] ? 1 : 0;
    soundVolume = SaneVolume(GetF32(buf + 1));
    musicVolume = SaneVolume(GetF32(buf + 5));
    char name[kNameBufferSize] = {};
    std::memcpy(name, buf + kNameOffsetInOptions, kNameBufferSize - 1);
    CopyName(playerName, IsValidPlayerName(name) ? name : "?");
    return true;
}

void Options_SetWindowedForThisRun(bool windowedNow) {
    savedWindowed = windowed;
    windowedForThisRun = windowedNow ? 1 : 0;
    windowed = std::uint8_t(windowedForThisRun);
}

bool Options_Write() {
    std::uint8_t buf[kOptionsFileSize] = {};
    buf[0] = windowed;
    if (windowedForThisRun >= 0) {
        if (windowed == windowedForThisRun)
            buf[0] = savedWindowed;
        else
            windowedForThisRun = -1;  // the player's own choice from now on
    }
    PutF32(buf + 1, soundVolume);
    PutF32(buf + 5, musicVolume);
    // The name up to its terminator; the rest of the field stays zero.
    const std::size_t n = strnlen(playerName, kNameBufferSize - 1);
    std::memcpy(buf + kNameOffsetInOptions, playerName, n);
    return WriteFileSafely(MakePath(kOptionsFile), buf, sizeof(buf));
}

bool Profile_Exists(const char* name) {
    const std::string path = ProfilePath(name);
    if (path.empty()) return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Profile_Read() {
    if (!Profile_Exists(playerName)) return false;
    std::uint8_t buf[kProfileFileSize] = {};
    std::size_t got = 0;
    // A short file is damaged: keep what is in memory rather than a mix.
    return ReadFile(ProfilePath(playerName), buf, sizeof(buf), &got) &&
           Profile_FromBytes(buf, got);
}

bool Profile_FromBytes(const std::uint8_t* buf, std::size_t size) {
    if (!buf || size < kProfileFileSize) return false;
    currentDay = Clamp(GetI32(buf + 0), 1, kLastDay + 1);
    daysInPlace = Clamp(GetI32(buf + 4), 0, kLastDay);
    // Play never makes either negative.
    totalScore = Clamp(GetI32(buf + 8), 0, std::numeric_limits<std::int32_t>::max());
    totalMoney = Clamp(GetI32(buf + 12), 0, std::numeric_limits<std::int32_t>::max());
    placeIndex = Clamp(GetI32(buf + 16), 0, 2);
    std::size_t at = 20;
    for (int i = 0; i < kStationLevelCount; ++i, at += kNameBufferSize) {
        char name[kNameBufferSize] = {};
        std::memcpy(name, buf + at, kNameBufferSize - 1);
        CopyName(stationLevelNames[i], name);
    }
    for (int i = 0; i < kAwardCount; ++i) awardEarned[i] = buf[at++] ? 1 : 0;
    for (int i = 0; i < kHintCount; ++i) hintSeen[i] = buf[at++] ? 1 : 0;
    return true;
}

bool Profile_Load() {
    if (Profile_Read()) return true;
    const bool damaged = Profile_Exists(playerName);
    ResetProfileValues();
    Hints_Clear();
    if (!damaged) return false;
    const std::string path = ProfilePath(playerName);
    const std::string aside = SetAside(path);
    const char* base = std::strrchr(aside.c_str(), '/');
    if (aside.empty()) {
        // Left in place: the new start below replaces it.
        Log_Line("Profile %s cannot be read and cannot be moved aside", path.c_str());
    }
    TellPlayer("The saved game of %s could not be read%s%s. %s starts again at day 1.",
               playerName, aside.empty() ? "" : "; it was kept as ",
               aside.empty() ? "" : (base ? base + 1 : aside.c_str()), playerName);
    Profile_Write();
    return false;
}

void SelectPlayer(const char* name) {
    CopyName(playerName, name);
    Profile_Load();
}

bool Profile_Write() {
    if (!IsValidPlayerName(playerName)) return false;
    std::uint8_t buf[kProfileFileSize] = {};
    PutI32(buf + 0, currentDay);
    PutI32(buf + 4, daysInPlace);
    PutI32(buf + 8, totalScore);
    PutI32(buf + 12, totalMoney);
    PutI32(buf + 16, placeIndex);
    std::size_t at = 20;
    for (int i = 0; i < kStationLevelCount; ++i, at += kNameBufferSize)
        std::memcpy(buf + at, stationLevelNames[i],
                    strnlen(stationLevelNames[i], kNameBufferSize - 1));
    for (int i = 0; i < kAwardCount; ++i) buf[at++] = awardEarned[i];
    for (int i = 0; i < kHintCount; ++i) buf[at++] = hintSeen[i];
    return WriteFileSafely(ProfilePath(playerName), buf, sizeof(buf));
}
