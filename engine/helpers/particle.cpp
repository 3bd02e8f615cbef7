/*
 * Loads and saves emitter settings in a fixed 128-byte little-endian layout, simulates one
 * emitter's particles, and keeps a pool of emitter copies. A ParticleSystem gets its settings from
 * a file or from memory, and Fire or FireAt starts it. Each Update ages and moves the live
 * particles, drops the dead ones, and emits new ones along the segment from the previous location
 * to the current one. Render then draws every live particle with the one shared sprite and
 * restores that sprite's colour afterwards. Update ends by making the current location the start
 * of the next segment, so moves between updates go through MoveTo. ParticleManager owns heap
 * copies of a template, updates and draws them, and deletes each one once it is stopped and has no
 * particles left.
 */
#include "engine/helpers/particle.h"

#include <cmath>
#include <cstring>

#include "engine/helpers/engine_access.h"
#include "engine/helpers/helper_math.h"
#include "engine/helpers/sprite.h"

namespace {

constexpr float kHalfPi = 1.5707964f;

// Assembles the bytes least significant first, so the result does not depend on the host's byte
// order, and memcpy reinterprets the bits as a float without breaking type rules.
float ReadFloat(const std::uint8_t* p) {
    std::uint32_t bits = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                         std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

std::int32_t ReadInt(const std::uint8_t* p) {
    std::uint32_t bits = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                         std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    return static_cast<std::int32_t>(bits);
}

// Stores the low byte first, the inverse of the readers above, so bytes from Write come back
// through Read bit for bit.
void WriteBits(std::uint8_t* p, std::uint32_t bits) {
    p[0] = std::uint8_t(bits);
    p[1] = std::uint8_t(bits >> 8);
    p[2] = std::uint8_t(bits >> 16);
    p[3] = std::uint8_t(bits >> 24);
}

void WriteFloat(std::uint8_t* p, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    WriteBits(p, bits);
}

// Channel value scaled to 0..255 and rounded; out-of-range values are kept
// (they carry into the neighbouring channel, as the colour is a plain sum).
std::uint32_t Channel(float v) {
    return static_cast<std::uint32_t>(helpers::RoundEvenToInt(255.0f * v));
}

}  // namespace

bool ParticleSystemInfo::Read(const void* data, std::uint32_t size) {
    // Bytes 0..3 and 29..31 are never read. Only byte 28 carries the flag, and any nonzero value
    // there counts as true.
    if (!data || size < kFileSize) return false;
    const auto* b = static_cast<const std::uint8_t*>(data);
    emission = ReadInt(b + 4);
    lifetime = ReadFloat(b + 8);
    particleLifeMin = ReadFloat(b + 12);
    particleLifeMax = ReadFloat(b + 16);
    direction = ReadFloat(b + 20);
    spread = ReadFloat(b + 24);
    relative = b[28] != 0;
    speedMin = ReadFloat(b + 32);
    speedMax = ReadFloat(b + 36);
    gravityMin = ReadFloat(b + 40);
    gravityMax = ReadFloat(b + 44);
    radialAccelMin = ReadFloat(b + 48);
    radialAccelMax = ReadFloat(b + 52);
    tangentialAccelMin = ReadFloat(b + 56);
    tangentialAccelMax = ReadFloat(b + 60);
    sizeStart = ReadFloat(b + 64);
    sizeEnd = ReadFloat(b + 68);
    sizeVar = ReadFloat(b + 72);
    spinStart = ReadFloat(b + 76);
    spinEnd = ReadFloat(b + 80);
    spinVar = ReadFloat(b + 84);
    colorStart = {ReadFloat(b + 88), ReadFloat(b + 92), ReadFloat(b + 96),
                  ReadFloat(b + 100)};
    colorEnd = {ReadFloat(b + 104), ReadFloat(b + 108), ReadFloat(b + 112),
                ReadFloat(b + 116)};
    colorVar = ReadFloat(b + 120);
    alphaVar = ReadFloat(b + 124);
    return true;
}

void ParticleSystemInfo::Write(std::uint8_t out[kFileSize]) const {
    // Zeroing first leaves the sprite slot and the padding after byte 28 as zeros, so equal
    // settings always produce identical bytes.
    std::memset(out, 0, kFileSize);
    WriteBits(out + 4, static_cast<std::uint32_t>(emission));
    WriteFloat(out + 8, lifetime);
    WriteFloat(out + 12, particleLifeMin);
    WriteFloat(out + 16, particleLifeMax);
    WriteFloat(out + 20, direction);
    WriteFloat(out + 24, spread);
    out[28] = relative ? 1 : 0;
    WriteFloat(out + 32, speedMin);
    WriteFloat(out + 36, speedMax);
    WriteFloat(out + 40, gravityMin);
    WriteFloat(out + 44, gravityMax);
    WriteFloat(out + 48, radialAccelMin);
    WriteFloat(out + 52, radialAccelMax);
    WriteFloat(out + 56, tangentialAccelMin);
    WriteFloat(out + 60, tangentialAccelMax);
    WriteFloat(out + 64, sizeStart);
    WriteFloat(out + 68, sizeEnd);
    WriteFloat(out + 72, sizeVar);
    WriteFloat(out + 76, spinStart);
    WriteFloat(out + 80, spinEnd);
    WriteFloat(out + 84, spinVar);
    WriteFloat(out + 88, colorStart.r);
    WriteFloat(out + 92, colorStart.g);
    WriteFloat(out + 96, colorStart.b);
    WriteFloat(out + 100, colorStart.a);
    WriteFloat(out + 104, colorEnd.r);
    WriteFloat(out + 108, colorEnd.g);
    WriteFloat(out + 112, colorEnd.b);
    WriteFloat(out + 116, colorEnd.a);
    WriteFloat(out + 120, colorVar);
    WriteFloat(out + 124, alphaVar);
}

// The integer shift and subtraction give a first estimate from the float's bit pattern, and the
// last line is one Newton step that sharpens it. The result is close to 1/sqrt(x), not exact.
float InvSqrt(float x) {
    std::int32_t b;
    std::memcpy(&b, &x, 4);
    std::uint32_t bits = 0x5f3759dfu - static_cast<std::uint32_t>(b >> 1);
    float y;
    std::memcpy(&y, &bits, 4);
    float half = 0.4999f * x;
    return y * (1.5f - half * y * y);
}

// ---------------------------------------------------------------------------
// ParticleSystem

ParticleSystem::ParticleSystem(const char* fileName, Sprite* sprite)
    : engine(helpers::AcquireEngine()) {
    // A null engine or name skips loading and keeps the default settings. A load that returns no
    // data is not logged.
    if (engine && fileName) {
        std::uint32_t size = 0;
        void* data = engine->Resource_Load(fileName, &size);
        if (data) {
            // Read writes nothing on failure, so a short file leaves zeroed settings and is only
            // logged. The buffer is freed either way.
            if (!info.Read(data, size))
                engine->System_Log("Particle system %s has incorrect format.",
                                   fileName);
            engine->Resource_Free(data);
        }
    }
    // Set after reading because Read never touches the sprite field.
    info.sprite = sprite;
    ResetRunState();
}

ParticleSystem::ParticleSystem(const ParticleSystemInfo& settings)
    : info(settings), engine(helpers::AcquireEngine()) {
    ResetRunState();
}

// The copy takes its own engine reference, which its destructor gives back independently of other.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : info(other.info), engine(helpers::AcquireEngine()) {
    ResetRunState();
}

ParticleSystem::~ParticleSystem() {
    if (engine) engine->Release();
}

// Age -2 marks a stopped emitter. Every constructor ends here, so each new system is stopped and
// empty, sits at the origin with no offset, and has scale 1.
void ParticleSystem::ResetRunState() {
    prevX = prevY = 0;
    locX = locY = 0;
    offsetX = offsetY = 0;
    scale = 1.0f;
    emissionResidue = 0;
    alive = 0;
    age = -2.0f;
    boxEmpty = true;
    boxX1 = boxY1 = boxX2 = boxY2 = 0;
    trackBoundingBox = false;
}

// The first point after the box was emptied sets both corners; later points only widen it.
void ParticleSystem::ExtendBox(float x, float y) {
    if (boxEmpty) {
        boxX1 = boxX2 = x;
        boxY1 = boxY2 = y;
        boxEmpty = false;
        return;
    }
    if (x < boxX1) boxX1 = x;
    if (x > boxX2) boxX2 = x;
    if (y < boxY1) boxY1 = y;
    if (y > boxY2) boxY2 = y;
}

void ParticleSystem::Update(float dt) {
    // Only a nonnegative age counts up, so age -1 (fired with lifetime -1) stays -1 and keeps
    // emitting until Stop. Once age reaches lifetime the emitter stops, but its particles live on.
    if (age >= 0.0f) {
        age += dt;
        if (age >= info.lifetime) age = -2.0f;
    }

    // Emptied here and refilled from each surviving and each newly emitted particle, so the box
    // reflects this frame only.
    if (trackBoundingBox) boxEmpty = true;

    for (int i = 0; i < alive;) {
        Particle& p = particles[i];
        p.age += dt;
        // The last live particle moves into slot i and i is not advanced, so that particle is
        // still processed in this pass. Particle order is not kept.
        if (p.age >= p.lifetime) {
            --alive;
            particles[i] = particles[alive];
            continue;
        }
        // Radial acceleration acts along the unit vector from the emitter's current location to
        // the particle, and a negative value pulls inward. Tangential acceleration acts along
        // (-ny, nx), at right angles to that vector.
        float dx = p.x - locX;
        float dy = p.y - locY;
        float inv = InvSqrt(dx * dx + dy * dy);
        float nx = dx * inv;
        float ny = dy * inv;
        float radialX = nx * p.radialAccel;
        float radialY = ny * p.radialAccel;
        float tangentialX = -ny * p.tangentialAccel;
        float tangentialY = nx * p.tangentialAccel;
        p.vx += (radialX + tangentialX) * dt;
        p.vy += (radialY + tangentialY) * dt;
        p.vy += p.gravity * dt;
        // Velocity is updated before position, so this frame's acceleration already moves the
        // particle.
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.spin += p.spinDelta * dt;
        p.size += p.sizeDelta * dt;
        p.color.r += p.colorDelta.r * dt;
        p.color.g += p.colorDelta.g * dt;
        p.color.b += p.colorDelta.b * dt;
        p.color.a += p.colorDelta.a * dt;
        if (trackBoundingBox) ExtendBox(p.x, p.y);
        ++i;
    }

    // A stopped emitter emits nothing, and without an engine there is no random source.
    if (age != -2.0f && engine) {
        // The fractional remainder carries over so low rates still average out. At 50 per second
        // and dt 0.016, need is 0.8: one particle is emitted and -0.2 carries. The next frame
        // needs 0.6, emits one and leaves -0.4. The frame after needs 0.4 and emits none.
        float need = float(info.emission) * dt + emissionResidue;
        std::int32_t n = helpers::RoundEvenToInt(need);
        emissionResidue = need - float(n);
        // At 500 live particles emission stops, and the rest of n is dropped, not carried over.
        for (std::int32_t k = 0; k < n && alive < MAX_PARTICLES; ++k) {
            Particle& p = particles[alive];
            Engine& e = *engine;
            const ParticleSystemInfo& s = info;

            p.lifetime = e.Random_Float(s.particleLifeMin, s.particleLifeMax);
            p.age = 0.0f;

            // Spawn points are spread at random along the segment from last frame's location to
            // this one, plus up to 2 units of jitter on each axis, so a fast-moving emitter leaves
            // a continuous trail.
            float along = e.Random_Float(0.0f, 1.0f);
            p.x = prevX + (locX - prevX) * along;
            p.y = prevY + (locY - prevY) * along;
            p.x += e.Random_Float(-2.0f, 2.0f);
            p.y += e.Random_Float(-2.0f, 2.0f);

            // Subtracting a half pi makes direction 0 point to negative y (cos 0, sin -1). The
            // random term centres a cone of width spread on that direction.
            float angle = s.direction - kHalfPi + e.Random_Float(0.0f, s.spread) -
                          s.spread / 2.0f;
            // With relative set, the heading from the current location back to the previous one is
            // added, and the extra half pi cancels the earlier one. So direction 0 sends particles
            // back along the emitter's track.
            if (s.relative)
                angle += std::atan2(prevY - locY, prevX - locX) + kHalfPi;
            float speed = e.Random_Float(s.speedMin, s.speedMax);
            p.vx = std::cos(angle) * speed;
            p.vy = std::sin(angle) * speed;

            p.gravity = e.Random_Float(s.gravityMin, s.gravityMax);
            p.radialAccel = e.Random_Float(s.radialAccelMin, s.radialAccelMax);
            p.tangentialAccel =
                e.Random_Float(s.tangentialAccelMin, s.tangentialAccelMax);

            // A start drawn from the first `var` of the way from start to
            // end, and the step that reaches end at the particle's death.
            auto drift = [&](float start, float end, float var, float& value, float& delta) {
                // With start 1, end 3 and var 0.5, the start is drawn from 1 to 2. A draw of 1.5
                // with lifetime 2 gives a delta of 0.75, so the value reaches 3 just as the
                // particle dies. A var of 0 fixes the start at start.
                value = e.Random_Float(start, start + (end - start) * var);
                delta = (end - value) / p.lifetime;
            };
            drift(s.sizeStart, s.sizeEnd, s.sizeVar, p.size, p.sizeDelta);
            drift(s.spinStart, s.spinEnd, s.spinVar, p.spin, p.spinDelta);
            // Red, green and blue share colorVar but each draws its own start, so the tint can
            // shift as well as fade. Alpha uses alphaVar.
            drift(s.colorStart.r, s.colorEnd.r, s.colorVar, p.color.r, p.colorDelta.r);
            drift(s.colorStart.g, s.colorEnd.g, s.colorVar, p.color.g, p.colorDelta.g);
            drift(s.colorStart.b, s.colorEnd.b, s.colorVar, p.color.b, p.colorDelta.b);
            drift(s.colorStart.a, s.colorEnd.a, s.alphaVar, p.color.a, p.colorDelta.a);

            // New particles widen the box too, so it covers them before their first move.
            if (trackBoundingBox) ExtendBox(p.x, p.y);
            ++alive;
        }
    }

    // Remembering this frame's location makes the next emission segment start where this one
    // ended.
    prevX = locX;
    prevY = locY;
}

void ParticleSystem::Render() {
    Sprite* sprite = info.sprite;
    if (!sprite) return;
    // All particles share this sprite, so its colour is saved here and put back after the loop.
    std::uint32_t saved = sprite->GetColor(0);
    for (int i = 0; i < alive; ++i) {
        const Particle& p = particles[i];
        std::uint32_t color;
        // With a negative starting red, only alpha comes from the particle. The low 24 bits are
        // read back from the sprite, and every earlier iteration wrote those same bits back, so
        // the sprite's colour at entry is kept.
        if (info.colorStart.r >= 0.0f) {
            color = (Channel(p.color.a) << 24) + (Channel(p.color.r) << 16) +
                    (Channel(p.color.g) << 8) + Channel(p.color.b);
        } else {
            color = (Channel(p.color.a) << 24) +
                    (sprite->GetColor(0) & 0xFFFFFFu);
        }
        sprite->SetColor(color, -1);
        // Rotation is spin times age. Position and size are multiplied by scale before the offset
        // is added, the same transform GetBoundingBox applies.
        sprite->RenderTransformed(p.x * scale + offsetX, p.y * scale + offsetY,
                                  p.spin * p.age, p.size * scale);
    }
    sprite->SetColor(saved, -1);
}

void ParticleSystem::MoveTo(float x, float y, bool moveParticles) {
    // Shifting the previous location by the same amount keeps the pending emission segment
    // attached to the moved particles.
    if (moveParticles) {
        float dx = x - locX;
        float dy = y - locY;
        for (int i = 0; i < alive; ++i) {
            particles[i].x += dx;
            particles[i].y += dy;
        }
        prevX += dx;
        prevY += dy;
    } else if (age == -2.0f) {
        prevX = x;
        prevY = y;
    } else {
        // A running emitter keeps the old location as the segment start, so the next Update
        // spreads new particles over the move.
        prevX = locX;
        prevY = locY;
    }
    locX = x;
    locY = y;
}

// Lifetime -1 gives age -1, which Update never advances. Any other lifetime restarts the clock at
// 0, also on an emitter that is already running.
void ParticleSystem::Fire() { age = info.lifetime == -1.0f ? -1.0f : 0.0f; }

void ParticleSystem::FireAt(float x, float y) {
    // Stopping first makes MoveTo take the stopped branch, so emission starts at (x, y) and not
    // along a line from the old location. Live particles are kept.
    Stop(false);
    MoveTo(x, y, false);
    Fire();
}

void ParticleSystem::Stop(bool killParticles) {
    age = -2.0f;
    if (killParticles) {
        // Dropping the count is enough, because slots past alive are never read.
        alive = 0;
        boxEmpty = true;
    }
}

void ParticleSystem::GetTransposition(float* x, float* y) const {
    if (x) *x = offsetX;
    if (y) *y = offsetY;
}

void ParticleSystem::GetPosition(float* x, float* y) const {
    if (x) *x = locX;
    if (y) *y = locY;
}

bool ParticleSystem::GetBoundingBox(float* x1, float* y1, float* x2,
                                    float* y2) const {
    // The corners are written even for an empty box, and the return value says whether they mean
    // anything.
    if (x1) *x1 = boxX1 * scale + offsetX;
    if (y1) *y1 = boxY1 * scale + offsetY;
    if (x2) *x2 = boxX2 * scale + offsetX;
    if (y2) *y2 = boxY2 * scale + offsetY;
    return !boxEmpty;
}

// ---------------------------------------------------------------------------
// ParticleManager

ParticleManager::~ParticleManager() { KillAll(); }

// The copy carries only the template's settings and sprite, so every copy draws with the same
// sprite. FireAt starts it, and then the manager's offset is applied.
ParticleSystem* ParticleManager::SpawnPS(const ParticleSystem* templateSystem,
                                         float x, float y) {
    if (count >= MAX_PSYSTEMS || !templateSystem) return nullptr;
    auto* ps = new ParticleSystem(*templateSystem);
    ps->FireAt(x, y);
    ps->Transpose(offsetX, offsetY);
    systems[count++] = ps;
    return ps;
}

void ParticleManager::Update(float dt) {
    // RemoveAt moves the last system into slot i, so i is not advanced after a removal.
    for (int i = 0; i < count;) {
        ParticleSystem* ps = systems[i];
        ps->Update(dt);
        // A system that outlived its lifetime stays until its last particle dies. One running with
        // age -1 stays until it is killed.
        if (ps->GetAge() == -2.0f && ps->GetParticlesAlive() == 0) {
            RemoveAt(i);
            continue;
        }
        ++i;
    }
}

// The order of systems is not kept: the last one fills the gap and its old slot is nulled.
void ParticleManager::RemoveAt(int i) {
    delete systems[i];
    systems[i] = systems[count - 1];
    systems[count - 1] = nullptr;
    --count;
}

void ParticleManager::Render() {
    for (int i = 0; i < count; ++i) systems[i]->Render();
}

// Compares addresses only; ps is never dereferenced.
bool ParticleManager::IsPSAlive(const ParticleSystem* ps) const {
    for (int i = 0; i < count; ++i)
        if (systems[i] == ps) return true;
    return false;
}

// A pointer that is not in the list is ignored.
void ParticleManager::KillPS(ParticleSystem* ps) {
    for (int i = 0; i < count; ++i) {
        if (systems[i] == ps) {
            RemoveAt(i);
            return;
        }
    }
}

void ParticleManager::KillAll() {
    for (int i = 0; i < count; ++i) {
        delete systems[i];
        systems[i] = nullptr;
    }
    count = 0;
}

// Stored so that SpawnPS gives later systems the same offset. It is also pushed to every current
// system, replacing any offset set there.
void ParticleManager::Transpose(float x, float y) {
    offsetX = x;
    offsetY = y;
    for (int i = 0; i < count; ++i) systems[i]->Transpose(x, y);
}

void ParticleManager::GetTransposition(float* x, float* y) const {
    if (x) *x = offsetX;
    if (y) *y = offsetY;
}
