// Process helpers of the window layer.
#pragma once

#include <string>

namespace platform {

// Full path of an executable found on PATH, or empty.
std::string FindProgram(const char* name);

// Starts `program` with exactly one argument, detached from this process
// (no shell involved). True when the program was started.
bool SpawnDetached(const char* program, const char* argument);

// Opens a file or URL with xdg-open; true when xdg-open was started.
bool OpenWithXdgOpen(const char* target);

}  // namespace platform
