// Draws the engine's scene graph through an SDL renderer: a window's, or a software renderer
// over a plain surface for pictures taken without a display.
//
// The art is often absent, so every node kind has a stand-in that keeps a screen readable: a
// sprite whose image is missing is a tinted box of its placeholder size with the file name in
// small text (or a dim veil, where its placeholder row says so), a label whose font is missing
// uses DejaVu Sans. A particle system draws its live particles, one textured quad each, in one
// call per system: its definition's texture, or a soft round dot where it names none or its
// texture does not decode.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/base.h"
#include "engine/node.h"
#include "render/sdl_handles.h"

#include <SDL_blendmode.h>
#include <SDL_rect.h>
#include <SDL_render.h>

typedef struct _TTF_Font TTF_Font;

namespace engine {
enum class StandIn;
class Sprite;
class Label;
class ProgressBar;
class DrawNode;
class ParticleSystem;
struct ParticleDefinition;
}  // namespace engine

namespace render {

// The part of a bar's image that a bar-type progress indicator shows, in the image's unit
// square (origin bottom left). Along each axis the shown length is (1 - rate) + rate * p for
// p = percent / 100, centred on the midpoint and pushed back inside the square where it would
// stick out, so a midpoint on an edge grows the bar from that edge.
engine::Rect barVisibleRect(float percent, engine::Vec2 midpoint, engine::Vec2 rate);

// A quad on the output (its corners in order, in pixels) as a GL rasteriser can take it without
// clipping: one upright on the output (every side level or plumb) has its corners pulled in to
// 0..width and 0..height, which covers the same pixels, as no pixel's centre lies on an edge of
// the output; nothing when none of it is left. A turned or sheared quad comes back as it is.
std::optional<std::array<engine::Vec2, 4>> keptOnOutput(std::array<engine::Vec2, 4> corners, float width,
                                                         float height);

// The part of a convex polygon (its corners in order, in output pixels) that lies on the output
// 0..width x 0..height, for a GL rasteriser to take without clipping: the corners left inside and
// where its sides cross the output's edges, in the same order. A corner made on an edge takes its
// colour and texture coordinates from along the side it cuts, so the pixels left show what they
// showed. Written from the start of `out`, which grows when too short and never shrinks; returns
// how many corners were written, 0 when nothing of it is on the output.
std::size_t cutToOutput(std::span<const SDL_Vertex> polygon, float width, float height, std::vector<SDL_Vertex>& out);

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

// The font file a label uses: the named TrueType file under the asset root when it exists,
// else DejaVu Sans from the system's fonts. Empty when neither is there. A file that exists
// but does not open as a font falls back to DejaVu Sans when the label is drawn.
std::filesystem::path resolveFont(const std::filesystem::path& assetRoot, const std::string& fontName);
// DejaVu Sans from fonts-dejavu-core (or TOYSHOP_FALLBACK_FONT when set); empty if missing.
std::filesystem::path fallbackFont();

// The look of a particle whose definition names no texture: 32 x 32 white pixels whose alpha falls
// smoothly from the centre to nothing at the edge. Null when SDL cannot make a surface.
SurfacePtr softDotSurface();

// The quads of a system's live particles on the output, as the last draw walk placed the
// system: four vertices each (from its bottom left, counter-clockwise in its own space), tinted
// and faded by the system's opacity, with texture coordinates over the whole texture. Particles
// wholly off the output, transparent or of no size are left out. They are written from `out[at]`
// on (`out` grows when too short and never shrinks); returns how many vertices were written.
std::size_t queueParticles(const engine::ParticleSystem& system, const engine::Affine& designToScreen,
                           float outputWidth, float outputHeight, std::vector<SDL_Vertex>& out,
                           std::size_t at = 0);

// Where a SceneRenderer's frame goes, call by call: SdlOutput hands each to an SDL renderer;
// another output may count the calls, or throw them away.
class Output {
 public:
  virtual ~Output() = default;
  // The renderer that makes the textures of images, names and particles.
  virtual SDL_Renderer* textureMaker() = 0;
  // The output's size in pixels.
  virtual void size(int& width, int& height) = 0;
  // Whether a triangle reaching past the output sends its call down a slow clipping path, as
  // in a GL rasteriser; SDL's software renderer takes any triangle as it comes.
  virtual bool clipsAtACost() = 0;
  // Every pixel in one colour: the start of a frame.
  virtual void clear(engine::Color3B colour) = 0;
  // Triangles, drawn in order, their corners' colours blended by `blend`; untextured where
  // `texture` is null.
  virtual void triangles(SDL_Texture* texture, SDL_BlendMode blend, std::span<const SDL_Vertex> vertices,
                         std::span<const int> indices) = 0;
  // The `from` part of a texture (pixels) onto `to` (output pixels), turned `degrees` clockwise
  // about its centre and flipped, its colour and opacity multiplied by `tint`; blended as the
  // texture says.
  virtual void copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_FRect& to, double degrees,
                    SDL_RendererFlip flip, SDL_Color tint) = 0;
};

// An SDL renderer's output: a window's, or a software renderer's over a picture.
class SdlOutput final : public Output {
 public:
  explicit SdlOutput(SDL_Renderer* renderer) : renderer_(renderer) {}  // not owned
  SDL_Renderer* textureMaker() override { return renderer_; }
  void size(int& width, int& height) override;
  bool clipsAtACost() override;
  void clear(engine::Color3B colour) override;
  void triangles(SDL_Texture* texture, SDL_BlendMode blend, std::span<const SDL_Vertex> vertices,
                 std::span<const int> indices) override;
  void copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_FRect& to, double degrees, SDL_RendererFlip flip,
            SDL_Color tint) override;

 private:
  SDL_Renderer* renderer_;
  SDL_BlendMode shapeBlend_ = SDL_BLENDMODE_BLEND;  // the renderer's draw blend mode, for untextured triangles
};

class SceneRenderer {
 public:
  // Draws into `renderer` (not owned), loading images and fonts from `assetRoot`. SDL_ttf
  // must be initialised while the renderer lives (SdlLibraries does it).
  SceneRenderer(SDL_Renderer* renderer, std::filesystem::path assetRoot);
  // The same into any output (not owned; it outlives the renderer).
  SceneRenderer(Output& output, std::filesystem::path assetRoot);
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
  // A text texture is found by its font's number (fontFiles_), pixel size and text; a lookup
  // compares against a view of the text, so finding one builds no string.
  struct TextKey {
    int font;
    int pixelSize;
    std::string text;
  };
  struct TextKeyView {
    int font;
    int pixelSize;
    std::string_view text;
  };
  struct TextKeyOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tuple(a.font, a.pixelSize, std::string_view(a.text)) <
             std::tuple(b.font, b.pixelSize, std::string_view(b.text));
    }
  };
  // What a missing image's box shows, worked out once per image: its tint and its name, and the
  // name's size in pixels when written `measuredAt` pixels tall (0: not measured yet).
  struct BoxLook {
    engine::Color3B tint;
    std::string name;
    int measuredAt = 0;
    int width = 0;
    int height = 0;
  };

  void drawNode(engine::Node& node);
  // The fill colour of a node drawn as an opaque box over the whole output (a missing image's
  // tinted box at full opacity, unturned, whose corners reach every edge of the output or
  // beyond), or nothing for any other node. Every pixel takes that colour whatever was drawn
  // there before.
  std::optional<engine::Color3B> coverFill(engine::Node& node);
  // The image a sprite shows (its pressed image while pressed, if it has one), or null for a
  // missing one; `dimmed` tells whether the press is shown by dimming instead.
  SDL_Texture* spriteImage(engine::Sprite& sprite, bool& dimmed);
  void drawSprite(engine::Sprite& sprite);
  void drawLabel(engine::Label& label);
  void drawProgressBar(engine::ProgressBar& bar);
  void drawDrawNode(engine::DrawNode& node);
  // Where the rasteriser clips, the quads of consecutive systems of one texture and blend wait in
  // one batch, drawn by one call (flushParticles) before anything else is drawn; a quad reaching
  // past the output is cut to it first. SDL's software renderer gets each system's quads as they
  // are, in a call of their own.
  void drawParticles(engine::ParticleSystem& system);
  void flushParticles();
  // One texture per definition, made on first use from its PNG bytes (a warning when they do
  // not decode); the soft dot for none. Null only when SDL cannot make a texture at all.
  SDL_Texture* particleTexture(const engine::ParticleDefinition& d);
  SDL_Texture* softDot();

  // A placeholder box over `shown` (node space) of a box whose full extent is `full`, or, for a
  // dim stand-in, a black veil over `shown`.
  void drawPlaceholder(const engine::Affine& toScreen, const engine::Rect& full, const engine::Rect& shown,
                       const std::string& file, engine::StandIn standIn, engine::Color3B color,
                       std::uint8_t opacity, bool pressed);
  // A textured (or, with a null texture, plain) quad: node-space rectangle `r` with texture
  // coordinates u0..u1, v0..v1 (v grows downwards in the image).
  void drawQuad(const engine::Affine& toScreen, const engine::Rect& r, SDL_Texture* texture, float u0, float v0,
                float u1, float v1, engine::Color4F color);
  // The same through the renderer's copy; false when the transform shears (a copy cannot).
  bool copyQuad(const engine::Affine& toScreen, const engine::Rect& r, SDL_Texture* texture, float u0, float v0,
                float u1, float v1, engine::Color4F color);
  // Untextured shapes are gathered and drawn by one call at flushShapes, in the order added: a
  // node-space rectangle, a convex polygon (a fan from its first point), a screen-space line
  // `widthPixels` thick. Blending is left off for a batch whose every corner is opaque.
  void addQuad(const engine::Affine& toScreen, const engine::Rect& r, engine::Color4F color);
  void addPolygon(const engine::Affine& toScreen, std::span<const engine::Vec2> points, engine::Color4F color);
  // A quad given by its corners on screen. Where the rasteriser clips, one upright on the output
  // is cut to the output's edges first, so that it needs no clipping.
  void addScreenQuad(const std::array<engine::Vec2, 4>& corners, engine::Color4F color);
  void addScreenLine(engine::Vec2 from, engine::Vec2 to, float widthPixels, engine::Color4F color);
  void flushShapes();
  // Untextured shapes wait in one batch until something textured is drawn, since triangles in
  // one call land as they would in many. Missing images' boxes go further, in runs: a box's fill
  // and outline join the batch and its name waits; endRun draws the batch, then the names in
  // order. A box or a burst whose footprint on the output touches a waiting name ends the run
  // first (endRunUnder). As nothing drawn after a name in the run touches its pixels, every pixel
  // ends as drawing the boxes one by one leaves it, with far fewer switches between shapes and
  // textures. A textured draw ends the run first, and so does a drawing while names wait.
  void endRun();
  void endRunUnder(const engine::Rect& footprint);  // output pixels
  // Whether a node-space rectangle under `toScreen`, grown by `margin` pixels on every side,
  // lies wholly off the output: then nothing drawn inside it can show.
  bool offOutput(const engine::Affine& toScreen, const engine::Rect& r, float margin) const;
  BoxLook& boxLook(const std::string& file);

  SDL_Texture* image(const std::string& file);
  // Font files get a number the first time they are named; -1 stands for no file.
  int fontNumber(const std::filesystem::path& file);
  int labelFont(const std::string& fontName);  // resolveFont's answer, asked once per name
  int boxFont();                               // the font of a missing image's name
  TTF_Font* font(int number, int pixelSize);
  const TextTexture* text(int font, int pixelSize, const std::string& text);
  void evictUnusedText();

  std::unique_ptr<SdlOutput> ownOutput_;  // when made for an SDL renderer
  Output* out_;
  SDL_Renderer* textureMaker_;
  std::filesystem::path root_;
  engine::DrawWalk walk_;  // the drawn scene's order and transforms, kept from frame to frame
  engine::Affine designToScreen_;
  float designScaleY_ = 1.0f;  // output pixels per design unit, vertically (text is sized by it)
  float outputWidth_ = 0.0f;   // pixels
  float outputHeight_ = 0.0f;
  const engine::Node* clearedBox_ = nullptr;  // this frame's box whose fill was the clear, if any
  std::vector<SDL_Vertex> shapeVertices_;  // the shapes gathered for the next flushShapes
  std::vector<int> shapeIndices_;
  // A GL renderer clips what reaches past the output, at a cost (see addPolygon); SDL's software
  // renderer draws triangles as they come, and its two halves of a quad clipped by hand would not
  // meet along the same pixels, so it is given every shape as it is.
  bool rasteriserClips_ = false;
  std::vector<SDL_Vertex> cut_;  // scratch: a shape or a particle cut to the output
  struct RunName {
    SDL_Texture* texture;
    engine::Affine toScreen;
    engine::Rect box;
    engine::Color4F color;
    engine::Rect footprint;  // output pixels
  };
  std::vector<RunName> runNames_;
  std::uint64_t frame_ = 0;
  std::unordered_map<std::string, SDL_Texture*> images_;  // null: the file is missing or unreadable
  std::vector<std::filesystem::path> fontFiles_;  // by font number
  std::unordered_map<std::string, int> labelFonts_;
  int boxFont_ = -1;
  bool boxFontKnown_ = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;  // by font number and pixel size
  std::map<TextKey, TextTexture, TextKeyOrder> texts_;
  std::unordered_map<std::string, BoxLook> boxLooks_;  // by image file
  std::unordered_map<std::uint64_t, SDL_Texture*> particleTextures_;  // by texture key; null: no decode
  SDL_Texture* softDot_ = nullptr;
  bool softDotTried_ = false;
  // The particles waiting to be drawn: their texture and blend, vertices and triangles (kept
  // from frame to frame, so that their memory is not asked for again).
  SDL_Texture* particleTexture_ = nullptr;
  bool particlesAdd_ = false;
  std::size_t particleVertexCount_ = 0;
  std::vector<SDL_Vertex> particleVertices_;
  std::vector<int> particleIndices_;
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
// and gives the PNG's bytes; nothing, with a message on standard error, when SDL fails.
std::optional<std::string> renderScenePng(engine::Scene& scene, engine::Size designSize, engine::Size pixels,
                                          const std::filesystem::path& assetRoot);
// The same, written to `out` whole or not at all (engine::OutputFile). False, with a message
// on standard error, when SDL or the file fails.
bool renderSceneToPng(engine::Scene& scene, engine::Size designSize, engine::Size pixels,
                      const std::filesystem::path& assetRoot, const std::filesystem::path& out);

// What `renderer` has drawn so far (its whole output) as a PNG's bytes.
std::optional<std::string> rendererPng(SDL_Renderer* renderer);

}  // namespace render
