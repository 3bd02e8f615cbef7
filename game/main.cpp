// Shutter Jam: the executable's entry.
int main() { return 0; }
