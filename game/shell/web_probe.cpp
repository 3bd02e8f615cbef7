// What a browser test may ask of the running page: the screen on show, and
// the engine's launch of a target as the game would ask for it.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "game/shell/shell.h"

extern "C" EMSCRIPTEN_KEEPALIVE int sj_web_screen() { return int(currentScreen); }

extern "C" EMSCRIPTEN_KEEPALIVE int sj_web_launch(const char* target) {
    return engine && engine->System_Launch(target) ? 1 : 0;
}
#endif
