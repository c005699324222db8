#pragma once

#include "repair/frame/RepairScene.h"

class Laptop_Repair : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;
};
