#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace rr {

class MainThreadQueue;
struct WebResult;

using AttributionParams = std::vector<std::pair<std::string, std::string>>;

struct AttributionConfig {
  std::string appToken;
  std::string environment = "production";
  bool launchDeferredDeeplink = true;
  bool sendInBackground = true;
  bool eventBufferingEnabled = true;
  bool verboseLog = true;
  // An http(s) address the outbox is posted to; empty keeps the events in the outbox only.
  std::string endpoint;
};

// The stand-in for the phone's attribution SDK. Every tracked event becomes one line of
// attribution/outbox.jsonl in the data folder:
//   {"seq": n, "time": "YYYY-MM-DD HH:MM:SS", "event": "<name>", "token": "<token>", "params": [["k","v"], ...]}
// TrackEvent only queues the event; a background thread appends the lines (flushed to disk)
// and, with an endpoint, posts the pending ones in batches through the engine's web service.
// A line counts as delivered only after a 2xx answer; the highest delivered seq is kept in
// attribution/delivered.json, so delivered lines are never sent again and undelivered ones
// survive a crash or a restart. A crash between the answer and the mark can send a batch once
// more; `seq` (unique per install) lets the collector drop it.
//
// Reports (success and failure of events and of the session) run on the main thread.
class AttributionSdk : public EngineService {
 public:
  using Report = std::function<void(const std::string& message)>;
  struct Handlers {
    Report eventSuccess, eventFailure, sessionSuccess, sessionFailure;
    std::function<void(const std::string&)> log;  // the SDK's own log lines (verbose)
  };

  static constexpr const char* kFolder = "attribution";
  static constexpr const char* kOutboxName = "outbox.jsonl";
  static constexpr const char* kDeliveredName = "delivered.json";
  static constexpr size_t kBatchLines = 200;

  AttributionSdk();
  ~AttributionSdk() override;

  void SetHandlers(Handlers h) { handlers_ = std::move(h); }
  // Opens the outbox in the data folder and starts the background thread. Without a data
  // folder the events are only counted (one error line).
  void Start(const AttributionConfig& config);
  bool IsStarted() const { return started_; }
  // Queues one event; cheap enough for any frame.
  void TrackEvent(const std::string& eventName, const std::string& token, AttributionParams params);

  // Retry delays of the sender (tests shorten them), and the time a post may take.
  void SetRetryDelays(double firstSeconds, double maxSeconds);
  void SetRequestTimeoutMs(long ms);

  // Blocks until every tracked event is in the outbox (or failed to be written). Headless runs
  // call it before each frame, so the outbox reads the same on any machine.
  void Flush();
  void FinishBackgroundWork() override { Flush(); }

  std::string OutboxPath() const;
  // Highest seq marked delivered; posts finished so far (either way).
  uint64_t DeliveredThrough() const;
  int PostsFinished() const;
  int PostsInFlight() const;

 private:
  struct Pending {
    std::string time, event, token;
    AttributionParams params;
  };
  struct Line {
    uint64_t seq;
    std::string text;
  };
  void Run();
  void OpenOutbox();
  bool Append(std::deque<Pending>& batch);
  void MaybeSend(std::unique_lock<std::mutex>& lock);
  void OnPosted(uint64_t through, size_t count, bool ok, const std::string& error);
  void PostReport(Report Handlers::*which, std::string message);
  void SaveDelivered(uint64_t through);

  Handlers handlers_;
  AttributionConfig config_;
  bool started_ = false;
  MainThreadQueue* queue_ = nullptr;
  std::string folder_;

  mutable std::mutex mu_;
  std::condition_variable wake_, written_;
  std::deque<Pending> incoming_;
  size_t writing_ = 0;
  bool stopping_ = false;
  uint64_t nextSeq_ = 1;
  uint64_t delivered_ = 0;
  std::deque<Line> unsent_;  // written, not yet delivered, in seq order
  bool inFlight_ = false;
  bool saveDelivered_ = false;
  int postsFinished_ = 0;
  bool writeFailing_ = false;
  int failures_ = 0;
  std::chrono::steady_clock::time_point nextTry_{};
  double retryFirst_ = 1, retryMax_ = 60;
  long timeoutMs_ = 10000;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::thread worker_;
};

}  // namespace rr
