#pragma once

#include "repair/frame/RepairScene.h"

class Car_Repairing : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;
};
