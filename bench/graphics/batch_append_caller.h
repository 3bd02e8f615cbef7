#pragma once

#include "engine/engine.h"

namespace bench {

// Appends count quads, cycling through quads[0..1023], in scenes of 10,000.
void AppendScenes(Engine* api, const Quad* quads, long long count);
// The same through Gfx_StartBatch: the caller copies the vertices straight
// into the batch, as many as it has room for, with the first quad's
// texture and blend mode.
void CopyScenesInPlace(Engine* api, const Quad* quads, long long count);

}  // namespace bench
