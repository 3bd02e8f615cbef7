#pragma once

#include <memory>

#include "platform/window/window.h"

namespace platform {

// A fresh window system over SDL2 (video starts with the first window class).
std::unique_ptr<WindowSystem> MakeSdlWindowSystem();

}  // namespace platform
