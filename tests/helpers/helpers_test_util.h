// Shared fixture of the helper tests: a fake engine that every helper made in
// a test gets, checked afterwards for balanced references and freed loads.
#pragma once

#include <gtest/gtest.h>

#include "tests/helpers/fake_engine.h"

class HelpersTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(fake.refs, 0) << "a helper kept or over-released its engine";
        EXPECT_EQ(fake.OutstandingLoads(), 0u) << "a loaded file was not freed";
    }

    const Quad& LastQuad() const { return fake.quads.back(); }

    FakeEngine fake;
};
