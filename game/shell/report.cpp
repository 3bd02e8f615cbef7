/*
 * Keeps the game's log through the engine's log file and reports failures to the player. Log_Start
 * makes the save folder if needed and points the engine's log there, so it needs the engine to
 * exist. Log_Line and TellPlayer format into a 1024-byte buffer, cutting longer text, and skip the
 * log while the engine is null.
 */
#include "game/shell/report.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "game/shell/save_folder.h"
#include "game/shell/shell.h"
#include "platform/window/window.h"

namespace {

constexpr const char* kLogName = "shutterjam.log";

void Format(char (&out)[1024], const char* format, va_list ap) {
    std::vsnprintf(out, sizeof(out), format ? format : "", ap);
}

}  // namespace

bool Log_Start() {
    if (!engine) return false;
    const std::string folder = SaveFolder();
    std::error_code ec;  // a user's folder may not exist yet
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + kLogName;
    engine->System_SetStateString(STATE_LOG_FILE, path.c_str());
    // A null state string coming back is taken to mean that the log file could not be set.
    if (!engine->System_GetStateString(STATE_LOG_FILE)) return false;
    Log_Line("Settings and saves: %s", folder.c_str());
    return true;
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
    // An empty translated title falls back to the fixed name.
    platform::Sys().ShowMessageBox(title[0] ? title : "Shutter Jam", text);
}
