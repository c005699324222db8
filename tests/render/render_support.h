// Shared set-up for the renderer and desktop-runner tests: a scratch asset folder, an engine
// over it with the game's design resolution, and pictures read back for probing.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "engine/temp_folder.h"
#include "headless/headless.h"

namespace render_test {

inline constexpr float kDesignWidth = 768;
inline constexpr float kDesignHeight = 1024;

inline void writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// `p` as one word of a shell command line, whatever it holds.
inline std::string shellQuoted(const std::filesystem::path& p) {
  std::string quoted = "'";
  for (const char c : p.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The program's full path when it is on PATH, else empty.
inline std::filesystem::path onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string d; std::getline(dirs, d, ':');) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::path(d) / program;
    if (!d.empty() && std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

// Whether a missing window tool fails the windowed tests instead of skipping them: where CI
// runs (CI set, as CI services do) or where TOYSHOP_REQUIRE_XVFB is set, a machine without
// them is a broken set-up, and skipped tests there would pass without a window ever opened.
inline bool windowToolsRequired() {
  for (const char* name : {"CI", "TOYSHOP_REQUIRE_XVFB"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && *v != '\0' && std::string(v) != "0" && std::string(v) != "false") return true;
  }
  return false;
}

// The full path of a program the windowed tests need (xvfb-run, xdotool), or empty: then the
// calling test has been marked skipped, or failed where the tools are required, and is to
// return at once.
inline std::filesystem::path windowTool(const std::string& program, const std::string& debianPackages) {
  std::filesystem::path p = onPath(program);
  if (!p.empty()) return p;
  const std::string missing = program + " is not installed (Debian: " + debianPackages + ")";
  if (windowToolsRequired()) {
    ADD_FAILURE() << missing << ", and CI or TOYSHOP_REQUIRE_XVFB asks for the windowed tests to run";
  } else {
    [&missing] { GTEST_SKIP() << missing << ", so the windowed test cannot run"; }();
  }
  return p;
}
inline std::filesystem::path xvfbRun() { return windowTool("xvfb-run", "xvfb xauth"); }

// Runs a shell command line with its output (both streams) going to `log`; the exit status.
inline int runLogged(const std::string& command, const std::filesystem::path& log) {
  const std::string line = command + " > '" + log.string() + "' 2>&1";
  const int status = std::system(line.c_str());
  return status == -1 ? -1 : WEXITSTATUS(status);
}

// The window needs a display; Xvfb stands in for one. Every run gets its own server number.
// In a sanitizer build the leak check is off for windowed runs only: the X, GL and D-Bus
// libraries keep what they allocate until the process ends. Every other check stays on.
// The same holds for SDL's off-screen driver: windowedAsanOptions() is the variable to put
// before such a run.
inline std::string windowedAsanOptions() {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return "ASAN_OPTIONS='" + std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0'";
}
inline std::string underXvfb(const std::filesystem::path& xvfbRun, const std::string& command) {
  return "env " + windowedAsanOptions() + " '" + xvfbRun.string() + "' -a -s '-screen 0 1280x1024x24' " + command;
}

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};
inline Rgb rgb(engine::Color3B c) { return Rgb{c.r, c.g, c.b}; }
inline std::string str(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}
inline bool near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A PNG read back as RGBA bytes.
class Picture {
 public:
  static std::optional<Picture> load(const std::filesystem::path& file) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return std::nullopt;
    return Picture(rgba);
  }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb at(int x, int y) const {
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return Rgb{p[0], p[1], p[2]};
  }
  // The pixel under a design-space point (origin bottom left), the design space stretched
  // over the whole picture.
  Rgb atDesign(engine::Vec2 p) const {
    const int x = static_cast<int>(p.x * static_cast<float>(width()) / kDesignWidth);
    const int y = static_cast<int>((kDesignHeight - p.y) * static_cast<float>(height()) / kDesignHeight);
    return at(std::clamp(x, 0, width() - 1), std::clamp(y, 0, height() - 1));
  }
  // How many pixels of a design-space rectangle satisfy `pred`.
  template <class Pred>
  int countInDesign(const engine::Rect& r, Pred pred) const {
    const float sx = static_cast<float>(width()) / kDesignWidth;
    const float sy = static_cast<float>(height()) / kDesignHeight;
    const int x0 = std::max(0, static_cast<int>(r.minX() * sx));
    const int x1 = std::min(width(), static_cast<int>(r.maxX() * sx));
    const int y0 = std::max(0, static_cast<int>((kDesignHeight - r.maxY()) * sy));
    const int y1 = std::min(height(), static_cast<int>((kDesignHeight - r.minY()) * sy));
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += pred(at(x, y)) ? 1 : 0;
    }
    return n;
  }

 private:
  struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  explicit Picture(SDL_Surface* s) : surface_(s, Free{}) {}
  std::shared_ptr<SDL_Surface> surface_;
};

// Writes a PNG of w x h pixels whose left half is `left` and right half `right`.
inline bool writeTwoColourPng(const std::filesystem::path& file, int w, int h, Rgb left, Rgb right) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  auto* bytes = static_cast<std::uint8_t*>(s->pixels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgb c = x < w / 2 ? left : right;
      std::uint8_t* p = bytes + y * s->pitch + x * 4;
      p[0] = static_cast<std::uint8_t>(c.r);
      p[1] = static_cast<std::uint8_t>(c.g);
      p[2] = static_cast<std::uint8_t>(c.b);
      p[3] = 255;
    }
  }
  const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// An engine on the headless backends over `assets`, with the game's design resolution.
inline std::unique_ptr<engine::Engine> makeEngine(const std::filesystem::path& assets) {
  engine::EngineConfig config;
  config.assetRoot = assets;
  headless::makeConfig({}, config);
  auto e = std::make_unique<engine::Engine>(std::move(config));
  e->view().setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::FitPolicy::ExactFit);
  return e;
}

}  // namespace render_test
