#include "engine/small_objects.h"

#include <mutex>

namespace engine {

void* SizeClassHeap::allocate(std::size_t bytes) noexcept {
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) return nullptr;
  const std::size_t c = sizeClass(bytes);
  if (FreeCell* cell = waiting_[c]) {
    waiting_[c] = cell->next;
    return cell;
  }
  const std::size_t cellBytes = c * kStep;
  Block& block = newest_[c];
  if (block.left < cellBytes) {
    // What is left of the last block (less than one cell of this size) stays unused.
    std::unique_ptr<std::byte[]> fresh(new (std::nothrow) std::byte[kBlockBytes]);
    if (!fresh) return nullptr;
    try {
      blocks_.push_back(std::move(fresh));
    } catch (...) {
      return nullptr;
    }
    block = Block{blocks_.back().get(), kBlockBytes};
  }
  void* cell = block.next;
  block.next += cellBytes;
  block.left -= cellBytes;
  return cell;
}

void SizeClassHeap::free(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  const std::size_t c = sizeClass(bytes == 0 ? 1 : bytes);
  auto* cell = ::new (p) FreeCell{waiting_[c]};
  waiting_[c] = cell;
}

std::size_t SizeClassHeap::waiting(std::size_t bytes) const {
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) return 0;
  std::size_t n = 0;
  for (const FreeCell* cell = waiting_[sizeClass(bytes)]; cell; cell = cell->next) ++n;
  return n;
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnHeaps = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnHeaps = false;
#else
constexpr bool kOwnHeaps = true;
#endif
#else
constexpr bool kOwnHeaps = true;
#endif

// Every thread's heap, made on its first small object and kept to the very end: the list is
// never destroyed, so objects freed by the process's last destructors still find their heap.
struct Heaps {
  std::mutex mutex;
  std::vector<std::unique_ptr<SizeClassHeap>> all;
};
Heaps& heaps() {
  static Heaps* h = new Heaps;
  return *h;
}

thread_local SizeClassHeap* tHeap = nullptr;  // a plain pointer: nothing to destroy at thread exit

// Out of line, so that the usual path (the thread has its heap) stays a load and a test.
[[gnu::noinline]] SizeClassHeap* makeThreadHeap() noexcept {
  try {
    auto heap = std::make_unique<SizeClassHeap>();
    Heaps& h = heaps();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.all.push_back(std::move(heap));
    tHeap = h.all.back().get();
  } catch (...) {
    return nullptr;
  }
  return tHeap;
}

SizeClassHeap* threadHeap() noexcept { return tHeap ? tHeap : makeThreadHeap(); }

}  // namespace

void* allocateSmall(std::size_t bytes) noexcept {
  if (kOwnHeaps && bytes <= SizeClassHeap::kLargest) {
    if (SizeClassHeap* heap = threadHeap()) return heap->allocate(bytes);
    return nullptr;
  }
  return ::operator new(bytes, std::nothrow);
}

void freeSmall(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (kOwnHeaps && bytes <= SizeClassHeap::kLargest) {
    // A heap was made when this cell was handed out, if not on this thread then on another;
    // a thread that frees before it has made anything gets its heap now.
    if (SizeClassHeap* heap = threadHeap()) heap->free(p, bytes);
    return;
  }
  ::operator delete(p, bytes);
}

}  // namespace engine
