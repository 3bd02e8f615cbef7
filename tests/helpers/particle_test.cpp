/*
 * Tests ParticleSystem and ParticleManager against the fake engine from HelpersTest. The tests
 * cover the settings file layout and loading, emission rounding, emitter lifetime, the order of
 * random draws, direction, forces, render colours and geometry, moving, stopping, bounding boxes
 * and copies. They also cover the manager's spawning, capacity and removal. Each test seeds the
 * real engine's generator so draws repeat between runs. A system is driven by Fire or FireAt and
 * then Update steps, and is read back through GetParticle, GetParticlesAlive and GetAge, where age
 * -2 means stopped and -1 means running with no end.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/helpers/particle.h"
#include "engine/helpers/sprite.h"
#include "tests/helpers/helpers_test_util.h"

namespace {

// Used for direction and spin angles in radians.
constexpr float kPi = std::numbers::pi_v<float>;

// Settings of a steady emitter: long-lived, slow particles with no forces.
ParticleSystemInfo Steady(Sprite* sprite) {
    // Emission is 10 per second and lifetime -1, so the emitter never stops by itself. A particle
    // life of 100 keeps every particle alive for the length of any test. Equal minimum and maximum
    // values make life and speed fixed, and white at both ends leaves colours unchanged.
    ParticleSystemInfo s;
    s.sprite = sprite;
    s.emission = 10;
    s.lifetime = -1;
    s.particleLifeMin = s.particleLifeMax = 100;
    s.speedMin = s.speedMax = 10;
    s.sizeStart = s.sizeEnd = 1;
    s.colorStart = {1, 1, 1, 1};
    s.colorEnd = {1, 1, 1, 1};
    return s;
}

class ParticleTest : public HelpersTest {
protected:
    void SetUp() override {
        // A 32 by 32 sprite with its hot spot at the centre; the corner arithmetic in the render
        // test relies on this.
        sprite = std::make_unique<Sprite>(0, 0, 0, 32, 32);
        sprite->SetHotSpot(16, 16);
        // A fixed seed makes the particles' random draws the same on every run.
        fake.Real()->Random_Seed(12345);
    }
    void TearDown() override {
        // The sprite is released before the base TearDown, so its reference and load checks no
        // longer see it.
        sprite.reset();
        HelpersTest::TearDown();
    }
    std::unique_ptr<Sprite> sprite;
};

TEST_F(ParticleTest, SettingsFileRoundTrip) {
    ParticleSystemInfo s = Steady(nullptr);
    s.emission = 123;
    s.lifetime = 2.5f;
    s.direction = 0.25f;
    s.spread = 0.5f;
    s.relative = true;
    s.gravityMin = -3;
    s.gravityMax = 4;
    s.radialAccelMin = 5;
    s.tangentialAccelMax = 6;
    s.sizeVar = 0.75f;
    s.spinStart = 7;
    s.spinEnd = 8;
    s.spinVar = 0.125f;
    s.colorStart = {-1, 0.5f, 0.25f, 1};
    s.colorEnd = {0, 0.1f, 0.2f, 0.3f};
    s.colorVar = 0.4f;
    s.alphaVar = 0.6f;
    std::uint8_t bytes[128];
    // Write produces the 128-byte file image that the constructor reads back below.
    s.Write(bytes);
    // Little-endian fields at their offsets.
    EXPECT_EQ(bytes[4], 123);
    // relative is stored as a single byte 1 at offset 28.
    EXPECT_EQ(bytes[28], 1);
    float f;
    // colorStart.r is stored as a float at offset 88.
    std::memcpy(&f, bytes + 88, 4);
    EXPECT_EQ(f, -1.0f);
    // alphaVar fills the last four bytes, 124 to 127, so the image is exactly 128 bytes.
    std::memcpy(&f, bytes + 124, 4);
    EXPECT_EQ(f, 0.6f);

    // The first slot is ignored: the sprite comes from the constructor.
    bytes[0] = bytes[1] = bytes[2] = bytes[3] = 0xAB;
    std::vector<std::uint8_t> file(bytes, bytes + 128);
    // The 0xEE padding would corrupt values if any field were read past byte 128.
    file.resize(200, 0xEE);  // bytes past 128 are not read
    fake.AddFile("data/particles/x.ps", file.data(), file.size());
    ParticleSystem ps("data/particles/x.ps", sprite.get());
    const ParticleSystemInfo& r = ps.info;
    // The sprite comes from the constructor argument, not from the 0xAB bytes.
    EXPECT_EQ(r.sprite, sprite.get());
    EXPECT_EQ(r.emission, 123);
    EXPECT_EQ(r.lifetime, 2.5f);
    EXPECT_EQ(r.particleLifeMin, 100);
    EXPECT_EQ(r.direction, 0.25f);
    EXPECT_EQ(r.spread, 0.5f);
    EXPECT_TRUE(r.relative);
    EXPECT_EQ(r.speedMax, 10);
    EXPECT_EQ(r.gravityMin, -3);
    EXPECT_EQ(r.gravityMax, 4);
    EXPECT_EQ(r.radialAccelMin, 5);
    EXPECT_EQ(r.tangentialAccelMax, 6);
    EXPECT_EQ(r.sizeVar, 0.75f);
    EXPECT_EQ(r.spinStart, 7);
    EXPECT_EQ(r.spinEnd, 8);
    EXPECT_EQ(r.spinVar, 0.125f);
    EXPECT_EQ(r.colorStart.r, -1);
    EXPECT_EQ(r.colorStart.g, 0.5f);
    EXPECT_EQ(r.colorEnd.a, 0.3f);
    EXPECT_EQ(r.colorVar, 0.4f);
    EXPECT_EQ(r.alphaVar, 0.6f);
    // Loaded systems start stopped and empty.
    EXPECT_EQ(ps.GetAge(), -2);
    EXPECT_EQ(ps.GetParticlesAlive(), 0);
    EXPECT_EQ(ps.GetScale(), 1);
    // Loading a well-formed file logs nothing.
    EXPECT_TRUE(fake.log.empty());
}

// The file is 127 bytes, one short of the 128 needed. It is rejected the same way as a missing
// file: settings are zeroed, but the constructor's sprite is kept.
TEST_F(ParticleTest, ShortOrMissingFilesGiveAStoppedEmptySystem) {
    std::uint8_t bytes[128];
    Steady(nullptr).Write(bytes);
    fake.AddFile("short.ps", bytes, 127);
    for (const char* name : {"short.ps", "missing.ps"}) {
        SCOPED_TRACE(name);
        ParticleSystem ps(name, sprite.get());
        EXPECT_EQ(ps.info.sprite, sprite.get());
        EXPECT_EQ(ps.info.emission, 0);
        EXPECT_EQ(ps.info.lifetime, 0);
        EXPECT_EQ(ps.info.particleLifeMax, 0);
        EXPECT_EQ(ps.GetAge(), -2);
        EXPECT_EQ(ps.GetParticlesAlive(), 0);
        // With zeroed settings, Fire followed by five updates still leaves no particles and a
        // stopped age.
        ps.Fire();
        for (int i = 0; i < 5; ++i) ps.Update(0.1f);
        EXPECT_EQ(ps.GetParticlesAlive(), 0);
        EXPECT_EQ(ps.GetAge(), -2);
        ps.Render();
    }
    EXPECT_TRUE(fake.quads.empty());
    // Only the short file logs a message; the missing file adds none.
    ASSERT_EQ(fake.log.size(), 1u);
    EXPECT_EQ(fake.log[0], "Particle system short.ps has incorrect format.");
}

TEST_F(ParticleTest, EmissionResidueRoundsHalvesToEven) {
    ParticleSystemInfo s = Steady(sprite.get());
    s.emission = 2;
    // Each update adds emission × dt to a carried residue, emits the rounded count and keeps the
    // remainder, which can be negative.
    ParticleSystem ps(s);
    ps.Fire();
    std::vector<int> alive;
    for (int i = 0; i < 6; ++i) {
        ps.Update(0.25f);
        alive.push_back(ps.GetParticlesAlive());
    }
    // 0.5 rounds to 0, then 1.0 gives one: one particle every second update.
    EXPECT_EQ(alive, (std::vector<int>{0, 1, 1, 2, 2, 3}));

    // 1.5 rounds to 2 and leaves -0.5 for the next update.
    s.emission = 6;
    ParticleSystem six(s);
    six.Fire();
    alive.clear();
    for (int i = 0; i < 4; ++i) {
        six.Update(0.25f);
        alive.push_back(six.GetParticlesAlive());
    }
    // At 1.5 per update: 1.5 gives 2 and leaves -0.5, so the total is 2. Then 1.0 gives 1, for 3.
    // Then 1.5 gives 2, for 5. Then 1.0 gives 1, for 6.
    EXPECT_EQ(alive, (std::vector<int>{2, 3, 5, 6}));
}

TEST_F(ParticleTest, EmitterLifetime) {
    ParticleSystemInfo s = Steady(sprite.get());
    s.lifetime = -1;
    ParticleSystem forever(s);
    forever.Fire();
    // Fire on an endless emitter sets age -1, and updates never change it.
    EXPECT_EQ(forever.GetAge(), -1);
    for (int i = 0; i < 100; ++i) forever.Update(0.5f);
    EXPECT_EQ(forever.GetAge(), -1);

    s.lifetime = 2;
    ParticleSystem twoSeconds(s);
    twoSeconds.Fire();
    // A timed emitter starts at age 0 when fired.
    EXPECT_EQ(twoSeconds.GetAge(), 0);
    std::vector<float> ages;
    std::vector<int> alive;
    for (int i = 0; i < 5; ++i) {
        twoSeconds.Update(0.5f);
        ages.push_back(twoSeconds.GetAge());
        alive.push_back(twoSeconds.GetParticlesAlive());
    }
    // The fourth update would bring age to 2.0, which reaches the lifetime, so the system stops
    // and age reads -2.
    EXPECT_EQ(ages, (std::vector<float>{0.5f, 1, 1.5f, -2, -2}));
    // The update that reaches 2 seconds emits nothing.
    EXPECT_EQ(alive, (std::vector<int>{5, 10, 15, 15, 15}));
}

TEST_F(ParticleTest, RandomDrawsFollowTheDocumentedOrder) {
    ParticleSystemInfo s = Steady(sprite.get());
    s.emission = 1;
    s.particleLifeMin = 1;
    s.particleLifeMax = 3;
    s.direction = 0.3f;
    s.spread = 0.8f;
    s.speedMin = 20;
    s.speedMax = 40;
    s.gravityMin = 1;
    s.gravityMax = 2;
    s.radialAccelMin = 3;
    s.radialAccelMax = 4;
    s.tangentialAccelMin = 5;
    s.tangentialAccelMax = 6;
    s.sizeStart = 1;
    s.sizeEnd = 3;
    s.sizeVar = 0.5f;
    s.spinStart = 2;
    s.spinEnd = 6;
    s.spinVar = 0.25f;
    s.colorStart = {0.1f, 0.2f, 0.3f, 0.4f};
    s.colorEnd = {0.9f, 0.8f, 0.7f, 0.6f};
    s.colorVar = 0.5f;
    s.alphaVar = 0.75f;

    // This replays the fifteen draws the system is expected to make for one particle, from the
    // same seed. The order is: life, fraction along the path, two ±2 jitters, the cone within
    // spread, speed, the three forces, then size, spin and four colour channels. next is the first
    // draw after the particle.
    Engine* real = fake.Real();
    real->Random_Seed(777);
    const float life = real->Random_Float(1, 3);
    const float along = real->Random_Float(0, 1);
    const float jx = real->Random_Float(-2, 2);
    const float jy = real->Random_Float(-2, 2);
    const float cone = real->Random_Float(0, 0.8f);
    const float speed = real->Random_Float(20, 40);
    const float gravity = real->Random_Float(1, 2);
    const float radial = real->Random_Float(3, 4);
    const float tangential = real->Random_Float(5, 6);
    // A variation of var × (end − start) is added above start. Here size ranges from 1 to 1 + 2 ×
    // 0.5 = 2.
    const float size = real->Random_Float(1, 1 + (3 - 1) * 0.5f);
    const float spin = real->Random_Float(2, 2 + (6 - 2) * 0.25f);
    const float red = real->Random_Float(0.1f, 0.1f + (0.9f - 0.1f) * 0.5f);
    const float green = real->Random_Float(0.2f, 0.2f + (0.8f - 0.2f) * 0.5f);
    const float blue = real->Random_Float(0.3f, 0.3f + (0.7f - 0.3f) * 0.5f);
    const float alpha = real->Random_Float(0.4f, 0.4f + (0.6f - 0.4f) * 0.75f);
    const float next = real->Random_Float(0, 1);

    ParticleSystem ps(s);
    ps.MoveTo(10, 20);  // stopped: no path to spread along
    ps.Fire();
    ps.MoveTo(30, 20);  // running: new particles spread from (10, 20)
    // The generator is reseeded after Fire and MoveTo, so the particle's draws start from the same
    // point as the replay above.
    real->Random_Seed(777);
    fake.randomDraws = 0;
    ps.Update(1.0f);
    ASSERT_EQ(ps.GetParticlesAlive(), 1);
    EXPECT_EQ(fake.randomDraws, 15);
    // The next value matching proves the system drew exactly fifteen values from the real
    // generator.
    EXPECT_EQ(real->Random_Float(0, 1), next);

    const Particle& p = ps.GetParticle(0);
    EXPECT_EQ(p.lifetime, life);
    EXPECT_EQ(p.age, 0);
    // The particle lies on the move from x 10 to 30, which is 20 wide, at fraction along, plus
    // jitter.
    EXPECT_FLOAT_EQ(p.x, 10 + 20 * along + jx);
    EXPECT_FLOAT_EQ(p.y, 20 + jy);
    // Direction 0 points up, hence the −π/2 turn. The cone draw over 0 to 0.8 is centred by
    // subtracting half the spread, 0.4.
    const float angle = 0.3f - kPi / 2 + cone - 0.4f;
    EXPECT_FLOAT_EQ(p.vx, std::cos(angle) * speed);
    EXPECT_FLOAT_EQ(p.vy, std::sin(angle) * speed);
    EXPECT_EQ(p.gravity, gravity);
    EXPECT_EQ(p.radialAccel, radial);
    EXPECT_EQ(p.tangentialAccel, tangential);
    EXPECT_EQ(p.size, size);
    // Deltas are per second and reach the end value at the particle's lifetime: (sizeEnd − size) /
    // life.
    EXPECT_FLOAT_EQ(p.sizeDelta, (3 - size) / life);
    EXPECT_EQ(p.spin, spin);
    EXPECT_FLOAT_EQ(p.spinDelta, (6 - spin) / life);
    EXPECT_EQ(p.color.r, red);
    EXPECT_EQ(p.color.g, green);
    EXPECT_EQ(p.color.b, blue);
    EXPECT_EQ(p.color.a, alpha);
    EXPECT_FLOAT_EQ(p.colorDelta.r, (0.9f - red) / life);
    EXPECT_FLOAT_EQ(p.colorDelta.a, (0.6f - alpha) / life);
}

struct DirectionCase {
    const char* what;
    float direction;
    bool relative;
    float moveX;         // emitter moves from (100, 100) by this much
    float vx, vy;        // unit direction expected
};

// Steady speed is 10, so each expected velocity is 10 times the unit direction in the case.
TEST_F(ParticleTest, EmissionDirection) {
    const DirectionCase cases[] = {
        {"direction 0 is up", 0, false, 0, 0, -1},
        {"direction pi/2 is right", kPi / 2, false, 0, 1, 0},
        {"direction pi is down", kPi, false, 0, 0, 1},
        {"relative: away from the movement", 0, true, 5, -1, 0},
        {"relative pi/2: turned clockwise", kPi / 2, true, 5, 0, -1},
        {"relative while moving left", 0, true, -5, 1, 0},
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystemInfo s = Steady(sprite.get());
        s.emission = 1;
        s.direction = c.direction;
        s.relative = c.relative;
        ParticleSystem ps(s);
        ps.FireAt(100, 100);
        // The move between FireAt and Update gives the relative cases their direction of movement;
        // with moveX 0, the absolute cases see none.
        ps.MoveTo(100 + c.moveX, 100);
        ps.Update(1.0f);
        ASSERT_EQ(ps.GetParticlesAlive(), 1);
        EXPECT_NEAR(ps.GetParticle(0).vx, 10 * c.vx, 1e-4);
        EXPECT_NEAR(ps.GetParticle(0).vy, 10 * c.vy, 1e-4);
    }
}

TEST_F(ParticleTest, ParticlesMoveUnderTheirForces) {
    ParticleSystemInfo s = Steady(sprite.get());
    s.emission = 1;
    s.speedMin = s.speedMax = 0;
    s.gravityMin = s.gravityMax = 10;
    ParticleSystem ps(s);
    ps.FireAt(0, 0);
    ps.Update(1.0f);
    // Stop halts births but keeps the particles, so index 0 remains the one particle being
    // followed.
    ps.Stop();
    const Particle start = ps.GetParticle(0);
    ps.Update(0.5f);
    const Particle& p = ps.GetParticle(0);
    EXPECT_FLOAT_EQ(p.vy, 5);  // gravity 10 for half a second
    // y grows by 2.5 = 5 × 0.5. The position step therefore uses the velocity already updated by
    // gravity, not the old or the averaged one.
    EXPECT_FLOAT_EQ(p.y, start.y + 2.5f);
    EXPECT_FLOAT_EQ(p.x, start.x);
    EXPECT_FLOAT_EQ(p.age, 0.5f);

    // Radial pushes away from the emitter, tangential turns a quarter
    // clockwise from that.
    s.gravityMin = s.gravityMax = 0;
    s.radialAccelMin = s.radialAccelMax = 4;
    s.tangentialAccelMin = s.tangentialAccelMax = 2;
    ParticleSystem r(s);
    r.FireAt(0, 0);
    r.Update(1.0f);
    r.Stop();
    // Moving the emitter to the particle minus (3, 4) makes the offset from emitter to particle
    // (3, 4), which has length 5.
    r.MoveTo(r.GetParticle(0).x - 3, r.GetParticle(0).y - 4);  // d = (3, 4)
    r.Update(1.0f);
    // n = (0.6, 0.8) up to the fast inverse square root (within 0.2 %).
    EXPECT_NEAR(r.GetParticle(0).vx, 0.6f * 4 - 0.8f * 2, 1e-2);
    EXPECT_NEAR(r.GetParticle(0).vy, 0.8f * 4 + 0.6f * 2, 1e-2);
}

TEST_F(ParticleTest, ParticleAtTheEmitterGetsNoRadialOrTangentialPush) {
    ParticleSystemInfo s = Steady(sprite.get());
    s.emission = 1;
    s.speedMin = s.speedMax = 0;
    s.radialAccelMin = s.radialAccelMax = 50;
    s.tangentialAccelMin = s.tangentialAccelMax = 50;
    ParticleSystem ps(s);
    ps.FireAt(0, 0);
    ps.Update(1.0f);
    ps.Stop();
    ps.MoveTo(ps.GetParticle(0).x, ps.GetParticle(0).y);  // d = (0, 0)
    ps.Update(1.0f);
    EXPECT_EQ(ps.GetParticle(0).vx, 0);
    EXPECT_EQ(ps.GetParticle(0).vy, 0);
}

TEST_F(ParticleTest, FastInverseSquareRootUsesItsConstant) {
    // One Newton step with 0.4999 instead of 0.5.
    EXPECT_EQ(InvSqrt(1.0f), 0.9983973503112793f);
    EXPECT_EQ(InvSqrt(4.0f), 0.49919867515563965f);
    EXPECT_EQ(InvSqrt(100.0f), 0.09985587745904922f);
    EXPECT_EQ(0.0f * InvSqrt(0.0f), 0.0f);
}

TEST_F(ParticleTest, ParticlesDieAfterTheirLifetime) {
    ParticleSystemInfo s = Steady(sprite.get());
    s.emission = 4;
    s.particleLifeMin = s.particleLifeMax = 1;
    ParticleSystem ps(s);
    ps.Fire();
    ps.Update(0.5f);  // two born
    // 4 per second × 0.5 s gives two births per update.
    ps.Update(0.5f);  // two more; the first two are 0.5 old
    EXPECT_EQ(ps.GetParticlesAlive(), 4);
    // After Stop, only ageing remains, so the count can only fall.
    ps.Stop();
    ps.Update(0.5f);  // the first two reach 1.0 and die
    EXPECT_EQ(ps.GetParticlesAlive(), 2);
    // The second pair reaches 1.0 and dies as well.
    ps.Update(0.5f);
    EXPECT_EQ(ps.GetParticlesAlive(), 0);
}

TEST_F(ParticleTest, NeverMoreThan500Particles) {
    ParticleSystemInfo s = Steady(sprite.get());
    s.emission = 10000;
    ParticleSystem ps(s);
    ps.Fire();
    // 10000 per second for 0.10005 s asks for about 1000 particles, more than MAX_PARTICLES, and
    // the count is clamped to the cap.
    ps.Update(0.10005f);
    EXPECT_EQ(ps.GetParticlesAlive(), MAX_PARTICLES);
    ps.Update(1.0f);
    EXPECT_EQ(ps.GetParticlesAlive(), MAX_PARTICLES);
    // Settings that overflow the count emit nothing instead of misbehaving.
    s.emission = 2000000000;
    ParticleSystem huge(s);
    huge.Fire();
    huge.Update(1000.0f);
    // Both a huge step and a NaN step must leave the count within 0 to MAX_PARTICLES.
    huge.Update(std::nanf(""));
    EXPECT_LE(huge.GetParticlesAlive(), MAX_PARTICLES);
}

TEST_F(ParticleTest, RenderColours) {
    ParticleSystemInfo s = Steady(sprite.get());
    s.emission = 1;
    struct Case {
        ParticleColor color;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, 0xFFFFFFFF},
        {{0.5f, 0.25f, 0, 0.5f}, 0x80804000},  // 127.5 -> 128, 63.75 -> 64
        {{0, 0, 0, 0}, 0x00000000},
        // Not clamped: red 306 carries into alpha.
        {{1.2f, 0, 0, 0.5f}, (128u << 24) + (306u << 16)},
    };
    for (const Case& c : cases) {
        s.colorStart = s.colorEnd = c.color;
        ParticleSystem ps(s);
        ps.FireAt(0, 0);
        ps.Update(1.0f);
        // Quads from the previous case are cleared, so only this render is counted.
        fake.quads.clear();
        ps.Render();
        ASSERT_EQ(fake.quads.size(), 1u);
        // Channels are scaled by 255, rounded and packed as ARGB. For 1.2 red, 306 << 16 overruns
        // the red byte: 306 is 0x132, so its top bit lands in alpha. With alpha 128 the result is
        // 0x81320000.
        EXPECT_EQ(fake.quads[0].v[0].col, c.expected);
        EXPECT_EQ(fake.quads[0].v[3].col, c.expected);
    }
}

TEST_F(ParticleTest, NegativeStartRedKeepsTheSpriteColour) {
    sprite->SetColor(0xFF20A0C0);
    ParticleSystemInfo s = Steady(sprite.get());
    s.emission = 2;
    s.colorStart = {-1, 0, 0, 1};
    s.colorEnd = {-1, 0, 0, 0};
    s.particleLifeMin = s.particleLifeMax = 4;
    // Both particles are born in the first update and share one age, so both quads get the same
    // colour.
    ParticleSystem ps(s);
    ps.FireAt(0, 0);
    ps.Update(1.0f);
    ps.Stop();
    ps.Update(1.0f);  // alpha 1 -> 0.75 after one of four seconds
    ps.Render();
    ASSERT_EQ(fake.quads.size(), 2u);
    // Each vertex takes the sprite's RGB 20A0C0, with alpha 0.75 × 255 = 191.25, rounded to 0xBF.
    for (const Quad& q : fake.quads)
        for (const Vertex& v : q.v) EXPECT_EQ(v.col, 0xBF20A0C0u);  // 191.25
    EXPECT_EQ(sprite->GetColor(0), 0xFF20A0C0u);  // given back afterwards
    EXPECT_EQ(sprite->GetColor(2), 0xFF20A0C0u);
}

TEST_F(ParticleTest, RenderPlacesSizesAndTurnsParticles) {
    ParticleSystemInfo s = Steady(sprite.get());
    s.emission = 1;
    s.speedMin = s.speedMax = 0;
    s.sizeStart = s.sizeEnd = 0.5f;
    s.spinStart = s.spinEnd = kPi;
    ParticleSystem ps(s);
    ps.FireAt(100, 50);
    ps.Update(1.0f);
    ps.Stop();
    ps.Update(0.5f);  // age 0.5: turned by pi * 0.5
    const Particle& p = ps.GetParticle(0);
    // Scale 2 and transposition (10, 20) apply after the particle's own position: centre = p × 2 +
    // (10, 20).
    ps.SetScale(2);
    ps.Transpose(10, 20);
    ps.Render();
    ASSERT_EQ(fake.quads.size(), 1u);
    const Quad& q = fake.quads[0];
    // Sprite 32 by 32 with hot spot (16, 16) at scale 0.5 * 2, turned a
    // quarter clockwise about the particle's place.
    const float cx = p.x * 2 + 10, cy = p.y * 2 + 20;
    // Corner 0 sits at offset (−16, −16) from the hot spot. Rotated by π/2, it goes to (16, −16).
    // Corner 1 at (16, −16) goes to (16, 16).
    EXPECT_NEAR(q.v[0].x, cx + 16, 1e-3);
    EXPECT_NEAR(q.v[0].y, cy - 16, 1e-3);
    EXPECT_NEAR(q.v[1].x, cx + 16, 1e-3);
    EXPECT_NEAR(q.v[1].y, cy + 16, 1e-3);
}

TEST_F(ParticleTest, MoveToOnAStoppedSystemDoesNotSpreadAlongThePath) {
    ParticleSystemInfo s = Steady(sprite.get());
    s.emission = 50;
    ParticleSystem ps(s);
    ps.MoveTo(0, 0);
    // On a stopped system, MoveTo also resets the previous position, so the later Fire has no path
    // from (0, 0).
    ps.MoveTo(400, 300);
    ps.Fire();
    ps.Update(1.0f);
    ASSERT_EQ(ps.GetParticlesAlive(), 50);
    for (int i = 0; i < 50; ++i) {
        // Born at (400, 300) +- 2, then moved by one second of speed 10.
        EXPECT_NEAR(ps.GetParticle(i).x, 400, 2.0001);
        EXPECT_NEAR(ps.GetParticle(i).y, 300, 2.0001);
    }

    // A running system spreads its new particles along the move.
    ParticleSystem running(s);
    running.FireAt(0, 0);
    running.MoveTo(400, 0);
    running.Update(1.0f);
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < running.GetParticlesAlive(); ++i) {
        minX = std::min(minX, running.GetParticle(i).x);
        maxX = std::max(maxX, running.GetParticle(i).x);
    }
    EXPECT_LT(minX, 100);
    EXPECT_GT(maxX, 300);
}

TEST_F(ParticleTest, MoveToCanCarryTheParticles) {
    ParticleSystemInfo s = Steady(sprite.get());
    s.emission = 5;
    ParticleSystem ps(s);
    ps.FireAt(10, 10);
    ps.Update(1.0f);
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) xs.push_back(ps.GetParticle(i).x);
    // true shifts every live particle by the same (100, 0) and also moves the previous position.
    ps.MoveTo(110, 10, true);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(ps.GetParticle(i).x, xs[i] + 100);
    float x, y;
    ps.GetPosition(&x, &y);
    EXPECT_EQ(x, 110);
    // The previous position moved too: the next particles are not spread.
    ps.Update(1.0f);
    // New births sit at 110 within the ±2 jitter, not spread back toward 10.
    for (int i = 5; i < 10; ++i) EXPECT_NEAR(ps.GetParticle(i).x, 110, 2.0001);
}

TEST_F(ParticleTest, StopKeepsOrKillsParticles) {
    ParticleSystemInfo s = Steady(sprite.get());
    ParticleSystem ps(s);
    ps.TrackBoundingBox(true);
    ps.Fire();
    ps.Update(1.0f);
    ps.Stop();
    EXPECT_EQ(ps.GetParticlesAlive(), 10);
    // Null outputs are allowed, which lets the call serve as a check for whether a box exists.
    EXPECT_TRUE(ps.GetBoundingBox(nullptr, nullptr, nullptr, nullptr));
    ps.Update(0.1f);
    // Stop without an argument keeps particles through later updates; with a life of 100, none die
    // here.
    EXPECT_EQ(ps.GetParticlesAlive(), 10);
    ps.Stop(true);
    EXPECT_EQ(ps.GetParticlesAlive(), 0);
    // Stop(true) kills all particles, and with none left the box reports empty.
    EXPECT_FALSE(ps.GetBoundingBox(nullptr, nullptr, nullptr, nullptr));
}

TEST_F(ParticleTest, BoundingBoxFollowsTheParticles) {
    ParticleSystemInfo s = Steady(sprite.get());
    s.emission = 20;
    ParticleSystem ps(s);
    ps.FireAt(50, 60);
    ps.Update(1.0f);
    // Tracking is off by default, so no box is reported.
    EXPECT_FALSE(ps.GetBoundingBox(nullptr, nullptr, nullptr, nullptr));  // off
    ps.TrackBoundingBox(true);
    // Once tracking is on, the box is gathered during Update from the particles' positions, which
    // is why it matches their exact extremes.
    ps.Update(0.5f);
    float x1, y1, x2, y2;
    ASSERT_TRUE(ps.GetBoundingBox(&x1, &y1, &x2, &y2));
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < ps.GetParticlesAlive(); ++i) {
        const Particle& p = ps.GetParticle(i);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_EQ(x1, minX);
    EXPECT_EQ(x2, maxX);
    EXPECT_EQ(y1, minY);
    EXPECT_EQ(y2, maxY);
    ps.SetScale(2);
    ps.Transpose(5, 0);
    ps.GetBoundingBox(&x1, nullptr, nullptr, nullptr);
    // The returned box is scaled and then transposed: minX × 2 + 5.
    EXPECT_EQ(x1, minX * 2 + 5);
}

TEST_F(ParticleTest, CopiesTakeSettingsButNotTheRun) {
    ParticleSystemInfo s = Steady(sprite.get());
    ParticleSystem a(s);
    a.FireAt(10, 10);
    a.SetScale(3);
    a.Update(1.0f);
    // The copy takes only the settings. Particles, age, scale and position start fresh: stopped,
    // scale 1, position 0.
    ParticleSystem b(a);
    EXPECT_EQ(b.info.sprite, sprite.get());
    EXPECT_EQ(b.info.emission, 10);
    EXPECT_EQ(b.GetParticlesAlive(), 0);
    EXPECT_EQ(b.GetAge(), -2);
    EXPECT_EQ(b.GetScale(), 1);
    float x, y;
    b.GetPosition(&x, &y);
    EXPECT_EQ(x, 0);
}

TEST_F(ParticleTest, WithoutSpriteNothingIsDrawn) {
    ParticleSystemInfo s = Steady(nullptr);
    ParticleSystem ps(s);
    ps.Fire();
    ps.Update(1.0f);
    EXPECT_EQ(ps.GetParticlesAlive(), 10);
    // Without a sprite, particles still simulate, but Render draws nothing.
    ps.Render();
    EXPECT_TRUE(fake.quads.empty());
}

// ---------------------------------------------------------------------------

using ParticleManagerTest = ParticleTest;

TEST_F(ParticleManagerTest, SpawnedSystemLivesUntilStoppedAndEmpty) {
    ParticleSystemInfo s = Steady(sprite.get());
    s.lifetime = 0.5f;
    // 4 per second × 0.25 s gives one birth per update, for 0.5 s of emitter life.
    s.emission = 4;
    s.particleLifeMin = s.particleLifeMax = 1;
    ParticleSystem templateSystem(s);
    ParticleManager m;
    m.Transpose(7, 8);
    // SpawnPS starts a copy at (100, 200) with the manager's transposition; the template itself
    // stays stopped.
    ParticleSystem* ps = m.SpawnPS(&templateSystem, 100, 200);
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->GetAge(), 0);
    float x, y;
    ps->GetPosition(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    ps->GetTransposition(&x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(templateSystem.GetAge(), -2);  // the template is not touched

    m.Update(0.25f);  // one particle, emitter 0.25 old
    EXPECT_EQ(ps->GetParticlesAlive(), 1);
    m.Update(0.25f);  // emitter stops; particles live on
    EXPECT_EQ(ps->GetAge(), -2);
    EXPECT_EQ(m.GetCount(), 1);
    m.Update(0.25f);
    m.Update(0.25f);  // the first particle reaches 1 second and dies
    EXPECT_EQ(m.GetCount(), 1);
    EXPECT_TRUE(m.IsPSAlive(ps));
    fake.quads.clear();
    m.Render();
    // Each live particle is drawn as one quad.
    EXPECT_EQ(fake.quads.size(), std::size_t(ps->GetParticlesAlive()));
    // The manager removes a system once it is stopped and has no particles. The loop is bounded at
    // ten updates in case that never happens.
    for (int i = 0; i < 10 && m.GetCount() > 0; ++i) m.Update(0.25f);
    EXPECT_EQ(m.GetCount(), 0);
    EXPECT_FALSE(m.IsPSAlive(ps));
}

TEST_F(ParticleManagerTest, HoldsAtMostOneHundredSystems) {
    ParticleSystem templateSystem(Steady(sprite.get()));
    ParticleManager m;
    for (int i = 0; i < MAX_PSYSTEMS; ++i)
        ASSERT_NE(m.SpawnPS(&templateSystem, float(i), 0), nullptr);
    // When all MAX_PSYSTEMS slots are taken, SpawnPS returns null. It also returns null for a null
    // template.
    EXPECT_EQ(m.SpawnPS(&templateSystem, 0, 0), nullptr);
    EXPECT_EQ(m.GetCount(), MAX_PSYSTEMS);
    EXPECT_EQ(m.SpawnPS(nullptr, 0, 0), nullptr);
    // Systems that run forever never leave by themselves.
    for (int i = 0; i < 5; ++i) m.Update(0.1f);
    EXPECT_EQ(m.GetCount(), MAX_PSYSTEMS);
}

TEST_F(ParticleManagerTest, RemovalMovesTheLastSystemIntoTheGap) {
    ParticleSystemInfo forever = Steady(sprite.get());
    ParticleSystemInfo once = forever;
    once.lifetime = 0.1f;
    // With emission 0 and a lifetime of 0.1, this system is stopped and empty after the 0.2 s
    // update, so the manager drops it.
    once.emission = 0;
    ParticleSystem longLived(forever), shortLived(once);
    ParticleManager m;
    ParticleSystem* a = m.SpawnPS(&longLived, 0, 0);
    ParticleSystem* b = m.SpawnPS(&shortLived, 0, 0);
    ParticleSystem* c = m.SpawnPS(&longLived, 0, 0);
    m.Update(0.2f);
    EXPECT_EQ(m.GetCount(), 2);
    EXPECT_TRUE(m.IsPSAlive(a));
    EXPECT_FALSE(m.IsPSAlive(b));
    EXPECT_TRUE(m.IsPSAlive(c));
    m.KillPS(a);
    EXPECT_EQ(m.GetCount(), 1);
    // After b is removed, c is still reported alive and is still reached through the same pointer,
    // including by Transpose below.
    EXPECT_TRUE(m.IsPSAlive(c));
    m.Transpose(3, 4);
    float x;
    c->GetTransposition(&x, nullptr);
    EXPECT_EQ(x, 3);
    m.KillAll();
    EXPECT_EQ(m.GetCount(), 0);
}

}  // namespace
