#include "repair/frame/Nodes.h"

namespace repair {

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

}  // namespace repair
