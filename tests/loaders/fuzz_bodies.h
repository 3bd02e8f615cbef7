// What the loader fuzz targets (fuzz/loader_*_fuzz.cpp) do with one input;
// the corpus test replays the kept inputs (tests/loaders/corpus/<kind>)
// through the same functions, so an input that once failed stays covered.
// Each body traps when a loader breaks a promise it makes.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/ini_file.h"
#include "engine/graphics/image_io.h"
#include "game/interface/options_files.h"
#include "game/studio/state.h"
#include "platform/audio/mixer.h"

namespace loaderfuzz {

inline void Check(bool promise) {
    if (!promise) __builtin_trap();
}

inline bool Terminated(const char* text, std::size_t size) { return strnlen(text, size) < size; }

// An options file: what is read is always in range.
inline bool Options(const std::uint8_t* data, std::size_t size) {
    const bool read = Options_FromBytes(data, size);
    if (read) {
        Check(windowed <= 1);
        Check(soundVolume >= 0 && soundVolume <= 1 && musicVolume >= 0 && musicVolume <= 1);
        Check(std::strcmp(playerName, "?") == 0 || IsValidPlayerName(playerName));
    }
    return read;
}

// A profile file: every value read is one the game can play on.
inline bool Profile(const std::uint8_t* data, std::size_t size) {
    const bool read = Profile_FromBytes(data, size);
    if (read) {
        Check(currentDay >= 1 && currentDay <= kLastDay + 1);
        Check(daysInPlace >= 0 && daysInPlace <= kLastDay);
        Check(totalMoney >= 0 && totalScore >= 0);
        Check(placeIndex >= 0 && placeIndex <= 2);
        for (const auto& name : stationLevelNames) Check(Terminated(name, sizeof name));
        for (std::uint8_t a : awardEarned) Check(a <= 1);
        for (std::uint8_t h : hintSeen) Check(h <= 1);
    }
    return read;
}

// Any picture (DDS or a format of stb_image): a decoded one is whole and
// within the limits.
inline bool Image(const std::uint8_t* data, std::size_t size) {
    DecodedImage img;
    const bool read = DecodeImage(data, size, &img);
    if (read) {
        Check(ImageSizeAllowed(std::uint64_t(img.width), std::uint64_t(img.height)));
        Check(img.argb.size() == std::size_t(img.width) * std::size_t(img.height));
    }
    return read;
}

// The first byte picks a codestream (even) or a JP2 file (odd).
inline Jpeg2000Result Jpeg2000(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return Jpeg2000Result::NoImage;
    DecodedImage img;
    const Jpeg2000Result r = DecodeJpeg2000(data + 1, size - 1, data[0] & 1, &img);
    if (r == Jpeg2000Result::Image) {
        Check(ImageSizeAllowed(std::uint64_t(img.width), std::uint64_t(img.height)));
        Check(img.argb.size() == std::size_t(img.width) * std::size_t(img.height));
    }
    return r;
}

// Any sound file: a decoded one is within the limits.
inline bool Sound(const std::uint8_t* data, std::size_t size) {
    audio::DecodedSound sound;
    const bool read = audio::DecodeSoundMemory(data, size, &sound);
    if (read) {
        Check(sound.stereo.size() % 2 == 0 && !sound.stereo.empty());
        Check(std::int64_t(sound.FrameCount()) <= audio::kMaxSampleFrames);
        Check(sound.rate >= audio::kMinSampleRate && sound.rate <= audio::kMaxSampleRate);
    }
    return read;
}

// Any ini file: values read fit their buffer, and a value written is read
// back as written, whatever else the file holds.
inline bool Ini(const std::uint8_t* data, std::size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() /
         ("sj-ini-fuzz-" + std::to_string(::getpid()) + ".ini"))
            .string();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    char value[16];
    for (const char* section : {"", "a", "Video", "Fuzz"}) {
        ini::Read(path.c_str(), section, "a", value, sizeof value);
        Check(Terminated(value, sizeof value));
    }
    const bool written = ini::Write(path.c_str(), "Fuzz", "key", "value");
    if (written) {
        Check(ini::Read(path.c_str(), "Fuzz", "key", value, sizeof value));
        Check(std::strcmp(value, "value") == 0);
    }
    std::remove(path.c_str());
    return written;
}

}  // namespace loaderfuzz
