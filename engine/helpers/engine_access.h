// How the helper classes reach the engine object.
//
// Every helper takes one engine reference when it is made and gives it back
// with Release() when it is destroyed. They get it through AcquireEngine so
// that a program (or a test) can hand them a different Engine; by default it
// is EngineCreate(ENGINE_VERSION).
#pragma once

#include "engine/engine.h"

namespace helpers {

// Returns an engine reference the caller must give back with Release(), or
// null when no engine can be had.
Engine* AcquireEngine();

// Replaces where AcquireEngine gets its engine from; null restores
// EngineCreate. The source must return a reference the helper may Release().
using EngineSource = Engine* (*)();
void SetEngineSource(EngineSource source);

}  // namespace helpers
