// What the fuzz targets do with one input; the corpus test replays the kept
// inputs through the same functions, so a crash found once stays covered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/helpers/font.h"
#include "engine/helpers/particle.h"
#include "engine/helpers/sprite.h"
#include "engine/helpers/string_table.h"
#include "tests/helpers/fake_engine.h"

namespace fuzz {

// Any font file: read it, then draw its own bytes as text in every
// alignment. Returns the number of glyph quads drawn.
inline long long Font(const std::uint8_t* data, std::size_t size) {
    FakeEngine fake;
    fake.recordQuads = false;
    fake.anyTexture = fake.AddTexture(256, 256, 200, 200);
    fake.AddFile("data/font/fuzz.fnt", data, size);
    {
        ::Font font("data/font/fuzz.fnt");
        std::string text(reinterpret_cast<const char*>(data), size);
        for (int align = 0; align < 4; ++align) font.Render(10, 10, align, text.c_str());
        font.SetScale(0.8f);
        font.Printf(400, 300, ALIGN_CENTER, "%s", text.c_str());
        (void)font.GetStringWidth(text.c_str(), true);
        (void)font.GetStringWidth(text.c_str(), false);
    }
    return fake.quadCount;
}

// Any string-table body after the header (or, when the input starts with
// '!', the whole file). Returns the number of entries read.
inline int StringTable(const std::uint8_t* data, std::size_t size) {
    FakeEngine fake;
    std::string file = "[STRINGTABLE_V1]\n";
    if (size > 0 && data[0] == '!')
        file.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    else
        file.append(reinterpret_cast<const char*>(data), size);
    fake.AddFile("strings.cfg", file);
    ::StringTable table("strings.cfg");
    for (const char* name : {"a", "", "hint1", "Shutter_Jam"}) {
        const char* v = table.GetString(name);
        if (v && std::strlen(v) > std::size_t(::StringTable::kMaxValue)) __builtin_trap();
    }
    return table.GetCount();
}

// Any particle settings: a second of moving, updating and drawing, with a
// manager spawning copies. Returns the particles alive at the end.
inline int Particles(const std::uint8_t* data, std::size_t size) {
    FakeEngine fake;
    fake.recordQuads = false;
    fake.AddFile("p.ps", data, size);
    Sprite sprite(0, 0, 0, 32, 32);
    ParticleSystem ps("p.ps", &sprite);
    ps.TrackBoundingBox(true);
    ParticleManager manager;
    ps.FireAt(100, 100);
    for (int i = 0; i < 20; ++i) {
        ps.MoveTo(100.0f + float(i) * 7, 100, i % 5 == 0);
        ps.Update(0.05f);
        ps.Render();
        manager.SpawnPS(&ps, float(i), 0);
        manager.Update(0.05f);
        manager.Render();
    }
    int alive = ps.GetParticlesAlive();
    if (alive < 0 || alive > MAX_PARTICLES) __builtin_trap();
    return alive;
}

}  // namespace fuzz
