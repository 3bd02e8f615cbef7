// What the interface reaches of the studio simulation (stations, day flow,
// hero, visitors, hints, group-photo round and the glows).
#pragma once

#include "game/studio/studio.h"
