#include "options.h"

#include "headless/asset_root.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

namespace play {

namespace {

template <class Number>
std::optional<Number> parseNumber(const std::string& word) {
  Number v{};
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, v);
  if (word.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(v)) return std::nullopt;
  }
  return v;
}

// Longer screenshots than this are a typo, not a wish (the frames run as fast as they can).
constexpr double kMaxAfterSeconds = 24.0 * 60 * 60;
constexpr double kMaxScale = 16.0;

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  bool haveAfter = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--trace") {
      o.trace = true;
      continue;
    }
    const bool takesValue = a == "--window" || a == "--scale" || a == "--assets" || a == "--store" ||
                            a == "--seed" || a == "--host-answer" || a == "--record" || a == "--replay" ||
                            a == "--screenshot" || a == "--after";
    if (!takesValue) {
      error = a.size() > 1 && a[0] == '-' ? "unknown option '" + a + "'" : "unexpected argument '" + a + "'";
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = a + " needs a value";
      return std::nullopt;
    }
    const std::string& v = args[++i];
    if (a == "--window") {
      const auto x = v.find('x');
      const auto w = x == std::string::npos ? std::nullopt : parseNumber<int>(v.substr(0, x));
      const auto h = x == std::string::npos ? std::nullopt : parseNumber<int>(v.substr(x + 1));
      if (!w || !h || *w <= 0 || *h <= 0) {
        error = "--window wants WIDTHxHEIGHT in pixels, got '" + v + "'";
        return std::nullopt;
      }
      o.width = *w;
      o.height = *h;
    } else if (a == "--scale") {
      const auto s = parseNumber<double>(v);
      if (!s || *s <= 0 || *s > kMaxScale) {
        error = "--scale wants a number above 0 and at most 16, got '" + v + "'";
        return std::nullopt;
      }
      o.scale = *s;
    } else if (a == "--seed") {
      const auto s = parseNumber<std::uint32_t>(v);
      if (!s) {
        error = "--seed wants a number from 0 to 4294967295, got '" + v + "'";
        return std::nullopt;
      }
      o.seed = *s;
    } else if (a == "--host-answer") {
      const auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--host-answer wants METHOD=TEXT, got '" + v + "'";
        return std::nullopt;
      }
      o.hostAnswers.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--after") {
      const auto s = parseNumber<double>(v);
      if (!s || *s < 0 || *s > kMaxAfterSeconds) {
        error = "--after wants seconds from 0 to a day, got '" + v + "'";
        return std::nullopt;
      }
      o.after = *s;
      haveAfter = true;
    } else {
      if (v.empty()) {
        error = a + " wants a path";
        return std::nullopt;
      }
      if (a == "--assets") o.assets = v;
      if (a == "--store") o.store = v;
      if (a == "--record") o.record = v;
      if (a == "--replay") o.replay = v;
      if (a == "--screenshot") o.screenshot = v;
    }
  }
  if (haveAfter && o.screenshot.empty()) {
    error = "--after goes with --screenshot FILE";
    return std::nullopt;
  }
  std::error_code ec;
  if (!o.assets.empty() && !std::filesystem::is_directory(o.assets, ec)) {
    error = "--assets names no folder: " + o.assets.string();
    return std::nullopt;
  }
  // A folder opens as a stream and reads as empty, so it is named apart from a missing file.
  if (!o.replay.empty() && std::filesystem::is_directory(o.replay, ec)) {
    error = "--replay wants a script file, and " + o.replay.string() + " is a folder";
    return std::nullopt;
  }
  if (!o.replay.empty() && !std::ifstream(o.replay)) {
    error = "--replay cannot read the script " + o.replay.string();
    return std::nullopt;
  }
  return o;
}

HostAnswers startingHostAnswers(const Options& options) {
  if (!options.replay.empty()) return options.hostAnswers;
  HostAnswers answers;
  for (const auto& [method, text] : HostAnswers{{"isLoadinterstitialAd", "YES"}}) {
    const bool overridden = std::any_of(options.hostAnswers.begin(), options.hostAnswers.end(),
                                        [&method](const auto& given) { return given.first == method; });
    if (!overridden) answers.emplace_back(method, text);
  }
  answers.insert(answers.end(), options.hostAnswers.begin(), options.hostAnswers.end());
  return answers;
}

std::filesystem::path defaultAssetRoot() { return headless::defaultAssetRoot(); }

std::filesystem::path defaultStorePath(const std::function<const char*(const char*)>& env) {
  const std::filesystem::path leaf = std::filesystem::path("toyshop") / "store.txt";
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules say.
  if (const char* xdg = env("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / leaf;
  }
  if (const char* home = env("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / leaf;
  }
  return {};
}

}  // namespace play
