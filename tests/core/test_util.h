// Small helpers of the core tests.
#pragma once

#include <string>

#include "engine/engine.h"
#include "tests/support/test_files.h"

namespace coretest {

using sjtest::Lines;
using sjtest::ReadFile;
using sjtest::TempDir;
using sjtest::WriteFile;

// True when Resource_MakePath keeps an absolute name (the path rules are
// in place), which the log and ini file states rely on.
inline bool PathsWork(Engine* e) {
    const char* p = e->Resource_MakePath("/tmp/sj_probe");
    return p && std::string(p) == "/tmp/sj_probe";
}

}  // namespace coretest
