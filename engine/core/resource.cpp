#include "engine/core/resource.h"

#include "engine/core/engine_impl.h"

// Placeholder until packs land: nothing can be loaded.

Resources::~Resources() = default;

void* Resources::Load(const char* fileName, std::uint32_t*) {
    (void)fileName;
    e_.PostError("Can't load resource");
    return nullptr;
}
void Resources::Free(void*) {}
bool Resources::AttachPack(const char*, const char*) { return false; }
void Resources::RemovePack(const char*) {}
void Resources::RemoveAllPacks() {}
char* Resources::MakePath(const char*) { return path_; }
char* Resources::EnumFiles(const char*) { return nullptr; }
char* Resources::EnumFolders(const char*) { return nullptr; }
void Resources::CloseSearch() {}
