/*
 * Makes the plain layers and tagged sprites that hang under a node the caller picks, and finds
 * such sprites again by tag. Both makers set the node up first and attach it last, so a failed
 * creation returns null and leaves the parent untouched.
 */
#include "repair/frame/ChildLayers.h"

#include "common/placement.h"
#include "repair/frame/Nodes.h"

namespace repair {

engine::Layer* addChildLayer(engine::Node* parent, LayerStart start, ZOrder z) {
  engine::Layer* layer = engine::Layer::create();
  if (!layer) return nullptr;
  if (start == LayerStart::Hidden) layer->setVisible(false);
  if (start == LayerStart::Closed) layer->setScale(0.0f);
  addWithOrder(parent, layer, z);
  return layer;
}

engine::RotateBy* layerTurn(float seconds, float degrees) {
  return engine::RotateBy::create(seconds, engine::Vec3{0.0f, degrees, 0.0f});
}

engine::Sprite* addTaggedSprite(engine::Node* parent, const char* file, engine::Vec2 p, double scale, ZOrder z,
                                int tag) {
  engine::Sprite* s = engine::Sprite::create(file);
  if (!s) return nullptr;
  // The point is already an engine::Vec2, so it goes in without the at() conversion; only the
  // scale is a design value.
  s->setPosition(p);
  s->setScale(designScale(scale));
  s->setTag(tag);
  addWithOrder(parent, s, z);
  return s;
}

engine::Sprite* spriteByTag(const engine::Node* parent, int tag) {
  return parent ? dynamic_cast<engine::Sprite*>(parent->getChildByTag(tag)) : nullptr;
}

}  // namespace repair
