/*
 * Puts a small header in front of each block it hands out, recording the size, the owner and the
 * distance back to the real start. An allocation takes its caller's return address, looks it up in
 * a table of loaded code and adds the size to that owner's counters; a release needs only the
 * header to undo this. The table is built on the first lookup that misses and emptied when driver
 * loading ends, so that owners are worked out again. Counters are atomic, and a spin lock guards
 * the table.
 */
#include "heap_accounting.h"

#include <limits.h>
#include <link.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

extern "C" {
// The C library's own entry points; calling malloc here would come straight back into the
// replacement below.
void* __libc_malloc(size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace memoryprobe {
namespace {

// Before each block: what was asked for, whose it is, and how far the block really starts before.
struct Header {
  uint64_t size;
  uint32_t owner;
  uint32_t offset;
};
// Sixteen bytes keep a block that directly follows its header on a 16-byte boundary.
static_assert(sizeof(Header) == 16);

std::atomic<size_t> inUse[kOwners];
std::atomic<size_t> peak[kOwners];

// The code of every loaded library, by address, and whose it is. Fixed arrays: the table is
// filled from inside the allocator.
struct CodeRange {
  uintptr_t low, high;
  HeapOwner owner;
};
constexpr int kMaxLibraries = 1024;
CodeRange ranges[kMaxLibraries];
int rangeCount = 0;
// Hashes rather than strings, because storing names would need the allocator.
uint64_t before[kMaxLibraries], driver[kMaxLibraries];  // hashes of library names
int beforeCount = -1, driverCount = 0;
std::atomic_flag tableLock = ATOMIC_FLAG_INIT;
// Set while this thread looks up an owner. An allocation made by the lookup itself then skips it
// and counts as the game's, instead of waiting for a lock its own thread holds.
thread_local bool inside = false;

uint64_t Hash(const char* s) {
  uint64_t h = 1469598103934665603ull;
  for (; *s; ++s) h = (h ^ static_cast<unsigned char>(*s)) * 1099511628211ull;
  return h;
}

bool Contains(const uint64_t* hashes, int n, uint64_t h) {
  for (int i = 0; i < n; ++i)
    if (hashes[i] == h) return true;
  return false;
}

}  // namespace

// Runtimes are tested first, so one that was first loaded along with the driver still counts as a
// runtime.
HeapOwner OwnerOfLibrary(const char* name) {
  for (const char* runtime : {"libc.so", "libstdc++.so", "libgcc_s.so", "libm.so", "ld-linux"})
    if (std::strstr(name, runtime)) return kRuntime;
  // Mesa's shader cache is a file the driver maps.
  if (std::strstr(name, "/dri/") || std::strstr(name, "libLLVM") || std::strstr(name, "mesa_shader_cache")) return kDriver;
  if (Contains(driver, driverCount, Hash(name))) return kDriver;
  return kGame;
}

namespace {

// Records one span per library, from its lowest loaded segment to the end of its highest, gaps
// included. A nonzero return stops the walk, so libraries beyond a full table are left out.
int AddRange(dl_phdr_info* info, size_t, void*) {
  if (rangeCount == kMaxLibraries) return 1;
  uintptr_t low = UINTPTR_MAX, high = 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& p = info->dlpi_phdr[i];
    if (p.p_type != PT_LOAD) continue;
    low = std::min<uintptr_t>(low, info->dlpi_addr + p.p_vaddr);
    high = std::max<uintptr_t>(high, info->dlpi_addr + p.p_vaddr + p.p_memsz);
  }
  if (low < high) ranges[rangeCount++] = {low, high, OwnerOfLibrary(info->dlpi_name ? info->dlpi_name : "")};
  return 0;
}

// Names of the loaded libraries: as the loader has them, and (when `canonical` is given) as
// /proc/self/smaps shows them, without symbolic links ("/lib/..." is "/usr/lib/..." there).
struct NameList {
  uint64_t* hashes;
  int* count;
  uint64_t* canonical = nullptr;
};

int AddName(dl_phdr_info* info, size_t, void* list) {
  auto* names = static_cast<NameList*>(list);
  if (*names->count == kMaxLibraries) return 1;
  const char* name = info->dlpi_name ? info->dlpi_name : "";
  if (names->canonical) {
    char resolved[PATH_MAX];
    // Written at the same index as the plain hash, so it must come before the count goes up. A
    // name that does not resolve is kept as it is.
    names->canonical[*names->count] = Hash(realpath(name, resolved) ? resolved : name);
  }
  names->hashes[(*names->count)++] = Hash(name);
  return 0;
}

// Whose code `caller` is; code in no library is the driver's compiled code.
HeapOwner OwnerOf(const void* caller) {
  const auto at = reinterpret_cast<uintptr_t>(caller);
  while (tableLock.test_and_set(std::memory_order_acquire)) {
  }
  HeapOwner owner = kDriver;
  bool found = false;
  // The first pass uses the table as it stands; a miss rebuilds it and searches once more. An
  // address still not found keeps the driver as owner.
  for (int pass = 0; pass < 2 && !found; ++pass) {
    for (int i = 0; i < rangeCount; ++i)
      if (at >= ranges[i].low && at < ranges[i].high) {
        owner = ranges[i].owner, found = true;
        break;
      }
    if (!found && pass == 0) {  // a library loaded since the table was made
      rangeCount = 0;
      dl_iterate_phdr(AddRange, nullptr);
    }
  }
  tableLock.clear(std::memory_order_release);
  return owner;
}

void* Allocate(size_t size, size_t alignment, const void* caller) {
  if (alignment < alignof(Header)) alignment = alignof(Header);
  // The gap holds the header and keeps the block aligned. Asked for 64, with raw at 0x1000, the
  // block is at 0x1040, its header at 0x1030 and the offset is 64; plain malloc gets a gap of 16.
  const size_t offset = alignment > sizeof(Header) ? alignment : sizeof(Header);
  auto* raw = static_cast<char*>(alignment > alignof(std::max_align_t) ? __libc_memalign(alignment, size + offset)
                                                                       : __libc_malloc(size + offset));
  if (!raw) return nullptr;
  HeapOwner owner = kGame;
  if (!inside) {
    inside = true;
    owner = OwnerOf(caller);
    inside = false;
  }
  auto* header = reinterpret_cast<Header*>(raw + offset) - 1;
  *header = {size, static_cast<uint32_t>(owner), static_cast<uint32_t>(offset)};
  // fetch_add returns the value before the addition, so the size is added again to get the new
  // total.
  const size_t now = inUse[owner].fetch_add(size) + size;
  size_t high = peak[owner].load();
  // A failed exchange reloads high, so the loop ends once this total is stored or another thread
  // has recorded one at least as large.
  while (now > high && !peak[owner].compare_exchange_weak(high, now)) {
  }
  return raw + offset;
}

Header* HeaderOf(void* block) { return static_cast<Header*>(block) - 1; }

void Release(void* block) {
  if (!block) return;
  Header* header = HeaderOf(block);
  // Charged back to the owner stored at allocation, whoever frees the block and even if the table
  // has changed since.
  inUse[header->owner].fetch_sub(header->size);
  __libc_free(static_cast<char*>(block) - header->offset);
}

}  // namespace

// Counters are read one by one, so figures taken while other threads allocate may not belong to a
// single instant.
HeapFigures Heap() {
  HeapFigures f;
  for (int i = 0; i < kOwners; ++i) f.inUse[i] = inUse[i].load(), f.peak[i] = peak[i].load();
  return f;
}

void BeginDriverLoading() {
  beforeCount = 0;
  NameList list{before, &beforeCount};
  dl_iterate_phdr(AddName, &list);
}

void EndDriverLoading() {
  uint64_t now[kMaxLibraries], canonical[kMaxLibraries];
  int nowCount = 0;
  NameList list{now, &nowCount, canonical};
  // Names are gathered before the lock is taken: an allocation on this thread while it held the
  // lock would wait for itself.
  dl_iterate_phdr(AddName, &list);
  while (tableLock.test_and_set(std::memory_order_acquire)) {
  }
  for (int i = 0; i < nowCount; ++i)
    if (!Contains(before, beforeCount, now[i]))
      for (const uint64_t name : {now[i], canonical[i]})
        if (driverCount < kMaxLibraries) driver[driverCount++] = name;
  // Blocks already handed out keep the owner in their header.
  rangeCount = 0;  // owners change: made again on the next allocation
  tableLock.clear(std::memory_order_release);
}

}  // namespace memoryprobe

using memoryprobe::Allocate;
using memoryprobe::Release;

extern "C" {

// The return address is taken in each entry point, because inside Allocate it would point back
// into this file.
void* malloc(size_t size) { return Allocate(size, 0, __builtin_return_address(0)); }
void free(void* block) { Release(block); }
void* calloc(size_t count, size_t size) {
  // Refuses a product that would wrap round to a small size.
  if (size && count > SIZE_MAX / size) return nullptr;
  void* block = Allocate(count * size, 0, __builtin_return_address(0));
  if (block) std::memset(block, 0, count * size);
  return block;
}
// Always moves: the old block's header gives the length to copy, capped at the new size. If the
// allocation fails, the old block stays valid unless the new size is 0.
void* realloc(void* block, size_t size) {
  void* moved = Allocate(size, 0, __builtin_return_address(0));
  if (block && moved) std::memcpy(moved, block, std::min<size_t>(size, memoryprobe::HeaderOf(block)->size));
  if (moved || size == 0) Release(block);
  return moved;
}
void* memalign(size_t alignment, size_t size) { return Allocate(size, alignment, __builtin_return_address(0)); }
void* aligned_alloc(size_t alignment, size_t size) { return Allocate(size, alignment, __builtin_return_address(0)); }
int posix_memalign(void** out, size_t alignment, size_t size) {
  *out = Allocate(size, alignment, __builtin_return_address(0));
  // The error is the return value here, not errno.
  return *out ? 0 : ENOMEM;
}
void* valloc(size_t size) { return Allocate(size, 4096, __builtin_return_address(0)); }
// Rounds up to whole pages: 5000 becomes 8192.
void* pvalloc(size_t size) { return Allocate((size + 4095) & ~size_t{4095}, 4096, __builtin_return_address(0)); }
void* reallocarray(void* block, size_t count, size_t size) {
  if (size && count > SIZE_MAX / size) return nullptr;
  return realloc(block, count * size);
}
// Reports exactly the size asked for, which is also all that realloc copies.
size_t malloc_usable_size(void* block) { return block ? memoryprobe::HeaderOf(block)->size : 0; }

}  // extern "C"

// Unlike malloc, failure must throw, so null never reaches the caller.
void* operator new(size_t size) {
  if (void* block = Allocate(size, 0, __builtin_return_address(0))) return block;
  throw std::bad_alloc();
}
void* operator new[](size_t size) {
  if (void* block = Allocate(size, 0, __builtin_return_address(0))) return block;
  throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0, __builtin_return_address(0)); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0, __builtin_return_address(0)); }
void* operator new(size_t size, std::align_val_t a) {
  if (void* block = Allocate(size, static_cast<size_t>(a), __builtin_return_address(0))) return block;
  throw std::bad_alloc();
}
void* operator new[](size_t size, std::align_val_t a) {
  if (void* block = Allocate(size, static_cast<size_t>(a), __builtin_return_address(0))) return block;
  throw std::bad_alloc();
}
// The size and alignment passed to the other forms are ignored, since the header already holds
// what Release needs.
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, size_t) noexcept { Release(block); }
void operator delete[](void* block, size_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { Release(block); }
