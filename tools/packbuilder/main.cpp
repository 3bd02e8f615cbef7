// sj_packbuilder: packs files into a resource pack the engine reads and
// writes the matching list file.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pack_writer.h"

namespace fs = std::filesystem;

namespace {

// Usage text printed to stdout for -h or --help, and appended to stderr before exit code 2 on any
// argument error.
const char kUsage[] =
    "usage: sj_packbuilder [options] OUT.pak INPUT...\n"
    "\n"
    "Packs files into a ZIP resource pack: every member sits at the archive's\n"
    "root under its own file name, deflated, and encrypted with the traditional\n"
    "PKWARE password when one is given. The same inputs always give the same\n"
    "bytes: members are ordered by name (the --first one leading) and carry a\n"
    "fixed time stamp.\n"
    "\n"
    "INPUT is a file, or a folder whose files are all packed (subfolders and\n"
    "hidden files, those starting with '.', are left out). Folders for OUT.pak\n"
    "and the list file are made as needed; both are replaced whole or not at all.\n"
    "\n"
    "options:\n"
    "  --password P        encrypt every member with password P\n"
    "  --password-file F   take the password from the first line of file F\n"
    "  --list FILE         also write FILE: the member names, one per line,\n"
    "                      in pack order\n"
    "  --first NAME        put member NAME first in the pack and the list (the\n"
    "                      game uses the first list line for missing names)\n"
    "  --store             store members instead of deflating them\n"
    "  -q, --quiet         print nothing but errors\n"
    "  -h, --help          print this text\n"
    "\n"
    "Member names are compared without regard to case by the engine, so two\n"
    "inputs whose names differ only in case are refused.\n"
    "\n"
    "example:\n"
    "  sj_packbuilder --password secret --list out/data.cfg --first check.png \\\n"
    "      out/data.pak art/static\n";

// One file to pack: name is the member name used for sorting, the duplicate check, the pack and
// the list; path is where its bytes are read.
struct Input {
    std::string name;
    fs::path path;
};

// Converts each byte through unsigned char, because std::toupper on a negative char is undefined;
// used only for the case-blind name comparison.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Appends one Input per regular file; a folder is read one level deep only, and its entries come
// in unspecified order, so main sorts afterwards. Returns false with error set when the path is
// missing, is neither folder nor regular file, or its folder cannot be listed.
bool CollectInput(const std::string& arg, std::vector<Input>& inputs, std::string& error) {
    std::error_code ec;
    const fs::path p(arg);
    const auto st = fs::status(p, ec);
    // Passing ec makes a bad path report an error instead of throwing.
    if (ec || !fs::exists(st)) {
        error = "no such file or folder: " + arg;
        return false;
    }
    if (fs::is_directory(st)) {
        for (const auto& entry : fs::directory_iterator(p, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.empty() || name[0] == '.') continue;
            if (!entry.is_regular_file(ec)) continue;
            inputs.push_back({name, entry.path()});
        }
        // An error met while listing fails the whole input rather than packing part of the folder.
        if (ec) {
            error = "cannot read folder " + arg + ": " + ec.message();
            return false;
        }
        return true;
    }
    if (!fs::is_regular_file(st)) {
        error = "not a regular file: " + arg;
        return false;
    }
    // The member name drops the folder, so inputs from different folders can collide; main checks
    // for that.
    inputs.push_back({p.filename().string(), p});
    return true;
}

// Takes only the first line, stripping a trailing CR so a file saved with CRLF gives the same
// password. An empty first line leaves the password empty, which means no encryption.
bool ReadPasswordFile(const std::string& path, std::string& password, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open password file " + path;
        return false;
    }
    std::getline(in, password);
    if (!password.empty() && password.back() == '\r') password.pop_back();
    return true;
}

// Returns 1 so callers can write "return Fail(...)"; usage errors return 2 instead.
int Fail(const std::string& message) {
    std::fprintf(stderr, "sj_packbuilder: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    packwriter::Options options;
    std::string listPath, first, passwordFile;
    bool quiet = false;
    std::vector<std::string> positional;

    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Consumes the next argument; a missing value exits with 2 here, since the lambda cannot
        // return from main.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sj_packbuilder: %s needs a value\n%s", what, kUsage);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--password") {
            options.password = value("--password");
        } else if (a == "--password-file") {
            passwordFile = value("--password-file");
        } else if (a == "--list") {
            listPath = value("--list");
        } else if (a == "--first") {
            first = value("--first");
        } else if (a == "--store") {
            options.deflate = false;
        } else if (a == "-q" || a == "--quiet") {
            quiet = true;
        } else if (a == "--") {
            for (++i; i < argc; ++i) positional.emplace_back(argv[i]);
        } else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "sj_packbuilder: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        } else {
            positional.push_back(a);
        }
    }
    // positional[0] is the pack; the rest are inputs.
    if (positional.size() < 2) {
        std::fprintf(stderr, "sj_packbuilder: give the pack and at least one input\n%s", kUsage);
        return 2;
    }
    std::string error;
    // Read after all options are parsed, so the file's password replaces any --password regardless
    // of argument order.
    if (!passwordFile.empty() && !ReadPasswordFile(passwordFile, options.password, error))
        return Fail(error);

    const std::string outPath = positional[0];
    std::vector<Input> inputs;
    for (std::size_t i = 1; i < positional.size(); ++i)
        if (!CollectInput(positional[i], inputs, error)) return Fail(error);

    // The member equal to first sorts ahead of all others, the rest by byte order; e.g.
    // first=check.png with a.png, check.png, z.png gives check.png, a.png, z.png.
    std::sort(inputs.begin(), inputs.end(), [&](const Input& a, const Input& b) {
        const bool af = a.name == first, bf = b.name == first;
        if (af != bf) return af;
        return a.name < b.name;
    });
    // If no input bears that name, nothing sorts ahead and inputs[0] differs, so the name is
    // refused.
    if (!first.empty() && (inputs.empty() || inputs[0].name != first))
        return Fail("--first names a member that is not packed: " + first);
    // Pairwise check of upper-cased names; e.g. Logo.PNG and logo.png are refused, as is the same
    // file given twice.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        for (std::size_t j = i + 1; j < inputs.size(); ++j) {
            if (Upper(inputs[i].name) == Upper(inputs[j].name))
                return Fail("two inputs share the member name " + inputs[i].name +
                            " (" + inputs[i].path.string() + ", " +
                            inputs[j].path.string() + ")");
        }
    }

    std::vector<packwriter::Member> members;
    members.reserve(inputs.size());
    std::string list;
    for (const Input& in : inputs) {
        packwriter::Member m;
        m.name = in.name;
        if (!packwriter::ReadFile(in.path.string(), m.data, error)) return Fail(error);
        // Looks at the fourth character from the end: "check.png" gives '.', "readme" gives 'a'
        // and warns, and names shorter than 4 always warn. The member is packed anyway.
        const auto dot = m.name.size() >= 4 ? m.name[m.name.size() - 4] : '\0';
        if (dot != '.' && !quiet)
            std::fprintf(stderr,
                         "sj_packbuilder: warning: %s has no 3-letter extension "
                         "(asset names drop the last 4 characters)\n",
                         m.name.c_str());
        // The list follows pack order, each name ending with a newline, including the last.
        list += m.name;
        list += '\n';
        members.push_back(std::move(m));
    }

    // Output folders are made as needed, as a build step expects.
    for (const std::string& out : {outPath, listPath}) {
        const fs::path parent = fs::path(out).parent_path();
        std::error_code ec;
        // create_directories returns false both when the folder already exists and on failure;
        // only ec tells them apart. An empty listPath is skipped.
        if (!out.empty() && !parent.empty() && !fs::create_directories(parent, ec) && ec)
            return Fail("cannot create folder " + parent.string() + ": " + ec.message());
    }
    // The pack is written before the list, so a failed list write leaves the new pack in place.
    if (!packwriter::WriteArchive(outPath, members, options, error)) return Fail(error);
    if (!listPath.empty() && !packwriter::WriteFileAtomically(listPath, list, error))
        return Fail(error);
    // The summary goes to stdout; warnings and errors go to stderr.
    if (!quiet)
        std::printf("sj_packbuilder: %zu member(s) -> %s\n", members.size(), outPath.c_str());
    return 0;
}
