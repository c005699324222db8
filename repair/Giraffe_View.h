#pragma once

#include "repair/frame/RepairScene.h"

class Giraffe_View : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;
};
