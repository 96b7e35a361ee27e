// The game's executable: everything it does lives in the library (app/entry.h).
#include "app/entry.h"

int main() { return PlinketMain(); }
