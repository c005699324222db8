/*
 * Turns a program's table of options into a reading of its words and into its usage text. The
 * parser matches a word to a row by exact name and hands the value to that row's reader, which
 * writes straight into the caller's variable. An empty string means success all the way through,
 * and any other string is the reason that ends the reading. Targets set before a mistake keep
 * their new values.
 */
#include "cli/cli.h"

#include <algorithm>

namespace cli {

namespace {

std::string label(const Option& o) { return o.value.empty() ? o.name : o.name + " " + o.value; }

// A lone "-" is too short to count and stays positional, while "-5" counts as an option.
bool looksLikeAnOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

}  // namespace

bool asksForHelp(const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(), [](const std::string& w) { return w == "-h" || w == "--help"; });
}

std::string parse(const Program& program, const std::vector<std::string>& words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const auto row = std::find_if(program.options.begin(), program.options.end(),
                                  [&word](const Option& o) { return o.name == word; });
    std::string reason;
    if (row == program.options.end()) {
      if (looksLikeAnOption(word)) {
        reason = "unknown option '" + word + "'";
      } else if (!program.positional) {
        reason = "unexpected argument '" + word + "'";
      } else {
        reason = program.positional(word);
      }
    } else if (row->value.empty()) {
      reason = row->read(std::string());
    } else if (i + 1 == words.size()) {
      reason = word + " needs a value";
    } else {
      // Stepping past the value here keeps the loop from reading it again as an option or a
      // positional.
      reason = row->read(words[++i]);
    }
    if (!reason.empty()) return reason;
  }
  return {};
}

std::string usage(const Program& program) {
  std::size_t width = 0;
  for (const Option& o : program.options) width = std::max(width, label(o).size());
  std::string text = program.summary;
  for (const Option& o : program.options) {
    const std::string l = label(o);
    // With labels of 12 and 2 characters, the shorter gets 12 - 2 + 2 = 12 spaces, so both helps
    // start in one column.
    text += "  " + l + std::string(width - l.size() + 2, ' ') + o.help + '\n';
  }
  return text;
}

std::string refusal(const std::string& name, const std::string& wants, const std::string& word) {
  return name + " wants " + wants + ", got '" + word + "'";
}

Option flag(std::string name, bool& on, std::string help) {
  return {std::move(name), {}, std::move(help), [&on](const std::string&) {
            on = true;
            return std::string();
          }};
}

Option size(std::string name, std::string value, int& width, int& height, std::string wants, std::string help,
            int maxSide) {
  // The reader copies the name because the row below moves the original away.
  Reader read = [&width, &height, name, wants, maxSide](const std::string& word) -> std::string {
    const auto x = word.find('x');
    const auto side = [&](std::string_view part) {
      const std::optional<int> v = number<int>(part);
      return v && *v >= 1 && *v <= maxSide ? v : std::nullopt;
    };
    const std::optional<int> w = x == std::string::npos ? std::nullopt : side(std::string_view(word).substr(0, x));
    // Splitting at the first 'x' leaves "600x2" as the height of "800x600x2", which is no number
    // and is refused.
    const std::optional<int> h = x == std::string::npos ? std::nullopt : side(std::string_view(word).substr(x + 1));
    // Both sides are checked before either target is written, so a refusal leaves the old size
    // whole.
    if (!w || !h) return refusal(name, wants, word);
    width = *w;
    height = *h;
    return {};
  };
  return {std::move(name), std::move(value), std::move(help), std::move(read)};
}

}  // namespace cli
