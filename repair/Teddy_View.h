#pragma once

#include "repair/frame/RepairScene.h"

class Teddy_View : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;
};
