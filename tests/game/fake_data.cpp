/*
 * Writes a full but tiny game data tree on disk for headless tests under root/data. It covers a
 * binary options file, a string table, player files, fonts, splash pictures, two animated cursors,
 * WAV music and sounds, particle files and two password-protected texture packs with their list
 * files. Pictures are built as PNGs from a per-pixel function. Each sound holds one constant
 * sample value derived from its name, so a test can tell which one played. WriteFakeData is the
 * single entry point, and the options decide names, volumes and the shape of the static list.
 */
#include "tests/game/fake_data.h"

#include <sndfile.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/helpers/particle.h"
#include "pack_writer.h"
#include "tests/game/cursor_files.h"
#include "tests/support/png_files.h"
#include "tests/support/test_files.h"

namespace gametest {

namespace fs = std::filesystem;
using sjtest::WriteFile;

namespace {

// A w x h PNG of one ARGB colour.
std::string Solid(int w, int h, std::uint32_t argb) {
    return PngBytes(w, h, [argb](int, int) { return argb; });
}

// Every particle file uses this same small emitter, and only the lifetime passed in differs.
std::string ParticleFile(float lifetime) {
    ParticleSystemInfo info;
    info.emission = 50;
    info.lifetime = lifetime;
    info.particleLifeMin = 0.2f;
    info.particleLifeMax = 0.4f;
    info.spread = 6.2832f;
    info.speedMin = 10;
    info.speedMax = 20;
    info.sizeStart = 1;
    info.sizeEnd = 0.5f;
    info.colorStart = {1, 1, 1, 1};
    info.colorEnd = {1, 1, 1, 0};
    // Write fills exactly kFileSize bytes, which are returned as a byte string so they can go to
    // WriteFile.
    std::uint8_t out[ParticleSystemInfo::kFileSize];
    info.Write(out);
    return std::string(reinterpret_cast<char*>(out), sizeof(out));
}

std::vector<std::uint8_t> ToBytes(const std::string& s) {
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

// Packs the members into data.pak and writes their names, in the same order, one per line to
// data.cfg. finalLineFeed decides whether the last name also ends in "\n", so both list forms can
// be tested.
void WritePack(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& members,
               bool finalLineFeed) {
    std::vector<packwriter::Member> ms;
    std::string list;
    for (std::size_t i = 0; i < members.size(); ++i) {
        ms.push_back({members[i].first, ToBytes(members[i].second)});
        list += members[i].first;
        if (i + 1 < members.size() || finalLineFeed) list += "\n";
    }
    packwriter::Options opt;
    // The pack is written with the build's pack password, the one the game must be given to read
    // it.
    opt.password = SJ_PACK_PASSWORD;
    std::string error;
    fs::create_directories(folder);
    packwriter::WriteArchive((folder / "data.pak").string(), ms, opt, error);
    WriteFile(folder / "data.cfg", list);
}

}  // namespace

// Calls pixel once per pixel, row by row, and stores the results row-major before encoding.
std::string PngBytes(int w, int h, const std::function<std::uint32_t(int, int)>& pixel) {
    std::vector<std::uint32_t> argb(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) argb[std::size_t(y) * std::size_t(w) + std::size_t(x)] = pixel(x, y);
    const std::vector<std::uint8_t> png = testpng::EncodeArgb(argb.data(), w, h);
    return std::string(png.begin(), png.end());
}

void WriteWav(const std::string& path, std::size_t frames, float value) {
    // The parent folder is created first because libsndfile does not create folders. If sf_open
    // still fails, the function returns with nothing written.
    fs::create_directories(fs::path(path).parent_path());
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return;
    // Interleaved stereo: frames * 2 samples, all holding value.
    std::vector<float> data(frames * 2, value);
    sf_writef_float(f, data.data(), sf_count_t(frames));
    sf_close(f);
}

float FakeSoundValue(const std::string& name) {
    // Distinct small values, exact in 16 bits.
    unsigned h = 0;
    // The hash wraps in unsigned arithmetic. Only h % 200 is used, so the values run from 1/1024
    // to 200/1024.
    for (char c : name) h = h * 31 + unsigned(char(c));
    // A value k/1024 becomes exactly 32k in 16-bit PCM (32768 / 1024 = 32), so each sound keeps
    // its value after the round trip.
    return float(1 + h % 200) / 1024.0f;
}

void WriteFakeData(const std::string& rootPath, const FakeDataOptions& o) {
    const fs::path data = fs::path(rootPath) / "data";

    // The options file is 269 bytes: byte 0 windowed, bytes 1..4 sound volume, 5..8 music volume,
    // and 9 onward up to 259 name bytes. Byte 268 is never written, so the name always ends in a
    // zero byte.
    std::string options(269, '\0');
    options[0] = o.windowed ? 1 : 0;
    // The floats are copied in host byte order.
    std::memcpy(&options[1], &o.soundVolume, 4);
    std::memcpy(&options[5], &o.musicVolume, 4);
    std::memcpy(&options[9], o.playerName.data(), std::min<std::size_t>(o.playerName.size(), 259));
    WriteFile(data / "config/options.cfg", options);
    WriteFile(data / "config/strings.cfg",
          "[STRINGTABLE_V1]\n"
          "Shutter_Jam = \"Shutter Jam Test\"\n"
          "Loading... = \"Loading...\"\n");
    fs::create_directories(data / "players");
    for (const auto& [name, bytes] : o.players) WriteFile(data / "players" / name, bytes);

    // Each font gets a .fnt file naming its own .png and a 16x16 white PNG to go with it.
    for (const char* font : {"font", "big", "num", "black", "large"}) {
        WriteFile(data / "font" / (std::string(font) + ".fnt"),
                  sjtest::BoxFontFile(std::string(font) + ".png"));
        WriteFile(data / "font" / (std::string(font) + ".png"), Solid(16, 16, 0xFFFFFFFF));
    }

    WriteFile(data / "splash/publisher.png", Solid(32, 32, 0xFF800080));
    WriteFile(data / "splash/velto.png", Solid(32, 32, 0xFF0080FF));
    WriteFile(data / "splash/intro.png", Solid(32, 32, 0xFF80C0FF));
    WriteFile(data / "splash/bar.png", Solid(16, 44, 0xFFFFD040));

    // gcur has two frames of 100 ms each, and gcura has one frame with its hot spot at (10, 1).
    AniSpec normal;
    normal.icons = {Cur(Dib32(32, 0xFF000000), 32, 1, 1), Cur(Dib32(32, 0xFF202020), 32, 1, 1)};
    normal.rate = {6, 6};
    const Bytes gcur = Ani(normal);
    AniSpec pointing;
    pointing.icons = {Cur(Dib32(32, 0xFFFFFFFF), 32, 10, 1)};
    const Bytes gcura = Ani(pointing);
    WriteFile(data / "cursors/gcur.ani", std::string(gcur.begin(), gcur.end()));
    WriteFile(data / "cursors/gcura.ani", std::string(gcura.begin(), gcura.end()));

    // 4410 frames at 44.1 kHz make a tenth of a second per sound.
    for (const std::string& m : o.music)
        WriteWav((data / "music" / (m + ".wav")).string(), 4410, FakeSoundValue(m));
    for (const std::string& s : o.sounds)
        WriteWav((data / "sound" / (s + ".wav")).string(), 4410, FakeSoundValue(s));

    const std::pair<const char*, float> particles[] = {
        {"snd", -1}, {"smoke", -1}, {"flash", 0.05f}, {"wow", 0.1f},
        {"work", -1}, {"cur", -1}, {"tit", 0.05f}, {"eff", 0.05f}};
    for (const auto& [name, lifetime] : particles)
        WriteFile(data / "particles" / (std::string(name) + ".ps"), ParticleFile(lifetime));

    std::vector<std::pair<std::string, std::string>> statics;
    for (const std::string& name : o.staticPictures) {
        std::string png;
        // 256x256 with the left 128 columns opaque red and the rest fully transparent, so a test
        // can find where the logo has alpha.
        if (name == "tit")  // the logo: opaque in its left half only
            png = PngBytes(256, 256, [](int x, int) { return x < 128 ? 0xFFFF0000u : 0x00000000u; });
        else if (name == "bg")
            png = Solid(64, 48, 0xFF336699);
        else
            png = Solid(32, 32, 0xFFFFFFFF);
        statics.emplace_back(name + ".png", png);
    }
    // The static list ends with or without a line feed as the options say, while the dynamic list
    // always ends with one.
    WritePack(data / "textures/static", statics, o.listEndsWithLineFeed);
    WritePack(data / "textures/dynamic",
              {{"gg_stand.png", Solid(480, 96, 0xFF00FF00)},
               {"boy_stand.png", Solid(192, 64, 0xFF0000FF)}},
              true);
}

}  // namespace gametest
