// plain-boxes --window WxH DUMP
//
// The yardstick tools/measure-window sets beside the game's window: the picture of one
// `toyshop-sim` dump drawn as cheaply as a plain SDL2 program can draw it, so that what the game
// spends on a frame can be set against the least that the same picture costs.
//
// Of the dump's nodes it draws those shown: visible, under parents that are all visible, not
// wholly transparent, on the window, and of a kind that draws (scenes, layers and plain nodes do
// not). Like the window it draws a node with a box as a missing image's stand-in, a fill, a rim
// and the image's name; a label as its text; a drawing node's segments as bands with round ends.
// As cheaply as it can:
// - the last opaque box that covers the whole window is the frame's clear, and nothing under it
//   is drawn, but its rim;
// - the fills, rims and segments of opaque nodes go in one call, drawn without blending; those of
//   translucent ones in one blended call after it;
// - every name and label text comes from one texture that holds them all, made once, in one
//   blended call after the shapes;
// - each line `particle X0 Y0 X1 Y1 X2 Y2 X3 Y3` of the dump (a live particle's corners in window
//   pixels, as tools/measure/scene-particles writes them) is a quad of one soft dot texture, all
//   in one blended call, last.
// Each frame clears the window, makes those calls and presents; 60 frames a second, paced as the
// game's window paces them (a sleep until the next frame is due).
//
// SIGUSR1 starts the frame count afresh; at SIGTERM (or when the window is closed) the program
// prints `boxes B names N particles P frames F`, F the frames presented since the last SIGUSR1
// (or the start).
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "render/renderer.h"
#include "render/sdl_handles.h"

namespace {

constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;
constexpr double kFramesPerSecond = 60.0;
// A missing image's stand-in as the window draws it: its rim, and its name written 14 design units
// tall (at least 10 pixels), fitted into nine tenths of the box and left out under 6 pixels.
constexpr float kRimPixels = 1.5f;
constexpr float kNameHeight = 14;
constexpr int kMinNamePixels = 10;
constexpr float kMinReadablePixels = 6;
constexpr int kCapCorners = 12;
constexpr int kAtlasWidth = 1024;

constexpr int kMaxWindowSide = 16384;

struct CommandLine {
  int width = 0;
  int height = 0;
  std::string dump;
};

cli::Program commandLineOf(CommandLine& c) {
  cli::Program p;
  p.summary =
      "usage: plain-boxes --window WxH DUMP\n"
      "  draws the boxes, texts and particles of a toyshop-sim dump as cheaply as a plain SDL2 program\n"
      "  can, 60 frames a second; SIGUSR1 restarts the frame count, SIGTERM prints\n"
      "  `boxes B names N particles P frames F` and ends\n";
  p.options = {
      cli::size("--window", "WxH", c.width, c.height, "WIDTHxHEIGHT in pixels, each 1 to 16384",
                "the size of the window the dump was taken in, in pixels", kMaxWindowSide),
  };
  p.positional = [&c](const std::string& word) -> std::string {
    if (!c.dump.empty()) return "one DUMP only, got '" + c.dump + "' and '" + word + "'";
    c.dump = word;
    return {};
  };
  return p;
}

// The command line, or the reason it cannot be run in `error`.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine c;
  error = cli::parse(commandLineOf(c), args);
  if (error.empty() && c.width == 0) error = "--window WxH is needed: the size of the window the dump was taken in";
  if (error.empty() && c.dump.empty()) error = "no DUMP given";
  if (!error.empty()) return std::nullopt;
  return c;
}

std::string usage() {
  CommandLine scratch;
  return cli::usage(commandLineOf(scratch));
}

volatile std::sig_atomic_t restartCount = 0;
void onRestart(int) { restartCount = 1; }

std::optional<std::string> field(const std::string& line, const std::string& key) {
  const auto at = line.find(" " + key + "=");
  if (at == std::string::npos) return std::nullopt;
  const auto start = at + key.size() + 2;
  return line.substr(start, line.find(' ', start) - start);
}

// The dump's NAME: a label's quoted text (its escapes undone), else the word as it stands.
std::string nodeName(const std::string& line, std::size_t from) {
  if (from >= line.size()) return {};
  if (line[from] != '"') return line.substr(from, line.find(' ', from) - from);
  std::string text;
  for (std::size_t i = from + 1; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      ++i;
      text += line[i] == 'n' ? '\n' : line[i];
    } else {
      text += line[i];
    }
  }
  return text;
}

std::string baseName(const std::string& file) {
  const auto slash = file.find_last_of("/\\");
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

struct Segment {
  SDL_FPoint from, to;
  float radius;  // window pixels
};

// One shown node, in window pixels.
struct Shown {
  enum class Kind { Box, Label, Lines } kind = Kind::Box;
  SDL_FRect box{};
  std::string text;  // a box's image name, a label's text
  engine::Color3B tint{};  // a box's fill, as the window gives its image's file
  Uint8 opacity = 255;
  std::vector<Segment> segments;
};

struct Picture {
  std::vector<Shown> nodes;
  std::vector<std::array<SDL_FPoint, 4>> particles;
};

// The N numbers of `text` parted by any of `separators`, when it holds exactly N of them.
template <std::size_t N>
std::optional<std::array<float, N>> numbers(std::string_view text, std::string_view separators = ",") {
  std::array<float, N> v{};
  for (std::size_t i = 0; i < N; ++i) {
    const auto end = text.find_first_of(separators);
    const auto n = cli::number<float>(text.substr(0, end));
    if (!n || (end == std::string_view::npos) != (i + 1 == N)) return std::nullopt;
    v[i] = *n;
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return v;
}

// `TIME node DEPTH KIND NAME tag=... visible=V opacity=O box=X,Y,W,H [segments=N X1,Y1>X2,Y2,R ...]`
// and `particle X0 Y0 X1 Y1 X2 Y2 X3 Y3` lines.
Picture readDump(std::istream& in, int width, int height) {
  const float sx = static_cast<float>(width) / kDesignWidth;
  const float sy = static_cast<float>(height) / kDesignHeight;
  const auto toWindow = [&](float x, float y) { return SDL_FPoint{x * sx, (kDesignHeight - y) * sy}; };
  Picture picture;
  std::vector<bool> visibleAt;  // by depth, of the node last seen there
  constexpr std::string_view kParticle = "particle ";
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(kParticle)) {
      if (const auto c = numbers<8>(std::string_view(line).substr(kParticle.size()), " ")) {
        picture.particles.push_back({SDL_FPoint{(*c)[0], (*c)[1]}, SDL_FPoint{(*c)[2], (*c)[3]},
                                     SDL_FPoint{(*c)[4], (*c)[5]}, SDL_FPoint{(*c)[6], (*c)[7]}});
      }
      continue;
    }
    const auto at = line.find(" node ");
    if (at == std::string::npos) continue;
    const std::string_view rest = std::string_view(line).substr(at + 6);
    const auto afterDepth = rest.find(' ');
    const auto depth = afterDepth == std::string_view::npos ? std::nullopt : cli::number<int>(rest.substr(0, afterDepth));
    if (!depth || *depth < 0) continue;
    const auto afterKind = rest.find(' ', afterDepth + 1);
    const std::string k(rest.substr(afterDepth + 1, afterKind - (afterDepth + 1)));
    const std::size_t nameAt = afterKind == std::string_view::npos ? line.size() : at + 6 + afterKind + 1;
    const bool visible = field(line, "visible") == "1";
    visibleAt.resize(static_cast<std::size_t>(*depth) + 1);
    visibleAt[static_cast<std::size_t>(*depth)] = visible;
    const bool shown = std::all_of(visibleAt.begin(), visibleAt.end(), [](bool v) { return v; });
    if (!shown || k == "Scene" || k == "Layer" || k == "Node" || k == "Particles") continue;
    Shown n;
    const auto opacity = cli::number<int>(field(line, "opacity").value_or("255"));
    if (!opacity || *opacity <= 0) continue;
    n.opacity = static_cast<Uint8>(std::min(*opacity, 255));
    n.text = nodeName(line, nameAt);
    if (k == "DrawNode") {
      n.kind = Shown::Kind::Lines;
      std::istringstream segments(line.substr(line.find(" segments=") == std::string::npos ? line.size()
                                                                                            : line.find(" segments=")));
      std::string word;
      segments >> word;  // segments=N
      while (segments >> word) {
        const auto v = numbers<5>(word, ",>");
        if (!v) continue;
        // In the node's own space; the lines of the game's dot drawings stand at the scene's origin.
        const auto [x1, y1, x2, y2, r] = *v;
        n.segments.push_back(Segment{toWindow(x1, y1), toWindow(x2, y2), r * (sx + sy) / 2});
      }
      if (!n.segments.empty()) picture.nodes.push_back(n);
      continue;
    }
    const auto box = numbers<4>(field(line, "box").value_or(""));
    if (!box || (*box)[2] <= 0 || (*box)[3] <= 0) continue;
    const auto [x, y, w, h] = *box;
    n.box = SDL_FRect{x * sx, (kDesignHeight - y - h) * sy, w * sx, h * sy};
    if (n.box.x > static_cast<float>(width) || n.box.y > static_cast<float>(height) || n.box.x + n.box.w < 0 ||
        n.box.y + n.box.h < 0) {
      continue;  // wholly off the window
    }
    if (k == "Label") {
      n.kind = Shown::Kind::Label;
    } else {
      n.tint = render::placeholderTint(n.text);
      n.text = baseName(n.text);
    }
    picture.nodes.push_back(n);
  }
  return picture;
}

using render::SurfacePtr;
using render::TexturePtr;

// Every text of the picture at the height it is drawn, side by side in rows of one surface.
struct Atlas {
  SurfacePtr surface;
  std::map<std::pair<std::string, int>, SDL_Rect> places;  // by text and pixel height
};

Atlas makeAtlas(const std::vector<std::pair<std::string, int>>& texts) {
  Atlas atlas;
  // The font the window writes a missing image's name in.
  const std::filesystem::path fontFile = render::fallbackFont();
  if (fontFile.empty()) return atlas;
  std::map<int, render::FontPtr> fonts;
  std::vector<std::pair<SurfacePtr, std::pair<std::string, int>>> rendered;
  for (const auto& key : texts) {
    if (atlas.places.count(key) || key.first.empty()) continue;
    auto& font = fonts[key.second];
    if (!font) font.reset(TTF_OpenFont(fontFile.string().c_str(), key.second));
    if (!font) continue;
    SurfacePtr s{TTF_RenderUTF8_Blended_Wrapped(font.get(), key.first.c_str(), SDL_Color{255, 255, 255, 255}, 0)};
    if (!s || s->w > kAtlasWidth) continue;
    atlas.places[key] = SDL_Rect{0, 0, s->w, s->h};
    rendered.emplace_back(std::move(s), key);
  }
  int x = 0, y = 0, rowHeight = 0;
  for (auto& [s, key] : rendered) {
    if (x + s->w > kAtlasWidth) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    atlas.places[key].x = x;
    atlas.places[key].y = y;
    x += s->w;
    rowHeight = std::max(rowHeight, s->h);
  }
  atlas.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kAtlasWidth, std::max(1, y + rowHeight), 32,
                                                     SDL_PIXELFORMAT_RGBA32));
  if (!atlas.surface) return atlas;
  SDL_FillRect(atlas.surface.get(), nullptr, SDL_MapRGBA(atlas.surface->format, 0, 0, 0, 0));
  for (auto& [s, key] : rendered) {
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
    SDL_Rect to = atlas.places[key];
    SDL_BlitSurface(s.get(), nullptr, atlas.surface.get(), &to);
  }
  return atlas;
}

// Triangles for one call.
struct Batch {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  void quad(const std::array<SDL_FPoint, 4>& p, SDL_Color c, const std::array<SDL_FPoint, 4>& uv = {}) {
    const int base = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i < 4; ++i) vertices.push_back(SDL_Vertex{p[i], c, uv[i]});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  void rect(float x, float y, float w, float h, SDL_Color c) {
    quad({SDL_FPoint{x, y}, SDL_FPoint{x + w, y}, SDL_FPoint{x + w, y + h}, SDL_FPoint{x, y + h}}, c);
  }
  void disc(SDL_FPoint centre, float radius, SDL_Color c) {
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < kCapCorners; ++i) {
      const double t = 2.0 * 3.14159265358979323846 * i / kCapCorners;
      vertices.push_back(SDL_Vertex{SDL_FPoint{centre.x + radius * static_cast<float>(std::cos(t)),
                                               centre.y + radius * static_cast<float>(std::sin(t))},
                                    c, SDL_FPoint{}});
    }
    for (int i = 1; i + 1 < kCapCorners; ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
  }
  void draw(SDL_Renderer* r, SDL_Texture* texture) const {
    if (indices.empty()) return;
    SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  }
};

// A box's fill at its opacity, and its darker rim.
SDL_Color fillOf(const Shown& n, Uint8 opacity) { return SDL_Color{n.tint.r, n.tint.g, n.tint.b, opacity}; }
SDL_Color rimOf(SDL_Color fill) {
  return SDL_Color{static_cast<Uint8>(fill.r * 55 / 100), static_cast<Uint8>(fill.g * 55 / 100),
                   static_cast<Uint8>(fill.b * 55 / 100), fill.a};
}

// What a frame draws: the clear, the shapes, the texts and the particles.
struct Frame {
  SDL_Color clear{0, 0, 0, 255};
  Batch opaque, translucent, texts, particles;
  std::size_t boxes = 0, names = 0;
};

Frame plan(const Picture& picture, int width, int height, const Atlas& atlas) {
  Frame f;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const int namePixels = std::max(kMinNamePixels, static_cast<int>(std::lround(kNameHeight * h / kDesignHeight)));
  // The last opaque box over the whole window: its fill is the clear.
  std::size_t first = 0;
  for (std::size_t i = picture.nodes.size(); i-- > 0;) {
    const Shown& n = picture.nodes[i];
    if (n.kind == Shown::Kind::Box && n.opacity == 255 && n.box.x <= 0 && n.box.y <= 0 && n.box.x + n.box.w >= w &&
        n.box.y + n.box.h >= h) {
      f.clear = fillOf(n, 255);
      first = i;
      break;
    }
  }
  for (std::size_t i = first; i < picture.nodes.size(); ++i) {
    const Shown& n = picture.nodes[i];
    Batch& shapes = n.opacity == 255 ? f.opaque : f.translucent;
    if (n.kind == Shown::Kind::Lines) {
      const SDL_Color c{60, 60, 160, n.opacity};
      for (const Segment& s : n.segments) {
        const float dx = s.to.x - s.from.x;
        const float dy = s.to.y - s.from.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        if (len > 0) {
          const SDL_FPoint off{-dy / len * s.radius, dx / len * s.radius};
          shapes.quad({SDL_FPoint{s.from.x + off.x, s.from.y + off.y}, SDL_FPoint{s.to.x + off.x, s.to.y + off.y},
                       SDL_FPoint{s.to.x - off.x, s.to.y - off.y}, SDL_FPoint{s.from.x - off.x, s.from.y - off.y}},
                      c);
        }
        shapes.disc(s.from, s.radius, c);
        shapes.disc(s.to, s.radius, c);
      }
      continue;
    }
    int pixels = namePixels;
    if (n.kind == Shown::Kind::Box) {
      const SDL_Color fill = fillOf(n, n.opacity);
      if (i != first) shapes.rect(n.box.x, n.box.y, n.box.w, n.box.h, fill);
      const SDL_Color rim = rimOf(fill);
      const float r = kRimPixels / 2;
      shapes.rect(n.box.x - r, n.box.y - r, n.box.w + 2 * r, kRimPixels, rim);
      shapes.rect(n.box.x - r, n.box.y + n.box.h - r, n.box.w + 2 * r, kRimPixels, rim);
      shapes.rect(n.box.x - r, n.box.y + r, kRimPixels, n.box.h - 2 * r, rim);
      shapes.rect(n.box.x + n.box.w - r, n.box.y + r, kRimPixels, n.box.h - 2 * r, rim);
      ++f.boxes;
    } else {
      pixels = std::max(1, static_cast<int>(std::lround(n.box.h)));
    }
    const auto place = atlas.places.find({n.text, pixels});
    if (place == atlas.places.end()) continue;
    const SDL_Rect& p = place->second;
    float fit = 1;
    if (n.kind == Shown::Kind::Box) {
      fit = std::min({1.0f, 0.9f * n.box.w / static_cast<float>(p.w), 0.9f * n.box.h / static_cast<float>(p.h)});
      if (static_cast<float>(pixels) * fit < kMinReadablePixels) continue;
    }
    const float tw = static_cast<float>(p.w) * fit;
    const float th = static_cast<float>(p.h) * fit;
    const float x = n.box.x + (n.box.w - tw) / 2;
    const float y = n.box.y + (n.box.h - th) / 2;
    const float aw = static_cast<float>(atlas.surface->w);
    const float ah = static_cast<float>(atlas.surface->h);
    const float u0 = static_cast<float>(p.x) / aw, u1 = static_cast<float>(p.x + p.w) / aw;
    const float v0 = static_cast<float>(p.y) / ah, v1 = static_cast<float>(p.y + p.h) / ah;
    f.texts.quad({SDL_FPoint{x, y}, SDL_FPoint{x + tw, y}, SDL_FPoint{x + tw, y + th}, SDL_FPoint{x, y + th}},
                 SDL_Color{38, 38, 38, n.opacity},
                 {SDL_FPoint{u0, v0}, SDL_FPoint{u1, v0}, SDL_FPoint{u1, v1}, SDL_FPoint{u0, v1}});
    ++f.names;
  }
  for (const auto& q : picture.particles) {
    f.particles.quad(q, SDL_Color{255, 220, 120, 200},
                     {SDL_FPoint{0, 1}, SDL_FPoint{1, 1}, SDL_FPoint{1, 0}, SDL_FPoint{0, 0}});
  }
  return f;
}

// The texts the picture writes, at the pixel height each is written.
std::vector<std::pair<std::string, int>> textsOf(const Picture& picture, int height) {
  const int namePixels = std::max(kMinNamePixels, static_cast<int>(std::lround(kNameHeight * height / kDesignHeight)));
  std::vector<std::pair<std::string, int>> out;
  for (const Shown& n : picture.nodes) {
    if (n.kind == Shown::Kind::Box) out.emplace_back(n.text, namePixels);
    if (n.kind == Shown::Kind::Label) out.emplace_back(n.text, std::max(1, static_cast<int>(std::lround(n.box.h))));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (cli::asksForHelp(args)) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  std::string problem;
  const std::optional<CommandLine> commandLine = parseCommandLine(args, problem);
  if (!commandLine) {
    std::fprintf(stderr, "plain-boxes: %s\n%s", problem.c_str(), usage().c_str());
    return 2;
  }
  const int width = commandLine->width;
  const int height = commandLine->height;
  std::ifstream dump(commandLine->dump);
  if (!dump) {
    std::fprintf(stderr, "plain-boxes: cannot read the dump %s\n", commandLine->dump.c_str());
    return 2;
  }
  const Picture picture = readDump(dump, width, height);

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "plain-boxes: no display: %s\n", SDL_GetError());
    return 1;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "plain-boxes: SDL_ttf: %s\n", TTF_GetError());
    SDL_Quit();
    return 1;
  }
  std::signal(SIGUSR1, onRestart);
  int status = 0;
  {
    render::WindowPtr window{
        SDL_CreateWindow("plain boxes", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0)};
    // Made as the game's window makes its renderer, smoothing included.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    render::RendererPtr renderer;
    if (window) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (window && !renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
      std::fprintf(stderr, "plain-boxes: cannot draw into a window: %s\n", SDL_GetError());
      TTF_Quit();
      SDL_Quit();
      return 1;
    }
    const Atlas atlas = makeAtlas(textsOf(picture, height));
    const SurfacePtr dot = render::softDotSurface();
    TexturePtr texts{atlas.surface ? SDL_CreateTextureFromSurface(renderer.get(), atlas.surface.get()) : nullptr};
    TexturePtr particles{dot ? SDL_CreateTextureFromSurface(renderer.get(), dot.get()) : nullptr};
    if (texts) SDL_SetTextureBlendMode(texts.get(), SDL_BLENDMODE_BLEND);
    if (particles) SDL_SetTextureBlendMode(particles.get(), SDL_BLENDMODE_BLEND);
    const Frame frame = atlas.surface ? plan(picture, width, height, atlas) : plan(picture, width, height, Atlas{});
    if (!particles && !frame.particles.indices.empty()) {
      std::fprintf(stderr, "plain-boxes: no texture for the particles: %s\n", SDL_GetError());
      status = 1;
    }

    long frames = 0;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    double nextFrame = static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond;
    for (bool quit = status != 0; !quit;) {
      for (SDL_Event e; SDL_PollEvent(&e);) quit = quit || e.type == SDL_QUIT;
      if (restartCount) {
        restartCount = 0;
        frames = 0;
      }
      SDL_SetRenderDrawColor(renderer.get(), frame.clear.r, frame.clear.g, frame.clear.b, 255);
      SDL_RenderClear(renderer.get());
      SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);
      frame.opaque.draw(renderer.get(), nullptr);
      SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
      frame.translucent.draw(renderer.get(), nullptr);
      if (texts) frame.texts.draw(renderer.get(), texts.get());
      if (particles) frame.particles.draw(renderer.get(), particles.get());
      SDL_RenderPresent(renderer.get());
      ++frames;
      nextFrame += 1.0 / kFramesPerSecond;
      const double now = static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond;
      if (now < nextFrame) {
        SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000.0));
      } else if (now - nextFrame > 0.25) {
        nextFrame = now;  // far behind: start the pacing afresh, as the game's window does
      }
    }
    std::printf("boxes %zu names %zu particles %zu frames %ld\n", frame.boxes, frame.names, picture.particles.size(),
                frames);
  }
  TTF_Quit();
  SDL_Quit();
  return status;
}
