#pragma once
// Heap accounting of the memory probe, which alone links it: it replaces the process's allocator
// (malloc and its kin, operator new and delete) with one that charges every block to whoever
// called it, by the library the call came from: the driver (what the window and GL context
// loaded, and code it compiled), the C and C++ runtimes (which serve both sides, so they are told
// apart), or the game (its program and the rest of its libraries).
#include <cstddef>

namespace memoryprobe {

enum HeapOwner { kGame, kRuntime, kDriver, kOwners };

struct HeapFigures {
  size_t inUse[kOwners] = {};  // bytes asked for and not freed
  size_t peak[kOwners] = {};   // the most in use at any time
};

HeapFigures Heap();
// Libraries first loaded between these calls are the driver's (the probe brackets the opening of
// a window with a GL context with them), known by the name the loader gave them and by their real path
// (as /proc/self/smaps names them); so is any loaded later from Mesa's driver folder.
void BeginDriverLoading();
void EndDriverLoading();
// Whose a library is, by its path as the loader has it.
HeapOwner OwnerOfLibrary(const char* path);

}  // namespace memoryprobe
