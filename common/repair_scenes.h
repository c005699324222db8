// The repair scene each customer's toy opens. The customer scene sits below the repair scenes
// and cannot name them; the root gives the table once at launch.
#pragma once

#include <span>

#include "engine/node.h"

// Makes a whole scene holding one repair scene's layer (the scenes' createScene).
using SceneMaker = engine::Scene* (*)();

// The makers by customer number (index 0 unused); the table must outlive the game.
void setRepairScenes(std::span<const SceneMaker> byCustomer);
// A new scene of that customer's toy; null for a customer without one or before the table is set.
engine::Scene* makeRepairScene(int customer);
