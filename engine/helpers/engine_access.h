// How the helper classes reach the engine object, and read text files
// through it.
//
// Every helper takes one engine reference when it is made and gives it back
// with Release() when it is destroyed. They get it through AcquireEngine so
// that a program (or a test) can hand them a different Engine; by default it
// is EngineCreate(ENGINE_VERSION).
#pragma once

#include <vector>

#include "engine/engine.h"

namespace helpers {

// Returns an engine reference the caller must give back with Release(), or
// null when no engine can be had.
Engine* AcquireEngine();

// Replaces where AcquireEngine gets its engine from; null restores
// EngineCreate. The source must return a reference the helper may Release().
using EngineSource = Engine* (*)();
void SetEngineSource(EngineSource source);

// Loads a file through the engine for the text readers: its bytes and a 0
// after them (text.size() - 1 is the file's size). False, text untouched,
// when it cannot be loaded.
bool LoadText(Engine* engine, const char* fileName, std::vector<char>& text);

}  // namespace helpers
