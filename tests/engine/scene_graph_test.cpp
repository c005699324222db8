// Transforms, bounding boxes, hit tests, drawing order and ownership of the scene graph.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "case_names.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "scene_test_support.h"

namespace {

using engine::Affine;
using engine::Layer;
using engine::Node;
using engine::Rect;
using engine::Scene;
using engine::Size;
using engine::Vec2;
using engine::Vec3;
using scene_test::EngineTest;
using scene_test::Probe;

// Compares the four numbers one by one, each within tol, and prints the whole box when one is off.
// A tolerance of 0 asks for equal values.
void expectRectNear(const Rect& actual, const Rect& expected, float tol, const std::string& what) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, tol) << what << " got " << scene_test::str(actual);
  EXPECT_NEAR(actual.origin.y, expected.origin.y, tol) << what << " got " << scene_test::str(actual);
  EXPECT_NEAR(actual.size.width, expected.size.width, tol) << what << " got " << scene_test::str(actual);
  EXPECT_NEAR(actual.size.height, expected.size.height, tol) << what << " got " << scene_test::str(actual);
}

// --- Affine ---------------------------------------------------------------------------------

TEST(AffineTest, InverseUndoesTheTransform) {
  // Every matrix here can be undone, since a * d - b * c is not zero: it is 1 for the turns and -3
  // for the mirrored, sheared one.
  const Affine cases[] = {
      {1, 0, 0, 1, 0, 0},
      {2, 0, 0, 0.5f, 10, -20},
      {0, -1, 1, 0, 384, 512},               // a quarter turn
      {0.8f, -0.6f, 0.6f, 0.8f, -7.5f, 3},   // an arbitrary turn
      {-1, 0, 0.25f, 3, 100, 100},           // mirrored and sheared
  };
  const Vec2 points[] = {{0, 0}, {1, 0}, {0, 1}, {123.5f, -77}, {768, 1024}};
  for (const Affine& m : cases) {
    const Affine inv = m.inverse();
    for (Vec2 p : points) {
      // There and back through both matrices. The small tolerance allows for float rounding on
      // coordinates up to about a thousand.
      const Vec2 back = inv.apply(m.apply(p));
      EXPECT_NEAR(back.x, p.x, 1e-3f);
      EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
  }
}

TEST(AffineTest, SingularTransformMapsEverythingToTheOrigin) {
  const Affine flat{0, 0, 0, 1, 50, 60};  // x squashed to nothing
  // There is nothing to divide by, as a * d - b * c is 0. The exact comparison makes sure that no
  // infinity or not-a-number comes out instead of the origin.
  const Vec2 p = flat.inverse().apply({10, 20});
  EXPECT_EQ(p, Vec2(0, 0));
}

// --- bounding boxes -------------------------------------------------------------------------

struct BoxCase {
  // One node's settings and the box they must give in the parent's space.
  const char* name;
  bool layer;  // a Layer: position is the lower-left corner, turns about the anchor
  Size content;
  Vec2 anchor;
  Vec2 position;
  float scaleX;
  float scaleY;
  Vec3 rotation;  // degrees about X, Y, Z
  Rect expected;
  // 0 asks for exact equality, used where the right numbers can be represented. The rows with
  // other angles allow for rounding.
  float tolerance;
};

// GoogleTest finds this overload by the argument's type and prints the row's name instead of its
// raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

// The first row is the pattern: 200 - 0.5 * 100 = 150 and 300 - 0.5 * 50 = 275. Turns are
// clockwise, so a 100 by 50 box turned by 90 about its lower-left corner hangs below it. For the
// turned layer, the centre (384, 512) stays, the sides swap, and the corner is (384 - 512, 512 -
// 384) = (-128, 128).
const BoxCase kBoxCases[] = {
    {"centred sprite", false, {100, 50}, {0.5f, 0.5f}, {200, 300}, 1, 1, {}, {150, 275, 100, 50}, 0},
    {"quarter turn swaps the sides", false, {100, 50}, {0.5f, 0.5f}, {200, 300}, 1, 1, {0, 0, 90}, {175, 250, 50, 100}, 0},
    {"half turn", false, {100, 50}, {0, 0}, {0, 0}, 1, 1, {0, 0, 180}, {-100, -50, 100, 50}, 0},
    {"clockwise turn about the lower-left anchor", false, {100, 50}, {0, 0}, {0, 0}, 1, 1, {0, 0, 90}, {0, -100, 50, 100}, 0},
    {"45 degrees", false, {100, 100}, {0.5f, 0.5f}, {0, 0}, 1, 1, {0, 0, 45},
     {-70.7107f, -70.7107f, 141.4214f, 141.4214f}, 1e-3f},
    // Angles past a whole turn, or below zero, are quarter turns all the same: exact boxes.
    {"a turn and a quarter", false, {100, 50}, {0.5f, 0.5f}, {200, 300}, 1, 1, {0, 0, 450}, {175, 250, 50, 100}, 0},
    {"minus a quarter turn", false, {100, 50}, {0, 0}, {0, 0}, 1, 1, {0, 0, -90}, {-50, 0, 50, 100}, 0},
    {"minus three quarters", false, {100, 50}, {0, 0}, {0, 0}, 1, 1, {0, 0, -270}, {0, -100, 50, 100}, 0},
    {"a line turned by minus a half turn", false, {0, 100}, {0, 0}, {0, 0}, 1, 1, {0, 0, -180}, {0, -100, 0, 100}, 0},
    {"two whole turns", false, {100, 50}, {0, 0}, {10, 20}, 1, 1, {0, 0, 720}, {10, 20, 100, 50}, 0},
    {"minus one whole turn", false, {100, 50}, {0, 0}, {10, 20}, 1, 1, {0, 0, -360}, {10, 20, 100, 50}, 0},
    {"45 degrees past a turn", false, {100, 100}, {0.5f, 0.5f}, {0, 0}, 1, 1, {0, 0, 405},
     {-70.7107f, -70.7107f, 141.4214f, 141.4214f}, 1e-3f},
    {"a turn and a quarter about Y", false, {100, 100}, {0.5f, 0.5f}, {0, 0}, 1, 1, {0, 450, 0}, {0, -50, 0, 100}, 0},
    {"minus a quarter turn about Y", false, {100, 100}, {0.5f, 0.5f}, {0, 0}, 1, 1, {0, -90, 0}, {0, -50, 0, 100}, 0},
    {"minus three quarters about X", false, {100, 100}, {0.5f, 0.5f}, {0, 0}, 1, 1, {-270, 0, 0}, {-50, 0, 100, 0}, 0},
    {"per-axis scale", false, {100, 40}, {0, 0}, {10, 20}, 2, 0.5f, {}, {10, 20, 200, 20}, 0},
    {"per-axis scale then a quarter turn", false, {100, 40}, {0.5f, 0.5f}, {0, 0}, 2, 0.5f, {0, 0, 90}, {-10, -100, 20, 200}, 0},
    {"negative scale mirrors about the anchor", false, {100, 40}, {1, 1}, {0, 0}, -1, 1, {}, {0, -40, 100, 40}, 0},
    {"anchor at the top right", false, {100, 40}, {1, 1}, {500, 500}, 1, 1, {}, {400, 460, 100, 40}, 0},
    {"turn about Y squashes horizontally", false, {100, 100}, {0.5f, 0.5f}, {0, 0}, 1, 1, {0, 60, 0},
     {-25, -50, 50, 100}, 1e-4f},
    {"turn about X squashes vertically", false, {100, 100}, {0.5f, 0.5f}, {0, 0}, 1, 1, {60, 0, 0},
     {-50, -25, 100, 50}, 1e-4f},
    {"quarter turn about Y leaves a line", false, {100, 100}, {0.5f, 0.5f}, {40, 0}, 1, 1, {0, 90, 0}, {40, -50, 0, 100}, 0},
    {"zero content is a point", false, {0, 0}, {0.5f, 0.5f}, {12, 34}, 3, 3, {0, 0, 30}, {12, 34, 0, 0}, 0},
    {"layer at rest", true, {768, 1024}, {0.5f, 0.5f}, {0, 0}, 1, 1, {}, {0, 0, 768, 1024}, 0},
    {"layer position is its lower-left corner", true, {768, 1024}, {0.5f, 0.5f}, {10, 20}, 1, 1, {}, {10, 20, 768, 1024}, 0},
    {"layer scales about its centre", true, {768, 1024}, {0.5f, 0.5f}, {0, 0}, 0.5f, 0.5f, {}, {192, 256, 384, 512}, 0},
    {"layer squeezed from the bottom edge", true, {768, 1024}, {0.5f, 0}, {0, 0}, 1, 0.921875f, {}, {0, 0, 768, 944}, 0},
    {"layer squeezed and offset", true, {768, 1024}, {0.5f, 0}, {0, 40}, 1, 0.921875f, {}, {0, 40, 768, 944}, 0},
    {"layer turned a quarter about its centre", true, {768, 1024}, {0.5f, 0.5f}, {0, 0}, 1, 1, {0, 0, 90}, {-128, 128, 1024, 768}, 0},
    {"layer turned about Y", true, {768, 1024}, {0.5f, 0.5f}, {0, 0}, 1, 1, {0, 60, 0}, {192, 0, 384, 1024}, 1e-3f},
};

class BoundingBoxTest : public EngineTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBoxTest, BoxInParentSpace) {
  const BoxCase& c = GetParam();
  // A Layer is a Node, so the same setters serve both kinds. What differs is how the box follows
  // from the position, as the layer rows show.
  Node* node = c.layer ? Layer::create() : Node::create();
  ASSERT_NE(node, nullptr);
  node->setContentSize(c.content);
  node->setAnchorPoint(c.anchor);
  node->setPosition(c.position);
  node->setScale(c.scaleX, c.scaleY);
  node->setRotation3D(c.rotation);
  // The exact branch demands true zeros and ones from quarter turns. Sines and cosines of a
  // rounded pi would leave traces of about 1e-8 in the box and fail here.
  if (c.tolerance == 0) {
    const Rect box = node->getBoundingBox();
    EXPECT_EQ(box.origin, c.expected.origin) << scene_test::str(box);
    EXPECT_EQ(box.size, c.expected.size) << scene_test::str(box);
  } else {
    expectRectNear(node->getBoundingBox(), c.expected, c.tolerance, c.name);
  }
  // The box lives in the parent's space: a parent's own scale, turn and offset do not move it.
  Node* parent = Node::create();
  // None of the three settings is neutral, so any part of the parent's transform that got into the
  // child's box would change it.
  parent->setScale(3);
  parent->setRotation(30);
  parent->setPosition(55, -5);
  parent->addChild(node);
  expectRectNear(node->getBoundingBox(), c.expected, c.tolerance, c.name);
}

// A table row's name as a test name: letters and digits kept, anything else an underscore.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
  // "45 degrees" becomes 45_degrees. Names that differ in nothing but spaces or signs would become
  // the same, and test names must be unique.
  std::string n;
  // The cast is needed because isalnum is undefined for negative values, which a signed char can
  // hold.
  for (const char* p = param.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Cases, BoundingBoxTest, ::testing::ValuesIn(kBoxCases), caseName<BoxCase>);

// Neither node is given a size here: both must take the 768 by 1024 window when they are created.
TEST_F(EngineTest, LayerFillsTheWindowAndScenesToo) {
  Layer* layer = Layer::create();
  Scene* scene = Scene::create();
  EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
  EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(scene->getContentSize(), Size(768, 1024));
}

TEST_F(EngineTest, ScalesAndTurnsReadBackExactly) {
  Node* n = Node::create();
  // The values are compared exactly, so they must be stored as set. A scale worked out again from
  // a matrix could differ in its last bits.
  n->setScale(0.921875f, 1.3f);
  n->setRotation3D({10, 20, 30});
  EXPECT_EQ(n->getScaleX(), 0.921875f);
  EXPECT_EQ(n->getScaleY(), 1.3f);
  // With unequal axes the single scale reads as the horizontal one.
  EXPECT_EQ(n->getScale(), 0.921875f);
  // The plain rotation is the turn about Z, the third of the three angles.
  EXPECT_EQ(n->getRotation(), 30.0f);
  // Sets the Z angle and leaves X and Y alone. The 360 must read back as 360, not wrapped to 0.
  n->setRotation(360);
  EXPECT_EQ(n->getRotation3D(), (Vec3{10, 20, 360}));
}

// --- hit tests ------------------------------------------------------------------------------

struct PointCase {
  // A box, a point, and whether the point counts as inside.
  Rect box;
  Vec2 point;
  bool inside;
};
// All four edges belong to the box. A box without width or height still contains its own point or
// line, and a thousandth beyond an edge is outside.
const PointCase kPointCases[] = {
    {{0, 0, 10, 10}, {5, 5}, true},
    {{0, 0, 10, 10}, {0, 0}, true},      // lower-left corner
    {{0, 0, 10, 10}, {10, 10}, true},    // upper-right corner
    {{0, 0, 10, 10}, {10, 4}, true},     // right edge
    {{0, 0, 10, 10}, {10.001f, 4}, false},
    {{0, 0, 10, 10}, {4, -0.001f}, false},
    {{5, 5, 0, 0}, {5, 5}, true},        // a zero box is a point
    {{5, 5, 0, 0}, {5, 5.001f}, false},
    {{5, 5, 0, 10}, {5, 15}, true},      // a line
};

// A plain TEST, as boxes are bare values and need no engine.
TEST(HitTest, ContainsPointIncludesEdges) {
  for (const PointCase& c : kPointCases)
    EXPECT_EQ(c.box.containsPoint(c.point), c.inside)
        << scene_test::str(c.box) << " point " << c.point.x << "," << c.point.y;
}

struct OverlapCase {
  Rect a;
  Rect b;
  bool overlap;
};
// Boxes that share just an edge or a corner overlap. The separated rows leave a small gap along
// one axis while the other axis still overlaps, so both axes have to be tested.
const OverlapCase kOverlapCases[] = {
    {{0, 0, 10, 10}, {5, 5, 10, 10}, true},
    {{0, 0, 10, 10}, {10, 0, 5, 5}, true},         // sides touch
    {{0, 0, 10, 10}, {10, 10, 5, 5}, true},        // corners touch
    {{0, 0, 10, 10}, {10.01f, 0, 5, 5}, false},
    {{0, 0, 10, 10}, {0, -5.01f, 5, 5}, false},
    {{0, 0, 10, 10}, {2, 2, 1, 1}, true},          // one inside the other
    {{0, 0, 10, 10}, {10, 10, 0, 0}, true},        // a point on the corner
    {{0, 0, 10, 10}, {3, 11, 0, 0}, false},
    {{4, 4, 0, 0}, {4, 4, 0, 0}, true},            // two equal points
};

TEST(HitTest, IntersectsIncludesEdgesBothWays) {
  for (const OverlapCase& c : kOverlapCases) {
    // Asked both ways round, since the answer must not depend on which box is the receiver.
    EXPECT_EQ(c.a.intersectsRect(c.b), c.overlap) << scene_test::str(c.a) << " vs " << scene_test::str(c.b);
    EXPECT_EQ(c.b.intersectsRect(c.a), c.overlap) << scene_test::str(c.b) << " vs " << scene_test::str(c.a);
  }
}

// Box tests look at geometry alone, so a caller that wants hidden nodes left out has to check
// visibility itself.
TEST_F(EngineTest, BoxTestsIgnoreVisibility) {
  Node* hidden = Node::create();
  hidden->setContentSize({40, 40});
  hidden->setPosition(100, 100);
  Node* parent = Node::create();
  parent->addChild(hidden);
  // Taken while both nodes are visible, to compare with the box after hiding the node and its
  // parent.
  const Rect shown = hidden->getBoundingBox();
  hidden->setVisible(false);
  parent->setVisible(false);
  EXPECT_EQ(hidden->getBoundingBox().origin, shown.origin);
  EXPECT_EQ(hidden->getBoundingBox().size, shown.size);
  // The point is the far corner, 100 + 40 on both axes, which also counts as inside.
  EXPECT_TRUE(hidden->getBoundingBox().containsPoint({140, 140}));
}

// --- spaces ---------------------------------------------------------------------------------

TEST_F(EngineTest, WorldAndNodeSpacesRoundTrip) {
  Layer* layer = Layer::create();
  layer->setScale(0.5f);  // about (384, 512)
  Node* child = Node::create();
  child->setContentSize({100, 100});
  child->setAnchorPoint({0.5f, 0.5f});
  // Set at the middle of the layer, the one point that the layer's scale leaves in place.
  child->setPosition(384, 512);
  child->setRotation(90);
  layer->addChild(child);

  // The child's centre sits on the layer's centre, which the scale does not move.
  const Vec2 centre = child->convertToWorldSpace({50, 50});
  EXPECT_NEAR(centre.x, 384, 1e-3f);
  EXPECT_NEAR(centre.y, 512, 1e-3f);
  // Its local right edge points down after the clockwise quarter turn, at half scale.
  const Vec2 right = child->convertToWorldSpace({100, 50});
  EXPECT_NEAR(right.x, 384, 1e-3f);
  // The point lies 50 to the right of the child's centre. The clockwise turn puts it 50 below, and
  // the layer's half scale makes that 25.
  EXPECT_NEAR(right.y, 512 - 25, 1e-3f);
  // The way back starts from the computed point, so it must undo the child's turn and the layer's
  // scale together.
  const Vec2 back = child->convertToNodeSpace(right);
  EXPECT_NEAR(back.x, 100, 1e-3f);
  EXPECT_NEAR(back.y, 50, 1e-3f);
  // The layer itself: its lower-left corner lands a quarter of the window in.
  const Vec2 corner = layer->convertToWorldSpace({0, 0});
  // Scaling by half about (384, 512) brings the corner to 384 - 192 = 192 and 512 - 256 = 256.
  EXPECT_NEAR(corner.x, 192, 1e-3f);
  EXPECT_NEAR(corner.y, 256, 1e-3f);
}

// --- drawing order --------------------------------------------------------------------------

// A tree described as rows: each node's tag, its parent's tag (0: the scene) and its orders.
struct OrderNode {
  // A row's tag is also the key by which later rows name it as their parent.
  int tag;
  int parent;
  int localZ;
  float globalZ;
};
struct OrderCase {
  const char* name;
  // A parent must come before its children, since the test looks it up as each row is added.
  std::vector<OrderNode> nodes;  // in order of arrival
  std::vector<int> expected;     // tags in drawing order; the scene is 0
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// Global order decides first, and equal ones keep the tree's order: children with negative local
// order, the node itself, then its other children. In the third row node 4, at -5, comes before
// the scene, then the scene, and then node 1's subtree as 2, 1, 3. In the fourth, node 1 is lifted
// to the end while its child 2 stays in place.
const OrderCase kOrderCases[] = {
    {"arrival", {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}}, {0, 1, 2, 3}},
    {"local order before arrival", {{1, 0, 2, 0}, {2, 0, 1, 0}, {3, 0, 1, 0}}, {0, 2, 3, 1}},
    {"negative local order goes under the parent",
     {{1, 0, 0, 0}, {2, 1, -1, 0}, {3, 1, 0, 0}, {4, 0, -5, 0}}, {4, 0, 2, 1, 3}},
    {"global order lifts only the node itself",
     {{1, 0, 0, 5}, {2, 1, 0, 0}, {3, 0, 0, 0}}, {0, 2, 3, 1}},
    {"global order below zero sinks under everything", {{1, 0, 0, 0}, {2, 0, 0, -1}}, {2, 0, 1}},
    {"equal global order keeps tree order", {{1, 0, 3, 1}, {2, 0, 1, 1}, {3, 0, 0, 0}}, {0, 3, 2, 1}},
};

class DrawingOrderTest : public EngineTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawingOrderTest, Order) {
  const OrderCase& c = GetParam();
  Scene* scene = Scene::create();
  // The rows call the scene 0, while a node that was given no tag reads as -1.
  scene->setTag(0);
  std::map<int, Node*> byTag{{0, scene}};
  for (const OrderNode& n : c.nodes) {
    Node* node = Node::create();
    node->setGlobalZOrder(n.globalZ);
    // at() throws for a parent that is not in the map yet, so a row in the wrong place fails
    // loudly instead of being hung somewhere else.
    byTag.at(n.parent)->addChild(node, n.localZ, n.tag);
    byTag[n.tag] = node;
  }
  std::vector<int> tags;
  for (const engine::DrawItem& item : engine::drawingOrder(*scene)) tags.push_back(item.node->getTag());
  EXPECT_EQ(tags, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawingOrderTest, ::testing::ValuesIn(kOrderCases), case_names::AsPrinted());

TEST_F(EngineTest, GlobalOrderSortIsStableOverManyNodes) {
  // Enough siblings that an unstable sort would visibly shuffle equal global orders.
  Scene* scene = Scene::create();
  std::vector<int> low;
  std::vector<int> high;
  for (int tag = 1; tag <= 64; ++tag) {
    Node* n = Node::create();
    // Every third tag is raised, 21 of the 64, so the two groups are interleaved on arrival.
    const bool raised = tag % 3 == 0;
    n->setGlobalZOrder(raised ? 2.0f : 0.0f);
    scene->addChild(n, 0, tag);
    (raised ? high : low).push_back(tag);
  }
  // The scene leads: it shares global order 0 with the low group and, in the tree's order, comes
  // before children whose local order is not negative.
  std::vector<int> expected{scene->getTag()};
  expected.insert(expected.end(), low.begin(), low.end());
  expected.insert(expected.end(), high.begin(), high.end());
  std::vector<int> tags;
  for (const engine::DrawItem& item : engine::drawingOrder(*scene)) tags.push_back(item.node->getTag());
  EXPECT_EQ(tags, expected);
}

// Reads the children as they are stored, which is how the tests below tell a re-sort from a mere
// change of number.
std::vector<int> childTags(const Node& n) {
  std::vector<int> tags;
  for (const Node* c : n.getChildren()) tags.push_back(c->getTag());
  return tags;
}

// Storing a local order changes the number but not the list. The new numbers take effect when
// something else makes the parent sort its children.
TEST_F(EngineTest, StoredLocalOrderWaitsForTheNextResort) {
  Node* parent = Node::create();
  Node* kids[4];
  for (int i = 0; i < 3; ++i) {
    kids[i] = Node::create();
    // All three start with the same order, 5, so they stand in order of arrival with tags 1, 2 and
    // 3.
    parent->addChild(kids[i], 5, i + 1);
  }
  EXPECT_EQ(childTags(*parent), (std::vector<int>{1, 2, 3}));

  // From here the stored numbers, 9, 5 and 0, disagree with the list, which still reads 1, 2, 3.
  kids[0]->storeLocalZOrder(9);
  kids[2]->storeLocalZOrder(0);
  EXPECT_EQ(kids[0]->getLocalZOrder(), 9);
  EXPECT_EQ(childTags(*parent), (std::vector<int>{1, 2, 3})) << "a stored order must not re-sort";
  std::vector<int> drawn;
  // The walk starts at the parent, which has no tag and shows up as -1 ahead of its children.
  for (const auto& item : engine::drawingOrder(*parent)) drawn.push_back(item.node->getTag());
  EXPECT_EQ(drawn, (std::vector<int>{-1, 1, 2, 3})) << "drawing must not re-sort either";

  // A sibling reordered through the ordinary setter re-sorts, and the stored values count.
  kids[1]->setLocalZOrder(5);
  // The setter was given the 5 the node already had, and the sort still ran. With orders 9, 5 and
  // 0 for tags 1, 2 and 3 the list is now 3, 2, 1.
  EXPECT_EQ(childTags(*parent), (std::vector<int>{3, 2, 1}));

  // Adding a child re-sorts as well.
  kids[1]->storeLocalZOrder(10);
  EXPECT_EQ(childTags(*parent), (std::vector<int>{3, 2, 1}));
  kids[3] = Node::create();
  parent->addChild(kids[3], 9, 4);
  // The orders are now 0 for tag 3, 9 for tags 1 and 4, and 10 for tag 2. Tags 1 and 4 are level,
  // and 1 comes first because it arrived earlier.
  EXPECT_EQ(childTags(*parent), (std::vector<int>{3, 1, 4, 2}));
}

TEST_F(EngineTest, SetLocalOrderReSortsAtOnce) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  parent->addChild(a, 0, 1);
  parent->addChild(b, 0, 2);
  a->setLocalZOrder(1);
  EXPECT_EQ(childTags(*parent), (std::vector<int>{2, 1}));
  a->setLocalZOrder(0);  // back to equal orders: arrival decides again
  // The list stood at 2, 1 before this sort, so a stable sort by local order alone would have left
  // it so. Arrival has to be remembered and used for ties.
  EXPECT_EQ(childTags(*parent), (std::vector<int>{1, 2}));
}

// --- the kept walk -------------------------------------------------------------------------

// A small tree with a bit of everything: a scaled, offset layer, a turned sprite with two
// children of which one lies under it, a sibling raised by global order.
struct WalkTree {
  engine::RefPtr<Scene> keep;  // past the release pool's drain
  // The plain pointers below are handles into the tree. They hold no references, so one goes stale
  // when a change frees its node.
  Scene* scene;
  Layer* layer;
  Node* turned;
  Node* under;
  Node* over;
  Node* raised;
  Node* leaf;
};

// Called twice in a test, and both trees must come out alike to the bit, so every number is fixed.
// The drawing order by tag is the scene, then 1, 3, 2, 4, 5, 6: tag 3 lies under its parent 2, and
// 6 is lifted to the end.
WalkTree buildWalkTree() {
  WalkTree t{};
  t.scene = Scene::create();
  // Taken before anything can drain the pool. Without this reference the drain in the test would
  // free the scene and everything under it.
  t.keep.reset(t.scene);
  t.layer = Layer::create();
  // Unequal scales, an odd angle and fractional places make the products round, so a transform
  // computed by another route or from old values shows up in the bits.
  t.layer->setScale(0.75f, 1.25f);
  t.layer->setPosition(13.5f, -7.25f);
  t.scene->addChild(t.layer, 0, 1);
  t.turned = Node::create();
  t.turned->setContentSize({120, 80});
  t.turned->setAnchorPoint({0.5f, 0.5f});
  t.turned->setPosition(301.3f, 417.7f);
  t.turned->setRotation(33.3f);
  t.layer->addChild(t.turned, 0, 2);
  t.under = Node::create();
  t.under->setContentSize({30, 30});
  t.under->setPosition(11.1f, 22.2f);
  t.turned->addChild(t.under, -1, 3);
  t.over = Node::create();
  t.over->setContentSize({40, 20});
  t.over->setScale(1.5f);
  t.over->setPosition(-5.5f, 60.25f);
  t.turned->addChild(t.over, 2, 4);
  t.leaf = Node::create();
  t.leaf->setContentSize({10, 10});
  t.leaf->setPosition(3.3f, 4.4f);
  t.over->addChild(t.leaf, 0, 5);
  t.raised = Node::create();
  t.raised->setGlobalZOrder(3);
  t.raised->setPosition(700, 900);
  t.layer->addChild(t.raised, 0, 6);
  return t;
}

// A single change to the tree, by name. It is applied to two separate trees and must therefore do
// the same to each.
struct WalkChange {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture and work from the tree
  // they are given.
  void (*apply)(WalkTree&);
};

void PrintTo(const WalkChange& c, std::ostream* os) { *os << c.name; }

// The rows cover the ways a kept walk can go out of date: transforms, size and anchor, the set of
// nodes, local and global order, and visibility. The first row changes nothing and checks plain
// reuse.
const WalkChange kWalkChanges[] = {
    {"nothing", [](WalkTree&) {}},
    {"position of an inner node", [](WalkTree& t) { t.turned->setPosition(290.1f, 400.9f); }},
    {"position x alone", [](WalkTree& t) { t.over->setPositionX(-9.75f); }},
    {"position y alone", [](WalkTree& t) { t.over->setPositionY(61.5f); }},
    {"anchor", [](WalkTree& t) { t.turned->setAnchorPoint({0.25f, 0.9f}); }},
    {"one scale for both axes", [](WalkTree& t) { t.layer->setScale(0.6f); }},
    {"horizontal scale", [](WalkTree& t) { t.over->setScaleX(-2.5f); }},
    {"vertical scale", [](WalkTree& t) { t.over->setScaleY(0.3f); }},
    {"rotation", [](WalkTree& t) { t.turned->setRotation(-71.25f); }},
    {"rotation back to none", [](WalkTree& t) { t.turned->setRotation(0); }},
    {"turn in depth", [](WalkTree& t) { t.over->setRotation3D({0, 48, 10}); }},
    {"content size under an anchor", [](WalkTree& t) { t.turned->setContentSize({64, 200}); }},
    {"the root itself", [](WalkTree& t) { t.scene->setPosition(5, 6); }},
    {"a leaf moved to another parent", [](WalkTree& t) {
       // Held while it is between two parents, since leaving the first one drops that parent's
       // reference.
       t.leaf->retain();
       // Removed without cleanup, because the leaf is moved and not discarded.
       t.leaf->removeFromParent(false);
       t.under->addChild(t.leaf, 0, 5);
       t.leaf->release();
     }},
    {"a child added", [](WalkTree& t) {
       Node* n = Node::create();
       n->setPosition(1.5f, 2.5f);
       // The negative order puts the new node under its parent, so an entry appears in the middle
       // of the walk and not at its end.
       t.over->addChild(n, -3, 7);
     }},
    {"a subtree removed and freed", [](WalkTree& t) { t.over->removeFromParent(); }},
    {"all children removed", [](WalkTree& t) { t.turned->removeAllChildren(); }},
    {"local order set", [](WalkTree& t) { t.under->setLocalZOrder(5); }},
    {"local order stored, not re-sorted", [](WalkTree& t) { t.under->storeLocalZOrder(1); }},
    {"global order", [](WalkTree& t) { t.raised->setGlobalZOrder(-1); }},
    {"an ancestor hidden", [](WalkTree& t) { t.turned->setVisible(false); }},
};

// The result of a walk for one node, copied out so that later walks, changes or frees cannot alter
// what is compared.
struct Walked {
  int tag;
  int depth;
  Affine world;
  bool shown;
};

std::vector<Walked> walked(const std::vector<engine::DrawItem>& items) {
  std::vector<Walked> out;
  for (const engine::DrawItem& item : items)
    out.push_back(Walked{item.node->getTag(), item.depth, item.node->walkedTransform(), item.node->walkedShown()});
  return out;
}

// Comparing memory is stricter than comparing numbers: it tells 0 from -0 and allows no rounding
// at all.
bool sameBits(const Affine& a, const Affine& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class KeptWalkTest : public EngineTest, public ::testing::WithParamInterface<WalkChange> {};

// A walk kept over a change gives, to the bit, what a first walk over a tree built with the
// change gives; so do the transforms read up the chain.
TEST_P(KeptWalkTest, AfterAChangeMatchesAFreshWalk) {
  const WalkChange& c = GetParam();
  // This tree is walked before the change and again after it by the same DrawWalk, which can keep
  // results in between.
  WalkTree kept = buildWalkTree();
  engine::DrawWalk keptWalk;
  keptWalk.walk(*kept.scene);
  // Also asks every node for its transform up the chain, so that anything kept along that route is
  // older than the change as well.
  for (const engine::DrawItem& item : keptWalk.order(*kept.scene)) item.node->nodeToWorldTransform();
  c.apply(kept);
  engine_.releasePool().drain();  // what the change dropped is freed before the walk
  const std::vector<Walked> got = walked(keptWalk.walk(*kept.scene));

  // The reference: an equal tree given the same change before its first walk, so nothing from an
  // earlier state can be in the result.
  WalkTree fresh = buildWalkTree();
  c.apply(fresh);
  engine::DrawWalk freshWalk;
  const std::vector<Walked> want = walked(freshWalk.walk(*fresh.scene));

  // Must stop the test on a mismatch, as the loop uses one index for both lists.
  ASSERT_EQ(got.size(), want.size());
  // A third source for the order: the free function, independent of both DrawWalk objects.
  std::vector<engine::DrawItem> freshOrder = engine::drawingOrder(*fresh.scene);
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].tag, want[i].tag) << "item " << i;
    EXPECT_EQ(got[i].depth, want[i].depth) << "item " << i;
    EXPECT_TRUE(sameBits(got[i].world, want[i].world)) << "walked transform of tag " << got[i].tag;
    EXPECT_EQ(got[i].shown, want[i].shown) << "tag " << got[i].tag;
    // The kept result has to agree with the free function too, not just with another DrawWalk.
    EXPECT_EQ(got[i].tag, freshOrder[i].node->getTag()) << "the kept order against drawingOrder, item " << i;
  }
  const std::vector<engine::DrawItem> keptItems = engine::drawingOrder(*kept.scene);
  // The same demand for the transforms computed from a node upwards: those on the changed tree
  // must equal those on the fresh one bit for bit.
  for (std::size_t i = 0; i < keptItems.size(); ++i) {
    EXPECT_TRUE(sameBits(keptItems[i].node->nodeToWorldTransform(), freshOrder[i].node->nodeToWorldTransform()))
        << "transform up the chain of tag " << keptItems[i].node->getTag();
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptWalkTest, ::testing::ValuesIn(kWalkChanges), caseName<WalkChange>);

// Top-down and up the chain are the same products grouped otherwise: equal to rounding. A walk
// from inside a tree starts from the chain above it, and leaves the tree so that a later walk
// from the top still matches a fresh one to the bit.
TEST_F(EngineTest, WalkFromInsideATree) {
  WalkTree t = buildWalkTree();
  engine::DrawWalk top;
  top.walk(*t.scene);
  engine::DrawWalk inner;
  // Hidden above the root of the inner walk. The walk does not visit the layer, so it has to look
  // up the chain to learn that the leaf is not shown.
  t.layer->setVisible(false);
  inner.walk(*t.turned);
  EXPECT_FALSE(t.leaf->walkedShown()) << "a hidden ancestor above the walk's root hides it";
  // Made visible again before the final comparison, since the fresh tree is built with its layer
  // shown.
  t.layer->setVisible(true);
  // The leaf last: its transform from the chain above differs from the top-down one in the last bit.
  for (Node* root : {static_cast<Node*>(t.turned), t.leaf}) {
    for (const engine::DrawItem& item : inner.walk(*root)) {
      const Affine up = item.node->nodeToWorldTransform();
      const Affine& down = item.node->walkedTransform();
      // The six numbers of the matrix are compared in pairs, within a tolerance here because the
      // two routes multiply in a different order.
      for (auto [u, d] : {std::pair{up.a, down.a}, {up.b, down.b}, {up.c, down.c}, {up.d, down.d},
                          {up.tx, down.tx}, {up.ty, down.ty}}) {
        EXPECT_NEAR(u, d, 1e-3f) << "tag " << item.node->getTag();
      }
    }
  }

  // The inner walks have written their own results to part of this tree. The walk from the top
  // must replace those and not take them for its own, or the bits would differ.
  const std::vector<Walked> got = walked(top.walk(*t.scene));
  WalkTree fresh = buildWalkTree();
  engine::DrawWalk freshWalk;
  const std::vector<Walked> want = walked(freshWalk.walk(*fresh.scene));
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_TRUE(sameBits(got[i].world, want[i].world)) << "tag " << got[i].tag;
    EXPECT_EQ(got[i].shown, want[i].shown) << "tag " << got[i].tag;
  }
}

// --- children and ownership -----------------------------------------------------------------

TEST_F(EngineTest, ChildrenAreRetainedAndReleased) {
  // The count is followed through its whole course: 1 from the pool, 2 with the parent, 1 after
  // the drain, and freed when the parent lets go.
  Node* parent = Node::create();
  parent->retain();  // keep the parent past the pool's drain
  bool destroyed = false;
  Probe* child = Probe::create(&destroyed);
  EXPECT_EQ(child->referenceCount(), 1);  // the release pool's
  parent->addChild(child);
  EXPECT_EQ(child->referenceCount(), 2);
  EXPECT_EQ(child->getParent(), parent);
  engine_.releasePool().drain();  // the pool lets go; the parent keeps it
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(child->referenceCount(), 1);
  // The parent now holds the last reference, so removing the child frees it at once, without
  // waiting for another drain.
  parent->removeChild(child);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  // Gives back the reference taken by hand at the top. With the pool already drained, it is the
  // last one.
  parent->release();
}

// Ownership runs downwards: the scene keeps a, and a keeps b. c is taken out again, so nothing but
// the pool holds it.
TEST_F(EngineTest, DroppingARootFreesItsWholeTree) {
  bool destroyed[3] = {};
  Scene* scene = Scene::create();
  // Once the pool has drained, this is the scene's only reference, so the release at the end
  // brings down the tree.
  scene->retain();
  Probe* a = Probe::create(&destroyed[0]);
  Probe* b = Probe::create(&destroyed[1]);
  Probe* c = Probe::create(&destroyed[2]);
  scene->addChild(a);
  a->addChild(b);
  scene->addChild(c);
  c->removeFromParent();
  EXPECT_EQ(c->getParent(), nullptr);
  EXPECT_FALSE(destroyed[2]) << "the pool still holds it";
  engine_.releasePool().drain();
  EXPECT_TRUE(destroyed[2]);
  EXPECT_FALSE(destroyed[0]);
  EXPECT_FALSE(destroyed[1]);
  // The last reference goes: the scene gives up a, and a in turn gives up b, so both flags are set
  // when this call returns.
  scene->release();
  EXPECT_TRUE(destroyed[0]);
  EXPECT_TRUE(destroyed[1]);
}

TEST_F(EngineTest, RemoveAllChildrenReleasesEach) {
  bool destroyed[2] = {};
  Node* parent = Node::create();
  parent->retain();
  parent->addChild(Probe::create(&destroyed[0]));
  parent->addChild(Probe::create(&destroyed[1]));
  // Drained first, so that the parent alone holds the children. Otherwise the pool would keep them
  // alive and the flags would stay false after the removal.
  engine_.releasePool().drain();
  parent->removeAllChildren();
  EXPECT_TRUE(destroyed[0]);
  EXPECT_TRUE(destroyed[1]);
  EXPECT_TRUE(parent->getChildren().empty());
  parent->release();
}

TEST_F(EngineTest, AddingAChildTwiceIsRefused) {
  Node* first = Node::create();
  Node* second = Node::create();
  Node* child = Node::create();
  first->addChild(child);
  // The child already has a parent. The call is ignored: the child is neither moved nor listed
  // twice, so moving a node means removing it first.
  second->addChild(child);
  // A null child is ignored too, and first still counts one child.
  first->addChild(nullptr);
  EXPECT_EQ(child->getParent(), first);
  EXPECT_EQ(second->getChildrenCount(), 0u);
  EXPECT_EQ(first->getChildrenCount(), 1u);
  // One reference is the pool's and one is the first parent's: the refused call took none.
  EXPECT_EQ(child->referenceCount(), 2);
}

TEST_F(EngineTest, TagsAndScenes) {
  Scene* scene = Scene::create();
  Node* layer = Node::create();
  Node* deep = Node::create();
  scene->addChild(layer, 0, 7);
  layer->addChild(deep, 0, 8);
  // A small tree with no Scene at its top, for the last check: a node finds its scene by its root,
  // and here that search yields null.
  Node* loose = Node::create();
  loose->addChild(Node::create(), 0, 9);

  EXPECT_EQ(scene->getChildByTag(7), layer);
  EXPECT_EQ(scene->getChildByTag(8), nullptr) << "only direct children";
  EXPECT_EQ(layer->getChildByTag(8), deep);
  EXPECT_EQ(deep->getScene(), scene);
  EXPECT_EQ(scene->getScene(), scene);
  EXPECT_EQ(loose->getChildByTag(9)->getScene(), nullptr);
}

TEST_F(EngineTest, CleanupDropsTheSubtreesTimersActionsAndListeners) {
  // Whether the removal cleans up, and how many timers, actions and listeners must be left
  // afterwards.
  struct Case {
    bool cleanup;
    std::size_t timersAfter, actionsAfter, listenersAfter;
  };
  for (const Case c : {Case{true, 0, 0, 0}, Case{false, 1, 1, 1}}) {
    Scene* scene = Scene::create();
    Layer* parent = Layer::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    // The action, the timer and the listener hang on the child, while it is the parent that gets
    // removed. The cleanup therefore has to reach down the subtree.
    child->runAction(engine::DelayTime::create(5));
    engine_.scheduler().schedule(child, engine::TimerKey{}, [](float) {}, 0, 0, 0, 100);
    engine_.events().addKeyListener(child, {});
    // These three confirm a starting count of one each. That holds in the second round as well,
    // because the first ends with everything at zero.
    ASSERT_EQ(engine_.scheduler().pendingCount(), 1u);
    ASSERT_EQ(engine_.actions().countFor(child), 1u);
    ASSERT_EQ(engine_.events().listenerCount(), 1u);

    // Keeps the child usable for the counts that follow, whatever the removal lets go of.
    child->retain();
    scene->removeChild(parent, c.cleanup);
    EXPECT_EQ(engine_.scheduler().pendingCount(), c.timersAfter);
    EXPECT_EQ(engine_.actions().countFor(child), c.actionsAfter);
    EXPECT_EQ(engine_.events().listenerCount(), c.listenersAfter);
    child->release();  // a node that goes away takes its runtime state with it either way
    // Frees the scene, the parent and the child. Even in the round without cleanup, nothing of the
    // child's may remain after this.
    engine_.releasePool().drain();
    EXPECT_EQ(engine_.scheduler().pendingCount(), 0u);
    EXPECT_EQ(engine_.actions().size(), 0u);
    EXPECT_EQ(engine_.events().listenerCount(), 0u);
  }
}

// Actions, timers and listeners are kept by node as well as in their running order: dropping
// some nodes' state among many (as a scene's teardown does, one node at a time) must release
// exactly theirs, at once, and leave the others running in their order.
struct DropCase {
  const char* name;
  // Indices in the order in which the nodes are cleaned up. One row runs backwards, so that the
  // order of dropping is covered too.
  std::vector<int> dropped;  // of nodes 0 to 11
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

const DropCase kDropCases[] = {
    {"none", {}},
    {"one", {4}},
    {"every other", {0, 2, 4, 6, 8, 10}},
    {"all but the last", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"all but the first, last first", {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
    {"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
};

class DropStateTest : public EngineTest, public ::testing::WithParamInterface<DropCase> {};

// Twelve nodes each get two actions, a timer and a listener. Some are cleaned up part way, and
// then the counts, the held tokens and the order of what still runs are checked.
TEST_P(DropStateTest, OnlyTheDroppedNodesStateGoes) {
  constexpr int kNodes = 12;
  const DropCase& c = GetParam();
  Scene* scene = Scene::create();
  Layer* layer = Layer::create();
  scene->addChild(layer);
  // The scene must be the running one for mainLoop() to move its actions and timers on.
  engine_.director().runWithScene(scene);
  Node* nodes[kNodes];
  std::vector<std::shared_ptr<int>> tokens;  // each held by its node's action, timer and listener
  std::vector<int> fired;
  std::vector<int> touched;
  for (int i = 0; i < kNodes; ++i) {
    nodes[i] = Node::create();
    layer->addChild(nodes[i], 0, i);
    // The shared count shows who still holds the token: the list, the action's callback, the
    // timer's and the listener's, which makes 4 once this local has gone.
    auto token = std::make_shared<int>(i);
    tokens.push_back(token);
    // 60 points in one second is one point a frame, so a node's x position tells how many frames
    // its action ran.
    nodes[i]->runAction(engine::MoveBy::create(1.0f, Vec2{60, 0}));
    // The delay is far longer than the test, so the callback never runs. It is there to hold the
    // token, and the whole sequence counts as one action.
    nodes[i]->runAction(engine::Sequence::create(engine::DelayTime::create(5), engine::CallFunc::create([token] {})));
    // Due at 0.2 s, which lies between the cleanup at 0.1 s and the end at 0.3 s. A dropped node's
    // timer must therefore stay silent.
    nodes[i]->scheduleOnceEach([token, &fired] { fired.push_back(*token); }, 0.2f);
    engine::TouchListener l;
    l.onBegan = [token, &touched](engine::Touch&) {
      touched.push_back(*token);
      // Returning false leaves the touch unclaimed, so it goes on to the next listener and one
      // touch can reach them all.
      return false;
    };
    engine_.events().addTouchListener(nodes[i], std::move(l));
  }
  for (int f = 0; f < 6; ++f) engine_.director().mainLoop();  // 0.1 s: all running, none fired

  std::vector<bool> dropped(kNodes, false);
  for (int i : c.dropped) {
    // Cleans up the node's runtime state but leaves the node in the tree, so its position can
    // still be read at the end.
    nodes[i]->cleanup();
    dropped[static_cast<std::size_t>(i)] = true;
  }
  std::size_t kept = 0;
  for (int i = 0; i < kNodes; ++i) {
    const bool gone = dropped[static_cast<std::size_t>(i)];
    kept += gone ? 0 : 1;
    // After a cleanup the list's own token must be the only one left, straight away and not after
    // another frame or drain.
    EXPECT_EQ(tokens[static_cast<std::size_t>(i)].use_count(), gone ? 1 : 4) << "node " << i;
    EXPECT_EQ(engine_.actions().countFor(nodes[i]), gone ? 0u : 2u) << "node " << i;
  }
  // Each kept node still has its move and its sequence, and one timer and one listener, which the
  // next two checks count.
  EXPECT_EQ(engine_.actions().size(), 2 * kept);
  EXPECT_EQ(engine_.scheduler().pendingCount(), kept);
  EXPECT_EQ(engine_.events().listenerCount(), kept);

  for (int f = 0; f < 12; ++f) engine_.director().mainLoop();  // 0.3 s
  // A single touch, offered to every listener that is still registered. It comes after the frames,
  // when the timers have fired.
  down({1, 1});
  std::vector<int> wantFired;
  std::vector<int> wantTouched;
  for (int i = 0; i < kNodes; ++i) {
    const bool gone = dropped[static_cast<std::size_t>(i)];
    if (!gone) wantFired.push_back(i);
    // Walks the nodes from the last to the first: siblings added later lie on top, and the topmost
    // listener hears the touch first.
    if (!dropped[static_cast<std::size_t>(kNodes - 1 - i)]) wantTouched.push_back(kNodes - 1 - i);
    // A dropped node stopped after 6 frames at x = 6. A kept one ran for 6 + 12 = 18 frames.
    EXPECT_NEAR(nodes[i]->getPositionX(), gone ? 6 : 18, 1e-3f) << "node " << i;
  }
  EXPECT_EQ(fired, wantFired) << "timers in scheduling order";
  EXPECT_EQ(touched, wantTouched) << "listeners topmost first";
}

INSTANTIATE_TEST_SUITE_P(Patterns, DropStateTest, ::testing::ValuesIn(kDropCases), caseName<DropCase>);

// --- names ----------------------------------------------------------------------------------

namespace screens {
// Adds nothing to Layer but a type name of its own inside a namespace, which the next test expects
// to see shortened.
class FancyShopLayer : public engine::Layer {};
}  // namespace screens

TEST_F(EngineTest, ClassNamesLoseTheirNamespaces) {
  Node* node = Node::create();
  Layer* layer = Layer::create();
  Scene* scene = Scene::create();
  // Held through the base pointer, so the name has to come from the object's real type and not
  // from the type of the variable.
  Node* custom = engine::makeAutoreleased<screens::FancyShopLayer>();
  EXPECT_EQ(engine::shortClassName(*node), "Node");
  EXPECT_EQ(engine::shortClassName(*layer), "Layer");
  EXPECT_EQ(engine::shortClassName(*custom), "FancyShopLayer");
  EXPECT_EQ(scene->describe(), "Scene");
  EXPECT_EQ(custom->describe(), "FancyShopLayer");
  // Unlike the class name, the kind is inherited: the subclass does not override it and still
  // reads as a Layer.
  EXPECT_STREQ(custom->kind(), "Layer");
}

TEST_F(EngineTest, ReleasePoolFreesWhatNobodyKept) {
  bool kept = false;
  bool dropped = false;
  Probe* a = Probe::create(&kept);
  // The returned pointer is not kept, so the pool has the only reference and the drain frees the
  // object.
  Probe::create(&dropped);
  // A second reference beside the pool's. It carries the object through the drain, and the release
  // at the end then frees it at once.
  a->retain();
  EXPECT_EQ(engine_.releasePool().size(), 2u);
  engine_.releasePool().drain();
  EXPECT_TRUE(dropped);
  EXPECT_FALSE(kept);
  EXPECT_EQ(engine_.releasePool().size(), 0u);
  a->release();
  EXPECT_TRUE(kept);
}

}  // namespace
