// The game's sound output: decoded samples played on channels and mixed
// into one SDL audio device. All calls come from the main thread; the mix
// itself runs on SDL's audio thread, so every shared value sits behind one
// mutex.
//
// Without an audio device (none available, or never opened) everything
// works the same except that nothing is heard; tests can then pull the mix
// themselves with Render().
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/threads/work_ahead.h"

namespace audio {

// Handles are positive; kError is returned for anything that failed.
constexpr std::int32_t kError = -1;

// The most frames one sample may hold, before and after resampling: ten
// minutes at 48 kHz (220 MiB as stereo floats while loading). A file that
// claims more is refused before anything is decoded.
constexpr std::int64_t kMaxSampleFrames = std::int64_t(10) * 60 * 48000;
// Sample rates a file may have.
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 384000;
// Channels a file may have; the first two are played.
constexpr int kMaxFileChannels = 16;

// A sound file decoded whole: interleaved stereo at the file's rate.
struct DecodedSound {
    std::vector<float> stereo;
    int rate = 0;
    std::size_t FrameCount() const { return stereo.size() / 2; }
};
// Anything libsndfile reads, from a file or from memory. The header is
// checked against the limits above first, and the frames are kept as they
// arrive, so a header that claims more than the file holds costs nothing.
bool DecodeSoundFile(const char* path, DecodedSound* out);
bool DecodeSoundMemory(const void* data, std::size_t size, DecodedSound* out);

// Files longer than this play straight from the file while they sound
// (music) instead of being decoded whole at load (effects).
constexpr double kStreamAboveSeconds = 20.0;

struct SampleData {
    // Interleaved stereo at the mixer's rate, 16 bits (decoded whole).
    std::vector<std::int16_t> frames;
    // A streamed sample keeps only its file's name and length.
    std::string path;
    std::size_t streamFrames = 0;  // length at the mixer's rate
    bool Streamed() const { return !path.empty(); }
    std::size_t FrameCount() const {
        return Streamed() ? streamFrames : frames.size() / 2;
    }
};

class FileStream;

struct ChannelInfo {
    bool exists = false;
    bool started = false;
    bool looping = false;
    std::int32_t sample = kError;
    int volume = 100;
    std::size_t position = 0;  // frames played
};

class Mixer {
public:
    static constexpr int kDefaultRate = 44100;
    static constexpr int kMaxChannels = 256;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the default output device and starts it. False when there is no
    // device; the mixer then stays usable without output.
    bool OpenDevice();
    void CloseDevice();
    bool HasDevice() const { return device_ != 0; }
    int Rate() const { return rate_; }

    // A sample from a sound file (anything libsndfile reads): decoded whole,
    // or streamed from the file when it is longer than kStreamAboveSeconds.
    std::int32_t LoadFile(const char* path);
    // Files LoadFile will soon be asked for: they are made ready on worker
    // threads meanwhile, and LoadFile takes each as it comes, with the same
    // result as without. A later call replaces the list; none drops it.
    void Prefetch(const char* const* paths, int count);
    std::size_t PrefetchQueued() const { return prefetch_.Queued(); }
    bool SampleStreamed(std::int32_t sample) const;
    // A sample from interleaved frames at the given rate (1 or 2 channels);
    // kError outside the limits above.
    std::int32_t AddSample(const float* frames, std::size_t frameCount,
                           int channels, int rate);
    std::size_t SampleFrames(std::int32_t sample) const;

    // A new channel playing the sample from its start, created stopped;
    // kError for an unknown sample or when every channel is busy.
    std::int32_t Play(std::int32_t sample, bool loop, bool start);
    bool SetVolume(std::int32_t channel, int volume);  // 0..100
    bool Start(std::int32_t channel);
    bool StopChannel(std::int32_t channel);
    // Stops every channel of the sample; returns how many were stopped.
    int StopSample(std::int32_t sample);
    void StopAll();
    // Pauses or resumes all output; paused channels keep their place.
    void Pause(bool paused);
    bool IsPaused() const;

    ChannelInfo Channel(std::int32_t channel) const;
    // Channels that exist (started or waiting to start).
    int ChannelCount() const;
    int ChannelsOfSample(std::int32_t sample) const;

    // Mixes the next `frames` stereo frames into out (interleaved, written,
    // not added). The audio callback uses it; tests may call it when no
    // device is open. One thread at a time.
    void Render(float* out, std::size_t frames);
    // File reads a streamed channel had to make while the mixer was locked
    // (a loop going back to the file's start); all others are made before.
    long long StreamReadsWhileLocked() const;

    // Forgets every sample and channel (tests).
    void Reset();

private:
    struct Chan {
        std::int32_t id = 0;
        std::int32_t sample = kError;
        std::shared_ptr<const SampleData> data;
        std::shared_ptr<FileStream> stream;  // streamed samples only
        std::size_t pos = 0;
        int volume = 100;
        bool loop = false;
        bool started = false;
    };

    static void Callback(void* user, std::uint8_t* stream, int len);
    std::int32_t Register(std::shared_ptr<SampleData> data);
    Chan* FindLocked(std::int32_t channel);
    const Chan* FindLocked(std::int32_t channel) const;

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<const SampleData>> samples_;  // handle - 1
    std::vector<Chan> channels_;
    // Streams read ahead on the mixing thread before it takes the lock;
    // only Render touches it.
    std::vector<std::shared_ptr<FileStream>> readAhead_;
    long long streamReadsWhileLocked_ = 0;
    std::int32_t nextChannel_ = 1;
    bool paused_ = false;
    int rate_ = kDefaultRate;
    std::uint32_t device_ = 0;
    bool audioInit_ = false;
    WorkAhead prefetch_{std::size_t(64) << 20, WorkAhead::DefaultWorkers()};
    int prefetchRate_ = kDefaultRate;  // the rate the queued files are made for
};

// The one mixer of the process.
Mixer& GetMixer();

}  // namespace audio
