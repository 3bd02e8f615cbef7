/*
 * Loads the game's named assets and the particle effects that use them, and frees them again.
 * LoadAllAssets does its work only after RequestLoading and only until loading is marked finished.
 * It loads the cursors, then the music and sound folders, then the static pictures in pack mode,
 * then the particle systems that look up their sprites by name, then the GUI windows. Picture
 * folders go through LoadPictureFolder: the file names come from the pack's list file or from a
 * directory scan, are prefetched, and are then added in the same order. Files that cannot be read
 * are counted, and the player is told once per run. ClearRegistries frees what loading made and
 * resets the shared flags so that a later load starts clean.
 */
#include "game/shell/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/helpers/animation.h"
#include "engine/helpers/particle.h"
#include "engine/helpers/sprite.h"
#include "game/interface/gui.h"
#include "game/shell/report.h"
#include "game/shell/shell.h"
#include "game/shell/splash.h"
#include "game/studio/state.h"
#include "platform/audio/squall.h"
#include "platform/window/system_cursor.h"

#ifndef SJ_PACK_PASSWORD
#error "SJ_PACK_PASSWORD must be set by the build"
#endif

// Zero-initialised: empty, with pack mode off until the loaders switch it on.
SpriteRegistry spriteRegistry = {};
AnimationRegistry animationRegistry = {};
SoundRegistry musicRegistry = {};
SoundRegistry soundRegistry = {};

// Null until LoadAllAssets creates them; ClearRegistries deletes them and sets them back to null.
ParticleSystem* particleSound = nullptr;
ParticleSystem* particleSmoke = nullptr;
ParticleSystem* particleFlash = nullptr;
ParticleSystem* particleWow = nullptr;
ParticleSystem* particleWork = nullptr;
ParticleSystem* particleCursor = nullptr;
ParticleSystem* particleTitle = nullptr;
ParticleSystem* particleEffect = nullptr;
ParticleManager* titleSparkles = nullptr;
ParticleManager* backgroundSparkles = nullptr;

void LoadCursors();  // pointer.cpp

namespace {

// Set by RequestLoading and consumed by the next LoadAllAssets.
bool loadingRequested = false;

// The asset name: the text without its last 4 characters (the extension),
// cut to fit the entry.
void SetEntryName(char (&dest)[kRegistryNameSize], const char* text) {
    // Zero-filling keeps the name terminated whatever n is. "bg.png" gives "bg"; text of 4
    // characters or fewer gives an empty name; anything longer than 259 characters after the cut
    // is truncated.
    std::memset(dest, 0, sizeof(dest));
    std::size_t n = std::strlen(text);
    n = n > 4 ? n - 4 : 0;
    if (n > sizeof(dest) - 1) n = sizeof(dest) - 1;
    std::memcpy(dest, text, n);
}

// Both separators count. "data\\sound\\hit.wav" gives "hit.wav"; a path with no separator comes
// back whole; one ending in a separator gives "".
const char* AfterLastSlash(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    return name;
}

// Every file of folder, in the order the engine enumerates them. The names
// are copied first: adding a file may use the engine's shared buffers.
std::vector<std::string> FolderFiles(const char* folder) {
    // The engine returns bare file names, so the folder is joined back on. A null result ends the
    // listing, and a null mask continues the current one.
    const std::string mask = std::string(folder) + "/*";
    std::vector<std::string> files;
    for (const char* f = engine->Resource_EnumFiles(mask.c_str()); f;
         f = engine->Resource_EnumFiles(nullptr))
        files.push_back(std::string(folder) + "/" + f);
    return files;
}

// Pictures that did not load this run; a missing or damaged pack shows as
// a blank game otherwise.
int unreadablePictures = 0;
bool packTroubleTold = false;

// A failed load is still returned, as handle 0, so the caller adds an entry anyway; only the count
// and the log show the failure.
TextureHandle LoadPicture(const char* path) {
    const TextureHandle tex = engine->Texture_Load(path, 0, false);
    if (!tex) {
        ++unreadablePictures;
        Log_Line("Can't load the picture %s: %s", path, engine->System_GetErrorMessage());
    }
    return tex;
}

// Once a run: the game's pictures are not all there.
void TellPackTrouble(const std::string& pack) {
    // Reset by ClearRegistries, so a new load after clearing can tell the player again.
    if (packTroubleTold) return;
    packTroubleTold = true;
    TellPlayer("The game's pictures could not all be read from %s: the file is "
               "missing or damaged, so parts of the game will look blank. "
               "Installing the game again mends it.",
               pack.c_str());
}

// The members named by the list file of a pack folder, one per line, with
// its pack attached.
std::vector<std::string> ListedFiles(const std::string& pack, const char* folder) {
    std::vector<std::string> files;
    // A failed attach does not stop the list being read. The list is opened from disk through
    // Resource_MakePath, so its pictures are still tried and their failures counted later.
    if (!engine->Resource_AttachPack(pack.c_str(), SJ_PACK_PASSWORD)) {
        Log_Line("Can't open the pack %s: %s", pack.c_str(), engine->System_GetErrorMessage());
        TellPackTrouble(pack);
    }
    const std::string list = std::string(folder) + "/data.cfg";
    const char* listPath = engine->Resource_MakePath(list.c_str());
    // A null or empty path is treated the same as a file that will not open.
    std::FILE* f = listPath && listPath[0] ? std::fopen(listPath, "rb") : nullptr;
    if (!f) {
        Log_Line("Can't open the list %s", list.c_str());
        TellPackTrouble(pack);
        return files;
    }
    std::string line;
    int c;
    // Handles CRLF files ("bg.png\r" becomes "bg.png"), cuts names to the entry size and skips
    // blank lines.
    auto flush = [&] {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Lines are at most 259 characters; a longer one is cut there.
        if (line.size() > std::size_t(kRegistryNameSize - 1))
            line.resize(kRegistryNameSize - 1);
        if (!line.empty()) files.push_back(line);
        line.clear();
    };
    // Characters past 4096 on one line are dropped as they are read, which bounds memory. The
    // final flush keeps a last line that has no newline.
    while ((c = std::fgetc(f)) != EOF) {
        if (c == '\n') flush();
        else if (line.size() < 4096) line += char(c);
    }
    flush();
    std::fclose(f);
    return files;
}

// The names as the engine's lists take them; valid while `names` lives.
std::vector<const char*> CStrings(const std::vector<std::string>& names) {
    // Holds pointers into `names`, so `names` must not change or be destroyed while these are in
    // use.
    std::vector<const char*> out;
    for (const std::string& n : names) out.push_back(n.c_str());
    return out;
}

// The pictures of a folder (its pack's list, or every file), as many as
// `room` allows. They are read ahead and decoded on worker threads while
// `add` makes textures of the ones before.
template <typename F>
void LoadPictureFolder(const char* folder, bool packMode, int room, F add) {
    const std::string pack = std::string(folder) + "/data.pak";
    std::vector<std::string> files = packMode ? ListedFiles(pack, folder) : FolderFiles(folder);
    // A negative room counts as 0. For example, with 1000 entries already used, room is 24, so 24
    // of 30 files are kept.
    files.resize(std::min(files.size(), std::size_t(std::max(room, 0))));
    const std::vector<const char*> names = CStrings(files);
    // The prefetch list and the adds below use the same order. The call with null and 0 afterwards
    // ends the prefetch.
    engine->Texture_Prefetch(names.data(), int(names.size()));
    // Only failures from this folder count, and they are reported only for packs.
    const int unreadableBefore = unreadablePictures;
    for (const std::string& f : files) add(f);
    engine->Texture_Prefetch(nullptr, 0);
    if (packMode && unreadablePictures > unreadableBefore) TellPackTrouble(pack);
}

}  // namespace

// The registries are large: cleared in place, never through a temporary.
static_assert(std::is_trivially_copyable_v<SpriteRegistry>);
static_assert(std::is_trivially_copyable_v<AnimationRegistry>);
static_assert(std::is_trivially_copyable_v<SoundRegistry>);
// Zeroes names, pointers, the count and the mode flags in place, and for sounds the volume and
// last channel too. The static_asserts make this memset valid.
void SpriteRegistry::Clear() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }
void AnimationRegistry::Clear() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }
void SoundRegistry::Clear() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

// ---------------------------------------------------------------------------
// Sprites

Sprite* SpriteRegistry::Find(const char* name) const {
    // A linear strcmp scan in which the first match wins, so for a duplicate name the earlier
    // entry is returned. A null or unknown name gives entries[0]; an empty registry gives null.
    if (count <= 0) return nullptr;
    if (name)
        for (int i = 0; i < count; ++i)
            if (std::strcmp(entries[i].name, name) == 0) return entries[i].sprite;
    return entries[0].sprite;
}

bool SpriteRegistry::Add(const char* path) {
    // At capacity nothing is loaded and nothing is added; otherwise an entry is always added, even
    // for a picture that failed to load.
    if (count >= kRegistryCapacity) return false;
    const TextureHandle tex = LoadPicture(path);
    SpriteEntry& e = entries[count];
    // In pack mode the listed path is kept ("ui/ok.png" becomes "ui/ok"); otherwise only the file
    // name is.
    SetEntryName(e.name, packMode ? path : AfterLastSlash(path));
    e.sprite = new Sprite(tex, 0, 0, float(engine->Texture_GetWidth(tex, true)),
                          float(engine->Texture_GetHeight(tex, true)));
    ++count;
    return true;
}

void SpriteRegistry::LoadFolder(const char* folder) {
    // The room is the capacity that is left, so a second folder fills only what the first one left
    // free.
    LoadPictureFolder(folder, packMode, kRegistryCapacity - count,
                      [this](const std::string& path) { Add(path.c_str()); });
}

Sprite* GetSprite(const char* name) { return spriteRegistry.Find(name); }

// ---------------------------------------------------------------------------
// Animations

Animation* AnimationRegistry::Find(const char* name) const {
    if (count <= 0) return nullptr;
    if (name)
        for (int i = 0; i < count; ++i)
            if (std::strcmp(entries[i].name, name) == 0) return entries[i].animation;
    return entries[0].animation;
}

bool AnimationRegistry::Add(const char* path) {
    if (count >= kRegistryCapacity) return false;
    const TextureHandle tex = LoadPicture(path);
    AnimationEntry& e = entries[count];
    SetEntryName(e.name, packMode ? path : AfterLastSlash(path));
    // A strip of square frames side by side. A picture that did not load
    // has no height: one empty frame rather than a division by zero.
    const int h = engine->Texture_GetHeight(tex, true);
    // A 640 by 64 strip gives 10 frames of 64 by 64. A strip narrower than it is tall gives 0
    // frames, which is raised to 1.
    const int frames = h > 0 ? engine->Texture_GetWidth(tex, true) / h : 1;
    e.animation = new Animation(tex, frames > 0 ? frames : 1, 10, 0, 0,
                                float(h), float(h));
    // Started here so that UpdateAnimations advances it from the first frame.
    e.animation->Play();
    ++count;
    return true;
}

void AnimationRegistry::LoadFolder(const char* folder) {
    LoadPictureFolder(folder, packMode, kRegistryCapacity - count,
                      [this](const std::string& path) { Add(path.c_str()); });
}

Animation* GetAnimation(const char* name) { return animationRegistry.Find(name); }

void UpdateAnimations(float dt) {
    for (int i = 0; i < animationRegistry.count; ++i)
        if (Animation* a = animationRegistry.entries[i].animation) a->Update(dt);
}

void LoadAnimations() {
    // Pack mode is set on every call, but the folder loads only into an empty registry, so
    // repeated calls add no duplicates.
    animationRegistry.packMode = true;
    if (animationRegistry.count == 0)
        animationRegistry.LoadFolder("data/textures/dynamic");
}

// ---------------------------------------------------------------------------
// Sounds

std::int32_t SoundRegistry::Find(const char* name) const {
    // An empty registry gives sample 0; an unknown name gives the first sample.
    if (count <= 0) return 0;
    if (name)
        for (int i = 0; i < count; ++i)
            if (std::strcmp(entries[i].name, name) == 0) return entries[i].sample;
    return entries[0].sample;
}

bool SoundRegistry::Add(const char* path) {
    if (count >= kRegistryCapacity) return false;
    SoundEntry& e = entries[count];
    // The mixer opens the file itself, so the path is made complete first. The entry is kept
    // whatever handle the load returns.
    const char* full = engine->Resource_MakePath(path);
    e.sample = SQUALL_Sample_LoadFile(full, 1, nullptr);
    SetEntryName(e.name, AfterLastSlash(path));
    ++count;
    return true;
}

void SoundRegistry::LoadFolder(const char* folder) {
    const std::vector<std::string> files = FolderFiles(folder);
    // Decoded on worker threads while the ones before are added.
    std::vector<std::string> full;
    // Only files that still fit are prefetched. Later ones still reach Add, which refuses them
    // once the registry is full.
    for (std::size_t i = 0; i < files.size() && int(i) < kRegistryCapacity - count; ++i)
        full.emplace_back(engine->Resource_MakePath(files[i].c_str()));
    const std::vector<const char*> names = CStrings(full);
    SQUALL_Sample_Prefetch(names.data(), int(names.size()));
    for (const std::string& path : files) {
        Add(path.c_str());
        // Keeps the loading screen moving during the slow sample loads.
        DrawLoadingScreen();
    }
    SQUALL_Sample_Prefetch(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Loading

void RequestLoading() { loadingRequested = true; }

bool LoadingFinished() { return splash.loadingFinished != 0; }

namespace {

// One particle system to build: the global it fills, its effect file, the sprite it draws with,
// that sprite's blend mode, and whether it starts firing at once.
struct ParticleSetup {
    ParticleSystem** system;
    const char* file;
    const char* sprite;
    int blend;
    bool fire;
};

// Three entries share "pcur", so its hot spot and blend mode are set three times, each time to the
// same values.
const ParticleSetup kParticles[] = {
    {&particleSound, "data/particles/snd.ps", "psnd", BLEND_DEFAULT, true},
    {&particleSmoke, "data/particles/smoke.ps", "psmoke", 3, true},
    {&particleFlash, "data/particles/flash.ps", "pflash", 0, true},
    {&particleWow, "data/particles/wow.ps", "pwow", 0, true},
    {&particleWork, "data/particles/work.ps", "pwork", BLEND_DEFAULT, true},
    {&particleCursor, "data/particles/cur.ps", "pcur", 0, true},
    {&particleTitle, "data/particles/tit.ps", "pcur", 0, false},
    {&particleEffect, "data/particles/eff.ps", "pcur", 0, true},
};

}  // namespace

void LoadAllAssets() {
    if (!loadingRequested) return;
    loadingRequested = false;
    // Once loading has finished, later requests only clear the flag.
    if (LoadingFinished()) return;  // everything is loaded once per run

    LoadCursors();
    // The sound folders come first and redraw the loading screen. The sprites must be loaded
    // before the particle loop, which looks them up by name.
    musicRegistry.LoadFolder("data/music");
    soundRegistry.LoadFolder("data/sound");
    spriteRegistry.packMode = true;
    spriteRegistry.LoadFolder("data/textures/static");
    // Scaled to the registries' 0-100 range and truncated, so 0.755 becomes 75.
    musicRegistry.volume = std::int32_t(musicVolume * 100.0f);
    soundRegistry.volume = std::int32_t(soundVolume * 100.0f);

    for (const ParticleSetup& p : kParticles) {
        Sprite* sprite = GetSprite(p.sprite);
        // An unknown name resolves to the registry's first sprite, whose hot spot and blend mode
        // are then changed. Null only when no sprites loaded; the system is then built with a null
        // sprite.
        if (sprite) {
            sprite->SetHotSpot(16, 16);
            sprite->SetBlendMode(p.blend);
        }
        *p.system = new ParticleSystem(p.file, sprite);
        if (p.fire) (*p.system)->Fire();
    }
    titleSparkles = new ParticleManager();
    backgroundSparkles = new ParticleManager();

    Gui_BuildWindows();
    // Set last, after the GUI is built, so LoadingFinished never reports a partial load.
    splash.loadingFinished = 1;
    platform::ShowSystemCursor(true);  // balances the entry's hide
}

// Frees the sprites, animations, particle systems and managers. Sample handles are only forgotten
// when the sound registries are cleared. The flags are reset so that a later load starts clean and
// can report pack trouble again.
void ClearRegistries() {
    for (int i = 0; i < spriteRegistry.count; ++i) delete spriteRegistry.entries[i].sprite;
    for (int i = 0; i < animationRegistry.count; ++i)
        delete animationRegistry.entries[i].animation;
    for (const ParticleSetup& p : kParticles) {
        delete *p.system;
        *p.system = nullptr;
    }
    delete titleSparkles;
    delete backgroundSparkles;
    titleSparkles = backgroundSparkles = nullptr;
    spriteRegistry.Clear();
    animationRegistry.Clear();
    musicRegistry.Clear();
    soundRegistry.Clear();
    loadingRequested = false;
    unreadablePictures = 0;
    packTroubleTold = false;
}
