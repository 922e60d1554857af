/*
 * Plays clips for AudioSource components and for one-shot sounds through a replaceable
 * AudioDevice. A source forwards its calls to the AudioEngine registered for the current engine,
 * which asks the device for a voice and records the source ID with that voice in voices_. Later
 * stops, volume changes and queries look the voice up there. Clips are read once per path and
 * cached. Voices that ended go back to the device at the end of the frame, so a slot can stay
 * taken briefly after its sound is over.
 */
#include "platform/core/audio.h"

#include <algorithm>

#include "platform/backends/audio_device.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace rr {
namespace {

// The live audio of each engine, so a source never reaches an AudioEngine that is gone (sources
// can be destroyed after it, while the engine tears down its other services).
std::vector<std::pair<Engine*, AudioEngine*>>& LiveAudio() {
  static std::vector<std::pair<Engine*, AudioEngine*>> live;
  return live;
}

}  // namespace

// --- AudioSource ----------------------------------------------------------------------------

AudioSource::AudioSource(const AudioSource& o) : Component(o), clip_(o.clip_), volume_(o.volume_), loop_(o.loop_) {}

AudioSource::~AudioSource() {
  if (auto* audio = AudioEngine::Current()) audio->StopSource(*this);
}

void AudioSource::SetVolume(float volume) {
  // Clamped and stored first, because SourceVolumeChanged() reads volume_ from the source: 1.5 is
  // kept and played as 1.
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (auto* audio = AudioEngine::Current()) audio->SourceVolumeChanged(*this);
}

// Play() asks the engine for its AudioEngine when none is registered yet; the other calls of a
// source treat that case as nothing playing.
void AudioSource::Play() {
  if (auto* audio = AudioEngine::Current())
    audio->StartSource(*this);
  else if (Engine* engine = Engine::Current())
    engine->Get<AudioEngine>().StartSource(*this);
  else
    Log::Error("audio: Play() without an engine");
}

void AudioSource::Stop() {
  if (auto* audio = AudioEngine::Current()) audio->StopSource(*this);
}

bool AudioSource::IsPlaying() const {
  auto* audio = AudioEngine::Current();
  return audio && audio->SourcePlaying(*this);
}

double AudioSource::PlayingTime() const {
  auto* audio = AudioEngine::Current();
  return audio ? audio->SourceTime(*this) : 0;
}

// --- AudioEngine ----------------------------------------------------------------------------

AudioEngine::AudioEngine() : AudioEngine(MakeSilentAudioDevice()) {}

// engine_ is fixed here and is the key Current() searches for, so the engine to be served must be
// the current one during construction. Without an engine, Now() stays 0 and Assets() makes its own
// Resources.
AudioEngine::AudioEngine(std::unique_ptr<AudioDevice> device) : engine_(Engine::Current()), device_(std::move(device)) {
  LiveAudio().emplace_back(engine_, this);
  holder_ = std::make_unique<Node>("Audio");
  music_ = holder_->CreateChild("Music")->AddComponent<AudioSource>();
  music_->SetLoop(true);
}

// Sources destroyed with holder_ can still find this object through Current() and call
// StopSource(), so the LiveAudio() entry goes last. The cached clips are dropped while device_
// still exists, since their data came from it.
AudioEngine::~AudioEngine() {
  StopAll();
  oneShots_.clear();
  music_ = nullptr;
  holder_.reset();
  clips_.clear();
  std::erase_if(LiveAudio(), [this](auto& e) { return e.second == this; });
}

AudioEngine* AudioEngine::Current() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  for (auto& [e, audio] : LiveAudio())
    if (e == engine) return audio;
  return nullptr;
}

bool AudioEngine::OpenOutput() {
  std::string why;
  auto mixer = MakeMixerAudioDevice(why);
  if (!mixer) {
    Log::Error("audio: no sound device (" + why + "), playing silently");
    return false;
  }
  UseDevice(std::move(mixer));
  Log::Info("audio: output through SDL_mixer");
  return true;
}

void AudioEngine::UseDevice(std::unique_ptr<AudioDevice> device) {
  if (!device) return;
  // Decoded data belongs to the device that made it, so voices stop through the old device and the
  // engine's own clip references go before the swap. The music source has no clip afterwards and
  // needs a new one.
  StopAll();
  music_->SetClip(nullptr);
  for (auto& h : oneShots_)
    if (h) h->SetClip(nullptr);
  clips_.clear();
  device_ = std::move(device);
}

const char* AudioEngine::DeviceName() const { return device_->Name(); }
bool AudioEngine::IsSilent() const { return device_->IsSilent(); }
int AudioEngine::DeviceChannels() const { return device_->Channels(); }

Resources& AudioEngine::Assets() {
  if (engine_) return engine_->Get<Resources>();
  if (!ownAssets_) ownAssets_ = std::make_unique<Resources>(nullptr);
  return *ownAssets_;
}

ClipRef AudioEngine::LoadClip(std::string_view path) {
  const Resources& assets = Assets();
  // Failed clips are cached too, so a missing file is looked up once per path; a change of the
  // asset folders empties the cache and gives it another chance.
  if (assets.Roots() != cachedRoots_) {
    clips_.clear();
    cachedRoots_ = assets.Roots();
  }
  std::string key(path);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  ClipRef clip = ReadClip(key, assets);
  clips_.emplace(key, clip);
  return clip;
}

// The result is never null: on failure it is a clip without sound data, which the play calls skip
// through Empty().
std::shared_ptr<AudioClip> AudioEngine::ReadClip(const std::string& path, const Resources& assets) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = path;
  std::string why;
  if (!Resources::SafeRelative(path, &why)) {
    Log::Error("audio: refused clip name \"" + path + "\": " + why);
    return clip;
  }
  std::string ext = std::filesystem::path(path).extension().string();
  // Other extensions count as part of the name: "ui.click" is searched with .wav and .ogg added,
  // "click.ogg" exactly as given.
  bool named = ext == ".wav" || ext == ".ogg";
  auto found = named ? assets.FindFile(path, {""}) : assets.FindFile(path, {".wav", ".ogg"});
  if (!found) {
    if (!assets.MissingSoundsExplained())
      Log::Error("audio: clip \"" + path + "\" not found (.wav or .ogg under the asset folders)");
    return clip;
  }
  clip->file = found->string();
  if (!device_->Decode(*found, *clip, why)) {
    Log::Error("audio: cannot decode " + clip->file + ": " + why);
    // Decode() may have filled in part of the clip before it failed.
    clip->length = 0;
    clip->deviceData.reset();
  }
  return clip;
}

double AudioEngine::Now() const { return engine_ ? engine_->GetTime().unscaledTime : 0; }

void AudioEngine::StartSource(AudioSource& source) {
  // A source has at most one voice, so playing again restarts it. The play number advances even
  // when no sound follows, which makes handles from earlier plays stale.
  StopSource(source);
  source.play_ = nextPlay_++;
  const ClipRef& clip = source.clip_;
  if (!clip || clip->Empty()) return;
  int voice = device_->Start(*clip, source.loop_, source.volume_, Now());
  if (voice < 0) return;
  voices_.emplace_back(source.GetID().Raw(), Voice{voice, Now()});
}

std::pair<uint64_t, AudioEngine::Voice>* AudioEngine::FindVoice(uint64_t source) {
  for (auto& v : voices_)
    if (v.first == source) return &v;
  return nullptr;
}
const std::pair<uint64_t, AudioEngine::Voice>* AudioEngine::FindVoice(uint64_t source) const {
  for (const auto& v : voices_)
    if (v.first == source) return &v;
  return nullptr;
}

void AudioEngine::StopSource(const AudioSource& source) {
  auto* v = FindVoice(source.GetID().Raw());
  if (!v) return;
  device_->Stop(v->second.deviceVoice);
  // The pointer difference is the index of the entry; v must not be used after the erase.
  voices_.erase(voices_.begin() + (v - voices_.data()));
}

bool AudioEngine::SourcePlaying(const AudioSource& source) const {
  const auto* v = FindVoice(source.GetID().Raw());
  return v && device_->Playing(v->second.deviceVoice, Now());
}

// Counted from the start and not wrapped for loops: a looping 2 s clip started at 10 reads 5 at
// time 15.
double AudioEngine::SourceTime(const AudioSource& source) const {
  return SourcePlaying(source) ? Now() - FindVoice(source.GetID().Raw())->second.start : 0;
}

void AudioEngine::SourceVolumeChanged(const AudioSource& source) {
  if (auto* v = FindVoice(source.GetID().Raw())) device_->SetVolume(v->second.deviceVoice, source.volume_);
}

void AudioEngine::StopAll() {
  for (auto& [id, voice] : voices_) device_->Stop(voice.deviceVoice);
  voices_.clear();
}

SoundHandle AudioEngine::PlayOneShot(const ClipRef& clip, float volume) {
  if (!clip || clip->Empty()) return {};
  AudioSource* source = nullptr;
  // An idle source is reused, even if its finished voice is not released yet, since StartSource()
  // stops that one first. The pool grows only when all its sources are sounding.
  for (auto& h : oneShots_)
    if (h && !SourcePlaying(*h.Get())) {
      source = h.Get();
      break;
    }
  if (!source) {
    source = holder_->CreateChild("OneShot " + std::to_string(oneShots_.size()))->AddComponent<AudioSource>();
    oneShots_.emplace_back(source);
  }
  source->SetClip(clip);
  source->SetLoop(false);
  source->SetVolume(volume);
  source->Play();
  return {source->GetID(), source->play_};
}

SoundHandle AudioEngine::PlayOneShot(std::string_view path, float volume) {
  return PlayOneShot(LoadClip(path), volume);
}

// A one-shot source serves many sounds, so the play number must match as well: a handle from play
// 7 is dead once the source has begun play 8.
bool AudioEngine::IsPlaying(const SoundHandle& sound) const {
  auto* source = Handle<AudioSource>(sound.source).Get();
  return source && !sound.IsNull() && source->play_ == sound.play && SourcePlaying(*source);
}

void AudioEngine::Stop(const SoundHandle& sound) {
  auto* source = Handle<AudioSource>(sound.source).Get();
  if (source && !sound.IsNull() && source->play_ == sound.play) StopSource(*source);
}

void AudioEngine::ReleaseFinished() {
  double now = Now();
  std::erase_if(voices_, [&](const std::pair<uint64_t, Voice>& v) {
    // The raw ID is split into its low and high 32 bits to ask whether the source still exists; a
    // voice whose source is gone is halted even if it loops.
    bool gone = ObjectDB::Get(ObjectID{uint32_t(v.first), uint32_t(v.first >> 32)}) == nullptr;
    if (!gone && device_->Playing(v.second.deviceVoice, now)) return false;
    // Needed for voices that ended by themselves too, because the device keeps their slot until
    // Stop().
    device_->Stop(v.second.deviceVoice);
    return true;
  });
}

void AudioEngine::OnPhase(FramePhase phase, Engine&) {
  if (phase == FramePhase::EndOfFrame) ReleaseFinished();
}

}  // namespace rr
