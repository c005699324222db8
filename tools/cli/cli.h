// The command line of the project's programs: each program gives a table of its options and
// says what its positional arguments are; one parser reads every program's words alike.
//
// The words are read in order, and the first mistake ends the reading with its reason:
//
//   --name VALUE   a value option takes the next word as it stands, even one that starts with
//                  '-' (`--store --trace` names the file "--trace"); "--name=VALUE" is no form
//                  of it, but an unknown option
//   --name         a flag takes no value
//   -h, --help     anywhere, even where a value is due, ask for the usage (asksForHelp); a
//                  program asks that before anything else and then reads nothing
//   -x, --other    any other word of two or more characters that starts with '-' is an unknown
//                  option
//   WORD           a positional argument, "-" and the empty word included, handed to the
//                  program's own reader in its place among the options
//
// An option given twice keeps what its last value says; a row that gathers its values (a
// METHOD=TEXT per use, say) gathers them in order. Each row says why it refuses a value, in the
// form "--seed wants a number from 0 to 4294967295, got 'x'", so that every program names its
// mistakes the same way; the program prints "NAME: REASON" and its usage, and exits with 2.
#pragma once

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace cli {

// Reads one word: empty when it is taken, else the reason it is refused.
using Reader = std::function<std::string(const std::string& word)>;

// One row of a program's table.
struct Option {
  std::string name;   // "--window", "-v"
  std::string value;  // what the value is called in the usage ("WxH"); empty for a flag
  std::string help;   // the row's line in the usage
  Reader read;        // the value; a flag's reader is handed the empty word
};

struct Program {
  // The usage's first lines, each ending in a line break: "usage: NAME ..." and what the
  // program does. The options' lines follow them.
  std::string summary;
  std::vector<Option> options;
  // Reads a positional argument. Unset: the program takes none, and a word that is neither an
  // option nor a value is an "unexpected argument".
  Reader positional;
};

// Whether a help word ("-h", "--help") stands anywhere among the words.
bool asksForHelp(const std::vector<std::string>& words);

// Reads the words (the command line without the program's name) through the program's table.
// Empty when every word was taken, else the reason for the first mistake. A help word is no
// option of any table: ask asksForHelp() first.
std::string parse(const Program& program, const std::vector<std::string>& words);

// The summary, then a line for each option, its help aligned with the others':
// "  --window WxH  the device's size in pixels".
std::string usage(const Program& program);

// The reason a row gives for a value it refuses: "NAME wants WANTS, got 'WORD'".
std::string refusal(const std::string& name, const std::string& wants, const std::string& word);

// A whole word read as a number, or nothing: no blank, sign '+', hexadecimal or trailing text,
// nothing out of the type's range and, for a floating-point type, nothing infinite or NaN.
template <class Number>
std::optional<Number> number(std::string_view word) {
  if (word.empty()) return std::nullopt;
  Number v{};
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, v);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(v)) return std::nullopt;
  }
  return v;
}

// --- the kinds of rows -------------------------------------------------------------------
// Each sets its target when the value is good; the target must outlive the table.

// A flag that turns `on` true.
Option flag(std::string name, bool& on, std::string help);

// A whole number from `low` to `high` (by default, the whole of the target's type).
template <class Int>
Option integer(std::string name, std::string value, Int& target, std::string wants, std::string help,
               Int low = std::numeric_limits<Int>::min(), Int high = std::numeric_limits<Int>::max()) {
  Reader read = [&target, name, wants, low, high](const std::string& word) -> std::string {
    const std::optional<Int> v = number<Int>(word);
    if (!v || *v < low || *v > high) return refusal(name, wants, word);
    target = *v;
    return {};
  };
  return {std::move(name), std::move(value), std::move(help), std::move(read)};
}

// The numbers a real value may take: `low` to `high`, both included unless `aboveLow` leaves
// `low` itself out ("above 0").
struct Range {
  double low = 0;
  double high = 0;
  bool aboveLow = false;
  bool holds(double v) const { return (aboveLow ? v > low : v >= low) && v <= high; }
};

// A real number within `range`; the target may be a double or an optional one.
template <class Real>
Option real(std::string name, std::string value, Real& target, Range range, std::string wants, std::string help) {
  Reader read = [&target, name, wants, range](const std::string& word) -> std::string {
    const std::optional<double> v = number<double>(word);
    if (!v || !range.holds(*v)) return refusal(name, wants, word);
    target = *v;
    return {};
  };
  return {std::move(name), std::move(value), std::move(help), std::move(read)};
}

// A size "WIDTHxHEIGHT" in whole pixels, each side from 1 to `maxSide`.
Option size(std::string name, std::string value, int& width, int& height, std::string wants, std::string help,
            int maxSide = std::numeric_limits<int>::max());

// Any word but the empty one (a path, a name); the target may be a string or a path. Its
// refusal is only ever of the empty word, so it says "NAME wants WANTS" alone.
template <class Text>
Option text(std::string name, std::string value, Text& target, std::string wants, std::string help) {
  Reader read = [&target, name, wants](const std::string& word) -> std::string {
    if (word.empty()) return name + " wants " + wants;
    target = word;
    return {};
  };
  return {std::move(name), std::move(value), std::move(help), std::move(read)};
}

}  // namespace cli
