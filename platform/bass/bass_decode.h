// The readers behind libbass.so: sound files through libsndfile and
// tracker modules through libopenmpt, both from bytes in memory. Every
// header is checked against the limits below before anything is allocated
// from what it claims, and nothing is read outside the bytes given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct sf_private_tag;
struct openmpt_module;
struct openmpt_module_ext;

namespace bass {

// Ten minutes at 48 kHz: the most frames a sample may hold.
constexpr std::int64_t kMaxSampleFrames = std::int64_t(10) * 60 * 48000;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;
constexpr int kMaxFileChannels = 16;
constexpr std::size_t kMaxModuleBytes = std::size_t(64) << 20;
constexpr std::size_t kMaxFileBytes = std::size_t(256) << 20;

// A sound file read from memory the caller keeps alive.
class SoundFile {
public:
    // Null for anything libsndfile cannot read or outside the limits.
    static std::unique_ptr<SoundFile> Open(const void* data, std::size_t size);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    int Rate() const { return rate_; }
    int Channels() const { return channels_; }      // as stored, 1..16
    std::int64_t Frames() const { return frames_; }  // as the header says
    bool IsWav() const { return wav_; }

    // The next frames as interleaved stereo floats (mono doubled, channels
    // past the second dropped); returns the frames read, 0 at the end.
    std::size_t ReadStereo(float* out, std::size_t frames);
    bool Seek(std::int64_t frame);

    // The bytes and the read position libsndfile works on.
    struct Memory {
        const unsigned char* data = nullptr;
        std::int64_t size = 0;
        std::int64_t pos = 0;
    };

private:
    SoundFile() = default;
    Memory mem_;
    sf_private_tag* file_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    std::int64_t frames_ = 0;
    bool wav_ = false;
    std::vector<float> scratch_;
};

// The whole file as interleaved stereo; false past kMaxSampleFrames or when
// nothing could be decoded.
bool DecodeAll(SoundFile& file, std::vector<float>* stereo);

// A tracker module; libopenmpt keeps its own copy of the bytes.
class Module {
public:
    static std::unique_ptr<Module> Load(const void* data, std::size_t size);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    std::size_t Read(int rate, float* stereo, std::size_t frames);
    int Orders() const;
    int Order() const;
    int Row() const;
    void SetOrderRow(int order, int row);
    double Duration() const;
    double Position() const;
    void SetPosition(double seconds);
    void SetLoop(bool loop);
    int Channels() const;
    int Instruments() const;  // instruments, or samples when it has none
    // Factors 0..1 on a module channel's own volume and on the notes of an
    // instrument (0-based, as numbered in the patterns less one). They hold
    // across seeks and loops.
    bool SetChannelVolume(int channel, double volume);
    bool SetInstrumentVolume(int instrument, double volume);

private:
    Module() = default;
    void NewRow(bool seek);
    void FindInstruments(int order, int row, bool lookBack);
    void ApplyVolumes();
    openmpt_module_ext* ext_ = nullptr;
    openmpt_module* mod_ = nullptr;
    struct Interactive;
    std::unique_ptr<Interactive> interactive_;
    // libopenmpt has no instrument volume: each channel's volume (in 64ths,
    // its resolution) is set to the module's own value times the factors of
    // the channel and of the instrument last played on it.
    std::vector<double> channelFactor_;
    std::vector<double> instrumentFactor_;
    std::vector<int> channelInstrument_;  // -1 while none is known
    std::vector<int> rowInstrument_;      // as it was before the next row's were set
    std::vector<int> moduleVolume_;       // the module's own, 0..64
    std::vector<int> setVolume_;          // what was last set, -1 none
    int order_ = -1;
    int row_ = -1;
    std::size_t framesInRow_ = 0;  // rendered since the row began
    bool nextSet_ = false;         // the next row's volumes are set
};

}  // namespace bass
