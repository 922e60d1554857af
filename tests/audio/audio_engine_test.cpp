/*
 * Exercises the audio engine's clip lookup, decoding, playback timing and source reuse on a real
 * Engine that is stepped by hand in frames of 1/60 s. Tests write WAV or Ogg fixtures into a
 * temporary asset root, load them by asset path, start them, and then ask through a sound handle
 * or an AudioSource what is still playing. Where no output is opened, playing time advances only
 * with the stepped frames. The mixer tests first choose an SDL driver by a hint, which has to be
 * set before OpenOutput.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "platform/core/audio.h"
#include "platform/backends/audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "support/temp_folder.h"
#include "wav_files.h"

using namespace rr;
namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each TEST_F, so every test starts with its own engine, clip
// cache, one-shot pool and empty folder. Nothing loaded in one test can satisfy a lookup in
// another.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "Audio");
    // The temporary folder becomes the only root, so "Audio/click" resolves to the file that
    // Tone("click", ...) writes.
    engine_.Get<Resources>().SetRoots({root_});
  }

  AudioEngine& audio() { return engine_.Get<AudioEngine>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Step(1.0 / 60);
  }
  // Frames stepped until `playing` turns false (at most `limit`).
  template <class F>
  int FramesUntilSilent(F playing, int limit = 10000) {
    // The predicate is asked before each step, so a sound that is already silent counts 0 frames.
    // A result equal to `limit` means it never stopped.
    int n = 0;
    while (playing() && n < limit) {
      engine_.Step(1.0 / 60);
      ++n;
    }
    return n;
  }
  // Rounds to the nearest frame, so a product that lands just under a whole number does not lose
  // one: 0.1 s at 44100 Hz is 4410 frames.
  void Tone(const std::string& name, double seconds, int rate = 44100) {
    test::WriteToneWav(root_ / "Audio" / (name + ".wav"), rate, 1, uint32_t(std::lround(seconds * rate)));
  }

  Engine engine_;
  rr::test::TempFolder tmp_{"audio"};
  // Must stay declared after tmp_, because members are initialised in declaration order and this
  // one reads tmp_.Path().
  fs::path root_ = tmp_.Path();
};

// A minimal Ogg Vorbis stream as far as its headers go: the identification page, then a last
// page whose granule position is the sample count.
std::string OggVorbis(uint32_t rate, uint8_t channels, uint64_t samples) {
  // Builds one page with a single segment. The segment's length goes into one byte, so a body has
  // to stay below 256 bytes; the two used here are 29 and 40 long.
  auto page = [](uint64_t granule, const std::string& body) {
    std::string p = "OggS";
    p += char(0);
    p += char(0);
    // The granule position is stored low byte first, as are the sample rate's four bytes further
    // down.
    for (int i = 0; i < 8; ++i) p += char(granule >> (8 * i));
    p += std::string(12, '\0');  // serial, sequence, checksum
    p += char(1);
    p += char(body.size());
    return p + body;
  };
  // The hex escape ends at the v, which is not a hex digit, so this is the byte 1 followed by the
  // six letters.
  std::string id = "\x01vorbis";
  id += std::string(4, '\0');
  id += char(channels);
  for (int i = 0; i < 4; ++i) id += char(rate >> (8 * i));
  id += std::string(13, '\0');
  // Length follows from the last page's granule over the rate: 96000 samples at 48000 Hz make 2 s.
  return page(0, id) + page(samples, std::string(40, 'x'));
}

}  // namespace

TEST_F(AudioTest, SilentClipPlaysForItsLengthInUnscaledEngineTime) {
  struct Case {
    const char* name;
    int rate;
    int channels;
    uint32_t frames;
    float timeScale;
    int expectedFrames;  // of 1/60 s
  };
  // 22050 frames at 44100 Hz are 0.5 s, or 30 steps. 5513 frames at 22050 Hz are slightly more
  // than 0.25 s, so 15 steps are not enough and the 16th ends the clip. The last case sets the
  // time scale to 0 and still expects 30, because sound must run on while the game is paused.
  const Case cases[] = {
      {"half_second", 44100, 1, 22050, 1, 30},
      {"just_over_a_quarter_stereo", 22050, 2, 5513, 1, 16},
      {"paused_game", 44100, 1, 22050, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteToneWav(root_ / "Audio" / (std::string(c.name) + ".wav"), c.rate, c.channels, c.frames);
    ClipRef clip = audio().LoadClip(std::string("Audio/") + c.name);
    ASSERT_FALSE(clip->Empty());
    EXPECT_NEAR(clip->length, double(c.frames) / c.rate, 1e-9);
    // The engine is shared by all cases, so each one sets its own scale instead of inheriting the
    // previous one.
    engine_.GetTime().timeScale = c.timeScale;
    SoundHandle h = audio().PlayOneShot(clip);
    ASSERT_TRUE(audio().IsPlaying(h));
    EXPECT_EQ(FramesUntilSilent([&] { return audio().IsPlaying(h); }), c.expectedFrames);
  }
}

TEST_F(AudioTest, LoopingMusicKeepsPlayingUntilStopped) {
  Tone("BG", 0.5);
  AudioSource& music = audio().Music();
  EXPECT_TRUE(music.Loop());
  music.SetClip(audio().LoadClip("Audio/BG"));
  music.SetVolume(0);  // a muted track still runs, so unmuting only restores the volume
  music.Play();
  Frames(100);
  EXPECT_TRUE(music.IsPlaying());
  // 100 frames are about 1.67 s, more than three rounds of the 0.5 s clip: the playing time adds
  // up across loops and does not wrap.
  EXPECT_NEAR(music.PlayingTime(), 100 / 60.0, 1e-9);
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioTest, OneShotPoolGrowsOnlyWithSimultaneousSounds) {
  Tone("click", 0.1);
  SoundHandle a = audio().PlayOneShot("Audio/click");
  SoundHandle b = audio().PlayOneShot("Audio/click");
  EXPECT_NE(a.source, b.source) << "two identical sounds in one frame need two sources";
  EXPECT_TRUE(audio().IsPlaying(a));
  EXPECT_TRUE(audio().IsPlaying(b));
  // 0.1 s lasts 6 frames, so after 7 both clicks have ended and both sources are free.
  Frames(7);
  EXPECT_FALSE(audio().IsPlaying(a));
  SoundHandle c = audio().PlayOneShot("Audio/click");
  // Either free source will do; what matters is that no third one is made.
  EXPECT_TRUE(c.source == a.source || c.source == b.source);
  EXPECT_EQ(audio().OneShotSourceCount(), 2u);
}

TEST_F(AudioTest, StoppedSourceIsReusableAtOnceAndOldHandleLeavesTheNewSoundAlone) {
  Tone("coin", 1.0);
  SoundHandle first = audio().PlayOneShot("Audio/coin");
  audio().Stop(first);
  EXPECT_FALSE(audio().IsPlaying(first));
  SoundHandle second = audio().PlayOneShot("Audio/coin");
  EXPECT_EQ(second.source, first.source);
  EXPECT_EQ(audio().OneShotSourceCount(), 1u);
  // Both handles now name the same source, so a handle has to identify the particular play as
  // well. Stopping with the old one must not cut off the new sound.
  audio().Stop(first);
  EXPECT_FALSE(audio().IsPlaying(first));
  EXPECT_TRUE(audio().IsPlaying(second));
}

TEST_F(AudioTest, SourceOnANodeStopsWhenDisabledOrDestroyed) {
  Tone("swish", 2.0);
  ClipRef clip = audio().LoadClip("Audio/swish");
  Node* a = engine_.SceneRoot()->CreateChild("a");
  auto* sa = a->AddComponent<AudioSource>();
  sa->SetClip(clip);
  sa->Play();
  a->SetActive(false);
  EXPECT_FALSE(sa->IsPlaying());

  Node* b = engine_.SceneRoot()->CreateChild("b");
  auto* sb = b->AddComponent<AudioSource>();
  sb->SetClip(clip);
  sb->Play();
  // The id is taken while the component is alive, since sb must not be dereferenced after the node
  // is destroyed.
  ObjectID id = sb->GetID();
  // Counted while the second source is playing, so its voice is included in the number compared at
  // the end.
  int channels = audio().DeviceChannels();
  Node::Destroy(b);
  // One step lets the destruction take effect before the object is looked up by its id.
  Frames(1);
  EXPECT_EQ(ObjectDB::Get(id), nullptr);
  // The freed voice is taken again instead of growing the device.
  SoundHandle h = audio().PlayOneShot(clip);
  EXPECT_TRUE(audio().IsPlaying(h));
  EXPECT_EQ(audio().DeviceChannels(), channels);
}

TEST_F(AudioTest, MissingClipLogsOnceAndIsCachedEmpty) {
  LogCapture log;
  ClipRef first = audio().LoadClip("Audio/新金币音效");
  EXPECT_TRUE(first->Empty());
  EXPECT_EQ(log.Count("Audio/新金币音效", LogLevel::Error), 1) << log.Dump();
  // Not searched again, even once the file appears.
  Tone("新金币音效", 0.5);
  ClipRef again = audio().LoadClip("Audio/新金币音效");
  // The failed lookup is cached as a clip object of its own, so the second load returns the same
  // reference and adds no log line.
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->Empty());
  EXPECT_EQ(log.Lines().size(), 1u) << log.Dump();
  // An empty clip "plays" for no time at all.
  EXPECT_TRUE(audio().PlayOneShot(again).IsNull());
  AudioSource& music = audio().Music();
  music.SetClip(again);
  music.Play();
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioTest, BrokenOrRefusedClipGivesOneErrorAndAnEmptyClip) {
  struct Case {
    const char* path;
    const char* file;  // written under the root, or null
    std::string contents;
    const char* logged;  // expected in the one error line
  };
  // The first three files exist but hold no usable audio. The last four are refused for the path
  // itself: a leading "..", an absolute path, a climb out through "..", and a backslash. The
  // header case passes its length of 16 explicitly because the literal contains zero bytes, which
  // would otherwise end the string after five characters.
  const Case cases[] = {
      {"Audio/garbage", "Audio/garbage.wav", std::string(300, 'z'), "cannot decode"},
      {"Audio/header_only", "Audio/header_only.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16), "cannot decode"},
      {"Audio/not_vorbis", "Audio/not_vorbis.ogg", std::string("OggS") + std::string(60, '\0'), "cannot decode"},
      {"../outside", nullptr, "", "refused"},
      {"/etc/passwd", nullptr, "", "refused"},
      {"Audio/../../outside", nullptr, "", "refused"},
      {"Audio\\BG", nullptr, "", "refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.file) test::WriteBytes(root_ / c.file, c.contents);
    // Opened anew for each case, so the count of one line covers this load alone.
    LogCapture log;
    ClipRef clip = audio().LoadClip(c.path);
    EXPECT_TRUE(clip->Empty());
    // Fatal on a mismatch, because the checks below index the first line.
    ASSERT_EQ(log.Lines().size(), 1u) << log.Dump();
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.logged), std::string::npos) << log.Dump();
  }
}

TEST_F(AudioTest, AssetRootsAreSearchedInOrderAndWavComesBeforeOgg) {
  fs::path second = root_ / "generated";
  test::WriteToneWav(second / "Audio" / "Hair.wav", 44100, 1, 44100);
  test::WriteToneWav(root_ / "Audio" / "Hair.wav", 44100, 1, 4410);
  test::WriteBytes(root_ / "Audio" / "Dress.ogg", OggVorbis(48000, 2, 96000));
  test::WriteToneWav(second / "Audio" / "Dress.wav", 44100, 1, 4410);
  test::WriteBytes(root_ / "Audio" / "Socks.ogg", OggVorbis(22050, 1, 11025));
  test::WriteToneWav(root_ / "Audio" / "Socks.wav", 44100, 1, 441);
  // With only the second root set, Hair is the 44100-frame file, 1 s long.
  engine_.Get<Resources>().SetRoots({second});
  EXPECT_NEAR(audio().LoadClip("Audio/Hair")->length, 1.0, 1e-9);
  // Now root_ comes first, and Hair must turn into its 4410-frame file although the same path was
  // loaded a moment ago. Dress shows that root order outweighs the extension: the 2 s Ogg in the
  // first root beats the WAV in the second. Socks has both in one root, where the 0.01 s WAV wins
  // unless the path names ".ogg".
  engine_.Get<Resources>().SetRoots({root_, second});  // new roots, fresh lookups
  EXPECT_NEAR(audio().LoadClip("Audio/Hair")->length, 0.1, 1e-9);
  EXPECT_NEAR(audio().LoadClip("Audio/Dress")->length, 2.0, 1e-9);
  EXPECT_NEAR(audio().LoadClip("Audio/Socks")->length, 0.01, 1e-9);
  EXPECT_NEAR(audio().LoadClip("Audio/Socks.ogg")->length, 0.5, 1e-9);
}

TEST_F(AudioTest, NoSoundDeviceFallsBackToSilentWithOneLine) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "no_such_driver");
  LogCapture log;
  EXPECT_FALSE(audio().OpenOutput());
  // SDL hints are process-wide, so the bogus driver name must not stay set for the tests that
  // follow.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "");
  EXPECT_TRUE(audio().IsSilent());
  ASSERT_EQ(log.Lines().size(), 1u) << log.Dump();
  EXPECT_NE(log.Lines()[0].text.find("playing silently"), std::string::npos);
  Tone("Select", 0.2);
  SoundHandle h = audio().PlayOneShot("Audio/Select");
  // 0.2 s is 12 frames: without a device the sound still ends on time.
  EXPECT_EQ(FramesUntilSilent([&] { return audio().IsPlaying(h); }), 12);
}

// SDL's "dummy" driver consumes the mix without a sound card, so the real mixer path runs here.
TEST_F(AudioTest, MixerOutputDecodesPlaysManyAtOnceAndStops) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  // The result is kept so that the hint is changed before ASSERT_TRUE, which would leave the test
  // at once on failure.
  bool opened = audio().OpenOutput();
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "");
  ASSERT_TRUE(opened);
  EXPECT_FALSE(audio().IsSilent());
  Tone("long", 1.5, 22050);
  ClipRef clip = audio().LoadClip("Audio/long");
  EXPECT_NEAR(clip->length, 1.5, 0.01);
  std::vector<SoundHandle> sounds;
  for (int i = 0; i < 40; ++i) sounds.push_back(audio().PlayOneShot(clip, 0.1f));
  for (auto& h : sounds) EXPECT_TRUE(audio().IsPlaying(h));
  // Forty sounds at once need forty channels, so the device has to grow and may not drop or cut
  // off earlier sounds.
  EXPECT_GE(audio().DeviceChannels(), 40);
  audio().Stop(sounds[3]);
  EXPECT_FALSE(audio().IsPlaying(sounds[3]));
  // The other 39 sources are still busy, so the one just stopped is the free one to take.
  EXPECT_EQ(audio().PlayOneShot(clip).source, sounds[3].source);
  audio().Music().SetClip(clip);
  audio().Music().Play();
  audio().Music().SetVolume(0.5f);
  EXPECT_TRUE(audio().Music().IsPlaying());
}

// Without a sound card ALSA writes lines of its own to stderr; the player sees our one line.
TEST_F(AudioTest, AFailedAlsaOpenPrintsOnlyOurLine) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "alsa");
  // SDL's ALSA driver takes its device name from this variable, so the open is aimed at a card
  // that should not exist.
  setenv("AUDIODEV", "hw:97", 1);  // a card no machine has
  LogCapture log;
  ::testing::internal::CaptureStderr();
  bool opened = audio().OpenOutput();
  // Capturing ends before any check or skip can leave the test, so stderr is restored on every
  // path.
  std::string stderrText = ::testing::internal::GetCapturedStderr();
  unsetenv("AUDIODEV");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "");
  if (opened) GTEST_SKIP() << "ALSA opened a device hw:97 here";
  EXPECT_EQ(stderrText.find("ALSA lib"), std::string::npos) << stderrText;
  ASSERT_EQ(log.Lines().size(), 1u) << log.Dump();
  EXPECT_NE(log.Lines()[0].text.find("playing silently"), std::string::npos);
}

// Long tracks play from their file as they go; short sounds are decoded whole. One stream
// sounds at a time: the next one ends it, and a short sound beside it is untouched.
TEST_F(AudioTest, MixerStreamsLongTracksOneAtATime) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  bool opened = audio().OpenOutput();
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "");
  ASSERT_TRUE(opened);
  // The boundary between decoding whole and streaming lies somewhere from 7.5 s to 9 s; the cases
  // hold both sides of it.
  struct Case {
    const char* name;
    double seconds;
    bool streamed;
  } cases[] = {{"BG", 9.0, true}, {"BGM_1", 12.0, true}, {"Click", 0.3, false}, {"Almost", 7.5, false}};
  for (const Case& c : cases) {
    Tone(c.name, c.seconds, 22050);
    ClipRef clip = audio().LoadClip(std::string("Audio/") + c.name);
    EXPECT_EQ(clip->streamed, c.streamed) << c.name;
    EXPECT_NEAR(clip->length, c.seconds, 0.01) << c.name;
  }
  AudioSource& music = audio().Music();
  music.SetClip(audio().LoadClip("Audio/BG"));
  music.Play();
  music.SetVolume(0.4f);
  EXPECT_TRUE(music.IsPlaying());
  SoundHandle click = audio().PlayOneShot("Audio/Click");
  // Started as a one-shot, yet it competes with the music: streaming depends on the clip's length
  // and not on which kind of source plays it.
  SoundHandle other = audio().PlayOneShot("Audio/BGM_1");
  EXPECT_TRUE(audio().IsPlaying(other));
  // The music source is checked for having ended only after the engine has stepped. Two frames are
  // far less than the click's 0.3 s, so the click cannot have run out by itself.
  Frames(2);
  EXPECT_FALSE(music.IsPlaying());  // the second stream ended the first
  EXPECT_TRUE(audio().IsPlaying(click));
  audio().Stop(other);
  EXPECT_FALSE(audio().IsPlaying(other));
  // A source whose stream was taken over can be started again with the clip it already has.
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
}
