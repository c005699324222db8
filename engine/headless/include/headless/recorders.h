// The smaller headless services. Each writes its trace line and keeps what it was given, in
// order, for tests to read:
//   event NAME                    analytics
//   log PRIORITY TAG TEXT         host log (PRIORITY as engine::logPriorityName)
//   messagebox "MESSAGE" "TITLE"  native message box (texts quoted as engine::quoted)
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform.h"

namespace headless {

class RecordingAnalytics : public engine::Analytics {
 public:
  explicit RecordingAnalytics(engine::TraceSink trace) : trace_(std::move(trace)) {}
  void initialize(const App& app) override;
  void logEvent(const std::string& name) override;

  const std::vector<std::string>& events() const { return events_; }
  int initializeCount() const { return initializeCount_; }
  const App& app() const { return app_; }  // the last one initialised

 private:
  engine::TraceSink trace_;
  std::vector<std::string> events_;
  int initializeCount_ = 0;
  App app_;
};

class RecordingLog : public engine::HostLog {
 public:
  struct Entry {
    engine::LogPriority priority;
    std::string tag;
    std::string text;
  };
  explicit RecordingLog(engine::TraceSink trace) : trace_(std::move(trace)) {}
  void write(engine::LogPriority priority, const std::string& tag, const std::string& text) override;
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  engine::TraceSink trace_;
  std::vector<Entry> entries_;
};

class RecordingMessageBox : public engine::MessageBoxService {
 public:
  struct Shown {
    std::string message;
    std::string title;
  };
  explicit RecordingMessageBox(engine::TraceSink trace) : trace_(std::move(trace)) {}
  void show(const std::string& message, const std::string& title) override;
  const std::vector<Shown>& shown() const { return shown_; }

 private:
  engine::TraceSink trace_;
  std::vector<Shown> shown_;
};

}  // namespace headless
