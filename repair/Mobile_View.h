#pragma once

#include "repair/frame/RepairScene.h"

class Mobile_View : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;
};
