// The application object: answers the engine's lifecycle callbacks.
#pragma once

#include <memory>

#include "engine/director.h"

class Game_App : public engine::Application {
 public:
  ~Game_App() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void initGLContextAttrs() override;
};

// The one application object, filled by the start-up hook.
extern std::unique_ptr<Game_App> g_gameApp;
