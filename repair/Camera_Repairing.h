#pragma once

#include "repair/frame/RepairScene.h"

class Camera_Repairing : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;
};
