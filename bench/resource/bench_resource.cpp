// Loads every member of a 200-member pack through the engine, beside
// loading the same 200 files from disk, and prints the times. Packs as a
// game ships them (last written an hour ago) stay open between loads; a
// pack written in the last seconds is opened afresh on every load.
//   bench_resource [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine_impl.h"
#include "pack_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMembers = 200;
constexpr const char* kPassword = "bench-password";

// Picture-like content: runs of a few colours with noise, so deflate works
// about as hard as on real art.
std::vector<std::uint8_t> MakeContent(int index) {
    const std::size_t size = 2048 + static_cast<std::size_t>(index % 40) * 1536;
    std::vector<std::uint8_t> data(size);
    std::uint32_t x = 2463534242u + static_cast<std::uint32_t>(index);
    for (std::size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        data[i] = (i / 64) % 3 == 0 ? static_cast<std::uint8_t>(x) : static_cast<std::uint8_t>(i / 256);
    }
    return data;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    std::string tmpl = (fs::temp_directory_path() / "sj_bench_res_XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path root = tmpl;
    fs::create_directories(root / "files");

    std::vector<packwriter::Member> members;
    std::vector<std::string> names;
    std::size_t totalBytes = 0;
    for (int i = 0; i < kMembers; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "sprite%03d.png", i);
        auto data = MakeContent(i);
        totalBytes += data.size();
        std::ofstream(root / "files" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        names.emplace_back(name);
        members.push_back({name, std::move(data)});
    }
    std::string error;
    packwriter::Options encrypted;
    encrypted.password = kPassword;
    packwriter::Options stored;
    stored.deflate = false;
    if (!packwriter::WriteArchive((root / "deflated.pak").string(), members, encrypted, error) ||
        !packwriter::WriteArchive((root / "stored.pak").string(), members, stored, error)) {
        std::fprintf(stderr, "cannot write packs: %s\n", error.c_str());
        return 1;
    }

    // The same packs as an install holds them: left alone for an hour.
    for (const char* pack : {"deflated.pak", "stored.pak"}) {
        const fs::path installed = root / (std::string("installed-") + pack);
        fs::copy_file(root / pack, installed);
        fs::last_write_time(installed, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }

    auto engine = std::make_unique<EngineImpl>();
    const std::string app = root.string() + "/";
    std::snprintf(engine->appPath, sizeof(engine->appPath), "%s", app.c_str());

    // Loads every name once; returns milliseconds, or a negative value when
    // a load failed.
    auto loadAll = [&](const std::string& prefix) {
        const auto t0 = std::chrono::steady_clock::now();
        for (const std::string& n : names) {
            std::uint32_t size = 0;
            void* p = engine->Resource_Load((prefix + n).c_str(), &size);
            if (!p) return -1.0;
            engine->Resource_Free(p);
        }
        const auto t1 = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::milli>(t1 - t0).count();
    };

    struct Row {
        const char* what;
        const char* pack;
        const char* password;
        std::string prefix;
    };
    const std::vector<Row> rows = {
        {"installed pack, deflated + password", "installed-deflated.pak", kPassword, ""},
        {"installed pack, stored, no password", "installed-stored.pak", nullptr, ""},
        {"pack just written, deflated + password", "deflated.pak", kPassword, ""},
        {"pack just written, stored, no password", "stored.pak", nullptr, ""},
        {"disk files", nullptr, nullptr, "files/"},
    };
    std::printf("%d members, %.1f KiB in all, best and median of %d rounds\n", kMembers,
                static_cast<double>(totalBytes) / 1024.0, rounds);
    for (const Row& r : rows) {
        engine->Resource_RemoveAllPacks();
        if (r.pack && !engine->Resource_AttachPack(r.pack, r.password)) {
            std::fprintf(stderr, "cannot attach %s\n", r.pack);
            return 1;
        }
        std::vector<double> times;
        for (int i = 0; i < rounds; ++i) {
            const double ms = loadAll(r.prefix);
            if (ms < 0) {
                std::fprintf(stderr, "%s: load failed: %s\n", r.what, engine->errorText);
                return 1;
            }
            times.push_back(ms);
        }
        const double best = *std::min_element(times.begin(), times.end());
        std::printf("%-40s best %8.2f ms  median %8.2f ms  (%.1f us per file)\n", r.what, best,
                    Median(times), best * 1000.0 / kMembers);
    }
    engine.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
