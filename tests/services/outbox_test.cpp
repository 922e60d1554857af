/*
 * Runs the attribution sender against real sockets on loopback. Events raised through Global::SDK
 * become lines of outbox.jsonl and are posted to a local server; the tests then compare what
 * arrived, what DeliveredThrough() reports and what the file holds. One server speaks HTTP and can
 * be told to fail, stall or redirect, the other replies with junk. Each serves on its own thread,
 * so its counters sit behind a mutex or an atomic while the test thread alternates frames with
 * short real sleeps. A restart is h.reset() followed by another boot on the same data folder,
 * which carries the seq numbering on.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#include "services/services_fixture.h"
#include "support/temp_folder.h"

namespace rr {
namespace {

// A collector on loopback that answers as told and remembers every seq it was sent.
class Collector {
 public:
  enum class Mode { Ok, Error500, Hang, Redirect };
  explicit Collector(int port = 0) {
    server_.set_keep_alive_max_count(1);  // no idle connection holds Stop() up
    server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      Mode mode;
      {
        // The lock covers only the count and a copy of the mode. Holding it through the sleep
        // below would block SetMode() and Posts() on the test thread. Counting comes first, so
        // posts_ includes attempts that get an error or a redirect.
        std::lock_guard lock(mu_);
        ++posts_;
        mode = mode_;
      }
      // 700 ms outlasts the 300 ms request timeout used with this mode, so the client gives up
      // first. The handler still goes on afterwards and records the seqs of the abandoned post.
      if (mode == Mode::Hang) std::this_thread::sleep_for(std::chrono::milliseconds(700));
      if (mode == Mode::Error500) {
        res.status = 500;
        return;
      }
      if (mode == Mode::Redirect) {
        res.set_redirect("/elsewhere");
        return;
      }
      std::lock_guard lock(mu_);
      size_t start = 0;
      while (start < req.body.size()) {
        size_t end = req.body.find('\n', start);
        // A last line without a newline is taken up to the end of the body; start then passes the
        // size and the loop ends.
        if (end == std::string::npos) end = req.body.size();
        auto j = nlohmann::json::parse(req.body.substr(start, end - start), nullptr, false);
        if (j.is_object()) seqs_.push_back(j["seq"].get<uint64_t>());
        start = end + 1;
      }
      res.status = 200;
    });
    server_.Post("/elsewhere", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mu_);
      ++elsewhere_;
      res.status = 200;
    });
    if (port) {
      port_ = port;
      thread_ = std::thread([this] { server_.listen("127.0.0.1", port_); });
    } else {
      // Binding happens before the thread starts, so port_ and Url() are known by the time the
      // constructor returns.
      port_ = server_.bind_to_any_port("127.0.0.1");
      thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The serving thread uses mu_, seqs_ and the counters, so it has to be joined before the members
  // are destroyed.
  ~Collector() { Stop(); }
  void Stop() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  void SetMode(Mode m) {
    std::lock_guard lock(mu_);
    mode_ = m;
  }
  std::vector<uint64_t> Seqs() {
    std::lock_guard lock(mu_);
    return seqs_;
  }
  int Posts() {
    std::lock_guard lock(mu_);
    return posts_;
  }
  int Elsewhere() {
    std::lock_guard lock(mu_);
    return elsewhere_;
  }
  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mu_;
  Mode mode_ = Mode::Ok;
  std::vector<uint64_t> seqs_;
  int posts_ = 0;
  int elsewhere_ = 0;
};

// Answers every connection with bytes that are not HTTP, then hangs up.
class GarbageServer {
 public:
  GarbageServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is still 0 here, which lets the kernel pick a free port; getsockname() then reads
    // back which one it was.
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    listen(fd_, 8);
    thread_ = std::thread([this] {
      for (;;) {
        int c = accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        char buf[4096];
        // The request is read before the reply because closing a socket with unread input can
        // reset the connection before the client sees the junk.
        [[maybe_unused]] ssize_t got = read(c, buf, sizeof buf);
        const char junk[] = "\x01\x02 not a web server \xff\r\n\r\n";
        [[maybe_unused]] ssize_t sent = write(c, junk, sizeof junk - 1);
        close(c);
        ++connections_;
      }
    });
  }
  ~GarbageServer() {
    // On Linux shutdown() makes the blocked accept() fail, which ends the thread's loop. close()
    // alone need not wake it, and join() could then wait forever.
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  int Connections() const { return connections_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::atomic<int> connections_{0};
  std::thread thread_;
};

class OutboxTest : public ServicesTest {
 protected:
  void SetUp() override { dataDir = folder_.Path(); }
  // folder_ belongs to this class and h to the base, so folder_ is destroyed first. Without this
  // reset the running game would outlive its data folder.
  void TearDown() override { h.reset(); }
  test::TempFolder folder_{"outbox"};
  // The lambda runs after the harness exists but before the game boots, so the delays and the
  // timeout are in place before the first post. Delays this short let several attempts fit into
  // the few seconds a test waits.
  void BootWith(const std::string& endpoint, long timeoutMs = 10000) {
    Boot({{"attribution.endpoint", endpoint}}, true, 3, [&] {
      h->GetEngine().Get<AttributionSdk>().SetRetryDelays(0.05, 0.2);
      h->GetEngine().Get<AttributionSdk>().SetRequestTimeoutMs(timeoutMs);
    });
  }
  AttributionSdk& Sdk() { return h->GetEngine().Get<AttributionSdk>(); }
  // Frames run while the network works in real time.
  bool RunRealUntil(const std::function<bool()>& done, double seconds) {
    // The condition is checked before each frame and once more after the deadline, so a result
    // from the last frame still counts. A condition that is never true simply lets that much real
    // time pass with frames running.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      if (done()) return true;
      h->RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  uint64_t LastSeq() {
    auto box = Outbox();
    return box.empty() ? 0 : box.back().seq;
  }
};

// Drops order and repeats, for checks where a line may have arrived more than once.
std::set<uint64_t> Unique(const std::vector<uint64_t>& v) { return {v.begin(), v.end()}; }

TEST_F(OutboxTest, A2xxMarksLinesDeliveredAndTheyAreNeverSentAgainAcrossARestart) {
  Collector collector;
  BootWith(collector.Url());
  Global::SDK->Turntable();
  Global::SDK->TakePhoto();
  h->RunFrames(1);
  // Booting writes an \"open\" line as seq 1, so the two calls above are 2 and 3.
  ASSERT_EQ(LastSeq(), 3u);
  ASSERT_TRUE(RunRealUntil([&] { return Sdk().DeliveredThrough() == 3; }, 5)) << h->Logs().Dump();
  EXPECT_TRUE(h->Logs().Has("打点成功：")) << h->Logs().Dump();
  int posts = collector.Posts();
  RunRealUntil([] { return false; }, 0.3);
  EXPECT_EQ(collector.Posts(), posts) << "nothing left to send";

  h.reset();
  BootWith(collector.Url());
  // The second boot adds its own \"open\" as seq 4. Had the delivered mark not survived the
  // restart, the collector would receive 1 to 3 again and the list below would be longer.
  ASSERT_TRUE(RunRealUntil([&] { return Sdk().DeliveredThrough() == 4; }, 5)) << h->Logs().Dump();
  EXPECT_EQ(collector.Seqs(), (std::vector<uint64_t>{1, 2, 3, 4})) << "each line once, in order";
  EXPECT_EQ(Outbox().back().event, "open");
}

TEST_F(OutboxTest, WithTheCollectorDownLinesAreKeptAndSentOnceItIsBackAfterARestart) {
  int port;
  {
    Collector probe;  // a free port, closed again
    port = probe.Port();
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/collect";
  BootWith(url);
  Global::SDK->DailyReward();
  ASSERT_TRUE(RunRealUntil([&] { return h->Logs().Count("打点失败：") >= 2; }, 5)) << h->Logs().Dump();
  EXPECT_EQ(Sdk().DeliveredThrough(), 0u);
  EXPECT_EQ(Outbox().size(), 2u);
  h.reset();

  Collector collector(port);
  BootWith(url);
  // Two lines were kept from the first run and this boot's \"open\" is the third.
  ASSERT_TRUE(RunRealUntil([&] { return Sdk().DeliveredThrough() == 3; }, 5)) << h->Logs().Dump();
  EXPECT_EQ(Unique(collector.Seqs()), (std::set<uint64_t>{1, 2, 3}));
}

TEST_F(OutboxTest, FailuresHangsAndRedirectsAreRetriedWhileFramesRunOn) {
  struct Case {
    const char* name;
    Collector::Mode mode;
  } cases[] = {
      {"500", Collector::Mode::Error500}, {"hang", Collector::Mode::Hang}, {"redirect", Collector::Mode::Redirect}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Collector collector;
    collector.SetMode(c.mode);
    BootWith(collector.Url(), 300);
    Global::SDK->VoteCount();
    ASSERT_TRUE(RunRealUntil([&] { return collector.Posts() >= 2; }, 5)) << "retried";
    // A post in flight never holds a frame up: frames go on while one waits for its answer.
    int64_t frames = h->GetEngine().GetTime().frameCount;
    h->RunFrames(30);
    EXPECT_EQ(h->GetEngine().GetTime().frameCount, frames + 30);
    EXPECT_EQ(Sdk().DeliveredThrough(), 0u);
    // A hung post is recorded once its sleep ends, although the client has already given it up, so
    // Seqs() may hold entries in that mode.
    if (c.mode != Collector::Mode::Hang) {
      EXPECT_TRUE(collector.Seqs().empty());
    }
    collector.SetMode(Collector::Mode::Ok);
    ASSERT_TRUE(RunRealUntil([&] { return Sdk().DeliveredThrough() == 2; }, 5)) << h->Logs().Dump();
    EXPECT_EQ(collector.Elsewhere(), 0) << "redirects are not followed";
    h.reset();
    // An empty folder starts the next case at seq 1 again, which the expected mark of 2 (\"open\"
    // and the vote) relies on. The harness is gone by now, so nothing still writes there.
    std::filesystem::remove_all(dataDir);
  }
}

TEST_F(OutboxTest, AnAnswerThatIsNotHttpIsRetriedAndNothingIsMarked) {
  GarbageServer garbage;
  BootWith(garbage.Url(), 500);
  Global::SDK->Turntable();
  ASSERT_TRUE(RunRealUntil([&] { return garbage.Connections() >= 3; }, 5)) << h->Logs().Dump();
  EXPECT_EQ(Sdk().DeliveredThrough(), 0u);
  // The third connection may not have been reported as failed yet when the wait ends, so only two
  // failure lines are certain.
  EXPECT_GE(h->Logs().Count("打点失败："), 2);
  EXPECT_EQ(Outbox().size(), 2u);
}

TEST_F(OutboxTest, AnOutboxThatCannotBeWrittenIsOneErrorLineAndPlayGoesOn) {
  ASSERT_TRUE(Files::MakeDirs(dataDir + "/attribution/outbox.jsonl"));  // a folder where the file goes
  Boot();
  Global::SDK->Turntable();
  Global::SDK->Dailytask();
  h->RunFrames(10);
  // Three events were waiting by now, \"open\" and the two above, yet the failure is logged once
  // and not per event or per frame.
  EXPECT_EQ(h->Logs().Count("attribution: cannot write", LogLevel::Error), 1) << h->Logs().Dump();
  std::optional<bool> got;
  Global::SDK->ShowReward([&](bool ok) { got = ok; }, "转盘");
  h->RunFor(1);
  EXPECT_TRUE(Net().IsShowing()) << "adverts still play";
  // Once the outbox can be written again the waiting events arrive, in order.
  std::filesystem::remove(dataDir + "/attribution/outbox.jsonl");
  Global::SDK->Turntable();
  // Four lines are \"open\", the two events held back and the Turntable() just raised.
  ASSERT_TRUE(RunRealUntil([&] { return Outbox().size() >= 4; }, 8)) << h->Logs().Dump();
  auto box = Outbox();
  EXPECT_EQ(box[0].event, "open");
  EXPECT_EQ(box[1].event, "turntable");
  EXPECT_EQ(box[2].event, "Dailytask");
}

TEST_F(OutboxTest, ATornLastLineIsSkippedAndSeqGoesOnAfterTheHighest) {
  ASSERT_TRUE(Files::MakeDirs(dataDir + "/attribution"));
  ASSERT_TRUE(Files::WriteFileAtomic(
      dataDir + "/attribution/outbox.jsonl",
      "{\"seq\":7,\"time\":\"\",\"event\":\"open\",\"token\":\"t\",\"params\":[]}\n{\"seq\":8,\"ti"));
  Boot();
  auto box = Outbox();
  ASSERT_EQ(box.size(), 2u);
  EXPECT_EQ(box[0].seq, 7u);
  EXPECT_EQ(box[1].seq, 8u) << "the torn line is not counted; the next seq follows the highest whole one";
  EXPECT_EQ(box[1].event, "open");
}

}  // namespace
}  // namespace rr
