// The one way a screen or repair scene builds the scene it is shown in.
#pragma once

#include "engine/node.h"
#include "engine/ref.h"

// An empty scene holding one new layer of type T. The layer is allocated without throwing,
// value-initialised and initialised; a layer whose init() fails is deleted and the scene stays
// empty. Null only when the scene itself cannot be made.
template <class T>
engine::Scene* makeScene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (T* layer = engine::makeAutoreleased<T>()) scene->addChild(layer);
  return scene;
}
