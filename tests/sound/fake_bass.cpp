/*
 * Implements every library entry point listed by SJ_BASS_ENTRY_POINTS as a function that appends
 * its name and integer arguments to record.calls and answers from the global config. Loader hands
 * these functions out: Open succeeds only for paths in present, returning a private token, and
 * Find looks names up in a table built from the same list, unless config.missing names them.
 * Static assertions bind each function to the real declaration's signature. Call and CallsOf build
 * and filter the recorded strings that tests compare against. Reset must run before each case,
 * since config, record and the sample buffer are all global.
 */
#include "tests/sound/fake_bass.h"

#include <cstring>
#include <map>
#include <type_traits>

namespace fakebass {

// These are the answers the functions give. Tests may change fields between calls.
Config config;
// This holds what the functions were given, in call order.
Record record;

namespace {

// Only its address matters: it is the library handle Open returns and Find checks for.
int g_token = 0;
// This is the buffer from the latest SampleCreate. The next SampleCreate replaces it and Reset
// empties it.
std::vector<unsigned char> g_created;

void Log(const char* name, std::initializer_list<long long> args) {
    record.calls.push_back(Call(name, args));
}

// Unsigned values keep their unsigned value in the log, so 0xFFFFFFFF logs as 4294967295, not -1.
long long H(std::uint32_t v) { return (long long)v; }

std::uint32_t GetVersion() {
    Log("GetVersion", {});
    return config.version;
}
const char* GetDeviceDescription(int device) {
    Log("GetDeviceDescription", {device});
    return "fake device";
}
// Device 0 always succeeds, and any other device only while initDefault is set. Clearing it makes
// -1 fail and the retry on 0 succeed.
int Init(int device, std::uint32_t freq, std::uint32_t flags, void*, void* clsid) {
    // The window argument is ignored. The class id is logged as 1 when given and 0 when null.
    Log("Init", {device, H(freq), H(flags), clsid ? 1 : 0});
    return device == 0 || config.initDefault;
}
int Free() {
    Log("Free", {});
    return 1;
}
int Start() {
    Log("Start", {});
    return 1;
}
int Pause() {
    Log("Pause", {});
    return 1;
}
int Stop() {
    Log("Stop", {});
    return 1;
}
int SetConfig(std::uint32_t option, std::uint32_t value) {
    Log("SetConfig", {H(option), H(value)});
    return 1;
}
std::uint32_t SampleLoad(int mem, const void* file, std::uint32_t offset, std::uint32_t length,
                         std::uint32_t max, std::uint32_t flags) {
    Log("SampleLoad", {mem, H(offset), H(length), H(max), H(flags)});
    // The pointer and length are kept, so tests can check which memory and how many bytes reached
    // the library.
    record.dataSeen.push_back(file);
    record.dataSizes.push_back(length);
    return config.sampleLoad;
}
void* SampleCreate(std::uint32_t length, std::uint32_t freq, std::uint32_t chans,
                   std::uint32_t max, std::uint32_t flags) {
    Log("SampleCreate", {H(length), H(freq), H(chans), H(max), H(flags)});
    // A configured failure returns null before any size is recorded.
    if (!config.sampleCreate) return nullptr;
    // The buffer a library counting in 16-bit values would hand out.
    record.createdBytes = std::uint64_t(length) * ((flags & kBassFlag8Bit) ? 1 : 2);
    g_created.assign(std::size_t(record.createdBytes), 0);
    return g_created.data();
}
std::uint32_t SampleCreateDone() {
    Log("SampleCreateDone", {});
    return config.sampleCreateDone;
}
int SampleGetInfo(std::uint32_t sample, BassSampleInfo* info) {
    Log("SampleGetInfo", {H(sample)});
    *info = config.sampleInfo;
    return 1;
}
std::uint32_t SampleGetChannel(std::uint32_t sample, int onlyNew) {
    Log("SampleGetChannel", {H(sample), onlyNew});
    return config.sampleChannel;
}
int SampleFree(std::uint32_t sample) {
    Log("SampleFree", {H(sample)});
    return 1;
}
std::uint32_t MusicLoad(int mem, const void* file, std::uint32_t offset, std::uint32_t length,
                        std::uint32_t flags, std::uint32_t freq) {
    Log("MusicLoad", {mem, H(offset), H(length), H(flags), H(freq)});
    record.dataSeen.push_back(file);
    record.dataSizes.push_back(length);
    return config.musicLoad;
}
int MusicFree(std::uint32_t music) {
    Log("MusicFree", {H(music)});
    return 1;
}
std::uint32_t MusicGetOrders(std::uint32_t music) {
    Log("MusicGetOrders", {H(music)});
    return config.orders;
}
std::uint32_t MusicGetOrderPosition(std::uint32_t music) {
    Log("MusicGetOrderPosition", {H(music)});
    return config.orderPosition;
}
int MusicSetAttribute(std::uint32_t music, std::uint32_t attrib, std::uint32_t value) {
    Log("MusicSetAttribute", {H(music), H(attrib), H(value)});
    return 1;
}
std::uint32_t MusicGetAttribute(std::uint32_t music, std::uint32_t attrib) {
    Log("MusicGetAttribute", {H(music), H(attrib)});
    return config.musicAttribute;
}
std::uint32_t StreamCreateFile(int mem, const void* file, std::uint32_t offset,
                               std::uint32_t length, std::uint32_t flags) {
    Log("StreamCreateFile", {mem, H(offset), H(length), H(flags)});
    record.dataSeen.push_back(file);
    record.dataSizes.push_back(length);
    return config.streamCreate;
}
int StreamFree(std::uint32_t stream) {
    Log("StreamFree", {H(stream)});
    return 1;
}
int ChannelGetInfo(std::uint32_t handle, BassChannelInfo* info) {
    Log("ChannelGetInfo", {H(handle)});
    *info = config.info;
    return 1;
}
int ChannelGetAttributes(std::uint32_t handle, std::uint32_t*, std::uint32_t*, std::int32_t*) {
    Log("ChannelGetAttributes", {H(handle)});
    return 1;
}
int ChannelSetAttributes(std::uint32_t handle, int freq, int volume, int pan) {
    Log("ChannelSetAttributes", {H(handle), freq, volume, pan});
    return 1;
}
int ChannelSlideAttributes(std::uint32_t handle, int freq, int volume, int pan,
                           std::uint32_t time) {
    Log("ChannelSlideAttributes", {H(handle), freq, volume, pan, H(time)});
    return 1;
}
std::uint32_t ChannelIsSliding(std::uint32_t handle) {
    Log("ChannelIsSliding", {H(handle)});
    return config.sliding;
}
int ChannelSetFlags(std::uint32_t handle, std::uint32_t flags) {
    Log("ChannelSetFlags", {H(handle), H(flags)});
    return 1;
}
std::uint32_t ChannelGetData(std::uint32_t handle, void* buffer, std::uint32_t length) {
    Log("ChannelGetData", {H(handle), H(length)});
    // The size asked for is kept, so tests can compare it with createdBytes.
    record.asked = length;
    // Writes what was asked for, as a library would: a request larger than
    // the buffer shows up under the sanitizers.
    if (buffer == g_created.data() && length <= g_created.size()) std::memset(buffer, 0x11, length);
    // The full length is reported as read, whether or not anything was written.
    return length;
}
int ChannelPlay(std::uint32_t handle, int restart) {
    Log("ChannelPlay", {H(handle), restart});
    return 1;
}
int ChannelPause(std::uint32_t handle) {
    Log("ChannelPause", {H(handle)});
    return 1;
}
int ChannelStop(std::uint32_t handle) {
    Log("ChannelStop", {H(handle)});
    return 1;
}
std::uint32_t ChannelIsActive(std::uint32_t handle) {
    Log("ChannelIsActive", {H(handle)});
    return config.active;
}
std::uint64_t ChannelGetLength(std::uint32_t handle) {
    Log("ChannelGetLength", {H(handle)});
    // The handle StreamCreateFile returns gets streamLength and every other handle gets length.
    // This lets the effect fallback's stream differ from ordinary channels.
    return handle == config.streamCreate ? config.streamLength : config.length;
}
std::uint64_t ChannelGetPosition(std::uint32_t handle) {
    Log("ChannelGetPosition", {H(handle)});
    return config.position;
}
int ChannelSetPosition(std::uint32_t handle, std::uint64_t pos) {
    Log("ChannelSetPosition", {H(handle), (long long)pos});
    return 1;
}
std::uint64_t ChannelSeconds2Bytes(std::uint32_t handle, float seconds) {
    // The value is logged in whole milliseconds, truncated, so 2.5 s logs as 2500.
    Log("ChannelSeconds2Bytes", {H(handle), (long long)(seconds * 1000.0f)});
    return config.secondsToBytes;
}
float ChannelBytes2Seconds(std::uint32_t handle, std::uint64_t pos) {
    Log("ChannelBytes2Seconds", {H(handle), (long long)pos});
    // The rate is fixed at 44100 bytes per second, so 88200 bytes give 2.0.
    return float(double(pos) / 44100.0);
}

// The table is built once, on first use. Each entry maps "BASS_" plus a function's name to its
// address, for example "BASS_Init" to Init.
const std::map<std::string, void*>& Table() {
    static const std::map<std::string, void*> table = {
#define SJ_FAKE_ENTRY(name) {"BASS_" #name, reinterpret_cast<void*>(&name)},
        SJ_BASS_ENTRY_POINTS(SJ_FAKE_ENTRY)
#undef SJ_FAKE_ENTRY
    };
    return table;
}

// Every fake has the library's exact signature.
#define SJ_FAKE_CHECK(name) static_assert(std::is_same_v<decltype(&name), decltype(&::BASS_##name)>);
SJ_BASS_ENTRY_POINTS(SJ_FAKE_CHECK)
#undef SJ_FAKE_CHECK

}  // namespace

// For example, Call("Init", {-1, 44100, 0, 0}) gives "Init -1 44100 0 0", and a call without
// arguments is its bare name.
std::string Call(const char* name, std::initializer_list<long long> args) {
    std::string s = name;
    for (long long a : args) s += " " + std::to_string(a);
    return s;
}

// Recorded order is kept. A call matches a name exactly or as the name followed by a space, so
// "SampleCreate" does not pick up "SampleCreateDone".
std::vector<std::string> CallsOf(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const std::string& c : record.calls)
        for (const char* n : names)
            if (c == n || c.rfind(std::string(n) + " ", 0) == 0) out.push_back(c);
    return out;
}

void* Loader::Open(const char* path) {
    // Every path is recorded, present or not, so tests can check the search order.
    opened.push_back(path);
    return present.count(path) ? &g_token : nullptr;
}

void* Loader::Find(void* library, const char* name) {
    // Foreign handles and names in config.missing fail, just as a library lacking that entry point
    // would.
    if (library != &g_token || config.missing.count(name)) return nullptr;
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

void Loader::Close(void*) {
    // "close" goes into the call log, so its order after Stop and Free can be checked.
    ++closed;
    record.calls.push_back("close");
}

// Fresh defaults are assigned, and the buffer is emptied so no sample memory carries into the next
// case.
void Reset() {
    config = Config();
    record = Record();
    g_created.clear();
}

}  // namespace fakebass
