/*
 * Wraps the BASS sound library, opened at run time through a replaceable loader, behind the
 * engine's effect, music, stream and channel calls. Init loads the library, checks its version,
 * resolves every entry point into bass_ and opens the output device, or the no-sound device with
 * silent_ set when that fails. Every later call first checks lib_ and returns its failure value
 * while nothing is loaded. Streams whose bytes the engine loaded keep those bytes in the streams_
 * list until StreamFree or Done releases them. Done must run before destruction.
 */
#include "engine/sound/sound.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/engine_impl.h"

// The engine's sound operations mapped onto libbass.so. Handles of the
// library are passed through unchanged; the library ignores unknown ones.

namespace {

constexpr const char* kLibraryName = "libbass.so";
constexpr std::uint32_t kVersionWord = 0x0203;
constexpr std::uint32_t kEffectPlaybacks = 4;
constexpr std::uint32_t kFail = 0xFFFFFFFFu;

class SystemLoader final : public SoundLibraryLoader {
public:
    void* Open(const char* path) override { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
    void* Find(void* library, const char* name) override { return dlsym(library, name); }
    void Close(void* library) override { dlclose(library); }
};

SystemLoader g_systemLoader;
// Shared by every Sound object; SetSoundLibraryLoader is the only place that changes it.
SoundLibraryLoader* g_loader = &g_systemLoader;

// truncate(pitch x rate), kept inside int for any pitch a caller passes.
int RateOf(float pitch, std::uint32_t rate) {
    // For example, pitch 1.5 at 44100 gives 66150. 2147483520 is the largest float below 2^31, so
    // the clamped value always converts to int without overflow, and NaN maps to 0.
    const float r = pitch * float(rate);
    if (std::isnan(r)) return 0;
    return int(std::clamp(r, -2147483520.0f, 2147483520.0f));
}

std::uint32_t WithLoop(std::uint32_t flags, bool loop) {
    // Only the loop bit changes; every other flag is passed through as it was.
    return loop ? (flags | kBassFlagLoop) : (flags & ~kBassFlagLoop);
}

}  // namespace

void SetSoundLibraryLoader(SoundLibraryLoader* loader) {
    g_loader = loader ? loader : &g_systemLoader;
}

// The destructor releases nothing, so the library, the device and kept stream data are freed only
// if Done runs first.
Sound::~Sound() = default;  // the engine calls Done while its parts still live

// ---------------------------------------------------------------------------
// Start and stop

bool Sound::ResolveAll() {
// Each expansion stops at the first missing export and returns false, leaving the pointers
// resolved before it set; Init then calls Unload, which clears them all.
#define SJ_BASS_RESOLVE(name)                                                            \
    bass_.name = reinterpret_cast<decltype(bass_.name)>(g_loader->Find(lib_, "BASS_" #name)); \
    if (!bass_.name) return false;
    SJ_BASS_ENTRY_POINTS(SJ_BASS_RESOLVE)
#undef SJ_BASS_RESOLVE
    return true;
}

void Sound::Unload() {
    g_loader->Close(lib_);
    lib_ = nullptr;
    // Resetting every pointer to null keeps a stale address from outliving the closed library.
    bass_ = BassEntryPoints();
}

bool Sound::Init() {
    // Returns true without work when sound is switched off or the library is already loaded, so a
    // second call is harmless.
    if (!e_.useSound || lib_) return true;

    // Beside the program first, then wherever the dynamic loader looks.
    const std::string beside = std::string(e_.appPath) + kLibraryName;
    lib_ = g_loader->Open(beside.c_str());
    if (!lib_) lib_ = g_loader->Open(kLibraryName);
    if (!lib_) {
        e_.PostError("Can't load BASS.DLL");
        return false;
    }

    // GetVersion is looked up alone first because bass_ is still empty; its upper 16 bits must
    // equal kVersionWord before the rest are resolved.
    auto getVersion = reinterpret_cast<decltype(bass_.GetVersion)>(
        g_loader->Find(lib_, "BASS_GetVersion"));
    // A library that lacks an entry point is not the version we speak to.
    if (!getVersion || (getVersion() >> 16) != kVersionWord || !ResolveAll()) {
        e_.PostError("Incorrect BASS.DLL version");
        Unload();
        return false;
    }

    void* window = e_.window;
    const auto rate = std::uint32_t(e_.sampleRate);
    if (bass_.Init(-1, rate, 0, window, nullptr)) {
        const char* name = bass_.GetDeviceDescription(1);
        e_.System_Log("Sound Device: %s", name ? name : "");
        e_.System_Log("Sample rate: %ld\n", long(e_.sampleRate));
        silent_ = false;
    } else {
        e_.System_Log("BASS Init failed, using no sound");
        // Falls back to device 0 and marks silent_, so the load calls return 1 instead of touching
        // the library.
        bass_.Init(0, rate, 0, window, nullptr);
        silent_ = true;
    }
    // Volumes are pushed only after the device is open, as ApplyVolumes does nothing without lib_.
    ApplyVolumes();
    return true;
}

void Sound::Done() {
    if (!lib_) return;
    // The device is stopped and freed before kept stream data is released, so the mixer no longer
    // reads those bytes.
    bass_.Stop();
    bass_.Free();
    Unload();
    silent_ = false;
    while (streams_) {
        StreamRecord* r = streams_;
        streams_ = r->next;
        e_.Resource_Free(r->data);
        delete r;
    }
}

void Sound::ApplyVolumes() {
    if (!lib_) return;
    bass_.SetConfig(kBassConfigSampleVolume, std::uint32_t(e_.fxVolume));
    bass_.SetConfig(kBassConfigMusicVolume, std::uint32_t(e_.musicVolume));
    bass_.SetConfig(kBassConfigStreamVolume, std::uint32_t(e_.streamVolume));
}

int Sound::KeptStreams() const {
    int n = 0;
    for (const StreamRecord* r = streams_; r; r = r->next) ++n;
    return n;
}

void* Sound::LoadData(const char* fileName, std::uint32_t* size, bool* loaded) {
    *loaded = false;
    // A nonzero size means fileName already points at that many bytes in memory; they stay the
    // caller's, so loaded remains false and nothing is freed.
    if (*size) return const_cast<char*>(fileName);
    // Resource_Load fills in size; loaded becomes true only when it returns data, and the caller
    // must then call Resource_Free.
    void* data = e_.Resource_Load(fileName, size);
    *loaded = data != nullptr;
    return data;
}

std::uint32_t Sound::DefaultRate(std::uint32_t handle) {
    BassChannelInfo info{};
    bass_.ChannelGetInfo(handle, &info);
    return info.freq;
}

// ---------------------------------------------------------------------------
// Effects

EffectHandle Sound::EffectLoad(const char* fileName, std::uint32_t size) {
    if (!lib_) return 0;
    // With the no-sound device, 1 is returned so the load does not read as a failure.
    if (silent_) return 1;
    bool loaded = false;
    void* data = LoadData(fileName, &size, &loaded);
    if (!data) return 0;

    std::uint32_t sample = bass_.SampleLoad(1, data, 0, size, kEffectPlaybacks,
                                            kBassFlagOverrideQuietest);
    if (!sample) {
        // Not a plain sample: decode it whole into one made here.
        const std::uint32_t stream = bass_.StreamCreateFile(1, data, 0, size, kBassFlagDecode);
        if (stream) {
            const std::uint64_t bytes = bass_.ChannelGetLength(stream);
            BassChannelInfo info{};
            bass_.ChannelGetInfo(stream, &info);
            std::uint64_t length = bytes;
            if (info.chans < 2) length >>= 1;
            if (!(info.flags & kBassFlag8Bit)) length >>= 1;
            // SampleCreate takes a 32-bit length, so a longer decode gets no buffer and is
            // reported as out of memory.
            void* buffer = length <= 0xFFFFFFFFu
                               ? bass_.SampleCreate(std::uint32_t(length), info.freq, 2,
                                                    kEffectPlaybacks,
                                                    info.flags | kBassFlagOverrideQuietest)
                               : nullptr;
            if (!buffer) {
                e_.PostError("Can't create sound effect: Not enough memory");
            } else {
                // The buffer holds length values of one or two bytes; never
                // ask the stream for more than that.
                const std::uint64_t room = length * ((info.flags & kBassFlag8Bit) ? 1 : 2);
                bass_.ChannelGetData(stream, buffer,
                                     std::uint32_t(room <= 0xFFFFFFFFu ? room : 0xFFFFFFFFu));
                sample = bass_.SampleCreateDone();
                if (!sample) e_.PostError("Can't create sound effect");
            }
            // The decoding stream is freed on every path once the sample has been made or given
            // up.
            bass_.StreamFree(stream);
        }
    }
    // Engine-loaded bytes are released here on every path, success or failure.
    if (loaded) e_.Resource_Free(data);
    return sample;
}

void Sound::EffectFree(EffectHandle eff) {
    if (lib_) bass_.SampleFree(eff);
}

ChannelHandle Sound::EffectPlay(EffectHandle eff) {
    if (!lib_) return 0;
    // A channel of the sample is fetched first; 0 means none could be had, and nothing is played.
    const std::uint32_t chn = bass_.SampleGetChannel(eff, 0);
    if (!chn) return 0;
    bass_.ChannelPlay(chn, 1);
    return chn;
}

ChannelHandle Sound::EffectPlayEx(EffectHandle eff, int volume, int pan, float pitch,
                                  bool loop) {
    if (!lib_) return 0;
    BassSampleInfo info{};
    // The sample's own rate is the base for pitch: for example, pitch 0.5 on a 22050 sample plays
    // at 11025.
    bass_.SampleGetInfo(eff, &info);
    const std::uint32_t chn = bass_.SampleGetChannel(eff, 0);
    if (!chn) return 0;
    bass_.ChannelSetAttributes(chn, RateOf(pitch, info.freq), volume, pan);
    bass_.ChannelSetFlags(chn, WithLoop(info.flags, loop));
    bass_.ChannelPlay(chn, 1);
    return chn;
}

// ---------------------------------------------------------------------------
// Music

MusicHandle Sound::MusicLoad(const char* fileName, std::uint32_t size) {
    if (!lib_) return 0;
    bool loaded = false;
    void* data = LoadData(fileName, &size, &loaded);
    if (!data) return 0;
    // The size goes along: the library must never guess where the bytes end.
    const std::uint32_t music = bass_.MusicLoad(1, data, 0, size, 0x420200, 0);
    if (!music) e_.PostError("Can't load music");
    if (loaded) e_.Resource_Free(data);
    return music;
}

void Sound::MusicFree(MusicHandle mus) {
    if (lib_) bass_.MusicFree(mus);
}

void Sound::SetMusicPosition(MusicHandle music, int order, int row) {
    const std::uint32_t p = bass_.MusicGetOrderPosition(music);
    // -1 keeps the current value: the low 16 bits of the position hold the order and the high 16
    // bits the row. With the current position at order 3, row 16, a call with order 5 and row -1
    // sends order 5, row 16.
    if (order == -1) order = int(p & 0xFFFF);
    if (row == -1) row = int(p >> 16);
    // The order is cut to 16 bits; the row is ORed with 0x8000 before being shifted into the high
    // half. Callers check lib_ before calling.
    const std::uint32_t word =
        (std::uint32_t(order) & 0xFFFF) | ((std::uint32_t(row) | 0x8000u) << 16);
    bass_.ChannelSetPosition(music, word);
}

ChannelHandle Sound::MusicPlay(MusicHandle mus, bool loop, int volume, int order, int row) {
    if (!lib_) return 0;
    // The position is set before the attributes and flags, and play starts only after all three.
    SetMusicPosition(mus, order, row);
    BassChannelInfo info{};
    bass_.ChannelGetInfo(mus, &info);
    // The channel's own frequency is passed back, so only volume and pan change.
    bass_.ChannelSetAttributes(mus, int(info.freq), volume, 0);
    bass_.ChannelSetFlags(mus, WithLoop(info.flags, loop));
    bass_.ChannelPlay(mus, 0);
    return mus;
}

void Sound::MusicSetAmplification(MusicHandle music, int ampl) {
    if (lib_) bass_.MusicSetAttribute(music, kBassMusicAmplify, std::uint32_t(ampl));
}

int Sound::MusicGetAmplification(MusicHandle music) {
    if (!lib_) return -1;
    return int(bass_.MusicGetAttribute(music, kBassMusicAmplify));
}

int Sound::MusicGetLength(MusicHandle music) {
    if (!lib_) return -1;
    return int(bass_.MusicGetOrders(music));
}

void Sound::MusicSetPos(MusicHandle music, int order, int row) {
    if (lib_) SetMusicPosition(music, order, row);
}

bool Sound::MusicGetPos(MusicHandle music, int* order, int* row) {
    if (!lib_) return false;
    const std::uint32_t p = bass_.MusicGetOrderPosition(music);
    // kFail from the library means the position could not be read, so order and row are left
    // untouched.
    if (p == kFail) return false;
    // Either out pointer may be null to skip that value.
    if (order) *order = int(p & 0xFFFF);
    if (row) *row = int(p >> 16);
    return true;
}

// Instrument and channel numbers stay inside their own attribute range, so
// a wild number can never reach another attribute.
void Sound::MusicSetInstrVolume(MusicHandle music, int instr, int volume) {
    // For example, instrument 3 sets attribute kBassMusicInstrumentVolume + 3; values outside
    // 0..0xFFFF do nothing.
    if (lib_ && instr >= 0 && instr <= 0xFFFF)
        bass_.MusicSetAttribute(music, kBassMusicInstrumentVolume + std::uint32_t(instr),
                                std::uint32_t(volume));
}

int Sound::MusicGetInstrVolume(MusicHandle music, int instr) {
    // Out-of-range numbers and an unloaded library both return -1.
    if (!lib_ || instr < 0 || instr > 0xFFFF) return -1;
    return int(bass_.MusicGetAttribute(music, kBassMusicInstrumentVolume + std::uint32_t(instr)));
}

void Sound::MusicSetChannelVolume(MusicHandle music, int channel, int volume) {
    // Channels are limited to 0..0xFF, a narrower range than instruments.
    if (lib_ && channel >= 0 && channel <= 0xFF)
        bass_.MusicSetAttribute(music, kBassMusicChannelVolume + std::uint32_t(channel),
                                std::uint32_t(volume));
}

int Sound::MusicGetChannelVolume(MusicHandle music, int channel) {
    if (!lib_ || channel < 0 || channel > 0xFF) return -1;
    return int(bass_.MusicGetAttribute(music, kBassMusicChannelVolume + std::uint32_t(channel)));
}

// ---------------------------------------------------------------------------
// Streams

StreamHandle Sound::StreamLoad(const char* fileName, std::uint32_t size) {
    if (!lib_) return 0;
    // As in EffectLoad, the no-sound device gets a handle of 1 so the load reads as a success.
    if (silent_) return 1;
    bool loaded = false;
    void* data = LoadData(fileName, &size, &loaded);
    if (!data) return 0;
    const std::uint32_t stream = bass_.StreamCreateFile(1, data, 0, size, 0);
    if (!stream) {
        e_.PostError("Can't load stream");
        if (loaded) e_.Resource_Free(data);
        return 0;
    }
    // The stream keeps reading from data, so engine-loaded bytes are recorded at the head of
    // streams_ until StreamFree or Done; caller-supplied bytes get no record.
    if (loaded) streams_ = new StreamRecord{stream, data, streams_};
    return stream;
}

void Sound::StreamFree(StreamHandle stream) {
    if (!lib_) return;
    // The stream goes first: the mixer may read its bytes until then.
    bass_.StreamFree(stream);
    // The link pointer lets the matching record be unlinked without tracking its predecessor; only
    // the first match is removed, and a stream with no record leaves the list as it was.
    for (StreamRecord** link = &streams_; *link; link = &(*link)->next) {
        if ((*link)->stream != stream) continue;
        StreamRecord* r = *link;
        *link = r->next;
        e_.Resource_Free(r->data);
        delete r;
        return;
    }
}

ChannelHandle Sound::StreamPlay(StreamHandle stream, bool loop, int volume) {
    if (!lib_) return 0;
    BassChannelInfo info{};
    bass_.ChannelGetInfo(stream, &info);
    bass_.ChannelSetAttributes(stream, int(info.freq), volume, 0);
    bass_.ChannelSetFlags(stream, WithLoop(info.flags, loop));
    bass_.ChannelPlay(stream, 1);
    return stream;
}

// ---------------------------------------------------------------------------
// Channels

void Sound::ChannelSetPanning(ChannelHandle chn, int pan) {
    if (lib_) bass_.ChannelSetAttributes(chn, -1, -1, pan);
}

void Sound::ChannelSetVolume(ChannelHandle chn, int volume) {
    if (lib_) bass_.ChannelSetAttributes(chn, -1, volume, -101);
}

void Sound::ChannelSetPitch(ChannelHandle chn, float pitch) {
    if (!lib_) return;
    // Pitch scales the channel's own default rate from DefaultRate, not its current rate.
    bass_.ChannelSetAttributes(chn, RateOf(pitch, DefaultRate(chn)), -1, -101);
}

void Sound::ChannelPause(ChannelHandle chn) {
    if (lib_) bass_.ChannelPause(chn);
}

void Sound::ChannelResume(ChannelHandle chn) {
    if (lib_) bass_.ChannelPlay(chn, 0);
}

void Sound::ChannelStop(ChannelHandle chn) {
    if (lib_) bass_.ChannelStop(chn);
}

void Sound::ChannelPauseAll() {
    if (lib_) bass_.Pause();
}

void Sound::ChannelResumeAll() {
    if (lib_) bass_.Start();
}

void Sound::ChannelStopAll() {
    if (!lib_) return;
    // Stopping the whole output halts every channel; Start then reopens output so later play calls
    // are heard.
    bass_.Stop();
    bass_.Start();
}

bool Sound::ChannelIsPlaying(ChannelHandle chn) {
    return lib_ && bass_.ChannelIsActive(chn) == kBassPlaying;
}

float Sound::ChannelGetLength(ChannelHandle chn) {
    if (!lib_) return -1.0f;
    // The length in bytes is converted to seconds for the same channel.
    return bass_.ChannelBytes2Seconds(chn, bass_.ChannelGetLength(chn));
}

float Sound::ChannelGetPos(ChannelHandle chn) {
    if (!lib_) return -1.0f;
    return bass_.ChannelBytes2Seconds(chn, bass_.ChannelGetPosition(chn));
}

void Sound::ChannelSetPos(ChannelHandle chn, float seconds) {
    if (lib_) bass_.ChannelSetPosition(chn, bass_.ChannelSeconds2Bytes(chn, seconds));
}

void Sound::ChannelSlideTo(ChannelHandle channel, float time, int volume, int pan, float pitch) {
    if (!lib_) return;
    // A pitch of exactly -1.0 passes -1 as the frequency instead of a scaled rate.
    const int freq = pitch == -1.0f ? -1 : RateOf(pitch, DefaultRate(channel));
    const float ms = time * 1000.0f;
    // Seconds become milliseconds: 2.5 gives 2500. Zero, negative or NaN times give 0, and
    // anything at or above 4e9 ms is clamped to 4000000000 so it fits 32 bits.
    const std::uint32_t span = ms > 0.0f ? (ms < 4.0e9f ? std::uint32_t(ms) : 4000000000u) : 0u;
    bass_.ChannelSlideAttributes(channel, freq, volume, pan, span);
}

bool Sound::ChannelIsSliding(ChannelHandle channel) {
    return lib_ && bass_.ChannelIsSliding(channel) != 0;
}
