/*
 * Reads replay scripts and plays them against a running engine. ParseReplay turns each line into a
 * ReplayCommand, checking words, counts and numbers up front, so that a script with a bad line
 * does not start at all. ReplayRunner then keeps a position in the list; BeforeFrame, called once
 * ahead of each frame, runs commands until one has to wait, fails or ends the replay. Failures
 * carry the file name and line number, and the first one stops the replay for good.
 */
#include "app/replay.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/game_commands.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"

namespace rr {
namespace {

// %g drops trailing zeros, so messages say "10 s" or "0.5 s".
std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g s", s);
  return buf;
}

// Removing \r lets files with Windows line ends parse the same way.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The next word, or a "quoted text" (\" and \\ inside). False with *why on an open quote.
bool NextToken(std::string_view& rest, std::string& out, std::string* why) {
  rest = Trim(rest);
  out.clear();
  // An empty word with a true result means the end of the line. A quoted "" gives the same result,
  // so a caller that cares must look for the quote first, as Arguments does.
  if (rest.empty()) return true;
  if (rest.front() != '"') {
    size_t end = rest.find_first_of(" \t");
    out = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    return true;
  }
  for (size_t i = 1; i < rest.size(); ++i) {
    char ch = rest[i];
    if (ch == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
      out += rest[++i];
    } else if (ch == '"') {
      rest = rest.substr(i + 1);
      // A closing quote must be followed by a blank or the end of the line, so "a"b is refused
      // instead of being read as two words.
      if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') {
        *why = "text after a closing quote";
        return false;
      }
      return true;
    } else {
      out += ch;
    }
  }
  *why = "a quote is not closed";
  return false;
}

// Zero is accepted; negative, infinite or partly numeric text such as "5s" is not.
bool ParseSeconds(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && !s.empty() && std::isfinite(out) && out >= 0;
}

// Splits a command's arguments; false with *why on bad quoting or a wrong count.
bool Arguments(const std::string& word, std::string_view rest, size_t minCount, size_t maxCount,
               std::vector<std::string>& out, std::string* why) {
  out.clear();
  std::string tok;
  while (true) {
    // Looks ahead for a quote so that an empty quoted argument counts as one, while a bare empty
    // word ends the list.
    bool quoted = !Trim(rest).empty() && Trim(rest).front() == '"';
    if (!NextToken(rest, tok, why)) return false;
    if (tok.empty() && !quoted) break;
    out.push_back(tok);
  }
  if (out.size() < minCount || out.size() > maxCount) {
    *why = word + (minCount == maxCount
                       ? " takes " + std::to_string(minCount) + " argument" + (minCount == 1 ? "" : "s")
                       : " takes " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " arguments");
    return false;
  }
  return true;
}

// The parameter line is this function's own view: each NextToken call moves it forward, so after
// the command word it holds just the arguments.
bool ParseLine(std::string_view line, ReplayCommand& c, std::string* why) {
  std::string word;
  NextToken(line, word, why);
  std::vector<std::string> a;
  if (word == "tap") {
    c.kind = ReplayCommand::Kind::Tap;
    if (!Arguments(word, line, 1, 1, a, why)) return false;
    c.arg = a[0];
  } else if (word == "wait") {
    c.kind = ReplayCommand::Kind::Wait;
    if (!Arguments(word, line, 1, 1, a, why)) return false;
    if (!ParseSeconds(a[0], c.seconds)) return *why = "wait needs seconds, not '" + a[0] + "'", false;
  } else if (word == "waitfor" || word == "waitview") {
    c.kind = word == "waitfor" ? ReplayCommand::Kind::WaitFor : ReplayCommand::Kind::WaitView;
    if (!Arguments(word, line, 1, 2, a, why)) return false;
    c.arg = a[0];
    c.seconds = kReplayDefaultTimeout;
    // Unlike wait, a time-out of 0 is refused.
    if (a.size() == 2 && (!ParseSeconds(a[1], c.seconds) || c.seconds <= 0))
      return *why = word + " needs a time-out in seconds, not '" + a[1] + "'", false;
  } else if (word == "check") {
    c.kind = ReplayCommand::Kind::Check;
    std::string path;
    if (!NextToken(line, path, why)) return false;
    // Unquoted text runs to the end of the line with its inner spaces, so "check Hud/Level Level
    // 3" expects "Level 3". Quotes are needed to expect an empty text or one with blanks at either
    // end.
    std::string_view text = Trim(line);
    if (path.empty() || text.empty()) return *why = "check needs a node path and the expected text", false;
    c.arg = path;
    if (text.front() == '"') {
      std::string quoted;
      if (!NextToken(text, quoted, why)) return false;
      if (!Trim(text).empty()) return *why = "check takes one quoted text", false;
      c.text = quoted;
    } else {
      c.text = std::string(text);
    }
  } else if (word == "screenshot") {
    c.kind = ReplayCommand::Kind::Screenshot;
    if (!Arguments(word, line, 1, 1, a, why)) return false;
    c.arg = a[0];
  } else if (word == "quit") {
    c.kind = ReplayCommand::Kind::Quit;
    if (!Arguments(word, line, 0, 1, a, why)) return false;
    if (!a.empty()) {
      const char* end = a[0].data() + a[0].size();
      // Without an argument the code keeps the default that ReplayCommand gives it.
      auto [p, ec] = std::from_chars(a[0].data(), end, c.code);
      if (ec != std::errc() || p != end || c.code < 0 || c.code > 255)
        return *why = "quit needs an exit code from 0 to 255, not '" + a[0] + "'", false;
    }
  } else if (word == "game") {
    c.kind = ReplayCommand::Kind::Game;
    if (!Arguments(word, line, 1, 16, a, why)) return false;
    // The name is looked up while parsing, so game commands must be registered before a script is
    // loaded. The count of 16 includes this name, which leaves up to 15 arguments.
    if (!GameCommands::Instance().Has(a[0])) return *why = "no game command '" + a[0] + "'", false;
    c.arg = a[0];
    c.args.assign(a.begin() + 1, a.end());
  } else {
    *why = "unknown command '" + word + "'";
    return false;
  }
  return true;
}

}  // namespace

std::optional<ReplayScript> ParseReplay(std::string_view text, const std::string& fileName, std::string* error) {
  ReplayScript s;
  s.file = fileName;
  int lineNo = 0;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = Trim(text.substr(0, nl));
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    // Counted before blank and comment lines are skipped, so the numbers in messages match the
    // file.
    ++lineNo;
    // A # starts a comment only at the beginning of a line; further on it is part of an argument.
    if (line.empty() || line.front() == '#') continue;
    ReplayCommand c;
    c.line = lineNo;
    std::string why;
    if (!ParseLine(line, c, &why)) {
      if (error) *error = fileName + ":" + std::to_string(lineNo) + ": " + why;
      return std::nullopt;
    }
    s.commands.push_back(std::move(c));
  }
  return s;
}

std::optional<ReplayScript> LoadReplay(const std::string& path, std::string* error) {
  std::string why;
  std::optional<std::string> text = Files::ReadFile(path, &why);
  if (!text) {
    if (error) *error = "cannot read the replay " + path + ": " + why;
    return std::nullopt;
  }
  return ParseReplay(*text, path, error);
}

std::optional<std::string> NodeText(const Node* n) {
  if (!n) return std::nullopt;
  // A Text component on the node wins over an InputField on the same node.
  if (auto* t = n->GetComponent<Text>()) return t->text;
  if (auto* f = n->GetComponent<InputField>()) return f->GetText();
  return std::nullopt;
}

ReplayRunner::ReplayRunner(ReplayScript script, ReplayHooks hooks)
    : script_(std::move(script)), hooks_(std::move(hooks)) {}

std::string ReplayRunner::Where() const {
  if (script_.commands.empty()) return script_.file;
  // Once the replay is past its last command, the last command's line is reported.
  size_t i = pc_ < script_.commands.size() ? pc_ : script_.commands.size() - 1;
  return script_.file + ":" + std::to_string(script_.commands[i].line);
}

void ReplayRunner::Fail(const ReplayCommand& c, const std::string& why) {
  state_ = State::Failed;
  error_ = script_.file + ":" + std::to_string(c.line) + ": " + why;
  Log::Error(error_);
}

// Commands that complete at once run back to back within one call: a check followed by a
// screenshot needs no frame between them. A false from Run ends the call, either because the
// command needs another frame or because state_ has changed, which the returned state tells the
// loop.
ReplayRunner::State ReplayRunner::BeforeFrame(Engine& engine) {
  while (state_ == State::Running) {
    if (pc_ >= script_.commands.size()) {
      state_ = State::Finished;
      break;
    }
    if (!Run(engine, script_.commands[pc_])) break;
    ++pc_;
    started_ = false;
  }
  return state_;
}

bool ReplayRunner::Run(Engine& engine, const ReplayCommand& c) {
  double now = engine.GetTime().unscaledTime;
  // The start time is taken on a command's first call and kept while it waits; BeforeFrame clears
  // started_ when it moves on, so each command is timed from its own start.
  if (!started_) {
    started_ = true;
    startTime_ = now;
  }
  double elapsed = now - startTime_ + 1e-6;  // frames of 1/60 s add up to a hair under a whole second
  Node* root = engine.SceneRoot();
  switch (c.kind) {
    case ReplayCommand::Kind::Tap: {
      // A tap takes two calls. The first queues it and returns false, so that a frame can route
      // it; the next call, with tap_ set, reads the outcome.
      if (!tap_) {
        Node* n = FindNodeByPath(root, c.arg);
        if (!n) return Fail(c, "tap on " + c.arg + ": no such node"), false;
        tap_ = std::make_shared<std::optional<TapResult>>();
        // The callback shares ownership of the slot, so it can write there even after tap_ has
        // been reset.
        auto slot = tap_;
        engine.Get<InputRouter>().QueueTap(n, [slot](const TapResult& r) { *slot = r; });
        return false;
      }
      std::optional<TapResult> r = *tap_;
      tap_.reset();
      // Still empty after a frame means that the router did not call back, which fails the replay
      // instead of waiting on.
      if (!r) return Fail(c, "tap on " + c.arg + ": the tap was never routed"), false;
      r->target = c.arg;
      if (!r->Reached()) return Fail(c, r->Describe()), false;
      return true;
    }
    case ReplayCommand::Kind::Wait:
      // "wait 0" completes in the call that starts it.
      return elapsed >= c.seconds;
    case ReplayCommand::Kind::WaitFor: {
      // Searched anew in each frame, since the node may be created while waiting. Success is
      // tested before the time-out, so a node that turns active in the last frame still counts.
      Node* n = FindNodeByPath(root, c.arg);
      if (n && n->ActiveInHierarchy()) return true;
      if (elapsed >= c.seconds) {
        std::string what = n ? " is there but not active" : " did not appear";
        Fail(c, "waitfor " + c.arg + what + " within " + Seconds(c.seconds));
      }
      return false;
    }
    case ReplayCommand::Kind::WaitView:
      if (!hooks_.viewOpen) return Fail(c, "waitview " + c.arg + ": no view manager in this build to ask"), false;
      if (hooks_.viewOpen(c.arg)) return true;
      if (elapsed >= c.seconds) Fail(c, "waitview " + c.arg + ": the view did not open within " + Seconds(c.seconds));
      return false;
    case ReplayCommand::Kind::Check: {
      // A check looks once and does not wait, so text that appears later needs a waitfor or wait
      // ahead of it.
      Node* n = FindNodeByPath(root, c.arg);
      if (!n) return Fail(c, "check " + c.arg + ": no such node"), false;
      std::optional<std::string> shown = NodeText(n);
      if (!shown) return Fail(c, "check " + c.arg + ": the node shows no text"), false;
      if (*shown != c.text)
        return Fail(c, "check " + c.arg + ": the text is \"" + *shown + "\", expected \"" + c.text + "\""), false;
      return true;
    }
    case ReplayCommand::Kind::Screenshot: {
      if (!hooks_.screenshot) return Fail(c, "screenshot " + c.arg + ": this run has no renderer to capture"), false;
      std::string why;
      if (!hooks_.screenshot(c.arg, &why)) return Fail(c, "screenshot " + c.arg + ": " + why), false;
      return true;
    }
    case ReplayCommand::Kind::Game: {
      std::string why;
      if (!GameCommands::Instance().Run(c.arg, c.args, &why)) return Fail(c, "game " + why), false;
      return true;
    }
    case ReplayCommand::Kind::Quit:
      // Returning false leaves the position on this command, and the Finished state ends
      // BeforeFrame. The frame loops then see the quit request and take their exit code from the
      // engine.
      exitCode_ = c.code;
      state_ = State::Finished;
      engine.RequestQuit(c.code);
      return false;
  }
  return false;
}

}  // namespace rr
