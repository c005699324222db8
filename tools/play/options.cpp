/*
 * Builds one table of options that serves both the help text and the parser, and works out the
 * defaults that depend on other options or on the environment. Parsing fills an Options through
 * the table first; checks that span two options or look at the disk come after it, and the first
 * failure ends the reading with its reason. The starting host answers are then merged from the
 * finished Options, while the store path depends only on the environment reader passed in.
 */
#include "options.h"

#include "cli/cli.h"
#include "headless/asset_root.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace play {

namespace {

// Longer screenshots than this are a typo, not a wish (the frames run as fast as they can).
constexpr double kMaxAfterSeconds = 24.0 * 60 * 60;
// The refusal text of --scale spells this limit out as 16, so the two have to change together.
constexpr double kMaxScale = 16.0;

// The --host-answer reader keeps a reference to `o`, so `o` must outlive the returned program.
// `after` is kept apart from Options because its field is a plain number, which could not tell an
// unset option from a given 0.
cli::Program commandLine(Options& o, std::optional<double>& after) {
  cli::Program p;
  p.summary =
      "usage: toyshop [--window WxH] [--scale F] [--assets DIR] [--store FILE] [--seed N]\n"
      "               [--host-answer METHOD=TEXT ...] [--trace] [--record SCRIPT] [--replay SCRIPT]\n"
      "               [--screenshot FILE --after SECONDS]\n"
      "  plays the game in a window with the mouse; README.md says more of each option\n";
  p.options = {
      cli::size("--window", "WxH", o.width, o.height, "WIDTHxHEIGHT in pixels",
                "the device's size in pixels (1080x1920)"),
      cli::real("--scale", "F", o.scale, {.low = 0, .high = kMaxScale, .aboveLow = true},
                "a number above 0 and at most 16", "window pixels per device pixel (unset: fit the screen)"),
      cli::text("--assets", "DIR", o.assets, "a path", "the asset root, a folder (the source tree's Resources/)"),
      cli::text("--store", "FILE", o.store, "a path", "the saved game (in the user's data folder)"),
      cli::integer("--seed", "N", o.seed, "a number from 0 to 4294967295", "the seed of the game's random numbers (1)"),
      {.name = "--host-answer",
       .value = "METHOD=TEXT",
       .help = "what the stand-in ad service answers METHOD; once for each method",
       .read = [&o](const std::string& word) -> std::string {
         // The split is at the first '=', so "a=b=c" gives method "a" and text "b=c", and "a="
         // gives an empty text. "=b" is refused because it names no method.
         const auto eq = word.find('=');
         if (eq == std::string::npos || eq == 0) return cli::refusal("--host-answer", "METHOD=TEXT", word);
         o.hostAnswers.emplace_back(word.substr(0, eq), word.substr(eq + 1));
         return {};
       }},
      cli::flag("--trace", o.trace, "write every host call to standard error"),
      cli::text("--record", "SCRIPT", o.record, "a path", "write the session's input as a toyshop-sim script"),
      cli::text("--replay", "SCRIPT", o.replay, "a path", "play a toyshop-sim script as input"),
      cli::text("--screenshot", "FILE", o.screenshot, "a path", "write the window as a PNG after --after, and end"),
      cli::real("--after", "SECONDS", after, {.low = 0, .high = kMaxAfterSeconds}, "seconds from 0 to a day",
                "the game time the screenshot waits for"),
  };
  return p;
}

}  // namespace

std::string usage() {
  // The table needs something to refer to; nothing is parsed into these two.
  Options scratch;
  std::optional<double> after;
  return cli::usage(commandLine(scratch, after));
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  std::optional<double> after;
  error = cli::parse(commandLine(o, after), args);
  if (!error.empty()) return std::nullopt;
  // This tests whether the option was given, not its value, so a lone "--after 0" is refused too.
  if (after && o.screenshot.empty()) {
    error = "--after goes with --screenshot FILE";
    return std::nullopt;
  }
  o.after = after.value_or(0);
  std::error_code ec;
  // With an error code the test returns false instead of throwing, so a path that cannot be
  // examined gets the same message as one that is no folder.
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
  // Defaults come first and a default is dropped when its method was given: with no option the
  // result is the single YES, and with isLoadinterstitialAd=NO it is the single NO. A method given
  // twice stays in the list twice, in the order given.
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
  // An empty HOME counts as unset; otherwise the path would come out relative to the current
  // folder.
  if (const char* home = env("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / leaf;
  }
  return {};
}

}  // namespace play
