#pragma once
// Where the program's own files are. Run from its build folder (or a test in it), the program uses
// the build's; installed, it uses those of the prefix it was installed to, found from its own place
// (PREFIX/bin/vandrel), so a prefix moved after installing still works.
#include <filesystem>

// The running program's own file (from /proc/self/exe); empty where the system does not say.
std::filesystem::path ProgramFile();

// Whether `programFile` lies in the build folder or below it.
bool RunsFromBuild(const std::filesystem::path& programFile);

// The install prefix of a program installed as PREFIX/bin/vandrel.
std::filesystem::path InstallPrefix(const std::filesystem::path& programFile);
