// toyshop [--window WxH] [--scale F] [--assets DIR] [--store FILE] [--seed N]
//         [--host-answer METHOD=TEXT ...] [--trace] [--record SCRIPT] [--replay SCRIPT]
//         [--screenshot FILE --after SECONDS]
//
// Plays the game in a window. The device is W x H pixels (1080x1920 unless told), shown scaled
// to fit the screen. With --replay a toyshop-sim script plays as input, frame for frame as the
// simulator plays it. With --screenshot the game runs SECONDS of game time as fast as it can,
// the window is written to FILE as a PNG, and the program ends.
#include <iostream>
#include <string>
#include <vector>

#include <thread>

#include "app/Game_App.h"
#include "bridge/Brightlane.h"
#include "cli/cli.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "options.h"
#include "runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (cli::asksForHelp(args)) {
    std::cout << play::usage();
    return 0;
  }
  std::string problem;
  const std::optional<play::Options> options = play::parseOptions(args, problem);
  if (!options) {
    std::cerr << "toyshop: " << problem << '\n' << play::usage();
    return 2;
  }

  // The host's launch, in its order: start-up hook and window attributes before the window
  // exists, launch finished once it does.
  play::Game game;
  game.init = [] {
    engine::engine_app_init();
    if (engine::Application* app = engine::Application::getInstance()) {
      app->initGLContextAttrs();
    } else {
      std::cerr << "toyshop: the start-up hook made no application object\n";
    }
  };
  game.launch = [] {
    if (engine::Application* app = engine::Application::getInstance()) app->applicationDidFinishLaunching();
  };
  // The application goes before the engine: it may still reach engine services on its way out.
  game.shutdown = [] { g_gameApp.reset(); };
  // The ad service sends its notices from a thread of its own, as the simulator's do.
  game.notice = [](const std::string& which) {
    void (*fn)() = which == "loaded"   ? &BrightlaneOnRewardADLoaded
                   : which == "failed" ? &BrightlaneOnRewardAdFailedToLoad
                                       : &BrightlaneOnUserEarnedReward;
    std::thread(fn).join();
  };
  return play::runDesktop(*options, game);
}
