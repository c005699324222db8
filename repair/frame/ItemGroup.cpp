#include "repair/frame/ItemGroup.h"

#include "repair/frame/RepairScene.h"

// Items that overlap are taken together by one touch, the last of them drawn on top.
int RepairScene::takeItems(std::span<int> flags, std::span<engine::Sprite* const> items, engine::Vec2 p, int above,
                           int below, const char* click) {
  int taken = 0;
  for (std::size_t n = 0; n < items.size() && n < flags.size(); ++n) {
    if (flags[n] != 0 || !contains(items[n], p)) continue;
    flags[n] = 1;
    items[n]->stopAllActions();
    for (std::size_t k = 0; k < items.size(); ++k) {
      if (items[k]) items[k]->setLocalZOrder(k == n ? above : below);
    }
    playEffect(click);
    stopHint();
    ++taken;
  }
  return taken;
}
