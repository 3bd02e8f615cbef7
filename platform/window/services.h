// Process helpers of the window layer.
#pragma once

#include <string>

namespace platform {

// Where a program's own files lie (its data folder among them), ending in
// '/'. That is the executable's folder, except for a copy installed under a
// prefix (<prefix>/bin/NAME or <prefix>/games/NAME): its files are in the
// first of <prefix>/share/NAME/ and <prefix>/share/games/NAME/ that exists.
// Links are followed first, so a link to the program finds its files.
struct ProgramFolder {
    std::string path;        // empty when the executable cannot be found
    bool installed = false;  // found under share/
};
ProgramFolder FindProgramFolder(const std::string& executable);
// The same for this process's executable.
ProgramFolder FindProgramFolder();

// Full path of an executable found on PATH, or empty.
std::string FindProgram(const char* name);

// Starts `program` with exactly one argument, detached from this process
// (no shell involved). True when the program was started.
bool SpawnDetached(const char* program, const char* argument);

// Opens a file or URL with xdg-open; true when xdg-open was started.
bool OpenWithXdgOpen(const char* target);

}  // namespace platform
