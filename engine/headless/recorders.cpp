/*
 * Each service first keeps what it was given and then traces it, so the kept entries are there to
 * read even with an empty sink.
 */
#include "headless/recorders.h"

namespace headless {

void RecordingAnalytics::initialize(const App& app) {
  // Initialising is counted but writes no trace line.
  ++initializeCount_;
  app_ = app;
}

void RecordingAnalytics::logEvent(const std::string& name) {
  events_.add(name);
  if (trace_) trace_("event " + name);
}

void RecordingLog::write(engine::LogPriority priority, const std::string& tag, const std::string& text) {
  entries_.add(Entry{priority, tag, text});
  if (trace_) trace_(std::string("log ") + engine::logPriorityName(priority) + " " + tag + " " + text);
}

void RecordingMessageBox::show(const std::string& message, const std::string& title) {
  shown_.add(Shown{message, title});
  // Quoting keeps the message and the title apart when either contains spaces.
  if (trace_) trace_("messagebox " + engine::quoted(message) + " " + engine::quoted(title));
}

}  // namespace headless
