// Hands a layer's touches to its own onTouchBegan / onTouchMoved / onTouchEnded.
#pragma once

#include <utility>

#include "engine/director.h"
#include "engine/input.h"

// Listens on the layer's behalf; with `swallow`, a touch the layer takes is hidden from the
// listeners below it. Returns the listener's id.
template <class T>
engine::ListenerId listenToTouches(T* layer, bool swallow = false) {
  engine::TouchListener listener;
  listener.onBegan = [layer](engine::Touch& t) { return layer->onTouchBegan(t); };
  listener.onMoved = [layer](engine::Touch& t) { layer->onTouchMoved(t); };
  listener.onEnded = [layer](engine::Touch& t) { layer->onTouchEnded(t); };
  listener.swallow = swallow;
  return engine::Director::getInstance()->eventDispatcher().addTouchListener(layer, std::move(listener));
}
