// The engine's own sound layer from a client's side: sound switched on, an
// effect played with pitch and pan, a looping tracker tune and a streamed
// Ogg, with keys to slide, pause and stop.
//
//   Space  blip at a random pitch and pan      C  chime (an Ogg effect)
//   M      tune: pause / resume                 S  pad stream: play / stop
//   Left/Right  slide the tune's pan            Up/Down  slide the pad's volume
//   P      pause / resume all output            X  stop everything
//   Esc    quit
//
// With --script SECONDS (6 or more) it plays a fixed sequence on its own:
// the blip at 0.5 s, the chime at 1 s, the pad from 2.5 to 3.5 s, the tune
// from 4 s on, sliding to the left at 4.5 s; it prints what each channel
// did and exits with 0 only when all three kinds played.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/engine.h"

namespace {

Engine* engine = nullptr;
EffectHandle blip = 0;
EffectHandle chime = 0;
MusicHandle tune = 0;
StreamHandle pad = 0;
ChannelHandle lastBlip = 0;
bool tunePaused = false;
bool padOn = false;
bool outputPaused = false;
int tunePan = 0;
int padVolume = 70;

// Scripted run.
float scriptSeconds = 0;
bool scripted = false;
int step = 0;  // the next cue
bool sawEffect = false, sawMusicMove = false, sawStream = false, sawSlide = false;
int firstOrder = -1, firstRow = -1;

void PlayBlip() {
    const float pitch = engine->Random_Float(0.75f, 1.5f);
    const int pan = engine->Random_Int(-100, 100);
    lastBlip = engine->Effect_PlayEx(blip, 80, pan, pitch, false);
}

void TogglePad() {
    if (padOn) {
        engine->Channel_Stop(pad);
    } else {
        engine->Stream_Play(pad, true, padVolume);
    }
    padOn = !padOn;
}

void Keys() {
    if (engine->Input_KeyDown(KEY_SPACE)) PlayBlip();
    if (engine->Input_KeyDown(KEY_C)) engine->Effect_Play(chime);
    if (engine->Input_KeyDown(KEY_M)) {
        tunePaused ? engine->Channel_Resume(tune) : engine->Channel_Pause(tune);
        tunePaused = !tunePaused;
    }
    if (engine->Input_KeyDown(KEY_S)) TogglePad();
    if (engine->Input_KeyDown(KEY_LEFT) || engine->Input_KeyDown(KEY_RIGHT)) {
        tunePan = engine->Input_KeyDown(KEY_LEFT) ? -100 : 100;
        engine->Channel_SlideTo(tune, 1.0f, -1, tunePan, -1);
    }
    if (engine->Input_KeyDown(KEY_UP) || engine->Input_KeyDown(KEY_DOWN)) {
        padVolume = engine->Input_KeyDown(KEY_UP) ? 100 : 10;
        engine->Channel_SlideTo(pad, 0.8f, padVolume, -101, -1);
    }
    if (engine->Input_KeyDown(KEY_P)) {
        outputPaused ? engine->Channel_ResumeAll() : engine->Channel_PauseAll();
        outputPaused = !outputPaused;
    }
    if (engine->Input_KeyDown(KEY_X)) {
        engine->Channel_StopAll();
        padOn = false;
    }
}

// The fixed sequence of a scripted run. Each kind plays alone first, with
// silence after it, so what reached the output can be told apart.
enum Action { kBlip, kChime, kPadOn, kPadOff, kTune, kSlide, kCheckSlide };
struct Cue {
    float at;  // seconds
    Action action;
};
constexpr Cue kCues[] = {{0.5f, kBlip}, {1.0f, kChime},  {2.5f, kPadOn},     {3.5f, kPadOff},
                         {4.0f, kTune}, {4.5f, kSlide}, {5.0f, kCheckSlide}};

void Script() {
    const float t = engine->Timer_GetTime();
    for (; step < int(sizeof kCues / sizeof kCues[0]) && kCues[step].at <= t; ++step) {
        switch (kCues[step].action) {
        case kBlip: PlayBlip(); sawEffect = lastBlip != 0; break;
        case kChime: engine->Effect_Play(chime); break;
        case kPadOn:
        case kPadOff: TogglePad(); break;
        case kTune: engine->Music_Play(tune, true, 60, 0, 0); break;
        case kSlide: engine->Channel_SlideTo(tune, 1.0f, -1, -100, -1); break;
        case kCheckSlide: sawSlide = engine->Channel_IsSliding(tune); break;
        }
    }
    if (padOn && engine->Channel_IsPlaying(pad) && engine->Channel_GetPos(pad) > 0.1f)
        sawStream = true;
    int order = 0, row = 0;
    if (engine->Music_GetPos(tune, &order, &row)) {
        if (firstOrder < 0) {
            firstOrder = order;
            firstRow = row;
        } else if (order != firstOrder || row != firstRow) {
            sawMusicMove = true;
        }
    }
}

bool Frame() {
    if (engine->Input_KeyDown(KEY_ESCAPE)) return true;
    if (scripted) {
        Script();
        return engine->Timer_GetTime() >= scriptSeconds;
    }
    Keys();
    return false;
}

void Bar(float x, float y, float w, float h, std::uint32_t color) {
    Quad q{};
    const float xs[4] = {x, x + w, x + w, x};
    const float ys[4] = {y, y, y + h, y + h};
    for (int i = 0; i < 4; ++i) q.v[i] = Vertex{xs[i], ys[i], 0.5f, color, 0, 0};
    q.blend = BLEND_DEFAULT;
    engine->Gfx_RenderQuad(&q);
}

bool Render() {
    if (!engine->Gfx_BeginScene()) return false;
    engine->Gfx_Clear(ARGB(255, 255, 244, 224));
    // The tune: one block per order, the current one filled up to its row.
    int order = 0, row = 0;
    const int orders = engine->Music_GetLength(tune);
    engine->Music_GetPos(tune, &order, &row);
    for (int i = 0; i < orders && i < 16; ++i) {
        const float x = 100.0f + float(i) * 150.0f;
        Bar(x, 160, 140, 40, ARGB(255, 224, 164, 88));
        if (i == order) Bar(x, 160, 140.0f * float(row) / 64.0f, 40, ARGB(255, 43, 179, 177));
    }
    // The tune's pan as a marker that slides.
    Bar(400.0f + 2.5f * float(tunePan) - 6.0f, 215, 12, 12, ARGB(255, 59, 42, 32));
    // The pad stream: its position in a four-second loop, its volume.
    const float pos = engine->Channel_GetPos(pad);
    const float len = engine->Channel_GetLength(pad);
    Bar(100, 300, 600, 30, ARGB(255, 110, 198, 255));
    if (len > 0 && pos >= 0) Bar(100, 300, 600.0f * pos / len, 30, ARGB(255, 255, 111, 89));
    Bar(100, 340, 6.0f * float(padVolume), 10, ARGB(255, 95, 183, 96));
    // The last blip lights up while it plays.
    const bool blipOn = engine->Channel_IsPlaying(lastBlip);
    Bar(380, 420, 40, 40, blipOn ? ARGB(255, 255, 210, 63) : ARGB(255, 200, 190, 170));
    if (outputPaused) Bar(0, 0, 800, 8, ARGB(255, 255, 111, 89));
    engine->Gfx_EndScene();
    return false;
}

bool Load() {
    blip = engine->Effect_Load("demo_sounds/blip.wav", 0);
    chime = engine->Effect_Load("demo_sounds/chime.ogg", 0);
    tune = engine->Music_Load("demo_sounds/tune.mod", 0);
    pad = engine->Stream_Load("demo_sounds/pad.ogg", 0);
    if (!blip || !chime || !tune || !pad) return false;
    if (!scripted) engine->Music_Play(tune, true, 60, 0, 0);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--script") == 0) {
        scripted = true;
        scriptSeconds = float(std::atof(argv[2]));
    }
    engine = EngineCreate(ENGINE_VERSION);
    if (!engine) return 1;
    engine->System_SetStateString(STATE_TITLE, "Sound demo");
    engine->System_SetStateBool(STATE_WINDOWED, true);
    engine->System_SetStateBool(STATE_USE_SOUND, true);
    engine->System_SetStateBool(STATE_SHOW_SPLASH, false);
    engine->System_SetStateInt(STATE_SAMPLE_RATE, 44100);
    engine->System_SetStateInt(STATE_FPS, 60);
    engine->System_SetStateFunc(STATE_FRAME_FUNC, &Frame);
    engine->System_SetStateFunc(STATE_RENDER_FUNC, &Render);

    int code = 0;
    if (!engine->System_Initiate()) {
        std::fprintf(stderr, "%s\n", engine->System_GetErrorMessage());
        code = 1;
    } else if (!Load()) {
        std::fprintf(stderr, "can't load the demo's sounds: %s\n", engine->System_GetErrorMessage());
        code = 1;
    } else {
        engine->System_Start();
        if (scripted) {
            std::printf("effect %d, music moved %d, stream %d, slide %d\n", int(sawEffect),
                        int(sawMusicMove), int(sawStream), int(sawSlide));
            code = sawEffect && sawMusicMove && sawStream && sawSlide ? 0 : 2;
        }
    }
    engine->System_Shutdown();
    engine->Release();
    return code;
}
