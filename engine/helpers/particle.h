// Particle systems: an emitter of up to 500 particles drawn with one sprite,
// and a manager of short-lived copies fired at points.
//
// Settings come from a 128-byte ".ps" file (little-endian, floats in IEEE
// single precision). Every random value is drawn from the engine's shared
// generator in a fixed order, so a run is reproducible from the seed.
#pragma once

#include <cstdint>

#include "engine/engine.h"

class Sprite;

constexpr int MAX_PARTICLES = 500;
constexpr int MAX_PSYSTEMS = 100;

struct ParticleColor {
    float r = 0, g = 0, b = 0, a = 0;
};

// The settings of a ".ps" file. The file's first slot (4 bytes) is not
// read; it holds the sprite given at construction here.
struct ParticleSystemInfo {
    Sprite* sprite = nullptr;
    std::int32_t emission = 0;   // particles per second
    float lifetime = 0;          // emitter run time in seconds; -1 = until stopped
    float particleLifeMin = 0;
    float particleLifeMax = 0;
    float direction = 0;         // radians, 0 = up on the screen
    float spread = 0;            // full width of the emission cone
    bool relative = false;       // direction measured from the movement
    float speedMin = 0, speedMax = 0;
    float gravityMin = 0, gravityMax = 0;
    float radialAccelMin = 0, radialAccelMax = 0;
    float tangentialAccelMin = 0, tangentialAccelMax = 0;
    float sizeStart = 0, sizeEnd = 0, sizeVar = 0;
    float spinStart = 0, spinEnd = 0, spinVar = 0;
    ParticleColor colorStart;    // a negative red keeps the sprite's colour
    ParticleColor colorEnd;
    float colorVar = 0;
    float alphaVar = 0;

    static constexpr int kFileSize = 128;
    // Reads the first 128 bytes; shorter data gives false and leaves the
    // settings untouched.
    bool Read(const void* data, std::uint32_t size);
    // Writes the 128-byte file form (the sprite slot is written as 0).
    void Write(std::uint8_t out[kFileSize]) const;
};

struct Particle {
    float x, y;
    float vx, vy;
    float gravity;
    float radialAccel;
    float tangentialAccel;
    float spin;
    float spinDelta;
    float size;
    float sizeDelta;
    ParticleColor color;
    ParticleColor colorDelta;
    float age;
    float lifetime;
};

// 1 / sqrt(x) by the classic bit trick with one Newton step.
float InvSqrt(float x);

class ParticleSystem {
public:
    // Settings from the file; a file that is missing or shorter than 128
    // bytes gives zeroed settings. The system starts stopped and empty.
    ParticleSystem(const char* fileName, Sprite* sprite);
    // Settings given in memory (sprite included); starts stopped and empty.
    explicit ParticleSystem(const ParticleSystemInfo& settings);
    // Copies the settings (sprite included), not the particles.
    ParticleSystem(const ParticleSystem& other);
    ParticleSystem& operator=(const ParticleSystem&) = delete;
    ~ParticleSystem();

    void Update(float dt);
    void Render();

    // Moves the emitter. With moveParticles the live particles move along;
    // otherwise a running emitter spreads its next particles along the move.
    void MoveTo(float x, float y, bool moveParticles = false);
    void Fire();
    void FireAt(float x, float y);
    void Stop(bool killParticles = false);

    // Added to every particle position when drawn.
    void Transpose(float x, float y) {
        offsetX = x;
        offsetY = y;
    }
    void GetTransposition(float* x, float* y) const;
    // Multiplies positions and sizes when drawn.
    void SetScale(float s) { scale = s; }
    float GetScale() const { return scale; }
    // While on, updates keep the box around the live particles.
    void TrackBoundingBox(bool track) { trackBoundingBox = track; }
    // Box around the particle centres as drawn (scale and offset applied);
    // false when it is empty.
    bool GetBoundingBox(float* x1, float* y1, float* x2, float* y2) const;

    int GetParticlesAlive() const { return alive; }
    // >= 0 seconds since fired, -1 running until stopped, -2 stopped.
    float GetAge() const { return age; }
    void GetPosition(float* x, float* y) const;
    const Particle& GetParticle(int i) const { return particles[i]; }

    ParticleSystemInfo info;

private:
    void ResetRunState();
    void ExtendBox(float x, float y);

    Engine* engine = nullptr;

    float age = -2.0f;
    float emissionResidue = 0;
    float prevX = 0, prevY = 0;
    float locX = 0, locY = 0;
    float offsetX = 0, offsetY = 0;
    float scale = 1.0f;
    std::int32_t alive = 0;
    float boxX1 = 0, boxY1 = 0, boxX2 = 0, boxY2 = 0;
    bool boxEmpty = true;
    bool trackBoundingBox = false;
    Particle particles[MAX_PARTICLES];
};

class ParticleManager {
public:
    ParticleManager() = default;
    ~ParticleManager();
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    // A copy of the template fired at (x, y) with the manager's offsets; null
    // when 100 systems are alive. The manager owns and deletes it.
    ParticleSystem* SpawnPS(const ParticleSystem* templateSystem, float x,
                            float y);
    // Updates every system and deletes those that are stopped and empty.
    void Update(float dt);
    void Render();

    bool IsPSAlive(const ParticleSystem* ps) const;
    void KillPS(ParticleSystem* ps);
    void KillAll();
    // Offsets for every system now and later.
    void Transpose(float x, float y);
    void GetTransposition(float* x, float* y) const;
    int GetCount() const { return count; }

private:
    // Deletes system i; the last one takes its place.
    void RemoveAt(int i);

    std::int32_t count = 0;
    float offsetX = 0, offsetY = 0;
    ParticleSystem* systems[MAX_PSYSTEMS] = {};
};
