// Small things done to any node, the frame's and the scenes' alike: design points and offsets
// placed in the window, the two box tests every step makes, a sequence of actions run on a
// node, the three actions most steps build, adding with a drawing order, hide and show, a
// motion for the scene's whole life and the turning ring that marks a spot.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/actions.h"
#include "engine/node.h"
#include "repair/frame/Units.h"

namespace repair {

// A design point, and a design offset for a relative move, in window units.
engine::Vec2 at(Pt p);
engine::Vec2 by(Pt d);
// The node's box holds the point; the two nodes' boxes meet. False for a missing node.
bool contains(const engine::Node* node, engine::Vec2 p);
bool meets(const engine::Node* a, const engine::Node* b);

// Runs `actions` as one sequence on the node (null entries skipped); with a tag, the sequence
// carries it, so that it can be stopped alone.
void run(engine::Node* node, std::initializer_list<engine::Action*> actions);
void runTagged(engine::Node* node, int tag, std::initializer_list<engine::Action*> actions);
engine::MoveBy* moveBy(float seconds, Pt d);
engine::MoveTo* moveTo(float seconds, Pt p);
engine::DelayTime* delay(float seconds);

// Adds the child under the parent with the order's local value and, when not 0, its global one.
void addWithOrder(engine::Node* parent, engine::Node* child, ZOrder z);
// A file name from a "%d" pattern.
std::string numbered(const char* pattern, int k);

void hide(engine::Node* node);
void show(engine::Node* node);
// Runs `action` on the node for the scene's whole life; a list runs as one sequence.
void forever(engine::Node* node, engine::Action* action);
void forever(engine::Node* node, std::initializer_list<engine::Action*> actions);
// One turn every 5 s, for the scene's whole life.
void turnForever(engine::Node* node);
// Scale to 1.1 over 0.5 s and back to 1.0 over 0.5 s, for ever (plain scales).
void pulseForever(engine::Node* node);

}  // namespace repair
