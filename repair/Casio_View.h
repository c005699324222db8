#pragma once

#include "repair/frame/RepairScene.h"

class Casio_View : public RepairScene {
 public:
  static engine::Scene* createScene();
  bool init() override;
};
