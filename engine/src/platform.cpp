#include "engine/platform.h"

#include <charconv>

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

std::string formatFloat(float v) {
  // The plain overload gives the shortest text that parses back to exactly v, choosing fixed
  // notation unless scientific is shorter (so 100 stays "100").
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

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
