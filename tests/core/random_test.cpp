#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

struct EngineRef {
    Engine* e = EngineCreate(ENGINE_VERSION);
    ~EngineRef() {
        if (e) e->Release();
    }
};

TEST(Random, SeedOneGivesSeventyNine) {
    EngineRef ref;
    ASSERT_NE(ref.e, nullptr);
    ref.e->Random_Seed(1);
    EXPECT_EQ(ref.e->Random_Int(0, 99), 79);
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
}

}  // namespace
