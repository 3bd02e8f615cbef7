#include "game/shell/report.h"

#include <cstdarg>
#include <cstdio>

#include "engine/engine.h"
#include "game/shell/shell.h"
#include "platform/window/window.h"

namespace {

constexpr const char* kLogName = "shutterjam.log";

void Format(char (&out)[1024], const char* format, va_list ap) {
    std::vsnprintf(out, sizeof(out), format ? format : "", ap);
}

}  // namespace

std::string SaveFolder() {
    if (!engine) return {};
    const char* p = engine->Resource_MakePath("data");
    return p ? std::string(p) : std::string();
}

bool Log_Start() {
    if (!engine) return false;
    const std::string path = SaveFolder() + "/" + kLogName;
    engine->System_SetStateString(STATE_LOG_FILE, path.c_str());
    return engine->System_GetStateString(STATE_LOG_FILE) != nullptr;
}

void Log_Line(const char* format, ...) {
    char text[1024];
    va_list ap;
    va_start(ap, format);
    Format(text, format, ap);
    va_end(ap);
    if (engine) engine->System_Log("%s", text);
}

void TellPlayer(const char* format, ...) {
    char text[1024];
    va_list ap;
    va_start(ap, format);
    Format(text, format, ap);
    va_end(ap);
    if (engine) engine->System_Log("%s", text);
    std::fprintf(stderr, "shutterjam: %s\n", text);
    const char* title = GetText("Shutter_Jam");
    platform::Sys().ShowMessageBox(title[0] ? title : "Shutter Jam", text);
}
