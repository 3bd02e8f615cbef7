// Shutter Jam: the executable's entry.
#include <cstdio>

#include "game/shell/command_line.h"
#include "game/shell/shell.h"

// Only Play reaches the game. Help and Version count a failed flush of stdout as a failure. A
// wrong argument exits with kExitUsage without starting anything.
int main(int argc, char** argv) {
    const CommandLine cl = ParseCommandLine(argc, argv);
    switch (cl.action) {
    case CommandLine::Action::Help:
        std::fputs(HelpText().c_str(), stdout);
        return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
    case CommandLine::Action::Version:
        std::fputs(VersionText().c_str(), stdout);
        return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
    case CommandLine::Action::Wrong:
        std::fputs(WrongArgumentText(cl.wrong).c_str(), stderr);
        return kExitUsage;
    case CommandLine::Action::Play:
        break;
    }
    // A nonzero result from GameMain becomes kExitFailure. A windowed value of -1 keeps the saved
    // window mode.
    return GameMain(cl.windowed) == 0 ? kExitOk : kExitFailure;
}
