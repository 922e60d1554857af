#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace rr {

// Caps on one download: bytes received, time to connect, and time for the whole transfer.
struct WebLimits {
  size_t maxBytes = 16u << 20;
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
};

struct WebResult {
  bool ok = false;
  std::string error;  // empty when ok
  long status = 0;    // HTTP status; 0 for file:// addresses
  std::vector<uint8_t> body;
};

// GET requests over http, https and file:// addresses. Transfers run on one background thread
// (libcurl's multi interface), never on the main thread; each result comes back through the
// engine's main-thread queue in a later frame and is dropped when its owner is gone. Redirects
// are not followed, other schemes are refused, any HTTP status but a 2xx is a failure (a 302's
// body is not the resource), file:// addresses open only regular files (never blocking on a
// FIFO), and every transfer is capped by its WebLimits.
class WebFetch : public EngineService {
 public:
  using Done = std::function<void(WebResult)>;

  WebFetch();
  ~WebFetch() override;
  WebFetch(const WebFetch&) = delete;
  WebFetch& operator=(const WebFetch&) = delete;

  // Call on the main thread of a running engine.
  void Get(std::string url, const WebLimits& limits, Done done, ObjectID owner = {});
  // POSTs `body` to an http or https address (file:// and other schemes are refused). The
  // result is ok only for a 2xx answer; a redirect is not followed and reads as a failure.
  void Post(std::string url, std::string body, std::string contentType, const WebLimits& limits, Done done,
            ObjectID owner = {});

  // Requests started so far, and those not finished yet.
  size_t Started() const;
  size_t InFlight() const;
  // Headless runs wait for local file reads so replays see pictures on the same frame on any
  // machine; network transfers are never waited for.
  void FinishBackgroundWork() override;

  struct Job;

 private:
  void Start(Job* job);
  void Run();
  void Finish(Job* job, WebResult result);

  mutable std::mutex mu_;
  std::condition_variable localDone_;
  std::deque<Job*> incoming_;
  std::vector<Job*> active_;
  size_t started_ = 0;
  size_t inFlight_ = 0;
  size_t localInFlight_ = 0;
  bool stopping_ = false;
  void* multi_ = nullptr;
  std::thread worker_;
};

}  // namespace rr
