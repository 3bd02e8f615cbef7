// The program's command line: what each argument asks for, and the texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/command_line.h"

namespace {

// Puts the program name in front as argv[0], as a real launch does, so the cases list only the
// arguments that follow it.
CommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "shutterjam");
    return ParseCommandLine(int(args.size()), args.data());
}

// Each case gives the expected action, the windowed value (-1 unset, 1 windowed, 0 fullscreen) and
// the argument that should be reported as wrong.
TEST(CommandLineTest, EachArgumentAndTheirMixes) {
    using A = CommandLine::Action;
    struct Case {
        std::vector<const char*> args;
        A action;
        int windowed;
        const char* wrong;
    };
    // The table fixes the rules. The later of --windowed and --fullscreen wins, and --help wins
    // over an unknown argument before it. --version still records the window choice. The first
    // unknown argument is the one reported, so "extra" beats "--more", and an empty argument is
    // wrong as well.
    const Case cases[] = {
        {{}, A::Play, -1, ""},
        {{"--windowed"}, A::Play, 1, ""},
        {{"--fullscreen"}, A::Play, 0, ""},
        {{"--fullscreen", "--windowed"}, A::Play, 1, ""},  // the last one counts
        {{"--windowed", "--fullscreen"}, A::Play, 0, ""},
        {{"--help"}, A::Help, -1, ""},
        {{"-h"}, A::Help, -1, ""},
        {{"--bogus", "--help"}, A::Help, -1, ""},
        {{"--version"}, A::Version, -1, ""},
        {{"--version", "--windowed"}, A::Version, 1, ""},
        {{"--bogus"}, A::Wrong, -1, "--bogus"},
        {{"--windowed", "extra", "--more"}, A::Wrong, 1, "extra"},
        {{"--window"}, A::Wrong, -1, "--window"},
        {{"-windowed"}, A::Wrong, -1, "-windowed"},
        {{""}, A::Wrong, -1, ""},
    };
    for (const Case& c : cases) {
        std::string line;
        // Each argument is quoted in the trace so that an empty one stays visible.
        for (const char* a : c.args) line += std::string(" '") + a + "'";
        SCOPED_TRACE(line);
        const CommandLine cl = Parse(c.args);
        EXPECT_EQ(cl.action, c.action);
        EXPECT_EQ(cl.windowed, c.windowed);
        EXPECT_EQ(cl.wrong, c.wrong);
    }
}

TEST(CommandLineTest, NoArgumentsAtAll) {
    // With argc 0 the null argv must not be read, and the result is still Play.
    EXPECT_EQ(ParseCommandLine(0, nullptr).action, CommandLine::Action::Play);
    const char* onlyName[] = {"shutterjam", nullptr};
    EXPECT_EQ(ParseCommandLine(1, onlyName).action, CommandLine::Action::Play);
}

TEST(CommandLineTest, TextsNameEveryOptionAndTheVersion) {
    const std::string help = HelpText();
    for (const char* option : {"--windowed", "--fullscreen", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // rfind at 0 checks that the help text begins with the usage line.
    EXPECT_EQ(help.rfind("Usage: shutterjam", 0), 0u);
    // SJ_TEST_VERSION is a string literal joined at compile time into the expected text.
    EXPECT_EQ(VersionText(), "shutterjam " SJ_TEST_VERSION "\n");
    const std::string wrong = WrongArgumentText("--nope");
    EXPECT_NE(wrong.find("'--nope'"), std::string::npos);
    EXPECT_NE(wrong.find("--help"), std::string::npos);
}

}  // namespace
