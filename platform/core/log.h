#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The engine's log: plain, warning and error lines, to stderr and (once a data folder is
// known) a log file. Tests capture lines through a sink.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  // A line given in two pieces (a name, then what became of it): written out without joining
  // them first, so a frequent line costs no string building.
  static void Info(std::string_view head, std::string_view tail);
  static void Write(LogLevel level, std::string_view head, std::string_view tail);

  // Appends every line to the file as well; returns false when it cannot be opened.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  static void SetEcho(bool toStderr);

  using Sink = std::function<void(const LogLine&)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Records every line while alive (tests read lines(), or Count("text")).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogLine>& Lines() const { return lines_; }
  int Count(std::string_view needle, LogLevel level) const;
  int Count(std::string_view needle) const;
  bool Has(std::string_view needle) const { return Count(needle) > 0; }
  void Clear() { lines_.clear(); }
  std::string Dump() const;

 private:
  std::vector<LogLine> lines_;
  int sink_;
};

}  // namespace rr
