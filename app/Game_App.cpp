#include "app/Game_App.h"

#include "app/globals.h"
#include "bridge/Brightlane.h"
#include "engine/engine.h"
#include "screens/loading_screen.h"

namespace {
constexpr const char* kBackgroundMusic = "BGM_game3_brisk.mp3";
}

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

  if (engine::Scene* first = loading_screen::createScene()) director->runWithScene(first);

  engine::Audio& audio = engine::audio();
  audio.playBackgroundMusic(kBackgroundMusic, true);
  audio.setBackgroundMusicVolume(0.6f);
  audio.setEffectsVolume(1.0f);
  return true;
}

void Game_App::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void Game_App::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }

void Game_App::GetBannerHeight(engine::Node* layer) {
  engine::Audio& audio = engine::audio();
  if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic(kBackgroundMusic, true);

  if (layer == nullptr) return;
  // A scale other than exactly 1 means this layer is already squeezed.
  if (layer->getScaleY() != 1.0f) return;

  // Scaling about the bottom edge frees a band at the top as high as the banner.
  layer->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  const float scale = layer->getScaleY();
  int height = Brightlane::getBannerHeight();
  // A height the window cannot hold would squeeze the layer to nothing or flip it, and a
  // window height of 0 gives no divisor: no squeeze then, and the next call asks again.
  if (Device_Resosultion_Height == 0.0f || height < 0 ||
      static_cast<float>(height) >= Device_Resosultion_Height) {
    height = 0;
  }
  if (height == 0) return;  // the scale stays exactly 1 so the next call tries again
  layer->setScaleY(scale - static_cast<float>(height) / Device_Resosultion_Height);
}
