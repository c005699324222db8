/*
 * Builds the nodes of a scene. The builders share one path: create the node, return null at once
 * if that fails, place it, then add it to the parent with its drawing order, so a failed create
 * leaves the parent untouched. Points are design points turned into window positions by at(),
 * except in drawLine, which takes its points as they are.
 */
#include "repair/frame/Sprites.h"

#include "common/placement.h"
#include "repair/frame/Nodes.h"

namespace repair {

engine::Sprite* addSprite(engine::Node* parent, const char* file, Pt p, double scale, ZOrder z) {
  engine::Sprite* s = engine::Sprite::create(file);
  if (!s) return nullptr;
  s->setPosition(at(p));
  s->setScale(designScale(scale));
  addWithOrder(parent, s, z);
  return s;
}

engine::Sprite* addSpriteXY(engine::Node* parent, const char* file, Pt p, double sx, double sy, ZOrder z) {
  engine::Sprite* s = engine::Sprite::create(file);
  if (!s) return nullptr;
  s->setPosition(at(p));
  s->setScale(designScaleX(sx), designScaleY(sy));
  addWithOrder(parent, s, z);
  return s;
}

void addGroup(engine::Node* parent, std::span<engine::Sprite*> out, const char* pattern, std::span<const Pt> places,
              double scale, ZOrder z) {
  // File numbers start at 1 while the slots start at 0. With three slots and two places, the third
  // sprite stays at (1200, 2000); a sprite that fails leaves null in its slot, and the rest are
  // still made.
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::string file = numbered(pattern, static_cast<int>(i + 1));
    out[i] = addSprite(parent, file.c_str(), {1200, 2000}, scale, z);
    if (out[i] && i < places.size()) out[i]->setPosition(at(places[i]));
  }
}

engine::Sprite* addBox(engine::Node* parent, Pt p, double sx, double sy, ZOrder z) {
  engine::Sprite* s = addSpriteXY(parent, "Gen_efault.png", p, sx, sy, z);
  if (s) s->setVisible(false);
  return s;
}

engine::ParticleSystem* addParticles(engine::Node* parent, const char* plist, Pt p, ZOrder z) {
  engine::ParticleSystem* ps = engine::ParticleSystem::create(plist);
  if (!ps) return nullptr;
  ps->setPosition(at(p));
  ps->setScale(designScale(1.0));
  ps->setVisible(false);
  addWithOrder(parent, ps, z);
  return ps;
}

engine::ProgressBar* addFillBar(engine::Node* parent, const char* image, Pt p, engine::Vec2 midpoint,
                                engine::Vec2 changeRate, ZOrder z) {
  engine::Sprite* sprite = engine::Sprite::create(image);
  // The bar is built around the sprite, so a failed sprite skips this step and both failures end
  // in the one null check below.
  engine::ProgressBar* bar = sprite ? engine::ProgressBar::create(sprite) : nullptr;
  if (!bar) return nullptr;
  bar->setMidpoint(midpoint);
  bar->setBarChangeRate(changeRate);
  bar->setPercentage(0.0f);
  bar->setPosition(at(p));
  bar->setScale(designScale(1.0));
  addWithOrder(parent, bar, z);
  return bar;
}

engine::DrawNode* addLineNode(engine::Node* parent, ZOrder z) {
  engine::DrawNode* lines = engine::DrawNode::create();
  if (!lines) return nullptr;
  addWithOrder(parent, lines, z);
  return lines;
}

void drawLine(engine::DrawNode* lines, engine::Vec2 from, engine::Vec2 to, float radius, engine::Color4F colour) {
  if (lines) lines->drawSegment(from, to, radius, colour);
}

engine::Label* addSystemLabel(engine::Node* parent, const std::string& text, const char* font, float size, Pt p,
                              ZOrder z) {
  engine::Label* label = engine::Label::createWithSystemFont(text, font, size);
  if (!label) return nullptr;
  // No design scale is set here, unlike on the sprites: the label's size comes from the font size
  // alone.
  label->setPosition(at(p));
  addWithOrder(parent, label, z);
  return label;
}

}  // namespace repair
