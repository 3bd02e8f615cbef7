#include "platform/bass/bass_decode.h"

#include <libopenmpt/libopenmpt.h>
#include <libopenmpt/libopenmpt_ext.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace bass {

// ---------------------------------------------------------------------------
// Sound files

namespace {

using MemoryView = SoundFile::Memory;

static_assert(sizeof(sf_count_t) == sizeof(std::int64_t));

sf_count_t MemLength(void* user) { return static_cast<MemoryView*>(user)->size; }

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryView*>(user);
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : m->size;
    if ((offset > 0 && base > m->size - offset) || base + offset < 0) return -1;
    m->pos = base + offset;
    return m->pos;
}

sf_count_t MemRead(void* buffer, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryView*>(user);
    if (count <= 0 || m->pos >= m->size) return 0;
    const sf_count_t n = std::min(count, m->size - m->pos);
    std::memcpy(buffer, m->data + m->pos, std::size_t(n));
    m->pos += n;
    return n;
}

sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemTell(void* user) { return static_cast<MemoryView*>(user)->pos; }

constexpr std::size_t kChunkFrames = 4096;

}  // namespace

std::unique_ptr<SoundFile> SoundFile::Open(const void* data, std::size_t size) {
    if (!data || size == 0 || size > kMaxFileBytes) return nullptr;
    std::unique_ptr<SoundFile> f(new (std::nothrow) SoundFile());
    if (!f) return nullptr;
    f->mem_.data = static_cast<const unsigned char*>(data);
    f->mem_.size = std::int64_t(size);
    f->mem_.pos = 0;
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    SF_INFO info{};
    // libsndfile keeps the pointer, so it must be the object's own member.
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &f->mem_);
    if (!sf) return nullptr;
    f->file_ = sf;
    if (info.channels < 1 || info.channels > kMaxFileChannels || info.samplerate < kMinRate ||
        info.samplerate > kMaxRate || info.frames < 0)
        return nullptr;
    f->rate_ = info.samplerate;
    f->channels_ = info.channels;
    f->frames_ = info.frames;
    const int major = info.format & SF_FORMAT_TYPEMASK;
    f->wav_ = major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX;
    f->scratch_.resize(kChunkFrames * std::size_t(info.channels));
    return f;
}

SoundFile::~SoundFile() {
    if (file_) sf_close(file_);
}

std::size_t SoundFile::ReadStereo(float* out, std::size_t frames) {
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t want = std::min(kChunkFrames, frames - done);
        const sf_count_t got = sf_readf_float(file_, scratch_.data(), sf_count_t(want));
        if (got <= 0) break;
        for (sf_count_t i = 0; i < got; ++i) {
            const float* in = &scratch_[std::size_t(i) * std::size_t(channels_)];
            out[(done + std::size_t(i)) * 2] = in[0];
            out[(done + std::size_t(i)) * 2 + 1] = channels_ > 1 ? in[1] : in[0];
        }
        done += std::size_t(got);
        if (std::size_t(got) < want) break;
    }
    return done;
}

bool SoundFile::Seek(std::int64_t frame) { return sf_seek(file_, frame, SEEK_SET) >= 0; }

bool DecodeAll(SoundFile& file, std::vector<float>* stereo) {
    if (file.Frames() > kMaxSampleFrames) return false;
    stereo->clear();
    // Frames are kept as they arrive, so a header that claims more than the
    // bytes hold costs nothing.
    std::vector<float> chunk(kChunkFrames * 2);
    for (;;) {
        const std::size_t got = file.ReadStereo(chunk.data(), kChunkFrames);
        if (got == 0) break;
        if (std::int64_t(stereo->size() / 2 + got) > kMaxSampleFrames) {
            stereo->clear();
            return false;
        }
        stereo->insert(stereo->end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(got * 2));
    }
    return !stereo->empty();
}

// ---------------------------------------------------------------------------
// Modules

struct Module::Interactive {
    openmpt_module_ext_interface_interactive api{};
};

std::unique_ptr<Module> Module::Load(const void* data, std::size_t size) {
    if (!data || size == 0 || size > kMaxModuleBytes) return nullptr;
    std::unique_ptr<Module> m(new (std::nothrow) Module());
    if (!m) return nullptr;
    int error = 0;
    m->ext_ = openmpt_module_ext_create_from_memory(data, size, openmpt_log_func_silent, nullptr,
                                                    openmpt_error_func_ignore, nullptr, &error,
                                                    nullptr, nullptr);
    if (!m->ext_) return nullptr;
    m->mod_ = openmpt_module_ext_get_module(m->ext_);
    if (!m->mod_ || openmpt_module_get_num_orders(m->mod_) <= 0) return nullptr;
    m->interactive_ = std::make_unique<Interactive>();
    if (!openmpt_module_ext_get_interface(m->ext_, LIBOPENMPT_EXT_C_INTERFACE_INTERACTIVE,
                                          &m->interactive_->api, sizeof(m->interactive_->api)))
        m->interactive_.reset();
    openmpt_module_set_repeat_count(m->mod_, 0);
    return m;
}

Module::~Module() {
    if (ext_) openmpt_module_ext_destroy(ext_);
}

std::size_t Module::Read(int rate, float* stereo, std::size_t frames) {
    return openmpt_module_read_interleaved_float_stereo(mod_, rate, frames, stereo);
}

int Module::Orders() const { return openmpt_module_get_num_orders(mod_); }
int Module::Order() const { return openmpt_module_get_current_order(mod_); }
int Module::Row() const { return openmpt_module_get_current_row(mod_); }
void Module::SetOrderRow(int order, int row) { openmpt_module_set_position_order_row(mod_, order, row); }
double Module::Duration() const { return openmpt_module_get_duration_seconds(mod_); }
double Module::Position() const { return openmpt_module_get_position_seconds(mod_); }
void Module::SetPosition(double seconds) { openmpt_module_set_position_seconds(mod_, seconds); }
void Module::SetLoop(bool loop) { openmpt_module_set_repeat_count(mod_, loop ? -1 : 0); }
int Module::Channels() const { return openmpt_module_get_num_channels(mod_); }

int Module::Instruments() const {
    const int n = openmpt_module_get_num_instruments(mod_);
    return n > 0 ? n : openmpt_module_get_num_samples(mod_);
}

bool Module::SetChannelVolume(int channel, double volume) {
    if (!interactive_ || channel < 0 || channel >= Channels()) return false;
    return interactive_->api.set_channel_volume(ext_, channel, volume) != 0;
}

bool Module::SetInstrumentMute(int instrument, bool mute) {
    if (!interactive_ || instrument < 0 || instrument >= Instruments()) return false;
    return interactive_->api.set_instrument_mute_status(ext_, instrument, mute ? 1 : 0) != 0;
}

}  // namespace bass
