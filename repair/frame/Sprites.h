// Building: the sprites, boxes, particle systems, bars, child layers, line nodes and labels a
// scene adds, under the parent it names (the scene's layer, or one of its child layers), each
// at a design point with a design scale and a drawing order. A sprite is never null for a
// missing image (the engine gives it a placeholder size); any of them is null only if the
// engine fails. Child layers, and the sprites made while the scene runs and found again by
// their tags, are ChildLayers.h's; the start layout as rows is Layout.h's.
#pragma once

#include <span>
#include <string>

#include "engine/draw_node.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "repair/frame/Units.h"

namespace repair {

// A sprite at a design point, uniform design scale, added with the order.
engine::Sprite* addSprite(engine::Node* parent, const char* file, Pt at, double scale = 1.0, ZOrder z = {});
// The same stretched with the window: its design scales on each axis, each times its own factor.
engine::Sprite* addSpriteXY(engine::Node* parent, const char* file, Pt at, double sx, double sy, ZOrder z = {});
// A numbered group: member k from the pattern with k, first parked at (1200, 2000), then
// moved to at[k - 1].
void addGroup(engine::Node* parent, std::span<engine::Sprite*> out, const char* pattern, std::span<const Pt> at,
              double scale = 1.0, ZOrder z = {});
// An invisible "Gen_efault.png" box: hidden for good, only its bounding box counts.
engine::Sprite* addBox(engine::Node* parent, Pt at, double sx, double sy, ZOrder z = {});
// A particle system that a scene keeps and shows later: placed, hidden, added with the order.
engine::ParticleSystem* addParticles(engine::Node* parent, const char* plist, Pt at, ZOrder z = {});
// A bar of the scene's own beside the stage bars (a cloth unrolling, a liquid rising): the
// image as a bar that fills from `midpoint` along `changeRate`, at 0 percent, at a design
// point with design scale 1, added with the order.
engine::ProgressBar* addFillBar(engine::Node* parent, const char* image, Pt at, engine::Vec2 midpoint,
                                engine::Vec2 changeRate, ZOrder z = {});

// Lines drawn between points (the teddy's dot game) and labels in the system font (the laptop's
// typing prompts); the dump shows both (segments, font), the window draws them.
// A drawing node for line segments at the origin, added with the order; it keeps its segments
// until cleared.
engine::DrawNode* addLineNode(engine::Node* parent, ZOrder z = {});
// One segment between two points of the node's space, `radius` half its thickness.
void drawLine(engine::DrawNode* lines, engine::Vec2 from, engine::Vec2 to, float radius = 2.0f,
              engine::Color4F colour = {1.0f, 1.0f, 1.0f, 1.0f});
// A label in a system font ("fonts/arial.ttf"), its text at `at`, no fixed dimensions.
engine::Label* addSystemLabel(engine::Node* parent, const std::string& text, const char* font, float size, Pt at,
                              ZOrder z = {});

}  // namespace repair
