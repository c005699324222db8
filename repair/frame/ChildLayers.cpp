#include "repair/frame/ChildLayers.h"

#include "common/placement.h"
#include "repair/frame/RepairScene.h"

using namespace repair;

namespace repair {

engine::RotateBy* layerTurn(float seconds, float degrees) {
  return engine::RotateBy::create(seconds, engine::Vec3{0.0f, degrees, 0.0f});
}

}  // namespace repair

engine::Layer* RepairScene::addChildLayer(repair::LayerStart start, ZOrder z) {
  engine::Layer* layer = engine::Layer::create();
  if (!layer) return nullptr;
  if (start == repair::LayerStart::Hidden) layer->setVisible(false);
  if (start == repair::LayerStart::Closed) layer->setScale(0.0f);
  addWithOrder(this, layer, z);
  return layer;
}

engine::Sprite* RepairScene::addTaggedSprite(const char* file, engine::Vec2 p, double scale, ZOrder z, int tag,
                                             engine::Node* parent) {
  engine::Sprite* s = engine::Sprite::create(file);
  if (!s) return nullptr;
  s->setPosition(p);
  s->setScale(designScale(scale));
  s->setTag(tag);
  addWithOrder(parent ? parent : this, s, z);
  return s;
}

engine::Sprite* RepairScene::spriteByTag(int tag, const engine::Node* parent) const {
  const engine::Node* in = parent ? parent : this;
  return dynamic_cast<engine::Sprite*>(in->getChildByTag(tag));
}
