// Services of the window layer in a browser page, in place of services.cpp.
//
// Supported: the program's folder (the packed data folder sits at the root
// of the page's file system), opening a web address in a new tab, facts
// for the log. Left out: starting programs and searching PATH (a page has
// no processes); they report failure.
#include <emscripten.h>
#include <emscripten/heap.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/window/services.h"
#include "platform/window/window.h"

namespace platform {

namespace {

void CopyBounded(char* dst, std::size_t size, const char* src) {
    if (!size) return;
    std::snprintf(dst, size, "%s", src ? src : "");
}

// Only web addresses leave the page, each in a tab of its own without a
// handle back to the game's page. Blocked pop-ups count as failure.
EM_JS(int, sj_open_tab, (const char* target), {
    var url = UTF8ToString(target);
    var scheme = url.slice(0, url.indexOf(":") + 1).toLowerCase();
    if (scheme !== "http:" && scheme !== "https:") return 0;
    var tab = window.open(url, "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});

}  // namespace

OsInfo GetOsInfo() {
    OsInfo info;
    CopyBounded(info.name, sizeof(info.name), "Browser");
    CopyBounded(info.release, sizeof(info.release), "Emscripten " __VERSION__);
    return info;
}

void GetMemoryStatus(long* totalKb, long* availKb) {
    // The page's heap is all the memory it has.
    const long total = long(emscripten_get_heap_max() / 1024);
    const long used = long(emscripten_get_heap_size() / 1024);
    if (totalKb) *totalKb = total;
    if (availKb) *availKb = total > used ? total - used : 0;
}

// The packed folder is the program's own, installed copy: saves belong in
// the user's folder, which the page keeps in the browser's storage.
ProgramFolder FindProgramFolder(const std::string&) { return {"/", true}; }
ProgramFolder FindProgramFolder() { return {"/", true}; }

std::string FindProgram(const char*) { return {}; }

bool SpawnDetached(const char*, const char*) { return false; }

bool OpenWithXdgOpen(const char* target) {
    return target && *target && sj_open_tab(target) != 0;
}

}  // namespace platform
