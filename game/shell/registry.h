// Named assets: sprites, animations, music and sound effects, each looked up
// by its file name without the 4-character extension. A name that is not
// registered gives the registry's first entry, so a missing asset shows as
// some other asset instead of stopping the game.
#pragma once

#include <cstdint>

class Animation;
class ParticleManager;
class ParticleSystem;
class Sprite;

constexpr int kRegistryCapacity = 1024;
constexpr int kRegistryNameSize = 260;

struct SpriteEntry {
    char name[kRegistryNameSize];
    Sprite* sprite;
};

struct AnimationEntry {
    char name[kRegistryNameSize];
    Animation* animation;
};

struct SoundEntry {
    char name[kRegistryNameSize];
    std::int32_t sample;  // sample handle of the mixer
};

// Pictures over whole textures. In pack mode the folder's "data.pak" is
// attached and its list file "data.cfg" names the members.
struct SpriteRegistry {
    SpriteEntry entries[kRegistryCapacity];
    std::int32_t count;
    bool packMode;

    Sprite* Find(const char* name) const;
    // Forgets every entry (the objects are not freed).
    void Clear();
    // Adds one picture; false (and nothing added) when the registry is full.
    bool Add(const char* path);
    void LoadFolder(const char* folder);
};

// Strips of square frames side by side, playing at 10 frames a second.
struct AnimationRegistry {
    AnimationEntry entries[kRegistryCapacity];
    std::int32_t count;
    bool packMode;

    Animation* Find(const char* name) const;
    void Clear();
    bool Add(const char* path);
    void LoadFolder(const char* folder);
};

// Decoded samples of a folder, with one volume (0-100) for everything the
// registry plays and the channel it started last.
struct SoundRegistry {
    SoundEntry entries[kRegistryCapacity];
    std::int32_t count;
    std::int32_t volume;
    std::int32_t lastChannel;

    std::int32_t Find(const char* name) const;
    void Clear();
    bool Add(const char* path);
    // Always a directory scan; the loading picture is redrawn after each file.
    void LoadFolder(const char* folder);
};

extern SpriteRegistry spriteRegistry;        // "data/textures/static"
extern AnimationRegistry animationRegistry;  // "data/textures/dynamic"
extern SoundRegistry musicRegistry;          // "data/music"
extern SoundRegistry soundRegistry;          // "data/sound"

Sprite* GetSprite(const char* name);
Animation* GetAnimation(const char* name);
// Animation::Update on every registered animation, in entry order.
void UpdateAnimations(float dt);

// ---- particle systems made while loading ----
extern ParticleSystem* particleSound;   // "snd.ps", notes by the cat
extern ParticleSystem* particleSmoke;   // "smoke.ps", angry visitors
extern ParticleSystem* particleFlash;   // "flash.ps", the camera
extern ParticleSystem* particleWow;     // "wow.ps", payments
extern ParticleSystem* particleWork;    // "work.ps", the printer
extern ParticleSystem* particleCursor;  // "cur.ps", the pointer trail
extern ParticleSystem* particleTitle;   // "tit.ps", template of logo sparkles
extern ParticleSystem* particleEffect;  // "eff.ps", template of sparkles
extern ParticleManager* titleSparkles;       // spawns particleTitle copies
extern ParticleManager* backgroundSparkles;  // spawns particleEffect copies

// The loading sequence: does its work once, in the frame after the loading
// screen asked for it (RequestLoading), and then marks loading finished.
void RequestLoading();
void LoadAllAssets();
bool LoadingFinished();
// Puts the animation registry in pack mode and fills it when still empty.
void LoadAnimations();
