// Resource part of the engine: packs, whole-file loads, paths and folder
// enumeration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class EngineImpl;

class Resources {
public:
    explicit Resources(EngineImpl& engine) : e_(engine) {}
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    void* Load(const char* fileName, std::uint32_t* size);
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

private:
    struct Pack {
        std::string path;     // as opened
        std::string key;      // upper case: packs are told apart by this
        std::string password;
    };
    struct Match {
        std::string name;
        bool folder;
    };

    void* LoadFromDisk(const char* fileName, std::uint32_t* size);
    char* Enumerate(const char* wildcard, bool folders);
    bool StartSearch(const char* wildcard);
    void PostLoadError(const char* fileName);

    EngineImpl& e_;
    std::vector<Pack> packs_;  // newest first
    char path_[260] = {};

    std::vector<Match> matches_;
    std::size_t next_ = 0;
    bool searching_ = false;
    char found_[260] = {};
};
