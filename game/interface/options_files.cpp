#include "game/interface/options_files.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/shell/save_folder.h"
#include "game/shell/shell.h"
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
bool WriteFileSafely(const std::string& path, const std::uint8_t* data,
                     std::size_t size) {
    if (path.empty() || !MakeParentFolders(path)) return false;
    const std::size_t slash = path.rfind('/');
    std::string tmp = path.substr(0, slash + 1) + "." +
                      path.substr(slash + 1) + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < size) {
        const ssize_t w = ::write(fd, data + done, size - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) ok = false;
        else done += std::size_t(w);
    }
    if (ok) ok = ::fchmod(fd, 0644) == 0;
    if (ok) ok = ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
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

void SetOptionDefaults() {
    windowed = 1;
    soundVolume = kDefaultVolume;
    musicVolume = kDefaultVolume;
    CopyName(playerName, "?");
}

}  // namespace

bool IsValidPlayerName(const char* name) {
    if (!name) return false;
    const std::size_t n = std::strlen(name);
    if (n < 1 || n > std::size_t(kMaxPlayerNameLength)) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!IsNameChar(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

bool Options_Read() {
    std::uint8_t buf[kOptionsFileSize] = {};
    std::size_t got = 0;
    if (!ReadFile(MakePath(kOptionsFile), buf, sizeof(buf), &got) ||
        got < kOptionsFileSize) {
        SetOptionDefaults();
        return false;
    }
    windowed = buf[0] ? 1 : 0;
    soundVolume = SaneVolume(GetF32(buf + 1));
    musicVolume = SaneVolume(GetF32(buf + 5));
    char name[kNameBufferSize] = {};
    std::memcpy(name, buf + kNameOffsetInOptions, kNameBufferSize - 1);
    CopyName(playerName, IsValidPlayerName(name) ? name : "?");
    return true;
}

bool Options_Write() {
    std::uint8_t buf[kOptionsFileSize] = {};
    buf[0] = windowed;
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
    if (!ReadFile(ProfilePath(playerName), buf, sizeof(buf), &got) ||
        got < kProfileFileSize)
        return false;
    currentDay = Clamp(GetI32(buf + 0), 1, kLastDay + 1);
    daysInPlace = Clamp(GetI32(buf + 4), 0, kLastDay);
    totalScore = GetI32(buf + 8);
    totalMoney = GetI32(buf + 12);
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
