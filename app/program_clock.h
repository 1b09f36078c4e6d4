#pragma once
// How long the program has run, as far as it can tell: from when its own statics were set up,
// before main() and before any of its modules was loaded (a module's statics start only when it
// loads, which is part of the start-up being timed).
double MillisecondsSinceProgramStart();
