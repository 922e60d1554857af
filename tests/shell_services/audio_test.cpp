/*
 * Exercises the global audio host, Global::A, in a game booted past its loading screen. Playing a
 * sound takes a source from _doneCache or, if none is free, a new one from the pool, and lists it
 * in _playCache; when the sound ends or is collected, the source moves back to _doneCache. Clips
 * are cached by name in _audiodic. Music has a source of its own and ignores this cycle.
 */
#include <gtest/gtest.h>

#include "booted_game.h"
#include "platform/core/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "shell/audio_view.h"
#include "state/storage.h"

using namespace rr;

namespace {
// Counts sources whether they are playing or waiting for reuse, so it shows how many were ever
// needed at once.
size_t SoundObjects() { return Global::A->audio_pool.ActiveCount(); }
}  // namespace

TEST(AudioView, IsTheGlobalHostAndStartsTheBackgroundMusic) {
  // The returned harness has to stay in scope even where a test does not use it, because Global::A
  // lives no longer than the run.
  auto h = BootPastLoading();
  ASSERT_NE(Global::A, nullptr);
  EXPECT_EQ(Global::A->CurMusicID, Audio::BG);
  ASSERT_TRUE(Global::A->_audioMusic->Clip());
  EXPECT_EQ(Global::A->_audioMusic->Clip()->name, "Audio/BG");
  EXPECT_TRUE(Global::A->_audioMusic->IsPlaying());
  EXPECT_EQ(std::string(AudioName(Audio::通用点击按钮)), "通用点击按钮");
  EXPECT_EQ(std::string(AudioName(Audio::新金币音效)), "新金币音效");
}

// The music setting changes the volume, not the playback, so switching it on again needs no reload
// or restart: the volume just goes from 0 to 1.
TEST(AudioView, MusicSwitchedOffStillChangesTrackSilently) {
  auto h = BootPastLoading();
  Storage::SetMusic(false);
  Global::A->PlayMusic(Audio::BGM_3);
  EXPECT_EQ(Global::A->CurMusicID, Audio::BGM_3);
  EXPECT_EQ(Global::A->_audioMusic->Clip()->name, "Audio/BGM_3");
  EXPECT_TRUE(Global::A->_audioMusic->IsPlaying());
  EXPECT_EQ(Global::A->_audioMusic->Volume(), 0);
  Global::A->SetBgmVolume(true);
  EXPECT_EQ(Global::A->_audioMusic->Volume(), 1);
}

TEST(AudioView, SoundSwitchedOffTakesNoSource) {
  auto h = BootPastLoading();
  size_t before = SoundObjects();  // the hand-over to the menu has played its tab sound
  Storage::SetSound(false);
  // Null is a normal result here, so callers that keep the source must expect it.
  EXPECT_EQ(Global::A->PlaySound(Audio::通用点击按钮), nullptr);
  EXPECT_EQ(SoundObjects(), before);
  EXPECT_TRUE(Global::A->_playCache.empty());
}

TEST(AudioView, SoundsShareSourcesOnlyOnceTheyEnd) {
  auto h = BootPastLoading();
  AudioSource* a = Global::A->PlaySound(Audio::通用点击按钮);
  AudioSource* b = Global::A->PlaySound(Audio::通用点击按钮);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->IsPlaying() && b->IsPlaying());
  EXPECT_EQ(Global::A->_playCache.size(), 2u);
  double length = a->Clip()->length;
  ASSERT_GT(length, 0);
  // The extra 0.1 s gives the waits on both sounds time to notice the end and move their sources.
  h->RunFor(length + 0.1);
  EXPECT_TRUE(Global::A->_playCache.empty());
  EXPECT_EQ(Global::A->_doneCache.size(), 2u);
  EXPECT_EQ(Global::A->PlaySound(Audio::Select), a);  // the first one done is reused first
  EXPECT_EQ(SoundObjects(), 2u);
}

TEST(AudioView, ACollectedSoundIsReusableAtOnceAndItsWaitLetsGo) {
  auto h = BootPastLoading();
  AudioSource* a = Global::A->PlaySound(Audio::Turntable);
  Global::A->CollectSound(a);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(Global::A->_doneCache.size(), 1u);
  AudioSource* again = Global::A->PlaySound(Audio::通用点击按钮);
  EXPECT_EQ(again, a);
  h->RunFrames(2);
  // The old wait must not take the source from the sound now playing on it.
  EXPECT_EQ(Global::A->_playCache.size(), 1u);
  EXPECT_TRUE(Global::A->_doneCache.empty());
  Global::A->CollectSound(nullptr);
  // The first call returns the source and the second is ignored. If it were listed twice, two
  // later sounds could be given the same source.
  Global::A->CollectSound(a);
  Global::A->CollectSound(a);  // not playing any more: nothing
  EXPECT_EQ(Global::A->_doneCache.size(), 1u);
}

TEST(AudioView, ABurstOfFiftyNeedsFiftySourcesAndThenNoMore) {
  auto h = BootPastLoading();
  for (int i = 0; i < 50; ++i) ASSERT_NE(Global::A->PlaySound(Audio::GoldDiamond), nullptr);
  EXPECT_EQ(SoundObjects(), 50u);
  h->RunFor(5);
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 50; ++i) Global::A->PlaySound(Audio::GoldDiamond);
    h->RunFor(5);
  }
  // After the first burst, 150 more plays in three rounds add no source, because five seconds is
  // enough for each round to end.
  EXPECT_EQ(SoundObjects(), 50u);
}

TEST(AudioView, AClipIsLoadedOnceAndPlayedFromTheCacheAfter) {
  auto h = BootPastLoading();
  AudioSource* first = Global::A->PlaySound(Audio::Light);
  ASSERT_TRUE(first && first->IsPlaying());
  // The asset folders no longer hold the clip: a play that loaded again would find nothing.
  Engine::Current()->Get<Resources>().SetRoots({RR_SOURCE_ASSETS_DIR});
  AudioSource* again = Global::A->PlaySound(Audio::Light);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsPlaying());
  EXPECT_EQ(again->Clip(), first->Clip());
  EXPECT_EQ(h->Logs().Count("Audio/Light", LogLevel::Error), 0);
}

TEST(AudioView, AMissingClipPlaysNothingAndIsSearchedOnce) {
  auto h = BootPastLoading();
  // Without the generated sounds among the asset roots no clip can be found.
  Engine::Current()->Get<Resources>().SetRoots({RR_SOURCE_ASSETS_DIR});
  // Clips already cached would still play, so the cache is emptied to force a search.
  Global::A->_audiodic.clear();
  AudioSource* s = Global::A->PlaySound(Audio::Light);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->IsPlaying());
  ASSERT_EQ(Global::A->_audiodic.count("Light"), 1u);
  // The failed search is cached as an empty clip. That is why two plays log one error.
  EXPECT_TRUE(Global::A->_audiodic["Light"]->Empty());
  Global::A->PlaySound(Audio::Light);
  EXPECT_EQ(h->Logs().Count("Audio/Light", LogLevel::Error), 1);
  h->RunFrames(1);
  // Both plays took a source although nothing sounded, and one frame is enough to give the two
  // back.
  EXPECT_EQ(Global::A->_doneCache.size(), 2u);
}
