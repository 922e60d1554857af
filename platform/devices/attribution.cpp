/*
 * Stores tracked events as numbered JSON lines in an outbox file and, when an endpoint is
 * configured, posts them there in batches. TrackEvent only queues in memory; the worker thread in
 * Run appends the queue to the file, then hands a batch to the main thread's queue, from which
 * WebFetch posts it and OnPosted takes the result. A delivery mark in a second file lets
 * OpenOutbox pick up undelivered lines after a restart. Queues, flags and retry times pass between
 * the threads under mu_. Nothing is written until Start has run with a data folder.
 */
#include "platform/devices/attribution.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/core/files.h"
#include "platform/core/json_util.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/web_fetch.h"

namespace rr {

namespace {

using Clock = std::chrono::steady_clock;

// One event as one outbox line. Line breaks inside strings are escaped by the JSON writer, so a
// newline can only end a record, which is what OpenOutbox splits on.
std::string LineOf(uint64_t seq, const std::string& time, const std::string& event, const std::string& token,
                   const AttributionParams& params) {
  nlohmann::ordered_json j;
  j["seq"] = seq;
  j["time"] = time;
  j["event"] = event;
  j["token"] = token;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // Each parameter becomes a [key, value] array, not an object member, so order and repeated keys
  // would survive.
  for (const auto& [k, v] : params) list.push_back({k, v});
  j["params"] = std::move(list);
  // The replace handler puts a substitute character for invalid UTF-8; the default one would throw
  // on the worker thread.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Whole write with O_APPEND, then flushed to the disk: a returned true survives a crash.
bool AppendAll(const std::string& path, const std::string& bytes, std::string* why) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal can interrupt the call before it writes a byte, which is no failure. A short write
    // is handled by the loop, which goes on from done.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *why = std::strerror(errno);
      ::close(fd);
      return false;
    }
    done += size_t(n);
  }
  bool synced = ::fdatasync(fd) == 0;
  if (!synced) *why = std::strerror(errno);
  ::close(fd);
  return synced;
}

}  // namespace

AttributionSdk::AttributionSdk() = default;

AttributionSdk::~AttributionSdk() {
  // Expires the weak pointers held by closures still queued, so they return before touching this
  // object.
  alive_.reset();
  {
    std::lock_guard lock(mu_);
    // Set under the lock so that the worker cannot check the flag, miss the notification and then
    // sleep, which would leave join waiting.
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void AttributionSdk::SetRetryDelays(double firstSeconds, double maxSeconds) {
  std::lock_guard lock(mu_);
  retryFirst_ = firstSeconds;
  retryMax_ = maxSeconds;
}

void AttributionSdk::SetRequestTimeoutMs(long ms) {
  std::lock_guard lock(mu_);
  timeoutMs_ = ms;
}

std::string AttributionSdk::OutboxPath() const { return folder_.empty() ? "" : folder_ + "/" + kOutboxName; }

uint64_t AttributionSdk::DeliveredThrough() const {
  std::lock_guard lock(mu_);
  return delivered_;
}

int AttributionSdk::PostsFinished() const {
  std::lock_guard lock(mu_);
  return postsFinished_;
}

int AttributionSdk::PostsInFlight() const {
  std::lock_guard lock(mu_);
  return inFlight_ ? 1 : 0;
}

void AttributionSdk::Start(const AttributionConfig& config) {
  if (started_) return;
  Engine* e = Engine::Current();
  if (!e) return;
  config_ = config;
  queue_ = &e->MainThread();
  // Set before the folder check: without a data folder the SDK counts as started with an empty
  // folder_, and TrackEvent then drops events instead of piling them up.
  started_ = true;
  if (Files::DataFolder().empty()) {
    Log::Error("attribution: no data folder, so tracked events are not kept");
    return;
  }
  folder_ = Files::DataFolder() + "/" + kFolder;
  if (handlers_.log && config_.verboseLog)
    handlers_.log("attribution: " + config_.environment + " environment, outbox " + OutboxPath() +
                  (config_.endpoint.empty() ? ", no collector" : ", posting to the collector"));
  // Started last, because the worker reads config_, folder_ and queue_ without taking the lock.
  worker_ = std::thread([this] { Run(); });
}

void AttributionSdk::TrackEvent(const std::string& eventName, const std::string& token, AttributionParams params) {
  // Events tracked before Start wait for it, as the SDK buffers them.
  if (started_ && folder_.empty()) return;
  Engine* e = Engine::Current();
  // Taken at the call, so the line tells when the event happened even if it is written much later.
  // It is empty when no engine is current.
  std::string time = e ? e->Clock().Now().ToString() : "";
  {
    std::lock_guard lock(mu_);
    incoming_.push_back({std::move(time), eventName, token, std::move(params)});
  }
  wake_.notify_one();
}

// Waits for the disk, not for delivery. writing_ covers the batch the worker has already taken out
// of incoming_. A failing disk or a shutdown ends the wait too, so the caller is not held for
// good.
void AttributionSdk::Flush() {
  std::unique_lock lock(mu_);
  if (!worker_.joinable()) return;
  written_.wait(lock, [this] { return (incoming_.empty() && writing_ == 0) || writeFailing_ || stopping_; });
}

// Takes a pointer to the member so that the handler is looked up when the queue runs the closure,
// not on the worker thread that asked for the report.
void AttributionSdk::PostReport(Report Handlers::*which, std::string message) {
  if (!queue_) return;
  std::weak_ptr<int> alive = alive_;
  queue_->Post([this, alive, which, message = std::move(message)] {
    if (alive.expired()) return;
    if (const Report& r = handlers_.*which) r(message);
  });
}

void AttributionSdk::OpenOutbox() {
  bool ok = Files::MakeDirs(folder_);
  std::string why = "the folder cannot be made";
  if (ok) {
    if (std::optional<std::string> mark = Files::ReadFile(folder_ + "/" + kDeliveredName)) {
      // A parse failure becomes JSON null, which the object check below turns away.
      auto j = ParseJson(*mark, kDeliveredName, nullptr).value_or(nullptr);
      if (j.is_object() && j.contains("delivered_through") && j["delivered_through"].is_number_unsigned())
        delivered_ = j["delivered_through"].get<uint64_t>();
      else
        Log::Error("attribution: " + std::string(kDeliveredName) + " is unreadable; pending events may be sent again");
    }
    uint64_t highest = delivered_;
    if (std::optional<std::string> box = Files::ReadFile(OutboxPath())) {
      size_t start = 0;
      while (start < box->size()) {
        size_t end = box->find('\n', start);
        if (end == std::string::npos) end = box->size();
        std::string text = box->substr(start, end - start);
        start = end + 1;
        if (text.empty()) continue;
        auto j = ParseJson(text, "outbox", nullptr).value_or(nullptr);
        if (!j.is_object() || !j.contains("seq") || !j["seq"].is_number_unsigned()) continue;  // a torn line
        uint64_t seq = j["seq"].get<uint64_t>();
        highest = std::max(highest, seq);
        if (seq > delivered_) unsent_.push_back({seq, std::move(text)});
      }
      // A crash in the middle of a line leaves it unfinished: start the next one on a line of its own.
      if (!box->empty() && box->back() != '\n') ok = AppendAll(OutboxPath(), "\n", &why);
    }
    // Sending and acknowledging work by "everything up to this number", so the queue must be in
    // ascending order.
    std::sort(unsent_.begin(), unsent_.end(), [](const Line& a, const Line& b) { return a.seq < b.seq; });
    nextSeq_ = highest + 1;
  }
  if (ok)
    PostReport(&Handlers::sessionSuccess, "session started");
  else
    PostReport(&Handlers::sessionFailure, "the outbox cannot be written: " + why);
}

// Writes the whole batch with one append. On failure batch is left intact for Run to put back, and
// nextSeq_ does not move, so the retry uses the same numbers. From nextSeq_ 8, three events take
// 8, 9 and 10, and success leaves 11.
bool AttributionSdk::Append(std::deque<Pending>& batch) {
  std::string bytes;
  std::vector<Line> lines;
  uint64_t seq = nextSeq_;
  for (const Pending& p : batch) {
    lines.push_back({seq, LineOf(seq, p.time, p.event, p.token, p.params)});
    bytes += lines.back().text;
    bytes += '\n';
    ++seq;
  }
  std::string why;
  if (!AppendAll(OutboxPath(), bytes, &why)) {
    bool first = false;
    {
      std::lock_guard lock(mu_);
      first = !writeFailing_;
      writeFailing_ = true;
    }
    // One line per stretch of failures; the events wait in memory for the next try.
    if (first) Log::Error("attribution: cannot write " + OutboxPath() + ": " + why + "; events wait in memory");
    PostReport(&Handlers::eventFailure, std::to_string(batch.size()) + " event(s) not stored: " + why);
    return false;
  }
  std::lock_guard lock(mu_);
  writeFailing_ = false;
  nextSeq_ = seq;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Without a collector, storing is the final success. Otherwise the line waits in unsent_ and
    // OnPosted reports the success.
    if (config_.endpoint.empty()) {
      PostReport(&Handlers::eventSuccess, batch[i].event + " stored as #" + std::to_string(lines[i].seq));
    } else {
      unsent_.push_back(std::move(lines[i]));
    }
  }
  return true;
}

// Replaces the mark file atomically. Losing this write costs repeated sending, not events, as the
// lines are still in the outbox.
void AttributionSdk::SaveDelivered(uint64_t through) {
  nlohmann::json j = {{"delivered_through", through}};
  if (!Files::WriteFileAtomic(folder_ + "/" + kDeliveredName, j.dump()))
    Log::Error("attribution: the delivery mark was not saved; the last batch may be sent again after a restart");
}

// Call with the lock held; it is released around the queue call and held again on return. Lines
// are copied, not removed, so a failed post leaves them in unsent_ for the next try. inFlight_
// keeps it to one batch at a time.
void AttributionSdk::MaybeSend(std::unique_lock<std::mutex>& lock) {
  if (config_.endpoint.empty() || inFlight_ || unsent_.empty() || stopping_ || Clock::now() < nextTry_) return;
  std::string body;
  size_t count = 0;
  uint64_t through = 0;
  for (const Line& l : unsent_) {
    if (count == kBatchLines) break;
    body += l.text;
    body += '\n';
    through = l.seq;
    ++count;
  }
  inFlight_ = true;
  WebLimits limits;
  limits.maxBytes = 64 * 1024;
  // Connecting gets at most five seconds and never more than the whole request: a timeout of 3000
  // gives 3000, one of 20000 gives 5000.
  limits.connectTimeoutMs = std::min(timeoutMs_, 5000L);
  limits.totalTimeoutMs = timeoutMs_;
  std::string url = config_.endpoint;
  std::weak_ptr<int> alive = alive_;
  lock.unlock();
  queue_->Post([this, alive, url, body = std::move(body), limits, through, count]() mutable {
    Engine* e = Engine::Current();
    if (alive.expired() || !e) return;
    e->Get<WebFetch>().Post(url, std::move(body), "application/x-ndjson", limits,
                            [this, alive, through, count](WebResult r) {
                              if (!alive.expired()) OnPosted(through, count, r.ok, r.error);
                            });
  });
  lock.lock();
}

void AttributionSdk::OnPosted(uint64_t through, size_t count, bool ok, const std::string& error) {
  double wait = 0;
  {
    std::lock_guard lock(mu_);
    inFlight_ = false;
    ++postsFinished_;
    if (ok) {
      while (!unsent_.empty() && unsent_.front().seq <= through) unsent_.pop_front();
      delivered_ = std::max(delivered_, through);
      failures_ = 0;
      nextTry_ = Clock::now();
    } else {
      ++failures_;
      // Doubles with each failure in a row up to the maximum: a first delay of 5 and a maximum of
      // 60 give 5, 10, 20, 40, 60. The exponent stops at 20 to keep the power bounded.
      wait = std::min(retryMax_, retryFirst_ * std::pow(2.0, std::min(failures_ - 1, 20)));
      nextTry_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
    }
    // Only a flag here; the worker writes the mark file, so this thread does no disk work for it.
    saveDelivered_ = ok;
  }
  wake_.notify_one();
  // Counted back from the last number, for consecutive lines: through 12 with count 5 gives
  // #8-#12.
  uint64_t first = through + 1 - count;
  std::string span = std::to_string(count) + " event(s) #" + std::to_string(first) + "-#" + std::to_string(through);
  if (ok) {
    if (const Report& r = handlers_.eventSuccess) r(span + " delivered");
  } else if (const Report& r = handlers_.eventFailure) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", wait);
    r(span + " not delivered (" + error + "); next try in " + buf + " s");
  }
}

void AttributionSdk::Run() {
  OpenOutbox();
  std::unique_lock lock(mu_);
  for (;;) {
    auto ready = [this] {
      // The same conditions as in MaybeSend. If they differ, the loop could spin without sending
      // or sleep with a batch due.
      bool canSend = !config_.endpoint.empty() && !inFlight_ && !unsent_.empty() && Clock::now() >= nextTry_;
      return stopping_ || (!incoming_.empty() && !writeFailing_) || saveDelivered_ || canSend;
    };
    if (!ready()) {
      // While writes fail, events wait for a retry after at most five seconds; a notification
      // brings it sooner. An early wake does no harm, since each step below checks its own
      // condition.
      if (writeFailing_ && !incoming_.empty())
        wake_.wait_for(lock, std::chrono::seconds(5));
      else if (!config_.endpoint.empty() && !inFlight_ && !unsent_.empty())
        wake_.wait_until(lock, nextTry_);
      else
        wake_.wait(lock);
    }
    if (!incoming_.empty()) {
      std::deque<Pending> batch;
      batch.swap(incoming_);
      // Set before the lock is let go, so that Flush does not take the emptied incoming_ for
      // finished work.
      writing_ = batch.size();
      lock.unlock();
      bool ok = Append(batch);
      lock.lock();
      if (!ok) {
        // Back in front of anything that came meanwhile, in the order tracked.
        incoming_.insert(incoming_.begin(), std::make_move_iterator(batch.begin()),
                         std::make_move_iterator(batch.end()));
      }
      writing_ = 0;
      written_.notify_all();
    }
    if (saveDelivered_) {
      saveDelivered_ = false;
      uint64_t through = delivered_;
      lock.unlock();
      SaveDelivered(through);
      lock.lock();
    }
    // Checked after the write, so events still queued at shutdown get one attempt. If that fails
    // the thread ends anyway instead of blocking the destructor.
    if (stopping_ && (incoming_.empty() || writeFailing_)) break;
    MaybeSend(lock);
  }
  written_.notify_all();
}

}  // namespace rr
