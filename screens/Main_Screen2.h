// The title screen: the title drops in, the play and more-games buttons slide up, and the
// play button opens the shelf.
#pragma once

#include "engine/engine.h"
#include "engine/sprite.h"
#include "screens/SponsorCorner.h"

class Main_Screen2 : public engine::Layer {
 public:
  static engine::Scene* createScene();
  bool init() override;

  bool onTouchBegan(engine::Touch& touch);
  void onTouchMoved(engine::Touch& touch);
  void onTouchEnded(engine::Touch& touch);

  void ToolBack_Sound(float dt);
  void Title_Anim(float dt);
  void Play_Anim(float dt);

 protected:
  ~Main_Screen2() override;

 private:
  engine::Sprite* firstBackground = nullptr;
  engine::Sprite* secondBackground = nullptr;
  engine::Sprite* door = nullptr;
  engine::Sprite* title = nullptr;
  engine::Sprite* playButton = nullptr;
  engine::Sprite* moreGamesButton = nullptr;
  SponsorCorner sponsorCorner;
};
