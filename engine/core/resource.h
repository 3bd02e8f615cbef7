// Resource part of the engine: packs, whole-file loads, paths and folder
// enumeration.
#pragma once

#include <cstdint>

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

private:
    EngineImpl& e_;
    char path_[260] = {};
};
