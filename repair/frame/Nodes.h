// Small things done to any node, the frame's and the scenes' alike: hide and show it when it is
// there, run an action on it for the scene's whole life, and the turning ring that marks a spot.
#pragma once

#include <initializer_list>

#include "engine/actions.h"
#include "engine/node.h"

namespace repair {

void hide(engine::Node* node);
void show(engine::Node* node);
// Runs `action` on the node for the scene's whole life; a list runs as one sequence.
void forever(engine::Node* node, engine::Action* action);
void forever(engine::Node* node, std::initializer_list<engine::Action*> actions);
// One turn every 5 s, for the scene's whole life.
void turnForever(engine::Node* node);

}  // namespace repair
