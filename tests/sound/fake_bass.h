// A recording stand-in for libbass.so: the engine finds its entry points
// through a fake loader, every call is written down with its arguments, and
// what each call returns is set by the test.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/sound/sound.h"

namespace fakebass {

struct Config {
    std::uint32_t version = kBassVersion;
    std::set<std::string> missing;  // entry points the library lacks
    bool initDefault = true;        // BASS_Init on device -1 succeeds
    std::uint32_t sampleLoad = 11;  // 0: not a plain sample
    std::uint32_t streamCreate = 21;
    std::uint64_t streamLength = 4000;
    BassChannelInfo info{22050, 2, 0, 2};
    BassSampleInfo sampleInfo{11025, 100, 0, kBassFlagOverrideQuietest, 800, 4, 1};
    bool sampleCreate = true;
    std::uint32_t sampleCreateDone = 12;
    std::uint32_t musicLoad = 31;
    std::uint32_t orderPosition = 0x00110003;  // order 3, row 17
    std::uint32_t musicAttribute = 77;
    std::uint32_t orders = 9;
    std::uint32_t sampleChannel = 41;
    std::uint32_t active = kBassPlaying;
    std::uint32_t sliding = 0;
    std::uint64_t length = 88200;
    std::uint64_t position = 44100;
    std::uint64_t secondsToBytes = 1234;
};

// What the fake was asked, and what it holds.
struct Record {
    std::vector<std::string> calls;
    std::vector<const void*> dataSeen;  // the bytes given to the loads
    std::vector<std::uint32_t> dataSizes;
    std::uint64_t createdBytes = 0;  // the buffer of the last BASS_SampleCreate
    std::uint32_t asked = 0;         // bytes asked of BASS_ChannelGetData
};

extern Config config;
extern Record record;

// The text the fake writes for a call: "Name a b c".
std::string Call(const char* name, std::initializer_list<long long> args = {});

// The calls whose name is one of these, in order.
std::vector<std::string> CallsOf(std::initializer_list<const char*> names);

class Loader final : public SoundLibraryLoader {
public:
    std::set<std::string> present{"libbass.so"};  // names or paths that open
    std::vector<std::string> opened;
    int closed = 0;
    void* Open(const char* path) override;
    void* Find(void* library, const char* name) override;
    void Close(void* library) override;
};

// Fresh config and record.
void Reset();

}  // namespace fakebass
