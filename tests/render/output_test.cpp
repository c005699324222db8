// What the scene renderer hands its output, call by call: on an output whose rasteriser clips at
// a cost (a GL window's) nothing reaches past the output's edges and shapes never leave their
// batch for it, and particle systems of one texture and blend share a call; SDL's software
// renderer gets every shape and particle as it is, one call per system.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/draw_node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "render/renderer.h"
#include "render_support.h"

namespace {

using engine::Vec2;

constexpr int kWidth = 300;  // the output, in pixels
constexpr int kHeight = 500;

// Keeps every call: its kind, texture, blend and the corners of its triangles in order.
class RecordingOutput final : public render::Output {
 public:
  struct Call {
    enum class Kind { Clear, Triangles, Copy } kind;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    std::vector<SDL_Vertex> corners;  // three a triangle; a copy's four corners
  };

  explicit RecordingOutput(bool clipsAtACost)
      : clips_(clipsAtACost),
        surface_(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32)),
        maker_(SDL_CreateSoftwareRenderer(surface_)) {}
  ~RecordingOutput() override {
    SDL_DestroyRenderer(maker_);
    SDL_FreeSurface(surface_);
  }
  SDL_Renderer* textureMaker() override { return maker_; }
  void size(int& width, int& height) override {
    width = kWidth;
    height = kHeight;
  }
  bool clipsAtACost() override { return clips_; }
  void clear(engine::Color3B) override { calls.push_back(Call{Call::Kind::Clear, nullptr, SDL_BLENDMODE_NONE, {}}); }
  void triangles(SDL_Texture* texture, SDL_BlendMode blend, std::span<const SDL_Vertex> vertices,
                 std::span<const int> indices) override {
    Call c{Call::Kind::Triangles, texture, blend, {}};
    for (int i : indices) c.corners.push_back(vertices[static_cast<std::size_t>(i)]);
    calls.push_back(c);
  }
  void copy(SDL_Texture* texture, const SDL_Rect&, const SDL_FRect& to, double, SDL_RendererFlip, SDL_Color) override {
    Call c{Call::Kind::Copy, texture, SDL_BLENDMODE_NONE, {}};
    for (const SDL_FPoint p : {SDL_FPoint{to.x, to.y}, SDL_FPoint{to.x + to.w, to.y + to.h}})
      c.corners.push_back(SDL_Vertex{p, SDL_Color{}, SDL_FPoint{}});
    calls.push_back(c);
  }

  std::vector<Call> calls;

 private:
  bool clips_;
  SDL_Surface* surface_;
  SDL_Renderer* maker_;
};

using Kind = RecordingOutput::Call::Kind;

bool allOnTheOutput(const RecordingOutput::Call& c) {
  return std::all_of(c.corners.begin(), c.corners.end(), [](const SDL_Vertex& v) {
    return v.position.x >= 0 && v.position.y >= 0 && v.position.x <= kWidth && v.position.y <= kHeight;
  });
}

// The pixel centres of the output that the call's triangles cover, counted once a triangle: what
// the pixels show of them wherever the triangles' own corners lie.
long covered(const RecordingOutput::Call& c) {
  long sum = 0;
  for (std::size_t i = 0; i + 2 < c.corners.size(); i += 3) {
    const SDL_FPoint p[3] = {c.corners[i].position, c.corners[i + 1].position, c.corners[i + 2].position};
    const auto side = [](SDL_FPoint a, SDL_FPoint b, float x, float y) {
      return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    };
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int x1 = std::min(kWidth, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int y1 = std::min(kHeight, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const float cx = static_cast<float>(x) + 0.5f;
        const float cy = static_cast<float>(y) + 0.5f;
        const float s0 = side(p[0], p[1], cx, cy);
        const float s1 = side(p[1], p[2], cx, cy);
        const float s2 = side(p[2], p[0], cx, cy);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) ++sum;
      }
    }
  }
  return sum;
}

std::vector<RecordingOutput::Call> callsOf(const std::vector<RecordingOutput::Call>& calls, Kind kind,
                                           bool textured) {
  std::vector<RecordingOutput::Call> out;
  for (const auto& c : calls)
    if (c.kind == kind && (c.texture != nullptr) == textured) out.push_back(c);
  return out;
}

class OutputTest : public ::testing::Test {
 protected:
  OutputTest() {
    // Boxes this small are drawn without their names: no texture comes between the shapes.
    render_test::writeText(assets_ / "placeholder-sizes.txt", "small.png 8 8\nwide.png 200 8\n");
    engine_ = render_test::makeEngine(assets_.path());
    scene_.reset(engine::Scene::create());
  }

  std::vector<RecordingOutput::Call> draw(bool clipsAtACost) {
    RecordingOutput output(clipsAtACost);
    {
      render::SceneRenderer renderer(output, assets_.path());
      renderer.draw(*scene_, engine::Size(render_test::kDesignWidth, render_test::kDesignHeight));
    }
    return output.calls;
  }

  // A system of `count` particles, still, each a square of 60 design units, where it stands; all
  // of them live from 10 s on (the first is born after 10 / count s, none dies before 20 s).
  engine::ParticleSystem* particles(const std::string& file, Vec2 at, int count, bool additive) {
    const auto real = [](const std::string& key, double v) {
      return "<key>" + key + "</key><real>" + std::to_string(v) + "</real>";
    };
    render_test::writeText(assets_ / file,
                           "<plist version=\"1.0\"><dict>" + real("maxParticles", count) +
                               real("particleLifespan", 10) + real("startParticleSize", 60) +
                               real("startColorAlpha", 1) + real("finishColorAlpha", 1) +
                               real("blendFuncDestination", additive ? 1 : 771) + "</dict></plist>");
    engine::ParticleSystem* p = engine::ParticleSystem::create(file);
    p->setPosition(at);
    scene_->addChild(p);
    return p;
  }

  void runSeconds(float seconds) {
    if (engine_->director().getRunningScene() != scene_.get()) engine_->director().runWithScene(scene_.get());
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine_->director().mainLoop();
  }

  engine::TempFolder assets_;
  std::unique_ptr<engine::Engine> engine_;
  engine::RefPtr<engine::Scene> scene_;
};

// A turned bar across the left edge, a line from off the output onto it and boxes wholly on it:
// on a GL output all of them go in one call, cut to the output, covering what the software
// renderer's uncut shapes cover on it.
TEST_F(OutputTest, ShapesReachingPastAGlOutputAreCutInTheirBatch) {
  engine::DrawNode* line = engine::DrawNode::create();
  line->drawSegment(Vec2{-100, 300}, Vec2{200, 320}, 6, engine::Color4F{0.2f, 0.4f, 0.6f, 1});
  scene_->addChild(line);
  engine::Sprite* turned = engine::Sprite::create("wide.png");
  turned->setPosition(10, 700);
  turned->setRotation(30);
  scene_->addChild(turned);
  for (float x : {200.0f, 400.0f, 600.0f}) {
    engine::Sprite* s = engine::Sprite::create("small.png");
    s->setPosition(x, 100);
    scene_->addChild(s);
  }

  const auto gl = callsOf(draw(true), Kind::Triangles, false);
  ASSERT_EQ(gl.size(), 1u) << "the shapes left their batch";
  EXPECT_TRUE(allOnTheOutput(gl[0]));

  const auto software = callsOf(draw(false), Kind::Triangles, false);
  ASSERT_EQ(software.size(), 1u);
  EXPECT_FALSE(allOnTheOutput(software[0])) << "the software renderer's shapes are cut too";
  // The cut shapes cover the pixels that the whole ones cover (a centre or two may fall on a
  // cut side and count twice or not at all).
  EXPECT_NEAR(covered(gl[0]), covered(software[0]), 4);
  EXPECT_GT(covered(gl[0]), 500);
}

// Consecutive systems of one texture and blend share a call on a GL output; another blend, or a
// box drawn between them, starts a call of its own. The software renderer gets one a system.
TEST_F(OutputTest, ParticlesShareACallPerTextureAndBlend) {
  particles("usual.plist", Vec2{200, 300}, 3, false);
  particles("usual.plist", Vec2{300, 300}, 3, false);
  particles("other-usual.plist", Vec2{400, 300}, 2, false);  // the soft dot too
  particles("light.plist", Vec2{500, 300}, 2, true);
  particles("usual.plist", Vec2{600, 300}, 3, false);
  engine::Sprite* box = engine::Sprite::create("small.png");
  box->setPosition(384, 900);
  scene_->addChild(box);
  particles("usual.plist", Vec2{300, 600}, 3, false);
  runSeconds(11);

  struct Expected {
    int triangles;
    SDL_BlendMode blend;
  };
  const auto check = [](const std::vector<RecordingOutput::Call>& calls, const std::vector<Expected>& expected) {
    const auto textured = callsOf(calls, Kind::Triangles, true);
    ASSERT_EQ(textured.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(textured[i].corners.size(), static_cast<std::size_t>(expected[i].triangles * 3)) << "call " << i;
      EXPECT_EQ(textured[i].blend, expected[i].blend) << "call " << i;
      EXPECT_EQ(textured[i].texture, textured[0].texture) << "every system here draws the soft dot";
    }
  };
  const SDL_BlendMode usual = SDL_BLENDMODE_BLEND;
  // Two triangles a particle.
  check(draw(true), {{6 + 6 + 4, usual}, {4, SDL_BLENDMODE_ADD}, {6, usual}, {6, usual}});
  check(draw(false), {{6, usual}, {6, usual}, {4, usual}, {4, SDL_BLENDMODE_ADD}, {6, usual}, {6, usual}});

  // The box's shapes come between the two calls that the box parts.
  const auto calls = draw(true);
  const auto shapes = std::find_if(calls.begin(), calls.end(),
                                   [](const auto& c) { return c.kind == Kind::Triangles && !c.texture; });
  ASSERT_NE(shapes, calls.end());
  const auto texturedAfter = std::count_if(shapes, calls.end(), [](const auto& c) { return c.texture != nullptr; });
  EXPECT_EQ(texturedAfter, 1);
}

// A particle reaching past the output: cut to it on a GL output, with the texture coordinates
// of where the cut falls; given whole to the software renderer.
TEST_F(OutputTest, ParticlesReachingPastAGlOutputAreCut) {
  particles("edge.plist", Vec2{10, 512}, 1, false);  // 60 units wide about x = 10
  runSeconds(11);
  const auto gl = callsOf(draw(true), Kind::Triangles, true);
  ASSERT_EQ(gl.size(), 1u);
  EXPECT_TRUE(allOnTheOutput(gl[0]));
  const auto software = callsOf(draw(false), Kind::Triangles, true);
  ASSERT_EQ(software.size(), 1u);
  ASSERT_EQ(software[0].corners.size(), 6u);
  EXPECT_FALSE(allOnTheOutput(software[0]));
  // The whole quad spans u 0..1 over x = -20..40 units; the cut keeps x = 0..40, from u = 1/3.
  float leftmostU = 1;
  for (const SDL_Vertex& v : gl[0].corners) {
    if (v.position.x == 0) leftmostU = std::min(leftmostU, v.tex_coord.x);
  }
  EXPECT_NEAR(leftmostU, 1.0f / 3, 1e-4);
  EXPECT_NEAR(covered(gl[0]), covered(software[0]), 2);
  EXPECT_GT(covered(gl[0]), 100);
}

// The cut of one polygon: the corners left, those made where sides cross the output's edges
// (colour and texture coordinates taken along the side), nothing when it is wholly off.
TEST(CutToOutput, KeepsWhatLiesOnTheOutput) {
  const auto v = [](float x, float y, float u = 0, Uint8 alpha = 255) {
    return SDL_Vertex{SDL_FPoint{x, y}, SDL_Color{255, 255, 255, alpha}, SDL_FPoint{u, 0}};
  };
  struct Row {
    const char* what;
    std::vector<SDL_Vertex> polygon;
    std::vector<SDL_Vertex> expected;
  };
  const std::vector<Row> rows{
      {"wholly on the output", {v(10, 10), v(50, 10), v(30, 40)}, {v(10, 10), v(50, 10), v(30, 40)}},
      {"across the left edge", {v(-10, 0, 0, 0), v(30, 0, 1, 200), v(30, 40, 1, 200)},
       {v(0, 0, 0.25f, 50), v(30, 0, 1, 200), v(30, 40, 1, 200), v(0, 10, 0.25f, 50)}},
      {"past every edge", {v(-10, -10), v(310, -10), v(310, 510), v(-10, 510)},
       {v(0, 0), v(300, 0), v(300, 500), v(0, 500)}},
      {"a corner reaching past the bottom right", {v(280, 480), v(320, 480), v(280, 520)},
       {v(280, 480), v(300, 480), v(300, 500), v(280, 500)}},
      {"wholly off, above", {v(10, -50), v(50, -50), v(30, -10)}, {}},
  };
  for (const Row& r : rows) {
    std::vector<SDL_Vertex> out;
    const std::size_t n = render::cutToOutput(r.polygon, kWidth, kHeight, out);
    ASSERT_EQ(n, r.expected.size()) << r.what;
    // The same corners in the same turn, from whichever one the cut starts at.
    std::size_t start = 0;
    while (start < n && !(out[start].position.x == r.expected[0].position.x &&
                          out[start].position.y == r.expected[0].position.y)) {
      ++start;
    }
    ASSERT_TRUE(n == 0 || start < n) << r.what << ": no corner at the first expected one";
    for (std::size_t i = 0; i < n; ++i) {
      const SDL_Vertex& got = out[(start + i) % n];
      const SDL_Vertex& want = r.expected[i];
      EXPECT_NEAR(got.position.x, want.position.x, 1e-4) << r.what << ", corner " << i;
      EXPECT_NEAR(got.position.y, want.position.y, 1e-4) << r.what << ", corner " << i;
      EXPECT_NEAR(got.tex_coord.x, want.tex_coord.x, 1e-5) << r.what << ", corner " << i;
      EXPECT_EQ(got.color.a, want.color.a) << r.what << ", corner " << i;
    }
  }
}

}  // namespace
