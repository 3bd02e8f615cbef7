// Every kept input of the sound readers' fuzz targets, replayed through the
// bodies the targets run (tests/sound/fuzz_bodies.h), with what the seeds
// must give.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/sound/fuzz_bodies.h"
#include "tests/support/test_files.h"

namespace {

using Body = std::function<bool(const std::uint8_t*, std::size_t)>;

// Runs every file of the kind's corpus; returns how many were accepted.
int Replay(const char* kind, const Body& body) {
    int accepted = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SJ_SOUND_CORPUS) + "/" + kind)) {
        const std::string bytes = sjtest::ReadFile(entry.path());
        // An exact-size copy, so a read past the end shows under the sanitizers.
        std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
        if (body(copy.data(), copy.size())) ++accepted;
    }
    return accepted;
}

TEST(SoundCorpus, Samples) { EXPECT_GE(Replay("sample", soundfuzz::Sample), 4); }
TEST(SoundCorpus, Streams) { EXPECT_GE(Replay("stream", soundfuzz::Stream), 3); }
TEST(SoundCorpus, Modules) { EXPECT_GE(Replay("module", soundfuzz::Module), 8); }

TEST(SoundCorpus, CompressedFilesAreNoSamples) {
    const std::string ogg = sjtest::ReadFile(std::string(SJ_SOUND_CORPUS) + "/stream/mono.ogg");
    std::vector<std::uint8_t> copy(ogg.begin(), ogg.end());
    EXPECT_TRUE(soundfuzz::Stream(copy.data(), copy.size()));
    EXPECT_FALSE(soundfuzz::Sample(copy.data(), copy.size()));
}

}  // namespace
