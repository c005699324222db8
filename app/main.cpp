// The start-up hook: the host loads the library and calls it once, before any window exists.
#include <new>

#include "app/Game_App.h"
#include "engine/engine.h"

std::unique_ptr<Game_App> g_gameApp;

void engine::engine_app_init() {
  engine::hostLog(engine::LogPriority::Debug, "main", "engine_app_init");
  g_gameApp.reset(new (std::nothrow) Game_App());
}
