#include "engine/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/director.h"
#include "engine/engine.h"

namespace engine {

namespace {

// Sine and cosine of a clockwise turn in degrees. Quarter turns are exact so that a node
// turned by 90 or 180 degrees (or squashed flat by a 90-degree turn about X or Y) gets an exact
// box, not one off by a rounding error.
struct SinCos {
  double s;
  double c;
};
SinCos sinCosDegrees(double deg) {
  if (deg == 0.0) return {0.0, 1.0};  // most nodes are not turned at all
  // fmod is exact and gives back any angle inside one turn unchanged, so only a larger one
  // needs it; r keeps the sign of deg.
  const double r = std::fabs(deg) < 360.0 ? deg : std::fmod(deg, 360.0);
  if (r == 0.0) return {0.0, 1.0};
  if (r == 90.0 || r == -270.0) return {1.0, 0.0};
  if (r == 180.0 || r == -180.0) return {0.0, -1.0};
  if (r == 270.0 || r == -90.0) return {-1.0, 0.0};
  const double rad = r * (3.14159265358979323846 / 180.0);
  return {std::sin(rad), std::cos(rad)};
}

// Counts the changes that can change any tree's drawing order: a child added or removed, a
// local or global order set, a node freed. A kept order is good while the count stands still.
// Frame-loop thread only, like the trees themselves.
std::uint64_t orderChanges = 1;
void orderChanged() { ++orderChanges; }

// Drops what the engine services keep for one node: its timers, actions and listeners.
void dropRuntimeState(const Node* node) {
  Engine* e = Engine::current();
  if (!e) return;
  e->scheduler().unscheduleAll(node);
  e->actions().removeAll(node);
  e->events().removeListenersOf(node);
}

}  // namespace

Node::~Node() {
  orderChanged();  // a kept order may point at this node, or a new node may take its address
  dropRuntimeState(this);
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
}

// --- transform ------------------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
  position_ = p;
  transformChanged();
}

const Affine& Node::nodeToParentTransform() const {
  if (!localStale_) return local_;
  const SinCos z = sinCosDegrees(rotation3D_.z);
  // A turn about Y narrows the node horizontally, one about X vertically: drawn as a squash.
  const double sx = scaleX_ * sinCosDegrees(rotation3D_.y).c;
  const double sy = scaleY_ * sinCosDegrees(rotation3D_.x).c;
  // Linear part: clockwise rotation after scaling.
  const double a = z.c * sx;
  const double b = -z.s * sx;
  const double c = z.s * sy;
  const double d = z.c * sy;
  const double ax = static_cast<double>(anchor_.x) * contentSize_.width;
  const double ay = static_cast<double>(anchor_.y) * contentSize_.height;
  double tx;
  double ty;
  if (ignoreAnchorForPosition_) {
    // Position is the lower-left corner; scale and turn happen about the anchor.
    tx = position_.x + ax - (a * ax + c * ay);
    ty = position_.y + ay - (b * ax + d * ay);
  } else {
    // Position is where the anchor lands.
    tx = position_.x - (a * ax + c * ay);
    ty = position_.y - (b * ax + d * ay);
  }
  local_ = Affine{static_cast<float>(a),  static_cast<float>(b),  static_cast<float>(c),
                  static_cast<float>(d),  static_cast<float>(tx), static_cast<float>(ty)};
  localStale_ = false;
  return local_;
}

Affine Node::nodeToWorldTransform() const {
  Affine m = nodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform().concat(m);
  return m;
}

Rect Node::getBoundingBox() const {
  return nodeToParentTransform().applyToRect(Rect{0, 0, contentSize_.width, contentSize_.height});
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
  return nodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

// --- drawing order --------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
  localZ_ = z;
  if (parent_) parent_->childrenDirty_ = true;
  orderChanged();
}

// Not re-sorted, but the value still decides on which side of its parent the node is drawn.
void Node::storeLocalZOrder(int z) {
  localZ_ = z;
  orderChanged();
}

void Node::setGlobalZOrder(float z) {
  globalZ_ = z;
  orderChanged();
}

void Node::sortChildrenIfNeeded() const {
  if (!childrenDirty_) return;
  std::sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
    if (l->localZ_ != r->localZ_) return l->localZ_ < r->localZ_;
    return l->arrival_ < r->arrival_;
  });
  childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
  sortChildrenIfNeeded();
  return children_;
}

namespace {
bool isShownUpFrom(const Node& node) {
  for (const Node* n = &node; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

void collectDepthFirst(Node& node, int depth, std::vector<DrawItem>& out) {
  const std::vector<Node*>& kids = node.getChildren();
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectDepthFirst(*kids[i], depth + 1, out);
  out.push_back(DrawItem{&node, depth});
  for (; i < kids.size(); ++i) collectDepthFirst(*kids[i], depth + 1, out);
}

void buildDrawingOrder(Node& root, std::vector<DrawItem>& out) {
  out.clear();
  collectDepthFirst(root, 0, out);
  const auto byGlobalOrder = [](const DrawItem& l, const DrawItem& r) {
    return l.node->getGlobalZOrder() < r.node->getGlobalZOrder();
  };
  // A stable sort leaves a sorted list as it is; most trees give one.
  if (!std::is_sorted(out.begin(), out.end(), byGlobalOrder)) std::stable_sort(out.begin(), out.end(), byGlobalOrder);
}
}  // namespace

std::vector<DrawItem> drawingOrder(Node& root) {
  std::vector<DrawItem> out;
  buildDrawingOrder(root, out);
  return out;
}

const std::vector<DrawItem>& DrawWalk::order(Node& root) {
  if (root_ != &root || builtAt_ != orderChanges) {
    buildDrawingOrder(root, items_);
    root_ = &root;
    builtAt_ = orderChanges;
  }
  return items_;
}

void DrawWalk::update(Node& node, const Node& parent, bool parentMoved) {
  const bool moved = parentMoved || node.moved_;
  if (moved) {
    node.world_ = parent.world_.concat(node.nodeToParentTransform());
    node.moved_ = false;
  }
  node.shown_ = parent.shown_ && node.visible_;
  for (Node* child : node.children_) update(*child, node, moved);
}

const std::vector<DrawItem>& DrawWalk::walk(Node& root) {
  const std::vector<DrawItem>& items = order(root);
  bool moved = root.moved_;
  if (const Node* parent = root.parent_) {
    // A subtree's place hangs on ancestors this walk does not visit: all of it is multiplied
    // again, and its root stays marked so that a walk from higher up multiplies it again too.
    root.world_ = parent->nodeToWorldTransform().concat(root.nodeToParentTransform());
    root.shown_ = root.visible_ && isShownUpFrom(*parent);
    root.moved_ = true;
    moved = true;
  } else {
    if (moved) root.world_ = root.nodeToParentTransform();
    root.shown_ = root.visible_;
    root.moved_ = false;
  }
  for (Node* child : root.children_) update(*child, root, moved);
  return items;
}

// --- children -------------------------------------------------------------------------------

void Node::addChild(Node* child) {
  if (child) addChild(child, child->localZ_, child->tag_);
}

void Node::addChild(Node* child, int localZ) {
  if (child) addChild(child, localZ, child->tag_);
}

void Node::addChild(Node* child, int localZ, int tag) {
  if (!child) {
    std::fprintf(stderr, "engine: addChild with a null child ignored\n");
    return;
  }
  if (child->parent_) {
    std::fprintf(stderr, "engine: addChild of a %s that already has a parent ignored\n",
                 shortClassName(*child).c_str());
    return;
  }
  if (child == this) {
    std::fprintf(stderr, "engine: a node cannot be its own child\n");
    return;
  }
  child->retain();
  child->parent_ = this;
  child->localZ_ = localZ;
  child->tag_ = tag;
  child->arrival_ = nextArrival_++;
  child->moved_ = true;  // under another parent than at the last walk, if any
  children_.push_back(child);
  childrenDirty_ = true;
  orderChanged();
}

void Node::removeChild(Node* child, bool cleanupChild) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (!child || it == children_.end()) return;
  if (cleanupChild) child->cleanup();
  children_.erase(it);
  orderChanged();
  child->parent_ = nullptr;
  child->release();
}

void Node::removeFromParent(bool cleanupSelf) {
  if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeAllChildren(bool cleanupChildren) {
  std::vector<Node*> kids;
  kids.swap(children_);
  childrenDirty_ = false;
  orderChanged();
  for (Node* child : kids) {
    if (cleanupChildren) child->cleanup();
    child->parent_ = nullptr;
    child->release();
  }
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : getChildren())
    if (child->tag_ == tag) return child;
  return nullptr;
}

Scene* Node::getScene() const {
  const Node* root = this;
  while (root->parent_) root = root->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::cleanup() {
  dropRuntimeState(this);
  for (Node* child : children_) child->cleanup();
}

std::string Node::describe() const { return shortClassName(*this); }

// --- scene and layer ------------------------------------------------------------------------

namespace {
Size windowSize() {
  if (!Engine::current()) return Size{};
  return Director::getInstance()->getWinSize();
}
}  // namespace

bool Scene::init() {
  setContentSize(windowSize());
  return true;
}

std::string Scene::describe() const { return shortClassName(*this); }

bool Layer::init() {
  setContentSize(windowSize());
  setAnchorPoint(Vec2{0.5f, 0.5f});
  setIgnoreAnchorForPosition(true);
  return true;
}

std::string shortClassName(const Node& node) {
  const char* mangled = typeid(node).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string full = (status == 0 && demangled) ? demangled.get() : mangled;
  // Drop every namespace or enclosing class before the name itself, but not the ones inside
  // template arguments.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    const char ch = full[i];
    if (ch == '<') ++depth;
    else if (ch == '>') --depth;
    else if (depth == 0 && ch == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  return full.substr(start);
}

}  // namespace engine
