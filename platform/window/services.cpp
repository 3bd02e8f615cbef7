// Services of the window layer that do not depend on SDL: the facts for the
// log and opening a file or URL with the desktop's default program.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/window/services.h"
#include "platform/window/window.h"

namespace platform {

namespace {
// Copies at most size-1 bytes and always terminates dst when size is nonzero. A null src gives an
// empty string, and a longer one is cut short to fit the fixed OsInfo fields.
void CopyBounded(char* dst, std::size_t size, const char* src) {
    if (!size) return;
    std::size_t n = src ? strnlen(src, size - 1) : 0;
    if (n) std::memcpy(dst, src, n);
    dst[n] = 0;
}
}  // namespace

OsInfo GetOsInfo() {
    OsInfo info;
    struct utsname u;
    if (uname(&u) == 0) {
        CopyBounded(info.name, sizeof(info.name), u.sysname);
        CopyBounded(info.release, sizeof(info.release), u.release);
    } else {
        CopyBounded(info.name, sizeof(info.name), "Unknown");
    }
    return info;
}

void GetMemoryStatus(long* totalKb, long* availKb) {
    // avail starts at -1 so that a MemAvailable of 0 still counts as read, while a total of 0 or
    // less counts as missing.
    long total = 0, avail = -1;
    if (FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        while (std::fgets(line, sizeof(line), f)) {
            long v;
            if (std::sscanf(line, "MemTotal: %ld kB", &v) == 1) total = v;
            else if (std::sscanf(line, "MemAvailable: %ld kB", &v) == 1)
                avail = v;
        }
        std::fclose(f);
    }
    // When /proc/meminfo is unreadable or lacks a line, sysinfo fills only the missing value, with
    // free RAM standing in for available memory; mem_unit scales its counts to kB.
    if (total <= 0 || avail < 0) {
        struct sysinfo si;
        if (sysinfo(&si) == 0) {
            if (total <= 0) total = long(si.totalram / 1024 * si.mem_unit);
            if (avail < 0) avail = long(si.freeram / 1024 * si.mem_unit);
        }
    }
    // Unknown or negative results come out as 0.
    if (totalKb) *totalKb = total > 0 ? total : 0;
    if (availKb) *availKb = avail > 0 ? avail : 0;
}

ProgramFolder FindProgramFolder(const std::string& executable) {
    // realpath resolves links and relative parts, so the result is absolute and always holds a
    // slash.
    char* real = ::realpath(executable.c_str(), nullptr);
    if (!real) return {};
    const std::string exe = real;
    std::free(real);
    const std::size_t slash = exe.rfind('/');
    const std::string folder = exe.substr(0, slash + 1);
    const std::string name = exe.substr(slash + 1);
    if (folder.size() > 1) {
        // The prefix is the folder's parent. For /usr/local/bin/foo, the folder is /usr/local/bin/
        // and the prefix /usr/local/, so it tries /usr/local/share/foo/ and then
        // /usr/local/share/games/foo/. A program directly in / skips this.
        const std::string prefix = folder.substr(0, folder.rfind('/', folder.size() - 2) + 1);
        for (const char* share : {"share/", "share/games/"}) {
            const std::string files = prefix + share + name + "/";
            struct stat st {};
            if (::stat(files.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return {files, true};
        }
    }
    return {folder, false};
}

ProgramFolder FindProgramFolder() { return FindProgramFolder("/proc/self/exe"); }

std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    // An unset or empty PATH falls back to the usual system folders.
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // Using <= lets a trailing colon yield one last empty entry. Empty entries mean the current
    // folder, so "/bin:" tries /bin and then ".".
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty()) dir.push_back('.');
        std::string full = dir;
        full.append("/").append(name);
        if (access(full.c_str(), X_OK) == 0) return full;
        start = end + 1;
    }
    return {};
}

bool SpawnDetached(const char* program, const char* argument) {
    if (!program || !*program || !argument) return false;
    std::string prog = program;
    std::string arg = argument;
    char* argv[] = {prog.data(), arg.data(), nullptr};

    // The pipe closes on a successful exec; otherwise the errno comes back.
    int fds[2];
    // O_CLOEXEC makes a successful exec close the write end, so the parent reads end-of-file; a
    // failure sends the child's errno instead.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        // A second fork leaves the program to init, so no zombie stays
        // behind and we never wait for it.
        pid_t grandchild = fork();
        if (grandchild != 0) {
            if (grandchild < 0) {
                int e = errno;
                (void)!write(fds[1], &e, sizeof(e));
            }
            _exit(0);
        }
        setsid();
        execv(argv[0], argv);
        int e = errno;
        (void)!write(fds[1], &e, sizeof(e));
        _exit(127);
    }
    // The parent must close its own write end, or the read below would never see end-of-file. Only
    // the first child is reaped, and it exits at once.
    close(fds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    do {
        n = read(fds[0], &err, sizeof(err));
    } while (n < 0 && errno == EINTR);
    close(fds[0]);
    // Any bytes read mean an errno came back from a failed fork or exec; a read error also counts
    // as failure.
    return n == 0;
}

bool OpenWithXdgOpen(const char* target) {
    if (!target || !*target) return false;
    // The target is one argument, never parsed by a shell. A leading dash
    // would read as an option, so such a name is made explicitly relative.
    std::string arg = target;
    // e.g. "-x" becomes "./-x".
    if (arg[0] == '-') arg.insert(0, "./");
    std::string prog = FindProgram("xdg-open");
    if (prog.empty()) return false;
    return SpawnDetached(prog.c_str(), arg.c_str());
}

}  // namespace platform
