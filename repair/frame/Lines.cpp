// Lines drawn between points (the teddy's dot game) and labels in the system font (the laptop's
// typing prompts). The dump shows both (segments, font); the window draws them.
#include "common/placement.h"
#include "repair/frame/RepairScene.h"

using namespace repair;

engine::DrawNode* RepairScene::addLineNode(ZOrder z, engine::Node* parent) {
  engine::DrawNode* lines = engine::DrawNode::create();
  if (!lines) return nullptr;
  addWithOrder(parent ? parent : this, lines, z);
  return lines;
}

void RepairScene::drawLine(engine::DrawNode* lines, engine::Vec2 from, engine::Vec2 to, float radius,
                           engine::Color4F colour) {
  if (lines) lines->drawSegment(from, to, radius, colour);
}

engine::Label* RepairScene::addSystemLabel(const std::string& text, const char* font, float size, Pt p, ZOrder z,
                                           engine::Node* parent) {
  engine::Label* label = engine::Label::createWithSystemFont(text, font, size);
  if (!label) return nullptr;
  label->setPosition(at(p));
  addWithOrder(parent ? parent : this, label, z);
  return label;
}
