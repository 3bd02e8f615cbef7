/*
 * Builds one shared engine object, handed out by EngineCreate with a reference count and deleted
 * by the final Release. System_Initiate brings up the window class, the window, timers, input,
 * graphics and sound in order, setting a flag for each step. On a failure it calls
 * System_Shutdown, which undoes only the flagged steps, so the same call serves a partial start
 * and a full one. System_Start pumps messages and runs the frame loop, pacing frames by a fixed
 * delta or by the device's self-pace rate and calling the frame and render callbacks. The window
 * procedure turns platform messages into input events and focus callbacks, and the state setters
 * apply a change only when the device, sound or window allows it.
 */
#include "engine/core/engine_impl.h"

#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <vector>

#include "platform/window/emblem.h"
#include "platform/window/services.h"

// The engine object: creation and release, states, start-up and shutdown,
// the window procedure and the frame loop.

namespace {

// The single instance and the number of EngineCreate calls it has answered; Release deletes the
// instance when this count falls to zero.
EngineImpl* g_instance = nullptr;
std::int32_t g_refCount = 0;

constexpr const char* kWindowClass = "ENGINE__WNDCLASS";

// Copies at most size - 1 characters and always terminates; the source may
// overlap the destination.
void CopyText(char* dst, std::size_t size, const char* src) {
    // A zero size writes nothing, and a null source gives an empty string. Example: size 4 with
    // "abcdef" stores "abc" and a terminator.
    if (!size) return;
    if (!src) {
        dst[0] = 0;
        return;
    }
    std::size_t n = strnlen(src, size - 1);
    std::memmove(dst, src, n);
    dst[n] = 0;
}

}  // namespace

Engine* EngineCreate(int version) {
    // A wrong version, or a failed allocation, returns null without changing the count.
    if (version != ENGINE_VERSION) return nullptr;
    if (!g_instance) {
        g_instance = EngineImpl::New(EngineImpl::WideCopiesAvailable());
        if (!g_instance) return nullptr;
    }
    ++g_refCount;
    return g_instance;
}

EngineImpl::EngineImpl() {
    const platform::ProgramFolder program = platform::FindProgramFolder();
    // A folder that does not fit is not cut (that would name another
    // folder); names then resolve against the working folder instead.
    const bool ok = !program.path.empty() && program.path.size() < sizeof(appPath);
    CopyText(appPath, sizeof(appPath), ok ? program.path.c_str() : "./");
}

EngineImpl::~EngineImpl() { sound.Done(); }

// Only the last holder tears down. A non-null window means start-up reached the window step and
// was not yet shut down. Clearing g_instance lets a later EngineCreate build a fresh object.
void EngineImpl::Release() {
    if (--g_refCount > 0) return;
    if (window) System_Shutdown();
    Resource_RemoveAllPacks();
    g_instance = nullptr;
    g_refCount = 0;
    delete this;
}

// ---------------------------------------------------------------------------
// Log and errors

void EngineImpl::System_Log(const char* format, ...) {
    // Logging is off until a log file is set. The file is opened in append mode and closed for
    // each line, so every finished line is already in the file, and each line gets its newline
    // here.
    if (!logFile[0] || !format) return;
    FILE* f = std::fopen(logFile, "a");
    if (!f) return;
    va_list ap;
    va_start(ap, format);
    std::vfprintf(f, format, ap);
    va_end(ap);
    std::fputc('\n', f);
    std::fclose(f);
}

void EngineImpl::PostError(const char* message) {
    // A null message is stored as empty. The text is logged and kept for System_GetErrorMessage,
    // cut to the size of errorText.
    if (!message) message = "";
    System_Log("%s", message);
    CopyText(errorText, sizeof(errorText), message);
}

void EngineImpl::PostErrorf(const char* format, ...) {
    // Formatted errors are limited to 255 characters by this buffer.
    char text[256];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof(text), format ? format : "", ap);
    va_end(ap);
    PostError(text);
}

const char* EngineImpl::System_GetErrorMessage() { return errorText; }

// ---------------------------------------------------------------------------
// Start-up and shutdown

bool EngineImpl::System_Initiate() {
    // A second call while the window exists does nothing and reports success.
    if (window) return true;  // already initiated
    auto& sys = platform::Sys();

    System_Log("Engine Started..\n");
    System_Log("Engine version: %X.%X", ENGINE_VERSION >> 8,
               ENGINE_VERSION & 0xFF);
    std::time_t now = std::time(nullptr);
    std::tm lt{};
    localtime_r(&now, &lt);
    System_Log("Date: %02d.%02d.%d, %02d:%02d:%02d\n", lt.tm_mday,
               lt.tm_mon + 1, lt.tm_year + 1900, lt.tm_hour, lt.tm_min,
               lt.tm_sec);
    System_Log("Application: %s", title);
    platform::OsInfo os = platform::GetOsInfo();
    System_Log("OS: %s %s", os.name, os.release);
    long memTotal = 0, memFree = 0;
    platform::GetMemoryStatus(&memTotal, &memFree);
    System_Log("Memory: %ldK total, %ldK free\n", memTotal, memFree);

    // Registering with this object as the user pointer is what lets WindowProcThunk reach the
    // instance.
    if (!sys.RegisterClass(kWindowClass, &EngineImpl::WindowProcThunk, this)) {
        PostError("Can't register window class");
        return false;
    }
    classRegistered_ = true;

    // Placements of both modes. The windowed frame is centred on the
    // desktop; the client area sits inside it.
    platform::DesktopMode desk = sys.GetDesktopMode();
    platform::FrameMetrics fm = sys.GetFrameMetrics();
    // Example: canvas 800x600, frame 4x4, caption 20, desktop 1920x1080. That gives outer 808x628
    // and a corner at (556, 226), so the client rect is {560, 250, 1360, 850}.
    int outerW = canvasWidth + 2 * fm.frameWidth;
    int outerH = canvasHeight + 2 * fm.frameHeight + fm.caption;
    int left = (desk.width - outerW) / 2;
    int top = (desk.height - outerH) / 2;
    windowedRect = {left + fm.frameWidth, top + fm.frameHeight + fm.caption,
                    left + fm.frameWidth + canvasWidth,
                    top + fm.frameHeight + fm.caption + canvasHeight};
    fullscreenRect = {0, 0, screenWidth, screenHeight};
    // Inside a parent window the engine is always windowed, at the parent's origin, at canvas
    // size.
    if (parentWindow) {
        windowedRect = {0, 0, canvasWidth, canvasHeight};
        windowed = true;
    }

    platform::WindowParams params;
    params.className = kWindowClass;
    params.title = title;
    params.parent = parentWindow;
    if (parentWindow) {
        params.mode = platform::WindowMode::Child;
        params.rect = windowedRect;
    } else if (windowed) {
        params.mode = platform::WindowMode::Windowed;
        params.rect = windowedRect;
    } else {
        params.mode = platform::WindowMode::Fullscreen;
        params.rect = fullscreenRect;
    }
    window = sys.CreateWindow(params);
    if (!window) {
        PostError("Can't create window");
        return false;
    }
    window->Show();

    sys.BeginTimePeriod();
    timePeriod_ = true;
    Random_Seed(0);
    // Must be set before UpdatePowerStatus, which otherwise reports -2.
    powerReady_ = true;
    UpdatePowerStatus();
    input.Init();

    // Set before InitGraphics so that a failed init still gets ReleaseGraphics for whatever it did
    // set up.
    graphicsStarted_ = true;
    if (!gfx.InitGraphics()) {
        System_Shutdown();
        return false;
    }
    graphicsUp_ = true;

    soundStarted_ = true;
    if (!sound.Init()) {
        System_Shutdown();
        return false;
    }

    System_Log("Init done.\n");

    // The clocks restart after start-up, so the first frame's dt does not include the time spent
    // initialising.
    time = 0.0f;
    t0 = t0fps = sys.GetTime();
    dt = 0;
    cfps = 0;
    fps = 0;

    // The splash runs its own frame loop before Initiate returns.
    if (showSplash) RunSplash();
    return true;
}

// Each step checks its own flag, so this works after a partial start and is harmless when
// repeated.
void EngineImpl::System_Shutdown() {
    auto& sys = platform::Sys();
    System_Log("\nFinishing..");
    if (timePeriod_) {
        sys.EndTimePeriod();
        timePeriod_ = false;
    }
    res.CloseSearch();
    input.ClearQueue();
    if (soundStarted_) {
        sound.Done();
        soundStarted_ = false;
    }
    if (graphicsStarted_) {
        gfx.ReleaseGraphics();
        graphicsStarted_ = false;
        graphicsUp_ = false;
    }
    powerReady_ = false;
    if (window) {
        // The member is cleared before destroying, so nothing reached during destruction sees a
        // half-destroyed window.
        platform::Window* w = window;
        window = nullptr;
        sys.DestroyWindow(w);
        sys.DeleteWindow(w);
    }
    if (classRegistered_) {
        sys.UnregisterClass(kWindowClass);
        classRegistered_ = false;
    }
    System_Log("The End.");
}

void EngineImpl::UpdatePowerStatus() {
    platform::PowerStatus ps;
    // -2 means no status or unusable battery data, -1 means on mains power, and any other value is
    // the battery percent.
    if (!powerReady_ || !platform::Sys().GetPowerStatus(&ps))
        powerStatus = -2;
    else if (ps.acLine == 1)
        powerStatus = -1;
    else if (ps.batteryFlag >= 128)
        powerStatus = -2;
    else
        powerStatus = ps.lifePercent;
}

// ---------------------------------------------------------------------------
// Frame loop

bool EngineImpl::System_Start() {
    if (!window) {
        PostError("System_Start: System_Initiate wasn't called");
        return false;
    }
    if (!frameFunc) {
        PostError("System_Start: No frame function defined");
        return false;
    }
    auto& sys = platform::Sys();
    // Reset so that RunSplash sees only a quit from this run.
    quitSeen_ = false;
    active = true;

    for (;;) {
        // With a parent window the host pumps messages, and each call runs one frame and returns
        // (see below).
        if (!parentWindow) {
            platform::Message msg;
            // Every pending message is dispatched before any frame is considered.
            if (sys.PeekMessage(&msg)) {
                if (msg.id == platform::MSG_QUIT) {
                    quitSeen_ = true;
                    break;
                }
                sys.DispatchMessage(msg);
                continue;
            }
        }

        input.UpdateMouseOver();

        // While inactive, unless told not to suspend, the loop only sleeps 1 ms per pass and runs
        // no frames.
        if (!active && !dontSuspend) {
            sys.Sleep(1);
            continue;
        }

        // Spins until at least 1 ms has passed since the last frame, so dt is never zero.
        do {
            dt = sys.GetTime() - t0;
        } while (dt < 1);

        // Vertical sync asked for but not had: wait out the display's
        // refresh period here instead, carrying the sub-millisecond rest
        // so the rate averages out exactly.
        const int paceHz = gfx.SelfPaceHz();
        bool due;
        // Example at 60 Hz: the period is 16.667 ms. With dt 16 and no carry the frame is not due,
        // so the loop sleeps 1 ms. With dt 17 it is due, and 0.333 is carried (capped at
        // kMaxPaceCarryMs), so the rate averages 60.
        if (paceHz > 0) {
            const double period = 1000.0 / paceHz;
            const double waited = double(dt) + paceCarry_;
            due = waited >= period;
            if (due) {
                paceCarry_ = std::min(waited - period, kMaxPaceCarryMs);
            } else {
                // Sleep out the rest in one go, its last fraction of a
                // millisecond too: the carry keeps the rate exact, and each
                // wake-up costs a round of the window system's events.
                const double rest = period - waited;
                // Rests under 2 ms sleep the minimum of 1 ms.
                sys.Sleep(rest >= 2.0 ? std::uint32_t(rest) : 1u);
                continue;
            }
        } else {
            // With fixedDelta 0 (STATE_FPS zero or negative) every pass is due, since dt is at
            // least 1.
            paceCarry_ = 0.0;
            due = dt >= fixedDelta;
        }

        if (due) {
            delta = float(double(dt) / 1000.0);
            // A step over 0.2 s, such as after a stall, is replaced by the fixed delta or 10 ms,
            // so the game does not jump.
            if (delta > 0.2f)
                delta = fixedDelta ? float(double(fixedDelta) / 1000.0) : 0.01f;
            time += delta;

            // Taken after delta is computed, so the time spent in the frame and render callbacks
            // counts toward the next dt.
            t0 = sys.GetTime();
            // The frame counter is published and reset about once a second, and the power status
            // is refreshed at the same rate.
            if (t0 - t0fps > 1000u) {
                fps = cfps;
                cfps = 0;
                t0fps = t0;
                UpdatePowerStatus();
            } else {
                ++cfps;
            }

            // A frame function the client removed mid-run ends the loop
            // rather than being called through null.
            if (!frameFunc || frameFunc()) break;
            // The frame function returning true ends the loop; rendering follows the frame update.
            if (renderFunc) renderFunc();
            if (parentWindow) break;
            // Events are cleared after each frame so each event is seen by one frame only.
            input.ClearQueue();
        } else if (fixedDelta && dt + 3 < fixedDelta) {
            sys.Sleep(1);
        }
    }

    input.ClearQueue();
    active = false;
    return true;
}

// ---------------------------------------------------------------------------
// Window procedure

std::int64_t EngineImpl::WindowProcThunk(void* user,
                                         const platform::Message& msg) {
    // Recovers the instance from the user pointer registered in System_Initiate.
    return static_cast<EngineImpl*>(user)->WindowProc(msg);
}

std::int64_t EngineImpl::WindowProc(const platform::Message& m) {
    using namespace platform;
    auto& sys = Sys();
    // The key is the low byte of wParam; the pointer position is unpacked from lParam.
    const int key = int(m.wParam & 0xFF);
    const int x = PointX(m.lParam);
    const int y = PointY(m.lParam);

    switch (m.id) {
    case MSG_CREATE:
        return 0;
    case MSG_DESTROY:
        sys.PostQuitMessage(0);
        return 0;
    case MSG_SIZE:
        // Child resizing is passed to graphics only once graphics are up, and only for a restored
        // size.
        if (graphicsUp_ && m.wParam == SIZE_RESTORED)
            gfx.ResizeChildWindow(LowWord(std::uint64_t(m.lParam)),
                                  HighWord(std::uint64_t(m.lParam)));
        return sys.DefWindowProc(m);
    case MSG_ACTIVATE: {
        // Active means a low word other than ACTIVE_NONE and a high word of 0. The focus callbacks
        // fire only on a real change and only once graphics are up.
        bool nowActive =
            LowWord(m.wParam) != ACTIVE_NONE && HighWord(m.wParam) == 0;
        if (graphicsUp_ && nowActive != active) {
            active = nowActive;
            if (active) {
                if (focusGainFunc) focusGainFunc();
            } else if (focusLostFunc) {
                focusLostFunc();
            }
        }
        return 0;
    }
    case MSG_SETCURSOR:
        return 0;  // the engine never sets the cursor
    case MSG_SYSKEYDOWN:
        // An exit callback returning false vetoes the close.
        if (key == vk::F4) {
            if (exitFunc && !exitFunc()) return 0;
            return sys.DefWindowProc(m);
        }
        if (key == vk::RETURN) {
            // Holding the keys would flip the mode at the repeat rate.
            if (!KeyDataWasDown(m.lParam))
                System_SetStateBool(STATE_WINDOWED,
                                    !System_GetStateBool(STATE_WINDOWED));
            return 0;
        }
        // Any other system key is reported as an ordinary key press.
        [[fallthrough]];
    case MSG_KEYDOWN:
        input.BuildEvent(EVENT_KEY_DOWN, key, KeyDataScan(m.lParam),
                         KeyDataWasDown(m.lParam) ? EVENTFLAG_REPEAT : 0, -1,
                         -1, m.chr);
        return 0;
    case MSG_KEYUP:
    case MSG_SYSKEYUP:
        input.BuildEvent(EVENT_KEY_UP, key, KeyDataScan(m.lParam), 0, -1, -1,
                         m.chr);
        return 0;
    case MSG_LBUTTONDOWN:
    case MSG_RBUTTONDOWN:
    case MSG_MBUTTONDOWN: {
        int button = m.id == MSG_LBUTTONDOWN   ? KEY_LBUTTON
                     : m.id == MSG_RBUTTONDOWN ? KEY_RBUTTON
                                               : KEY_MBUTTON;
        // A button press also takes keyboard focus for the window.
        sys.SetFocus(m.window);
        input.BuildEvent(EVENT_BUTTON_DOWN, button, 0, 0, x, y);
        return 0;
    }
    case MSG_LBUTTONDBLCLK:
    case MSG_RBUTTONDBLCLK:
    case MSG_MBUTTONDBLCLK: {
        int button = m.id == MSG_LBUTTONDBLCLK   ? KEY_LBUTTON
                     : m.id == MSG_RBUTTONDBLCLK ? KEY_RBUTTON
                                                 : KEY_MBUTTON;
        // A double click is reported as a second button-down marked with the repeat flag.
        input.BuildEvent(EVENT_BUTTON_DOWN, button, 0, EVENTFLAG_REPEAT, x, y);
        return 0;
    }
    case MSG_LBUTTONUP:
    case MSG_RBUTTONUP:
    case MSG_MBUTTONUP: {
        int button = m.id == MSG_LBUTTONUP   ? KEY_LBUTTON
                     : m.id == MSG_RBUTTONUP ? KEY_RBUTTON
                                             : KEY_MBUTTON;
        input.BuildEvent(EVENT_BUTTON_UP, button, 0, 0, x, y);
        return 0;
    }
    case MSG_MOUSEMOVE:
        input.BuildEvent(EVENT_MOUSE_MOVE, 0, 0, 0, x, y);
        return 0;
    case MSG_MOUSEWHEEL:
        // The wheel is reported in whole notches, so a delta of two WHEEL_DELTA units gives 2.
        input.BuildEvent(EVENT_MOUSE_WHEEL,
                         SignedHighWord(m.wParam) / WHEEL_DELTA, 0, 0, x, y);
        return 0;
    case MSG_SYSCOMMAND:
        // The low four bits are masked off before comparing. A close the exit callback allows
        // marks the engine inactive before default handling.
        if ((m.wParam & 0xFFF0) == SC_CLOSE) {
            if (exitFunc && !exitFunc()) return 0;
            active = false;
        }
        return sys.DefWindowProc(m);
    default:
        return sys.DefWindowProc(m);
    }
}

// ---------------------------------------------------------------------------
// Logo splash

bool EngineImpl::SplashFrame() {
    // Being static, it can serve as a plain callback, so it reaches the engine through g_instance.
    EngineImpl* e = g_instance;
    if (!e) return true;
    e->splashTime_ += e->Timer_GetDelta();
    float t = e->splashTime_;
    // It fades in over 0.25 s, holds until 1.0 s, fades out by 1.25 s and then returns true to end
    // the loop. Example: at t = 0.1 alpha is 102; at t = 1.1 it is 153.
    if (t >= 1.25f) return true;
    float a;
    if (t < 0.25f) a = t * 4.0f * 255.0f;
    else if (t < 1.0f) a = 255.0f;
    else a = (1.0f - (t - 1.0f) * 4.0f) * 255.0f;
    int alpha = int(a);
    if (alpha < 0) alpha = 0;
    if (alpha > 255) alpha = 255;
    // Alpha goes in the top byte over white, so the emblem's own colours show through.
    std::uint32_t col = (std::uint32_t(alpha) << 24) | 0xFFFFFFu;
    for (auto& v : e->splashQuad_.v) v.col = col;
    e->Gfx_BeginScene(0);
    e->Gfx_Clear(0);
    e->Gfx_RenderQuad(&e->splashQuad_);
    e->Gfx_EndScene();
    return false;
}

// The client's callbacks and parent are saved and swapped out; clearing the parent makes the loop
// pump messages and run until the splash ends.
void EngineImpl::RunSplash() {
    platform::Sys().Sleep(200);

    EngineCallback savedFrame = frameFunc;
    EngineCallback savedRender = renderFunc;
    WindowHandle savedParent = parentWindow;
    parentWindow = nullptr;
    frameFunc = &EngineImpl::SplashFrame;
    renderFunc = nullptr;

    const int size = 128;
    std::vector<std::uint32_t> pixels(size * size);
    // A 128x128 emblem is drawn into memory, encoded as a TGA image and loaded as a texture from
    // that buffer.
    platform::DrawEmblem(pixels.data(), size);
    std::vector<std::uint8_t> image =
        platform::EncodeTga(pixels.data(), size, size);
    splashTex_ = Texture_Load(reinterpret_cast<const char*>(image.data()),
                              std::uint32_t(image.size()), false);

    // A 128-pixel square centred on the screen, mapped over the whole texture.
    float x1 = float(screenWidth / 2 - 64), y1 = float(screenHeight / 2 - 64);
    float x2 = float(screenWidth / 2 + 64), y2 = float(screenHeight / 2 + 64);
    const float xs[4] = {x1, x2, x2, x1};
    const float ys[4] = {y1, y1, y2, y2};
    const float us[4] = {0, 1, 1, 0};
    const float vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        splashQuad_.v[i] = Vertex{xs[i], ys[i], 0.5f, 0xFFFFFFFFu, us[i], vs[i]};
    }
    splashQuad_.tex = splashTex_;
    splashQuad_.blend = BLEND_ALPHA_BLEND;
    splashTime_ = 0.0f;

    System_Start();

    if (splashTex_) Texture_Free(splashTex_);
    splashTex_ = 0;
    parentWindow = savedParent;
    frameFunc = savedFrame;
    renderFunc = savedRender;

    // Closing the window during the splash must still end the program's
    // own loop, which would otherwise run on without a window.
    if (quitSeen_) platform::Sys().PostQuitMessage(0);
}

// ---------------------------------------------------------------------------
// Launch and snapshot

bool EngineImpl::System_Launch(const char* target) {
    if (!target || !*target) return false;
    return platform::Sys().OpenWithShell(target);
}

void EngineImpl::System_Snapshot(const char* fileName) {
    char path[260];
    if (!fileName) {
        int count = 0;
        for (char* f = Resource_EnumFiles("shot???.bmp"); f;
             f = Resource_EnumFiles(nullptr))
            ++count;
        char name[32];
        std::snprintf(name, sizeof(name), "shot%03d.bmp", count);
        CopyText(path, sizeof(path), Resource_MakePath(name));
    } else {
        CopyText(path, sizeof(path), Resource_MakePath(fileName));
    }
    // An empty path writes no snapshot.
    if (!path[0]) return;
    gfx.Snapshot(path);
}

// ---------------------------------------------------------------------------
// States

void EngineImpl::System_SetStateBool(EngineBoolState state, bool value) {
    switch (state) {
    case STATE_WINDOWED:
        // A mode switch is refused while a scene is open or inside a parent window. Before the
        // device exists, or when nothing changes, the value is only stored.
        if (gfx.SceneOpen() || parentWindow) return;
        if (!gfx.HasDevice() || value == windowed) {
            windowed = value;
            return;
        }
        gfx.SwitchWindowed(value);
        return;
    case STATE_ZBUFFER:
        // The z-buffer can be chosen only before the device exists.
        if (!gfx.HasDevice()) zbuffer = value;
        return;
    case STATE_TEXTURE_FILTER:
        textureFilter = value;
        if (gfx.HasDevice()) gfx.ApplyTextureFilter();
        return;
    case STATE_USE_SOUND:
        // Sound is started or stopped at once only after the window exists; before that the choice
        // is only stored for start-up.
        if (useSound == value) return;
        useSound = value;
        if (window) {
            if (value) {
                soundStarted_ = true;
                sound.Init();
            } else {
                sound.Done();
            }
        }
        return;
    case STATE_DONT_SUSPEND:
        dontSuspend = value;
        return;
    case STATE_SPARE_FLAG:
        spareFlag = value;
        return;
    case STATE_SHOW_SPLASH:
        showSplash = value;
        return;
    }
}

void EngineImpl::System_SetStateFunc(EngineFuncState state,
                                     EngineCallback value) {
    switch (state) {
    case STATE_FRAME_FUNC: frameFunc = value; return;
    case STATE_RENDER_FUNC: renderFunc = value; return;
    case STATE_FOCUS_LOST_FUNC: focusLostFunc = value; return;
    case STATE_FOCUS_GAIN_FUNC: focusGainFunc = value; return;
    case STATE_GFX_RESTORE_FUNC: gfxRestoreFunc = value; return;
    case STATE_EXIT_FUNC: exitFunc = value; return;
    }
}

void EngineImpl::System_SetStateHwnd(EngineHwndState state,
                                     WindowHandle value) {
    // The parent can be set only before the window is created.
    if (state == STATE_HWND_PARENT && !window) parentWindow = value;
}

void EngineImpl::System_SetStateInt(EngineIntState state, int value) {
    switch (state) {
    case STATE_SCREEN_WIDTH:
        // Screen and canvas sizes are fixed once the device exists.
        if (!gfx.HasDevice()) screenWidth = value;
        return;
    case STATE_SCREEN_HEIGHT:
        if (!gfx.HasDevice()) screenHeight = value;
        return;
    case STATE_SCREEN_BPP:
        if (!gfx.HasDevice()) screenBpp = value;
        return;
    case STATE_CANVAS_WIDTH:
        if (!gfx.HasDevice()) canvasWidth = value;
        return;
    case STATE_CANVAS_HEIGHT:
        if (!gfx.HasDevice()) canvasHeight = value;
        return;
    case STATE_SAMPLE_RATE:
        // The sample rate can change only before sound is loaded.
        if (!sound.Loaded()) sampleRate = value;
        return;
    case STATE_FX_VOLUME:
        fxVolume = value;
        sound.ApplyVolumes();
        return;
    case STATE_MUSIC_VOLUME:
        musicVolume = value;
        sound.ApplyVolumes();
        return;
    case STATE_STREAM_VOLUME:
        streamVolume = value;
        sound.ApplyVolumes();
        return;
    case STATE_FPS: {
        // Example: 60 gives a fixed delta of 1000 / 60 = 16 ms, and zero or a negative value gives
        // 0. The device is told only when the sign changes between negative and non-negative.
        if (gfx.SceneOpen()) return;
        int old = fpsSetting;
        if (gfx.HasDevice() && ((old < 0) != (value < 0)))
            gfx.FpsChanged(old, value);
        fpsSetting = value;
        fixedDelta = value > 0 ? unsigned(1000 / value) : 0u;
        return;
    }
    case STATE_POWER_STATUS:
        return;  // read only
    }
}

void EngineImpl::System_SetStateString(EngineStringState state,
                                       const char* value) {
    switch (state) {
    case STATE_ICON:
        // Kept as given: it may be a resource number rather than a text.
        icon = value;
        if (window) platform::Sys().SetWindowIcon(window);
        return;
    case STATE_TITLE:
        CopyText(title, sizeof(title), value ? value : "");
        if (window) window->SetTitle(title);
        return;
    case STATE_INI_FILE:
    case STATE_LOG_FILE: {
        char* target = state == STATE_INI_FILE ? iniFile : logFile;
        // Cleared first, so a null or refused name turns the setting off.
        target[0] = 0;
        if (!value) return;
        const char* full = Resource_MakePath(value);
        // A name that does not fit is refused rather than cut to the name
        // of some other file.
        if (!full || !full[0] || std::strlen(full) >= sizeof(iniFile)) return;
        CopyText(target, sizeof(iniFile), full);
        // Setting a log file empties it, and a file that cannot be opened turns logging off.
        if (state == STATE_LOG_FILE) {
            FILE* f = std::fopen(logFile, "w");
            if (f) std::fclose(f);
            else logFile[0] = 0;
        }
        return;
    }
    }
}

bool EngineImpl::System_GetStateBool(EngineBoolState state) {
    switch (state) {
    case STATE_WINDOWED: return windowed;
    case STATE_ZBUFFER: return zbuffer;
    case STATE_TEXTURE_FILTER: return textureFilter;
    case STATE_USE_SOUND: return useSound;
    case STATE_DONT_SUSPEND: return dontSuspend;
    case STATE_SPARE_FLAG: return spareFlag;
    case STATE_SHOW_SPLASH: return showSplash;
    }
    return false;
}

EngineCallback EngineImpl::System_GetStateFunc(EngineFuncState state) {
    switch (state) {
    case STATE_FRAME_FUNC: return frameFunc;
    case STATE_RENDER_FUNC: return renderFunc;
    case STATE_FOCUS_LOST_FUNC: return focusLostFunc;
    case STATE_FOCUS_GAIN_FUNC: return focusGainFunc;
    case STATE_GFX_RESTORE_FUNC: return gfxRestoreFunc;
    case STATE_EXIT_FUNC: return exitFunc;
    }
    return nullptr;
}

WindowHandle EngineImpl::System_GetStateHwnd(EngineHwndState state) {
    switch (state) {
    case STATE_HWND: return window;
    case STATE_HWND_PARENT: return parentWindow;
    }
    return nullptr;
}

int EngineImpl::System_GetStateInt(EngineIntState state) {
    switch (state) {
    case STATE_SCREEN_WIDTH: return screenWidth;
    case STATE_SCREEN_HEIGHT: return screenHeight;
    case STATE_SCREEN_BPP: return screenBpp;
    case STATE_SAMPLE_RATE: return sampleRate;
    case STATE_FX_VOLUME: return fxVolume;
    case STATE_MUSIC_VOLUME: return musicVolume;
    case STATE_STREAM_VOLUME: return streamVolume;
    case STATE_FPS: return fpsSetting;
    case STATE_POWER_STATUS: return powerStatus;
    case STATE_CANVAS_WIDTH: return canvasWidth;
    case STATE_CANVAS_HEIGHT: return canvasHeight;
    }
    return 0;
}

const char* EngineImpl::System_GetStateString(EngineStringState state) {
    switch (state) {
    case STATE_ICON: return icon;
    case STATE_TITLE: return title;
    // An unset name is returned as null rather than as an empty string.
    case STATE_INI_FILE: return iniFile[0] ? iniFile : nullptr;
    case STATE_LOG_FILE: return logFile[0] ? logFile : nullptr;
    }
    return nullptr;
}
