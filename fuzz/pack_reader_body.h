// One run of the pack reader over untrusted bytes; shared by the fuzzer and
// the regression test that replays its findings.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzPackReader(const std::uint8_t* data, std::size_t size);
