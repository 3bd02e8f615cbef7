// The shared random generator and its exact sequence.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "engine/engine.h"
#include "tests/support/test_engine.h"

namespace {

// Owns one engine made by EngineCreate for the length of a test and releases it on scope exit, so
// every test starts from a fresh generator.
struct EngineRef {
    Engine* e = EngineCreate(ENGINE_VERSION);
    ~EngineRef() {
        if (e) e->Release();
    }
};

// The generator written out independently: seed' = seed * 214013 + 2531011.
struct Reference {
    std::uint32_t seed;
    // Each call takes one step of the seed, then folds the high bits into the low ones with a
    // shift-by-15 xor before reducing by the span. The span is computed in unsigned arithmetic, so
    // negative bounds work.
    int Int(int min, int max) {
        seed = seed * 214013u + 2531011u;
        std::uint32_t r = seed ^ (seed >> 15);
        return int(std::uint32_t(min) +
                   r % (std::uint32_t(max) - std::uint32_t(min) + 1u));
    }
    float Float(float min, float max) {
        seed = seed * 214013u + 2531011u;
        // Only the top 16 bits are used; 65535 times 65537 is 2^32 minus 1, so the fraction lies
        // in [0, 1 - 2^-32] and rounding to float can land exactly on max.
        return float(min + (max - min) * (double(seed >> 16) * 65537.0 / 4294967296.0));
    }
};

// Multiplicative inverse of an odd number modulo 2^32 (Newton's method).
std::uint32_t Inverse(std::uint32_t a) {
    std::uint32_t x = a;
    // Starting from x = a is already right in the low 3 bits for any odd a, and each step doubles
    // the correct bits: 3, 6, 12, 24, 48, so five steps cover all 32.
    for (int i = 0; i < 5; ++i) x *= 2u - a * x;
    return x;
}

// The seed whose next step is `next`.
std::uint32_t SeedBefore(std::uint32_t next) {
    // Undoes one step of the recurrence, so seeding with the result makes the next draw see `next`
    // as the new seed.
    return (next - 2531011u) * Inverse(214013u);
}

TEST(Random, SeedOneGivesSeventyNine) {
    EngineRef ref;
    ASSERT_NE(ref.e, nullptr);
    ref.e->Random_Seed(1);
    // Seed 1 steps to 2745024; 2745024 >> 15 is 83, and the xor gives 2744979, whose remainder mod
    // 100 is 79.
    EXPECT_EQ(ref.e->Random_Int(0, 99), 79);
}

TEST(Random, SequenceMatchesTheGeneratorBitForBit) {
    EngineRef ref;
    for (std::uint32_t seed : {1u, 2u, 12345u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
        ref.e->Random_Seed(seed);
        Reference r{seed};
        for (int i = 0; i < 200; ++i) {
            // Every third draw is a float, so Int and Float must advance the same state in
            // lockstep.
            if (i % 3 == 2) {
                float want = r.Float(-5.0f, 17.5f);
                ASSERT_EQ(ref.e->Random_Float(-5.0f, 17.5f), want) << seed << " #" << i;
            } else {
                int want = r.Int(-1000, 1000);
                ASSERT_EQ(ref.e->Random_Int(-1000, 1000), want) << seed << " #" << i;
            }
        }
    }
}

TEST(Random, BoundsAreInclusive) {
    EngineRef ref;
    ref.e->Random_Seed(12345);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 10000; ++i) {
        int v = ref.e->Random_Int(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        sawMin |= v == 1;
        sawMax |= v == 3;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
    bool saw800 = false;
    // 0..800 has 801 values; the loop stops as soon as 800 turns up.
    for (int i = 0; i < 100000 && !saw800; ++i) saw800 = ref.e->Random_Int(0, 800) == 800;
    EXPECT_TRUE(saw800);
}

TEST(Random, EdgeRanges) {
    EngineRef ref;
    ref.e->Random_Seed(7);
    EXPECT_EQ(ref.e->Random_Int(5, 5), 5);
    EXPECT_EQ(ref.e->Random_Int(-3, -3), -3);
    // The whole int range: no division by zero, every value possible.
    Reference r{0};
    ref.e->Random_Seed(99);
    r.seed = 99;
    // Done by hand because the span of the whole int range wraps to 0 in 32 bits, so the expected
    // result is the mixed bits unreduced, offset by INT_MIN.
    r.seed = r.seed * 214013u + 2531011u;
    std::uint32_t bits = r.seed ^ (r.seed >> 15);
    EXPECT_EQ(ref.e->Random_Int(INT_MIN, INT_MAX), int(std::uint32_t(INT_MIN) + bits));
    EXPECT_EQ(ref.e->Random_Float(2.5f, 2.5f), 2.5f);
}

TEST(Random, FloatReachesBothEnds) {
    EngineRef ref;
    // Top 16 bits of the new seed all ones: exactly the upper bound.
    ref.e->Random_Seed(SeedBefore(0xFFFF1234u));
    EXPECT_EQ(ref.e->Random_Float(0.0f, 1.0f), 1.0f);
    ref.e->Random_Seed(SeedBefore(0xFFFF0000u));
    EXPECT_EQ(ref.e->Random_Float(-2.0f, 6.0f), 6.0f);
    // All zeros: exactly the lower bound.
    ref.e->Random_Seed(SeedBefore(0x0000FFFFu));
    EXPECT_EQ(ref.e->Random_Float(0.25f, 1.0f), 0.25f);
}

TEST(Random, SeedZeroTakesTheClock) {
    platform::TestPlatform fake;
    EngineRef ref;
    fake.now = 5000;
    fake.spinReads = 1000000;  // reading the clock does not move it
    ref.e->Random_Seed(0);
    int a1 = ref.e->Random_Int(0, 1 << 30), a2 = ref.e->Random_Int(0, 1 << 30);
    ref.e->Random_Seed(0);  // same millisecond
    EXPECT_EQ(ref.e->Random_Int(0, 1 << 30), a1);
    EXPECT_EQ(ref.e->Random_Int(0, 1 << 30), a2);
    // Seeding with the clock reading itself repeats the sequence, which shows seed 0 takes the
    // current millisecond as the seed.
    ref.e->Random_Seed(5000);
    EXPECT_EQ(ref.e->Random_Int(0, 1 << 30), a1);
    fake.Advance(1);
    ref.e->Random_Seed(0);
    EXPECT_NE(ref.e->Random_Int(0, 1 << 30), a1);
}

TEST(Random, DrawsShareOneSeed) {
    EngineRef ref;
    ref.e->Random_Seed(42);
    ref.e->Random_Float(0, 1);
    int afterFloat = ref.e->Random_Int(0, 1000000);
    ref.e->Random_Seed(42);
    ref.e->Random_Int(0, 1);
    EXPECT_EQ(ref.e->Random_Int(0, 1000000), afterFloat);
}

}  // namespace
