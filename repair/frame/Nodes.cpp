/*
 * Places design coordinates in the window and wraps the engine's node and action calls so that a
 * missing node, or an action that could not be made, is passed over without effect. One-shot
 * sequences go through runTagged, and endless motions end as a RepeatForever on the node. No state
 * is kept here.
 */
#include "repair/frame/Nodes.h"

#include <cstdio>

#include "common/placement.h"

namespace repair {

engine::Vec2 at(Pt p) { return designPoint(p.x, p.y); }
engine::Vec2 by(Pt d) { return designPoint(d.x, d.y); }

bool contains(const engine::Node* node, engine::Vec2 p) { return node && node->getBoundingBox().containsPoint(p); }

bool meets(const engine::Node* a, const engine::Node* b) {
  return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// The tag -1 stands for an untagged sequence, so a caller that wants to stop its own sequence by
// tag must pick another value.
void run(engine::Node* node, std::initializer_list<engine::Action*> actions) { runTagged(node, -1, actions); }

void runTagged(engine::Node* node, int tag, std::initializer_list<engine::Action*> actions) {
  if (!node) return;
  engine::Sequence* seq = engine::Sequence::create(actions);
  if (!seq) return;
  seq->setTag(tag);
  node->runAction(seq);
}

engine::MoveBy* moveBy(float seconds, Pt d) { return engine::MoveBy::create(seconds, by(d)); }
engine::MoveTo* moveTo(float seconds, Pt p) { return engine::MoveTo::create(seconds, at(p)); }
engine::DelayTime* delay(float seconds) { return engine::DelayTime::create(seconds); }

void addWithOrder(engine::Node* parent, engine::Node* child, ZOrder z) {
  if (!parent || !child) return;
  parent->addChild(child, z.local);
  if (z.global != 0.0f) child->setGlobalZOrder(z.global);
}

// The pattern must hold a single int conversion. A name over 255 characters is cut short, still
// terminated.
std::string numbered(const char* pattern, int k) {
  char name[256];
  std::snprintf(name, sizeof name, pattern, k);
  return name;
}

void hide(engine::Node* node) {
  if (node) node->setVisible(false);
}

void show(engine::Node* node) {
  if (node) node->setVisible(true);
}

void forever(engine::Node* node, engine::Action* action) {
  if (!node || !action) return;
  if (auto* f = engine::RepeatForever::create(action)) node->runAction(f);
}

void forever(engine::Node* node, std::initializer_list<engine::Action*> actions) {
  if (node) forever(node, engine::Sequence::create(actions));
}

void turnForever(engine::Node* node) { forever(node, engine::RotateBy::create(5.0f, 360.0f)); }

// The scales are absolute, not factors of the node's own: a node standing at 0.8 grows to 1.1,
// then swings between 1.1 and 1.0 and never returns to 0.8.
void pulseForever(engine::Node* node) {
  if (!node) return;
  auto* pulse = engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.1f), engine::ScaleTo::create(0.5f, 1.0f)});
  if (!pulse) return;
  if (auto* f = engine::RepeatForever::create(pulse)) node->runAction(f);
}

}  // namespace repair
