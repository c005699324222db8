// Particle systems run by the engine: definitions read from property lists (with their defaults,
// damage and caps), emission on the game clock, motion in both emitter modes, hidden, paused and
// moving systems, and the systems' own random streams.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/temp_folder.h"

namespace {

// Length of one game step in seconds. The frame counts below rest on it: 60 steps make one second,
// and the expected places are summed in steps of this size.
constexpr float kFrame = 1.0f / 60.0f;

// A property list of the given keys and values (each value already an element).
std::string plist(const std::vector<std::pair<std::string, std::string>>& keys) {
  // Keys and values are joined as they are, without escaping, so a caller may pass broken elements
  // on purpose, as the damage rows further down do.
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [k, v] : keys) s += "  <key>" + k + "</key>" + v + "\n";
  return s + "</dict>\n</plist>\n";
}
// std::to_string writes six decimals in plain notation: 0.25 becomes 0.250000, and 1e30 is written
// out with every digit instead of an exponent.
std::string real(double v) { return "<real>" + std::to_string(v) + "</real>"; }
std::string integer(long v) { return "<integer>" + std::to_string(v) + "</integer>"; }

// Packs three bytes into four letters and pads the tail with '='. For example "abc" gives YWJj,
// "ab" gives YWI= and "a" gives YQ==.
std::string base64(const std::string& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap round for an empty or one-byte string.
  // After the loop, i stands at the first byte that did not fill a group.
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts matter where char is signed: a byte such as 0xff would otherwise be sign-extended
    // and overwrite the higher bits of the group.
    const auto n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                   static_cast<unsigned char>(bytes[i + 2]);
    for (int k = 18; k >= 0; k -= 6) out += alphabet[(n >> k) & 63];
  }
  // One byte is left: its 8 bits fill one letter and a quarter more, so two letters are written
  // and two '=' make up the group of four.
  if (i + 1 == bytes.size()) {
    const auto n = static_cast<unsigned char>(bytes[i]) << 16;
    out += std::string{alphabet[(n >> 18) & 63], alphabet[(n >> 12) & 63]} + "==";
  } else if (i + 2 == bytes.size()) {
    // Two bytes are left: 16 bits need three letters, the last of which carries two zero bits, and
    // one '=' completes the group.
    const auto n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += std::string{alphabet[(n >> 18) & 63], alphabet[(n >> 12) & 63], alphabet[(n >> 6) & 63]} + "=";
  }
  return out;
}

// Makes a zlib stream at the strongest level, the form in which the tests put a texture into a
// definition before base64.
std::string deflated(const std::string& bytes) {
  // compressBound gives the largest size the stream can have, so the buffer is big enough before
  // the real size is known.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  // size goes in as the room in the buffer and comes back as the bytes written. The resize after
  // it cuts off the unused zeros, which would otherwise trail the stream.
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
            static_cast<uLong>(bytes.size()), 9);
  out.resize(size);
  return out;
}

// The 24 first bytes of a PNG: its signature and a header claiming w x h pixels.
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
  // The length is passed because the literal holds zero bytes. Without it the string would end at
  // the first of them, just after the eight signature bytes.
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // Width, then height, each with its highest byte first as PNG wants: 100000 becomes 00 01 86 A0.
  for (std::uint32_t v : {w, h}) {
    for (int k = 24; k >= 0; k -= 8) s += static_cast<char>((v >> k) & 0xff);
  }
  // The last five header fields follow: depth 8, colour type 6, and zeros for compression, filter
  // and interlace. No checksum or pixels come after them.
  return s + std::string("\x08\x06\0\0\0", 5);
}

// A still particle source: `rate` particles a second that live `life` seconds and do not move.
std::vector<std::pair<std::string, std::string>> still(int max, double life) {
  // The rate is not a key of its own. It follows from the cap and the life: still(20, 1) emits 20
  // a second, and still(30, 0.5) emits 60 a second.
  return {{"maxParticles", integer(max)}, {"particleLifespan", real(life)}, {"speed", real(0)}};
}

// Gives each test its own asset folder, engine and running scene. A test writes a definition with
// write(), puts a system into the scene with make(), lets game time pass with frames(), and then
// reads the particle arrays.
class Particles : public ::testing::Test {
 protected:
  Particles() { start(); }

  // May be called again in the middle of a test for a fresh engine with another seed. Files
  // already written stay in the folder, but pointers to the earlier scene and its systems must not
  // be used afterwards.
  void start(std::uint32_t seed = 1) {
    // The old engine goes first. Assigning the new one directly would build it while the old one
    // was still alive.
    engine_.reset();
    engine::EngineConfig config;
    config.assetRoot = assets_.path();
    config.seed = seed;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    // Fixes the design size, so that the default place in make(), (384, 512), is the middle of the
    // window.
    engine_->view().setDesignResolutionSize(768, 1024, engine::FitPolicy::ExactFit);
    scene_ = engine::Scene::create();
    engine_->director().runWithScene(scene_);
  }

  // Returns void because ASSERT_NE leaves a function by a plain return. A failed open therefore
  // ends this helper, not the test that called it.
  void write(const std::string& file, const std::string& text) {
    // Binary mode keeps the bytes as given, which the PNG and deflate data need. An existing file
    // is replaced, which lets a test change a definition it wrote before.
    std::FILE* f = std::fopen((assets_ / file).string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }

  // The place is in the space of the parent, which is the scene unless another node is given. The
  // returned pointer carries no reference of its own: the system belongs to the tree.
  engine::ParticleSystem* make(const std::string& file, engine::Vec2 at = {384, 512}, engine::Node* parent = nullptr) {
    engine::ParticleSystem* s = engine::ParticleSystem::create(file);
    s->setPosition(at);
    (parent ? parent : scene_)->addChild(s);
    return s;
  }

  // Each mainLoop() call counts as one sixtieth of a second, so frames(30) is half a second of
  // game time.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->director().mainLoop();
  }

  // Declared before engine_ and so destroyed after it: the folder is still there while the engine
  // shuts down.
  engine::TempFolder assets_;
  std::unique_ptr<engine::Engine> engine_;
  // A plain pointer that start() sets anew. It keeps nothing alive and is good as long as the
  // engine runs this scene.
  engine::Scene* scene_ = nullptr;
};

// --- what a system does over time, case by case -----------------------------------------------

struct Case {
  // Becomes the test's name unchanged, so it must be unique in the table and hold nothing but
  // letters, digits and underscores.
  const char* name;
  std::vector<std::pair<std::string, std::string>> keys;
  // Set-up after the system is made (hide it, pause the director, ...); may be empty.
  std::function<void(engine::ParticleSystem&, engine::Engine&)> setUp;
  // Steps to run after setUp and before the counts are taken.
  int frames;
  // Both ends are allowed. Ranges such as 18 to 20 leave room for births and deaths that fall on
  // either side of a frame's edge.
  std::size_t minLive, maxLive;
  // A check of the particles at that age; may be empty.
  std::function<void(const engine::ParticleSystem&)> check;
};

// Where a particle thrown straight up at `speed` under `gravity` is after `n` frame steps, each
// adding the pull to the speed and then the speed to the place.
float thrownAfter(float speed, float gravity, int n) {
  // The order of the two additions matters. With speed 200 and gravity -300 the first step makes v
  // 195 and y 3.25. After 60 steps y is 47.5, whereas the formula for continuous motion gives 50,
  // far outside the tolerance used below.
  float v = speed;
  float y = 0;
  for (int i = 0; i < n; ++i) {
    v += gravity * kFrame;
    y += v * kFrame;
  }
  return y;
}

// Each row runs as a test of its own. The expected counts come from maxParticles divided by the
// lifespan as the rate: 10 over 2 seconds is 5 a second, and 20 over a quarter of a second is 80 a
// second.
const std::vector<Case> kCases{
    {"GravityModeThrowsAndPulls",
     {{"maxParticles", integer(10)}, {"particleLifespan", real(2)}, {"angle", real(90)}, {"speed", real(200)},
      {"gravityy", real(-300)}},
     {}, 60, 4, 5,  // 5 a second for a second
     [](const engine::ParticleSystem& s) {
       // Entries below count are the live particles, and the loops stay within them.
       const engine::ParticleArrays& p = s.particles();
       for (std::size_t i = 0; i < p.count; ++i) {
         // Its steps so far, from the life it has spent.
         const int steps = static_cast<int>(std::lround((2.0f - p.life[i]) / kFrame));
         // Thrown at 90 degrees, straight up, so nothing moves sideways. The places are offsets
         // from the birth anchor: the system stands at (384, 512), yet x is 0.
         EXPECT_NEAR(p.x[i], 0.0f, 1e-3f);
         EXPECT_NEAR(p.y[i], thrownAfter(200, -300, steps), 0.01f) << "after " << steps << " steps";
       }
     }},
    {"RadiusModeCirclesTheEmitter",
     {{"maxParticles", integer(4)}, {"particleLifespan", real(4)}, {"emitterType", integer(1)},
      {"maxRadius", real(50)}, {"minRadius", real(50)}, {"rotatePerSecond", real(90)}, {"angle", real(0)}},
     {}, 120, 1, 2,
     [](const engine::ParticleSystem& s) {
       // Both radii are 50, so the distance from the emitter must stay the same over the whole
       // life.
       const engine::ParticleArrays& p = s.particles();
       for (std::size_t i = 0; i < p.count; ++i) EXPECT_NEAR(std::hypot(p.x[i], p.y[i]), 50.0f, 1e-3f);
       // Each has turned 90 degrees a second from (-50, 0) for the time it has lived: its angle
       // starts at 0 and it stands at -(cos, sin) of it.
       for (std::size_t i = 0; i < p.count; ++i) {
         // life counts down from 4, so 4 - life is the time lived. After one second the turn is
         // half of pi and the particle has gone from (-50, 0) to (0, -50).
         const float turned = static_cast<float>(std::numbers::pi / 2) * (4.0f - p.life[i]);
         EXPECT_NEAR(p.x[i], -50 * std::cos(turned), 0.05f);
         EXPECT_NEAR(p.y[i], -50 * std::sin(turned), 0.05f);
       }
     }},
    {"FiniteDurationEndsByItself",
     {{"maxParticles", integer(20)}, {"particleLifespan", real(0.25)}, {"duration", real(0.5)}, {"speed", real(0)}},
     {}, 60, 0, 0,
     [](const engine::ParticleSystem& s) {
       // Emission stops at 0.5 s and the last particle dies a quarter of a second later, so at one
       // second the system is neither emitting nor holding particles.
       EXPECT_TRUE(s.hasEnded());
       EXPECT_FALSE(s.isActive());
       EXPECT_NE(s.getParent(), nullptr) << "the node stays where the game put it";
     }},
    {"FiniteDurationStillEmittingEarly",
     {{"maxParticles", integer(20)}, {"particleLifespan", real(0.25)}, {"duration", real(0.5)}, {"speed", real(0)}},
     {}, 20, 18, 20,  // 80 a second, the oldest dying after a quarter of a second
     [](const engine::ParticleSystem& s) { EXPECT_TRUE(s.isActive()); }},
    {"EndlessKeepsEmitting",
     {{"maxParticles", integer(20)}, {"particleLifespan", real(0.5)}, {"duration", real(-1)}, {"speed", real(0)}},
     {}, 600, 18, 20,
     [](const engine::ParticleSystem& s) {
       // 600 frames are ten seconds, or twenty lifetimes: a duration of -1 sets no end to the
       // emission.
       EXPECT_TRUE(s.isActive());
       EXPECT_FALSE(s.hasEnded());
     }},
    {"HiddenEmitsNothing",
     still(20, 1),
     [](engine::ParticleSystem& s, engine::Engine&) { s.setVisible(false); }, 120, 0, 0,
     [](const engine::ParticleSystem& s) { EXPECT_EQ(s.elapsed(), 0.0f) << "a hidden system's emission waits"; }},
    {"UnderAHiddenParentEmitsNothing",
     still(20, 1),
     [](engine::ParticleSystem& s, engine::Engine&) {
       // make() has already put the system straight under the scene, so it is moved beneath a new
       // node and that node is hidden. The system's own visible flag is left as it was.
       engine::Node* holder = engine::Node::create();
       s.getParent()->addChild(holder);
       // Leaving the parent gives up the parent's reference. This one keeps the system alive until
       // the holder has taken its own, and is then given back.
       s.retain();
       s.removeFromParent();
       holder->addChild(&s);
       s.release();
       holder->setVisible(false);
     },
     120, 0, 0, {}},
    {"KeysLeftOutTakeTheDefaults",
     {{"maxParticles", integer(3)}, {"particleLifespan", real(3)}},
     {}, 200, 3, 3,
     [](const engine::ParticleSystem& s) {
       // At one particle a second, each living three seconds, 200 frames are enough to reach the
       // full three.
       const engine::ParticleArrays& p = s.particles();
       const engine::ParticleDefinition& d = s.definition();
       // A missing duration means endless emission, the same -1 that a file can state itself.
       EXPECT_EQ(d.duration, -1.0f);
       EXPECT_EQ(d.blendDestination, engine::kGlOneMinusSrcAlpha);
       for (std::size_t i = 0; i < p.count; ++i) {
         EXPECT_EQ(p.x[i], 0.0f);  // no speed, no gravity: at the emitter
         EXPECT_EQ(p.y[i], 0.0f);
         EXPECT_EQ(p.size[i], 10.0f);  // and as large at the end as at the start
         EXPECT_EQ(p.r[i], 1.0f);
         EXPECT_EQ(p.a[i], 1.0f);
       }
     }},
    {"ColourAndSizeChangeOverTheLife",
     {{"maxParticles", integer(1)}, {"particleLifespan", real(1)}, {"startColorRed", real(1)},
      {"finishColorRed", real(0)}, {"startColorAlpha", real(1)}, {"finishColorAlpha", real(0)},
      {"startParticleSize", real(40)}, {"finishParticleSize", real(20)}},
     {}, 90, 1, 1,
     [](const engine::ParticleSystem& s) {
       // The one particle is born after a second, so at 90 frames it is about half way through its
       // life: red and alpha near 0.5, size near 30.
       const engine::ParticleArrays& p = s.particles();
       // life runs down from 1, so this is the share of the life already spent, and each value is
       // a straight line in it.
       const float gone = 1.0f - p.life[0];  // of its one second
       EXPECT_NEAR(p.r[0], 1 - gone, 1e-3f);
       EXPECT_NEAR(p.a[0], 1 - gone, 1e-3f);
       EXPECT_NEAR(p.size[0], 40 - 20 * gone, 1e-2f);
     }},
};

// Joins the engine fixture to the table, so each row starts with an empty folder and a fresh
// engine.
class ParticleCases : public Particles, public ::testing::WithParamInterface<Case> {};

TEST_P(ParticleCases, LiveCountAndPlaces) {
  const Case& c = GetParam();
  // The file has to exist before make(), since the definition is looked up when the system is
  // created.
  write("fx.plist", plist(c.keys));
  engine::ParticleSystem* s = make("fx.plist");
  // An empty std::function tests false. Calling one would throw, so the rows without a set-up are
  // skipped here, and those without a check below.
  if (c.setUp) c.setUp(*s, *engine_);
  frames(c.frames);
  EXPECT_GE(s->particles().count, c.minLive);
  EXPECT_LE(s->particles().count, c.maxLive);
  if (c.check) c.check(*s);
  // A value cut to a cap, or a file replaced by the built-in sparkle, leaves a warning. An empty
  // list shows that the row ran with the definition it wrote.
  EXPECT_TRUE(engine_->particles().definitions().warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(Definitions, ParticleCases, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// --- the clock: paused, shown late, moved --------------------------------------------------------

TEST_F(Particles, PausedParticlesStandStill) {
  // The wide angle variance sends the particles in different directions, so that movement shows in
  // their x values.
  write("fx.plist", plist({{"maxParticles", integer(30)}, {"particleLifespan", real(2)}, {"angleVariance", real(180)},
                           {"speed", real(100)}}));
  engine::ParticleSystem* s = make("fx.plist");
  frames(30);
  const std::size_t live = s->particles().count;
  ASSERT_GT(live, 0u);
  // The values are copied out, because the arrays themselves change as the system runs.
  const std::vector<float> xs(s->particles().x, s->particles().x + live);
  engine_->director().pause();
  // The main loop is still called while the director is paused, so it is the pause that holds the
  // particles still and not a lack of frames.
  frames(60);
  EXPECT_EQ(s->particles().count, live);
  EXPECT_EQ(std::vector<float>(s->particles().x, s->particles().x + live), xs);
  engine_->director().resume();
  frames(1);
  // The oldest particle is about half a second old and lives for two, so none has died and the
  // first live entries can still be compared.
  EXPECT_NE(std::vector<float>(s->particles().x, s->particles().x + live), xs);
}

TEST_F(Particles, OutsideTheRunningSceneNothingMoves) {
  write("fx.plist", plist(still(20, 1)));
  // This scene is never handed to the director, so the test holds the reference that keeps it and
  // its system alive.
  engine::RefPtr<engine::Scene> other(engine::Scene::create());
  engine::ParticleSystem* s = engine::ParticleSystem::create("fx.plist");
  other->addChild(s);
  frames(120);
  EXPECT_EQ(s->particles().count, 0u);
  EXPECT_EQ(s->elapsed(), 0.0f);
}

TEST_F(Particles, AFiniteBurstShownLateEmitsAllOfItsDuration) {
  // Made hidden, as the game makes the camera's smoke, and shown a second later.
  write("fx.plist", plist({{"maxParticles", integer(60)}, {"particleLifespan", real(1)}, {"duration", real(0.5)}}));
  engine::ParticleSystem* s = make("fx.plist");
  // Hidden before the first frame, so none of the half second of emission has been used when the
  // system is shown.
  s->setVisible(false);
  frames(60);
  EXPECT_EQ(s->particles().count, 0u);
  s->setVisible(true);
  frames(30);
  EXPECT_NEAR(static_cast<double>(s->particles().count), 30.0, 1.0);  // 60 a second for half a second
  // The last particle, born half a second after showing, lives one second more. 100 shown frames
  // are about 1.67 s and cover that 1.5 s.
  frames(70);
  EXPECT_TRUE(s->hasEnded());
}

TEST_F(Particles, HiddenParticlesAgeUnseenAndDie) {
  write("fx.plist", plist(still(30, 0.5)));
  engine::ParticleSystem* s = make("fx.plist");
  frames(30);
  ASSERT_GT(s->particles().count, 0u);
  s->setVisible(false);
  // One frame more than the half-second life, so even a particle born just before hiding has died.
  // Hiding stops births but not ageing.
  frames(31);
  EXPECT_EQ(s->particles().count, 0u);
}

// A particle of a moving free system stays where it was born in the scene; a grouped one rides
// along (its anchor is not used); a relative one stays where it was born in the parent's space.
TEST_F(Particles, MovedWhileEmittingByPlacing) {
  // One way of tying particles to their surroundings, with the place where the first particle's
  // anchor must stay after the emitter has moved.
  struct Row {
    const char* placing;
    int positionType;
    engine::Vec2 anchorAfterTheMove;  // of the first particle, born at (100, 200)
  };
  for (const Row& row : std::vector<Row>{{"free", 0, {100 + 50, 200 + 10}}, {"relative", 1, {100, 200}}}) {
    SCOPED_TRACE(row.placing);
    // A fresh engine for each row is needed: both rows use the name fx.plist, and a definition
    // once read is kept, so the second row would otherwise run with the first row's positionType.
    start();
    write("fx.plist", plist({{"maxParticles", integer(2)}, {"particleLifespan", real(5)},
                             {"positionType", integer(row.positionType)}}));
    engine::Node* parent = engine::Node::create();
    parent->setPosition(50, 10);
    scene_->addChild(parent);
    engine::ParticleSystem* s = make("fx.plist", {100, 200}, parent);
    // 160 frames are 2.67 s, just past the first birth and well before the second at 5 s.
    frames(160);  // the first is born after 2.5 s (0.4 a second)
    ASSERT_EQ(s->particles().count, 1u);
    s->setPosition(400, 600);
    // In total 310 frames, or 5.17 s: the second particle has just been born, and the first lives
    // on until 7.5 s.
    frames(150);
    ASSERT_EQ(s->particles().count, 2u);
    // The oldest keeps its birth anchor; the second was born where the emitter stands now.
    std::vector<engine::Vec2> anchors{{s->particles().anchorX[0], s->particles().anchorY[0]},
                                      {s->particles().anchorX[1], s->particles().anchorY[1]}};
    // Free anchors are in scene space, so the parent's (50, 10) is added to (400, 600). Relative
    // anchors stay in the parent's space.
    const engine::Vec2 now = row.positionType == 0 ? engine::Vec2{450, 610} : engine::Vec2{400, 600};
    // Either order is accepted, so the test does not depend on which array entry a particle
    // occupies.
    EXPECT_TRUE((anchors[0] == row.anchorAfterTheMove && anchors[1] == now) ||
                (anchors[1] == row.anchorAfterTheMove && anchors[0] == now));
  }
}

// --- reading definitions -------------------------------------------------------------------------

TEST_F(Particles, AFileIsReadOnceAndSharedByItsSystems) {
  write("fx.plist", plist(still(5, 1)));
  engine::ParticleSystem* a = make("fx.plist");
  // The new text is no property list. Reading the file again would yield the built-in definition,
  // which the last check rules out.
  write("fx.plist", "changed under the running game");
  engine::ParticleSystem* b = make("fx.plist");
  // The addresses are compared, not the contents: both systems must refer to one and the same
  // definition.
  EXPECT_EQ(&a->definition(), &b->definition());
  EXPECT_FALSE(b->definition().builtIn);
}

TEST_F(Particles, AMissingFileIsTheBuiltInSparkleWarnedOnce) {
  engine::ParticleSystem* a = make("nowhere.plist");
  engine::ParticleSystem* b = make("nowhere.plist");
  EXPECT_TRUE(a->definition().builtIn);
  // The fallback is kept under the missing name too, so the second system shares it and no second
  // warning is added.
  EXPECT_EQ(&a->definition(), &b->definition());
  ASSERT_EQ(engine_->particles().definitions().warnings().size(), 1u);
  EXPECT_NE(engine_->particles().definitions().warnings()[0].find("nowhere.plist is missing"), std::string::npos);
  // The sparkle is short: over in about a second.
  frames(70);
  EXPECT_TRUE(a->hasEnded());
}

// A file that cannot be used as a definition, with the words its warning must contain.
struct Damage {
  const char* name;
  std::string text;
  const char* said;  // part of the warning
};

class DamagedDefinitions : public Particles, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedDefinitions, WarnOnceNamingTheFileThenSparkle) {
  write("bad.plist", GetParam().text);
  engine::ParticleSystem* s = make("bad.plist");
  // A second system from the same file: the damage must still be reported just once.
  make("bad.plist");
  EXPECT_TRUE(s->definition().builtIn);
  const auto& warnings = engine_->particles().definitions().warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("bad.plist is damaged"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find(GetParam().said), std::string::npos) << warnings[0];
  frames(70);  // and runs as the sparkle, without harm
  EXPECT_TRUE(s->hasEnded());
}

// The rows fail at successive stages of reading: XML, the dict, a number, base64, inflating.
// "plain bytes" is therefore valid base64 that is no deflated stream, and the last file is a
// single byte over the size limit.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDefinitions,
    ::testing::Values(
        Damage{"CutShort", "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>5", "XML does not read"},
        Damage{"NotXml", "\x89PNG this is not a definition", "XML does not read"},
        Damage{"NoDict", "<plist version=\"1.0\"><array/></plist>", "no property-list dict"},
        Damage{"WordForANumber", plist({{"maxParticles", "<integer>many</integer>"}}), "key maxParticles holds"},
        Damage{"NotFinite", plist({{"speed", "<real>nan</real>"}}), "not a finite number"},
        Damage{"TextureNotBase64", plist({{"textureImageData", "<string>@@@@</string>"}}), "not base64"},
        Damage{"TextureNotGzip", plist({{"textureImageData", "<string>" + base64("plain bytes") + "</string>"}}),
               "does not inflate"},
        Damage{"TooLargeAFile", std::string(engine::ParticleCaps::kFileBytes + 1, ' '), "larger than"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Particles, HostileValuesAreCutToTheCaps) {
  // Each value can be read but is too large. Unlike a damaged file, such a definition is kept,
  // with the values cut. The texture is a header alone, which claims a huge picture in a few
  // bytes.
  write("big.plist", plist({{"maxParticles", integer(1000000000)}, {"particleLifespan", real(1e6)},
                            {"duration", real(1e9)}, {"speed", real(1e30)}, {"startParticleSize", real(1e9)},
                            {"textureImageData", "<string>" + base64(deflated(pngHeader(100000, 100000))) +
                                                     "</string>"}}));
  engine::ParticleSystem* s = make("big.plist");
  const engine::ParticleDefinition& d = s->definition();
  EXPECT_FALSE(d.builtIn);
  EXPECT_EQ(d.maxParticles, engine::ParticleCaps::kParticles);
  EXPECT_EQ(d.lifespan, engine::ParticleCaps::kLifespan);
  EXPECT_EQ(d.duration, engine::ParticleCaps::kDuration);
  EXPECT_EQ(d.speed, engine::ParticleCaps::kMagnitude);
  EXPECT_EQ(d.startSize, engine::ParticleCaps::kParticleSize);
  EXPECT_TRUE(d.png.empty()) << "a texture of 100000 pixels a side is left out";
  // One warning for the file names every key that was cut, not one warning for each key.
  ASSERT_EQ(engine_->particles().definitions().warnings().size(), 1u);
  const std::string& w = engine_->particles().definitions().warnings()[0];
  for (const char* said : {"maxParticles", "particleLifespan", "duration", "speed", "startParticleSize", "texture"}) {
    EXPECT_NE(w.find(said), std::string::npos) << said << " in " << w;
  }
  frames(60);
  EXPECT_LE(s->particles().count, static_cast<std::size_t>(engine::ParticleCaps::kParticles));
}

TEST_F(Particles, OneScenesLiveParticlesAreCapped) {
  // Each system alone would keep its full 1,000 alive, each dying after a second.
  write("big.plist", plist(still(engine::ParticleCaps::kParticles, 1)));
  // Three systems more than are needed to reach the scene's cap, so that without the cap the total
  // would go well past it.
  const int systems = engine::ParticleCaps::kLiveInScene / engine::ParticleCaps::kParticles + 3;
  for (int i = 0; i < systems; ++i) make("big.plist");
  const auto cap = static_cast<std::size_t>(engine::ParticleCaps::kLiveInScene);
  // The limit is checked after each frame, during the first second of filling as well as in the
  // two steady seconds that follow.
  for (int f = 0; f < 60 * 3; ++f) {
    frames(1);
    ASSERT_LE(engine_->particles().liveParticles(), cap) << "frame " << f;
  }
  // Full but for the frame's dead, a sixtieth of them.
  EXPECT_GT(engine_->particles().liveParticles(), cap - cap / 30);
}

TEST_F(Particles, AnEmbeddedTextureIsInflatedAndANamedOneRead) {
  // The text after the header makes the data more than a bare header. The definitions must hand on
  // these bytes unchanged.
  const std::string png = pngHeader(8, 8) + "rest of the picture";
  write("own.png", png);
  write("embedded.plist",
        plist({{"maxParticles", integer(1)}, {"textureImageData", "<string>" + base64(deflated(png)) + "</string>"}}));
  write("named.plist", plist({{"maxParticles", integer(1)}, {"textureFileName", "<string>own.png</string>"}}));
  // The path climbs out of the asset folder. It must be refused with a warning, while the
  // definition itself is still made, without a texture.
  write("outside.plist", plist({{"maxParticles", integer(1)}, {"textureFileName", "<string>../own.png</string>"}}));
  const engine::ParticleDefinition& embedded = make("embedded.plist")->definition();
  const engine::ParticleDefinition& named = make("named.plist")->definition();
  const engine::ParticleDefinition& outside = make("outside.plist")->definition();
  EXPECT_EQ(std::string(embedded.png.begin(), embedded.png.end()), png);
  EXPECT_EQ(std::string(named.png.begin(), named.png.end()), png);
  // The two pictures hold equal bytes but come from different sources, and the keys must still
  // tell them apart.
  EXPECT_NE(embedded.textureKey, named.textureKey);
  EXPECT_TRUE(outside.png.empty());
  ASSERT_EQ(engine_->particles().definitions().warnings().size(), 1u);
  EXPECT_NE(engine_->particles().definitions().warnings()[0].find("outside the asset root"), std::string::npos);
}

TEST(ParticleCodecs, Base64AndInflateReadWhatWasWritten) {
  // Lengths 0 to 3 cover each kind of base64 ending. The last string holds a zero and a 0xff byte,
  // and so needs its length given.
  for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                                  std::string("\0\xff\x10 binary", 10)}) {
    std::string decoded;
    ASSERT_TRUE(engine::decodeBase64(base64(bytes), decoded));
    EXPECT_EQ(decoded, bytes);
    if (bytes.empty()) continue;
    std::vector<std::uint8_t> inflated;
    ASSERT_TRUE(engine::inflateBytes(deflated(bytes), 1000, inflated));
    EXPECT_EQ(std::string(inflated.begin(), inflated.end()), bytes);
  }
  std::vector<std::uint8_t> out;
  // The 5000 bytes pack into very few, so the limit must apply to the inflated size: one byte too
  // many is already a refusal.
  EXPECT_FALSE(engine::inflateBytes(deflated(std::string(5000, 'x')), 4999, out)) << "past the limit";
  EXPECT_FALSE(engine::inflateBytes(deflated("abcdef").substr(0, 5), 1000, out)) << "cut short";
}

// --- our own definitions --------------------------------------------------------------------------

// Each of the game's particle files reads without a warning and lasts as its use needs: the
// bursts end by themselves (the step burst within a second, the finish's confetti later), the
// ones the game shows and hides while a tool works, or for a coin award, emit while shown.
TEST(OurDefinitions, EachReadsCleanlyAndLastsAsItsUseNeeds) {
  // One particle file of the game and how long a single run of it may last.
  struct Row {
    const char* file;
    float lastsAtMost;  // seconds from the first emission to the last particle's death; 0: endless
  };
  const std::vector<Row> rows{
      {"Gen_Par.plist", 1.0f},         {"View_End.plist", 5.0f},       {"Progress_Complete.plist", 1.5f},
      {"Coins_Particle.plist", 0},     {"Dust_Drop.plist", 0},         {"Dust_Blast.plist", 1.5f},
      {"Dust_Pade.plist", 1.6f},       {"Dryer.plist", 0},             {"LongBlueSpray.plist", 0},
      {"BlueLongSplash.plist", 1.6f},  {"DollSpray.plist", 0},         {"InsectSpray.plist", 0},
      {"BrushBubble.plist", 0},        {"Bubble_Basket.plist", 0},     {"Smoke.plist", 2.0f},
      {"Welding_spark20.plist", 0},    {"welding_particle(1).plist", 0},
  };
  // Built straight on the game's resource folder, without an engine, since this test reads
  // definitions and runs no systems.
  engine::ParticleDefinitions definitions(std::filesystem::path(TOYSHOP_SOURCE_DIR) / "Resources");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const engine::ParticleDefinition& d = *definitions.get(row.file);
    // A missing or damaged file would come back as the built-in sparkle, so this check shows that
    // the file itself was read.
    EXPECT_FALSE(d.builtIn);
    EXPECT_GT(d.emissionRate(), 0.0f);
    if (row.lastsAtMost == 0) {
      EXPECT_EQ(d.duration, -1.0f);
    } else {
      EXPECT_GT(d.duration, 0.0f);
      // The last birth can come at the end of the duration, and that particle can live for the
      // lifespan plus the whole variance. The absolute value covers a variance written as
      // negative.
      EXPECT_LE(d.duration + d.lifespan + std::fabs(d.lifespanVariance), row.lastsAtMost);
    }
  }
  EXPECT_TRUE(definitions.warnings().empty());
}

// --- the random streams ---------------------------------------------------------------------------

TEST_F(Particles, TheSameSeedGivesTheSameParticlesAndTheGamesDrawsAreUntouched) {
  write("fx.plist", plist({{"maxParticles", integer(40)}, {"particleLifespan", real(1)}, {"angleVariance", real(180)},
                           {"speed", real(100)}, {"speedVariance", real(50)}}));
  // Restarts the engine with a seed, runs 45 frames, and collects the particles' x values together
  // with one draw a frame from the game's own generator.
  const auto run = [&](std::uint32_t seed, bool withParticles, std::vector<float>& xs, std::vector<std::uint32_t>& draws) {
    start(seed);
    if (withParticles) {
      make("fx.plist");
      make("fx.plist", {100, 100});
    }
    for (int f = 0; f < 45; ++f) {
      frames(1);
      // Had the particles taken a number from this generator, every later draw would be shifted
      // and the two lists would differ.
      draws.push_back(engine::random32());
    }
    // The cast holds because make() is the only thing that adds children to this scene, and it
    // adds particle systems. Without particles the loop has nothing to visit.
    for (engine::Node* n : scene_->getChildren()) {
      const auto* s = static_cast<const engine::ParticleSystem*>(n);
      xs.insert(xs.end(), s->particles().x, s->particles().x + s->particles().count);
    }
  };
  std::vector<float> first, again, otherSeed, none;
  std::vector<std::uint32_t> drawsFirst, drawsAgain, drawsOther, drawsWithout;
  run(7, true, first, drawsFirst);
  run(7, true, again, drawsAgain);
  run(8, true, otherSeed, drawsOther);
  run(7, false, none, drawsWithout);
  // Two empty lists would also be equal, so there must be particles before the comparison means
  // anything.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, again);
  EXPECT_NE(first, otherSeed);
  EXPECT_EQ(drawsFirst, drawsWithout) << "making and running particles drew from the game's random numbers";
}

TEST_F(Particles, SystemsMadeFromOneFileDrawStreamsOfTheirOwn) {
  write("fx.plist", plist({{"maxParticles", integer(10)}, {"particleLifespan", real(1)}, {"angleVariance", real(180)},
                           {"speed", real(100)}}));
  engine::ParticleSystem* a = make("fx.plist");
  engine::ParticleSystem* b = make("fx.plist");
  frames(30);
  // Lists of different lengths would differ in any case. With equal counts, the next check depends
  // on the x values alone.
  ASSERT_EQ(a->particles().count, b->particles().count);
  EXPECT_NE(std::vector<float>(a->particles().x, a->particles().x + a->particles().count),
            std::vector<float>(b->particles().x, b->particles().x + b->particles().count));
}

}  // namespace
