// The studio simulation as a whole: stations and photo pipeline, visitors,
// hero, day flow, group-photo round, hints and scene drawing.
#pragma once

#include "game/studio/day.h"
#include "game/studio/group_photo.h"
#include "game/studio/hero.h"
#include "game/studio/hints.h"
#include "game/studio/scene.h"
#include "game/studio/stations.h"
#include "game/studio/visitors.h"
