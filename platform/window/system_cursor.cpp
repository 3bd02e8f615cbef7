#include "platform/window/system_cursor.h"

#include <SDL.h>

#include <map>
#include <vector>

namespace platform {

namespace {

struct State {
    int count = 0;
    const AniCursor* current = nullptr;
    std::uint32_t startMs = 0;
    bool started = false;
    int frame = -1;
    // SDL cursors per (cursor, frame), made on first use.
    std::map<std::pair<const AniCursor*, int>, SDL_Cursor*> made;
    SDL_Cursor* shown = nullptr;
    int shownVisibility = -1;
};

State& S() {
    static State s;
    return s;
}

bool VideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

SDL_Cursor* MakeCursor(const AniCursor* c, int frame) {
    auto key = std::make_pair(c, frame);
    auto it = S().made.find(key);
    if (it != S().made.end()) return it->second;
    const CursorFrame& f = c->frames[std::size_t(frame)];
    SDL_Cursor* cur = nullptr;
    if (int(f.pixels.size()) == c->width * c->height) {
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(f.pixels.data()), c->width, c->height,
            32, c->width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surf) {
            cur = SDL_CreateColorCursor(surf, f.hotX, f.hotY);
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
    if (s.current && s.frame >= 0) want = MakeCursor(s.current, s.frame);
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
