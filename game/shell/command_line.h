// The program's command line.
#pragma once

#include <string>

// Exit codes of the program.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // the game could not start
constexpr int kExitUsage = 2;    // the command line was wrong

struct CommandLine {
    enum class Action { Play, Help, Version, Wrong };
    Action action = Action::Play;
    int windowed = -1;   // -1: as saved; 0 full screen, 1 a window (this run)
    std::string wrong;   // the argument that was not understood
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// What --help prints, --version prints, and what a wrong argument prints.
std::string HelpText();
std::string VersionText();
std::string WrongArgumentText(const std::string& argument);
