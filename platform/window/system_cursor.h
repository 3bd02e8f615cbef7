// The system pointer: shown or hidden by a display count (like the
// desktop's own cursor calls), and an animated cursor whose frames the
// program steps. Works without a display too: the state is kept and SDL is
// only touched once its video part is up.
#pragma once

#include <cstdint>

#include "platform/window/ani_cursor.h"

namespace platform {

// Adds +1 (show) or -1 (hide) to the display count; the pointer shows while
// the count is 0 or more. Returns the new count.
int ShowSystemCursor(bool show);
int SystemCursorCount();

// Makes `cursor` the pointer (null goes back to the default arrow). The
// cursor must live as long as it is in use. Changing to another cursor
// restarts its animation.
void SetSystemCursor(const AniCursor* cursor);
const AniCursor* CurrentSystemCursor();
// Moves the animation to `nowMs` (any millisecond clock); call once a frame.
void StepSystemCursor(std::uint32_t nowMs);
// The frame currently shown (-1 when none).
int CurrentSystemCursorFrame();

// Frees every SDL cursor made so far and forgets the current one.
void ResetSystemCursors();

}  // namespace platform
