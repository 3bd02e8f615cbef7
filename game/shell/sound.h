// Music and sound effects by name, through the game's mixer.
#pragma once

#include "game/shell/registry.h"

// Plays the named sample of the registry (loop 1 = looping) at the
// registry's volume on a new channel, which becomes its last channel.
void PlaySound(SoundRegistry& registry, const char* name, int loop);
// Stops every channel that plays the named sample.
void StopSound(SoundRegistry& registry, const char* name);
// Sets the registry's volume on the channel it started last.
void ApplyRegistryVolume(SoundRegistry& registry);
