// rr_sound: synthesises every sound effect and music loop of the game into <out>/<name>.wav.
//
//   rr_sound --out DIR [--only NAME,NAME...] [--jobs N]
//
// Each file depends only on its own recipe and seed, so the bytes are the same on every run,
// whatever the number of jobs or the subset asked for.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "effects.h"
#include "music.h"

namespace {

// One of the two pointers is set and the other stays null; the worker tests song first. They point
// into the vectors behind Songs() and Effects(), so those must outlive the jobs.
struct Job {
  std::string name;
  const snd::Effect* effect = nullptr;
  const snd::Song* song = nullptr;
};

std::set<std::string> SplitNames(const std::string& list) {
  std::set<std::string> out;
  size_t start = 0;
  // For "A,B" the first turn takes A and moves start to 2; the second finds no comma, takes B up
  // to the end and sets start to 4, past the size of 3. Empty pieces are dropped and repeats
  // collapse in the set.
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    if (comma > start) out.insert(list.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  std::set<std::string> only;
  unsigned jobsWanted = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc)
      out = argv[++i];
    else if (arg == "--only" && i + 1 < argc)
      only = SplitNames(argv[++i]);
    else if (arg == "--jobs" && i + 1 < argc)
      jobsWanted = unsigned(std::max(1, std::atoi(argv[++i])));
    else {
      std::fprintf(stderr, "usage: rr_sound --out DIR [--only NAME,...] [--jobs N]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "rr_sound: --out DIR is required\n");
    return 2;
  }

  std::vector<Job> jobs;
  for (auto& song : snd::Songs()) jobs.push_back({song.name, nullptr, &song});
  for (auto& effect : snd::Effects()) jobs.push_back({effect.name, &effect, nullptr});
  if (!only.empty()) {
    std::erase_if(jobs, [&](const Job& j) { return !only.count(j.name); });
    // Comparing counts finds a misspelt name only because names are unique across songs and
    // effects.
    if (jobs.size() != only.size()) {
      std::fprintf(stderr, "rr_sound: unknown name in --only\n");
      return 2;
    }
  }

  auto began = std::chrono::steady_clock::now();
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::atomic<size_t> bytes{0};
  std::mutex printMu;
  auto worker = [&] {
    // The shared counter hands each index to one thread, so rendering needs no lock; printMu only
    // keeps error lines whole.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      const Job& job = jobs[i];
      snd::Sound sound = job.song ? snd::RenderSong(*job.song) : job.effect->render();
      std::string why;
      if (!snd::WriteWav(std::filesystem::path(out) / (job.name + ".wav"), sound, why)) {
        std::lock_guard<std::mutex> lock(printMu);
        std::fprintf(stderr, "rr_sound: %s\n", why.c_str());
        failed = true;
      }
      // Two bytes per 16-bit sample plus the 44-byte WAV header.
      bytes += sound.Size() * 2 + 44;
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::min<size_t>(jobsWanted, jobs.size()); ++t) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("rr_sound: %zu sounds, %.1f MB, %.2f s on %zu threads\n", jobs.size(), bytes / 1e6, seconds,
              threads.size());
  // 1 means a file could not be written; bad arguments have already returned 2.
  return failed ? 1 : 0;
}
