#include "app/Game_App.h"

#include "app/scene_factory.h"
#include "common/banner_squeeze.h"
#include "common/globals.h"
#include "engine/engine.h"
#include "screens/loading_screen.h"

Game_App::~Game_App() = default;

void Game_App::initGLContextAttrs() {
  engine::ContextAttributes attrs;
  attrs.red = 8;
  attrs.green = 8;
  attrs.blue = 8;
  attrs.alpha = 8;
  attrs.depth = 24;
  attrs.stencil = 8;
  attrs.multisampling = 0;
  engine::View::setContextAttributes(attrs);
}

bool Game_App::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0f / 60.0f);

  // Read before the design resolution applies: the banner squeeze needs device pixels.
  ResolutionSize = director->getWinSize();
  Device_Resosultion_Height = ResolutionSize.height;

  director->getView()->setDesignResolutionSize(768.0f, 1024.0f, engine::FitPolicy::ExactFit);

  engine::Analytics& analytics = engine::analytics();
  engine::HostBridge& host = engine::host();
  analytics.initialize(analytics.createApp(host.environment(), host.activity()));

  linkScenes();
  if (engine::Scene* first = loading_screen::createScene()) director->runWithScene(first);

  engine::Audio& audio = engine::audio();
  audio.playBackgroundMusic(kBackgroundMusic, true);
  audio.setBackgroundMusicVolume(0.6f);
  audio.setEffectsVolume(1.0f);
  return true;
}

void Game_App::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void Game_App::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
