// What a browser test may ask the running page: the screen on show.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "game/shell/shell.h"

extern "C" EMSCRIPTEN_KEEPALIVE int sj_web_screen() { return int(currentScreen); }
#endif
