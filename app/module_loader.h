#pragma once
// The program's modules: shared libraries built beside it that it loads only when it needs them
// (the desktop front end to open a window, the sound once the first frame is on screen), so that
// a headless run never loads SDL, GL or the audio codecs. A module's engine and game are the
// program's own (it exports them).
#include <string>

// The symbol of the module `name` (in the build folder for a program run from there, else in
// PREFIX/lib/vandrel of its install prefix), loaded on first use and kept for the rest of the
// run; nullptr with `error` naming the file and the loader's reason.
void* ModuleSymbol(const std::string& name, const char* symbol, std::string& error);
