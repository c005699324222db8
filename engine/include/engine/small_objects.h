// Storage for the engine's many small objects: nodes, actions, and the entries the director's
// services keep for each node (its timers, running actions and listeners).
//
// A screen holds a few hundred such objects, made together when it starts and freed together
// when the next one replaces it. Handed to the C library one by one, the frees of a large tree
// leave thousands of small chunks that the library later merges with their neighbours, walking
// memory that has long left the caches, so a teardown costs more per node the larger the tree.
// Here a freed object's cell waits on a list of cells of its size and is handed out again to the
// next object of that size: freeing costs the same per node at any size, and the next screen's
// objects land in memory the last one used.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

namespace engine {

// Cells in steps of 16 bytes up to kLargest, each size carved from blocks of kBlockBytes of its
// own, so that the nodes of a tree lie side by side. A freed cell is kept for the next object of
// its size; blocks are kept until the heap goes. Not thread-safe.
class SizeClassHeap {
 public:
  static constexpr std::size_t kStep = 16;  // also every cell's alignment
  static constexpr std::size_t kLargest = 1024;
  static constexpr std::size_t kBlockBytes = 16 * 1024;

  SizeClassHeap() = default;
  SizeClassHeap(const SizeClassHeap&) = delete;
  SizeClassHeap& operator=(const SizeClassHeap&) = delete;

  // A cell of at least `bytes` (1 to kLargest), aligned to kStep; null when no block can be had.
  void* allocate(std::size_t bytes) noexcept;
  // Gives back a cell of this heap; `bytes` as it was asked for.
  void free(void* cell, std::size_t bytes) noexcept;

  std::size_t blocks() const { return blocks_.size(); }
  // Freed cells waiting for an object of `bytes` (what allocate would round it to).
  std::size_t waiting(std::size_t bytes) const;

 private:
  struct FreeCell {
    FreeCell* next;
  };
  static std::size_t sizeClass(std::size_t bytes) { return (bytes + kStep - 1) / kStep; }

  std::array<FreeCell*, kLargest / kStep + 1> waiting_{};  // by size class; 0 is unused
  // The part of each size's newest block never handed out yet.
  struct Block {
    std::byte* next = nullptr;
    std::size_t left = 0;
  };
  std::array<Block, kLargest / kStep + 1> newest_{};
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
};

// The calling thread's heap for objects up to SizeClassHeap::kLargest; larger ones, and every
// one in a build with AddressSanitizer (whose checks need each object to be its own allocation),
// go to the global operator new. A thread's heap lives to the end of the process, so an object
// may be freed on another thread than the one that made it, or during the process's exit.
// allocateSmall returns null when out of memory; freeSmall takes the size allocateSmall was given.
void* allocateSmall(std::size_t bytes) noexcept;
void freeSmall(void* p, std::size_t bytes) noexcept;

// A base that makes `new` and `delete` of the derived class go through allocateSmall and
// freeSmall. A class with a virtual destructor frees by its dynamic type's size.
class SmallObject {
 public:
  static void* operator new(std::size_t bytes) {
    if (void* p = allocateSmall(bytes)) return p;
    throw std::bad_alloc();
  }
  static void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return allocateSmall(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { freeSmall(p, bytes); }
};

// The same for the elements of a standard container.
template <class T>
struct SmallAllocator {
  using value_type = T;
  SmallAllocator() = default;
  template <class U>
  SmallAllocator(const SmallAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    if (void* p = allocateSmall(n * sizeof(T))) return static_cast<T*>(p);
    throw std::bad_alloc();
  }
  void deallocate(T* p, std::size_t n) noexcept { freeSmall(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const SmallAllocator<U>&) const noexcept {
    return true;
  }
};

template <class T>
using SmallVector = std::vector<T, SmallAllocator<T>>;
template <class K, class V>
using SmallHashMap = std::unordered_map<K, V, std::hash<K>, std::equal_to<K>, SmallAllocator<std::pair<const K, V>>>;

}  // namespace engine
