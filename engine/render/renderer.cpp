#include "render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <span>
#include <mutex>
#include <system_error>
#include <unordered_set>

#include "engine/draw_node.h"
#include "engine/image_button.h"
#include "engine/label.h"
#include "engine/output_file.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "render/sdl_handles.h"

namespace render {

namespace {

using engine::Affine;
using engine::Color3B;
using engine::Color4F;
using engine::Rect;
using engine::Vec2;

// A missing image's name is written this tall (design units, never under kMinNamePixels on
// screen) and left out when its box is too small to hold it readably.
constexpr float kNameHeight = 14.0f;
constexpr int kMinNamePixels = 10;
constexpr float kMinReadablePixels = 6.0f;
constexpr float kOutlinePixels = 1.5f;
// How much of what lies under it a missing dark veil's black covers.
constexpr float kVeilAlpha = 0.6f;
// Text textures not drawn for this many frames are let go (a coin counter makes a new one at
// every change).
constexpr std::uint64_t kTextKeepFrames = 120;

constexpr int kCapSegments = 12;


std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color4F modulate(Color3B a, Color3B b, std::uint8_t opacity, float dim = 1.0f) {
  return Color4F{a.r / 255.0f * b.r / 255.0f * dim, a.g / 255.0f * b.g / 255.0f * dim,
                 a.b / 255.0f * b.b / 255.0f * dim, opacity / 255.0f};
}

// A missing image's box fill: its own tint under the node's colour, darker while pressed.
Color4F boxFill(Color3B tint, Color3B color, std::uint8_t opacity, bool pressed) {
  return modulate(tint, color, opacity, pressed ? 0.75f : 1.0f);
}

SDL_Color bytes(Color4F c) { return SDL_Color{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

SDL_Vertex vertex(Vec2 p, SDL_Color c, float u, float v) {
  SDL_Vertex out{};
  out.position = SDL_FPoint{p.x, p.y};
  out.color = c;
  out.tex_coord = SDL_FPoint{u, v};
  return out;
}

// Cosine and sine of `count` steps round a turn, as floats.
template <int count>
std::array<Vec2, count> turnSteps() {
  std::array<Vec2, count> out{};
  for (int i = 0; i < count; ++i) {
    const double t = 2.0 * std::numbers::pi * i / count;
    out[static_cast<std::size_t>(i)] = Vec2{static_cast<float>(std::cos(t)), static_cast<float>(std::sin(t))};
  }
  return out;
}
const std::array<Vec2, kCapSegments> kCircleSteps = turnSteps<kCapSegments>();

std::array<Vec2, kCapSegments> circle(Vec2 centre, float radius) {
  std::array<Vec2, kCapSegments> pts{};
  for (std::size_t i = 0; i < pts.size(); ++i)
    pts[i] = Vec2{centre.x + radius * kCircleSteps[i].x, centre.y + radius * kCircleSteps[i].y};
  return pts;
}

// A rectangle's corners on screen, counter-clockwise (in node space) from its bottom left.
std::array<Vec2, 4> screenCorners(const Affine& toScreen, const Rect& r) {
  return {toScreen.apply({r.minX(), r.minY()}), toScreen.apply({r.maxX(), r.minY()}),
          toScreen.apply({r.maxX(), r.maxY()}), toScreen.apply({r.minX(), r.maxY()})};
}

// The four corners of a band reaching `halfWidth` either side of the line from `from` to `to`,
// in the order a rectangle's go round; none for a line too short to have a direction.
std::optional<std::array<Vec2, 4>> band(Vec2 from, Vec2 to, float halfWidth) {
  const Vec2 d = to - from;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len < 1e-6f) return std::nullopt;
  const Vec2 n{-d.y / len * halfWidth, d.x / len * halfWidth};
  return std::array<Vec2, 4>{from + n, to + n, to - n, from - n};
}

// A rectangle grown by `by` on every side.
Rect grown(const Rect& r, float by) {
  return Rect{r.minX() - by, r.minY() - by, r.size.width + 2 * by, r.size.height + 2 * by};
}

// Points already on screen.
const Affine kOnScreen{};

engine::StandIn standInOf(const engine::Sprite& sprite) {
  const engine::Texture* t = sprite.getTexture();
  return t ? t->standIn : engine::StandIn::NamedBox;
}

std::string baseName(const std::string& file) {
  const auto slash = file.find_last_of("/\\");
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

// Along one axis: the shown interval of length `length` centred on `mid`, kept inside 0..1.
std::pair<float, float> barInterval(float length, float mid) {
  float lo = mid - length / 2;
  float hi = mid + length / 2;
  if (lo < 0) {
    hi -= lo;
    lo = 0;
  }
  if (hi > 1) {
    lo -= hi - 1;
    hi = 1;
  }
  return {std::max(lo, 0.0f), std::min(hi, 1.0f)};
}

}  // namespace

engine::Rect barVisibleRect(float percent, Vec2 midpoint, Vec2 rate) {
  const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
  const auto [x0, x1] = barInterval((1 - rate.x) + rate.x * p, midpoint.x);
  const auto [y0, y1] = barInterval((1 - rate.y) + rate.y * p, midpoint.y);
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<std::array<Vec2, 4>> keptOnOutput(std::array<Vec2, 4> q, float width, float height) {
  for (std::size_t i = 0; i < q.size(); ++i) {
    const Vec2 a = q[i];
    const Vec2 b = q[(i + 1) % q.size()];
    if (a.x != b.x && a.y != b.y) return q;  // turned or sheared: drawn as it is
  }
  for (Vec2& p : q) p = Vec2{std::clamp(p.x, 0.0f, width), std::clamp(p.y, 0.0f, height)};
  const auto [minX, maxX] = std::minmax({q[0].x, q[1].x, q[2].x, q[3].x});
  const auto [minY, maxY] = std::minmax({q[0].y, q[1].y, q[2].y, q[3].y});
  if (!(minX < maxX && minY < maxY)) return std::nullopt;
  return q;
}

namespace {

// Whether a point on the output's pixels lies on the output, edges included.
bool onOutput(SDL_FPoint p, float width, float height) { return p.x >= 0 && p.y >= 0 && p.x <= width && p.y <= height; }

// One pass of the cut: what lies on the kept side of the line where the coordinate `axis` (0: x,
// 1: y) is `limit`, up to it (`upTo`) or from it on.
void cutAlong(const std::vector<SDL_Vertex>& in, int axis, float limit, bool upTo, std::vector<SDL_Vertex>& out) {
  const auto at = [axis](const SDL_Vertex& v) { return axis == 0 ? v.position.x : v.position.y; };
  const auto kept = [&](const SDL_Vertex& v) { return upTo ? at(v) <= limit : at(v) >= limit; };
  const auto mix = [](Uint8 a, Uint8 b, float t) {
    return static_cast<Uint8>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
  };
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    const SDL_Vertex& a = in[i];
    const SDL_Vertex& b = in[(i + 1) % in.size()];
    if (kept(a)) out.push_back(a);
    // A corner on the line is kept as it is: a side from it crosses nothing.
    if (kept(a) == kept(b) || at(a) == limit || at(b) == limit) continue;
    // The side from a to b crosses the line: a corner where it does, on the line exactly.
    const float t = (limit - at(a)) / (at(b) - at(a));
    SDL_Vertex c{};
    c.position = SDL_FPoint{a.position.x + (b.position.x - a.position.x) * t,
                            a.position.y + (b.position.y - a.position.y) * t};
    (axis == 0 ? c.position.x : c.position.y) = limit;
    c.color = SDL_Color{mix(a.color.r, b.color.r, t), mix(a.color.g, b.color.g, t), mix(a.color.b, b.color.b, t),
                        mix(a.color.a, b.color.a, t)};
    c.tex_coord = SDL_FPoint{a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                             a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
    out.push_back(c);
  }
}

}  // namespace

std::size_t cutToOutput(std::span<const SDL_Vertex> polygon, float width, float height, std::vector<SDL_Vertex>& out) {
  // Each pass keeps the part on one side of one edge of the output (Sutherland and Hodgman).
  thread_local std::vector<SDL_Vertex> a;
  thread_local std::vector<SDL_Vertex> b;
  a.assign(polygon.begin(), polygon.end());
  cutAlong(a, 0, 0, false, b);
  cutAlong(b, 0, width, true, a);
  cutAlong(a, 1, 0, false, b);
  cutAlong(b, 1, height, true, a);
  if (a.size() < 3) return 0;
  if (out.size() < a.size()) out.resize(a.size());
  std::copy(a.begin(), a.end(), out.begin());
  return a.size();
}

Color3B placeholderTint(const std::string& file) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char ch : file) {
    h ^= ch;
    h *= 16777619u;
  }
  // A light, moderately saturated hue, so dark text stays readable on it.
  const float hue = static_cast<float>(h % 360u) / 60.0f;
  constexpr float value = 0.95f;
  constexpr float saturation = 0.35f;
  const float chroma = value * saturation;
  const float x = chroma * (1 - std::fabs(std::fmod(hue, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = chroma; g = x; break;
    case 1: r = x; g = chroma; break;
    case 2: g = chroma; b = x; break;
    case 3: g = x; b = chroma; break;
    case 4: r = x; b = chroma; break;
    default: r = chroma; b = x; break;
  }
  const float m = value - chroma;
  return Color3B{toByte(r + m), toByte(g + m), toByte(b + m)};
}

std::string sizeProblem(double width, double height) {
  // The size as asked, however large: a refusal that names another size misleads.
  const auto side = [](double v) {
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", v);
    return std::string(text);
  };
  const std::string size = side(width) + " x " + side(height);
  if (!(width >= 0.5 && height >= 0.5)) return "a size of " + size + " pixels is not positive";
  if (!(width < kMaxPixelSide + 0.5 && height < kMaxPixelSide + 0.5)) {
    return size + " pixels is more than the renderer can hold (" + std::to_string(kMaxPixelSide) + " a side)";
  }
  return {};
}

std::filesystem::path fallbackFont() {
  static const std::filesystem::path found = [] {
    std::vector<std::filesystem::path> candidates;
    if (const char* env = std::getenv("TOYSHOP_FALLBACK_FONT"); env && *env) candidates.emplace_back(env);
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                          "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf"}) {
      candidates.emplace_back(p);
    }
    for (const auto& c : candidates) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(c, ec)) return c;
    }
    std::fprintf(stderr, "render: no DejaVuSans.ttf found (install fonts-dejavu-core); text without its font "
                         "file is not drawn\n");
    return std::filesystem::path{};
  }();
  return found;
}

std::filesystem::path resolveFont(const std::filesystem::path& assetRoot, const std::string& fontName) {
  if (!fontName.empty()) {
    std::error_code ec;
    const std::filesystem::path own = assetRoot / fontName;
    if (std::filesystem::is_regular_file(own, ec)) return own;
  }
  return fallbackFont();
}

namespace {

// Cosines and sines of turns in degrees, to within 0.002: plenty for turning a particle's quad,
// and, as one pass the compiler steps several at once, far cheaper than the library's for
// thousands of particles a frame.
void quickTurns(std::size_t n, const float* __restrict degrees, float* __restrict cosines, float* __restrict sines) {
  const auto sine = [](float x) {  // x in -0.5..0.5 turns: a parabola through the sine's zeros and peaks, refined
    const float y = 8.0f * x - 16.0f * x * std::fabs(x);
    return 0.225f * (y * std::fabs(y) - y) + y;
  };
  for (std::size_t i = 0; i < n; ++i) {
    float t = degrees[i] * (1.0f / 360.0f);
    t -= static_cast<float>(static_cast<int>(t + std::copysign(0.5f, t)));  // -0.5..0.5 of a turn
    float c = t + 0.25f;  // cos(x) = sin(x + a quarter turn)
    c -= static_cast<float>(static_cast<int>(c + 0.5f));  // back into -0.5..0.5
    cosines[i] = sine(c);
    sines[i] = sine(t);
  }
}

// Whether this is the first time in the process a definition's texture is found not to decode:
// every picture the simulator takes has a renderer of its own, and the warning is said once.
bool firstWarning(std::uint64_t textureKey) {
  static std::mutex m;
  static std::unordered_set<std::uint64_t> said;
  std::lock_guard<std::mutex> lock(m);
  return said.insert(textureKey).second;
}

std::uint8_t quickByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

std::size_t queueParticles(const engine::ParticleSystem& system, const Affine& designToScreen, float outputWidth,
                           float outputHeight, std::vector<SDL_Vertex>& out, std::size_t at) {
  const engine::ParticleArrays& p = system.particles();
  if (p.count == 0 || system.getOpacity() == 0) return 0;
  const engine::ParticleDefinition& d = system.definition();
  const Affine toScreen = designToScreen.concat(system.walkedTransform());
  // Where each particle's birth anchor is carried to the screen: free ones were born in the
  // scene, relative ones in the parent's space, grouped ones ride on the emitter.
  Affine anchorToScreen = designToScreen;
  if (d.placing == engine::ParticleDefinition::Placing::Relative && system.getParent()) {
    anchorToScreen = designToScreen.concat(system.getParent()->walkedTransform());
  }
  const bool grouped = d.placing == engine::ParticleDefinition::Placing::Grouped;
  const float fade = system.getOpacity() / 255.0f;
  const float reach = std::sqrt(toScreen.a * toScreen.a + toScreen.b * toScreen.b) +
                      std::sqrt(toScreen.c * toScreen.c + toScreen.d * toScreen.d);  // pixels per unit, at most
  const bool turned = d.rotationStart != 0 || d.rotationStartVariance != 0 || d.rotationEnd != 0 ||
                      d.rotationEndVariance != 0;
  if (out.size() < at + p.count * 4) out.resize(at + p.count * 4);
  SDL_Vertex* const first = out.data() + at;
  SDL_Vertex* v = first;
  constexpr std::size_t kChunk = 64;
  float cosines[kChunk];
  float sines[kChunk];
  for (std::size_t i = 0; i < p.count; ++i) {
    if (turned && i % kChunk == 0) quickTurns(std::min(kChunk, p.count - i), p.rotation + i, cosines, sines);
    const std::uint8_t alpha = quickByte(p.a[i] * fade);
    const float half = p.size[i] / 2;
    if (alpha == 0 || half <= 0) continue;
    const Vec2 offset{toScreen.a * p.x[i] + toScreen.c * p.y[i], toScreen.b * p.x[i] + toScreen.d * p.y[i]};
    const Vec2 centre = grouped ? Vec2{toScreen.tx, toScreen.ty} + offset
                                : anchorToScreen.apply(Vec2{p.anchorX[i], p.anchorY[i]}) + offset;
    const float extent = half * reach;
    if (centre.x + extent < 0 || centre.y + extent < 0 || centre.x - extent > outputWidth ||
        centre.y - extent > outputHeight) {
      continue;
    }
    // The quad's half axes in node units, turned clockwise by the particle's rotation.
    Vec2 ux{half, 0};
    Vec2 uy{0, half};
    if (turned) {
      const float c = cosines[i % kChunk];
      const float sn = sines[i % kChunk];
      ux = Vec2{half * c, -half * sn};
      uy = Vec2{half * sn, half * c};
    }
    const Vec2 ex{toScreen.a * ux.x + toScreen.c * ux.y, toScreen.b * ux.x + toScreen.d * ux.y};
    const Vec2 ey{toScreen.a * uy.x + toScreen.c * uy.y, toScreen.b * uy.x + toScreen.d * uy.y};
    const SDL_Color c{quickByte(p.r[i]), quickByte(p.g[i]), quickByte(p.b[i]), alpha};
    // Counter-clockwise in node space from the bottom left; the image's top row is at +y.
    const Vec2 corners[4] = {centre - ex - ey, centre + ex - ey, centre + ex + ey, centre - ex + ey};
    static constexpr float kU[4] = {0, 1, 1, 0};
    static constexpr float kV[4] = {1, 1, 0, 0};
    for (int k = 0; k < 4; ++k, ++v) {
      v->position = SDL_FPoint{corners[k].x, corners[k].y};
      v->color = c;
      v->tex_coord = SDL_FPoint{kU[k], kV[k]};
    }
  }
  return static_cast<std::size_t>(v - first);
}

// --- SdlOutput ------------------------------------------------------------------------------

void SdlOutput::size(int& width, int& height) {
  width = 0;
  height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
}

bool SdlOutput::clipsAtACost() {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

void SdlOutput::clear(Color3B colour) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  shapeBlend_ = SDL_BLENDMODE_BLEND;
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, 255);
  SDL_RenderClear(renderer_);
}

void SdlOutput::triangles(SDL_Texture* texture, SDL_BlendMode blend, std::span<const SDL_Vertex> vertices,
                          std::span<const int> indices) {
  if (texture) {
    SDL_SetTextureBlendMode(texture, blend);
  } else if (blend != shapeBlend_) {
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    shapeBlend_ = blend;
  }
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlOutput::copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_FRect& to, double degrees,
                     SDL_RendererFlip flip, SDL_Color tint) {
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_RenderCopyExF(renderer_, texture, &from, &to, degrees, nullptr, flip);
}

// --- SceneRenderer ------------------------------------------------------------------------

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::filesystem::path assetRoot)
    : ownOutput_(std::make_unique<SdlOutput>(renderer)),
      out_(ownOutput_.get()),
      textureMaker_(renderer),
      root_(std::move(assetRoot)) {
  rasteriserClips_ = out_->clipsAtACost();
}

SceneRenderer::SceneRenderer(Output& output, std::filesystem::path assetRoot)
    : out_(&output), textureMaker_(output.textureMaker()), root_(std::move(assetRoot)) {
  rasteriserClips_ = out_->clipsAtACost();
}

SceneRenderer::~SceneRenderer() {
  for (auto& [file, tex] : images_) {
    if (tex) SDL_DestroyTexture(tex);
  }
  for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
  for (auto& [key, f] : fonts_) {
    if (f) TTF_CloseFont(f);
  }
  for (auto& [key, tex] : particleTextures_) {
    if (tex) SDL_DestroyTexture(tex);
  }
  if (softDot_) SDL_DestroyTexture(softDot_);
}

void SceneRenderer::draw(engine::Scene& scene, engine::Size designSize) {
  ++frame_;
  int w = 0;
  int h = 0;
  out_->size(w, h);
  const float sx = designSize.width > 0 ? static_cast<float>(w) / designSize.width : 1.0f;
  const float sy = designSize.height > 0 ? static_cast<float>(h) / designSize.height : 1.0f;
  // Scene y grows upwards, the screen's downwards.
  designToScreen_ = Affine{sx, 0, 0, -sy, 0, static_cast<float>(h)};
  designScaleY_ = sy;

  outputWidth_ = static_cast<float>(w);
  outputHeight_ = static_cast<float>(h);

  const std::vector<engine::DrawItem>& items = walk_.walk(scene);
  // Under the last box that covers the whole output opaquely nothing can be seen: drawing
  // starts there, and its fill, one colour over every pixel, is the frame's clear (a clear costs
  // the rasteriser far less than a shaded full-screen quad and leaves the same pixels).
  std::size_t first = items.size();
  std::optional<Color3B> fill;
  while (first > 0 && !(items[first - 1].node->walkedShown() && (fill = coverFill(*items[first - 1].node)))) --first;
  clearedBox_ = nullptr;
  if (fill) clearedBox_ = items[--first].node;
  out_->clear(fill.value_or(Color3B{0, 0, 0}));
  for (std::size_t i = first; i < items.size(); ++i) {
    if (items[i].node->walkedShown()) drawNode(*items[i].node);
  }
  flushParticles();
  endRun();
  if (frame_ % 60 == 0) evictUnusedText();
}

std::optional<Color3B> SceneRenderer::coverFill(engine::Node& node) {
  auto* sprite = dynamic_cast<engine::Sprite*>(&node);
  if (!sprite || node.getOpacity() != 255) return std::nullopt;
  bool dimmed = false;
  if (spriteImage(*sprite, dimmed)) return std::nullopt;  // an image may let through what is under it
  if (standInOf(*sprite) == engine::StandIn::Dim) return std::nullopt;  // a veil shows what is under it
  // Its fill: the content rectangle, unturned, reaching every edge of the output.
  const Affine toScreen = designToScreen_.concat(sprite->walkedTransform());
  if (toScreen.b != 0 || toScreen.c != 0) return std::nullopt;
  const engine::Size cs = sprite->getContentSize();
  const Vec2 p = toScreen.apply({0, 0});
  const Vec2 q = toScreen.apply({cs.width, cs.height});
  if (!(std::min(p.x, q.x) <= 0 && std::min(p.y, q.y) <= 0 && std::max(p.x, q.x) >= outputWidth_ &&
        std::max(p.y, q.y) >= outputHeight_)) {
    return std::nullopt;
  }
  // The colour bytes its fill's corners get.
  const SDL_Color c = bytes(boxFill(boxLook(sprite->file()).tint, sprite->getColor(), 255, dimmed));
  return Color3B{c.r, c.g, c.b};
}

void SceneRenderer::drawNode(engine::Node& node) {
  if (node.getOpacity() == 0) return;
  // Most derived kinds first: a progress bar and an image button are sprites of a sort.
  if (auto* bar = dynamic_cast<engine::ProgressBar*>(&node)) {
    drawProgressBar(*bar);
  } else if (auto* label = dynamic_cast<engine::Label*>(&node)) {
    drawLabel(*label);
  } else if (auto* lines = dynamic_cast<engine::DrawNode*>(&node)) {
    drawDrawNode(*lines);
  } else if (auto* particles = dynamic_cast<engine::ParticleSystem*>(&node)) {
    drawParticles(*particles);
  } else if (auto* sprite = dynamic_cast<engine::Sprite*>(&node)) {
    drawSprite(*sprite);
  }
  // Scenes, layers and plain nodes are containers and draw nothing themselves.
}

void SceneRenderer::drawSprite(engine::Sprite& sprite) {
  const Affine toScreen = designToScreen_.concat(sprite.walkedTransform());
  const engine::Size cs = sprite.getContentSize();
  const Rect full{0, 0, cs.width, cs.height};
  if (offOutput(toScreen, full, kOutlinePixels)) return;
  const std::string& file = sprite.file();
  bool pressed = false;
  SDL_Texture* tex = spriteImage(sprite, pressed);
  if (tex) {
    endRun();
    const float u0 = sprite.isFlippedX() ? 1.0f : 0.0f;
    drawQuad(toScreen, full, tex, u0, 0, 1 - u0, 1,
             modulate(Color3B{}, sprite.getColor(), sprite.getOpacity(), pressed ? 0.75f : 1.0f));
  } else {
    // The box whose fill was the clear draws its outline and name only.
    const Rect fill = &sprite == clearedBox_ ? Rect{} : full;
    drawPlaceholder(toScreen, full, fill, file, standInOf(sprite), sprite.getColor(), sprite.getOpacity(), pressed);
  }
}

SDL_Texture* SceneRenderer::spriteImage(engine::Sprite& sprite, bool& dimmed) {
  dimmed = false;
  SDL_Texture* tex = nullptr;
  if (auto* button = dynamic_cast<engine::ImageButton*>(&sprite); button && button->isPressed()) {
    dimmed = true;
    if (!button->pressedImage().empty()) tex = image(button->pressedImage());
    // Its own pressed image shows the press; otherwise the normal one is dimmed.
    if (tex) dimmed = false;
  }
  return tex ? tex : image(sprite.file());
}

void SceneRenderer::drawLabel(engine::Label& label) {
  const std::string& str = label.getString();
  if (str.empty()) return;
  const int fontId = labelFont(label.fontName());
  if (fontId < 0 || label.fontSize() <= 0) return;
  // Rendered at the height it takes on screen, so the glyphs are crisp.
  const int px = std::max(1, static_cast<int>(std::lround(label.fontSize() * designScaleY_)));
  const TextTexture* t = text(fontId, px, str);
  if (!t) return;
  const float unitsPerPixel = label.fontSize() / static_cast<float>(px);
  const float tw = static_cast<float>(t->width) * unitsPerPixel;
  const float th = static_cast<float>(t->height) * unitsPerPixel;
  // The text's own anchor point sits where the content's does, whatever the estimate of the
  // content size: a centred label stays centred, a left-anchored one starts at its position.
  const engine::Size cs = label.getContentSize();
  const Vec2 a = label.getAnchorPoint();
  const Rect box{a.x * cs.width - a.x * tw, a.y * cs.height - a.y * th, tw, th};
  const Affine toScreen = designToScreen_.concat(label.walkedTransform());
  endRun();
  drawQuad(toScreen, box, t->texture, 0, 0, 1, 1, modulate(Color3B{}, label.getColor(), label.getOpacity()));
}

void SceneRenderer::drawProgressBar(engine::ProgressBar& bar) {
  engine::Sprite* sprite = bar.getSprite();
  if (!sprite) return;
  const Affine toScreen = designToScreen_.concat(bar.walkedTransform());
  const engine::Size cs = sprite->getContentSize();
  const Rect full{0, 0, cs.width, cs.height};
  if (offOutput(toScreen, full, kOutlinePixels)) return;
  const Rect cut = barVisibleRect(bar.getPercentage(), bar.getMidpoint(), bar.getBarChangeRate());
  const Rect shown{cut.minX() * cs.width, cut.minY() * cs.height, cut.size.width * cs.width,
                   cut.size.height * cs.height};
  const Color3B colour{static_cast<std::uint8_t>(bar.getColor().r * sprite->getColor().r / 255),
                       static_cast<std::uint8_t>(bar.getColor().g * sprite->getColor().g / 255),
                       static_cast<std::uint8_t>(bar.getColor().b * sprite->getColor().b / 255)};
  const auto opacity = static_cast<std::uint8_t>(bar.getOpacity() * sprite->getOpacity() / 255);
  if (SDL_Texture* tex = image(sprite->file())) {
    if (shown.size.width <= 0 || shown.size.height <= 0) return;
    endRun();
    float u0 = cut.minX();
    float u1 = cut.maxX();
    if (sprite->isFlippedX()) {
      u0 = 1 - u0;
      u1 = 1 - u1;
    }
    drawQuad(toScreen, shown, tex, u0, 1 - cut.maxY(), u1, 1 - cut.minY(), modulate(Color3B{}, colour, opacity));
  } else {
    drawPlaceholder(toScreen, full, shown, sprite->file(), standInOf(*sprite), colour, opacity, false);
  }
}

void SceneRenderer::drawDrawNode(engine::DrawNode& node) {
  const Affine toScreen = designToScreen_.concat(node.walkedTransform());
  const float fade = node.getOpacity() / 255.0f;
  if (!runNames_.empty()) endRun();
  for (const engine::DrawNode::Segment& s : node.segments()) {
    Color4F c = s.color;
    c.a *= fade;
    if (const auto b = band(s.from, s.to, s.radius)) addPolygon(toScreen, *b, c);
    // Round ends, as a thick line drawn with a round brush has.
    addPolygon(toScreen, circle(s.from, s.radius), c);
    addPolygon(toScreen, circle(s.to, s.radius), c);
  }
}

void SceneRenderer::drawParticles(engine::ParticleSystem& system) {
  if (system.particles().count == 0) return;
  // Queued behind the waiting batch, if there is one, in case they join it.
  std::size_t at = particleVertexCount_;
  const std::size_t written =
      queueParticles(system, designToScreen_, outputWidth_, outputHeight_, particleVertices_, at);
  if (written == 0) return;
  const engine::ParticleDefinition& d = system.definition();
  SDL_Texture* texture = particleTexture(d);
  if (!texture) return;
  // A batch is joined only while nothing else waits to be drawn after it.
  const bool joins = at > 0 && texture == particleTexture_ && d.additive() == particlesAdd_ &&
                     shapeIndices_.empty() && runNames_.empty();
  if (!joins) {
    flushParticles();
    const auto queued = particleVertices_.begin() + static_cast<std::ptrdiff_t>(at);
    if (at > 0) std::copy_n(queued, written, particleVertices_.begin());
    at = 0;
    endRun();
    particleTexture_ = texture;
    particlesAdd_ = d.additive();
  }
  // Two triangles a quad, in the order of the particles; a quad reaching past a GL output is
  // replaced by its cut, whose corners go after the batch's quads.
  std::size_t end = at + written;
  for (std::size_t q = at; q < at + written; q += 4) {
    const SDL_Vertex* corners = &particleVertices_[q];
    const bool whole = !rasteriserClips_ || std::all_of(corners, corners + 4, [this](const SDL_Vertex& v) {
      return onOutput(v.position, outputWidth_, outputHeight_);
    });
    if (whole) {
      const int base = static_cast<int>(q);
      particleIndices_.insert(particleIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      continue;
    }
    const std::size_t n = cutToOutput(std::span<const SDL_Vertex>(corners, 4), outputWidth_, outputHeight_, cut_);
    if (particleVertices_.size() < end + n) particleVertices_.resize(end + n);
    std::copy_n(cut_.begin(), n, particleVertices_.begin() + static_cast<std::ptrdiff_t>(end));
    for (std::size_t i = 1; i + 1 < n; ++i) {
      particleIndices_.insert(particleIndices_.end(), {static_cast<int>(end), static_cast<int>(end + i),
                                                       static_cast<int>(end + i + 1)});
    }
    end += n;
  }
  particleVertexCount_ = end;
  if (!rasteriserClips_) flushParticles();
}

void SceneRenderer::flushParticles() {
  if (particleVertexCount_ == 0) return;
  if (!particleIndices_.empty()) {
    out_->triangles(particleTexture_, particlesAdd_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND,
                    std::span<const SDL_Vertex>(particleVertices_.data(), particleVertexCount_), particleIndices_);
  }
  particleVertexCount_ = 0;
  particleIndices_.clear();
  particleTexture_ = nullptr;
}

SDL_Texture* SceneRenderer::particleTexture(const engine::ParticleDefinition& d) {
  if (d.textureKey != 0) {
    if (auto it = particleTextures_.find(d.textureKey); it != particleTextures_.end()) {
      if (it->second) return it->second;
      return softDot();
    }
    SDL_Texture* tex = nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(d.png.data(), static_cast<int>(d.png.size()));
    SDL_Surface* surface = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (surface && surface->w <= engine::ParticleCaps::kTexturePixels &&
        surface->h <= engine::ParticleCaps::kTexturePixels) {
      tex = SDL_CreateTextureFromSurface(textureMaker_, surface);
    }
    if (tex) {
      SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    } else if (firstWarning(d.textureKey)) {
      std::fprintf(stderr, "render: particle file %s: its texture does not decode (%s); drawn as a soft dot\n",
                   d.file.c_str(), surface ? "too large" : IMG_GetError());
    }
    if (surface) SDL_FreeSurface(surface);
    particleTextures_.emplace(d.textureKey, tex);
    if (tex) return tex;
  }
  return softDot();
}

SurfacePtr softDotSurface() {
  constexpr int kSide = 32;
  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32)};
  if (!surface) return surface;
  auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = (x + 0.5f) / kSide * 2 - 1;
      const float dy = (y + 0.5f) / kSide * 2 - 1;
      const float r2 = std::min(1.0f, dx * dx + dy * dy);
      const float fall = (1 - r2) * (1 - r2);
      std::uint8_t* px = bytes + y * surface->pitch + x * 4;
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<std::uint8_t>(std::lround(255 * fall));
    }
  }
  return surface;
}

SDL_Texture* SceneRenderer::softDot() {
  if (softDot_ || softDotTried_) return softDot_;
  softDotTried_ = true;
  const SurfacePtr surface = softDotSurface();
  if (!surface) return nullptr;
  softDot_ = SDL_CreateTextureFromSurface(textureMaker_, surface.get());
  if (softDot_) SDL_SetTextureScaleMode(softDot_, SDL_ScaleModeLinear);
  return softDot_;
}

void SceneRenderer::drawPlaceholder(const Affine& toScreen, const Rect& full, const Rect& shown,
                                    const std::string& file, engine::StandIn standIn, Color3B color,
                                    std::uint8_t opacity, bool pressed) {
  if (standIn == engine::StandIn::Dim) {
    // A dark image laid over a screen: the screen under it shows through, darkened, and
    // nothing on the veil itself (no name, no outline) draws the eye.
    endRunUnder(grown(toScreen.applyToRect(full), 1));
    if (shown.size.width > 0 && shown.size.height > 0) {
      addQuad(toScreen, shown, Color4F{0, 0, 0, kVeilAlpha * static_cast<float>(opacity) / 255.0f});
    }
    return;
  }
  BoxLook& look = boxLook(file);
  const Color3B tint = look.tint;
  // What the box can touch on the output: its corners' box, grown by the outline's half width
  // and then some.
  endRunUnder(grown(toScreen.applyToRect(full), kOutlinePixels));
  // The fill, then the outline.
  if (shown.size.width > 0 && shown.size.height > 0) {
    addQuad(toScreen, shown, boxFill(tint, color, opacity, pressed));
  }
  const Color4F edge = modulate(tint, color, opacity, 0.55f);
  const std::array<Vec2, 4> edges = screenCorners(toScreen, full);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    addScreenLine(edges[i], edges[(i + 1) % edges.size()], kOutlinePixels, edge);
  }

  // The file name, small, in the middle of the box; left out where it cannot be read. It is
  // rendered at the size it takes on screen, one texture pixel a screen pixel, since small text
  // stretched or squashed loses strokes.
  const float kx = std::sqrt(toScreen.a * toScreen.a + toScreen.b * toScreen.b);  // pixels per unit along x
  const float ky = std::sqrt(toScreen.c * toScreen.c + toScreen.d * toScreen.d);
  const int fontId = boxFont();
  if (kx < 1e-6f || ky < 1e-6f || fontId < 0 || full.size.width <= 0 || full.size.height <= 0) return;
  const int wanted = std::max(kMinNamePixels, static_cast<int>(std::lround(kNameHeight * designScaleY_)));
  if (look.measuredAt != wanted) {
    // Measured once at this size; a box of another size scales the measure.
    look.measuredAt = wanted;
    look.width = 0;
    look.height = 0;
    TTF_Font* f = font(fontId, wanted);
    if (!f || look.name.empty() || TTF_SizeUTF8(f, look.name.c_str(), &look.width, &look.height) != 0) look.width = 0;
  }
  const int w = look.width;
  const int h = look.height;
  if (w <= 0 || h <= 0) return;
  const float fit = std::min({1.0f, 0.9f * full.size.width * kx / static_cast<float>(w),
                              0.9f * full.size.height * ky / static_cast<float>(h)});
  const int px = static_cast<int>(static_cast<float>(wanted) * fit);
  if (static_cast<float>(px) < kMinReadablePixels) return;
  const TextTexture* t = text(fontId, px, look.name);
  if (!t) return;
  const float tw = static_cast<float>(t->width) / kx;
  const float th = static_cast<float>(t->height) / ky;
  const Rect box{full.midX() - tw / 2, full.midY() - th / 2, tw, th};
  // Where the name lands, with a pixel to spare for the smoothing at its edges.
  runNames_.push_back(RunName{t->texture, toScreen, box, Color4F{0.15f, 0.15f, 0.15f, opacity / 255.0f},
                              grown(toScreen.applyToRect(box), 1)});
}

void SceneRenderer::endRun() {
  flushShapes();
  for (const RunName& n : runNames_) drawQuad(n.toScreen, n.box, n.texture, 0, 0, 1, 1, n.color);
  runNames_.clear();
}

void SceneRenderer::endRunUnder(const Rect& footprint) {
  if (std::any_of(runNames_.begin(), runNames_.end(),
                  [&footprint](const RunName& n) { return n.footprint.intersectsRect(footprint); })) {
    endRun();
  }
}

bool SceneRenderer::offOutput(const Affine& toScreen, const Rect& r, float margin) const {
  const Rect onScreen = toScreen.applyToRect(r);
  return onScreen.maxX() < -margin || onScreen.maxY() < -margin || onScreen.minX() > outputWidth_ + margin ||
         onScreen.minY() > outputHeight_ + margin;
}

SceneRenderer::BoxLook& SceneRenderer::boxLook(const std::string& file) {
  auto it = boxLooks_.find(file);
  if (it == boxLooks_.end()) it = boxLooks_.emplace(file, BoxLook{placeholderTint(file), baseName(file)}).first;
  return it->second;
}

void SceneRenderer::drawQuad(const Affine& toScreen, const Rect& r, SDL_Texture* texture, float u0, float v0,
                             float u1, float v1, Color4F color) {
  flushParticles();
  // An image under a transform without shear goes through the renderer's own copy: SDL's
  // software triangles lose an image's last row and column, its copy does not.
  if (texture && copyQuad(toScreen, r, texture, u0, v0, u1, v1, color)) return;
  // Corners counter-clockwise from the bottom left; v1 is the image's bottom row.
  const SDL_Color c = bytes(color);
  const std::array<Vec2, 4> p = screenCorners(toScreen, r);
  const std::array<SDL_Vertex, 4> v{vertex(p[0], c, u0, v1), vertex(p[1], c, u1, v1), vertex(p[2], c, u1, v0),
                                    vertex(p[3], c, u0, v0)};
  static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
  out_->triangles(texture, SDL_BLENDMODE_BLEND, v, kIndices);
}

bool SceneRenderer::copyQuad(const Affine& toScreen, const Rect& r, SDL_Texture* texture, float u0, float v0,
                             float u1, float v1, Color4F color) {
  // Screen images of the node's x and y axes; a copy can turn, stretch and mirror but not shear.
  const Vec2 ex{toScreen.a, toScreen.b};
  const Vec2 ey{toScreen.c, toScreen.d};
  const float sx = std::sqrt(ex.x * ex.x + ex.y * ex.y);
  const float sy = std::sqrt(ey.x * ey.x + ey.y * ey.y);
  if (sx < 1e-6f || sy < 1e-6f) return true;  // squashed to nothing: nothing to draw
  if (std::fabs(ex.x * ey.x + ex.y * ey.y) > 1e-3f * sx * sy) return false;
  // Clockwise on screen (y grows downwards), as SDL turns a copy.
  const double angle = std::atan2(ex.y, ex.x) * 180.0 / std::numbers::pi;
  // Upright, the node's y axis points up the screen, where the image's top row is; pointing
  // down, the image is mirrored top to bottom.
  const Vec2 down{-ex.y / sx, ex.x / sx};
  int flip = (ey.x * down.x + ey.y * down.y) > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  if (u0 > u1) {
    std::swap(u0, u1);
    flip |= SDL_FLIP_HORIZONTAL;
  }
  if (v0 > v1) {
    std::swap(v0, v1);
    flip ^= SDL_FLIP_VERTICAL;
  }
  int tw = 0;
  int th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const int x0 = static_cast<int>(std::lround(u0 * static_cast<float>(tw)));
  const int x1 = static_cast<int>(std::lround(u1 * static_cast<float>(tw)));
  const int y0 = static_cast<int>(std::lround(v0 * static_cast<float>(th)));
  const int y1 = static_cast<int>(std::lround(v1 * static_cast<float>(th)));
  if (x1 <= x0 || y1 <= y0) return true;
  const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
  const Vec2 centre = toScreen.apply({r.midX(), r.midY()});
  const float w = r.size.width * sx;
  const float h = r.size.height * sy;
  const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  flushParticles();
  out_->copy(texture, src, dst, angle, static_cast<SDL_RendererFlip>(flip), bytes(color));
  return true;
}

// --- shapes: untextured triangles gathered into one call ------------------------------------

void SceneRenderer::addQuad(const Affine& toScreen, const Rect& r, Color4F color) {
  addScreenQuad(screenCorners(toScreen, r), color);
}

void SceneRenderer::addScreenQuad(const std::array<Vec2, 4>& corners, Color4F color) {
  if (!rasteriserClips_) {
    addPolygon(kOnScreen, corners, color);
  } else if (const auto kept = keptOnOutput(corners, outputWidth_, outputHeight_)) {
    addPolygon(kOnScreen, *kept, color);
  }
}

void SceneRenderer::addPolygon(const Affine& toScreen, std::span<const Vec2> points, Color4F color) {
  if (points.size() < 3) return;
  const std::size_t first = shapeVertices_.size();
  const SDL_Color c = bytes(color);
  for (const Vec2& p : points) shapeVertices_.push_back(vertex(toScreen.apply(p), c, 0, 0));
  std::size_t corners = points.size();
  // Mesa clips a call's triangles only when one of them reaches past the output, but then sends
  // every triangle of the call through its slow clipping path, and SDL joins calls of one kind
  // into one: a shape that reaches past an edge is cut to the output, so that none does.
  const auto added = shapeVertices_.begin() + static_cast<std::ptrdiff_t>(first);
  if (rasteriserClips_ && !std::all_of(added, shapeVertices_.end(), [this](const SDL_Vertex& v) {
        return onOutput(v.position, outputWidth_, outputHeight_);
      })) {
    corners = cutToOutput(std::span<const SDL_Vertex>(shapeVertices_.data() + first, corners), outputWidth_,
                          outputHeight_, cut_);
    shapeVertices_.resize(first);
    shapeVertices_.insert(shapeVertices_.end(), cut_.begin(), cut_.begin() + static_cast<std::ptrdiff_t>(corners));
  }
  const int base = static_cast<int>(first);
  for (int i = 1; i + 1 < static_cast<int>(corners); ++i) {
    shapeIndices_.insert(shapeIndices_.end(), {base, base + i, base + i + 1});
  }
}

void SceneRenderer::addScreenLine(Vec2 from, Vec2 to, float widthPixels, Color4F color) {
  if (const auto b = band(from, to, widthPixels / 2)) addScreenQuad(*b, color);
}

void SceneRenderer::flushShapes() {
  flushParticles();  // gathered before these shapes
  if (shapeIndices_.empty()) {
    shapeVertices_.clear();
    return;
  }
  // Triangles in one call land as they would in one call each, in order. Where every corner is
  // opaque, blending would give each pixel the shape's colour anyway: it is left off, which
  // spares the rasteriser reading back what is under the shape.
  const bool opaque = std::all_of(shapeVertices_.begin(), shapeVertices_.end(),
                                  [](const SDL_Vertex& v) { return v.color.a == 255; });
  out_->triangles(nullptr, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, shapeVertices_, shapeIndices_);
  shapeVertices_.clear();
  shapeIndices_.clear();
}

SDL_Texture* SceneRenderer::image(const std::string& file) {
  if (file.empty()) return nullptr;
  if (auto it = images_.find(file); it != images_.end()) return it->second;
  SDL_Texture* tex = nullptr;
  const std::filesystem::path path = root_ / file;
  std::error_code ec;
  engine::Size size;
  std::string tooLarge;
  // The header gives the size: decoding would take the whole buffer before any check could.
  if (engine::TextureCache::readPngSize(path, size)) tooLarge = sizeProblem(size.width, size.height);
  if (!tooLarge.empty()) {
    std::fprintf(stderr, "render: not loading image %s: %s\n", path.string().c_str(), tooLarge.c_str());
  } else if (std::filesystem::is_regular_file(path, ec)) {
    tex = IMG_LoadTexture(textureMaker_, path.string().c_str());
    if (tex) {
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    } else {
      std::fprintf(stderr, "render: cannot read image %s: %s\n", path.string().c_str(), IMG_GetError());
    }
  }
  images_.emplace(file, tex);
  return tex;
}

int SceneRenderer::fontNumber(const std::filesystem::path& file) {
  if (file.empty()) return -1;
  auto it = std::find(fontFiles_.begin(), fontFiles_.end(), file);
  if (it == fontFiles_.end()) it = fontFiles_.insert(fontFiles_.end(), file);
  return static_cast<int>(it - fontFiles_.begin());
}

int SceneRenderer::labelFont(const std::string& fontName) {
  auto it = labelFonts_.find(fontName);
  if (it == labelFonts_.end()) it = labelFonts_.emplace(fontName, fontNumber(resolveFont(root_, fontName))).first;
  return it->second;
}

int SceneRenderer::boxFont() {
  if (!boxFontKnown_) {
    boxFont_ = fontNumber(fallbackFont());
    boxFontKnown_ = true;
  }
  return boxFont_;
}

TTF_Font* SceneRenderer::font(int number, int pixelSize) {
  const auto key = std::make_pair(number, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::filesystem::path& file = fontFiles_.at(static_cast<std::size_t>(number));
  TTF_Font* f = TTF_OpenFont(file.string().c_str(), pixelSize);
  // A damaged font file falls back like a missing one: the coin balance must always show.
  if (const std::filesystem::path fallback = fallbackFont(); !f && !fallback.empty() && file != fallback) {
    std::fprintf(stderr, "render: cannot open font %s (%s); using %s\n", file.string().c_str(), TTF_GetError(),
                 fallback.string().c_str());
    f = TTF_OpenFont(fallback.string().c_str(), pixelSize);
  }
  if (!f) std::fprintf(stderr, "render: cannot open font %s: %s\n", file.string().c_str(), TTF_GetError());
  fonts_.emplace(key, f);
  return f;
}

const SceneRenderer::TextTexture* SceneRenderer::text(int fontNumber, int pixelSize, const std::string& str) {
  if (auto it = texts_.find(TextKeyView{fontNumber, pixelSize, str}); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* f = font(fontNumber, pixelSize);
  if (!f || str.empty()) return nullptr;
  // White glyphs, tinted by the vertex colour when drawn; line breaks start new lines.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, str.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!surface) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(textureMaker_, surface);
  TextTexture t{tex, surface->w, surface->h, frame_};
  SDL_FreeSurface(surface);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return &texts_.emplace(TextKey{fontNumber, pixelSize, str}, t).first->second;
}

void SceneRenderer::evictUnusedText() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.lastUsed + kTextKeepFrames < frame_) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

// --- libraries and pictures ---------------------------------------------------------------

SdlLibraries::SdlLibraries() {
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "render: SDL_ttf: %s\n", TTF_GetError());
    return;
  }
  // PNG support is loaded on first use as well; asking early only reports a broken setup.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    std::fprintf(stderr, "render: SDL_image without PNG: %s\n", IMG_GetError());
  }
  ok_ = true;
}

SdlLibraries::~SdlLibraries() {
  if (ok_) TTF_Quit();
}

namespace {


// A PNG's bytes gathered in memory, so that the file is written in one checked piece.
std::optional<std::string> pngOf(SDL_Surface* surface) {
  std::string bytes;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    std::fprintf(stderr, "render: no picture: %s\n", SDL_GetError());
    return std::nullopt;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  static constexpr auto into = [](SDL_RWops* ops) { return static_cast<std::string*>(ops->hidden.unknown.data1); };
  rw->size = [](SDL_RWops* ops) -> Sint64 { return static_cast<Sint64>(into(ops)->size()); };
  rw->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
    // Only asking where it stands: the encoder writes from start to end.
    const bool asksWhere = offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END);
    return asksWhere ? static_cast<Sint64>(into(ops)->size()) : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
    into(ops)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* ops) -> int {
    SDL_FreeRW(ops);
    return 0;
  };
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
    std::fprintf(stderr, "render: no picture: %s\n", IMG_GetError());
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::optional<std::string> renderScenePng(engine::Scene& scene, engine::Size designSize, engine::Size pixels,
                                          const std::filesystem::path& assetRoot) {
  if (const std::string problem = sizeProblem(pixels.width, pixels.height); !problem.empty()) {
    std::fprintf(stderr, "render: no picture: %s\n", problem.c_str());
    return std::nullopt;
  }
  const int w = static_cast<int>(std::lround(pixels.width));
  const int h = static_cast<int>(std::lround(pixels.height));
  SdlLibraries libraries;
  if (!libraries.ok()) return std::nullopt;
  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)};
  if (!surface) {
    std::fprintf(stderr, "render: no %dx%d surface: %s\n", w, h, SDL_GetError());
    return std::nullopt;
  }
  RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
  if (!renderer) {
    std::fprintf(stderr, "render: no software renderer: %s\n", SDL_GetError());
    return std::nullopt;
  }
  {
    SceneRenderer sceneRenderer(renderer.get(), assetRoot);
    sceneRenderer.draw(scene, designSize);
    SDL_RenderFlush(renderer.get());
  }
  return pngOf(surface.get());
}

bool renderSceneToPng(engine::Scene& scene, engine::Size designSize, engine::Size pixels,
                      const std::filesystem::path& assetRoot, const std::filesystem::path& out) {
  const std::optional<std::string> png = renderScenePng(scene, designSize, pixels, assetRoot);
  if (!png) return false;
  if (const std::string problem = engine::writeWholeFile(out, *png); !problem.empty()) {
    std::fprintf(stderr, "render: %s\n", problem.c_str());
    return false;
  }
  return true;
}

std::optional<std::string> rendererPng(SDL_Renderer* renderer) {
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    std::fprintf(stderr, "render: no output to read: %s\n", SDL_GetError());
    return std::nullopt;
  }
  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)};
  if (!surface) return std::nullopt;
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
    std::fprintf(stderr, "render: cannot read the window: %s\n", SDL_GetError());
    return std::nullopt;
  }
  // A window's own alpha channel means nothing; the picture is opaque, as the screen is.
  auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) bytes[y * surface->pitch + x * 4 + 3] = 255;
  }
  return pngOf(surface.get());
}

}  // namespace render
