#pragma once
// The process's resident memory by what holds it, from /proc/self/smaps: the code and data of
// each side's libraries (heap_accounting.h says whose), and memory of no file.
#include <cstddef>
#include <string>
#include <vector>

#include "heap_accounting.h"

namespace memoryprobe {

struct ResidentMemory {
  size_t files[kOwners] = {};  // bytes resident of libraries and other files, by owner
  size_t program = 0;          // of the game's: its own program and modules (vandrel_*.so)
  size_t anonymous = 0;        // the heap, thread stacks, compiled code and other mappings of no file
  // Each file's resident bytes and its owner, for a closer look at what `files` is made of.
  struct File {
    std::string path;
    HeapOwner owner;
    size_t bytes;
  };
  std::vector<File> each;
};

ResidentMemory Resident();
// The most the process has had resident at once, in bytes (VmHWM).
size_t PeakResident();

}  // namespace memoryprobe
