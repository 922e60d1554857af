#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"

namespace rr {

class AudioDevice;
class Resources;

// A decoded sound, shared by every source that plays it. An empty clip (missing or broken file)
// has no samples and "plays" for 0 s.
struct AudioClip {
  std::string name;   // the resource path it was loaded by, e.g. "Audio/BG"
  std::string file;   // the file it came from; empty when none was found
  double length = 0;  // seconds
  int frequency = 0;  // as decoded (the file's on the silent device, the device's on the mixer)
  int channels = 0;
  std::shared_ptr<void> deviceData;  // what the device plays (a Mix_Chunk, or a Mix_Music stream)
  bool streamed = false;             // read from its file while it plays instead of decoded first
  bool Empty() const { return length <= 0; }
};
using ClipRef = std::shared_ptr<const AudioClip>;

// One play of one source, as returned by AudioEngine::PlayOneShot. It only ever refers to that
// play: once the sound ends and the pooled source is reused, the old handle reports "not
// playing" and Stop() leaves the new sound alone.
struct SoundHandle {
  ObjectID source;
  uint64_t play = 0;
  bool IsNull() const { return play == 0; }
};

// Plays one clip at a time, optionally looping, at a volume in [0, 1]. Attach it to a node (the
// game's pooled sound objects) or use the engine's own music and one-shot sources. Destroying
// or disabling it stops its sound.
class AudioSource : public Component {
  RR_COMPONENT(AudioSource)

 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o);  // a copy has the settings, not the playing sound
  ~AudioSource() override;

  const ClipRef& Clip() const { return clip_; }
  void SetClip(ClipRef clip) { clip_ = std::move(clip); }
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  // Applies from the next Play().
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // Starts the clip from its beginning (restarts it when already playing).
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Seconds since the current play started; 0 when not playing.
  double PlayingTime() const;
  // The play started by the last Play(); 0 before the first.
  uint64_t CurrentPlay() const { return play_; }

  void OnDisable() override { Stop(); }

 private:
  friend class AudioEngine;
  ClipRef clip_;
  float volume_ = 1;
  bool loop_ = false;
  uint64_t play_ = 0;
};

// The engine's sound: a device chosen at start (the devices are the backends'), clips by resource path, one looping
// music source and a pool of one-shot sources. It starts on the silent device, which plays nothing but keeps each
// sound's position against the engine's unscaled time, so "wait until the sound ends" behaves the same headless as with
// real output.
class AudioEngine : public EngineService {
 public:
  AudioEngine();
  explicit AudioEngine(std::unique_ptr<AudioDevice> device);
  ~AudioEngine() override;
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // The audio of the current engine, when it has one (never creates it).
  static AudioEngine* Current();

  // Real output through SDL_mixer. When no device opens: one error line, the silent device
  // stays, and false. Switching devices stops every sound and empties the clip cache.
  bool OpenOutput();
  void UseDevice(std::unique_ptr<AudioDevice> device);
  const char* DeviceName() const;
  bool IsSilent() const;
  // Mixer channels (or silent voices) the device holds now; grows with the sounds playing.
  int DeviceChannels() const;

  // Clips by resource path ("Audio/BG" -> Audio/BG.wav or .ogg under the engine's asset roots,
  // searched in order by its Resources). Loaded once and cached by path; a missing or broken
  // clip logs one error line and is cached as an empty clip, so it is never searched again.
  // A change of the asset roots empties the cache.
  ClipRef LoadClip(std::string_view path);
  size_t CachedClipCount() const { return clips_.size(); }

  // The looping music source (loop on, volume 1 at start).
  AudioSource& Music() { return *music_; }

  // Plays a clip on a free pooled source; the pool only grows, and only as far as sounds play
  // at the same time. Returns a null handle for an empty clip.
  SoundHandle PlayOneShot(const ClipRef& clip, float volume = 1);
  SoundHandle PlayOneShot(std::string_view path, float volume = 1);
  bool IsPlaying(const SoundHandle& sound) const;
  void Stop(const SoundHandle& sound);
  size_t OneShotSourceCount() const { return oneShots_.size(); }

  // Frees the device voices of sounds that ended or whose source is gone.
  void OnPhase(FramePhase phase, Engine& engine) override;

 private:
  friend class AudioSource;
  struct Voice {
    int deviceVoice = -1;
    double start = 0;
  };

  double Now() const;
  void StartSource(AudioSource& source);
  void StopSource(const AudioSource& source);
  bool SourcePlaying(const AudioSource& source) const;
  double SourceTime(const AudioSource& source) const;
  void SourceVolumeChanged(const AudioSource& source);
  void StopAll();
  void ReleaseFinished();
  std::shared_ptr<AudioClip> ReadClip(const std::string& path, const Resources& assets);
  Resources& Assets();

  Engine* engine_ = nullptr;
  std::unique_ptr<AudioDevice> device_;
  std::unique_ptr<Resources> ownAssets_;            // only when made outside an engine
  std::vector<std::filesystem::path> cachedRoots_;  // the roots the cached clips came from
  std::unordered_map<std::string, ClipRef> clips_;
  // By source id. A few at a time, in a vector that keeps its room, so starting a sound once
  // warm allocates nothing.
  std::vector<std::pair<uint64_t, Voice>> voices_;
  std::pair<uint64_t, Voice>* FindVoice(uint64_t source);
  const std::pair<uint64_t, Voice>* FindVoice(uint64_t source) const;
  std::unique_ptr<Node> holder_;  // the engine's own sources, outside the scene
  AudioSource* music_ = nullptr;
  std::vector<Handle<AudioSource>> oneShots_;
  uint64_t nextPlay_ = 1;
};

}  // namespace rr
