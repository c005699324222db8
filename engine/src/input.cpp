#include "engine/input.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/director.h"
#include "engine/engine.h"
#include "engine/node.h"

namespace engine {

Vec2 Touch::getLocation() const {
  Director* d = Engine::current() ? Director::getInstance() : nullptr;
  return d ? d->convertToGL(viewLocation) : viewLocation;
}

namespace {
Scene* runningScene() {
  return Engine::current() ? Director::getInstance()->getRunningScene() : nullptr;
}
}  // namespace

// While a dispatch is under way entries are only marked dead, never erased, so the entry being
// called (and the ids still to be called) stay valid whatever the callbacks add or remove.
struct EventDispatcher::DispatchScope {
  explicit DispatchScope(EventDispatcher& d) : d_(d) { ++d_.dispatching_; }
  ~DispatchScope() {
    if (--d_.dispatching_ == 0) d_.compact();
  }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
  EventDispatcher& d_;
};

ListenerId EventDispatcher::add(Node* owner, bool isKey, TouchListener touch, KeyListener key) {
  if (!owner) {
    std::fprintf(stderr, "engine: a listener needs a node to attach to; ignored\n");
    return 0;
  }
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->owner = owner;
  e->isKey = isKey;
  e->touch = std::move(touch);
  e->key = std::move(key);
  byOwner_[owner].push_back(e.get());
  entries_.push_back(std::move(e));
  return entries_.back()->id;
}

ListenerId EventDispatcher::addTouchListener(Node* owner, TouchListener listener) {
  return add(owner, false, std::move(listener), {});
}

ListenerId EventDispatcher::addKeyListener(Node* owner, KeyListener listener) {
  return add(owner, true, {}, std::move(listener));
}

void EventDispatcher::kill(Entry& e) {
  if (auto it = byOwner_.find(e.owner); it != byOwner_.end()) {
    std::erase(it->second, &e);
    if (it->second.empty()) byOwner_.erase(it);
  }
  e.alive = false;
  ++dead_;
  // What the callbacks hold goes at once, as if the entry were erased; during a dispatch the
  // entry may be the one being called, and it waits for the compaction.
  if (dispatching_ == 0) {
    e.touch = {};
    e.key = {};
  }
}

void EventDispatcher::removeListener(ListenerId id) {
  if (Entry* e = entry(id)) kill(*e);
  if (dispatching_ == 0) compact();
}

void EventDispatcher::removeListenersOf(const Node* owner) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  const SmallVector<Entry*> mine = std::move(it->second);
  byOwner_.erase(it);
  for (Entry* e : mine) kill(*e);
  // Erased once removed entries are half of all: a scene's teardown drops every node's
  // listeners one node at a time.
  if (dispatching_ == 0 && dead_ * 2 > entries_.size()) compact();
}

std::size_t EventDispatcher::listenerCount() const { return entries_.size() - dead_; }

void EventDispatcher::compact() {
  if (dead_ == 0) return;
  std::erase_if(entries_, [](const auto& e) { return !e->alive; });
  dead_ = 0;
}

EventDispatcher::Entry* EventDispatcher::entry(ListenerId id) {
  for (auto& e : entries_)
    if (e->id == id && e->alive) return e.get();
  return nullptr;
}

EventDispatcher::ActiveTouch* EventDispatcher::active(int id) {
  for (auto& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

std::vector<ListenerId> EventDispatcher::listenersByPriority(bool keys) {
  std::vector<ListenerId> out;
  Scene* scene = runningScene();
  if (!scene) return out;
  if (byOwner_.empty()) return out;
  const std::vector<DrawItem>& order = order_.order(*scene);
  // Topmost first: the reverse of the drawing order, each node's listeners in the order they
  // were added. Nodes outside the running scene are never reached, so their listeners hear
  // nothing. No callback runs during this loop, so the kept order cannot change under it.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    auto found = byOwner_.find(it->node);
    if (found == byOwner_.end()) continue;
    for (const Entry* e : found->second)
      if (e->isKey == keys) out.push_back(e->id);
  }
  return out;
}

void EventDispatcher::afterCallback() {
  if (afterCallback_) afterCallback_();
}

void EventDispatcher::touchBegan(int id, Vec2 viewPixels) {
  DispatchScope scope(*this);
  // A new began for an id still down replaces the old touch; its takers hear no more of it.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [id](const ActiveTouch& t) { return t.id == id; }),
                 touches_.end());
  Touch touch;
  touch.id = id;
  touch.viewLocation = viewPixels;
  touch.startLocation = touch.getLocation();

  Scene* scene = runningScene();
  // The order is fixed before the first call: a listener added by a callback waits for the
  // next touch.
  const std::vector<ListenerId> order = listenersByPriority(false);
  std::vector<ListenerId> takers;
  for (ListenerId lid : order) {
    if (runningScene() != scene) break;  // the scene was replaced: the touch died with it
    Entry* e = entry(lid);
    if (!e || !e->touch.onBegan) continue;
    const bool swallow = e->touch.swallow;
    auto onBegan = e->touch.onBegan;  // the callback may remove its own listener
    Touch copy = touch;
    const bool took = onBegan(copy);
    afterCallback();
    if (!took) continue;
    takers.push_back(lid);
    if (swallow) break;
  }
  if (!takers.empty() && runningScene() == scene) touches_.push_back(ActiveTouch{id, touch, std::move(takers)});
}

template <class F>
void EventDispatcher::deliver(int id, Vec2 viewPixels, F&& call, bool finish) {
  DispatchScope scope(*this);
  ActiveTouch* at = active(id);
  if (!at) return;
  at->touch.viewLocation = viewPixels;
  const Touch touch = at->touch;
  const std::vector<ListenerId> takers = at->takers;
  if (finish)
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [id](const ActiveTouch& t) { return t.id == id; }),
                   touches_.end());
  Scene* scene = runningScene();
  for (ListenerId lid : takers) {
    if (!scene || runningScene() != scene) break;
    Entry* e = entry(lid);
    if (!e || e->owner->getScene() != scene) continue;
    Touch copy = touch;
    if (call(*e, copy)) afterCallback();
  }
}

void EventDispatcher::touchMoved(int id, Vec2 viewPixels) {
  deliver(id, viewPixels, [](Entry& e, Touch& t) {
    auto fn = e.touch.onMoved;
    if (!fn) return false;
    fn(t);
    return true;
  }, false);
}

void EventDispatcher::touchEnded(int id, Vec2 viewPixels) {
  deliver(id, viewPixels, [](Entry& e, Touch& t) {
    auto fn = e.touch.onEnded;
    if (!fn) return false;
    fn(t);
    return true;
  }, true);
}

void EventDispatcher::touchCancelled(int id, Vec2 viewPixels) {
  deliver(id, viewPixels, [](Entry& e, Touch& t) {
    auto fn = e.touch.onCancelled;
    if (!fn) return false;
    fn(t);
    return true;
  }, true);
}

void EventDispatcher::keyReleased(KeyCode code) {
  DispatchScope scope(*this);
  Scene* scene = runningScene();
  const std::vector<ListenerId> order = listenersByPriority(true);
  for (ListenerId lid : order) {
    if (runningScene() != scene) break;
    Entry* e = entry(lid);
    if (!e || !e->key.onReleased) continue;
    auto fn = e->key.onReleased;
    fn(code);
    afterCallback();
  }
}

}  // namespace engine
