/*
 * Plays the game's music on one source and its sounds on a set of reused sources. PlaySound takes
 * a source from _doneCache, or from the pool when none is waiting, and lists it in _playCache.
 * Update and CollectSound move it back to _doneCache once it is finished. Both kinds of playback
 * go through playAudio, which loads a clip at its first use and keeps it in _audiodic. Bind must
 * run before anything can be heard, and Init makes the host reachable as Global::A.
 */
#include "shell/audio_view.h"

#include <algorithm>

#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "shell/global.h"
#include "state/storage.h"

namespace rr {

namespace {
// Indexed by the enum's value, so both lists must keep the same order: 通用点击按钮 is 13 in each. The
// strings are also the clip names, so changing one changes which file is loaded.
constexpr const char* kAudioNames[kAudioCount] = {"BG",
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
}  // namespace

const char* AudioName(Audio a) {
  int i = static_cast<int>(a);
  // Guards both ends, because a cast can produce an Audio value outside the list.
  return i >= 0 && i < kAudioCount ? kAudioNames[i] : "";
}

void AudioView::Bind(Binder& b) {
  _audioMusic = b.Get<AudioSource>("Music");
  // SoundItem is the object the pool copies; its parent node holds the copies.
  audio_pool.template_ = Handle<Node>(b.Node("Sounds/SoundItem"));
  audio_pool.parent = Handle<Node>(b.Node("Sounds"));
}

void AudioView::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  Global::A = this;
}

void AudioView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  // Opening the view starts the background track, silently if music is switched off.
  PlayMusic(Audio::BG);
}

void AudioView::OnDestroy() {
  // Clears the slot only while it still names this host, so a newer host that has taken over stays
  // registered.
  if (Global::A == this) Global::A = nullptr;
}

bool AudioView::InList(const std::vector<Handle<AudioSource>>& list, const AudioSource* s) {
  // A handle whose source is gone gives null, so a null `s` would match it; callers check for null
  // first.
  return std::any_of(list.begin(), list.end(), [s](const Handle<AudioSource>& h) { return h.Get() == s; });
}

void AudioView::playAudio(AudioSource* source, Audio name) {
  if (!source) return;
  const char* key = AudioName(name);
  auto it = _audiodic.find(std::string_view(key));
  if (it == _audiodic.end()) {
    ClipRef clip;
    if (Engine* e = Engine::Current()) clip = e->Get<AudioEngine>().LoadClip(std::string("Audio/") + key);
    // Whatever the load returned is stored, even an empty clip, so a name is tried only once per
    // host.
    it = _audiodic.emplace(key, clip).first;
  }
  source->SetClip(it->second);
  source->Play();
}

void AudioView::PlayMusic(Audio name) {
  if (!_audioMusic) return;
  // With music off the track still runs, at volume 0. SetBgmVolume(true) can then make it audible
  // without starting it again.
  _audioMusic->SetVolume(Storage::Music() ? 1.0f : 0.0f);
  playAudio(_audioMusic, name);
  CurMusicID = name;
}

AudioSource* AudioView::PlaySound(Audio name) {
  if (!Storage::Sound()) return nullptr;
  // Sources can be destroyed while they wait here; dropping them first means the front handle
  // below is a live one.
  std::erase_if(_doneCache, [](const Handle<AudioSource>& h) { return !h; });
  AudioSource* source = nullptr;
  if (!_doneCache.empty()) {
    source = _doneCache.front().Get();
    // Taken from the front while returns are added at the back, so the source that has waited
    // longest is reused first.
    _doneCache.erase(_doneCache.begin());
  } else if (Node* obj = audio_pool.Get()) {
    // The pooled object may carry no AudioSource; the null check below covers that and an empty
    // pool alike.
    source = obj->GetComponent<AudioSource>();
  }
  if (!source) return nullptr;
  // From here on Update watches the source and takes it back once it no longer plays. A caller
  // should pass the returned pointer to CollectSound only while its own sound is running, since
  // the source may later carry another one.
  _playCache.push_back(Handle<AudioSource>(source));
  playAudio(source, name);
  return source;
}

// Sounds that have ended hand their sources back, first ended first reused. One look a frame
// over the few playing, rather than a wait per sound, so playing a sound allocates nothing.
void AudioView::Update() {
  if (_playCache.empty()) return;
  std::erase_if(_playCache, [this](const Handle<AudioSource>& h) {
    AudioSource* s = h.Get();
    if (!s) return true;
    if (s->IsPlaying()) return false;
    // The predicate adds to _doneCache while _playCache is being filtered. That works because they
    // are separate vectors and erase_if tests each element exactly once.
    _doneCache.push_back(h);
    return true;
  });
}

void AudioView::CollectSound(AudioSource* audio) {
  // A source that has already ended is in _doneCache. Adding it again would let two later sounds
  // share one source, so only sources still listed as playing are accepted.
  if (!audio || !InList(_playCache, audio)) return;
  audio->Stop();
  // Dead handles are swept out in the same pass.
  std::erase_if(_playCache, [audio](const Handle<AudioSource>& x) { return x.Get() == audio || !x; });
  _doneCache.push_back(Handle<AudioSource>(audio));
}

void AudioView::SetBgmVolume(bool value) {
  // Changes only the volume; the stored music switch is left to the caller.
  if (_audioMusic) _audioMusic->SetVolume(value ? 1.0f : 0.0f);
}

RR_REGISTER_COMPONENT(AudioView);

// Sound sources are named in prefabs (the music source and the pooled sound object).
[[maybe_unused]] static const bool kAudioSourceRegistered =
    ComponentRegistry::Instance().Register(ComponentRegistry::EntryWithFields<AudioSource>([](auto& a, AudioSource& s) {
      // Loop and volume are exposed through getter and setter pairs, so a value from a prefab is
      // applied by the source's own setter.
      a.template Property<bool>(
          "loop", [&s] { return s.Loop(); }, [&s](bool v) { s.SetLoop(v); });
      a.template Property<float>(
          "volume", [&s] { return s.Volume(); }, [&s](float v) { s.SetVolume(v); });
    }));

}  // namespace rr
