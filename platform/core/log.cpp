/*
 * Writes each log line to stderr and an optional file, then hands it to the registered sinks. All
 * entry points end in the Write that takes a head and a tail, and they share one LogState guarded
 * by its mutex. Sinks are called after the mutex is released. LogCapture is such a sink,
 * registered for as long as it lives.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace rr {
namespace {
struct LogState {
  std::mutex mu;
  std::FILE* file = nullptr;
  bool echo = true;
  int nextSink = 1;
  std::map<int, Log::Sink> sinks;
};
// Built on first use, so a line logged while other statics are still being initialised finds a
// working state.
LogState& State() {
  static LogState s;
  return s;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
    default:
      return "";
  }
}
}  // namespace

void Log::Info(std::string_view t) { Write(LogLevel::Info, t); }
void Log::Warning(std::string_view t) { Write(LogLevel::Warning, t); }
void Log::Error(std::string_view t) { Write(LogLevel::Error, t); }

void Log::Info(std::string_view head, std::string_view tail) { Write(LogLevel::Info, head, tail); }
void Log::Write(LogLevel level, std::string_view text) { Write(level, text, ""); }

void Log::Write(LogLevel level, std::string_view head, std::string_view tail) {
  LogState& s = State();
  std::map<int, Sink> sinks;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    if (s.echo)
      std::fprintf(stderr, "%s%.*s%.*s\n", Prefix(level), int(head.size()), head.data(), int(tail.size()), tail.data());
    if (s.file) {
      std::fprintf(s.file, "%s%.*s%.*s\n", Prefix(level), int(head.size()), head.data(), int(tail.size()), tail.data());
      std::fflush(s.file);
    }
    // The copy lets sinks run without the lock. The mutex is not recursive, so a sink that logged
    // or removed itself while it was held would deadlock.
    sinks = s.sinks;
  }
  // The joined string is built only when a sink will read it.
  if (sinks.empty()) return;
  LogLine line{level, std::string(head)};
  line.text.append(tail);
  for (auto& [id, sink] : sinks) sink(line);
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mu);
  // A new file replaces the one before it. If opening fails, `file` stays null and lines go on to
  // stderr and the sinks only.
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mu);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetEcho(bool toStderr) {
  std::lock_guard<std::mutex> lock(State().mu);
  State().echo = toStderr;
}

int Log::AddSink(Sink sink) {
  std::lock_guard<std::mutex> lock(State().mu);
  // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
  // sink.
  int id = State().nextSink++;
  State().sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard<std::mutex> lock(State().mu);
  State().sinks.erase(id);
}

LogCapture::LogCapture() : sink_(Log::AddSink([this](const LogLine& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

int LogCapture::Count(std::string_view needle, LogLevel level) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.level == level && l.text.find(needle) != std::string::npos) ++n;
  return n;
}
int LogCapture::Count(std::string_view needle) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.text.find(needle) != std::string::npos) ++n;
  return n;
}
std::string LogCapture::Dump() const {
  std::string out;
  for (auto& l : lines_) out += std::string(Prefix(l.level)) + l.text + "\n";
  return out;
}

}  // namespace rr
