// sj_pngslim FILE...
//
// Rewrites each PNG in place with the same pixels in the form the game
// decodes fastest (see png_slim.h). A file it cannot rewrite is left as it
// is and named; the exit code is 1 when any file failed.
#include <cstdio>
#include <string>
#include <vector>

#include "pack_writer.h"
#include "png_slim.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: sj_pngslim FILE...\n", stderr);
        return 2;
    }
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        std::vector<std::uint8_t> in, out;
        std::string error;
        if (packwriter::ReadFile(path, in, error) && pngslim::Slim(in, out, error) &&
            packwriter::WriteFileAtomically(path, out, error))
            continue;
        std::fprintf(stderr, "sj_pngslim: %s: %s\n", path.c_str(), error.c_str());
        ++failed;
    }
    return failed ? 1 : 0;
}
