// plain-boxes --window WxH DUMP
//
// The yardstick tools/measure-window sets beside the game's window: the picture of one
// `toyshop-sim` dump drawn the way a plain SDL2 program would draw it, so that what the game
// spends per frame can be compared with what the same picture costs without an engine.
//
// Every shown node of the dump with a box of some size is drawn as a texture of that size, made
// once: a light fill and a darker rim, as the window draws a missing image. Each box has a
// texture of its own, as each of the window's boxes shows a name of its own. A particle system
// has no box; it is drawn as the window draws one, a ring of sixteen twelve-sided sparks around
// its position, untextured and blended, in one call. A node counts as shown when the dump has it
// visible, not wholly transparent, and of a kind that draws (scenes, layers and plain nodes do
// not). Each frame clears the window, draws every shown node in the dump's order, blended, and
// presents; 60 frames a second, paced as the game's window paces them (a sleep until the next
// frame is due).
//
// SIGUSR1 starts the frame count afresh; at SIGTERM (or when the window is closed) the program
// prints `boxes B sparks S frames F`, F the frames presented since the last SIGUSR1 (or the
// start).
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"

namespace {

constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;
constexpr double kFramesPerSecond = 60.0;
constexpr int kRimPixels = 1;
// A burst as the window draws it, at the middle of its cycle (design units).
constexpr int kSparks = 16;
constexpr int kSparkCorners = 12;
constexpr float kSparkReach = 38;
constexpr float kSparkRadius = 3.75f;
constexpr SDL_Color kSparkColour{255, 200, 80, 128};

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
      "  draws the boxes and bursts of a toyshop-sim dump as a plain SDL2 program, 60 frames a second;\n"
      "  SIGUSR1 restarts the frame count, SIGTERM prints `boxes B sparks S frames F` and ends\n";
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

// One shown node: a box, or a burst around (x, y).
struct Shown {
  bool burst = false;
  float x = 0, y = 0, w = 0, h = 0;  // design units, origin bottom left
};

std::optional<std::string> field(const std::string& line, const std::string& key) {
  const auto at = line.find(" " + key + "=");
  if (at == std::string::npos) return std::nullopt;
  const auto start = at + key.size() + 2;
  return line.substr(start, line.find(' ', start) - start);
}

// The numbers of a field such as `box=X,Y,W,H`, when it holds exactly N of them.
template <std::size_t N>
std::optional<std::array<float, N>> numbers(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::array<float, N> v{};
  std::string_view rest = *text;
  for (std::size_t i = 0; i < N; ++i) {
    const auto comma = rest.find(',');
    const auto n = cli::number<float>(rest.substr(0, comma));
    if (!n || (comma == std::string_view::npos) != (i + 1 == N)) return std::nullopt;
    v[i] = *n;
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return v;
}

// `TIME node DEPTH KIND NAME tag=... world=X,Y ... visible=V opacity=O box=X,Y,W,H ...`
std::vector<Shown> shownNodes(std::istream& in) {
  std::vector<Shown> nodes;
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(" node ");
    if (at == std::string::npos) continue;
    const std::string_view rest = std::string_view(line).substr(at + 6);
    const auto afterDepth = rest.find(' ');
    if (afterDepth == std::string_view::npos || !cli::number<int>(rest.substr(0, afterDepth))) continue;
    const std::string k(rest.substr(afterDepth + 1, rest.find(' ', afterDepth + 1) - (afterDepth + 1)));
    if (k.empty() || k == "Scene" || k == "Layer" || k == "Node") continue;
    if (field(line, "visible") != "1" || field(line, "opacity") == "0") continue;
    Shown n;
    if (k == "Particles") {
      if (const auto world = numbers<2>(field(line, "world"))) {
        n.burst = true;
        n.x = (*world)[0];
        n.y = (*world)[1];
        nodes.push_back(n);
      }
      continue;
    }
    const auto box = numbers<4>(field(line, "box"));
    if (!box) continue;
    n.x = (*box)[0];
    n.y = (*box)[1];
    n.w = (*box)[2];
    n.h = (*box)[3];
    if (n.w > 0 && n.h > 0) nodes.push_back(n);
  }
  return nodes;
}

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// A box's picture: a light fill and a rim, like a missing image in the game.
TexturePtr boxTexture(SDL_Renderer* renderer, int w, int h, std::size_t index) {
  std::unique_ptr<SDL_Surface, SurfaceDeleter> s{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)};
  if (!s) return nullptr;
  const auto shade = static_cast<Uint8>(150 + (index * 37) % 100);
  SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 90, 90, 90, 255));
  const SDL_Rect inner{kRimPixels, kRimPixels, std::max(0, w - 2 * kRimPixels), std::max(0, h - 2 * kRimPixels)};
  SDL_FillRect(s.get(), &inner, SDL_MapRGBA(s->format, shade, 255 - shade / 2, 200, 255));
  TexturePtr t{SDL_CreateTextureFromSurface(renderer, s.get())};
  if (t) SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  return t;
}

// What one shown node draws each frame: a texture over a rectangle, or a burst's triangles.
struct Drawn {
  TexturePtr texture;
  SDL_FRect at{};  // window pixels
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

Drawn burst(float x, float y) {  // window pixels
  Drawn d;
  for (int i = 0; i < kSparks; ++i) {
    const double a = 2.0 * 3.14159265358979323846 * i / kSparks;
    const float cx = x + kSparkReach * static_cast<float>(std::cos(a));
    const float cy = y - kSparkReach * static_cast<float>(std::sin(a));
    const int base = static_cast<int>(d.vertices.size());
    for (int c = 0; c < kSparkCorners; ++c) {
      const double t = 2.0 * 3.14159265358979323846 * c / kSparkCorners;
      d.vertices.push_back(SDL_Vertex{SDL_FPoint{cx + kSparkRadius * static_cast<float>(std::cos(t)),
                                                 cy + kSparkRadius * static_cast<float>(std::sin(t))},
                                      kSparkColour, SDL_FPoint{0, 0}});
    }
    for (int c = 1; c + 1 < kSparkCorners; ++c) d.indices.insert(d.indices.end(), {base, base + c, base + c + 1});
  }
  return d;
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
  const std::vector<Shown> nodes = shownNodes(dump);

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "plain-boxes: no display: %s\n", SDL_GetError());
    return 1;
  }
  std::signal(SIGUSR1, onRestart);
  int status = 0;
  {
    std::unique_ptr<SDL_Window, WindowDeleter> window{
        SDL_CreateWindow("plain boxes", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0)};
    // Made as the game's window makes its renderer, smoothing included.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    if (window) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (window && !renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
      std::fprintf(stderr, "plain-boxes: cannot draw into a window: %s\n", SDL_GetError());
      SDL_Quit();
      return 1;
    }
    const float sx = static_cast<float>(width) / kDesignWidth;
    const float sy = static_cast<float>(height) / kDesignHeight;
    std::vector<Drawn> drawn;
    std::size_t boxes = 0;
    std::size_t sparks = 0;
    for (const Shown& n : nodes) {
      if (n.burst) {
        drawn.push_back(burst(n.x * sx, (kDesignHeight - n.y) * sy));
        sparks += kSparks;
        continue;
      }
      Drawn d;
      d.at = SDL_FRect{n.x * sx, (kDesignHeight - n.y - n.h) * sy, n.w * sx, n.h * sy};
      const int tw = std::max(1, static_cast<int>(d.at.w + 0.5f));
      const int th = std::max(1, static_cast<int>(d.at.h + 0.5f));
      d.texture = boxTexture(renderer.get(), tw, th, boxes++);
      if (!d.texture) {
        std::fprintf(stderr, "plain-boxes: no %dx%d texture: %s\n", tw, th, SDL_GetError());
        status = 1;
        break;
      }
      drawn.push_back(std::move(d));
    }

    long frames = 0;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    double nextFrame = static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond;
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    for (bool quit = status != 0; !quit;) {
      for (SDL_Event e; SDL_PollEvent(&e);) quit = quit || e.type == SDL_QUIT;
      if (restartCount) {
        restartCount = 0;
        frames = 0;
      }
      SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
      SDL_RenderClear(renderer.get());
      for (const Drawn& d : drawn) {
        if (d.texture) {
          SDL_RenderCopyF(renderer.get(), d.texture.get(), nullptr, &d.at);
        } else {
          SDL_RenderGeometry(renderer.get(), nullptr, d.vertices.data(), static_cast<int>(d.vertices.size()),
                             d.indices.data(), static_cast<int>(d.indices.size()));
        }
      }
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
    std::printf("boxes %zu sparks %zu frames %ld\n", boxes, sparks, frames);
  }
  SDL_Quit();
  return status;
}
