/*
 * Wraps libsndfile and libopenmpt for the library. SoundFile opens a byte range by handing
 * libsndfile read callbacks over its Memory member, then yields stereo floats chunk by chunk;
 * DecodeAll gathers those into a whole sample. Module renders a libopenmpt module, but libopenmpt
 * offers only channel volumes, so Module tracks which instrument each channel last played and
 * rescales that channel's volume at every row. Read drives this tracking: it renders in short
 * pieces, prepares the next row's volumes just before that row's last tick, and calls NewRow
 * whenever the order or row changes. Seeks go through NewRow(true).
 */
#include "platform/bass/bass_decode.h"

#include <libopenmpt/libopenmpt.h>
#include <libopenmpt/libopenmpt_ext.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace bass {

// ---------------------------------------------------------------------------
// Sound files

namespace {

using MemoryView = SoundFile::Memory;

// The callbacks below mix sf_count_t with the std::int64_t fields of Memory, so the two types must
// have the same width.
static_assert(sizeof(sf_count_t) == sizeof(std::int64_t));

// libsndfile's length callback reports the whole byte range, whatever the read position is.
sf_count_t MemLength(void* user) { return static_cast<MemoryView*>(user)->size; }

// Seek callback: the base is the start, the current position or the end. A target past the end or
// before the start returns -1 and leaves pos unchanged. Comparing base with size minus offset
// avoids overflowing base plus offset: with size 100 and pos 40, SEEK_CUR by 70 tests 40 > 30 and
// fails, while a seek to exactly 100 succeeds.
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryView*>(user);
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : m->size;
    if ((offset > 0 && base > m->size - offset) || base + offset < 0) return -1;
    m->pos = base + offset;
    return m->pos;
}

// Copies at most what remains after pos, so a read near the end is short. At pos 90 of 100, a
// request for 32 bytes returns 10; at the end it returns 0.
sf_count_t MemRead(void* buffer, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryView*>(user);
    if (count <= 0 || m->pos >= m->size) return 0;
    const sf_count_t n = std::min(count, m->size - m->pos);
    std::memcpy(buffer, m->data + m->pos, std::size_t(n));
    m->pos += n;
    return n;
}

// The file is opened for reading only, so writes report nothing written.
sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemTell(void* user) { return static_cast<MemoryView*>(user)->pos; }

// Frames requested from libsndfile per call; this also sizes scratch_ and the chunk buffer in
// DecodeAll.
constexpr std::size_t kChunkFrames = 4096;

}  // namespace

std::unique_ptr<SoundFile> SoundFile::Open(const void* data, std::size_t size) {
    // Sizes past kMaxFileBytes are refused before libsndfile sees the bytes.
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
    // Stored before the header checks, so an early return below still closes the handle through
    // the destructor.
    f->file_ = sf;
    // A frame count of 0 passes this check; only a negative count is refused.
    if (info.channels < 1 || info.channels > kMaxFileChannels || info.samplerate < kMinRate ||
        info.samplerate > kMaxRate || info.frames < 0)
        return nullptr;
    f->rate_ = info.samplerate;
    f->channels_ = info.channels;
    f->frames_ = info.frames;
    const int major = info.format & SF_FORMAT_TYPEMASK;
    // Only the container type is kept; BASS_SampleLoad uses it to accept WAV data alone.
    f->wav_ = major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX;
    // Holds one chunk of every stored channel, so ReadStereo never allocates.
    f->scratch_.resize(kChunkFrames * std::size_t(info.channels));
    return f;
}

SoundFile::~SoundFile() {
    if (file_) sf_close(file_);
}

// Reads into scratch_ in chunks of at most kChunkFrames, then keeps the first two channels of each
// frame, or doubles a mono one. A chunk shorter than requested means the file has ended, so the
// loop stops without another call. For example, 5000 frames asked of a file with 4500 left reads
// 4096 and then 404.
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

// frame counts from the start of the file; the result is false when libsndfile refuses the seek.
bool SoundFile::Seek(std::int64_t frame) { return sf_seek(file_, frame, SEEK_SET) >= 0; }

bool DecodeAll(SoundFile& file, std::vector<float>* stereo) {
    // The header's count is checked first, so a file that claims too much is rejected before
    // decoding. The running check below guards the real count.
    if (file.Frames() > kMaxSampleFrames) return false;
    stereo->clear();
    // Frames are kept as they arrive, so a header that claims more than the
    // bytes hold costs nothing.
    std::vector<float> chunk(kChunkFrames * 2);
    for (;;) {
        const std::size_t got = file.ReadStereo(chunk.data(), kChunkFrames);
        if (got == 0) break;
        // Checked before each append, so the vector never grows past kMaxSampleFrames stereo
        // frames.
        if (std::int64_t(stereo->size() / 2 + got) > kMaxSampleFrames) {
            stereo->clear();
            return false;
        }
        stereo->insert(stereo->end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(got * 2));
    }
    // A file that decodes to no frames counts as a failure.
    return !stereo->empty();
}

// ---------------------------------------------------------------------------
// Modules

struct Module::Interactive {
    // The interactive extension's function table. When libopenmpt cannot supply it, interactive_
    // is reset and all volume control is off.
    openmpt_module_ext_interface_interactive api{};
};

namespace {

// Rendering pauses this often to follow which instrument plays on each
// channel, so a new note is scaled at most this many frames late.
constexpr std::size_t kTrackFrames = 64;
// How many orders back a seek looks for the instruments still sounding.
constexpr int kLookBackOrders = 4;

}  // namespace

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
    // A module with no orders cannot be positioned by order and row, so it is refused.
    if (!m->mod_ || openmpt_module_get_num_orders(m->mod_) <= 0) return nullptr;
    m->interactive_ = std::make_unique<Interactive>();
    if (!openmpt_module_ext_get_interface(m->ext_, LIBOPENMPT_EXT_C_INTERFACE_INTERACTIVE,
                                          &m->interactive_->api, sizeof(m->interactive_->api)))
        m->interactive_.reset();
    // Plays once by default; SetLoop changes this.
    openmpt_module_set_repeat_count(m->mod_, 0);
    // Per-channel state starts neutral: factors of 1, no instrument known, the module volume at
    // its full 64, and nothing set yet.
    const auto channels = std::size_t(std::max(0, m->Channels()));
    m->channelFactor_.assign(channels, 1.0);
    m->channelInstrument_.assign(channels, -1);
    m->moduleVolume_.assign(channels, 64);
    m->setVolume_.assign(channels, -1);
    m->instrumentFactor_.assign(std::size_t(std::max(0, m->Instruments())), 1.0);
    // Reads the starting position and looks back for instruments, so the first row's volumes are
    // applied before any rendering.
    m->NewRow(true);
    return m;
}

Module::~Module() {
    if (ext_) openmpt_module_ext_destroy(ext_);
}

// Renders up to frames stereo frames at rate, in pieces of at most kTrackFrames. A piece is cut
// short so that it ends exactly where the current row's last tick begins. A tick lasts
// rate*2.5/tempo frames, so at 44100 Hz, tempo 125 and speed 6 a tick is 882 frames and lastTick
// is 5*882 = 4410. Fewer frames are returned only when libopenmpt ends the song.
std::size_t Module::Read(int rate, float* stereo, std::size_t frames) {
    std::size_t done = 0;
    while (done < frames) {
        // The volumes of the next row's instruments are set as its last
        // tick starts (OpenMPT applies a channel volume from the next tick
        // on), so the new notes start at their own level.
        const int speed = openmpt_module_get_current_speed(mod_);
        const int tempo = openmpt_module_get_current_tempo(mod_);
        // Without a usable speed or tempo the next row is never prepared early; it is handled only
        // when NewRow sees the row change.
        std::size_t lastTick = SIZE_MAX;
        if (speed > 0 && tempo > 0)
            lastTick = std::size_t(speed - 1) * std::size_t(rate * 5 / (tempo * 2));
        std::size_t want = std::min(kTrackFrames, frames - done);
        // Once the last tick is reached, the row after this one is scanned and its volumes are
        // applied ahead of time. After a pattern's last row, that is row 0 of the next order.
        if (!nextSet_ && framesInRow_ >= lastTick) {
            int order = order_;
            int row = row_ + 1;
            if (row >= openmpt_module_get_pattern_num_rows(
                           mod_, openmpt_module_get_order_pattern(mod_, order))) {
                row = 0;
                ++order;
            }
            // The current instruments are saved so that NewRow can restore them if playback does
            // not reach the prepared row.
            rowInstrument_ = channelInstrument_;
            // Past the last order there is no row to prepare, but the volumes are still reapplied.
            if (order < Orders()) FindInstruments(order, row, false);
            ApplyVolumes();
            nextSet_ = true;
        } else if (!nextSet_) {
            // Stops the piece exactly at the last tick, so the preparation above runs before that
            // tick is rendered.
            want = std::min(want, lastTick - framesInRow_);
        }
        const std::size_t got =
            openmpt_module_read_interleaved_float_stereo(mod_, rate, want, stereo + done * 2);
        done += got;
        framesInRow_ += got;
        // Any change of order or row resets the row state, including a jump made by a pattern
        // command.
        if (openmpt_module_get_current_order(mod_) != order_ ||
            openmpt_module_get_current_row(mod_) != row_)
            NewRow(false);
        // libopenmpt returned less than asked, so the module has ended.
        if (got < want) break;
    }
    return done;
}

// After a row change or a seek: the row now playing, and its instruments
// (after a seek also the last one named on each channel before it).
void Module::NewRow(bool seek) {
    order_ = openmpt_module_get_current_order(mod_);
    row_ = openmpt_module_get_current_row(mod_);
    framesInRow_ = 0;
    // A jump or break may have led elsewhere than the row prepared for.
    if (nextSet_ && !seek) channelInstrument_ = rowInstrument_;
    nextSet_ = false;
    // A seek scans back through earlier rows and orders. A plain row change reads this row only,
    // and channels with no instrument in it keep their earlier one.
    FindInstruments(order_, row_, seek);
    ApplyVolumes();
}

// Walks backwards from the given row. Without lookBack only that one row is read, and each channel
// naming an instrument gets it. With lookBack every channel is cleared first and the search runs
// back through up to kLookBackOrders orders: from order 10 it covers orders 10, 9, 8 and 7. It
// ends early once every channel has an instrument.
void Module::FindInstruments(int fromOrder, int fromRow, bool lookBack) {
    // Runs on the mixing thread once a row: no allocation. Looking back, a
    // channel's nearest instrument is the one found first (-1 until then);
    // a single row visits each channel once.
    const int channels = int(channelInstrument_.size());
    if (lookBack) std::fill(channelInstrument_.begin(), channelInstrument_.end(), -1);
    int left = channels;
    const int lastOrder = lookBack ? std::max(0, fromOrder - kLookBackOrders + 1) : fromOrder;
    for (int order = fromOrder; order >= lastOrder && order >= 0 && left > 0; --order) {
        const int pattern = openmpt_module_get_order_pattern(mod_, order);
        const int rows = openmpt_module_get_pattern_num_rows(mod_, pattern);
        // The row is clamped to the pattern's length, since a row past its end can be asked for.
        int row = order == fromOrder ? std::min(fromRow, rows - 1) : rows - 1;
        const int lastRow = lookBack ? 0 : row;
        for (; row >= lastRow && row >= 0 && left > 0; --row) {
            for (int c = 0; c < channels; ++c) {
                if (lookBack && channelInstrument_[std::size_t(c)] >= 0) continue;
                const int instrument = openmpt_module_get_pattern_row_channel_command(
                    mod_, pattern, row, c, OPENMPT_MODULE_COMMAND_INSTRUMENT);
                // Pattern instruments are 1-based with 0 meaning none; they are stored 0-based.
                if (instrument <= 0) continue;
                channelInstrument_[std::size_t(c)] = instrument - 1;
                --left;
            }
        }
    }
}

// For each channel, reads the volume libopenmpt holds (0..1, turned into 64ths). If that value
// differs from the one last set here, it is taken as the module's own. The module volume times the
// channel and instrument factors is then set. For example, module volume 64 with channel factor
// 0.5 and instrument factor 0.5 gives lround(16) = 16, set as 0.25.
void Module::ApplyVolumes() {
    if (!interactive_) return;
    for (std::size_t c = 0; c < channelFactor_.size(); ++c) {
        const int now = int(std::lround(interactive_->api.get_channel_volume(ext_, int(c)) * 64.0));
        // A value other than ours was set by the module's own commands.
        if (now != setVolume_[c]) moduleVolume_[c] = std::clamp(now, 0, 64);
        double factor = channelFactor_[c];
        const int instrument = channelInstrument_[c];
        if (instrument >= 0 && std::size_t(instrument) < instrumentFactor_.size())
            factor *= instrumentFactor_[std::size_t(instrument)];
        const int target = int(std::lround(moduleVolume_[c] * factor));
        // The volume is set only on a change, so a channel that is already right is left
        // untouched.
        if (target != now) interactive_->api.set_channel_volume(ext_, int(c), target / 64.0);
        // Remembered even when unchanged, so the next call can tell a change made by the module
        // from one made here.
        setVolume_[c] = target;
    }
}

int Module::Orders() const { return openmpt_module_get_num_orders(mod_); }
int Module::Order() const { return openmpt_module_get_current_order(mod_); }
int Module::Row() const { return openmpt_module_get_current_row(mod_); }

// A jump changes the row without a normal row transition, so instruments are looked up backwards
// as after a seek.
void Module::SetOrderRow(int order, int row) {
    openmpt_module_set_position_order_row(mod_, order, row);
    NewRow(true);
}

double Module::Duration() const { return openmpt_module_get_duration_seconds(mod_); }
double Module::Position() const { return openmpt_module_get_position_seconds(mod_); }

void Module::SetPosition(double seconds) {
    openmpt_module_set_position_seconds(mod_, seconds);
    NewRow(true);
}

// -1 repeats forever; 0 plays once.
void Module::SetLoop(bool loop) { openmpt_module_set_repeat_count(mod_, loop ? -1 : 0); }
int Module::Channels() const { return openmpt_module_get_num_channels(mod_); }

int Module::Instruments() const {
    const int n = openmpt_module_get_num_instruments(mod_);
    // Modules without instruments address their samples instead, so instrument volumes then index
    // samples.
    return n > 0 ? n : openmpt_module_get_num_samples(mod_);
}

bool Module::SetChannelVolume(int channel, double volume) {
    if (!interactive_ || channel < 0 || std::size_t(channel) >= channelFactor_.size()) return false;
    // Clamped to 0..1 and applied at once to the current row.
    channelFactor_[std::size_t(channel)] = std::clamp(volume, 0.0, 1.0);
    ApplyVolumes();
    return true;
}

bool Module::SetInstrumentVolume(int instrument, double volume) {
    if (!interactive_ || instrument < 0 || std::size_t(instrument) >= instrumentFactor_.size())
        return false;
    volume = std::clamp(volume, 0.0, 1.0);
    instrumentFactor_[std::size_t(instrument)] = volume;
    // Muted as well, so notes the module has moved off their channel (new
    // note actions) fall silent too.
    interactive_->api.set_instrument_mute_status(ext_, instrument, volume == 0.0 ? 1 : 0);
    ApplyVolumes();
    return true;
}

}  // namespace bass
