// Draws the engine's scene graph through an SDL renderer: a window's, or a software renderer
// over a plain surface for pictures taken without a display.
//
// The art is often absent, so every node kind has a stand-in that keeps a screen readable: a
// sprite whose image is missing is a tinted box of its placeholder size with the file name in
// small text, a label whose font is missing uses DejaVu Sans, a particle system is a small
// generic burst.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base.h"
#include "engine/node.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {
class Sprite;
class Label;
class ProgressBar;
class DrawNode;
class ParticleSystem;
}  // namespace engine

namespace render {

// The part of a bar's image that a bar-type progress indicator shows, in the image's unit
// square (origin bottom left). Along each axis the shown length is (1 - rate) + rate * p for
// p = percent / 100, centred on the midpoint and pushed back inside the square where it would
// stick out, so a midpoint on an edge grows the bar from that edge.
engine::Rect barVisibleRect(float percent, engine::Vec2 midpoint, engine::Vec2 rate);

// The fill colour of a missing image's box: a light colour drawn from the file name, so that
// neighbouring boxes of different images can be told apart and the same image always looks
// the same.
engine::Color3B placeholderTint(const std::string& file);

// The largest picture the renderer draws and the largest image it loads, in pixels a side: at
// four bytes a pixel the buffer stays under the 2 GB that SDL can address, and no screen and
// no piece of art comes near it.
inline constexpr int kMaxPixelSide = 16384;
// Empty when a picture or an image of width x height pixels is one the renderer can hold;
// else why not, for an error message. Asked before anything of that size is allocated.
std::string sizeProblem(double width, double height);

// Whether the node and every ancestor are visible (a hidden node hides its subtree).
bool isShown(const engine::Node& node);

// The font file a label uses: the named TrueType file under the asset root when it exists,
// else DejaVu Sans from the system's fonts. Empty when neither is there. A file that exists
// but does not open as a font falls back to DejaVu Sans when the label is drawn.
std::filesystem::path resolveFont(const std::filesystem::path& assetRoot, const std::string& fontName);
// DejaVu Sans from fonts-dejavu-core (or TOYSHOP_FALLBACK_FONT when set); empty if missing.
std::filesystem::path fallbackFont();

class SceneRenderer {
 public:
  // Draws into `renderer` (not owned), loading images and fonts from `assetRoot`. SDL_ttf
  // must be initialised while the renderer lives (SdlLibraries does it).
  SceneRenderer(SDL_Renderer* renderer, std::filesystem::path assetRoot);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears the renderer's whole output and draws the scene, the design space (designSize,
  // origin bottom left) stretched over the output with exact fit. Nothing is presented.
  void draw(engine::Scene& scene, engine::Size designSize);

  const std::filesystem::path& assetRoot() const { return root_; }

 private:
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
  };
  using TextKey = std::tuple<std::string, int, std::string>;  // font file, pixel size, text

  void drawNode(engine::Node& node);
  void drawSprite(engine::Sprite& sprite);
  void drawLabel(engine::Label& label);
  void drawProgressBar(engine::ProgressBar& bar);
  void drawDrawNode(engine::DrawNode& node);
  void drawParticles(engine::ParticleSystem& particles);

  // A placeholder box over `shown` (node space) of a box whose full extent is `full`.
  void drawPlaceholder(const engine::Affine& toScreen, const engine::Rect& full, const engine::Rect& shown,
                       const std::string& file, engine::Color3B color, std::uint8_t opacity, bool pressed);
  // A textured (or, with a null texture, plain) quad: node-space rectangle `r` with texture
  // coordinates u0..u1, v0..v1 (v grows downwards in the image).
  void drawQuad(const engine::Affine& toScreen, const engine::Rect& r, SDL_Texture* texture, float u0, float v0,
                float u1, float v1, engine::Color4F color);
  // The same through the renderer's copy; false when the transform shears (a copy cannot).
  bool copyQuad(const engine::Affine& toScreen, const engine::Rect& r, SDL_Texture* texture, float u0, float v0,
                float u1, float v1, engine::Color4F color);
  void drawPolygon(const engine::Affine& toScreen, const std::vector<engine::Vec2>& points, engine::Color4F color);
  void strokeScreenLine(engine::Vec2 from, engine::Vec2 to, float widthPixels, engine::Color4F color);
  void drawText(const engine::Affine& toScreen, const std::filesystem::path& font, int pixelSize,
                const std::string& text, const engine::Rect& box, engine::Color4F color);

  SDL_Texture* image(const std::string& file);
  TTF_Font* font(const std::filesystem::path& file, int pixelSize);
  const TextTexture* text(const std::filesystem::path& font, int pixelSize, const std::string& text);
  void evictUnusedText();

  SDL_Renderer* renderer_;
  std::filesystem::path root_;
  engine::Affine designToScreen_;
  float designScaleY_ = 1.0f;  // output pixels per design unit, vertically (text is sized by it)
  std::uint64_t frame_ = 0;
  std::map<std::string, SDL_Texture*> images_;  // null: the file is missing or unreadable
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::map<TextKey, TextTexture> texts_;
};

// SDL_ttf (and SDL_image's PNG support) for as long as the object lives; nests safely.
class SdlLibraries {
 public:
  SdlLibraries();
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// Renders the scene onto a software surface of `pixels` (the design space stretched over it)
// and writes it as a PNG. False, with a message on standard error, when SDL or the file fails.
bool renderSceneToPng(engine::Scene& scene, engine::Size designSize, engine::Size pixels,
                      const std::filesystem::path& assetRoot, const std::filesystem::path& out);

// Writes what `renderer` has drawn so far (its whole output) as a PNG.
bool saveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& out);

}  // namespace render
