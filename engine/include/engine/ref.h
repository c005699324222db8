// Intrusive reference counting for scene-graph objects.
//
// A factory function (`Sprite::create`, `MoveTo::create`, ...) returns an object whose one
// reference belongs to the release pool; the pool drops it at the end of the frame unless a
// parent, a running action or a RefPtr has retained it by then. Game code keeps plain
// non-owning pointers and never retains, releases or deletes scene-graph objects itself.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "engine/small_objects.h"

namespace engine {

// Made and freed in the engine's small-object storage (small_objects.h): a screen's tree is
// freed together, at a cost per node that does not grow with the tree.
class Ref : public SmallObject {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() { ++refs_; }
  void release();  // deletes the object when the count reaches zero
  // Hands the caller's reference to the release pool; returns this for chaining. With no
  // engine running there is no pool: the object keeps the reference (a leak, reported on
  // standard error) rather than being freed under the caller.
  Ref* autorelease();
  int referenceCount() const { return refs_; }

 protected:
  Ref() = default;
  virtual ~Ref();

 private:
  int refs_ = 1;
};

// RAII owner used inside the engine (children lists, running actions, the running scene).
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  explicit RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
  RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~RefPtr() { if (p_) p_->release(); }
  RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
  void reset(T* p = nullptr) { RefPtr(p).swap(*this); }
  void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }

 private:
  T* p_ = nullptr;
};

// Objects handed to the pool are released when the pool drains (end of every frame, and
// when the engine shuts down).
class ReleasePool {
 public:
  ReleasePool() = default;
  ReleasePool(const ReleasePool&) = delete;
  ReleasePool& operator=(const ReleasePool&) = delete;
  ~ReleasePool() { drain(); }
  void add(Ref* r) { pending_.push_back(r); }
  void drain();
  std::size_t size() const { return pending_.size(); }

 private:
  std::vector<Ref*> pending_;
};

// Allocates T without throwing, value-initialised, and runs its init(). A failed allocation or
// a false init() gives null (the half-made object is deleted); otherwise the object is handed to
// the release pool. Every engine factory and every screen's layer is made through it.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
  T* obj = new (std::nothrow) T();
  if (!obj) return nullptr;
  if (!obj->init(std::forward<Args>(args)...)) {
    obj->release();
    return nullptr;
  }
  obj->autorelease();
  return obj;
}

}  // namespace engine
