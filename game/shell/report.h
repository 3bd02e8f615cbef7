// The game's log and the few failures it tells the player about. The log is
// the engine's log file, started anew each run in the save folder, so the
// engine's own errors land in it too.
#pragma once

// Points the engine's log at "shutterjam.log" in the save folder (a new file
// each run). False when the file cannot be made.
bool Log_Start();
// One printf-style line in the log.
void Log_Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A printf-style line in the log and on stderr, and the same text in a
// message box the player must dismiss.
void TellPlayer(const char* format, ...) __attribute__((format(printf, 1, 2)));
