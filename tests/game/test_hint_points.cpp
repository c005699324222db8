// Every hint shows what its step takes: each scene's whole play, frame by frame, and at every
// hint the hand's box (its own size, centred on the hint's point; a drag loop at its start) must
// overlap the box of the thing the step accepts, as the running scene has it then. Which thing
// that is stands in the table below, a name per hint row, what the step of that row takes as the
// scene's hint table says; where the scene has several of that name, the one under the touch that
// takes the hint is meant, and where the step takes any item of a group, the hand may meet any of
// them that shows. A row the play never shows is
// checked where it would show: the first or the last frame of the first stretch in which it is
// the row that matches.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/globals.h"
#include "repair/Camera_Repairing.h"
#include "screen_helpers.h"

namespace {

using namespace screen_test;

// What a row's step accepts: the image it shows, any item of a group the step takes any of (each
// image of the group may be shown once or several times), or, for an invisible box that no touch
// lands on (the drop place of a tool held when the hint comes), the scene's own node.
struct Target {
  Target(const char* name) : images{name} {}  // NOLINT: a table of names reads best bare
  Target(engine::Node* (*of)(const RepairScene&), const char* name) : images{name}, node(of) {}
  std::vector<std::string> images;
  bool anyOf = false;
  engine::Node* (*node)(const RepairScene&) = nullptr;
  std::string text() const {
    std::string all;
    for (const std::string& image : images) all += (all.empty() ? "" : " or ") + image;
    return all;
  }
};
// The group of images made from a "%d" pattern with first to last.
Target anyOf(const char* pattern, int first, int last) {
  Target t{""};
  t.images.clear();
  for (int k = first; k <= last; ++k) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, k);
    t.images.emplace_back(name);
  }
  t.anyOf = true;
  return t;
}
Target anyOf(std::initializer_list<const char*> names) {
  Target t{""};
  t.images.assign(names.begin(), names.end());
  t.anyOf = true;
  return t;
}
using Names = std::vector<Target>;
// A one-shot aimer's row, which stands outside the table: its point and its target.
struct Aimed {
  Point a;
  Target target;
};
struct SceneHints {
  int level;
  Names rows;  // in the order of the scene's hint table
  std::vector<Aimed> aimed = {};
};

template <auto Member>
engine::Node* field(const RepairScene& scene) {
  using Scene = typename repair::MemberOwner<decltype(Member)>::type;
  return dynamic_cast<const Scene&>(scene).*Member;
}

const SceneHints kScenes[] = {
    {1,
     {"MUd.png", "MUd.png", "MUd.png", "Thumb_Use.png", "scisser_01.png", "ear_01.png", "ear_02.png", "ear_03.png",
      "Gen_efault.png", "Gen_efault.png", "color_01.png", "Gen_efault.png", "bolt.png", "wrench_1.png",
      "Gen_efault.png", anyOf("panel_bulb_0%d.png", 1, 3), "Gen_efault.png"}},
    {2,
     {"dust_clean_tool_panel.png", "cable_cutter_panel.png", "puncharwheel.png", "air_fill_wheel_01.png",
      "wheel_fit_bolt.png", "wrench_1.png", "air_filler2.png", "air_filler1.png", "air_filler1.png", "air_filler1.png",
      "welding_tool.png", "deckey_clean_dust.png", "Panel_gel.png", "sponge_use8.png", "bell_cycle.png",
      "screw_driver_081.png", "bell_cap.png", "bell_part_103.png", "bell_part_102.png", "bell_part_101.png",
      "liquid_sprey.png", "panel_tissue55.png", "bell_part_101.png", "bell_part_102.png", "bell_part_103.png",
      "bell_cap.png", "screw_driver_081.png", "bell_cycle.png"}},
    {3,
     {"dust_remove_tool_panel.png", "flash_light_crack.png", "flash_light_.png",
      {&field<&Camera_Repairing::flashTarget>, "the flash target box"}, "lens_crack.png",
      {&field<&Camera_Repairing::lensTarget>, "the lens target box"}, "spring.png", "click_button_press_01.png",
      "camera_front_body.png", "crack0.png", "battery_011.png", "battery_012.png", "roll_011.png", "roll_012.png",
      "lens_crack.png", "lens_crack.png", "lens.png", "lens.png", "lens.png", "lens.png", "button.png",
      anyOf("use_glass_0%d.png", 1, 3), "screw_driver_panel.png", "shoudering.png", "camera_back_body.png",
      "click_button_press_01.png", "screw_driver_panel.png"},
     {{{412.799164, 264.112793}, "camera_back_body.png"}, {{431.999146, 265.014252}, "camera_back_body.png"}}},
    {4,
     {"scisser_01.png", "Panel_gel.png", "panel_brush121.png", "plucker_001.png", "plucker_001.png",
      "left_front_leg_01.png", "left_front_leg_01.png", "left_front_leg_01.png", "left_front_leg_02.png",
      "paint_002.png", "panel_tool.png", "panel_tool.png", "ear.png", "eye_button.png", "panel_shampoo12.png",
      "panel_water.png", "towel_panel.png", "top_bulb1.png", "screw_driver_panel.png"}},
    {5,
     {"top_view_teddy.png", "panel_powder.png", "crane_01.png", "top_view_teddy.png", "top_view_teddy.png",
      "top_view_teddy.png", "blower.png", "measurement.png", "cloth_roll_02.png", "marker.png", "scisser_01.png",
      "scisser_01.png", "scisser_01.png", "scisser_01.png", "scisser_01.png", "cotton_01.png", "cotton_01.png",
      "cotton_01.png", "machine_part04.png", "cotton_fill_004.png", "Hand_damge_part.png", "right_hand.png",
      "damage_eye.png", "damage_eye.png", "panel_bottle.png", "panel_eye.png", "panel_eye.png"}},
    {6,
     {"off_01.png", "screw_driver_panel.png", "panel_blower.png", "belt_cut.png", "panel_belt.png",
      "screen_demage.png", "screen_demage.png", "screen_demage.png", "screen_demage.png", "screen.png",
      "screw_driver_panel.png", anyOf("panel_switch_0%d.png", 1, 4), "Gen_efault.png", "off_01.png"},
     {{{422.901428, 500.800354}, "screen_demage.png"}}},
    {7,
     {"sopa_use.png", "sponge_panel.png", "panel_water.png", "panel_towel20.png", "tissue_panel.png",
      "screw_driver_panel.png", "panel_blower.png", "chip_03.png", "chip_01.png", anyOf("panel_chip_0%d.png", 1, 3),
      "shoudering.png", "telephone_top_part.png", "screw_driver_panel.png", anyOf("sticker_use_0%d.png", 1, 8)},
     {{{395.999176, 336.225464}, "telephone_top_part.png"}, {{258.098541, 148.800201}, "chip_02.png"},
      {{736.798889, 713.915466}, anyOf("panel_number_0%d.png", 1, 4)}}},
    {8,
     {"toy_basket_carcar.png", "panel_chemical_bottle.png", "brush_panel.png", "panel_water.png", "panel_brush.png",
      "Panel_gel.png", "use_brush_02.png", "car_shapner_panel.png", "towel_panel.png", "damge_tube_01.png",
      "plakker_02.png", "glass.png", "car_body_part_01.png", "screw_driver_panel.png", "shoudering.png",
      "panel_plakker.png", "car_body_part_01.png", "battery_door_clsoe.png", "001.png", "001.png", "002.png",
      "002.png", "battery_door_open.png", "screw_driver_panel.png"}},
    {9,
     {"plakker-panel20.png", "plakker_022.png", "plakker_022.png", "plakker_022.png", "panel_brysh.png",
      "spray_panel20.png", "panel_blower.png", "panel_sui_dhaaga.png", "use_sui_dhaaga.png", "use_sui_dhaaga.png",
      "use_sui_dhaaga.png", "use_sui_dhaaga.png", "use_sui_dhaaga.png", "use_sui_dhaaga.png", "use_sui_dhaaga.png",
      "use_sui_dhaaga.png", "use_sui_dhaaga.png", "use_sui_dhaaga.png", "use_sui_dhaaga.png", "use_sui_dhaaga.png",
      anyOf("patch_panel_0%d.png", 1, 6), "eyedanage.png", "panel_hair_Tool.png", "cloth_button_panel.png"}},
    {10,
     {anyOf("switch_0%d.png", 1, 9), "panel_driver.png", "back_side55.png", "cockroach_panel.png",
      "panel_tissue55.png", "panel_spider_remove_tool.png", "panel_ust_remove.png", "Gen_efault.png",
      "shoudring55.png", "back_side55.png", "battery_cap_close.png", "use_battery_052.png", "use_battery_052.png",
      "battery_cap_opne.png", anyOf("switch_0%d.png", 1, 9), "use_brus_55.png", "Panel_gel.png", "brush_02.png"},
     {{{679.199036, 481.352112}, "panel_driver.png"}}},
    {11,
     {"tissue_paper_panel.png", "plucker_panel.png", "Gen_efault.png", anyOf("panel_switch_%d.png", 1, 3),
      "Gen_efault.png", "brush_01.png", "shampoo_panel.png", "brush_02.png", "break_light.png",
      anyOf({"light_01_01.png", "light_01_02.png", "light_01_03.png", "light_02_01.png", "light_02_02.png",
             "light_02_03.png", "light_03_01.png", "light_03_02.png", "light_03_03.png"}),
      anyOf("panel_light_0%d.png", 1, 3), "panel_driver.png", "Gen_efault.png", "sholdering.png", "liquid_tube.png",
      "battery_use-01.png", "battery_use-02.png", "battery_use_panel.png", "battery_use_panel.png",
      "backside_opener.png", "panel_driver.png"},
     {{{436.799133, 256.000153}, "backside_opener.png"}}},
};

// A node and where it stood when the hint showed.
struct Seen {
  const engine::Node* node;
  engine::Rect box;
  bool shown;
};

void collect(const engine::Node* node, const std::string& name, std::vector<Seen>& out) {
  for (const engine::Node* child : node->getChildren()) {
    if (child->describe() == name) out.push_back({child, worldBox(child), child->isVisible()});
    collect(child, name, out);
  }
}

std::string rectText(const engine::Rect& r) {
  std::ostringstream t;
  t << "(" << r.minX() << ".." << r.maxX() << ", " << r.minY() << ".." << r.maxY() << ")";
  return t.str();
}

// One hint as it showed: its row, the hand's box at the hint's point and every node that could
// be its target.
struct Shown {
  std::string row;  // "row N" or "aimed at X,Y"
  const Target* target = nullptr;
  engine::Rect hand;
  std::vector<Seen> candidates;
};

class HintWalk {
 public:
  HintWalk(GameRun& run, RepairPlayer& play, const SceneHints& table) : run_(run), play_(play), table_(table) {}

  void perform(const std::vector<Gesture>& gestures) {
    if (RepairScene* scene = play_.scene()) noteStandingRows(*scene);
    for (const Gesture& g : gestures) {
      for (const std::string& line : plays::protocolLines(g)) {
        if (line.rfind("wait ", 0) == 0) {
          // The simulator's own rounding of a wait to whole frames, a frame at a time; the
          // play's steps are counted once the wait is over, as a wait counts them.
          const long frames = std::llround(std::stod(line.substr(5)) * 60.0);
          for (long f = 0; f < frames; ++f) step("frames 1", f + 1 == frames);
          if (frames == 0) step(line);
        } else {
          if (line.rfind("tap ", 0) == 0 || line.rfind("down ", 0) == 0) {
            std::istringstream at(line.substr(line.find(' ') + 1));
            at >> press_.x >> press_.y;
          }
          step(line);
        }
      }
    }
  }

  // Every row is judged: where the play shows it, or else where it would show.
  void finish() {
    RepairScene* scene = play_.scene();
    ASSERT_NE(scene, nullptr);
    const auto hints = scene->values()->hints;
    for (std::size_t k = 0; k < hints.size(); ++k) {
      if (shownRows_.count(k) != 0u) continue;
      const auto stood = stood_.find(k);
      if (stood == stood_.end()) {
        ADD_FAILURE() << "hint row " << k << " neither shows nor has its step in the play";
        continue;
      }
      // Its stretch's first frame or its last, before the touch that ended it.
      const auto took = tookStretch_.find(k);
      const engine::Vec2* touch = took == tookStretch_.end() ? nullptr : &took->second;
      if (!meets(firstStood_.at(k), touch)) judge(stood->second, touch);
    }
  }

 private:
  void step(const std::string& line, bool counted = true) {
    if (counted) {
      play_.cmd(line);
    } else {
      run_.run({line});
    }
    RepairScene* scene = play_.scene();
    if (scene == nullptr) return;
    const repair::HintCase* now = scene->hint.shown();
    if (now != nullptr && now != last_) {
      if (pending_) judge(*pending_, nullptr);  // replaced before any gesture took it
      pending_ = shownNow(*scene, *now);
    }
    if (now == nullptr && last_ != nullptr && pending_) {
      judge(*pending_, &press_);
      pending_.reset();
    }
    last_ = now;
    noteStandingRows(*scene);
  }

  // The stretch of frames in which a row's step stands, for rows the play may never show.
  void noteStandingRows(const RepairScene& scene) {
    const auto hints = scene.values()->hints;
    // The hint shows the last row that matches, so a row stands only where no later one does.
    const auto matches = [&](const repair::HintCase& c) {
      return c.when ? c.when(scene) : scene.stepCounter == c.step;
    };
    bool later = false;
    std::vector<bool> standing(hints.size(), false);
    for (std::size_t k = hints.size(); k-- > 0;) {
      standing[k] = !later && matches(hints[k]);
      later = later || matches(hints[k]);
    }
    for (std::size_t k = 0; k < hints.size(); ++k) {
      const repair::HintCase& c = hints[k];
      const bool stands = standing[k];
      if (stands && finishedStretch_.count(k) == 0u) {
        if (auto s = shownNow(scene, c)) {
          if (inStretch_.count(k) == 0u) firstStood_[k] = *s;
          stood_[k] = *s;
        }
        inStretch_.insert(k);
      } else if (!stands && inStretch_.count(k) != 0u) {
        inStretch_.erase(k);
        finishedStretch_.insert(k);
        tookStretch_[k] = press_;
      }
    }
  }

  std::optional<Shown> shownNow(const RepairScene& scene, const repair::HintCase& c) {
    Shown s;
    const auto hints = scene.values()->hints;
    if (&c >= hints.data() && &c < hints.data() + hints.size()) {
      const auto k = static_cast<std::size_t>(&c - hints.data());
      if (scene.hint.shown() == &c) shownRows_.insert(k);
      s.row = "row " + std::to_string(k);
      if (k >= table_.rows.size()) {
        ADD_FAILURE() << "no target named for hint row " << k;
        return std::nullopt;
      }
      s.target = &table_.rows[k];
      if (table_.rows[k].node) {
        engine::Node* node = table_.rows[k].node(scene);
        if (node) s.candidates.push_back({node, worldBox(node), node->isVisible()});
      }
    } else {
      s.row = "aimed at " + pointArgs({static_cast<float>(c.a.x), static_cast<float>(c.a.y)});
      for (const Aimed& aimed : table_.aimed) {
        if (std::abs(aimed.a.x - c.a.x) < 0.001 && std::abs(aimed.a.y - c.a.y) < 0.001) s.target = &aimed.target;
      }
      if (s.target == nullptr) {
        ADD_FAILURE() << "no target named for the hint " << s.row;
        return std::nullopt;
      }
    }
    // The hand's own box, centred on the hint's point in the scene's coordinates.
    const engine::Rect own = worldBox(scene.hint.sprite());
    const engine::Vec2 a = scene.hint.sprite()->getParent()->nodeToWorldTransform().applyToRect(
        engine::Rect(static_cast<float>(c.a.x), static_cast<float>(c.a.y), 0, 0)).origin;
    s.hand = engine::Rect(a.x - own.size.width / 2, a.y - own.size.height / 2, own.size.width, own.size.height);
    if (s.candidates.empty()) {
      for (const std::string& image : s.target->images) collect(&scene, image, s.candidates);
    }
    return s;
  }

  // A row's target: the one of its name under the touch that took the hint (now, or where it
  // stood at the hint), else the only one, else the only one shown; null when none is.
  static const Seen* targetOf(const Shown& s, const engine::Vec2* took) {
    const Seen* target = nullptr;
    if (took != nullptr) {
      for (const Seen& c : s.candidates) {
        if (worldBox(c.node).containsPoint(*took) || c.box.containsPoint(*took)) {
          target = &c;
          break;
        }
      }
    }
    std::vector<const Seen*> shown;
    for (const Seen& c : s.candidates) {
      if (c.node->isVisible()) shown.push_back(&c);
    }
    if (target == nullptr && s.candidates.size() == 1u) target = &s.candidates.front();
    if (target == nullptr && shown.size() == 1u) target = shown.front();
    return target;
  }

  // A group's hint may show any item of the group that stands shown, at the hint or later.
  static const Seen* groupItemMet(const Shown& s, const engine::Vec2* took) {
    for (const Seen& c : s.candidates) {
      if (!c.shown) continue;
      if (s.hand.intersectsRect(c.box) || (took != nullptr && s.hand.intersectsRect(worldBox(c.node)))) return &c;
    }
    return nullptr;
  }

  static bool meets(const Shown& s, const engine::Vec2* took) {
    if (s.target->anyOf) return groupItemMet(s, nullptr) != nullptr;
    const Seen* target = targetOf(s, took);
    return target != nullptr && s.hand.intersectsRect(target->box);
  }

  // The hand must meet the row's target.
  void judge(const Shown& s, const engine::Vec2* took) {
    SCOPED_TRACE("level " + std::to_string(table_.level) + ", " + s.row + ", " + s.target->text());
    if (s.target->anyOf) {
      std::string shown;
      for (const Seen& c : s.candidates) {
        shown += " " + c.node->describe() + (c.shown ? " " : " (hidden) ") + rectText(c.box);
      }
      EXPECT_NE(groupItemMet(s, took), nullptr) << "the hand " << rectText(s.hand) << " meets none of" << shown;
      return;
    }
    const Seen* target = targetOf(s, took);
    if (target == nullptr) {
      ADD_FAILURE() << s.candidates.size() << " nodes show " << s.target->text() << " and none lies under the touch "
                    << (took ? pointArgs(*took) : "(none)");
      return;
    }
    // A panel may still be sliding in under a hint that shows early: where it stands when the
    // touch takes the hint counts as well.
    const engine::Rect now = worldBox(target->node);
    EXPECT_TRUE(s.hand.intersectsRect(target->box) || (took != nullptr && s.hand.intersectsRect(now)))
        << "the hand " << rectText(s.hand) << " misses " << s.target->text() << " " << rectText(target->box)
        << ", later " << rectText(now);
  }

  GameRun& run_;
  RepairPlayer& play_;
  const SceneHints& table_;
  engine::Vec2 press_{0, 0};
  const repair::HintCase* last_ = nullptr;
  std::optional<Shown> pending_;
  std::set<std::size_t> shownRows_;
  std::set<std::size_t> inStretch_;
  std::set<std::size_t> finishedStretch_;
  std::map<std::size_t, Shown> stood_;
  std::map<std::size_t, Shown> firstStood_;
  std::map<std::size_t, engine::Vec2> tookStretch_;  // the touch that ended a row's first stretch
};

void PrintTo(const SceneHints& h, std::ostream* os) { *os << "shelf level " << h.level; }

class HintPoints : public ::testing::TestWithParam<SceneHints> {};

TEST_P(HintPoints, EveryHintOverlapsWhatItsStepAccepts) {
  const SceneHints& table = GetParam();
  LevelPlay level(table.level);
  ASSERT_NE(level.scene, nullptr);
  ASSERT_EQ(level.scene->values()->hints.size(), table.rows.size());
  HintWalk walk(level.run, level.play, table);
  walk.perform(level.whole.gestures);
  walk.finish();
  level.play.expectTheFinish(level.whole);
}

INSTANTIATE_TEST_SUITE_P(AllEleven, HintPoints, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<SceneHints>& param) {
                           return std::string(plays::playOfLevel(param.param.level)->play().sceneClass);
                         });

}  // namespace
