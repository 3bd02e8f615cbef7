// The sound library interface the game is written against: samples loaded
// from files, played on channels created paused, channel volume 0-100,
// stopping all channels of a sample, pausing all output. Results below 0
// are errors. Calls come from the main thread only.
#pragma once

#include <cstdint>

// Process start-up of the library (nothing to do on this platform beyond
// making sure the mixer exists).
void SQUALL_ProcessStart();
// Opens the sound output; config must be null (defaults).
int SQUALL_Init(void* config);
// Closes the output and forgets every sample (end of tests).
void SQUALL_Free();
// Decodes a file into a sample kept in memory. memFlag and defaults are
// accepted for the interface's sake: samples are always decoded in memory.
std::int32_t SQUALL_Sample_LoadFile(const char* path, int memFlag,
                                    void* defaults);
// Names the files SQUALL_Sample_LoadFile will soon be asked for, so they are
// decoded on worker threads meanwhile; each load then gives what it would
// have given without. A later call replaces the list; count 0 drops it.
void SQUALL_Sample_Prefetch(const char* const* paths, int count);
// A new channel for the sample; start 0 leaves it waiting for
// SQUALL_Channel_Start. group is accepted and ignored.
std::int32_t SQUALL_Sample_Play(std::int32_t sample, int loop, int group,
                                int start);
int SQUALL_Channel_SetVolume(std::int32_t channel, int volume);
int SQUALL_Channel_Start(std::int32_t channel);
int SQUALL_Sample_Stop(std::int32_t sample);
int SQUALL_Pause(int pause);
