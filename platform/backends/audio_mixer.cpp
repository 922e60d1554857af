#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/backends/audio_device.h"
#include "platform/core/log.h"

namespace rr {
namespace {

constexpr int kFirstChannels = 16;
// Clips at least this long (the music tracks) are streamed from their file as they play: a
// 34 s track decoded and converted whole would hold up the first frame by tens of milliseconds.
// One stream plays at a time; starting another ends the first.
constexpr double kStreamFromSeconds = 8;
// Stream voices are numbered apart from the mixer's channels.
constexpr int kFirstStreamVoice = 1 << 20;

// ALSA writes its own lines to stderr when there is no sound card (eight of them for one failed
// open). They are kept instead, and the last (the one that gave up) joins our one line about the
// device.
std::mutex g_alsaMutex;
std::string g_alsaLastMessage;

extern "C" void KeepAlsaMessage(const char*, int, const char*, int, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  std::lock_guard<std::mutex> lock(g_alsaMutex);
  g_alsaLastMessage = text;
}

// The library SDL will load for its ALSA driver is the one loaded here (same soname, so the same
// copy); where there is none, there is nothing to quiet.
void QuietAlsa() {
  static const bool done = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!alsa) return true;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&KeepAlsaMessage);
    return true;
  }();
  (void)done;
}

// Shutting SDL's audio down after a failed open waits for its ALSA device-watching thread, which
// sleeps in 100 ms steps: a start without a sound card would wait for it. The shutdown is left
// to the next attempt to open a device instead.
bool g_audioLeftInitialised = false;

void LeaveAudioForLater() { g_audioLeftInitialised = true; }

void QuitAudioLeftEarlier() {
  if (g_audioLeftInitialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_audioLeftInitialised = false;
}

std::string WithAlsaMessage(std::string why) {
  std::lock_guard<std::mutex> lock(g_alsaMutex);
  if (!g_alsaLastMessage.empty()) why += "; ALSA: " + g_alsaLastMessage;
  g_alsaLastMessage.clear();
  return why;
}

int MixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Every sound is a decoded chunk on a channel of its own. The device owns a channel from Start()
// until the engine releases it, so a channel that fell silent is never handed to a second sound
// while the first one's source still refers to it.
class MixerAudioDevice : public AudioDevice {
 public:
  MixerAudioDevice(int frequency, Uint16 format, int channels)
      : frequency_(frequency), channels_(channels), frameBytes_(SDL_AUDIO_BITSIZE(format) / 8 * channels) {
    owned_.assign(size_t(Mix_AllocateChannels(kFirstChannels)), false);
  }

  ~MixerAudioDevice() override {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const char* Name() const override { return "SDL_mixer"; }
  bool IsSilent() const override { return false; }

  bool Decode(const std::filesystem::path& file, AudioClip& clip, std::string& why) override {
    std::string probeWhy;
    std::optional<ClipInfo> info =
        file.extension() == ".ogg" ? ProbeOggVorbis(file, probeWhy) : ProbeWav(file, probeWhy);
    if (info && info->length >= kStreamFromSeconds) {
      Mix_Music* music = Mix_LoadMUS(file.c_str());
      if (!music) {
        why = Mix_GetError();
        return false;
      }
      clip.length = info->length;
      clip.frequency = info->frequency;
      clip.channels = info->channels;
      clip.streamed = true;
      clip.deviceData = std::shared_ptr<void>(music, [](void* m) { Mix_FreeMusic(static_cast<Mix_Music*>(m)); });
      return true;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
      why = Mix_GetError();
      return false;
    }
    Uint32 frames = chunk->alen / Uint32(frameBytes_);
    clip.length = double(frames) / frequency_;
    clip.frequency = frequency_;
    clip.channels = channels_;  // decoded into the device's format
    clip.deviceData = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    return true;
  }

  int Start(const AudioClip& clip, bool loop, float volume, double) override {
    if (clip.streamed) return StartStream(clip, loop, volume);
    auto* chunk = static_cast<Mix_Chunk*>(clip.deviceData.get());
    if (!chunk) return -1;
    int channel = FreeChannel();
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
      Log::Error(std::string("audio: cannot play \"") + clip.name + "\": " + Mix_GetError());
      return -1;
    }
    owned_[size_t(channel)] = true;
    return channel;
  }

  bool Playing(int voice, double) const override {
    if (voice >= kFirstStreamVoice) return voice == stream_ && Mix_PlayingMusic() != 0;
    return voice >= 0 && size_t(voice) < owned_.size() && owned_[size_t(voice)] && Mix_Playing(voice) != 0;
  }

  void SetVolume(int voice, float volume) override {
    if (voice >= kFirstStreamVoice) {
      if (voice == stream_) Mix_VolumeMusic(MixVolume(volume));
      return;
    }
    if (voice >= 0 && size_t(voice) < owned_.size()) Mix_Volume(voice, MixVolume(volume));
  }

  void Stop(int voice) override {
    if (voice >= kFirstStreamVoice) {
      if (voice == stream_) Mix_HaltMusic();
      if (voice == stream_) stream_ = -1;
      return;
    }
    if (voice < 0 || size_t(voice) >= owned_.size()) return;
    Mix_HaltChannel(voice);
    owned_[size_t(voice)] = false;
  }

  int Channels() const override { return int(owned_.size()); }

 private:
  int StartStream(const AudioClip& clip, bool loop, float volume) {
    auto* music = static_cast<Mix_Music*>(clip.deviceData.get());
    if (!music) return -1;
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
      Log::Error(std::string("audio: cannot play \"") + clip.name + "\": " + Mix_GetError());
      return -1;
    }
    stream_ = nextStream_++;
    return stream_;
  }

  int FreeChannel() {
    for (size_t i = 0; i < owned_.size(); ++i)
      if (!owned_[i] && Mix_Playing(int(i)) == 0) return int(i);
    int first = int(owned_.size());
    owned_.resize(size_t(Mix_AllocateChannels(first * 2)), false);
    return first;
  }

  int frequency_;
  int channels_;
  int frameBytes_;
  std::vector<bool> owned_;
  int stream_ = -1;  // the stream voice playing now
  int nextStream_ = kFirstStreamVoice;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeMixerAudioDevice(std::string& why) {
  QuietAlsa();
  QuitAudioLeftEarlier();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = WithAlsaMessage(SDL_GetError());
    return nullptr;
  }
  static const bool codecs = (Mix_Init(MIX_INIT_OGG), true);
  (void)codecs;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = WithAlsaMessage(Mix_GetError());
    LeaveAudioForLater();
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) {
    why = Mix_GetError();
    Mix_CloseAudio();
    LeaveAudioForLater();
    return nullptr;
  }
  WithAlsaMessage("");  // a device opened: what ALSA said on the way does not matter
  return std::make_unique<MixerAudioDevice>(frequency, format, channels);
}

}  // namespace rr
