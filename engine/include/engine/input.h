// Touch and key input, dispatched by scene-graph priority.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base.h"
#include "engine/node.h"
#include "engine/small_objects.h"

namespace engine {

struct Touch {
  int id = 0;
  Vec2 viewLocation;   // device pixels, origin top left
  Vec2 startLocation;  // scene coordinates where the touch began
  // Scene coordinates (design units, origin bottom left), through the view's conversion.
  Vec2 getLocation() const;
  Vec2 getLocationInView() const { return viewLocation; }
};

struct TouchListener {
  std::function<bool(Touch&)> onBegan;  // true takes the touch
  std::function<void(Touch&)> onMoved;
  std::function<void(Touch&)> onEnded;
  std::function<void(Touch&)> onCancelled;
  bool swallow = false;  // a taken touch is hidden from the listeners below
};

// Key codes the game sees; the back key is the phone's.
enum class KeyCode : int { Back = 6, Menu = 15, Other = 0 };

struct KeyListener {
  std::function<void(KeyCode)> onReleased;
};

using ListenerId = std::uint64_t;

// Listeners attached to nodes. Priority is the scene graph's: topmost first (global order,
// then reverse drawing order); several listeners on one node in the order they were added.
// Only listeners whose node is in the running scene hear anything, visible or not. A listener
// added during a dispatch does not see the current touch; moves and ends reach the listeners
// that took the touch's began. If a callback replaces the running scene, the event goes no
// further. A listener removed inside a callback is removed at once (it hears nothing more).
class EventDispatcher {
 public:
  ListenerId addTouchListener(Node* owner, TouchListener listener);
  ListenerId addKeyListener(Node* owner, KeyListener listener);
  void removeListener(ListenerId id);
  void removeListenersOf(const Node* owner);
  std::size_t listenerCount() const;

  // Input entry points, in view pixels.
  void touchBegan(int id, Vec2 viewPixels);
  void touchMoved(int id, Vec2 viewPixels);
  void touchEnded(int id, Vec2 viewPixels);
  void touchCancelled(int id, Vec2 viewPixels);
  void keyReleased(KeyCode code);

  // Runs after every listener callback (the director applies a replace asked inside it).
  void setAfterCallback(std::function<void()> fn) { afterCallback_ = std::move(fn); }
  // True while a dispatch is calling listeners: the director then holds a replace back until
  // the listener returns.
  bool isDispatching() const { return dispatching_ > 0; }

 private:
  struct Entry : SmallObject {
    ListenerId id;
    Node* owner;
    bool isKey;
    TouchListener touch;
    KeyListener key;
    bool alive = true;
  };
  struct ActiveTouch {
    int id;
    Touch touch;
    std::vector<ListenerId> takers;
  };
  struct DispatchScope;
  ListenerId add(Node* owner, bool isKey, TouchListener touch, KeyListener key);
  std::vector<ListenerId> listenersByPriority(bool keys);
  Entry* entry(ListenerId id);  // null when unknown or removed
  ActiveTouch* active(int id);
  template <class F>
  void deliver(int id, Vec2 viewPixels, F&& call, bool finish);
  void afterCallback();
  void kill(Entry& e);  // marks a live entry removed; it is erased later
  void compact();       // erases removed entries; only outside a dispatch

  // Entries live on the heap so that adding during a dispatch never moves the one being called.
  std::vector<std::unique_ptr<Entry>> entries_;
  // The live entries of each node in the order they were added, so that dropping a node's
  // listeners costs what that node has.
  SmallHashMap<const Node*, SmallVector<Entry*>> byOwner_;
  std::size_t dead_ = 0;  // removed entries still in entries_
  std::vector<ActiveTouch> touches_;
  DrawWalk order_;  // the running scene's drawing order, kept between touches
  ListenerId nextId_ = 1;
  int dispatching_ = 0;  // > 0 while callbacks run: removals only mark entries dead
  std::function<void()> afterCallback_;
};

}  // namespace engine
