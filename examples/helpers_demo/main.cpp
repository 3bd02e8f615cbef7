// A window that shows the engine's helper classes at work: sprites (plain,
// turned, stretched, mirrored and tinted), an animation, text in a bitmap
// font in three alignments, and a particle fountain that follows the mouse.
//
//   helpers_demo [--frames N] [--shot FILE]
//
// With --frames the demo ends by itself after N frames; with --shot it saves
// a picture of the last frame first.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/helpers/animation.h"
#include "engine/helpers/font.h"
#include "engine/helpers/particle.h"
#include "engine/helpers/sprite.h"
#include "examples/helpers_demo/demo_assets.h"

namespace {

// State shared by Frame, Render and main. The objects are created in main after the engine starts
// and are reset before it shuts down.
Engine* engine = nullptr;
std::unique_ptr<Sprite> ball, shadow, spark;
std::unique_ptr<Animation> flag, flagMirrored;
std::unique_ptr<Font> font;
std::unique_ptr<ParticleSystem> fountain;
std::unique_ptr<ParticleSystem> burstTemplate;
ParticleManager bursts;

// -1 marks an untimed run. A positive value counts down the frames of a --frames or --shot run.
int framesLeft = -1;
const char* shotFile = nullptr;
float elapsed = 0;

bool Frame() {
    float dt = engine->Timer_GetDelta();
    elapsed += dt;
    if (engine->Input_KeyDown(KEY_ESCAPE)) return true;

    // A timed run (--frames) ignores the mouse so its picture is repeatable.
    float mx = 400, my = 330;
    // Outside the window, or in a timed run, the fountain stays at (400, 330).
    if (framesLeft < 0 && engine->Input_IsMouseOver()) engine->Input_GetMousePos(&mx, &my);
    fountain->MoveTo(mx, my);
    fountain->Update(dt);
    // fmod(elapsed, 1) < dt is true on the frame whose step crosses a whole second. For example,
    // when elapsed goes from 0.99 to 1.006 with dt 0.016, the fmod is 0.006. That burst's x is 200
    // + fmod(174.04, 400), which is 374.04; the formula keeps x between 200 and 600.
    if ((framesLeft < 0 && engine->Input_KeyDown(KEY_LBUTTON)) || std::fmod(elapsed, 1.0f) < dt)
        bursts.SpawnPS(burstTemplate.get(), 200 + std::fmod(elapsed * 173.0f, 400.0f), 420);
    bursts.Update(dt);
    flag->Update(dt);
    flagMirrored->Update(dt);

    // The countdown runs only while it is positive. On the frame it reaches zero, the snapshot is
    // taken and returning true ends the run.
    if (framesLeft > 0 && --framesLeft == 0) {
        if (shotFile) engine->System_Snapshot(shotFile);
        return true;
    }
    return false;
}

bool Render() {
    engine->Gfx_BeginScene();
    engine->Gfx_Clear(0xFFFFF4E0);

    // A row of balls: plain, turned and scaled, stretched, tinted.
    shadow->RenderStretched(40, 150, 120, 166);
    ball->Render(80, 124);
    ball->RenderTransformed(200, 124, elapsed, 1.0f + 0.25f * std::sin(elapsed * 3));
    ball->RenderStretched(260, 100, 380, 150);
    // A colour stays set on the sprite, so each tinted draw is followed by a return to white.
    // Without it, the later balls and the next frame would also be tinted.
    ball->SetColor(0xFFFF6F59);
    ball->Render(440, 124);
    ball->SetColor(0xFFFFFFFF);
    // The second argument sets the colour of corner 2 only.
    ball->SetColor(0x00FFFFFF, 2);  // one corner see-through
    ball->Render(520, 124);
    ball->SetColor(0xFFFFFFFF);

    // The flag animation, looping and mirrored, and ping-pong at double size.
    flag->Render(620, 92);
    flagMirrored->Render(690, 92);

    fountain->Render();
    bursts.Render();

    // Scale and colour also persist on the font. They are put back to 1 and white before later
    // text and at the end of the frame.
    font->SetScale(2);
    font->SetColor(0xFF2BB3B1);
    font->Render(400, 20, ALIGN_CENTER, "Shutter Jam helpers");
    font->SetScale(1);
    font->SetColor(0xFFFFFFFF);
    font->Render(20, 200, ALIGN_LEFT, "Left aligned\ntwo lines");
    font->Render(400, 200, ALIGN_CENTER, "Centred text\nline two");
    font->Render(780, 200, ALIGN_RIGHT, "Right aligned\nline two");
    font->SetColor(0xFFFFD23F);
    font->Printf(20, 570, ALIGN_LEFT, "Time %.1f  Particles %d  Bursts %d", elapsed,
                 fountain->GetParticlesAlive(), bursts.GetCount());
    font->SetScale(0.8f);
    font->SetColor(0xFF5FB760);
    font->Render(780, 574, ALIGN_RIGHT, "Scale 0.8: Esc quits");
    font->SetScale(1);

    engine->Gfx_EndScene();
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // An unknown argument, or a flag with no value after it, is ignored.
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            framesLeft = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc)
            shotFile = argv[++i];
    }
    // --shot without a positive --frames runs 60 frames.
    if (shotFile && framesLeft < 1) framesLeft = 60;

    engine = EngineCreate(ENGINE_VERSION);
    if (!engine) return 1;
    engine->System_SetStateFunc(STATE_FRAME_FUNC, Frame);
    engine->System_SetStateFunc(STATE_RENDER_FUNC, Render);
    engine->System_SetStateString(STATE_TITLE, "Shutter Jam: helpers demo");
    engine->System_SetStateBool(STATE_WINDOWED, true);
    engine->System_SetStateBool(STATE_SHOW_SPLASH, false);
    engine->System_SetStateInt(STATE_SCREEN_WIDTH, 800);
    engine->System_SetStateInt(STATE_SCREEN_HEIGHT, 600);
    engine->System_SetStateInt(STATE_SCREEN_BPP, 32);
    engine->System_SetStateInt(STATE_FPS, 60);

    int rc = 0;
    if (engine->System_Initiate()) {
        std::string folder = engine->Resource_MakePath("helpers_demo_data");
        if (!WriteDemoFiles(folder)) {
            std::fprintf(stderr, "helpers_demo: cannot write %s\n", folder.c_str());
            rc = 1;
        } else {
            TextureHandle ballTex = MakeBallTexture(engine);
            TextureHandle flagTex = MakeFlagStrip(engine);
            TextureHandle sparkTex = MakeSparkTexture(engine);
            ball = std::make_unique<Sprite>(ballTex, 0, 0, 64, 64);
            ball->SetHotSpot(32, 32);
            // A 1 by 1 sprite with no texture. It is drawn only through its colour.
            shadow = std::make_unique<Sprite>(0, 0, 0, 1, 1);
            shadow->SetColor(0x403B2A20);
            spark = std::make_unique<Sprite>(sparkTex, 0, 0, 32, 32);
            spark->SetHotSpot(16, 16);
            spark->SetBlendMode(BLEND_DEFAULT);
            flag = std::make_unique<Animation>(flagTex, 4, 8, 0, 0, 64, 64);
            flag->Play();
            flagMirrored = std::make_unique<Animation>(flagTex, 4, 6, 0, 0, 64, 64);
            flagMirrored->SetFlip(true, false);
            flagMirrored->SetMode(ANIM_PINGPONG | ANIM_LOOP);
            flagMirrored->Play();
            font = std::make_unique<Font>("helpers_demo_data/demo.fnt");
            fountain = std::make_unique<ParticleSystem>("helpers_demo_data/sparks.ps", spark.get());
            fountain->FireAt(400, 330);
            // The burst starts from the fountain's loaded settings and overrides the lifetime,
            // emission, a spread of about 2π, a fixed gravity, and the colours.
            ParticleSystemInfo burst = fountain->info;
            burst.lifetime = 0.2f;
            burst.emission = 300;
            burst.spread = 6.283f;
            burst.gravityMin = burst.gravityMax = 60;
            burst.colorStart = {0.43f, 0.78f, 1.0f, 1};
            burst.colorEnd = {0.37f, 0.72f, 0.38f, 0};
            burstTemplate = std::make_unique<ParticleSystem>(burst);
            // Runs the loop until Frame returns true.
            engine->System_Start();
        }
    } else {
        std::fprintf(stderr, "helpers_demo: %s\n", engine->System_GetErrorMessage());
        rc = 1;
    }

    // The bursts and the fountain are freed before the spark sprite whose pointer the fountain was
    // given. This teardown also runs when initiation or writing failed.
    bursts.KillAll();
    burstTemplate.reset();
    fountain.reset();
    font.reset();
    flagMirrored.reset();
    flag.reset();
    spark.reset();
    shadow.reset();
    ball.reset();
    engine->System_Shutdown();
    engine->Release();
    return rc;
}
