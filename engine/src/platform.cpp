/*
 * Turns values into text without keeping any state: priority names, floats, and two kinds of
 * escaped string, one cut to a limit and one whole.
 */
#include "engine/platform.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace engine {

const char* logPriorityName(LogPriority p) {
  switch (p) {
    case LogPriority::Verbose: return "verbose";
    case LogPriority::Debug: return "debug";
    case LogPriority::Info: return "info";
    case LogPriority::Warn: return "warn";
    case LogPriority::Error: return "error";
  }
  return "unknown";
}

std::string echoed(std::string_view text) {
  // The limit counts input bytes, not output: 200 unprintable ones grow to 800 characters before
  // the cut note.
  constexpr std::size_t kEchoBytes = 200;
  std::string out;
  const std::size_t shown = std::min(text.size(), kEchoBytes);
  for (const char ch : text.substr(0, shown)) {
    // Where char is signed, byte 0xe9 would otherwise widen to a negative int and format as
    // ffffffe9.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7f) {
      out += ch;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  if (shown < text.size()) out += "... (cut, " + std::to_string(text.size()) + " bytes)";
  return out;
}

std::string formatFloat(float v) {
  // The plain overload gives the shortest text that parses back to exactly v, choosing fixed
  // notation unless scientific is shorter (so 100 stays "100").
  char buf[64];
  // to_chars writes no terminator, so res.ptr marks the end of the text.
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Other control bytes and non-ASCII bytes pass through unchanged, unlike in echoed.
std::string quoted(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c; break;
    }
  }
  out += '"';
  return out;
}

}  // namespace engine
