// The application object: answers the engine's lifecycle callbacks.
#pragma once

#include <memory>

#include "engine/director.h"
#include "engine/node.h"

class Game_App : public engine::Application {
 public:
  ~Game_App() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void initGLContextAttrs() override;

  // The banner squeeze of a repair scene's layer: restarts the music when it is not playing
  // and, once the ad service reports a banner height, shrinks the layer from the top.
  static void GetBannerHeight(engine::Node* layer);
};

// The one application object, filled by the start-up hook.
extern std::unique_ptr<Game_App> g_gameApp;
