// The entry points of libbass.so and the mixer behind them.
//
// Supports: samples with a playback limit and taking over the quietest
// channel, played and decoding streams, tracker music with orders, rows,
// amplification, channel and instrument volumes, attributes and
// their slides, loop flags, global volumes per kind, SDL audio output (the
// mix runs on SDL's audio thread) and a silent device whose channels run on
// a thread of our own. Every channel is resampled linearly from its rate to
// the output's. Leaves out: 3D sound, DSP effects, recording.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/bass/bass_api.h"
#include "platform/bass/bass_decode.h"

namespace {

using bass::Module;
using bass::SoundFile;

// Values of kind in BassChannelInfo and of Channel::kind; Mix also uses them to choose which
// global volume to apply.
constexpr std::uint32_t kKindSampleChannel = 1;
constexpr std::uint32_t kKindStream = 2;
constexpr std::uint32_t kKindMusic = 3;

constexpr std::size_t kWindowFrames = 1024;  // frames pulled from a source at once
constexpr std::size_t kSubBlock = 64;        // frames between slide steps
constexpr int kMaxFreq = 1000000;            // highest channel rate
constexpr int kMinFreq = 100;
constexpr std::uint32_t kMaxPlaybacks = 65535;
// The failure value of 32-bit results; NewHandle never hands it out.
constexpr std::uint32_t kFail = 0xFFFFFFFFu;
constexpr std::uint64_t kFail64 = ~std::uint64_t(0);

// Decoded frames, always stored with two values per frame whatever chans says. chans, flags and
// max are what BASS_SampleGetInfo reports and what byte counts are computed from.
struct Sample {
    std::vector<float> stereo;  // interleaved, at freq
    std::uint32_t freq = 44100;
    std::uint32_t chans = 2;
    std::uint32_t flags = 0;
    std::uint32_t max = 1;
    // Handles of channels made from this sample. Some may already be gone from the channel map;
    // BASS_SampleGetChannel prunes them.
    std::vector<std::uint32_t> channels;  // its channels, at most max
    std::size_t Frames() const { return stereo.size() / 2; }
};

// A linear move of one attribute from from to to over total milliseconds; elapsed grows as Mix
// renders.
struct Slide {
    bool on = false;
    double from = 0, to = 0, elapsed = 0, total = 0;
};

// Indices into Channel::slides, in the same order as the freq, volume and pan pointers in
// StepSlides and BASS_ChannelSlideAttributes.
enum { kSlideFreq, kSlideVolume, kSlidePan };

// One playing thing of any kind. freq is its current rate and may differ from defaultFreq; Mix
// steps through window at freq over the output rate. Only one of sample, file and module is set,
// and Pull reads from that one.
struct Channel {
    std::uint32_t handle = 0;
    std::uint32_t kind = 0;
    std::uint32_t flags = 0;
    std::uint32_t chans = 2;
    double defaultFreq = 44100;
    double freq = 44100;
    double volume = 100;
    double pan = 0;
    Slide slides[3];
    std::uint32_t state = kBassStopped;
    bool started = false;  // played at least once
    bool decode = false;

    // Where the frames come from: one of these.
    std::shared_ptr<const Sample> sample;
    std::uint32_t sampleHandle = 0;
    // The next frame of the sample to copy.
    std::size_t sampleRead = 0;
    // Holds the bytes read from a file, so the SoundFile reading them stays valid for the
    // channel's life.
    std::vector<unsigned char> ownBytes;  // a file's bytes, for streams from files
    std::unique_ptr<SoundFile> file;
    std::unique_ptr<Module> module;
    // The rate libopenmpt renders the module at, set at load.
    int musicRate = 44100;
    std::uint32_t amplify = 50;
    std::vector<std::uint32_t> channelVolumes;
    std::vector<std::uint32_t> instrumentVolumes;

    // The frames around the play position, at the source's own rate.
    std::vector<float> window;
    std::size_t windowFrames = 0;
    // Fractional read position within window, in source frames.
    double windowPos = 0;
    // Set when the source returned nothing; the window is then drained and the channel finished.
    bool ended = false;
    std::uint64_t readFrames = 0;  // source frames pulled since the last seek

    std::uint32_t ValueBytes() const { return (flags & kBassFlag8Bit) ? 1 : 2; }
    // Bytes per frame in the caller's format: two channels of 16-bit values make 4.
    std::uint32_t FrameBytes() const { return chans * ValueBytes(); }
};

// A sample the caller fills between BASS_SampleCreate and BASS_SampleCreateDone. There is one at a
// time, and a new create replaces it.
struct PendingSample {
    bool active = false;
    std::vector<unsigned char> bytes;
    std::uint32_t freq = 0, chans = 0, max = 0, flags = 0;
};

// All library state. mu guards what the mixing thread reads: the channel and sample maps,
// initialised, outputHeld and globalVolume. pending is touched without the lock, since mixing
// never reads it.
struct Library {
    std::mutex mu;
    bool initialised = false;
    int device = 0;
    int rate = 44100;
    bool sdlAudio = false;
    SDL_AudioDeviceID sdlDevice = 0;
    std::thread silentThread;
    std::atomic<bool> silentRun{false};
    bool outputHeld = false;
    std::uint32_t globalVolume[3] = {100, 100, 100};  // samples, streams, music
    std::map<std::uint32_t, std::shared_ptr<Sample>> samples;
    std::map<std::uint32_t, std::unique_ptr<Channel>> channels;
    std::uint32_t nextHandle = 1;
    PendingSample pending;
    // Kept here so the pointer BASS_GetDeviceDescription returns stays valid until the next call.
    std::string description;
    // Reused by the silent loop across passes.
    std::vector<float> silentBuffer;

    ~Library() { CloseOutput(); }
    void CloseOutput();
    void Mix(float* out, std::size_t frames);
    std::uint32_t NewHandle();
    Channel* Find(std::uint32_t handle) {
        auto it = channels.find(handle);
        return it == channels.end() ? nullptr : it->second.get();
    }
    Sample* FindSample(std::uint32_t handle) {
        auto it = samples.find(handle);
        return it == samples.end() ? nullptr : it->second.get();
    }
};

// The single library instance, built on first use; its destructor closes the output.
Library& Lib() {
    static Library lib;
    return lib;
}

// Hands out the next number not used by any channel or sample, skipping 0 and kFail. The counter
// wraps from kFail-1 back to 1, so a handle is reused only after the whole range has been passed.
std::uint32_t Library::NewHandle() {
    for (;;) {
        const std::uint32_t h = nextHandle++;
        if (nextHandle == kFail) nextHandle = 1;
        if (h != 0 && h != kFail && !channels.count(h) && !samples.count(h)) return h;
    }
}

// ---------------------------------------------------------------------------
// Sources

std::size_t Pull(Channel& c, float* out, std::size_t frames) {
    // Copies or decodes up to frames stereo frames from whichever source the channel has, and adds
    // them to readFrames. A result of 0 means the source has no more.
    std::size_t got = 0;
    if (c.sample) {
        const std::size_t total = c.sample->Frames();
        got = c.sampleRead < total ? std::min(frames, total - c.sampleRead) : 0;
        if (got > 0)
            std::memcpy(out, c.sample->stereo.data() + c.sampleRead * 2, got * 2 * sizeof(float));
        c.sampleRead += got;
    } else if (c.file) {
        got = c.file->ReadStereo(out, frames);
    } else if (c.module) {
        got = c.module->Read(c.musicRate, out, frames);
    }
    c.readFrames += got;
    return got;
}

// Moves the source to a frame. Samples clamp the frame to their length; modules seek by time at
// musicRate, so frame 88200 at 44100 is 2 seconds. readFrames is set to the frame so
// PositionFrames counts from there.
void SeekSource(Channel& c, std::uint64_t frame) {
    if (c.sample) {
        c.sampleRead = std::size_t(std::min<std::uint64_t>(frame, c.sample->Frames()));
    } else if (c.file) {
        c.file->Seek(std::int64_t(std::min<std::uint64_t>(frame, std::uint64_t(INT64_MAX))));
    } else if (c.module) {
        c.module->SetPosition(double(frame) / c.musicRate);
    }
    c.readFrames = frame;
}

// Drops the buffered frames; the next mix refills from the source's current place.
void ClearWindow(Channel& c) {
    c.windowFrames = 0;
    c.windowPos = 0;
    c.ended = false;
}

// Keeps the frames from the whole part of windowPos onwards, moves them to the front and appends
// up to kWindowFrames new ones. For example, with 1024 frames and windowPos 1023.4, one frame is
// kept, windowPos becomes 0.4 and the window grows to at most 1025 frames.
void Refill(Channel& c) {
    const auto first = std::size_t(c.windowPos);
    if (first > 0) {
        const std::size_t keep = first < c.windowFrames ? c.windowFrames - first : 0;
        if (keep > 0)
            std::memmove(c.window.data(), c.window.data() + (c.windowFrames - keep) * 2,
                     keep * 2 * sizeof(float));
        c.windowPos -= double(first);
        c.windowFrames = keep;
    }
    c.window.resize((c.windowFrames + kWindowFrames) * 2);
    float* dst = c.window.data() + c.windowFrames * 2;
    std::size_t got = Pull(c, dst, kWindowFrames);
    // At the end, a looping sample or stream restarts from frame 0. Modules loop inside libopenmpt
    // through SetLoop, so they are left out here.
    if (got == 0 && (c.flags & kBassFlagLoop) && !c.module) {
        SeekSource(c, 0);
        got = Pull(c, dst, kWindowFrames);
    }
    // Nothing came even after a loop attempt, so the source is done.
    if (got == 0) c.ended = true;
    c.windowFrames += got;
}

// Modules report their own time, which is turned into frames at musicRate. Other sources subtract
// the frames still buffered ahead of windowPos from the frames pulled: readFrames 2048,
// windowFrames 1024 and windowPos 300.5 leave 724 ahead, so the position is 1324.
std::uint64_t PositionFrames(const Channel& c) {
    if (c.module) return std::uint64_t(std::max(0.0, c.module->Position()) * c.musicRate);
    const std::uint64_t ahead = c.windowFrames - std::min(c.windowFrames, std::size_t(c.windowPos));
    return c.readFrames > ahead ? c.readFrames - ahead : 0;
}

// Streams give the frame count from the file's header.
std::uint64_t LengthFrames(const Channel& c) {
    if (c.sample) return c.sample->Frames();
    if (c.file) return std::uint64_t(c.file->Frames());
    if (c.module) return std::uint64_t(std::max(0.0, c.module->Duration()) * c.musicRate);
    return 0;
}

// ---------------------------------------------------------------------------
// Mixing

void StepSlides(Channel& c, double ms) {
    // Advances each active slide by ms and sets its attribute along the line from start to target.
    // When elapsed reaches total, the target is set exactly and the slide ends. A volume slide
    // from 100 to 0 over 1000 ms reads 50 after 500 ms.
    double* values[3] = {&c.freq, &c.volume, &c.pan};
    for (int i = 0; i < 3; ++i) {
        Slide& s = c.slides[i];
        if (!s.on) continue;
        s.elapsed += ms;
        const double t = s.total > 0 ? std::min(1.0, s.elapsed / s.total) : 1.0;
        *values[i] = s.from + (s.to - s.from) * t;
        if (t >= 1.0) {
            *values[i] = s.to;
            s.on = false;
        }
    }
}

// A channel that reaches its end stops and rewinds, so playing it again starts from the beginning.
void Finish(Channel& c) {
    c.state = kBassStopped;
    SeekSource(c, 0);
    ClearWindow(c);
}

// Adds n frames of the channel into out; stops it at its end.
void MixChannel(Channel& c, float* out, std::size_t n, int rate, float gainL, float gainR) {
    // Each output frame interpolates linearly between the two source frames around windowPos, then
    // advances by freq over the output rate. A 22050 Hz channel in 44100 Hz output moves 0.5 per
    // frame, so each source frame spans two output frames.
    const double step = c.freq / rate;
    for (std::size_t i = 0; i < n; ++i) {
        auto idx = std::size_t(c.windowPos);
        // Interpolation needs the frame after idx, so the window is refilled until it has one or
        // the source ends.
        while (!c.ended && idx + 1 >= c.windowFrames) {
            Refill(c);
            idx = std::size_t(c.windowPos);
        }
        if (idx >= c.windowFrames) {
            Finish(c);
            return;
        }
        const float* a = &c.window[idx * 2];
        // At the last frame of an ended source, that frame is held instead of reading past it.
        const float* b = idx + 1 < c.windowFrames ? a + 2 : a;
        const auto t = float(c.windowPos - double(idx));
        out[i * 2] += (a[0] + (b[0] - a[0]) * t) * gainL;
        out[i * 2 + 1] += (a[1] + (b[1] - a[1]) * t) * gainR;
        c.windowPos += step;
    }
}

// Works in blocks of kSubBlock frames so slides move smoothly: 64 frames at 44100 Hz step them by
// about 1.45 ms. Paused, stopped and decoding channels are skipped, and their slides do not
// advance.
void Library::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    // The buffer is zeroed first, so a held or uninitialised output plays silence.
    if (!initialised || outputHeld) return;
    for (std::size_t off = 0; off < frames; off += kSubBlock) {
        const std::size_t n = std::min(kSubBlock, frames - off);
        const double ms = double(n) * 1000.0 / rate;
        for (auto& [handle, ptr] : channels) {
            Channel& c = *ptr;
            if (c.state != kBassPlaying || c.decode) continue;
            StepSlides(c, ms);
            double gain = c.volume / 100.0;
            if (c.kind == kKindSampleChannel) gain *= globalVolume[0] / 100.0;
            if (c.kind == kKindStream) gain *= globalVolume[1] / 100.0;
            // Amplify 50 keeps the module's level; 100 doubles it and 0 mutes it.
            if (c.kind == kKindMusic) gain *= globalVolume[2] / 100.0 * c.amplify / 50.0;
            // Pan only lowers the far side: pan 50 gives left 0.5 and right 1.0, and pan 0 keeps
            // both at 1.
            const double left = c.pan > 0 ? 1.0 - c.pan / 100.0 : 1.0;
            const double right = c.pan < 0 ? 1.0 + c.pan / 100.0 : 1.0;
            MixChannel(c, out + off * 2, n, rate, float(gain * left), float(gain * right));
        }
    }
    // Clamps the sum so that several channels together stay within -1..1.
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Runs on SDL's audio thread. len is in bytes of float stereo, 8 per frame, so 8192 bytes are 1024
// frames.
void AudioCallback(void*, Uint8* stream, int len) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    lib.Mix(reinterpret_cast<float*>(stream), std::size_t(len) / (2 * sizeof(float)));
}

// The silent device still runs its channels, at the pace of the clock.
void SilentLoop() {
    Library& lib = Lib();
    auto last = std::chrono::steady_clock::now();
    double carry = 0;
    while (lib.silentRun.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto now = std::chrono::steady_clock::now();
        // The frames owed are measured from the clock, with the fraction carried over: 10.3 ms at
        // 44100 Hz owe 454.23 frames, so 454 are mixed and 0.23 carried.
        const double frames = std::chrono::duration<double>(now - last).count() * lib.rate + carry;
        last = now;
        auto n = std::size_t(frames);
        carry = frames - double(n);
        // The lock is taken only after sleeping, so callers are not blocked between passes.
        std::lock_guard<std::mutex> lock(lib.mu);
        while (n > 0) {
            // Mixed in parts of at most 4096 frames, so the buffer stays bounded after a long
            // stall.
            const std::size_t part = std::min<std::size_t>(n, 4096);
            lib.silentBuffer.resize(part * 2);
            lib.Mix(lib.silentBuffer.data(), part);
            n -= part;
        }
    }
}

// Must run without mu held: closing the device waits for the callback and the join waits for the
// silent loop, and both of those lock mu. The device is closed before the audio subsystem is quit.
void Library::CloseOutput() {
    if (sdlDevice) {
        SDL_CloseAudioDevice(sdlDevice);  // waits for a running callback
        sdlDevice = 0;
    }
    if (sdlAudio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudio = false;
    }
    if (silentThread.joinable()) {
        silentRun = false;
        silentThread.join();
    }
}

// ---------------------------------------------------------------------------
// Helpers of the entry points

bool ReadWholeFile(const char* path, std::uint32_t offset, std::uint32_t length,
                   std::vector<unsigned char>* out) {
    // Reads length bytes from offset, or to the end when length is 0: a 1000-byte file at offset
    // 200 gives 800 bytes, or 500 with length 500. The read fails for an offset past the end, an
    // empty result, a size over kMaxFileBytes or a short read.
    if (!path) return false;
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && std::uint64_t(offset) <= std::uint64_t(size);
    std::uint64_t want = ok ? std::uint64_t(size) - offset : 0;
    if (length) want = std::min<std::uint64_t>(want, length);
    ok = ok && want > 0 && want <= bass::kMaxFileBytes && std::fseek(f, long(offset), SEEK_SET) == 0;
    if (ok) {
        try {
            out->resize(std::size_t(want));
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    // Skipped once anything has failed; the file is closed on every path.
    ok = ok && std::fread(out->data(), 1, out->size(), f) == out->size();
    std::fclose(f);
    return ok;
}

// The bytes of a load: from memory (a length is required) or from a file.
bool SourceBytes(int mem, const void* file, std::uint32_t offset, std::uint32_t length,
                 const unsigned char** data, std::size_t* size, std::vector<unsigned char>* own) {
    // From memory the bytes are not copied: data points into the caller's buffer at offset.
    if (!file) return false;
    if (mem) {
        if (length == 0) return false;
        *data = static_cast<const unsigned char*>(file) + offset;
        *size = length;
        return true;
    }
    // From a file the bytes go into own, which the caller keeps for as long as they are needed.
    if (!ReadWholeFile(static_cast<const char*>(file), offset, length, own)) return false;
    *data = own->data();
    *size = own->size();
    return true;
}

// Clamps in a wider type so any int argument fits before narrowing.
int ClampInt(long long v, int lo, int hi) { return int(std::clamp<long long>(v, lo, hi)); }

// 0 selects the channel's default rate; anything else is clamped to kMinFreq..kMaxFreq, so 50
// becomes 100.
double FreqValue(const Channel& c, int freq) {
    return freq == 0 ? c.defaultFreq : double(ClampInt(freq, kMinFreq, kMaxFreq));
}

// Registers a channel under handle that shares the sample's frames and starts from its flags and
// rate. The caller must hold mu and keep the channel list within max.
void AddSampleChannel(Library& lib, std::uint32_t sampleHandle,
                      const std::shared_ptr<Sample>& s, std::uint32_t handle) {
    auto c = std::make_unique<Channel>();
    c->handle = handle;
    c->kind = kKindSampleChannel;
    c->flags = s->flags;
    c->chans = s->chans;
    c->defaultFreq = c->freq = s->freq;
    c->sample = s;
    c->sampleHandle = sampleHandle;
    lib.channels[handle] = std::move(c);
    s->channels.push_back(handle);
}

// Only the 8-bit, loop and override flags are kept. The caller must hold mu.
std::uint32_t AddSample(Library& lib, std::vector<float> stereo, std::uint32_t freq,
                        std::uint32_t chans, std::uint32_t max, std::uint32_t flags) {
    auto s = std::make_shared<Sample>();
    s->stereo = std::move(stereo);
    s->freq = freq;
    s->chans = chans;
    s->max = max;
    s->flags = flags & (kBassFlag8Bit | kBassFlagLoop | kBassFlagOverrideQuietest);
    const std::uint32_t h = lib.NewHandle();
    lib.samples[h] = std::move(s);
    return h;
}

}  // namespace

// ---------------------------------------------------------------------------
// Output

BASS_EXPORT std::uint32_t BASS_GetVersion() { return kBassVersion; }

// Only devices 0 and 1 have descriptions; any other number returns null.
BASS_EXPORT const char* BASS_GetDeviceDescription(int device) {
    Library& lib = Lib();
    if (device == 0) return "No sound";
    if (device != 1) return nullptr;
    const char* driver = lib.sdlAudio ? SDL_GetCurrentAudioDriver() : nullptr;
    lib.description = driver ? std::string("Default output (") + driver + ")" : "Default output";
    return lib.description.c_str();
}

// Fails when already initialised, for a rate outside kMinRate..kMaxRate, or for any other device
// number.
BASS_EXPORT int BASS_Init(int device, std::uint32_t freq, std::uint32_t, void*, void*) {
    Library& lib = Lib();
    if (lib.initialised) return 0;
    if (freq < std::uint32_t(bass::kMinRate) || freq > std::uint32_t(bass::kMaxRate)) return 0;
    if (device != -1 && device != 0 && device != 1) return 0;
    lib.rate = int(freq);
    lib.outputHeld = false;
    // Silent device: initialised is set under the lock before the thread starts, so its first Mix
    // sees it.
    if (device == 0) {
        {
            std::lock_guard<std::mutex> lock(lib.mu);
            lib.initialised = true;
            lib.device = 0;
        }
        lib.silentRun = true;
        lib.silentThread = std::thread(SilentLoop);
        return 1;
    }
    // Keeps SDL from installing its own signal handlers in the host process.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    lib.sdlAudio = true;
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = int(freq);
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = AudioCallback;
    // No changes allowed: SDL converts, so the mix is always float stereo
    // at the rate asked for.
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // CloseOutput quits the audio subsystem started above.
    if (dev == 0) {
        lib.CloseOutput();
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(lib.mu);
        lib.sdlDevice = dev;
        lib.initialised = true;
        lib.device = 1;
    }
    // Unpausing the device starts the callback, after the library has been marked ready.
    SDL_PauseAudioDevice(dev, 0);
    return 1;
}

BASS_EXPORT int BASS_Free() {
    Library& lib = Lib();
    if (!lib.initialised) return 0;
    lib.CloseOutput();  // no mixing after this
    std::lock_guard<std::mutex> lock(lib.mu);
    lib.initialised = false;
    // Every channel and sample is freed, so all handles become unknown.
    lib.channels.clear();
    lib.samples.clear();
    lib.pending = PendingSample();
    lib.outputHeld = false;
    return 1;
}

// Clears the hold set by BASS_Pause or BASS_Stop. The device kept running meanwhile and mixed
// silence.
BASS_EXPORT int BASS_Start() {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    if (!lib.initialised) return 0;
    lib.outputHeld = false;
    return 1;
}

BASS_EXPORT int BASS_Pause() {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    if (!lib.initialised) return 0;
    lib.outputHeld = true;
    return 1;
}

// Stopped channels keep their positions because only state changes, so a later play without
// restart resumes where they were.
BASS_EXPORT int BASS_Stop() {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    if (!lib.initialised) return 0;
    lib.outputHeld = true;
    for (auto& [handle, c] : lib.channels)
        if (c->state != kBassStopped) c->state = kBassStopped;
    return 1;
}

// Options other than the three volumes are refused; values above 100 are taken as 100.
BASS_EXPORT int BASS_SetConfig(std::uint32_t option, std::uint32_t value) {
    Library& lib = Lib();
    int index = option == kBassConfigSampleVolume   ? 0
                : option == kBassConfigStreamVolume ? 1
                : option == kBassConfigMusicVolume  ? 2
                                                    : -1;
    if (index < 0) return 0;
    std::lock_guard<std::mutex> lock(lib.mu);
    lib.globalVolume[index] = std::min<std::uint32_t>(value, 100);
    return 1;
}

// ---------------------------------------------------------------------------
// Samples

BASS_EXPORT std::uint32_t BASS_SampleLoad(int mem, const void* file, std::uint32_t offset,
                                          std::uint32_t length, std::uint32_t max,
                                          std::uint32_t flags) {
    Library& lib = Lib();
    // max counts simultaneous channels, 1..65535.
    if (!lib.initialised || max < 1 || max > kMaxPlaybacks) return 0;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::vector<unsigned char> own;
    // own holds a file's bytes only until decoding ends, since the sample keeps decoded frames.
    if (!SourceBytes(mem, file, offset, length, &data, &size, &own)) return 0;
    // Samples are plain WAV files; compressed sounds go through streams.
    std::unique_ptr<SoundFile> f = SoundFile::Open(data, size);
    if (!f || !f->IsWav()) return 0;
    std::vector<float> stereo;
    try {
        // Decoding runs before the lock is taken, so mixing continues meanwhile.
        if (!bass::DecodeAll(*f, &stereo)) return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(lib.mu);
    // The reported channel count is at most 2, since frames are kept as stereo.
    return AddSample(lib, std::move(stereo), std::uint32_t(f->Rate()),
                     std::uint32_t(std::min(f->Channels(), 2)), max, flags);
}

BASS_EXPORT void* BASS_SampleCreate(std::uint32_t length, std::uint32_t freq, std::uint32_t chans,
                                    std::uint32_t max, std::uint32_t flags) {
    Library& lib = Lib();
    if (!lib.initialised || length == 0 || chans < 1 || chans > 2 ||
        freq < std::uint32_t(bass::kMinRate) || freq > std::uint32_t(bass::kMaxRate) || max < 1 ||
        max > kMaxPlaybacks)
        return nullptr;
    // length counts values, so frames are length over chans: 1000 values in stereo are 500 frames.
    if (std::int64_t(length / chans) > bass::kMaxSampleFrames) return nullptr;
    const std::size_t valueBytes = (flags & kBassFlag8Bit) ? 1 : 2;
    PendingSample p;
    try {
        // Silence is 0x80 in unsigned 8-bit values.
        p.bytes.assign(std::size_t(length) * valueBytes, valueBytes == 1 ? 0x80 : 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    p.active = true;
    p.freq = freq;
    p.chans = chans;
    p.max = max;
    p.flags = flags;
    // Replaces any buffer from an earlier create that was never finished.
    lib.pending = std::move(p);
    return lib.pending.bytes.data();
}

BASS_EXPORT std::uint32_t BASS_SampleCreateDone() {
    Library& lib = Lib();
    if (!lib.initialised || !lib.pending.active) return 0;
    // The pending buffer is taken out at once, so a second call without a new create returns 0.
    PendingSample p = std::move(lib.pending);
    lib.pending = PendingSample();
    const std::size_t valueBytes = (p.flags & kBassFlag8Bit) ? 1 : 2;
    const std::size_t frames = p.bytes.size() / valueBytes / p.chans;
    std::vector<float> stereo;
    try {
        stereo.resize(frames * 2);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < 2; ++c) {
            // For mono, both output channels read the same value, since the channel index is
            // capped at chans minus 1.
            const std::size_t v = i * p.chans + std::min<std::size_t>(c, p.chans - 1);
            float x;
            if (valueBytes == 1) {
                // Unsigned 8-bit values: 128 is silence and 192 becomes 0.5.
                x = (float(p.bytes[v]) - 128.0f) / 128.0f;
            } else {
                std::int16_t s;
                // 16-bit values in the machine's byte order, scaled so that -32768 becomes -1.0.
                std::memcpy(&s, &p.bytes[v * 2], 2);
                x = float(s) / 32768.0f;
            }
            stereo[i * 2 + c] = x;
        }
    }
    std::lock_guard<std::mutex> lock(lib.mu);
    return AddSample(lib, std::move(stereo), p.freq, p.chans, p.max, p.flags);
}

BASS_EXPORT int BASS_SampleGetInfo(std::uint32_t sample, BassSampleInfo* info) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    const Sample* s = lib.FindSample(sample);
    if (!s || !info) return 0;
    const std::uint32_t valueBytes = (s->flags & kBassFlag8Bit) ? 1 : 2;
    info->freq = s->freq;
    // The defaults are fixed: full volume and centre pan.
    info->volume = 100;
    info->pan = 0;
    info->flags = s->flags;
    // Length in the caller's format, frames times chans times value size. It is capped below kFail
    // so it never reads as a failure.
    info->length = std::uint32_t(std::min<std::uint64_t>(
        std::uint64_t(s->Frames()) * s->chans * valueBytes, kFail - 1));
    info->max = s->max;
    info->chans = s->chans;
    return 1;
}

BASS_EXPORT std::uint32_t BASS_SampleGetChannel(std::uint32_t sample, int onlyNew) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    auto it = lib.samples.find(sample);
    if (it == lib.samples.end()) return 0;
    const std::shared_ptr<Sample>& s = it->second;
    std::vector<std::uint32_t>& list = s->channels;
    // Keeps only handles that still name a channel, so the lookups below never return null.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](std::uint32_t h) { return lib.Find(h) == nullptr; }),
               list.end());
    // A channel that has played and stopped gives its place to the new one.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Channel* c = lib.Find(list[i]);
        if (c->started && c->state == kBassStopped) {
            lib.channels.erase(list[i]);
            list.erase(list.begin() + std::ptrdiff_t(i));
            break;
        }
    }
    // Still full: onlyNew, or a sample without the override flag, gives no channel. Otherwise the
    // busy channel with the lowest volume is freed and its handle becomes unknown; ties go to the
    // earliest in the list.
    if (s->channels.size() >= s->max) {
        if (onlyNew || !(s->flags & kBassFlagOverrideQuietest)) return 0;
        std::size_t quietest = 0;
        for (std::size_t i = 1; i < s->channels.size(); ++i)
            if (lib.Find(s->channels[i])->volume < lib.Find(s->channels[quietest])->volume)
                quietest = i;
        lib.channels.erase(s->channels[quietest]);
        s->channels.erase(s->channels.begin() + std::ptrdiff_t(quietest));
    }
    // The new channel starts stopped at frame 0, with the sample's rate and flags.
    const std::uint32_t h = lib.NewHandle();
    AddSampleChannel(lib, sample, s, h);
    return h;
}

BASS_EXPORT int BASS_SampleFree(std::uint32_t sample) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    auto it = lib.samples.find(sample);
    if (it == lib.samples.end()) return 0;
    // The sample's channels are freed with it, whatever their state.
    for (std::uint32_t c : it->second->channels) lib.channels.erase(c);
    lib.samples.erase(it);
    return 1;
}

// ---------------------------------------------------------------------------
// Music

BASS_EXPORT std::uint32_t BASS_MusicLoad(int mem, const void* file, std::uint32_t offset,
                                         std::uint32_t length, std::uint32_t flags,
                                         std::uint32_t freq) {
    Library& lib = Lib();
    if (!lib.initialised) return 0;
    // freq 0 uses the output rate; either way the rate must lie within kMinRate..kMaxRate.
    const int rate = freq ? int(freq) : lib.rate;
    if (rate < bass::kMinRate || rate > bass::kMaxRate) return 0;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::vector<unsigned char> own;
    if (!SourceBytes(mem, file, offset, length, &data, &size, &own)) return 0;
    // libopenmpt copies the bytes, so own may be released when this returns.
    std::unique_ptr<Module> m = Module::Load(data, size);
    if (!m) return 0;
    auto c = std::make_unique<Channel>();
    c->kind = kKindMusic;
    // 8-bit output and decoding do not apply to music, so those flags are dropped.
    c->flags = flags & ~(kBassFlag8Bit | kBassFlagDecode);
    c->chans = 2;
    c->defaultFreq = c->freq = rate;
    c->musicRate = rate;
    c->module = std::move(m);
    // Looping is passed to libopenmpt rather than handled by Refill.
    c->module->SetLoop(c->flags & kBassFlagLoop);
    // Attribute values start at 100, matching factors of 1 inside Module.
    c->channelVolumes.assign(std::size_t(std::max(0, c->module->Channels())), 100);
    c->instrumentVolumes.assign(std::size_t(std::max(0, c->module->Instruments())), 100);
    std::lock_guard<std::mutex> lock(lib.mu);
    c->handle = lib.NewHandle();
    const std::uint32_t h = c->handle;
    lib.channels[h] = std::move(c);
    return h;
}

namespace {

// Lookups restricted to one kind, so BASS_MusicFree cannot free a stream and BASS_StreamFree
// cannot free music.
Channel* FindMusic(Library& lib, std::uint32_t handle) {
    Channel* c = lib.Find(handle);
    return c && c->kind == kKindMusic ? c : nullptr;
}

Channel* FindStream(Library& lib, std::uint32_t handle) {
    Channel* c = lib.Find(handle);
    return c && c->kind == kKindStream ? c : nullptr;
}

}  // namespace

BASS_EXPORT int BASS_MusicFree(std::uint32_t music) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    if (!FindMusic(lib, music)) return 0;
    lib.channels.erase(music);
    return 1;
}

BASS_EXPORT std::uint32_t BASS_MusicGetOrders(std::uint32_t music) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = FindMusic(lib, music);
    return c ? std::uint32_t(c->module->Orders()) : kFail;
}

BASS_EXPORT std::uint32_t BASS_MusicGetOrderPosition(std::uint32_t music) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = FindMusic(lib, music);
    if (!c) return kFail;
    // Order in the low word, row in the high word: order 3, row 16 gives 0x00100003. Negative
    // values from libopenmpt are reported as 0.
    const auto order = std::uint32_t(std::max(0, c->module->Order())) & 0xFFFF;
    const auto row = std::uint32_t(std::max(0, c->module->Row())) & 0xFFFF;
    return order | (row << 16);
}

BASS_EXPORT int BASS_MusicSetAttribute(std::uint32_t music, std::uint32_t attrib,
                                       std::uint32_t value) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = FindMusic(lib, music);
    if (!c) return 0;
    // Every attribute is 0..100; larger values are taken as 100.
    const std::uint32_t v = std::min<std::uint32_t>(value, 100);
    if (attrib == kBassMusicAmplify) {
        c->amplify = v;
        return 1;
    }
    // 0x100..0x1FF address module channels 0..255; an index beyond the module's channel count
    // fails.
    if (attrib >= kBassMusicChannelVolume && attrib < kBassMusicInstrumentVolume) {
        const std::size_t i = attrib - kBassMusicChannelVolume;
        if (i >= c->channelVolumes.size()) return 0;
        c->channelVolumes[i] = v;
        // A channel volume of 50 becomes a factor of 0.5 on the module's own volume.
        c->module->SetChannelVolume(int(i), v / 100.0);
        return 1;
    }
    // Every attribute from 0x200 up names an instrument, 0-based.
    if (attrib >= kBassMusicInstrumentVolume) {
        const std::size_t i = attrib - kBassMusicInstrumentVolume;
        if (i >= c->instrumentVolumes.size()) return 0;
        c->instrumentVolumes[i] = v;
        c->module->SetInstrumentVolume(int(i), v / 100.0);
        return 1;
    }
    return 0;
}

// Returns the stored attribute values, not values read back from libopenmpt, or kFail for an
// unknown attribute or index.
BASS_EXPORT std::uint32_t BASS_MusicGetAttribute(std::uint32_t music, std::uint32_t attrib) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = FindMusic(lib, music);
    if (!c) return kFail;
    if (attrib == kBassMusicAmplify) return c->amplify;
    if (attrib >= kBassMusicChannelVolume && attrib < kBassMusicInstrumentVolume) {
        const std::size_t i = attrib - kBassMusicChannelVolume;
        return i < c->channelVolumes.size() ? c->channelVolumes[i] : kFail;
    }
    if (attrib >= kBassMusicInstrumentVolume) {
        const std::size_t i = attrib - kBassMusicInstrumentVolume;
        return i < c->instrumentVolumes.size() ? c->instrumentVolumes[i] : kFail;
    }
    return kFail;
}

// ---------------------------------------------------------------------------
// Streams

BASS_EXPORT std::uint32_t BASS_StreamCreateFile(int mem, const void* file, std::uint32_t offset,
                                                std::uint32_t length, std::uint32_t flags) {
    Library& lib = Lib();
    if (!lib.initialised) return 0;
    auto c = std::make_unique<Channel>();
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    // A file's bytes are owned by the channel. From memory, the caller's buffer is read for the
    // stream's whole life.
    if (!SourceBytes(mem, file, offset, length, &data, &size, &c->ownBytes)) return 0;
    c->file = SoundFile::Open(data, size);
    // A stream whose header claims no frames is refused.
    if (!c->file || c->file->Frames() <= 0) return 0;  // nothing to play
    c->kind = kKindStream;
    c->flags = flags;
    // Streams always present two channels at the source's rate.
    c->chans = 2;
    // Decoding streams are never mixed; they are read with BASS_ChannelGetData instead.
    c->decode = (flags & kBassFlagDecode) != 0;
    c->defaultFreq = c->freq = c->file->Rate();
    std::lock_guard<std::mutex> lock(lib.mu);
    c->handle = lib.NewHandle();
    const std::uint32_t h = c->handle;
    lib.channels[h] = std::move(c);
    return h;
}

BASS_EXPORT int BASS_StreamFree(std::uint32_t stream) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    if (!FindStream(lib, stream)) return 0;
    lib.channels.erase(stream);
    return 1;
}

// ---------------------------------------------------------------------------
// Channels

BASS_EXPORT int BASS_ChannelGetInfo(std::uint32_t handle, BassChannelInfo* info) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = lib.Find(handle);
    if (!c || !info) return 0;
    // The default rate, not the current one changed by attributes or slides.
    info->freq = std::uint32_t(c->defaultFreq);
    info->chans = c->chans;
    info->flags = c->flags;
    info->kind = c->kind;
    return 1;
}

BASS_EXPORT int BASS_ChannelGetAttributes(std::uint32_t handle, std::uint32_t* freq,
                                          std::uint32_t* volume, std::int32_t* pan) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = lib.Find(handle);
    if (!c) return 0;
    // Values are rounded, so readings taken mid-slide are whole numbers.
    if (freq) *freq = std::uint32_t(std::lround(c->freq));
    if (volume) *volume = std::uint32_t(std::lround(c->volume));
    if (pan) *pan = std::int32_t(std::lround(c->pan));
    return 1;
}

BASS_EXPORT int BASS_ChannelSetAttributes(std::uint32_t handle, int freq, int volume, int pan) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = lib.Find(handle);
    if (!c) return 0;
    // Setting an attribute ends any slide of that attribute.
    if (freq != -1) {
        c->freq = FreqValue(*c, freq);
        c->slides[kSlideFreq].on = false;
    }
    if (volume != -1) {
        c->volume = ClampInt(volume, 0, 100);
        c->slides[kSlideVolume].on = false;
    }
    if (pan != -101) {
        c->pan = ClampInt(pan, -100, 100);
        c->slides[kSlidePan].on = false;
    }
    return 1;
}

BASS_EXPORT int BASS_ChannelSlideAttributes(std::uint32_t handle, int freq, int volume, int pan,
                                            std::uint32_t time) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = lib.Find(handle);
    if (!c) return 0;
    // The same sentinels as in BASS_ChannelSetAttributes mark attributes to leave alone; to is
    // used only where use is set.
    const bool use[3] = {freq != -1, volume != -1, pan != -101};
    const double to[3] = {use[0] ? FreqValue(*c, freq) : 0.0, double(ClampInt(volume, 0, 100)),
                          double(ClampInt(pan, -100, 100))};
    double* values[3] = {&c->freq, &c->volume, &c->pan};
    for (int i = 0; i < 3; ++i) {
        if (!use[i]) continue;
        Slide& s = c->slides[i];
        // time is in milliseconds; 0 sets the target at once.
        if (time == 0) {
            *values[i] = to[i];
            s.on = false;
            continue;
        }
        // The slide starts from the current value, so a slide begun mid-slide continues from
        // wherever the old one had reached.
        s = Slide{true, *values[i], to[i], 0.0, double(time)};
    }
    return 1;
}

BASS_EXPORT std::uint32_t BASS_ChannelIsSliding(std::uint32_t handle) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = lib.Find(handle);
    if (!c) return 0;
    // 1 while any of the three attributes is still sliding.
    return (c->slides[0].on || c->slides[1].on || c->slides[2].on) ? 1 : 0;
}

BASS_EXPORT int BASS_ChannelSetFlags(std::uint32_t handle, std::uint32_t flags) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = lib.Find(handle);
    if (!c) return 0;
    // The format bits belong to the data, not to the playback.
    const std::uint32_t fixed = kBassFlag8Bit | kBassFlagDecode;
    c->flags = (c->flags & fixed) | (flags & ~fixed);
    // Looping for music goes to libopenmpt; other channels read the flag in Refill.
    if (c->module) c->module->SetLoop(c->flags & kBassFlagLoop);
    return 1;
}

BASS_EXPORT std::uint32_t BASS_ChannelGetData(std::uint32_t handle, void* buffer,
                                              std::uint32_t length) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = lib.Find(handle);
    // Only decoding streams give data.
    if (!c || !c->decode || !c->file || !buffer) return kFail;
    const std::uint32_t frameBytes = c->FrameBytes();
    // length is rounded down to whole frames: 4097 bytes at 4 bytes a frame ask for 1024 frames.
    std::size_t frames = length / frameBytes;
    auto* out = static_cast<unsigned char*>(buffer);
    // Room for 1024 stereo frames, the most read at a time below.
    float chunk[2048];
    std::size_t written = 0;
    while (frames > 0) {
        const std::size_t got = c->file->ReadStereo(chunk, std::min<std::size_t>(frames, 1024));
        if (got == 0) break;
        c->readFrames += got;
        for (std::size_t i = 0; i < got * 2; ++i) {
            const float x = std::clamp(chunk[i], -1.0f, 1.0f);
            if (c->ValueBytes() == 1) {
                // -1.0 becomes 1 and 1.0 becomes 255, with 128 as silence.
                out[written++] = static_cast<unsigned char>(std::lround(x * 127.0f) + 128);
            } else {
                const auto s = static_cast<std::int16_t>(std::lround(x * 32767.0f));
                std::memcpy(out + written, &s, 2);
                written += 2;
            }
        }
        frames -= got;
    }
    // Returns 0 at the end of the stream.
    return std::uint32_t(written);
}

BASS_EXPORT int BASS_ChannelPlay(std::uint32_t handle, int restart) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = lib.Find(handle);
    if (!c || c->decode) return 0;
    // Without restart, a paused or stopped channel continues from where it was.
    if (restart) {
        SeekSource(*c, 0);
        ClearWindow(*c);
    }
    c->state = kBassPlaying;
    // Marks the channel as having played, which lets BASS_SampleGetChannel reuse it once it has
    // stopped.
    c->started = true;
    return 1;
}

BASS_EXPORT int BASS_ChannelPause(std::uint32_t handle) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = lib.Find(handle);
    // Only a playing channel can pause.
    if (!c || c->state != kBassPlaying) return 0;
    c->state = kBassPaused;
    return 1;
}

BASS_EXPORT int BASS_ChannelStop(std::uint32_t handle) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = lib.Find(handle);
    if (!c) return 0;
    // Only the state changes; the position stays where it is.
    c->state = kBassStopped;
    return 1;
}

BASS_EXPORT std::uint32_t BASS_ChannelIsActive(std::uint32_t handle) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = lib.Find(handle);
    // An unknown handle reads as stopped.
    return c ? c->state : kBassStopped;
}

BASS_EXPORT std::uint64_t BASS_ChannelGetLength(std::uint32_t handle) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = lib.Find(handle);
    // Frames times bytes per frame: a 16-bit stereo channel of 44100 frames is 176400 bytes.
    return c ? LengthFrames(*c) * c->FrameBytes() : kFail64;
}

BASS_EXPORT std::uint64_t BASS_ChannelGetPosition(std::uint32_t handle) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = lib.Find(handle);
    return c ? PositionFrames(*c) * c->FrameBytes() : kFail64;
}

BASS_EXPORT int BASS_ChannelSetPosition(std::uint32_t handle, std::uint64_t pos) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = lib.Find(handle);
    if (!c) return 0;
    // A music position counts as order and row when bit 31 is set and nothing is above 32 bits:
    // 0x80050002 is order 2, row 5.
    if (c->module && (pos >> 32) == 0 && (pos & kBassOrderRowMark)) {
        const int order = int(pos & 0xFFFF);
        const int row = int((pos >> 16) & 0x7FFF);
        // Only the order is checked here; the row goes to libopenmpt as given.
        if (order >= c->module->Orders()) return 0;
        c->module->SetOrderRow(order, row);
        // The buffered frames belong to the old position, so they are dropped.
        ClearWindow(*c);
        return 1;
    }
    // Byte positions round down to whole frames. The length itself is accepted; one frame past it
    // is refused.
    const std::uint64_t frame = pos / c->FrameBytes();
    if (frame > LengthFrames(*c)) return 0;
    SeekSource(*c, frame);
    ClearWindow(*c);
    return 1;
}

BASS_EXPORT std::uint64_t BASS_ChannelSeconds2Bytes(std::uint32_t handle, float seconds) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = lib.Find(handle);
    if (!c) return kFail64;
    // Frames at the default rate: 1.5 s at 44100 Hz is 66150 frames, or 264600 bytes in 16-bit
    // stereo.
    const double frames = std::max(0.0, double(seconds)) * c->defaultFreq;
    // Written as a negated comparison so that NaN and infinity also fail.
    if (!(frames < 1e15)) return kFail64;
    return std::uint64_t(frames) * c->FrameBytes();
}

BASS_EXPORT float BASS_ChannelBytes2Seconds(std::uint32_t handle, std::uint64_t pos) {
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mu);
    Channel* c = lib.Find(handle);
    // kFail64 is treated as a failed position and gives -1.
    if (!c || pos == kFail64) return -1.0f;
    // Bytes round down to whole frames before the division.
    return float(double(pos / c->FrameBytes()) / c->defaultFreq);
}
