// Checks of the synthesised clips in the build's generated folder: every clip of the game is
// there and decodes, and the sounds measure like what their names say.
#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/audio.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "support/temp_folder.h"
#include "wav_files.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the generator
// runs with the test's own environment.
extern char** environ;

using namespace rr;
namespace fs = std::filesystem;

namespace {

// The game's clips, in the order of its Audio list: 13 music loops, then the effects.
const char* const kClips[] = {"BG",
                              "BGM_1",
                              "BGM_2",
                              "BGM_3",
                              "BGM_4",
                              "BGM_5",
                              "BGM_6",
                              "BGM_7",
                              "BGM_8",
                              "BGM_9",
                              "BGM_10",
                              "BGM_11",
                              "BGM_12",
                              "通用点击按钮",
                              "解锁物品奖励音效",
                              "快门声",
                              "胜利",
                              "失败",
                              "睫毛眉毛眼线",
                              "口红",
                              "美瞳",
                              "腮红眼影",
                              "Revoke",
                              "Select",
                              "Switch",
                              "del",
                              "Dress",
                              "Hair",
                              "Jewelry",
                              "Light",
                              "Socks",
                              "TopIn",
                              "TopOut",
                              "Eyelash",
                              "ShowPhoto",
                              "FlyPhoto",
                              "GoldDiamond",
                              "Turntable",
                              "弹出新手引导",
                              "购买音效",
                              "新手引导女声",
                              "插旗子",
                              "到达新关卡",
                              "飞机飞行",
                              "计分音效",
                              "新模特登场",
                              "转盘宝箱跳出音效",
                              "主题匹配音效",
                              "主题确认后音效",
                              "pk胜利音效",
                              "VS",
                              "新金币音效"};
// Tests tell music from effects by index alone, so the music loops must stay at the front of
// kClips and this number must change with them.
constexpr size_t kMusicCount = 13;

fs::path Generated(const std::string& name) { return fs::path(RR_GEN_DIR) / "Audio" / (name + ".wav"); }

// A file that cannot be read is recorded as a failure, but the test goes on with empty samples of
// 0 s. A caller whose own check would accept 0 s therefore still fails.
test::Samples Load(const std::string& name) {
  auto s = test::ReadWav(Generated(name));
  if (!s) {
    ADD_FAILURE() << "cannot read " << Generated(name) << ": " << SDL_GetError();
    return {};
  }
  return *s;
}

// Fundamental per window (YIN's cumulative-mean-normalised difference), for the windows whose
// level is at least a sixth of the loudest.
std::vector<double> PitchTrack(const test::Samples& s, double minHz, double maxHz) {
  const size_t window = 1024, hop = 512;
  // Lags are periods in samples, so the lowest pitch gives the longest lag: at 44100 Hz, 150 to
  // 2000 Hz means lags from 294 down to 22. Callers must pass minHz below maxHz.
  const size_t tauMax = size_t(s.rate / minHz), tauMin = size_t(s.rate / maxHz);
  std::vector<double> rms, pitch;
  // Each window is compared with itself shifted by up to tauMax, so that many samples must follow
  // it. A clip that is too short, or empty after a failed load, yields no windows.
  for (size_t at = 0; at + window + tauMax < s.mono.size(); at += hop) {
    double e = 0;
    for (size_t i = 0; i < window; ++i) e += s.mono[at + i] * s.mono[at + i];
    rms.push_back(std::sqrt(e / window));
  }
  double loudest = rms.empty() ? 0 : *std::max_element(rms.begin(), rms.end());
  for (size_t w = 0; w < rms.size(); ++w) {
    // Silence and fading tails carry no reliable pitch and would distort the first and last values
    // of the track.
    if (rms[w] < loudest / 6) continue;
    const float* x = &s.mono[w * hop];
    std::vector<double> d(tauMax + 1, 0.0);
    double running = 0;
    size_t best = 0;
    double bestValue = 1e9;
    // Starts at lag 1 although pitches are accepted only from tauMin, because the running mean
    // needs the differences of all the shorter lags.
    for (size_t tau = 1; tau <= tauMax; ++tau) {
      double sum = 0;
      for (size_t i = 0; i < window; ++i) {
        double diff = x[i] - x[i + tau];
        sum += diff * diff;
      }
      running += sum;
      // The difference at this lag is divided by the mean difference up to it, so values near 0
      // mark a repeat at any loudness. A constant window has no differences at all and gets 1,
      // meaning no match.
      d[tau] = running > 0 ? sum * double(tau) / running : 1;
      if (tau >= tauMin && d[tau] < bestValue) {
        bestValue = d[tau];
        best = tau;
      }
    }
    // Takes the first clear dip, since a wave also matches itself at two or three periods and the
    // overall minimum could land there, an octave or more too low. The overall minimum stays as
    // the fallback when no dip is below 0.15. The loop ends before tauMax because it reads the
    // next entry.
    for (size_t tau = tauMin; tau < tauMax; ++tau)
      if (d[tau] < 0.15 && d[tau] <= d[tau + 1]) {
        best = tau;
        break;
      }
    // A lag of 100 samples at 44100 Hz is 441 Hz.
    pitch.push_back(double(s.rate) / double(best));
  }
  return pitch;
}

// Takes a copy because it sorts. An even count gives the upper of the two middle values, and an
// empty list gives 0.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(GeneratedSounds, EveryClipExistsAsSixteenBitWavOfSensibleLength) {
  // Guards the list itself: a forgotten comma would silently join two names into one.
  ASSERT_EQ(std::size(kClips), 52u);
  for (size_t i = 0; i < std::size(kClips); ++i) {
    SCOPED_TRACE(kClips[i]);
    test::Samples s = Load(kClips[i]);
    // ReadWav fills the samples only for this format, so a clip in another one also shows up below
    // as 0 s long and silent.
    EXPECT_EQ(s.format, AUDIO_S16LSB);
    EXPECT_TRUE(s.rate == 44100 || s.rate == 22050) << s.rate;
    if (i < kMusicCount) {
      EXPECT_GE(s.Seconds(), 20.0);
      EXPECT_LE(s.Seconds(), 40.0);
    } else {
      EXPECT_GE(s.Seconds(), 0.05);
      EXPECT_LE(s.Seconds(), 4.0);
    }
    float peak = 0;
    for (float v : s.mono) peak = std::max(peak, std::fabs(v));
    // Samples lie in [-1, 1], so the loudest one has to pass half of full scale.
    EXPECT_GT(peak, 0.5f) << "too quiet";
  }
}

TEST(GeneratedSounds, MixerDecodesEveryClipToTheSameLength) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  Engine engine;
  AudioEngine& audio = engine.Get<AudioEngine>();
  bool opened = audio.OpenOutput();
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "");
  ASSERT_TRUE(opened);
  engine.Get<Resources>().SetRoots({RR_GEN_DIR});
  for (const char* name : kClips) {
    SCOPED_TRACE(name);
    ClipRef clip = audio.LoadClip(std::string("Audio/") + name);
    ASSERT_FALSE(clip->Empty());
    // Two independent readings of the same file: the engine's clip length against the sample count
    // from SDL's WAV loader.
    EXPECT_NEAR(clip->length, Load(name).Seconds(), 0.005);
  }
}

TEST(GeneratedSounds, MusicLoopsJoinWithoutAClick) {
  for (size_t i = 0; i < kMusicCount; ++i) {
    SCOPED_TRACE(kClips[i]);
    test::Samples s = Load(kClips[i]);
    // Fatal, because front, back and the percentile index below need samples to be there.
    ASSERT_GT(s.mono.size(), 1000u);
    std::vector<double> steps;
    for (size_t k = 1; k < s.mono.size(); ++k) steps.push_back(std::fabs(s.mono[k] - s.mono[k - 1]));
    // Puts only the 99th percentile in its sorted place, which is cheaper than a full sort: with
    // 1000 steps that is index 990. Using it instead of the maximum keeps a few sharp attacks from
    // excusing a jump at the seam.
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
    double p99 = steps[steps.size() * 99 / 100];
    float first = s.mono.front(), last = s.mono.back();
    EXPECT_LT(std::fabs(first), 0.02f);
    EXPECT_LT(std::fabs(last), 0.02f);
    EXPECT_LE(std::fabs(first - last), p99) << "the seam jumps more than the music itself does";
  }
}

TEST(GeneratedSounds, ClickIsShort) { EXPECT_LT(Load("通用点击按钮").Seconds(), 0.15); }

TEST(GeneratedSounds, FanfareRisesAndDefeatFalls) {
  struct Case {
    const char* name;
    double minRatio, maxRatio;  // last notes' pitch over the first notes'
  };
  // The end of the fanfare must lie more than a quarter above its start, as 400 Hz to over 500 Hz;
  // the defeat must drop by more than a tenth.
  const Case cases[] = {{"胜利", 1.25, 8}, {"失败", 0, 0.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> track = PitchTrack(Load(c.name), 150, 2000);
    // Eight windows keep the first three and the last three apart.
    ASSERT_GE(track.size(), 8u);
    // The median of three ignores a single wrong estimate, such as one an octave off.
    double start = Median({track.begin(), track.begin() + 3});
    double end = Median({track.end() - 3, track.end()});
    EXPECT_GT(end / start, c.minRatio) << start << " Hz -> " << end << " Hz";
    EXPECT_LT(end / start, c.maxRatio) << start << " Hz -> " << end << " Hz";
  }
}

// The synthesiser gives the same bytes for a subset run into another folder as the build did.
TEST(GeneratedSounds, GeneratorIsDeterministic) {
  // Located relative to the generated folder, so this relies on both sharing one build directory.
  fs::path program = fs::path(RR_GEN_DIR).parent_path() / "tools" / "sound" / "rr_sound";
  ASSERT_TRUE(fs::exists(program)) << program;
  rr::test::TempFolder folder("sound-again");
  fs::path out = fs::path(folder.Path()) / "out";
  std::string outArg = out.string();
  std::vector<std::string> args = {program.string(), "--out", outArg, "--only", "通用点击按钮,胜利,新手引导女声,BGM_3",
                                   "--jobs",         "2"};
  std::vector<char*> argv;
  // The pointers refer to the strings inside args, which must therefore not be changed or resized
  // until the process has been spawned.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Returns an error number directly instead of setting errno, hence the comparison with 0.
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The exit status has a meaning only after a normal exit, so that is tested first.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const char* name : {"通用点击按钮", "胜利", "新手引导女声", "BGM_3"}) {
    SCOPED_TRACE(name);
    std::string again = ReadAll(out / (std::string(name) + ".wav"));
    // ReadAll gives an empty string for a missing file, so without this check two missing files
    // would compare as equal.
    EXPECT_FALSE(again.empty());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both binary files.
    EXPECT_TRUE(again == ReadAll(Generated(name)));
  }
}
