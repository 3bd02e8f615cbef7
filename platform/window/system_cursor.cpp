/*
 * Keeps one process-wide state for the pointer (its display count, the animated cursor, its start
 * time and frame) and mirrors it onto SDL through Apply, which showing, setting and stepping all
 * end with. Apply turns the current cursor's frame into an SDL cursor through MakeCursor, which
 * builds each frame at each enlargement once and caches it. SDL is touched only while its video
 * part is initialized; until then, calls change the state alone. ResetSystemCursors frees the
 * cache and clears the state.
 */
#include "platform/window/system_cursor.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "platform/window/window.h"

namespace platform {

namespace {

struct State {
    // Starts at 0, so the pointer shows until the first hide.
    int count = 0;
    const AniCursor* current = nullptr;
    std::uint32_t startMs = 0;
    bool started = false;
    int frame = -1;
    // SDL cursors per (cursor, frame, enlargement), made on first use.
    std::map<std::tuple<const AniCursor*, int, int>, SDL_Cursor*> made;
    SDL_Cursor* shown = nullptr;
    // -1 matches neither SDL value, so the first Apply always calls SDL_ShowCursor.
    int shownVisibility = -1;
};

State& S() {
    static State s;
    return s;
}

bool VideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// The pointer grows with a window that shows the picture enlarged, so it
// keeps its size against the picture; never beyond 256 pixels.
int CursorScale(const AniCursor* c) {
    int scale = Sys().PictureScale();
    const int side = std::max(c->width, c->height);
    while (scale > 1 && side * scale > 256) --scale;
    return std::max(scale, 1);
}

SDL_Cursor* MakeCursor(const AniCursor* c, int frame, int scale) {
    auto key = std::make_tuple(c, frame, scale);
    auto it = S().made.find(key);
    if (it != S().made.end()) return it->second;
    const CursorFrame& f = c->frames[std::size_t(frame)];
    SDL_Cursor* cur = nullptr;
    // A frame whose pixel count doesn't match the cursor size gets no SDL cursor. The null is
    // cached too, so it is not rebuilt, and Apply falls back to the default arrow.
    if (int(f.pixels.size()) == c->width * c->height) {
        const int w = c->width * scale, h = c->height * scale;
        std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
        // Nearest-neighbour enlargement: each source pixel fills a scale-by-scale block.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                    f.pixels[std::size_t(y / scale) * std::size_t(c->width) + std::size_t(x / scale)];
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(
            pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surf) {
            // The hot spot sits in the middle of its enlarged pixel.
            cur = SDL_CreateColorCursor(surf, std::min(f.hotX * scale + scale / 2, w - 1),
                                        std::min(f.hotY * scale + scale / 2, h - 1));
            SDL_FreeSurface(surf);
        }
    }
    S().made[key] = cur;
    return cur;
}

// Brings SDL in line with the state, when there is an SDL display at all.
void Apply() {
    State& s = S();
    if (!VideoUp()) {
        // SDL frees its cursors when its video part ends.
        s.made.clear();
        s.shown = nullptr;
        s.shownVisibility = -1;
        return;
    }
    const int visible = s.count >= 0 ? SDL_ENABLE : SDL_DISABLE;
    if (visible != s.shownVisibility) {
        SDL_ShowCursor(visible);
        s.shownVisibility = visible;
    }
    SDL_Cursor* want = nullptr;
    if (s.current && s.frame >= 0)
        want = MakeCursor(s.current, s.frame, CursorScale(s.current));
    if (!want) want = SDL_GetDefaultCursor();
    if (want && want != s.shown) {
        SDL_SetCursor(want);
        s.shown = want;
    }
}

}  // namespace

int ShowSystemCursor(bool show) {
    S().count += show ? 1 : -1;
    Apply();
    return S().count;
}

int SystemCursorCount() { return S().count; }

void SetSystemCursor(const AniCursor* cursor) {
    State& s = S();
    // A cursor with no frames or no steps counts as null; setting the cursor already in use keeps
    // its animation running.
    if (cursor && (cursor->frames.empty() || cursor->steps.empty())) cursor = nullptr;
    if (cursor != s.current) {
        s.current = cursor;
        s.started = false;
        s.frame = cursor ? cursor->steps[0].frame : -1;
    }
    Apply();
}

const AniCursor* CurrentSystemCursor() { return S().current; }

void StepSystemCursor(std::uint32_t nowMs) {
    State& s = S();
    if (!s.current) return;
    // The first step after a change fixes the start time, so the animation begins at its first
    // step. Unsigned subtraction keeps the elapsed time right across clock wraparound.
    if (!s.started) {
        s.started = true;
        s.startMs = nowMs;
    }
    const int step = s.current->StepAt(nowMs - s.startMs);
    s.frame = s.current->steps[std::size_t(step)].frame;
    Apply();
}

int CurrentSystemCursorFrame() { return S().frame; }

void ResetSystemCursors() {
    State& s = S();
    const bool video = VideoUp();
    // The default is made current before freeing, so SDL is not left on a freed cursor. With video
    // down nothing is freed here, as SDL has already freed them.
    if (video && s.shown) SDL_SetCursor(SDL_GetDefaultCursor());
    for (auto& [key, cur] : s.made)
        if (cur && video) SDL_FreeCursor(cur);
    s.made.clear();
    s.shown = nullptr;
    s.current = nullptr;
    s.frame = -1;
    s.started = false;
    s.shownVisibility = -1;
}

}  // namespace platform
