// The smaller headless services. Each writes its trace line and keeps the last few things it
// was given, in order, for tests to read (RecentRecord):
//   event NAME                    analytics
//   log PRIORITY TAG TEXT         host log (PRIORITY as engine::logPriorityName)
//   messagebox "MESSAGE" "TITLE"  native message box (texts quoted as engine::quoted)
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform.h"
#include "headless/recent_record.h"

namespace headless {

class RecordingAnalytics : public engine::Analytics {
 public:
  explicit RecordingAnalytics(engine::TraceSink trace) : trace_(std::move(trace)) {}
  void initialize(const App& app) override;
  void logEvent(const std::string& name) override;

  std::vector<std::string> events() const { return events_.items(); }
  int initializeCount() const { return initializeCount_; }
  const App& app() const { return app_; }  // the last one initialised

 private:
  engine::TraceSink trace_;
  RecentRecord<std::string> events_;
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
  std::vector<Entry> entries() const { return entries_.items(); }

 private:
  engine::TraceSink trace_;
  RecentRecord<Entry> entries_;
};

class RecordingMessageBox : public engine::MessageBoxService {
 public:
  struct Shown {
    std::string message;
    std::string title;
  };
  explicit RecordingMessageBox(engine::TraceSink trace) : trace_(std::move(trace)) {}
  void show(const std::string& message, const std::string& title) override;
  std::vector<Shown> shown() const { return shown_.items(); }

 private:
  engine::TraceSink trace_;
  RecentRecord<Shown> shown_;
};

}  // namespace headless
