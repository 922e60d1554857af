#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/audio.h"
#include "shell/pool_manager.h"
#include "shell/view_base.h"

namespace rr {

// Every sound and music track of the game; the name is also the clip: "Audio/" + name.
enum class Audio {
  BG,
  BGM_1,
  BGM_2,
  BGM_3,
  BGM_4,
  BGM_5,
  BGM_6,
  BGM_7,
  BGM_8,
  BGM_9,
  BGM_10,
  BGM_11,
  BGM_12,
  通用点击按钮,
  解锁物品奖励音效,
  快门声,
  胜利,
  失败,
  睫毛眉毛眼线,
  口红,
  美瞳,
  腮红眼影,
  Revoke,
  Select,
  Switch,
  del,
  Dress,
  Hair,
  Jewelry,
  Light,
  Socks,
  TopIn,
  TopOut,
  Eyelash,
  ShowPhoto,
  FlyPhoto,
  GoldDiamond,
  Turntable,
  弹出新手引导,
  购买音效,
  新手引导女声,
  插旗子,
  到达新关卡,
  飞机飞行,
  计分音效,
  新模特登场,
  转盘宝箱跳出音效,
  主题匹配音效,
  主题确认后音效,
  pk胜利音效,
  VS,
  新金币音效,
};
inline constexpr int kAudioCount = 52;
// The member's name ("BG", "通用点击按钮"); "" for a value outside the list.
const char* AudioName(Audio a);

// The game's one audio host: a looping music source and pooled one-shot sound sources, each
// obeying its switch in the store. Lives outside the view stack for the whole run.
class AudioView : public ViewBase {
  RR_COMPONENT(AudioView)
 public:
  AudioSource* _audioMusic = nullptr;
  PoolManager audio_pool;
  std::vector<Handle<AudioSource>> _playCache;
  std::vector<Handle<AudioSource>> _doneCache;
  std::map<std::string, ClipRef, std::less<>> _audiodic;  // looked up by name without a copy
  Audio CurMusicID = Audio::BG;

  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void Open(ViewDataPtr data) override;
  void OnDestroy() override;
  void Update() override;

  void PlayMusic(Audio name);
  // Null when sound is switched off or no source can be had.
  AudioSource* PlaySound(Audio name);
  // Stops a sound early; its source is reusable at once.
  void CollectSound(AudioSource* audio);
  void SetBgmVolume(bool value);

 private:
  void playAudio(AudioSource* source, Audio name);
  static bool InList(const std::vector<Handle<AudioSource>>& list, const AudioSource* s);
};

}  // namespace rr
