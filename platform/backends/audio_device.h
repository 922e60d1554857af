#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/audio.h"

namespace rr {

// What AudioEngine plays through. A voice is one playing sound; the engine releases every voice
// it started, either by Stop() or once Playing() turned false.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* Name() const = 0;
  virtual bool IsSilent() const = 0;

  // Decodes `file` into `clip` (length, format, device data); false with the reason otherwise.
  virtual bool Decode(const std::filesystem::path& file, AudioClip& clip, std::string& why) = 0;

  // Starts a non-empty clip at `now` (the engine's unscaled time); the voice id, or -1 with one
  // error line when the device cannot play it.
  virtual int Start(const AudioClip& clip, bool loop, float volume, double now) = 0;
  virtual bool Playing(int voice, double now) const = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // Halts the voice if it still sounds and makes it free for the next Start().
  virtual void Stop(int voice) = 0;
  virtual int Channels() const = 0;
};

// Plays nothing; a voice lasts exactly its clip's length in engine time. Decodes WAV (any
// format SDL reads) and measures Ogg Vorbis from its headers.
std::unique_ptr<AudioDevice> MakeSilentAudioDevice();
// SDL_mixer output on the default audio device; nothing, with the reason, when none opens.
std::unique_ptr<AudioDevice> MakeMixerAudioDevice(std::string& why);

// Clip lengths without an audio device (the silent device's decoder).
struct ClipInfo {
  double length = 0;
  int frequency = 0;
  int channels = 0;
};
std::optional<ClipInfo> ProbeWav(const std::filesystem::path& file, std::string& why);
std::optional<ClipInfo> ProbeOggVorbis(const std::filesystem::path& file, std::string& why);

}  // namespace rr
