// sj_datapreview: shows the built data folder through the engine, for looking
// at fonts and particle settings in place.
//
//   sj_datapreview [--scene studio|type] [--frames N] [--shot FILE.bmp]
//
// "studio": the studio picture with a customer at the counter, the camera flash,
// payment sparkles, printer sparks, the cat's notes, angry smoke, a hint card
// and a pointer trail sweeping across. "type": every font on menu art.
// With --frames the program ends by itself after N frames (60 per second),
// saving a snapshot first when --shot is given. Run it from bin/ under X.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/helpers/font.h"
#include "engine/helpers/particle.h"
#include "engine/helpers/sprite.h"
#include "engine/helpers/string_table.h"

namespace {

// The engine calls Frame and Render without arguments, so the scene and every resource live in
// these namespace-scope globals.
Engine* engine = nullptr;
std::string scene = "studio";
// -1 runs until Escape is pressed; a positive value counts down once per frame.
int framesLeft = -1;
const char* shotFile = nullptr;
// Simulated seconds, advanced by a fixed step each frame.
float elapsed = 0;

std::map<std::string, std::unique_ptr<Sprite>> sprites;
std::map<std::string, std::unique_ptr<Font>> fonts;
std::unique_ptr<StringTable> strings;
std::map<std::string, std::unique_ptr<ParticleSystem>> systems;
// Holds the sparkle bursts that the "type" scene spawns.
ParticleManager sparkles;

// A whole picture of a pack as a sprite; frame 0 only for animation strips.
Sprite* Pic(const std::string& name, bool firstFrame = false) {
    // Sprites are cached by name, so the first call for a name decides its size and later calls
    // share the same sprite and its colour and blend settings.
    auto it = sprites.find(name);
    if (it != sprites.end()) return it->second.get();
    TextureHandle tex = engine->Texture_Load((name + ".png").c_str());
    float w = static_cast<float>(engine->Texture_GetWidth(tex, true));
    float h = static_cast<float>(engine->Texture_GetHeight(tex, true));
    // Using the height as the width keeps only the leftmost square of a strip of square frames.
    if (firstFrame) w = h;
    auto s = std::make_unique<Sprite>(tex, 0.f, 0.f, w, h);
    Sprite* raw = s.get();
    sprites[name] = std::move(s);
    return raw;
}

const char* Text(const char* key) {
    // Falls back to the key itself when there is no string table or the key is missing.
    const char* s = strings ? strings->GetString(key) : nullptr;
    return s ? s : key;
}

// Text the way the game writes labels: a 1-pixel outline, then the fill.
void Outlined(Font* f, float x, float y, int align, const char* text, std::uint32_t fill,
              std::uint32_t outline = 0xFF422A18, float scale = 1.f) {
    // Four copies in the outline colour, offset one pixel left, right, up and down, then the fill
    // on top; the fonts are shared, so the scale is reset to 1 at the end.
    f->SetScale(scale);
    f->SetColor(outline);
    for (auto [dx, dy] : {std::pair{-1.f, 0.f}, {1.f, 0.f}, {0.f, -1.f}, {0.f, 1.f}})
        f->Render(x + dx, y + dy, align, text);
    f->SetColor(fill);
    f->Render(x, y, align, text);
    f->SetScale(1.f);
}

ParticleSystem* System(const char* name, const char* sprite, int blend) {
    // The particle sprite comes from the shared cache, so two systems built on one picture ("cur"
    // and "eff") share its hot spot and blend mode.
    Sprite* s = Pic(sprite);
    s->SetHotSpot(16, 16);
    s->SetBlendMode(blend);
    // Loads data/particles/<name>.ps and stores the system under name, where Frame and the
    // renderers look it up.
    auto ps = std::make_unique<ParticleSystem>((std::string("data/particles/") + name + ".ps").c_str(), s);
    ParticleSystem* raw = ps.get();
    systems[name] = std::move(ps);
    return raw;
}

bool Frame() {
    // A fixed step makes the particles and a snapshot after N frames come out the same on every
    // run, at any real frame rate.
    const float dt = 1.f / 60.f;  // fixed, so a snapshot is repeatable
    elapsed += dt;
    if (engine->Input_KeyDown(KEY_ESCAPE)) return true;
    if (scene == "studio") {
        // The flash fires with every photo, the payment burst with every payment.
        if (std::fmod(elapsed, 1.5f) < dt) systems["flash"]->FireAt(0, 0);
        if (std::fmod(elapsed + 0.7f, 1.2f) < dt) systems["wow"]->FireAt(0, 0);
        float t = elapsed * 0.6f;
        // The pointer trail sweeps from x 100 to 700 and bobs from y 480 to 560, the two sines at
        // different speeds.
        systems["cur"]->MoveTo(400 + 300 * std::sin(t), 520 + 40 * std::sin(t * 2.3f));
    } else {
        // Screen sparkles at quarter speed, logo twinkles on the title area.
        if (engine->Random_Float(0, 1) < 0.5f)
            sparkles.SpawnPS(systems["eff"].get(), engine->Random_Float(0, 800), engine->Random_Float(0, 600));
    }
    // Every system advances one step except "eff", which runs at quarter speed like the sparkle
    // manager.
    for (auto& [name, ps] : systems) ps->Update(name == "eff" ? dt * 0.25f : dt);
    sparkles.Update(dt * 0.25f);
    // Reaching zero saves the snapshot if one was asked for and returns true, which ends the run
    // just as Escape does.
    if (framesLeft > 0 && --framesLeft == 0) {
        if (shotFile) engine->System_Snapshot(shotFile);
        return true;
    }
    return false;
}

void RenderStudio() {
    Pic("place0")->Render(0, 0);
    Pic("vitrina")->Render(0, 240);
    Pic("pult")->Render(0, 252);
    Pic("bg3")->Render(-8, 245);
    Pic("podium")->Render(64, 204);
    Pic("table1")->Render(480, 280);
    Pic("money")->Render(528, 260);
    Pic("print1")->Render(350, 330);
    Pic("photo1")->Render(64, 415);
    Pic("bstol1")->Render(680, 370);
    Pic("pstol1")->Render(580, 370);
    Pic("cat", true)->Render(560, 210);
    Pic("shadow")->Render(67, 240);
    Pic("boy_stand", true)->Render(67, 240);
    Outlined(fonts["font"].get(), 398, 286, ALIGN_CENTER, Text("Open"), 0xFF824A38, 0x00000000, 0.8f);

    // Emitters stay at the origin and are drawn shifted, as in the game.
    auto draw = [](const char* name, float x, float y, float scale = 1.f) {
        // Transpose shifts where the system is drawn while its emitter stays at the origin.
        systems[name]->Transpose(x, y);
        systems[name]->SetScale(scale);
        systems[name]->Render();
    };
    draw("snd", 630, 260);
    draw("smoke", 67 + 96, 240 + 96);
    draw("flash", 160, 335, 2.f);
    draw("wow", 560, 300);
    draw("work", 430, 410);

    // Hint 1 on its card.
    Pic("hint")->Render(400 - 128, 160 - 96);
    Pic("hint_rt")->Render(400 - 120, 160 - 96);
    Outlined(fonts["big"].get(), 400, 160 - 64, ALIGN_CENTER, Text("Hint"), 0xFFFFFF00, 0xFF000000, 0.8f);
    Outlined(fonts["big"].get(), 400, 160 - 32, ALIGN_CENTER, Text("hint1"), 0xFFFFFFFF, 0xFF000000, 0.8f);

    Pic("gui")->Render(480, 408);
    Outlined(fonts["font"].get(), 580, 495, ALIGN_CENTER, Text("Target"), 0xFFFFFFFF);
    Outlined(fonts["font"].get(), 660, 495, ALIGN_LEFT, "$250", 0xFFFFCC11);
    Outlined(fonts["font"].get(), 580, 520, ALIGN_CENTER, Text("Money"), 0xFFFFFFFF);
    Outlined(fonts["font"].get(), 660, 520, ALIGN_LEFT, "$85", 0xFFFFCC11);
    Outlined(fonts["large"].get(), 400, 190, ALIGN_CENTER, Text("Get_Ready!"), 0xFFFFFFFF);
    systems["cur"]->Render();
}

void RenderType() {
    Pic("mmm")->Render(0, 0);
    Pic("tit")->Render(0, 0);
    Pic("prof")->Render(440, 65);
    std::string welcome = std::string(Text("Welcome")) + ", Annabelle123!";
    Outlined(fonts["font"].get(), 585, 100, ALIGN_CENTER, welcome.c_str(), 0xFFFFFFFF);
    Outlined(fonts["font"].get(), 590, 130, ALIGN_CENTER, Text("Click_here_to_select_player"), 0xFFFFFF00);
    const char* buttons[] = {"Start_Game", "Options", "Awards", "Exit"};
    for (int i = 0; i < 4; ++i) {
        float y = 230.f + 66.f * i;
        Sprite* b = Pic("gbutton");
        // The first button is tinted green; the cached sprite is set back to white at once, since
        // the next loop pass reuses it.
        b->SetColor(i == 0 ? 0xFF00FF00 : 0xFFFFFFFF);
        b->RenderStretched(440, y, 740, y + 60);
        b->SetColor(0xFFFFFFFF);
        Outlined(fonts["big"].get(), 590, y + 30 - 16, ALIGN_CENTER, Text(buttons[i]), 0xFFFFFFFF, 0xFF000000);
    }
    Outlined(fonts["large"].get(), 200, 290, ALIGN_CENTER, Text("finish"), 0xFFFFFFFF);
    Outlined(fonts["num"].get(), 200, 360, ALIGN_CENTER, "$1234", 0xFFFFFFFF);
    // The black font is drawn plain, without an outline, so its scale is set and restored by hand.
    fonts["black"]->SetScale(0.8f);
    fonts["black"]->SetColor(0xFF000000);
    Pic("obl")->Render(80, 420);
    fonts["black"]->Render(200, 440, ALIGN_CENTER, Text("com2"));
    fonts["black"]->SetScale(1);
    Outlined(fonts["font"].get(), 400, 537, ALIGN_CENTER, Text("Click_anywhere_to_play"), 0xFF00FF00);
    sparkles.Render();
}

bool Render() {
    engine->Gfx_BeginScene();
    engine->Gfx_Clear(0xFF000000);
    if (scene == "studio") RenderStudio();
    else RenderType();
    engine->Gfx_EndScene();
    // Always false: only Frame decides when the program ends.
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) framesLeft = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc) shotFile = argv[++i];
        else if (!std::strcmp(argv[i], "--scene") && i + 1 < argc) scene = argv[++i];
        else {
            std::fprintf(stderr, "usage: sj_datapreview [--scene studio|type] [--frames N] [--shot FILE.bmp]\n");
            return 2;
        }
    }
    // A snapshot with no frame count still ends by itself, after 120 frames (2 s).
    if (shotFile && framesLeft < 1) framesLeft = 120;

    // Every state setting must be made before System_Initiate, which opens the 800 × 600 window
    // with them.
    engine = EngineCreate(ENGINE_VERSION);
    if (!engine) return 1;
    engine->System_SetStateFunc(STATE_FRAME_FUNC, Frame);
    engine->System_SetStateFunc(STATE_RENDER_FUNC, Render);
    engine->System_SetStateString(STATE_TITLE, "Shutter Jam: data preview");
    engine->System_SetStateBool(STATE_WINDOWED, true);
    engine->System_SetStateBool(STATE_SHOW_SPLASH, false);
    engine->System_SetStateInt(STATE_SCREEN_WIDTH, 800);
    engine->System_SetStateInt(STATE_SCREEN_HEIGHT, 600);
    engine->System_SetStateInt(STATE_SCREEN_BPP, 32);
    engine->System_SetStateInt(STATE_FPS, 60);
    int rc = 0;
    if (engine->System_Initiate()) {
        // A fixed seed makes the random sparkle positions the same on every run.
        engine->Random_Seed(1776);
        engine->Resource_AttachPack("data/textures/static/data.pak", SJ_PREVIEW_PACK_PASSWORD);
        engine->Resource_AttachPack("data/textures/dynamic/data.pak", SJ_PREVIEW_PACK_PASSWORD);
        strings = std::make_unique<StringTable>("data/config/strings.cfg");
        for (const char* f : {"font", "big", "num", "black", "large"})
            fonts[f] = std::make_unique<Font>((std::string("data/font/") + f + ".fnt").c_str());
        // The systems fired here play from the start; "flash" and "wow" wait for Frame to fire
        // them, and "eff" is only spawned through the sparkle manager.
        System("snd", "psnd", BLEND_DEFAULT)->Fire();
        System("smoke", "psmoke", 3)->Fire();
        System("flash", "pflash", 0);
        System("wow", "pwow", 0);
        System("work", "pwork", BLEND_DEFAULT)->Fire();
        System("cur", "pcur", 0)->Fire();
        System("eff", "pcur", 0);
        engine->System_Start();
    } else {
        std::fprintf(stderr, "sj_datapreview: %s\n", engine->System_GetErrorMessage());
        rc = 1;
    }
    // Every resource is released while the engine still exists, before System_Shutdown and
    // Release; this path also runs after a failed start.
    sparkles.KillAll();
    systems.clear();
    fonts.clear();
    sprites.clear();
    strings.reset();
    engine->System_Shutdown();
    engine->Release();
    return rc;
}
