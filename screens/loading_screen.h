// The first screen of every run: the title flips, the loading bar fills, and the title screen
// takes over when the bar is full. Filling speeds up once the ad service has an interstitial.
#pragma once

#include "engine/engine.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"

class loading_screen : public engine::Layer {
 public:
  static engine::Scene* createScene();
  static loading_screen* create();
  bool init() override;

  void progressbar_fill_start(float dt);
  void progress_done(float dt);
  void AdLoad(float dt);

  bool onTouchBegan(engine::Touch& touch);
  void onTouchMoved(engine::Touch& touch);
  void onTouchEnded(engine::Touch& touch);

  // Read by tests and the simulator's state line.
  int ticks() const { return tickCounter; }
  engine::ProgressBar* loadingBar() const { return bar; }
  engine::Label* label() const { return percentLabel; }
  engine::Sprite* titleSprite() const { return title; }
  engine::Sprite* dotsSprite() const { return dots; }

 protected:
  ~loading_screen() override = default;

 private:
  engine::Label* percentLabel = nullptr;
  int tickCounter = 0;
  engine::Sprite* title = nullptr;
  engine::Vec2 touchPoint;
  engine::Sprite* background = nullptr;
  engine::Sprite* barFrame = nullptr;
  engine::ProgressBar* bar = nullptr;
  engine::Sprite* dots = nullptr;
};
