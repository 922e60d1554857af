#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/backends/audio_device.h"
#include "platform/core/log.h"

namespace rr {
namespace {

constexpr int kFirstChannels = 16;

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
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const char* Name() const override { return "SDL_mixer"; }
  bool IsSilent() const override { return false; }

  bool Decode(const std::filesystem::path& file, AudioClip& clip, std::string& why) override {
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
    return voice >= 0 && size_t(voice) < owned_.size() && owned_[size_t(voice)] && Mix_Playing(voice) != 0;
  }

  void SetVolume(int voice, float volume) override {
    if (voice >= 0 && size_t(voice) < owned_.size()) Mix_Volume(voice, MixVolume(volume));
  }

  void Stop(int voice) override {
    if (voice < 0 || size_t(voice) >= owned_.size()) return;
    Mix_HaltChannel(voice);
    owned_[size_t(voice)] = false;
  }

  int Channels() const override { return int(owned_.size()); }

 private:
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
};

}  // namespace

std::unique_ptr<AudioDevice> MakeMixerAudioDevice(std::string& why) {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = WithAlsaMessage(SDL_GetError());
    return nullptr;
  }
  static const bool codecs = (Mix_Init(MIX_INIT_OGG), true);
  (void)codecs;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = WithAlsaMessage(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) {
    why = Mix_GetError();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  WithAlsaMessage("");  // a device opened: what ALSA said on the way does not matter
  return std::make_unique<MixerAudioDevice>(frequency, format, channels);
}

}  // namespace rr
