// Shutter Jam: the executable's entry.
#include "game/shell/shell.h"

int main() { return GameMain(); }
