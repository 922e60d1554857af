/*
 * Runs web requests and local file reads on one worker thread and hands each result to the
 * main-thread queue. Get and Post build a Job, and Start counts it, queues it under mu_ and wakes
 * the worker, which is created on the first request. Run takes the queued jobs in batches, answers
 * file addresses itself and gives the rest to libcurl's multi handle. A Job has one owner at a
 * time: the incoming queue, then the worker, which frees it after Finish has moved its callback
 * and result away. The destructor must stop and join the worker before it frees what is left.
 */
#include "platform/core/web_fetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/files.h"

namespace rr {

// The state of one request, kept at a fixed address until its transfer is over: libcurl holds
// pointers to the job, its post body and its header list. The header list isn't freed by delete,
// so each place that deletes a job frees it first.
struct WebFetch::Job {
  std::string url;
  WebLimits limits;
  Done done;
  ObjectID owner;
  MainThreadQueue* queue = nullptr;
  bool local = false;
  CURL* easy = nullptr;
  WebResult result;
  bool tooLarge = false;
  bool post = false;
  std::string postBody;
  curl_slist* headers = nullptr;
};

namespace {

// libcurl calls this on the worker for each piece of a body. The size is tested before the copy,
// so the body never grows past the cap: with a cap of 100 and 90 held, 20 more bytes are refused
// whole, while 10 fit. The tooLarge flag lets Run report the size instead of libcurl's write
// error.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<WebFetch::Job*>(user);
  size_t n = size * count;
  if (job->result.body.size() + n > job->limits.maxBytes) {
    job->tooLarge = true;
    return 0;  // aborts the transfer
  }
  job->result.body.insert(job->result.body.end(), data, data + n);
  return n;
}

bool IsLocal(const std::string& url) {
  return url.size() >= 7 && std::equal(url.begin(), url.begin() + 7, "file://",
                                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Gives 0 to 15, or -1 for anything else; 'B' gives 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = char(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The absolute path of a file:// address ("file:///a/b%20c.png", "file://localhost/a"); nothing
// for another host, a relative path, a broken escape or a NUL.
std::optional<std::string> LocalPath(const std::string& url) {
  // The caller must have checked IsLocal, since substr throws on a string shorter than 7.
  std::string rest = url.substr(7);
  // Erases 9 of the 10 characters matched, so the slash stays as the start of the path.
  if (rest.rfind("localhost/", 0) == 0) rest.erase(0, 9);
  if (rest.empty() || rest[0] != '/') return std::nullopt;
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    // Both digits must exist before they are read. A bad first digit makes lo -1 too, so testing
    // lo covers both. For "%20", hi is 2 and lo is 0, giving 32, a space.
    int hi = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1, lo = hi >= 0 ? HexDigit(rest[i + 2]) : -1;
    if (lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
    path += char(hi * 16 + lo);
    i += 2;
  }
  return path;
}

// Local files are read here rather than by libcurl, which opens them blocking: a FIFO or a
// device in the picture cache would hold the download thread (and shutdown) forever.
WebResult ReadLocal(const std::string& url, size_t maxBytes) {
  WebResult r;
  std::optional<std::string> path = LocalPath(url);
  if (!path) {
    r.error = "not a local file address";
    return r;
  }
  std::string error;
  std::optional<std::string> bytes = Files::ReadFile(*path, &error, maxBytes);
  if (!bytes) {
    // Keeps what follows the last ": ", so "open: a.png: no access" becomes "no access"; a message
    // without one is kept whole.
    r.error = error.substr(error.rfind(": ") == std::string::npos ? 0 : error.rfind(": ") + 2);
    return r;
  }
  r.ok = true;
  r.body.assign(bytes->begin(), bytes->end());
  return r;
}

void EnsureCurl() {
  // A static local is initialised once even when several threads arrive together, so the global
  // set-up isn't repeated for later WebFetch objects.
  static bool once = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)once;
}

}  // namespace

WebFetch::WebFetch() {
  EnsureCurl();
  multi_ = curl_multi_init();
}

// The wakeup ends the worker's poll early. After the join no lock is needed for incoming_, and Run
// has already detached its transfers, so the multi handle can go last. Jobs dropped here don't
// call their callbacks.
WebFetch::~WebFetch() {
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  if (multi_) curl_multi_wakeup(multi_);
  if (worker_.joinable()) worker_.join();
  for (Job* job : incoming_) {
    if (job->headers) curl_slist_free_all(job->headers);
    delete job;
  }
  if (multi_) curl_multi_cleanup(multi_);
}

void WebFetch::Get(std::string url, const WebLimits& limits, Done done, ObjectID owner) {
  auto* job = new Job;
  job->url = std::move(url);
  job->limits = limits;
  job->done = std::move(done);
  job->owner = owner;
  job->local = IsLocal(job->url);
  Start(job);
}

void WebFetch::Post(std::string url, std::string body, std::string contentType, const WebLimits& limits, Done done,
                    ObjectID owner) {
  auto* job = new Job;
  job->url = std::move(url);
  job->limits = limits;
  job->done = std::move(done);
  job->owner = owner;
  // The local flag stays false even for a file address, so Run passes it to libcurl, whose
  // protocol list refuses it.
  job->post = true;
  job->postBody = std::move(body);
  job->headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str());
  Start(job);
}

void WebFetch::Start(Job* job) {
  Engine* engine = Engine::Current();
  job->queue = engine ? &engine->MainThread() : nullptr;
  // Without an engine or a multi handle the request ends here: it isn't counted and its callback
  // isn't called.
  if (!job->queue || !multi_) {
    if (job->headers) curl_slist_free_all(job->headers);
    delete job;
    return;
  }
  {
    // The counts rise under the same lock that publishes the job, so the worker can't finish it
    // and lower them first.
    std::lock_guard lock(mu_);
    ++started_;
    ++inFlight_;
    if (job->local) ++localInFlight_;
    incoming_.push_back(job);
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }
  curl_multi_wakeup(multi_);
}

size_t WebFetch::Started() const {
  std::lock_guard lock(mu_);
  return started_;
}

size_t WebFetch::InFlight() const {
  std::lock_guard lock(mu_);
  return inFlight_;
}

void WebFetch::FinishBackgroundWork() {
  std::unique_lock lock(mu_);
  // Finish posts a result before it lowers the count, so once this wait ends normally the results
  // of the local reads are already in the main-thread queue.
  localDone_.wait(lock, [this] { return localInFlight_ == 0 || stopping_; });
}

// Moves the callback out of the job but leaves the job itself for the caller to free.
void WebFetch::Finish(Job* job, WebResult result) {
  MainThreadQueue* queue = job->queue;
  queue->Post([done = std::move(job->done), r = std::move(result)]() mutable { done(std::move(r)); }, job->owner);
  std::lock_guard lock(mu_);
  --inFlight_;
  if (job->local && --localInFlight_ == 0) localDone_.notify_all();
}

void WebFetch::Run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  for (;;) {
    std::deque<Job*> fresh;
    {
      std::lock_guard lock(mu_);
      if (stopping_) break;
      // Taking the whole batch in one swap keeps file reads and libcurl set-up outside the lock,
      // so callers of Get and Post don't wait for them.
      fresh.swap(incoming_);
    }
    for (Job* job : fresh) {
      if (job->local && !job->post) {
        Finish(job, ReadLocal(job->url, job->limits.maxBytes));
        delete job;
        continue;
      }
      CURL* easy = curl_easy_init();
      job->easy = easy;
      curl_easy_setopt(easy, CURLOPT_URL, job->url.c_str());
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
      if (job->post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job->postBody.data());
        // libcurl doesn't copy the body, and the explicit size lets it contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job->postBody.size()));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headers);
      }
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
      curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
      // Keeps libcurl from using signals for timeouts, which doesn't suit a program with several
      // threads.
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job->limits.connectTimeoutMs);
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job->limits.totalTimeoutMs);
      // Refuses early when the server announces a larger size; OnBody catches bodies whose size
      // wasn't announced.
      curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->limits.maxBytes));
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, job);
      // Lets the completion loop below get from a finished handle back to its job.
      curl_easy_setopt(easy, CURLOPT_PRIVATE, job);
      if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        WebResult r;
        r.error = "could not start the request";
        Finish(job, std::move(r));
        if (job->headers) curl_slist_free_all(job->headers);
        delete job;
        continue;
      }
      active_.push_back(job);
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Job* job = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &job);
      CURLcode code = msg->data.result;
      WebResult r = std::move(job->result);
      curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &r.status);
      if (code == CURLE_OK && (r.status < 200 || r.status > 299)) {
        // A redirect (not followed) or an informational answer: its body is not the resource.
        r.body.clear();
        r.error = "HTTP " + std::to_string(r.status);
      } else if (code == CURLE_OK) {
        r.ok = true;
      } else {
        r.body.clear();
        // The cap shows up in two ways: OnBody's flag, or libcurl's own code for an announced
        // size. A status of 400 or more arrives as CURLE_HTTP_RETURNED_ERROR because of
        // FAILONERROR, and gets the status as its text.
        r.error = job->tooLarge || code == CURLE_FILESIZE_EXCEEDED
                      ? "larger than " + std::to_string(job->limits.maxBytes) + " bytes"
                      : curl_easy_strerror(code);
        if (code == CURLE_HTTP_RETURNED_ERROR) r.error = "HTTP " + std::to_string(r.status);
      }
      curl_multi_remove_handle(multi, msg->easy_handle);
      curl_easy_cleanup(msg->easy_handle);
      active_.erase(std::remove(active_.begin(), active_.end(), job), active_.end());
      Finish(job, std::move(r));
      if (job->headers) curl_slist_free_all(job->headers);
      delete job;
    }
    // Sleeps until a socket is ready, Start or the destructor wakes it, or 200 ms have passed.
    curl_multi_poll(multi, nullptr, 0, 200, nullptr);
  }
  // Transfers still running at shutdown are cancelled, and their callbacks aren't called.
  for (Job* job : active_) {
    curl_multi_remove_handle(multi, job->easy);
    curl_easy_cleanup(job->easy);
    if (job->headers) curl_slist_free_all(job->headers);
    delete job;
  }
  active_.clear();
  std::lock_guard lock(mu_);
  // Releases a thread waiting in FinishBackgroundWork for local jobs that will no longer be read.
  localInFlight_ = 0;
  localDone_.notify_all();
}

}  // namespace rr
