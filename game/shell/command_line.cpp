/*
 * Turns the program's arguments into a single CommandLine. A help flag returns at once with a
 * fresh result. --windowed and --fullscreen set the mode for this run, and the later one wins. The
 * first unknown argument is kept for the usage message. The text functions build what main prints
 * for each action.
 */
#include "game/shell/command_line.h"

#include <cstring>

#ifndef SJ_VERSION
// When the build does not define SJ_VERSION, --version prints "shutterjam 0".
#define SJ_VERSION "0"
#endif

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine cl;
    // A null argv entry ends the scan early.
    for (int i = 1; i < argc && argv[i]; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            // Also resets windowed and wrong, so help is the whole result.
            cl = {};
            cl.action = CommandLine::Action::Help;
            return cl;  // help wins over everything else on the line
        }
        // A later --version replaces a Wrong action. "-x --version" prints the version, while
        // "--version -x" reports -x.
        if (std::strcmp(a, "--version") == 0) {
            cl.action = CommandLine::Action::Version;
        } else if (std::strcmp(a, "--windowed") == 0) {
            cl.windowed = 1;
        } else if (std::strcmp(a, "--fullscreen") == 0) {
            cl.windowed = 0;
        } else if (cl.action != CommandLine::Action::Wrong) {
            cl.action = CommandLine::Action::Wrong;
            cl.wrong = a;
        }
    }
    return cl;
}

std::string HelpText() {
    return "Usage: shutterjam [OPTION]...\n"
           "Run a photo studio for thirty days.\n"
           "\n"
           "  --windowed     play in a window this time\n"
           "  --fullscreen   play full screen this time\n"
           "  --help         show this help and exit\n"
           "  --version      show the version and exit\n"
           "\n"
           "Without an option the game starts the way it was last set in its\n"
           "options. Settings and players are kept in $XDG_DATA_HOME/shutterjam/\n"
           "(~/.local/share/shutterjam/) unless the game's own data folder is\n"
           "writable; the log, shutterjam.log, is kept there too.\n"
           "\n"
           "Exit status: 0 when the game ended normally, 1 when it could not\n"
           "start, 2 when the command line was wrong.\n";
}

std::string VersionText() { return "shutterjam " SJ_VERSION "\n"; }

std::string WrongArgumentText(const std::string& argument) {
    return "shutterjam: unrecognized option '" + argument +
           "'\nTry 'shutterjam --help' for more information.\n";
}
