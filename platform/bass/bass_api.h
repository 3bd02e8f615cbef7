// libbass.so: the engine's sound library, loaded at run time by name.
//
// What it does: samples (plain WAV files, or made by the caller), streams
// (WAV, Ogg Vorbis, FLAC through libsndfile, played or decoding), tracker
// music (MOD, XM, S3M, IT and the rest of what libopenmpt reads), channel
// attributes with slides, global volumes per kind, one SDL audio output
// mixed on SDL's audio thread, and a silent device (0) whose channels still
// run on a thread of the library's own.
// What it leaves out: 3D sound, effects/DSP, recording and more than one
// output device.
//
// Conventions: handles are never 0; a call with an unknown or freed handle
// fails (false, 0 or -1) and changes nothing. Volumes are 0..100, pans
// -100..100. Byte positions and lengths count the channel's own format: 16-bit
// values (8-bit with kBassFlag8Bit), as many per frame as it has channels.
// Calls come from one thread; only the mixing runs elsewhere.
#pragma once

#include <cstdint>

#define BASS_EXPORT extern "C" __attribute__((visibility("default")))

// The version reported: 2.3 in the high word.
constexpr std::uint32_t kBassVersion = 0x02030000;

// Flags of samples, streams and music.
constexpr std::uint32_t kBassFlag8Bit = 0x1;
constexpr std::uint32_t kBassFlagLoop = 0x4;
constexpr std::uint32_t kBassFlagOverrideQuietest = 0x10000;  // samples
constexpr std::uint32_t kBassFlagDecode = 0x200000;           // streams
// Music: 0x200 soft volume changes, 0x20000 length computed at load,
// 0x400000 notes stopped when the position is set. libopenmpt ramps and
// knows the length anyway, so these are accepted and kept only.

// Configuration options: global volumes 0..100 of each kind of channel.
constexpr std::uint32_t kBassConfigSampleVolume = 4;
constexpr std::uint32_t kBassConfigStreamVolume = 5;
constexpr std::uint32_t kBassConfigMusicVolume = 6;

// Music attributes: amplification 0..100 (50 plays the module as mixed),
// and the volume 0..100 of a module channel or instrument.
constexpr std::uint32_t kBassMusicAmplify = 0;
constexpr std::uint32_t kBassMusicChannelVolume = 0x100;     // + channel 0..255
constexpr std::uint32_t kBassMusicInstrumentVolume = 0x200;  // + instrument

// A music position of this form holds an order in the low word and the row
// in the high word with bit 15 set (bit 31 of the whole); any other value
// is a byte position.
constexpr std::uint32_t kBassOrderRowMark = 0x80000000u;

// Activity of a channel.
constexpr std::uint32_t kBassStopped = 0;
constexpr std::uint32_t kBassPlaying = 1;
constexpr std::uint32_t kBassPaused = 3;

struct BassSampleInfo {
    std::uint32_t freq;    // default rate
    std::uint32_t volume;  // default volume
    std::int32_t pan;      // default pan
    std::uint32_t flags;
    std::uint32_t length;  // bytes
    std::uint32_t max;     // simultaneous playbacks
    std::uint32_t chans;
};

struct BassChannelInfo {
    std::uint32_t freq;  // default rate
    std::uint32_t chans;
    std::uint32_t flags;
    std::uint32_t kind;  // 1 sample channel, 2 stream, 3 music
};

// Output. Device -1 is the default output, 1 the same device named, 0 no
// sound. The window is not used.
BASS_EXPORT std::uint32_t BASS_GetVersion();
BASS_EXPORT const char* BASS_GetDeviceDescription(int device);
BASS_EXPORT int BASS_Init(int device, std::uint32_t freq, std::uint32_t flags, void* window,
                          void* clsid);
BASS_EXPORT int BASS_Free();
BASS_EXPORT int BASS_Start();  // resume output
BASS_EXPORT int BASS_Pause();  // hold output; channels keep their place
BASS_EXPORT int BASS_Stop();   // hold output and stop every channel
BASS_EXPORT int BASS_SetConfig(std::uint32_t option, std::uint32_t value);

// Samples. From memory (mem true: file points at the bytes, which need not
// outlive the call; length 0 is refused) or from a file name.
BASS_EXPORT std::uint32_t BASS_SampleLoad(int mem, const void* file, std::uint32_t offset,
                                          std::uint32_t length, std::uint32_t max,
                                          std::uint32_t flags);
// A sample filled by the caller: length counts values (one per channel per
// frame; a byte each with kBassFlag8Bit, else 16 bits). Returns the buffer to
// fill, length x value size bytes, zeroed; BASS_SampleCreateDone makes it a
// sample. Null when the size is beyond the library's limits.
BASS_EXPORT void* BASS_SampleCreate(std::uint32_t length, std::uint32_t freq, std::uint32_t chans,
                                    std::uint32_t max, std::uint32_t flags);
BASS_EXPORT std::uint32_t BASS_SampleCreateDone();
BASS_EXPORT int BASS_SampleGetInfo(std::uint32_t sample, BassSampleInfo* info);
// A channel of the sample. While fewer than max are busy a new one; else,
// unless onlyNew, the quietest busy one is taken over when the sample has
// kBassFlagOverrideQuietest (its old handle dies). 0 otherwise.
BASS_EXPORT std::uint32_t BASS_SampleGetChannel(std::uint32_t sample, int onlyNew);
BASS_EXPORT int BASS_SampleFree(std::uint32_t sample);

// Music from memory (length 0 is refused) or a file; freq 0 renders at the
// output's rate.
BASS_EXPORT std::uint32_t BASS_MusicLoad(int mem, const void* file, std::uint32_t offset,
                                         std::uint32_t length, std::uint32_t flags,
                                         std::uint32_t freq);
BASS_EXPORT int BASS_MusicFree(std::uint32_t music);
BASS_EXPORT std::uint32_t BASS_MusicGetOrders(std::uint32_t music);
// Order in the low word, row in the high word; -1 for an unknown handle.
BASS_EXPORT std::uint32_t BASS_MusicGetOrderPosition(std::uint32_t music);
BASS_EXPORT int BASS_MusicSetAttribute(std::uint32_t music, std::uint32_t attrib,
                                       std::uint32_t value);
BASS_EXPORT std::uint32_t BASS_MusicGetAttribute(std::uint32_t music, std::uint32_t attrib);

// Streams decode as they play, always as two channels. From memory the
// bytes must stay alive until the stream is freed. kBassFlagDecode makes a
// stream that is not played but read with BASS_ChannelGetData.
BASS_EXPORT std::uint32_t BASS_StreamCreateFile(int mem, const void* file, std::uint32_t offset,
                                                std::uint32_t length, std::uint32_t flags);
BASS_EXPORT int BASS_StreamFree(std::uint32_t stream);

// Channels: sample channels, streams and music.
BASS_EXPORT int BASS_ChannelGetInfo(std::uint32_t handle, BassChannelInfo* info);
BASS_EXPORT int BASS_ChannelGetAttributes(std::uint32_t handle, std::uint32_t* freq,
                                          std::uint32_t* volume, std::int32_t* pan);
// freq -1, volume -1 and pan -101 keep that attribute; freq 0 is the
// default rate.
BASS_EXPORT int BASS_ChannelSetAttributes(std::uint32_t handle, int freq, int volume, int pan);
BASS_EXPORT int BASS_ChannelSlideAttributes(std::uint32_t handle, int freq, int volume, int pan,
                                            std::uint32_t time);
BASS_EXPORT std::uint32_t BASS_ChannelIsSliding(std::uint32_t handle);
BASS_EXPORT int BASS_ChannelSetFlags(std::uint32_t handle, std::uint32_t flags);
// Decoding streams: the next bytes; returns how many were written, or -1.
BASS_EXPORT std::uint32_t BASS_ChannelGetData(std::uint32_t handle, void* buffer,
                                              std::uint32_t length);
BASS_EXPORT int BASS_ChannelPlay(std::uint32_t handle, int restart);
BASS_EXPORT int BASS_ChannelPause(std::uint32_t handle);
BASS_EXPORT int BASS_ChannelStop(std::uint32_t handle);
BASS_EXPORT std::uint32_t BASS_ChannelIsActive(std::uint32_t handle);
BASS_EXPORT std::uint64_t BASS_ChannelGetLength(std::uint32_t handle);
BASS_EXPORT std::uint64_t BASS_ChannelGetPosition(std::uint32_t handle);
BASS_EXPORT int BASS_ChannelSetPosition(std::uint32_t handle, std::uint64_t pos);
BASS_EXPORT std::uint64_t BASS_ChannelSeconds2Bytes(std::uint32_t handle, float seconds);
BASS_EXPORT float BASS_ChannelBytes2Seconds(std::uint32_t handle, std::uint64_t pos);
