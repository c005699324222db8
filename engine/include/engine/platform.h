// The smaller platform services: host log, analytics, random numbers, the message box and the
// trace that the simulator prints.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace engine {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };
const char* logPriorityName(LogPriority p);  // "verbose", "debug", ...

// One line per thing the game does to the platform, without the time; the runner adds it.
using TraceSink = std::function<void(const std::string& line)>;

// A float in a trace line: the shortest text that reads back as the same 32-bit float
// (0.6f prints as 0.6, not 0.600000024), so traces stay readable and compare exactly.
std::string formatFloat(float v);

// Text in double quotes for a trace line; a backslash, a double quote and a line break are
// escaped (\\, \", \n, \r) so that one thing done stays one line.
std::string quoted(const std::string& text);

// Outside input quoted in a diagnostic (a script line, an argument): its first 200 bytes, a byte
// outside printable ASCII as \xNN and a backslash doubled, with the whole length said when it
// was cut, so that a long line cannot make a long message and control bytes and terminal
// escapes reach the terminal only as text.
std::string echoed(std::string_view text);

// Analytics SDK stand-in: an app object made from the host handles, initialisation, and
// events by name without parameters.
class Analytics {
 public:
  virtual ~Analytics() = default;
  struct App {
    void* environment = nullptr;
    void* activity = nullptr;
  };
  virtual App createApp(void* environment, void* activity) { return App{environment, activity}; }
  virtual void initialize(const App&) {}
  virtual void logEvent(const std::string& name) = 0;
};

// The message box the host shows natively.
class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  virtual void show(const std::string& message, const std::string& title) = 0;
};

class HostLog {
 public:
  virtual ~HostLog() = default;
  virtual void write(LogPriority priority, const std::string& tag, const std::string& text) = 0;
};

// One seedable source behind every random number the game draws (the C library's 32-bit value and
// the draws below a bound), so that a seed replays a run exactly.
class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
  void seed(std::uint32_t s) { gen_.seed(s); }
  std::uint32_t next32() { return static_cast<std::uint32_t>(gen_()); }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
