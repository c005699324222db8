// The scene graph: nodes, scenes and layers.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base.h"
#include "engine/ref.h"

namespace engine {

class Action;
class Scene;

// Identifies one timer of one node: the member-function pointer's own bytes, so the same
// callback always finds the same timer (the keyed restart of one-shot timers depends on it).
// A closure timer has no member pointer: its key is a number of its own, never reused.
struct TimerKey {
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};
  std::uint64_t closure = 0;  // 0 for member callbacks
  friend bool operator==(const TimerKey& a, const TimerKey& b) {
    return a.bytes == b.bytes && a.closure == b.closure;
  }
  template <class T>
  static TimerKey of(void (T::*fn)(float)) {
    static_assert(sizeof(fn) <= sizeof(TimerKey::bytes), "member pointer too large for a key");
    TimerKey k;
    std::memcpy(k.bytes.data(), &fn, sizeof fn);
    return k;
  }
};

// Repeat count meaning "for ever".
inline constexpr unsigned kRepeatForever = ~0u;

class Node : public Ref {
 public:
  // Public so that makeAutoreleased can value-initialise subclasses; the protected destructor
  // keeps nodes off the stack and out of delete expressions.
  Node() = default;
  static Node* create() { return makeAutoreleased<Node>(); }
  virtual bool init() { return true; }

  // --- transform --------------------------------------------------------------------------
  // Every setter below that moves, scales, turns or resizes the node marks its own transform
  // for recomputing; nothing is multiplied until a transform is asked for.
  virtual void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
  void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  void setAnchorPoint(Vec2 a) { anchor_ = a; transformChanged(); }
  Vec2 getAnchorPoint() const { return anchor_; }

  // Scales read back exactly as set; getScale() is the horizontal scale.
  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; transformChanged(); }
  void setScaleX(float s) { setScale(s, scaleY_); }
  void setScaleY(float s) { setScale(scaleX_, s); }
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  // Degrees, positive turns clockwise on screen. The 2-D rotation is the turn about Z;
  // turns about X and Y are drawn (and boxed) as a squash of the other axis.
  void setRotation(float deg) { setRotation3D(Vec3{rotation3D_.x, rotation3D_.y, deg}); }
  float getRotation() const { return rotation3D_.z; }
  void setRotation3D(Vec3 deg) { rotation3D_ = deg; transformChanged(); }
  Vec3 getRotation3D() const { return rotation3D_; }

  void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }

  // 8-bit opacity reads back as the integer last set; the rub stages use it as a counter.
  void setOpacity(std::uint8_t o) { opacity_ = o; }
  std::uint8_t getOpacity() const { return opacity_; }
  void setColor(Color3B c) { color_ = c; }
  Color3B getColor() const { return color_; }

  // Local order re-sorts the parent's children; storeLocalZOrder only records the value, and
  // the node takes its new place at the parent's next re-sort, which a child added or a child
  // reordered through setLocalZOrder asks for. Drawing and dispatch never re-sort on their own.
  void setLocalZOrder(int z);
  void storeLocalZOrder(int z);
  int getLocalZOrder() const { return localZ_; }
  // Global order is the node's own and is not inherited by its children.
  void setGlobalZOrder(float z);
  float getGlobalZOrder() const { return globalZ_; }

  void setTag(int t) { tag_ = t; }
  int getTag() const { return tag_; }
  void setFlippedX(bool f) { flippedX_ = f; }
  bool isFlippedX() const { return flippedX_; }

  virtual void setContentSize(Size s) { contentSize_ = s; transformChanged(); }
  Size getContentSize() const { return contentSize_; }

  // Axis-aligned box of the content rectangle under the node-to-parent transform, in the
  // parent's space. Visibility plays no part.
  Rect getBoundingBox() const;
  // Kept from one call to the next until a setter above changes it.
  const Affine& nodeToParentTransform() const;
  // Multiplied up the chain from this node, each ancestor's transform after the product so
  // far: the dump and touch handling read positions through it, so its order of operations is
  // fixed. DrawWalk::walk gives the same transform multiplied top-down, for drawing.
  Affine nodeToWorldTransform() const;
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;

  // --- children ---------------------------------------------------------------------------
  void addChild(Node* child);
  void addChild(Node* child, int localZ);
  void addChild(Node* child, int localZ, int tag);
  // Removing with cleanup stops the subtree's actions, timers and listeners.
  void removeChild(Node* child, bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  Node* getChildByTag(int tag) const;  // null when no child carries the tag
  // Children in drawing order among siblings (local order, then arrival).
  const std::vector<Node*>& getChildren() const;
  std::size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  Scene* getScene() const;  // the scene at the root of this node's tree, or null

  // --- actions ----------------------------------------------------------------------------
  // The node retains the action while it runs. Returns the action.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  // Stops every action of this node that carries `tag`, waiting ones included; the others run on.
  void stopActionsByTag(int tag);
  std::size_t getNumberOfRunningActions() const;

  // --- timers -----------------------------------------------------------------------------
  // One timer per (node, callback): scheduling a callback that still has a call pending
  // re-arms that timer with the new delay, interval and repeat count, counted from now.
  template <class T>
  void scheduleOnce(void (T::*cb)(float), float delay) {
    scheduleTimer(TimerKey::of(cb), bind(cb), 0.0f, 0, delay);
  }
  // Every interval for ever, the first call one interval from now.
  template <class T>
  void schedule(void (T::*cb)(float), float interval) {
    scheduleTimer(TimerKey::of(cb), bind(cb), interval, kRepeatForever, interval);
  }
  // First call after delay, then every interval: repeat + 1 calls in all.
  template <class T>
  void schedule(void (T::*cb)(float), float interval, unsigned repeat, float delay) {
    scheduleTimer(TimerKey::of(cb), bind(cb), interval, repeat, delay);
  }
  template <class T>
  void unschedule(void (T::*cb)(float)) { unscheduleTimer(TimerKey::of(cb)); }
  template <class T>
  bool isScheduled(void (T::*cb)(float)) const { return isTimerScheduled(TimerKey::of(cb)); }
  void unscheduleAllCallbacks();
  // A one-shot timer of its own for a closure: no later request merges with it, so each call
  // runs once after its delay. For what must happen once per request (a coin award), where the
  // keyed restart of member callbacks would swallow a request.
  void scheduleOnceEach(std::function<void()> fn, float delay);

  // Stops this subtree's actions, timers and listeners; called when a scene is dropped.
  void cleanup();

  // As the last DrawWalk::walk over this node's tree left them: the node-to-scene transform
  // multiplied top-down (the parent's walked transform times this node's own; it can differ from
  // nodeToWorldTransform in the last bit), and whether the node and all its ancestors are
  // visible. Meaningless before the first walk and for a node no walk has reached since it moved
  // to another tree.
  const Affine& walkedTransform() const { return world_; }
  bool walkedShown() const { return shown_; }

  // Name shown by the simulator's dump: the image file, the quoted label text, or the class.
  virtual std::string describe() const;
  // Kind shown by the dump (Node, Scene, Layer, Sprite, Label, ProgressBar, Particles, ...).
  virtual const char* kind() const { return "Node"; }

 protected:
  ~Node() override;

  // Transform used by Layer: position is the lower-left offset whatever the anchor.
  void setIgnoreAnchorForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; transformChanged(); }

 private:
  friend class DrawWalk;
  void transformChanged() {
    localStale_ = true;
    moved_ = true;
  }
  template <class T>
  std::function<void(float)> bind(void (T::*cb)(float)) {
    T* self = static_cast<T*>(this);
    return [self, cb](float dt) { (self->*cb)(dt); };
  }
  void scheduleTimer(const TimerKey& key, std::function<void(float)> fn, float interval,
                     unsigned repeat, float delay);
  void unscheduleTimer(const TimerKey& key);
  bool isTimerScheduled(const TimerKey& key) const;
  void sortChildrenIfNeeded() const;

  bool ignoreAnchorForPosition_ = false;
  Vec2 position_;
  Vec2 anchor_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  Vec3 rotation3D_;
  bool visible_ = true;
  std::uint8_t opacity_ = 255;
  Color3B color_;
  int localZ_ = 0;
  float globalZ_ = 0.0f;
  int tag_ = -1;
  bool flippedX_ = false;
  Size contentSize_;

  mutable Affine local_;           // node to parent, valid unless localStale_
  mutable bool localStale_ = true;
  Affine world_;                   // what the last walk computed (walkedTransform)
  bool moved_ = true;              // the transform changed (or the node arrived) since that walk
  bool shown_ = false;

  Node* parent_ = nullptr;
  // Owned children; mutable so that a pending re-sort can happen in const readers.
  mutable std::vector<Node*> children_;  // each retained once by this node
  mutable bool childrenDirty_ = false;
  std::uint64_t arrival_ = 0;  // order of arrival among siblings
  std::uint64_t nextArrival_ = 0;
};

// The root of one screen. Scenes are as large as the window and never drawn themselves.
class Scene : public Node {
 public:
  static Scene* create() { return makeAutoreleased<Scene>(); }
  bool init() override;
  const char* kind() const override { return "Scene"; }
  std::string describe() const override;
};

// As large as the window; its position is the offset of its lower-left corner whatever its
// anchor, and it scales and turns about its anchor, by default its centre (384, 512).
class Layer : public Node {
 public:
  static Layer* create() { return makeAutoreleased<Layer>(); }
  bool init() override;
  const char* kind() const override { return "Layer"; }
};

// Class name of an object without its namespace, for traces and dumps.
std::string shortClassName(const Node& node);

// One node of a tree in drawing order, with its depth below the root (the root is 0).
struct DrawItem {
  Node* node;
  int depth;
};
// The nodes of root's tree (root included) in the order they are drawn: depth first, each
// node's children of local order below 0 before it and the others after it, then a stable
// sort by global order. Input dispatch walks it backwards (topmost first).
std::vector<DrawItem> drawingOrder(Node& root);

// drawingOrder(root) kept from one call to the next, for a renderer or a dispatcher that asks
// every frame or every touch. The order is built again only after a node of any tree was added,
// removed or given another local or global order; in a frame where none was, nothing is
// allocated or sorted. The items point at the tree's nodes without owning them: use them before
// the tree next changes.
class DrawWalk {
 public:
  // The drawing order alone.
  const std::vector<DrawItem>& order(Node& root);
  // The drawing order, with every node's walkedTransform and walkedShown brought up to date,
  // parents before children. Only nodes that moved, and the subtrees under them, are
  // multiplied again. The root's transform is multiplied up its own ancestors when it has any.
  const std::vector<DrawItem>& walk(Node& root);

 private:
  static void update(Node& node, const Node& parent, bool parentMoved);

  std::vector<DrawItem> items_;
  const Node* root_ = nullptr;
  std::uint64_t builtAt_ = 0;  // the order count items_ was built at; 0: never built
};

}  // namespace engine
