// What the sound loaders' fuzz targets (fuzz/sound_fuzz.cmake) do with one
// input; the corpus test replays tests/sound/corpus/<kind> through the same
// functions. Each body traps when a reader breaks a promise it makes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bass/bass_decode.h"

namespace soundfuzz {

inline void Check(bool promise) {
    if (!promise) __builtin_trap();
}

// A sample: only WAV files are taken, decoded whole within the limits.
inline bool Sample(const std::uint8_t* data, std::size_t size) {
    auto file = bass::SoundFile::Open(data, size);
    if (!file) return false;
    Check(file->Channels() >= 1 && file->Channels() <= bass::kMaxFileChannels);
    Check(file->Rate() >= bass::kMinRate && file->Rate() <= bass::kMaxRate);
    if (!file->IsWav()) return false;
    std::vector<float> stereo;
    const bool ok = bass::DecodeAll(*file, &stereo);
    Check(stereo.size() % 2 == 0);
    Check(std::int64_t(stereo.size() / 2) <= bass::kMaxSampleFrames);
    Check(ok == !stereo.empty());
    return ok;
}

// A stream: read in pieces, rewound, read again.
inline bool Stream(const std::uint8_t* data, std::size_t size) {
    auto file = bass::SoundFile::Open(data, size);
    if (!file) return false;
    std::vector<float> buffer(2 * 1024);
    std::size_t total = 0;
    for (int i = 0; i < 64; ++i) {
        const std::size_t got = file->ReadStereo(buffer.data(), 1024);
        Check(got <= 1024);
        if (got == 0) break;
        total += got;
    }
    if (file->Seek(0)) Check(file->ReadStereo(buffer.data(), 1024) <= 1024);
    return total > 0;
}

// A tracker module: positions, volumes and a little rendering.
inline bool Module(const std::uint8_t* data, std::size_t size) {
    auto mod = bass::Module::Load(data, size);
    if (!mod) return false;
    Check(mod->Orders() > 0);
    std::vector<float> buffer(2 * 512);
    Check(mod->Read(44100, buffer.data(), 512) <= 512);
    mod->SetOrderRow(mod->Orders() - 1, 0);
    mod->SetChannelVolume(0, 0.5);
    mod->SetInstrumentVolume(0, 0.5);
    Check(mod->Read(44100, buffer.data(), 512) <= 512);
    mod->SetInstrumentVolume(0, 0.0);
    mod->SetLoop(true);
    Check(mod->Read(22050, buffer.data(), 512) <= 512);
    return true;
}

}  // namespace soundfuzz
