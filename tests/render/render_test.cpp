// The scene renderer through its software path: scenes drawn to PNG and probed at a few
// points whose colour follows from the drawing rules (order, transforms, visibility, opacity,
// colour, flip, the bar cut), not from a stored picture.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw_node.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "render/renderer.h"
#include "render_support.h"

namespace {

using engine::Vec2;
using render_test::Picture;
using render_test::Rgb;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// Placeholder sizes of the images the scenes below use; "lr.png" exists as a real file.
constexpr const char* kPlaceholders =
    "# test images\n"
    "a.png 100 100\n"
    "b.png 100 100\n"
    "p.png 100 100\n"
    "c.png 100 100\n"
    "r.png 200 20\n"
    "s.png 200 100\n"
    "probe_box.png 200 100\n"
    "bar.png 400 40\n"
    "bg.png 768 1024\n"
    "veil.png 768 1024 look=dim\n"
    "dim.png 200 100 look=dim\n";

Rgb tint(const char* file) { return render_test::rgb(render::placeholderTint(file)); }
Rgb darkened(Rgb c, double share) {
  const auto part = [share](int v) { return static_cast<int>(std::lround(v * share)); };
  return Rgb{part(c.r), part(c.g), part(c.b)};
}

// Members are public: the table's scene builders below use them.
class RenderTest : public ::testing::Test {
 public:
  RenderTest() {
    render_test::writeText(assets_ / "placeholder-sizes.txt", kPlaceholders);
    render_test::writeTwoColourPng(assets_ / "lr.png", 100, 50, kRed, kBlue);
    engine_ = render_test::makeEngine(assets_.path());
    scene_.reset(engine::Scene::create());
  }

  engine::Sprite* box(const char* file, float x, float y, engine::Node* parent = nullptr) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setPosition(x, y);
    (parent ? parent : scene_.get())->addChild(s);
    return s;
  }

  // Draws the scene at an odd size, so that the exact-fit stretch differs on the two axes.
  Picture shoot(int w = 300, int h = 500) {
    const auto file = assets_ / "shot.png";
    EXPECT_TRUE(render::renderSceneToPng(*scene_, engine::Size(render_test::kDesignWidth, render_test::kDesignHeight),
                                         engine::Size(static_cast<float>(w), static_cast<float>(h)), assets_.path(),
                                         file));
    auto picture = Picture::load(file);
    EXPECT_TRUE(picture.has_value());
    return std::move(*picture);
  }

  engine::TempFolder assets_;
  std::unique_ptr<engine::Engine> engine_;
  engine::RefPtr<engine::Scene> scene_;
};

TEST_F(RenderTest, KnownSceneShowsBoxLabelAndHalfBar) {
  box("probe_box.png", 200, 850);  // spans 100..300 x 800..900
  engine::Label* label = engine::Label::createWithTTF("HELLO", "fonts/not-here.ttf", 60);
  label->setColor(engine::Color3B{0, 255, 0});
  label->setPosition(384, 600);
  scene_->addChild(label);
  engine::ProgressBar* bar = engine::ProgressBar::create(engine::Sprite::create("bar.png"));
  bar->setMidpoint(Vec2{0, 0.5f});
  bar->setBarChangeRate(Vec2{1, 0});
  bar->setPercentage(50);
  bar->setPosition(384, 200);  // spans 184..584 x 180..220
  scene_->addChild(bar);

  const Picture pic = shoot(384, 512);
  EXPECT_EQ(pic.width(), 384);
  EXPECT_EQ(pic.height(), 512);
  struct Probe {
    const char* what;
    Vec2 at;
    Rgb expected;
  };
  const std::vector<Probe> probes{
      {"box, away from its name", {115, 815}, tint("probe_box.png")},
      {"beside the box", {60, 950}, kBlack},
      {"bar, first quarter", {224, 200}, tint("bar.png")},
      {"bar, last quarter (cut off)", {544, 200}, kBlack},
      {"above the bar", {384, 260}, kBlack},
  };
  for (const Probe& p : probes) {
    EXPECT_TRUE(render_test::near(pic.atDesign(p.at), p.expected))
        << p.what << ": got " << render_test::str(pic.atDesign(p.at)) << ", want " << render_test::str(p.expected);
  }
  // The label: green glyph pixels around its position, none well clear of it.
  const auto green = [](Rgb c) { return c.g > 180 && c.r < 60 && c.b < 60; };
  EXPECT_GT(pic.countInDesign(engine::Rect{234, 560, 300, 80}, green), 50);
  EXPECT_EQ(pic.countInDesign(engine::Rect{0, 660, 768, 100}, green), 0);
  EXPECT_EQ(pic.countInDesign(engine::Rect{0, 480, 768, 60}, green), 0);
}

// One scene per row, probed where the rule under test decides the colour.
struct OrderCase {
  const char* name;
  std::function<void(RenderTest&)> build;
  std::vector<std::pair<Vec2, Rgb>> probes;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class RenderRules : public RenderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RenderRules, ProbesMatch) {
  const OrderCase& c = GetParam();
  c.build(*this);
  const Picture pic = shoot();
  for (const auto& [at, expected] : c.probes) {
    const Rgb got = pic.atDesign(at);
    EXPECT_TRUE(render_test::near(got, expected)) << "at (" << at.x << ", " << at.y << "): got "
                                                  << render_test::str(got) << ", want " << render_test::str(expected);
  }
}

// Overlapping boxes a (250..350) and b (300..400) around y = 500; probes stay below the names.
const std::vector<OrderCase> kRuleCases{
    {"LaterSiblingOnTop",
     [](RenderTest& t) {
       t.box("a.png", 300, 500);
       t.box("b.png", 350, 500);
     },
     {{{325, 465}, tint("b.png")}, {{275, 465}, tint("a.png")}, {{375, 465}, tint("b.png")}}},
    {"LocalOrderBeatsArrival",
     [](RenderTest& t) {
       t.box("a.png", 300, 500)->setLocalZOrder(1);
       t.box("b.png", 350, 500);
     },
     {{{325, 465}, tint("a.png")}}},
    {"GlobalOrderBeatsTheTree",
     [](RenderTest& t) {
       engine::Node* holder = engine::Node::create();
       t.scene_->addChild(holder);
       t.box("a.png", 300, 500, holder)->setGlobalZOrder(1);
       t.box("b.png", 350, 500)->setLocalZOrder(5);
     },
     {{{325, 465}, tint("a.png")}}},
    {"NegativeChildUnderItsParent",
     [](RenderTest& t) {
       engine::Sprite* p = t.box("p.png", 384, 512);  // 334..434
       engine::Sprite* c = engine::Sprite::create("c.png");
       c->setPosition(100, 50);  // in p's space: centred on world (434, 512)
       p->addChild(c, -1);
     },
     {{{409, 475}, tint("p.png")}, {{460, 475}, tint("c.png")}}},
    {"ChildOverItsParent",
     [](RenderTest& t) {
       engine::Sprite* p = t.box("p.png", 384, 512);
       engine::Sprite* c = engine::Sprite::create("c.png");
       c->setPosition(100, 50);
       p->addChild(c);
     },
     {{{409, 475}, tint("c.png")}}},
    {"HiddenParentHidesItsSubtree",
     [](RenderTest& t) {
       engine::Node* holder = engine::Node::create();
       holder->setVisible(false);
       t.scene_->addChild(holder);
       t.box("a.png", 300, 500, holder);
       t.box("b.png", 600, 500);
     },
     {{{300, 465}, kBlack}, {{600, 465}, tint("b.png")}}},
    {"OpacityBlendsOverWhatIsBelow",
     [](RenderTest& t) { t.box("a.png", 300, 500)->setOpacity(128); },
     {{{300, 465},
       Rgb{tint("a.png").r * 128 / 255, tint("a.png").g * 128 / 255, tint("a.png").b * 128 / 255}}}},
    {"ColourTintsTheBox",
     [](RenderTest& t) { t.box("a.png", 300, 500)->setColor(engine::Color3B{255, 0, 0}); },
     {{{300, 465}, Rgb{tint("a.png").r, 0, 0}}}},
    {"RotationTurnsClockwise",
     [](RenderTest& t) {
       engine::Sprite* s = t.box("r.png", 384, 512);  // 200 x 20, grows rightwards from its anchor
       s->setAnchorPoint(Vec2{0, 0.5f});
       s->setRotation(90);
     },
     {{{384, 340}, tint("r.png")}, {{470, 512}, kBlack}, {{384, 600}, kBlack}}},
    {"TurnAboutYSquashesHorizontally",
     [](RenderTest& t) { t.box("s.png", 384, 512)->setRotation3D(engine::Vec3{0, 60, 0}); },  // 100 wide
     {{{384 + 35, 475}, tint("s.png")}, {{384 + 70, 475}, kBlack}, {{384 - 70, 475}, kBlack}}},
    {"TurnedLayerSquashesItsChildrenAboutItsCentreLine",
     [](RenderTest& t) {
       engine::Layer* layer = engine::Layer::create();
       t.scene_->addChild(layer);
       t.box("a.png", 300, 500, layer);  // 250..350, squashed by cos 60 about x 384: 317..367
       layer->setRotation3D(engine::Vec3{0, 60, 0});
     },
     {{{342, 465}, tint("a.png")}, {{300, 465}, kBlack}, {{375, 465}, kBlack}}},
    {"ScaleAboutTheAnchor",
     [](RenderTest& t) { t.box("a.png", 300, 500)->setScale(2, 0.5f); },  // 200..400 x 475..525
     {{{210, 480}, tint("a.png")}, {{300, 440}, kBlack}}},
    {"ImageDrawnAsItIs",
     [](RenderTest& t) { t.box("lr.png", 384, 512); },  // 100 x 50: red left, blue right
     {{{360, 512}, kRed}, {{408, 512}, kBlue}, {{450, 512}, kBlack}}},
    {"FlipMirrorsTheImage",
     [](RenderTest& t) { t.box("lr.png", 384, 512)->setFlippedX(true); },
     {{{360, 512}, kBlue}, {{408, 512}, kRed}}},
    {"ImageTakesTheColour",
     [](RenderTest& t) { t.box("lr.png", 384, 512)->setColor(engine::Color3B{0, 0, 128}); },
     {{{360, 512}, kBlack}, {{408, 512}, Rgb{0, 0, 128}}}},
    {"BarFromTheRight",
     [](RenderTest& t) {
       engine::ProgressBar* bar = engine::ProgressBar::create(engine::Sprite::create("lr.png"));
       bar->setMidpoint(Vec2{1, 0.5f});
       bar->setBarChangeRate(Vec2{1, 0});
       bar->setPercentage(25);
       bar->setPosition(384, 512);  // 334..434; shown: 409..434 of the blue half
       t.scene_->addChild(bar);
     },
     {{{420, 512}, kBlue}, {{395, 512}, kBlack}, {{350, 512}, kBlack}}},
    {"SegmentsOfADrawNode",
     [](RenderTest& t) {
       engine::DrawNode* d = engine::DrawNode::create();
       d->drawSegment(Vec2{100, 100}, Vec2{300, 100}, 6, engine::Color4F{0, 1, 0, 1});
       t.scene_->addChild(d);
     },
     {{{200, 100}, Rgb{0, 255, 0}}, {{200, 130}, kBlack}, {{340, 100}, kBlack}}},
    // A box over the whole screen hides what came before it and shows its own colour to every
    // edge; what comes after it shows over it.
    {"FullScreenBoxHidesWhatIsUnder",
     [](RenderTest& t) {
       t.box("a.png", 300, 500);
       t.box("bg.png", 384, 512);
       t.box("b.png", 600, 500);
     },
     {{{300, 465}, tint("bg.png")}, {{600, 465}, tint("b.png")}, {{10, 10}, tint("bg.png")},
      {{758, 1014}, tint("bg.png")}}},
    // A dim stand-in is a black veil at 60 %: what is under it shows through darkened, the
    // clear too, and it writes no name (the smaller veil is probed in its middle, where a box's
    // name would be).
    {"DimStandInDarkensWhatIsUnder",
     [](RenderTest& t) {
       t.box("bg.png", 384, 512);
       t.box("a.png", 300, 500);
       t.box("veil.png", 384, 512);
     },
     {{{300, 465}, darkened(tint("a.png"), 0.4)}, {{600, 300}, darkened(tint("bg.png"), 0.4)},
      {{384 + 40, 512 - 30}, darkened(tint("bg.png"), 0.4)}}},
    {"DimStandInTakesItsOpacity",
     [](RenderTest& t) {
       t.box("bg.png", 384, 512);
       t.box("dim.png", 200, 300)->setOpacity(128);  // 100..300 x 250..350
     },
     {{{200, 300}, darkened(tint("bg.png"), 1 - 0.6 * 128 / 255)},
      {{110, 260}, darkened(tint("bg.png"), 1 - 0.6 * 128 / 255)}, {{200, 370}, tint("bg.png")}}},
    {"HalfTransparentFullScreenBoxLetsThrough",
     [](RenderTest& t) {
       t.box("a.png", 300, 500);
       t.box("bg.png", 384, 512)->setOpacity(128);
     },
     {{{300, 465}, Rgb{(tint("bg.png").r * 128 + tint("a.png").r * 127) / 255,
                       (tint("bg.png").g * 128 + tint("a.png").g * 127) / 255,
                       (tint("bg.png").b * 128 + tint("a.png").b * 127) / 255}}}},
    {"TurnedFullScreenBoxLeavesTheCorners",
     [](RenderTest& t) {
       t.box("a.png", 40, 40);
       t.box("bg.png", 384, 512)->setRotation(5);
     },
     {{{20, 15}, tint("a.png")}, {{384, 300}, tint("bg.png")}}},
    {"BoxPartlyOffTheScreenShows",
     [](RenderTest& t) { t.box("c.png", -20, 700); },  // -70..30
     {{{15, 680}, tint("c.png")}, {{60, 680}, kBlack}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RenderRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A definition of still particles: `max` of them living `life` seconds, each a square of `size`
// units of one colour, with the given extra keys.
std::string stillParticles(int max, double life, double size, Rgb colour, const std::string& extra = "") {
  const auto real = [](const std::string& key, double v) {
    return "<key>" + key + "</key><real>" + std::to_string(v) + "</real>";
  };
  return "<plist version=\"1.0\"><dict>" + real("maxParticles", max) + real("particleLifespan", life) +
         real("startParticleSize", size) + real("startColorRed", colour.r / 255.0) +
         real("startColorGreen", colour.g / 255.0) + real("startColorBlue", colour.b / 255.0) +
         real("finishColorRed", colour.r / 255.0) + real("finishColorGreen", colour.g / 255.0) +
         real("finishColorBlue", colour.b / 255.0) + extra + "</dict></plist>";
}

// Runs the scene's frames, so that its particle systems emit and move.
void runFrames(engine::Engine& e, engine::Scene& scene, int frames) {
  if (e.director().getRunningScene() != &scene) e.director().runWithScene(&scene);
  for (int i = 0; i < frames; ++i) e.director().mainLoop();
}

TEST_F(RenderTest, ParticlesAreDrawnWhereTheyLive) {
  render_test::writeText(assets_ / "red.plist", stillParticles(1, 10, 60, kRed));
  engine::ParticleSystem* fx = engine::ParticleSystem::create("red.plist");
  fx->setPosition(384, 512);
  scene_->addChild(fx);
  const auto red = [](Rgb c) { return c.r > 150 && c.g < 60 && c.b < 60; };
  EXPECT_EQ(shoot(384, 512).countInDesign(engine::Rect{0, 0, 768, 1024}, red), 0) << "drawn before it emitted";
  runFrames(*engine_, *scene_, 601);  // one in its life of ten seconds: the first after 10 s
  ASSERT_EQ(fx->particles().count, 1u);
  const Picture pic = shoot(384, 512);
  EXPECT_TRUE(red(pic.atDesign({384, 512}))) << render_test::str(pic.atDesign({384, 512}));
  EXPECT_EQ(pic.countInDesign(engine::Rect{0, 0, 768, 440}, red), 0);
  EXPECT_EQ(pic.countInDesign(engine::Rect{0, 584, 768, 440}, red), 0);
  fx->setVisible(false);
  EXPECT_EQ(shoot(384, 512).countInDesign(engine::Rect{0, 0, 768, 1024}, red), 0) << "drawn while hidden";
}

// The definition's blend: additive light adds to what is under it, the usual blend covers it.
TEST_F(RenderTest, AdditiveParticlesAddTheirLight) {
  struct Row {
    const char* blend;
    int destination;
    bool addsTheBlue;  // red over a blue box, at the particle's opaque middle
  };
  for (const Row& row : std::vector<Row>{{"additive", 1, true}, {"usual", 771, false}}) {
    SCOPED_TRACE(row.blend);
    const std::string file = std::string(row.blend) + ".plist";
    render_test::writeText(assets_ / file,
                           stillParticles(1, 10, 200, kRed,
                                          "<key>blendFuncDestination</key><integer>" +
                                              std::to_string(row.destination) + "</integer>"));
    scene_.reset(engine::Scene::create());
    engine::Sprite* blue = box("bg.png", 384, 512);
    blue->setColor(engine::Color3B{0, 0, 255});
    blue->setOpacity(255);
    engine::ParticleSystem* fx = engine::ParticleSystem::create(file);
    fx->setPosition(200, 300);  // clear of the box's name
    scene_->addChild(fx);
    const Rgb under = shoot(384, 512).atDesign({200, 300});
    ASSERT_LT(under.r, 10);
    ASSERT_GT(under.b, 100);
    runFrames(*engine_, *scene_, 601);
    // The soft dot is opaque only at its very middle: the middle pixel is probed.
    const Rgb c = shoot(384, 512).atDesign({200, 300});
    const Rgb expected = row.addsTheBlue ? Rgb{255, under.g, under.b} : kRed;
    EXPECT_TRUE(render_test::near(c, expected, 6)) << render_test::str(c) << " over " << render_test::str(under);
  }
}

// A definition's own texture is drawn on each particle; one that does not decode is the soft
// dot, said once on standard error.
TEST_F(RenderTest, ParticlesShowTheirTextureOrASoftDot) {
  ASSERT_TRUE(render_test::writeTwoColourPng(assets_ / "half.png", 16, 16, kRed, kBlue));
  render_test::writeText(assets_ / "textured.plist",
                         stillParticles(1, 10, 200, {255, 255, 255}, "<key>textureFileName</key><string>half.png</string>"));
  render_test::writeText(assets_ / "broken.png", "no picture at all");
  render_test::writeText(assets_ / "broken.plist",
                         stillParticles(1, 10, 200, {255, 255, 255}, "<key>textureFileName</key><string>broken.png</string>"));
  engine::ParticleSystem* textured = engine::ParticleSystem::create("textured.plist");
  textured->setPosition(200, 512);
  scene_->addChild(textured);
  engine::ParticleSystem* broken = engine::ParticleSystem::create("broken.plist");
  broken->setPosition(560, 512);
  scene_->addChild(broken);
  runFrames(*engine_, *scene_, 601);
  testing::internal::CaptureStderr();
  const Picture pic = shoot(384, 512);
  shoot(384, 512);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(render_test::near(pic.atDesign({160, 512}), kRed, 10)) << render_test::str(pic.atDesign({160, 512}));
  EXPECT_TRUE(render_test::near(pic.atDesign({240, 512}), kBlue, 10)) << render_test::str(pic.atDesign({240, 512}));
  // The soft dot: white at its middle, fading to nothing at its edge.
  EXPECT_TRUE(render_test::near(pic.atDesign({560, 512}), {255, 255, 255}, 10)) << render_test::str(pic.atDesign({560, 512}));
  EXPECT_TRUE(render_test::near(pic.atDesign({560 + 98, 512}), kBlack, 10));
  EXPECT_NE(said.find("broken.plist: its texture does not decode"), std::string::npos) << said;
  EXPECT_EQ(said.find("does not decode"), said.rfind("does not decode")) << "said more than once a picture";
}

// A system moved while it emits: free particles stay where they were born on the screen,
// grouped ones move with it.
TEST_F(RenderTest, MovedWhileEmittingParticlesStayOrFollow) {
  struct Row {
    const char* placing;
    int positionType;
    bool followsTheMove;
  };
  for (const Row& row : std::vector<Row>{{"free", 0, false}, {"grouped", 2, true}}) {
    SCOPED_TRACE(row.placing);
    const std::string file = std::string(row.placing) + ".plist";
    render_test::writeText(assets_ / file, stillParticles(1, 30, 60, kRed,
                                                          "<key>positionType</key><integer>" +
                                                              std::to_string(row.positionType) + "</integer>"));
    scene_.reset(engine::Scene::create());
    engine::ParticleSystem* fx = engine::ParticleSystem::create(file);
    fx->setPosition(200, 512);
    scene_->addChild(fx);
    runFrames(*engine_, *scene_, 1801);  // the one particle is born after 30 s
    ASSERT_EQ(fx->particles().count, 1u);
    fx->setPosition(560, 512);
    runFrames(*engine_, *scene_, 1);
    const Picture pic = shoot(384, 512);
    const auto red = [](Rgb c) { return c.r > 150 && c.g < 60; };
    EXPECT_EQ(red(pic.atDesign({200, 512})), !row.followsTheMove);
    EXPECT_EQ(red(pic.atDesign({560, 512})), row.followsTheMove);
  }
}

// A missing image's name is drawn after the fills of boxes beside it, but never over something
// drawn after it: a later box, a drawing or a particle over the name hides it. The part of a's
// name probed (x 286..298) lies under b's fill, the segment and the particle's opaque middle,
// clear of their edges and of b's own name.
TEST_F(RenderTest, WhatComesAfterABoxCoversItsName) {
  struct Cover {
    const char* what;
    std::function<void(RenderTest&)> add;
  };
  const std::vector<Cover> covers{
      {"a box overlapping it", [](RenderTest& t) { t.box("b.png", 330, 500); }},  // 280..380
      {"a particle",  // a large green one, hiding the name under its opaque middle
       [](RenderTest& t) {
         render_test::writeText(t.assets_ / "cover.plist", stillParticles(1, 10, 120, {0, 255, 0}));
         engine::ParticleSystem* fx = engine::ParticleSystem::create("cover.plist");
         fx->setPosition(292, 500);
         t.scene_->addChild(fx);
         runFrames(*t.engine_, *t.scene_, 601);
       }},
      {"a drawn segment",
       [](RenderTest& t) {
         engine::DrawNode* d = engine::DrawNode::create();
         d->drawSegment(Vec2{250, 500}, Vec2{350, 500}, 12, engine::Color4F{0, 1, 0, 1});
         t.scene_->addChild(d);
       }},
  };
  const engine::Rect underTheName{286, 495, 12, 10};
  const auto dark = [](Rgb c) { return std::max({c.r, c.g, c.b}) < 90; };
  for (const Cover& c : covers) {
    scene_.reset(engine::Scene::create());
    box("a.png", 300, 500);
    ASSERT_GT(shoot(384, 512).countInDesign(underTheName, dark), 0) << "a's name is not where the probe looks";
    c.add(*this);
    EXPECT_EQ(shoot(384, 512).countInDesign(underTheName, dark), 0) << "a's name shows over " << c.what;
  }
}

TEST_F(RenderTest, RefusesAPictureOfNoSize) {
  box("a.png", 300, 500);
  EXPECT_FALSE(render::renderSceneToPng(*scene_, engine::Size(768, 1024), engine::Size(0, 100), assets_.path(),
                                        assets_ / "never.png"));
  EXPECT_FALSE(std::filesystem::exists(assets_ / "never.png"));
}

TEST_F(RenderTest, ReportsAnUnwritableFile) {
  EXPECT_FALSE(render::renderSceneToPng(*scene_, engine::Size(768, 1024), engine::Size(10, 10), assets_.path(),
                                        assets_ / "no-such-folder" / "x.png"));
}

TEST(BarCut, ShownPartOfTheImage) {
  struct Row {
    float percent;
    Vec2 midpoint;
    Vec2 rate;
    engine::Rect expected;
  };
  const std::vector<Row> rows{
      {50, {0, 0.5f}, {1, 0}, {0, 0, 0.5f, 1}},           // from the left
      {50, {1, 0.5f}, {1, 0}, {0.5f, 0, 0.5f, 1}},        // from the right
      {50, {0.5f, 0.5f}, {1, 0}, {0.25f, 0, 0.5f, 1}},    // from the middle outwards
      {30, {0.5f, 0}, {0, 1}, {0, 0, 1, 0.3f}},           // upwards
      {50, {0.5f, 0.5f}, {1, 1}, {0.25f, 0.25f, 0.5f, 0.5f}},  // both axes
      {80, {0.2f, 0.5f}, {1, 0}, {0, 0, 0.8f, 1}},        // pushed back inside the square
      {0, {0, 0.5f}, {1, 0}, {0, 0, 0, 1}},
      {100, {0, 0.5f}, {1, 0}, {0, 0, 1, 1}},
      {150, {0, 0.5f}, {1, 0}, {0, 0, 1, 1}},             // held at 100
      {-5, {0, 0.5f}, {1, 0}, {0, 0, 0, 1}},              // held at 0
  };
  for (const Row& r : rows) {
    const engine::Rect got = render::barVisibleRect(r.percent, r.midpoint, r.rate);
    const std::string where = "percent " + std::to_string(r.percent) + " midpoint (" + std::to_string(r.midpoint.x) +
                              ", " + std::to_string(r.midpoint.y) + ")";
    EXPECT_NEAR(got.minX(), r.expected.minX(), 1e-6) << where;
    EXPECT_NEAR(got.minY(), r.expected.minY(), 1e-6) << where;
    EXPECT_NEAR(got.size.width, r.expected.size.width, 1e-6) << where;
    EXPECT_NEAR(got.size.height, r.expected.size.height, 1e-6) << where;
  }
}

// What a GL window is given of a shape reaching past its output (300 x 500 pixels here).
TEST(KeptOnOutput, UprightQuadsAreCutToTheOutput) {
  using Quad = std::array<Vec2, 4>;
  struct Row {
    const char* what;
    Quad corners;
    std::optional<Quad> kept;
  };
  const std::vector<Row> rows{
      {"wholly on the output", Quad{{{10, 20}, {110, 20}, {110, 70}, {10, 70}}},
       Quad{{{10, 20}, {110, 20}, {110, 70}, {10, 70}}}},
      {"past the left and the top", Quad{{{-40, 60}, {80, 60}, {80, -5}, {-40, -5}}},
       Quad{{{0, 60}, {80, 60}, {80, 0}, {0, 0}}}},
      {"past every edge, corners in the other turn", Quad{{{-1, 900}, {-1, -2}, {301.5f, -2}, {301.5f, 900}}},
       Quad{{{0, 500}, {0, 0}, {300, 0}, {300, 500}}}},
      {"an outline band along the right edge", Quad{{{299.25f, 0}, {299.25f, 500}, {300.75f, 500}, {300.75f, 0}}},
       Quad{{{299.25f, 0}, {299.25f, 500}, {300, 500}, {300, 0}}}},
      {"wholly off, below", Quad{{{10, 510}, {50, 510}, {50, 600}, {10, 600}}}, std::nullopt},
      {"turned: left to the rasteriser", Quad{{{-10, 0}, {50, -20}, {70, 40}, {10, 60}}},
       Quad{{{-10, 0}, {50, -20}, {70, 40}, {10, 60}}}},
  };
  for (const Row& r : rows) {
    const std::optional<Quad> got = render::keptOnOutput(r.corners, 300, 500);
    ASSERT_EQ(got.has_value(), r.kept.has_value()) << r.what;
    if (!got) continue;
    for (std::size_t i = 0; i < got->size(); ++i) {
      EXPECT_EQ((*got)[i].x, (*r.kept)[i].x) << r.what << ", corner " << i;
      EXPECT_EQ((*got)[i].y, (*r.kept)[i].y) << r.what << ", corner " << i;
    }
  }
}

TEST(PlaceholderTint, LightAndStablePerName) {
  for (const char* name : {"a.png", "Background/bg.png", "x", ""}) {
    const engine::Color3B c = render::placeholderTint(name);
    EXPECT_EQ(c, render::placeholderTint(name)) << name;
    // Light enough for dark text on it.
    EXPECT_GT(c.r + c.g + c.b, 3 * 150) << name;
  }
  EXPECT_FALSE(render::placeholderTint("a.png") == render::placeholderTint("b.png"));
}

TEST(Fonts, OwnFontFirstThenDejaVu) {
  engine::TempFolder assets;
  render_test::writeText(assets / "fonts/own.ttf", "not really a font, but a file");
  EXPECT_EQ(render::resolveFont(assets.path(), "fonts/own.ttf"), assets / "fonts/own.ttf");
  const std::filesystem::path fallback = render::resolveFont(assets.path(), "fonts/arial.ttf");
  ASSERT_FALSE(fallback.empty()) << "DejaVu Sans is missing (Debian: fonts-dejavu-core)";
  EXPECT_EQ(fallback.filename(), "DejaVuSans.ttf");
  EXPECT_EQ(render::resolveFont(assets.path(), ""), fallback);
}

}  // namespace
