#include "platform/audio/mixer.h"

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace audio {

namespace {

// Linear resampling of interleaved stereo; good enough for effects and
// music decoded once at load time.
std::vector<float> Resample(const std::vector<float>& in, int from, int to) {
    if (from == to || in.empty() || from <= 0 || to <= 0) return in;
    const std::size_t inFrames = in.size() / 2;
    const double step = double(from) / double(to);
    const auto outFrames = std::size_t(double(inFrames) / step);
    std::vector<float> out(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double src = double(i) * step;
        const auto a = std::size_t(src);
        const std::size_t b = std::min(a + 1, inFrames - 1);
        const float t = float(src - double(a));
        for (int c = 0; c < 2; ++c)
            out[i * 2 + c] = in[a * 2 + c] * (1 - t) + in[b * 2 + c] * t;
    }
    return out;
}

}  // namespace


// Plays a file from disk: decodes a few thousand frames at a time on the
// mixing thread and resamples them exactly as Resample would the whole
// file, so a streamed sample sounds the same as a decoded one. Reading and
// decoding happen in ReadAhead, before the mixer takes its lock, so the
// game's thread never waits for them.
class FileStream {
public:
    static std::shared_ptr<FileStream> Open(const std::string& path, int mixRate) {
        SF_INFO info{};
        SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
        if (!f) return nullptr;
        auto s = std::shared_ptr<FileStream>(new FileStream(f, info, mixRate));
        if (!s->Valid()) return nullptr;
        return s;
    }
    ~FileStream() { sf_close(f_); }
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Adds up to `frames` frames times gain into out; fewer only when a
    // stream that does not loop has ended.
    std::size_t MixInto(float* out, std::size_t frames, float gain, bool loop) {
        std::size_t done = 0;
        while (done < frames) {
            if (outPos_ >= outFrames_) {
                if (!loop || !Rewind()) break;
            }
            const double src = double(outPos_) * step_;
            const auto a = std::int64_t(src);
            const std::int64_t b = std::min(a + 1, fileFrames_ - 1);
            if (!Have(a, b)) {
                // The file is shorter than its header said: end here.
                outFrames_ = outPos_;
                continue;
            }
            const float t = float(src - double(a));
            const float* fa = &buf_[std::size_t(a - bufStart_) * 2];
            const float* fb = &buf_[std::size_t(b - bufStart_) * 2];
            for (int c = 0; c < 2; ++c) {
                const float v = fa[c] * (1 - t) + fb[c] * t;
                out[done * 2 + c] += Quantised(v) * gain;
            }
            ++done;
            ++outPos_;
        }
        return done;
    }
    // Decodes what the next `frames` output frames need, so that mixing
    // them reads nothing (unless a loop goes back to the start).
    void ReadAhead(std::size_t frames) {
        if (frames == 0 || outPos_ >= outFrames_) return;
        const std::size_t last = std::min(outPos_ + frames, outFrames_) - 1;
        const auto a = std::int64_t(double(outPos_) * step_);
        const std::int64_t b = std::min(std::int64_t(double(last) * step_) + 1, fileFrames_ - 1);
        Have(a, b);
    }
    // File reads since the stream opened.
    long long Reads() const { return reads_; }
    std::size_t Position() const { return outPos_; }
    bool Ended() const { return outPos_ >= outFrames_; }
    // Length at the mixer's rate, and the file's own length in seconds.
    std::size_t Length() const { return outFrames_; }
    double Seconds() const { return double(fileFrames_) / double(fileRate_); }

    static std::size_t LengthAt(std::int64_t fileFrames, int fileRate, int mixRate) {
        if (fileRate == mixRate) return std::size_t(fileFrames);
        const double step = double(fileRate) / double(mixRate);
        return std::size_t(double(fileFrames) / step);
    }

private:
    static constexpr sf_count_t kChunk = 4096;

    FileStream(SNDFILE* f, const SF_INFO& info, int mixRate)
        : f_(f), channels_(info.channels), fileFrames_(info.frames),
          fileRate_(info.samplerate), step_(double(info.samplerate) / double(mixRate)) {
        valid_ = info.channels >= 1 && info.channels <= kMaxFileChannels &&
                 info.samplerate >= kMinSampleRate && info.samplerate <= kMaxSampleRate &&
                 info.frames > 0 && info.frames <= kMaxSampleFrames && info.seekable;
        if (!valid_) return;
        outFrames_ = LengthAt(info.frames, info.samplerate, mixRate);
        raw_.resize(std::size_t(kChunk) * std::size_t(channels_));
        // Room for a read-ahead of a large callback without growing.
        buf_.reserve(std::size_t(4 * kChunk + 2) * 2);
    }
    bool Valid() const { return valid_; }

    // The same rounding a decoded sample gets when it is stored.
    static float Quantised(float v) {
        return float(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)) / 32767.0f;
    }

    // Makes file frames a..b (a <= b, both rising over time) present in the
    // buffer, dropping what lies before a.
    bool Have(std::int64_t a, std::int64_t b) {
        while (b >= bufStart_ + bufFrames()) {
            const std::int64_t keepFrom = std::clamp(a, bufStart_, bufStart_ + bufFrames());
            buf_.erase(buf_.begin(), buf_.begin() + std::ptrdiff_t((keepFrom - bufStart_) * 2));
            bufStart_ = keepFrom;
            const sf_count_t got = sf_readf_float(f_, raw_.data(), kChunk);
            ++reads_;
            if (got <= 0) return false;
            for (sf_count_t i = 0; i < got; ++i) {
                const float* in = &raw_[std::size_t(i) * std::size_t(channels_)];
                buf_.push_back(in[0]);
                buf_.push_back(channels_ > 1 ? in[1] : in[0]);
            }
        }
        return a >= bufStart_;
    }
    std::int64_t bufFrames() const { return std::int64_t(buf_.size() / 2); }
    bool Rewind() {
        if (outFrames_ == 0 || sf_seek(f_, 0, SEEK_SET) != 0) return false;
        buf_.clear();
        bufStart_ = 0;
        outPos_ = 0;
        return true;
    }

    SNDFILE* f_;
    long long reads_ = 0;
    int channels_;
    std::int64_t fileFrames_;
    int fileRate_;
    double step_;
    bool valid_ = false;
    std::size_t outFrames_ = 0;
    std::size_t outPos_ = 0;
    std::vector<float> raw_;
    std::vector<float> buf_;  // stereo frames from bufStart_ on
    std::int64_t bufStart_ = 0;
};

Mixer::Mixer() { readAhead_.reserve(kMaxChannels); }

Mixer::~Mixer() { CloseDevice(); }

bool Mixer::OpenDevice() {
    if (device_) return true;
    if (!audioInit_) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        audioInit_ = true;
    }
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = kDefaultRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Mixer::Callback;
    want.userdata = this;
    // No allowed changes: SDL converts to whatever the hardware wants, so
    // the mix is always 44.1 kHz float stereo.
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) return false;
    device_ = dev;
    SDL_PauseAudioDevice(dev, 0);
    return true;
}

void Mixer::CloseDevice() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (audioInit_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInit_ = false;
    }
}

namespace {

// Reads an opened file into out and closes it.
bool DecodeOpened(SNDFILE* f, const SF_INFO& info, DecodedSound* out) {
    if (!f) return false;
    bool ok = info.channels >= 1 && info.channels <= kMaxFileChannels &&
              info.samplerate >= kMinSampleRate && info.samplerate <= kMaxSampleRate &&
              info.frames >= 0 && info.frames <= kMaxSampleFrames;
    out->stereo.clear();
    out->rate = info.samplerate;
    constexpr sf_count_t kChunk = 16384;
    std::vector<float> chunk(std::size_t(kChunk) * std::size_t(info.channels > 0 ? info.channels : 1));
    while (ok) {
        const sf_count_t got = sf_readf_float(f, chunk.data(), kChunk);
        if (got <= 0) break;
        if (std::int64_t(out->FrameCount()) + got > kMaxSampleFrames) {
            ok = false;  // more than its header said, and more than we take
            break;
        }
        for (sf_count_t i = 0; i < got; ++i) {
            const float* in = &chunk[std::size_t(i) * std::size_t(info.channels)];
            out->stereo.push_back(in[0]);
            out->stereo.push_back(info.channels > 1 ? in[1] : in[0]);
        }
    }
    sf_close(f);
    if (!ok || out->stereo.empty()) {
        out->stereo = {};
        return false;
    }
    return true;
}

struct MemoryFile {
    const unsigned char* data;
    sf_count_t size;
    sf_count_t pos;
};

sf_count_t MemLength(void* user) { return static_cast<MemoryFile*>(user)->size; }
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? m->pos + offset : m->size + offset;
    if (to < 0 || to > m->size) return -1;
    m->pos = to;
    return to;
}
sf_count_t MemRead(void* buffer, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, m->size - m->pos));
    std::memcpy(buffer, m->data + m->pos, std::size_t(n));
    m->pos += n;
    return n;
}
sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

}  // namespace

bool DecodeSoundFile(const char* path, DecodedSound* out) {
    if (!path || !path[0] || !out) return false;
    SF_INFO info{};
    return DecodeOpened(sf_open(path, SFM_READ, &info), info, out);
}

bool DecodeSoundMemory(const void* data, std::size_t size, DecodedSound* out) {
    if (!data || !size || !out) return false;
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    MemoryFile mem{static_cast<const unsigned char*>(data), sf_count_t(size), 0};
    SF_INFO info{};
    return DecodeOpened(sf_open_virtual(&io, SFM_READ, &info, &mem), info, out);
}

namespace {

// A sample ready to be played at the mixer's rate: interleaved frames of
// one or two channels converted, or null outside the limits.
std::shared_ptr<SampleData> MakeSampleData(const float* frames, std::size_t frameCount,
                                           int channels, int rate, int mixRate) {
    if (!frames || channels < 1 || channels > 2 || rate < kMinSampleRate ||
        rate > kMaxSampleRate)
        return nullptr;
    // Resampling to the device's rate must stay within the limit too.
    if (std::int64_t(frameCount) > kMaxSampleFrames ||
        double(frameCount) * mixRate / rate > double(kMaxSampleFrames))
        return nullptr;
    std::vector<float> stereo(frameCount * 2);
    for (std::size_t i = 0; i < frameCount; ++i) {
        stereo[i * 2] = frames[i * std::size_t(channels)];
        stereo[i * 2 + 1] = frames[i * std::size_t(channels) + (channels - 1)];
    }
    auto data = std::make_shared<SampleData>();
    const std::vector<float> resampled = Resample(stereo, rate, mixRate);
    data->frames.resize(resampled.size());
    for (std::size_t i = 0; i < resampled.size(); ++i)
        data->frames[i] = std::int16_t(std::lround(std::clamp(resampled[i], -1.0f, 1.0f) * 32767.0f));
    return data;
}

// All a load does short of handing out a handle, on any thread: opened once
// the way it would play, long files stay on disk, anything a stream cannot
// play (short, unseekable) is decoded whole. Null when it cannot be loaded.
std::shared_ptr<SampleData> PrepareSample(const std::string& path, int mixRate) {
    if (auto probe = FileStream::Open(path, mixRate);
        probe && probe->Seconds() > kStreamAboveSeconds) {
        auto data = std::make_shared<SampleData>();
        data->path = path;
        data->streamFrames = probe->Length();
        return data;
    }
    DecodedSound sound;
    if (!DecodeSoundFile(path.c_str(), &sound)) return nullptr;
    return MakeSampleData(sound.stereo.data(), sound.FrameCount(), 2, sound.rate, mixRate);
}

struct PreparedSample final : WorkAhead::Result {
    std::shared_ptr<SampleData> data;
    std::size_t Bytes() const override { return data->frames.size() * sizeof(std::int16_t); }
};

}  // namespace

std::int32_t Mixer::LoadFile(const char* path) {
    if (!path || !path[0]) return kError;
    std::unique_ptr<WorkAhead::Result> ready;
    const WorkAhead::Taken taken = prefetch_.Take(path, &ready);
    // Made ready for the rate the output still has (a device opened since
    // may have changed it), or made here.
    if (taken != WorkAhead::Taken::NotQueued && prefetchRate_ == rate_) {
        if (taken == WorkAhead::Taken::Failed) return kError;
        return Register(std::move(static_cast<PreparedSample&>(*ready).data));
    }
    return Register(PrepareSample(path, rate_));
}

void Mixer::Prefetch(const char* const* paths, int count) {
    prefetch_.Clear();
    prefetchRate_ = rate_;
    for (int i = 0; paths && i < count; ++i) {
        if (!paths[i] || !paths[i][0]) continue;
        prefetch_.Add(paths[i], [path = std::string(paths[i]), mixRate = rate_]() -> std::unique_ptr<WorkAhead::Result> {
            auto prepared = std::make_unique<PreparedSample>();
            prepared->data = PrepareSample(path, mixRate);
            if (!prepared->data) return nullptr;
            return prepared;
        });
    }
}

std::int32_t Mixer::AddSample(const float* frames, std::size_t frameCount,
                              int channels, int rate) {
    return Register(MakeSampleData(frames, frameCount, channels, rate, rate_));
}

std::int32_t Mixer::Register(std::shared_ptr<SampleData> data) {
    if (!data) return kError;
    std::lock_guard<std::mutex> lock(mutex_);
    samples_.push_back(std::move(data));
    return std::int32_t(samples_.size());
}

bool Mixer::SampleStreamed(std::int32_t sample) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (sample < 1 || std::size_t(sample) > samples_.size()) return false;
    return samples_[std::size_t(sample) - 1]->Streamed();
}

std::size_t Mixer::SampleFrames(std::int32_t sample) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (sample < 1 || std::size_t(sample) > samples_.size()) return 0;
    return samples_[std::size_t(sample) - 1]->FrameCount();
}

Mixer::Chan* Mixer::FindLocked(std::int32_t channel) {
    for (auto& c : channels_)
        if (c.id == channel) return &c;
    return nullptr;
}

const Mixer::Chan* Mixer::FindLocked(std::int32_t channel) const {
    for (const auto& c : channels_)
        if (c.id == channel) return &c;
    return nullptr;
}

std::int32_t Mixer::Play(std::int32_t sample, bool loop, bool start) {
    std::shared_ptr<FileStream> stream;
    {
        // The file is opened outside the lock so mixing never waits on it.
        std::shared_ptr<const SampleData> data;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (sample < 1 || std::size_t(sample) > samples_.size()) return kError;
            data = samples_[std::size_t(sample) - 1];
        }
        if (data->Streamed()) {
            stream = FileStream::Open(data->path, rate_);
            if (!stream) return kError;
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (sample < 1 || std::size_t(sample) > samples_.size()) return kError;
    if (int(channels_.size()) >= kMaxChannels) return kError;
    Chan c;
    c.stream = std::move(stream);
    c.id = nextChannel_++;
    if (nextChannel_ <= 0) nextChannel_ = 1;  // wrapped after 2^31 plays
    c.sample = sample;
    c.data = samples_[std::size_t(sample) - 1];
    c.loop = loop;
    c.started = start;
    channels_.push_back(std::move(c));
    return channels_.back().id;
}

bool Mixer::SetVolume(std::int32_t channel, int volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    Chan* c = FindLocked(channel);
    if (!c) return false;
    c->volume = std::clamp(volume, 0, 100);
    return true;
}

bool Mixer::Start(std::int32_t channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    Chan* c = FindLocked(channel);
    if (!c) return false;
    c->started = true;
    return true;
}

bool Mixer::StopChannel(std::int32_t channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto before = channels_.size();
    std::erase_if(channels_, [&](const Chan& c) { return c.id == channel; });
    return channels_.size() != before;
}

int Mixer::StopSample(std::int32_t sample) {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(std::erase_if(channels_,
                             [&](const Chan& c) { return c.sample == sample; }));
}

void Mixer::StopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    channels_.clear();
}

void Mixer::Pause(bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = paused;
}

bool Mixer::IsPaused() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paused_;
}

ChannelInfo Mixer::Channel(std::int32_t channel) const {
    std::lock_guard<std::mutex> lock(mutex_);
    ChannelInfo info;
    if (const Chan* c = FindLocked(channel)) {
        info.exists = true;
        info.started = c->started;
        info.looping = c->loop;
        info.sample = c->sample;
        info.volume = c->volume;
        info.position = c->stream ? c->stream->Position() : c->pos;
    }
    return info;
}

int Mixer::ChannelCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(channels_.size());
}

int Mixer::ChannelsOfSample(std::int32_t sample) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(std::count_if(channels_.begin(), channels_.end(),
                             [&](const Chan& c) { return c.sample == sample; }));
}

long long Mixer::StreamReadsWhileLocked() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return streamReadsWhileLocked_;
}

void Mixer::Render(float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    {
        // Only this thread advances a stream, so what is read ahead here is
        // still what the locked mix below needs.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!paused_)
            for (const Chan& c : channels_)
                if (c.started && c.data && c.stream) readAhead_.push_back(c.stream);
    }
    for (const auto& s : readAhead_) s->ReadAhead(frames);
    readAhead_.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    if (paused_) return;
    for (Chan& c : channels_) {
        if (!c.started || !c.data) continue;
        if (c.stream) {
            const long long before = c.stream->Reads();
            c.stream->MixInto(out, frames, float(c.volume) / 100.0f, c.loop);
            streamReadsWhileLocked_ += c.stream->Reads() - before;
            continue;
        }
        const std::vector<std::int16_t>& src = c.data->frames;
        const std::size_t total = src.size() / 2;
        const float gain = float(c.volume) / 100.0f / 32767.0f;
        std::size_t i = 0;
        while (i < frames && total > 0) {
            if (c.pos >= total) {
                if (!c.loop) break;
                c.pos = 0;
            }
            const std::size_t n = std::min(frames - i, total - c.pos);
            const std::int16_t* s = &src[c.pos * 2];
            float* d = &out[i * 2];
            for (std::size_t k = 0; k < n * 2; ++k) d[k] += float(s[k]) * gain;
            i += n;
            c.pos += n;
        }
        if (total == 0) c.pos = 0;
    }
    // A sample that has played to its end frees its channel.
    std::erase_if(channels_, [](const Chan& c) {
        if (!c.started || c.loop) return false;
        if (c.stream) return c.stream->Ended();
        return !c.data || c.pos >= c.data->FrameCount();
    });
    for (std::size_t k = 0; k < frames * 2; ++k)
        out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

void Mixer::Callback(void* user, std::uint8_t* stream, int len) {
    auto* self = static_cast<Mixer*>(user);
    const std::size_t frames = std::size_t(len) / (2 * sizeof(float));
    self->Render(reinterpret_cast<float*>(stream), frames);
}

void Mixer::Reset() {
    prefetch_.Clear();
    std::lock_guard<std::mutex> lock(mutex_);
    channels_.clear();
    samples_.clear();
    paused_ = false;
    nextChannel_ = 1;
}

Mixer& GetMixer() {
    static Mixer mixer;
    return mixer;
}

}  // namespace audio
