#include "engine/core/resource.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/engine_impl.h"
#include "engine/core/zip_pack.h"

namespace {

bool IsAbsolute(const char* name) {
    return name[0] == '/' || name[0] == '\\' || (name[0] != '\0' && name[1] == ':');
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string ToUpper(std::string s) {
    for (char& c : s) c = Upper(c);
    return s;
}

// Wildcard match of a whole name: '*' any run, '?' one character, letters
// compared without regard to case (as on the file systems the data comes
// from). "*.*" matches every name, dotted or not.
bool WildMatch(const char* mask, const char* name) {
    if (std::strcmp(mask, "*.*") == 0) return true;
    const char* starMask = nullptr;
    const char* starName = nullptr;
    while (*name) {
        if (*mask == '*') {
            starMask = ++mask;
            starName = name;
        } else if (*mask == '?' || (*mask && Upper(*mask) == Upper(*name))) {
            ++mask;
            ++name;
        } else if (starMask) {
            mask = starMask;
            name = ++starName;
        } else {
            return false;
        }
    }
    while (*mask == '*') ++mask;
    return *mask == '\0';
}

bool LessName(const std::string& a, const std::string& b) {
    const std::string ua = ToUpper(a), ub = ToUpper(b);
    return ua != ub ? ua < ub : a < b;
}

}  // namespace

Resources::~Resources() = default;

char* Resources::MakePath(const char* fileName) {
    std::string r;
    if (!fileName) {
        r = e_.appPath;
    } else if (IsAbsolute(fileName)) {
        r = fileName;
    } else {
        r = e_.appPath;
        r += fileName;
    }
    std::replace(r.begin(), r.end(), '\\', '/');
    // A path cut short could name another file: too long gives an empty
    // path, which nothing opens.
    if (r.size() >= sizeof(path_)) r.clear();
    std::memcpy(path_, r.c_str(), r.size() + 1);
    return path_;
}

bool Resources::AttachPack(const char* fileName, const char* password) {
    const std::string path = MakePath(fileName);
    if (path.empty()) return false;
    const std::string key = ToUpper(path);
    for (const Pack& p : packs_)
        if (p.key == key) return false;
    if (!zippack::Archive::OpenFile(path.c_str())) return false;
    packs_.insert(packs_.begin(), Pack{path, key, password ? password : "", nullptr, {}, false});
    return true;
}

void Resources::RemovePack(const char* fileName) {
    const std::string key = ToUpper(MakePath(fileName));
    for (auto it = packs_.begin(); it != packs_.end(); ++it) {
        if (it->key == key) {
            packs_.erase(it);
            return;
        }
    }
}

void Resources::RemoveAllPacks() { packs_.clear(); }

void Resources::PostLoadError(const char* fileName) {
    if (quiet_) return;
    char msg[sizeof(e_.errorText)];
    std::snprintf(msg, sizeof(msg), "Can't load resource: %s",
                  fileName ? fileName : "(null)");
    e_.PostError(msg);
}

void* Resources::LoadQuietly(const char* fileName, std::uint32_t* size) {
    quiet_ = true;
    void* data = Load(fileName, size);
    quiet_ = false;
    return data;
}

void* Resources::Load(const char* fileName, std::uint32_t* size) {
    if (!fileName || !fileName[0]) {
        PostLoadError(fileName);
        return nullptr;
    }
    if (!IsAbsolute(fileName)) {
        for (Pack& p : packs_) {
            // A pack that has gone or stopped being a ZIP since it was
            // attached is passed over.
            zippack::Archive* archive = OpenPack(p);
            if (!archive) {
                e_.System_Log("Resource pack is gone or broken: %s", p.path.c_str());
                continue;
            }
            const std::int64_t index = archive->Find(fileName);
            if (index < 0) continue;
            // The first equal name ends the search, whatever happens next.
            void* data = nullptr;
            std::uint32_t n = 0;
            if (!archive->Read(index, p.password.c_str(), &data, &n)) {
                PostLoadError(fileName);
                return nullptr;
            }
            if (size) *size = n;
            return data;
        }
    }
    return LoadFromDisk(fileName, size);
}

// Seconds a pack must have been left alone before it is kept open.
constexpr std::int64_t kSettledSeconds = 2;

zippack::Archive* Resources::OpenPack(Pack& pack) {
    struct stat st {};
    if (::stat(pack.path.c_str(), &st) != 0) {
        pack.archive.reset();
        return nullptr;
    }
    const FileStamp now{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                        static_cast<std::uint64_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec,
                        st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
    if (pack.archive && pack.reusable && now == pack.stamp) return pack.archive.get();
    // Changed, replaced or never opened: read its directory again.
    pack.archive = zippack::Archive::OpenFile(pack.path.c_str());
    pack.stamp = now;
    ++archiveOpens_;
    // File times tick coarsely, so a file written again within one tick of
    // the version opened would look the same. Only a file left alone for a
    // while is kept open; one written lately is opened afresh every time.
    timespec wall{};
    ::clock_gettime(CLOCK_REALTIME, &wall);
    pack.reusable = wall.tv_sec - st.st_mtim.tv_sec > kSettledSeconds;
    return pack.archive.get();
}

void* Resources::LoadFromDisk(const char* fileName, std::uint32_t* size) {
    const std::string path = MakePath(fileName);
    if (path.empty()) {
        PostLoadError(fileName);
        return nullptr;
    }
    // Non-blocking open so a FIFO cannot stall the engine; only regular
    // files are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        PostLoadError(fileName);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        static_cast<std::uint64_t>(st.st_size) > 0xFFFFFFFFull) {
        ::close(fd);
        PostLoadError(fileName);
        return nullptr;
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    const auto want = static_cast<std::size_t>(st.st_size);
    auto* buf = static_cast<char*>(std::malloc(want ? want : 1));
    if (!buf) {
        ::close(fd);
        PostLoadError(fileName);
        return nullptr;
    }
    std::size_t got = 0;
    while (got < want) {
        const ssize_t r = ::read(fd, buf + got, want - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;  // error, or the file shrank under us
        got += static_cast<std::size_t>(r);
    }
    ::close(fd);
    if (got != want) {
        std::free(buf);
        PostLoadError(fileName);
        return nullptr;
    }
    if (size) *size = static_cast<std::uint32_t>(want);
    return buf;
}

void Resources::Free(void* data) { std::free(data); }

void Resources::CloseSearch() {
    matches_.clear();
    next_ = 0;
    searching_ = false;
}

bool Resources::StartSearch(const char* wildcard) {
    const std::string full = MakePath(wildcard);
    if (full.empty()) return false;
    const std::size_t slash = full.rfind('/');
    std::string dir, mask;
    if (slash == std::string::npos) {
        dir = ".";
        mask = full;
    } else {
        dir = slash == 0 ? "/" : full.substr(0, slash);
        mask = full.substr(slash + 1);
    }
    if (mask.empty()) return false;

    DIR* d = ::opendir(dir.c_str());
    if (!d) return false;
    const int dfd = ::dirfd(d);
    while (const dirent* ent = ::readdir(d)) {
        if (!WildMatch(mask.c_str(), ent->d_name)) continue;
        bool folder;
        if (ent->d_type == DT_DIR) {
            folder = true;
        } else if (ent->d_type == DT_UNKNOWN || ent->d_type == DT_LNK) {
            // Follow links: a link to a folder is a folder.
            struct stat st {};
            if (::fstatat(dfd, ent->d_name, &st, 0) != 0) continue;
            folder = S_ISDIR(st.st_mode);
        } else {
            folder = false;
        }
        matches_.push_back(Match{ent->d_name, folder});
    }
    ::closedir(d);
    // The file system's order is arbitrary; a fixed order keeps "the first
    // file found" the same on every machine.
    std::sort(matches_.begin(), matches_.end(),
              [](const Match& a, const Match& b) { return LessName(a.name, b.name); });
    return !matches_.empty();
}

char* Resources::Enumerate(const char* wildcard, bool folders) {
    if (wildcard) {
        CloseSearch();
        if (!StartSearch(wildcard)) {
            CloseSearch();
            return nullptr;
        }
        searching_ = true;
    } else if (!searching_) {
        return nullptr;
    }
    while (next_ < matches_.size()) {
        const Match& m = matches_[next_++];
        if (m.folder != folders) continue;
        if (m.name == "." || m.name == "..") continue;
        if (m.name.size() >= sizeof(found_)) continue;
        std::memcpy(found_, m.name.c_str(), m.name.size() + 1);
        return found_;
    }
    CloseSearch();
    return nullptr;
}

char* Resources::EnumFiles(const char* wildcard) { return Enumerate(wildcard, false); }

char* Resources::EnumFolders(const char* wildcard) { return Enumerate(wildcard, true); }
