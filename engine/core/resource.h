// Resource part of the engine: packs, whole-file loads, paths and folder
// enumeration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EngineImpl;
namespace zippack {
class Archive;
}

class Resources {
public:
    explicit Resources(EngineImpl& engine) : e_(engine) {}
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    void* Load(const char* fileName, std::uint32_t* size);
    // As Load, but a file that cannot be read posts no error: for reading
    // ahead, where the load that follows reports it.
    void* LoadQuietly(const char* fileName, std::uint32_t* size);
    void Free(void* data);
    bool AttachPack(const char* fileName, const char* password);
    void RemovePack(const char* fileName);
    void RemoveAllPacks();
    char* MakePath(const char* fileName);
    char* EnumFiles(const char* wildcard);
    char* EnumFolders(const char* wildcard);

    // Closes an open enumeration (System_Shutdown).
    void CloseSearch();

    // Number of attached packs.
    std::size_t PackCount() const { return packs_.size(); }
    // Times a pack's archive was opened to load from it.
    std::size_t ArchiveOpens() const { return archiveOpens_; }

private:
    // What tells one version of a file from another.
    struct FileStamp {
        std::uint64_t dev = 0, ino = 0, size = 0;
        std::int64_t mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct Pack {
        std::string path;     // as opened
        std::string key;      // upper case: packs are told apart by this
        std::string password;
        // Opening an archive reads its whole directory, so it stays open
        // for as long as the file is the one it was opened from.
        std::shared_ptr<zippack::Archive> archive;
        FileStamp stamp;
        bool reusable = false;  // the file had settled when it was opened
    };
    struct Match {
        std::string name;
        bool folder;
    };

    void* LoadFromDisk(const char* fileName, std::uint32_t* size);
    // The pack's archive as its file now is; null when it is gone or no
    // longer a ZIP archive.
    zippack::Archive* OpenPack(Pack& pack);
    char* Enumerate(const char* wildcard, bool folders);
    bool StartSearch(const char* wildcard);
    void PostLoadError(const char* fileName);

    EngineImpl& e_;
    std::vector<Pack> packs_;  // newest first
    std::size_t archiveOpens_ = 0;
    bool quiet_ = false;
    char path_[260] = {};

    std::vector<Match> matches_;
    std::size_t next_ = 0;
    bool searching_ = false;
    char found_[260] = {};
};
