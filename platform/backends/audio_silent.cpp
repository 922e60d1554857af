/*
 * Measures WAV and Ogg Vorbis files and offers a device that plays nothing but keeps time as if it
 * did. Decode() takes a clip's length from the probes, Start() notes that length and the start
 * time in a slot, and Playing() compares them with the time passed in. A slot stays taken after
 * its sound has ended, until Stop() frees it.
 */
#include <SDL.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/backends/audio_device.h"

namespace rr {

std::optional<ClipInfo> ProbeWav(const std::filesystem::path& file, std::string& why) {
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &bytes)) {
    why = SDL_GetError();
    return std::nullopt;
  }
  // The samples can go at once: the length needs just the byte count and the format.
  SDL_FreeWAV(buffer);
  int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
  if (wav.freq <= 0 || frameBytes <= 0) {
    why = "no sample format";
    return std::nullopt;
  }
  ClipInfo info;
  info.frequency = wav.freq;
  info.channels = wav.channels;
  // The integer division drops an incomplete last frame. For 16-bit stereo at 44100 Hz a frame has
  // 4 bytes, so 88200 bytes are 22050 frames, or 0.5 s.
  info.length = double(bytes / Uint32(frameBytes)) / wav.freq;
  return info;
}

// An Ogg Vorbis file's length is the granule position (sample count) of its last page over the
// rate in the identification header, so no decoder is needed to know it.
std::optional<ClipInfo> ProbeOggVorbis(const std::filesystem::path& file, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reads n bytes as a little-endian number without a bounds check, so callers must have checked
  // the size.
  auto le = [&](size_t at, int n) {
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | data[at + size_t(i)];
    return v;
  };
  if (data.size() < 28 || std::memcmp(data.data(), "OggS", 4) != 0) {
    why = "not an Ogg stream";
    return std::nullopt;
  }
  // An Ogg page header has 27 bytes, the last being the number of segment table entries that
  // follow; with one entry the body starts at 28. The 16 bytes required of the body reach to the
  // end of the sample rate.
  size_t body = 27 + size_t(data[26]);
  if (data.size() < body + 16 || data[body] != 1 || std::memcmp(&data[body + 1], "vorbis", 6) != 0) {
    why = "not Ogg Vorbis";
    return std::nullopt;
  }
  ClipInfo info;
  info.channels = data[body + 11];
  info.frequency = int(le(body + 12, 4));
  uint64_t samples = 0;
  // Searches backwards for the last page, starting where a whole page header still fits, so
  // reading the granule position stays inside the data. The page at 0 is not considered, so a file
  // with no later page keeps samples at 0 and is refused below.
  for (size_t at = data.size() - 27; at > 0; --at) {
    if (std::memcmp(&data[at], "OggS", 4) == 0) {
      samples = le(at + 6, 8);
      break;
    }
  }
  // All bits set is Ogg's mark for a page on which no packet ends, so it is no sample count.
  if (info.frequency <= 0 || info.channels <= 0 || samples == 0 || samples == ~uint64_t(0)) {
    why = "broken Ogg Vorbis headers";
    return std::nullopt;
  }
  info.length = double(samples) / info.frequency;
  return info;
}

namespace {

class SilentAudioDevice : public AudioDevice {
 public:
  const char* Name() const override { return "silent"; }
  bool IsSilent() const override { return true; }

  bool Decode(const std::filesystem::path& file, AudioClip& clip, std::string& why) override {
    auto info = file.extension() == ".ogg" ? ProbeOggVorbis(file, why) : ProbeWav(file, why);
    if (!info) return false;
    clip.length = info->length;
    clip.frequency = info->frequency;
    clip.channels = info->channels;
    return true;
  }

  int Start(const AudioClip& clip, bool loop, float, double now) override {
    size_t i = 0;
    while (i < voices_.size() && voices_[i].used) ++i;
    // i is the old size here and thus the first new slot: 16 slots at first, then 32, 64 and so
    // on.
    if (i == voices_.size()) voices_.resize(voices_.empty() ? 16 : voices_.size() * 2);
    voices_[i] = {true, loop, now, clip.length};
    return int(i);
  }

  // A small tolerance absorbs the rounding of summed frame steps, so a 0.5 s clip ends at
  // exactly the 30th frame of 1/60 s.
  bool Playing(int voice, double now) const override {
    if (voice < 0 || size_t(voice) >= voices_.size() || !voices_[size_t(voice)].used) return false;
    const Voice& v = voices_[size_t(voice)];
    return v.loop || now - v.start < v.length - 1e-9;
  }

  void SetVolume(int, float) override {}

  void Stop(int voice) override {
    if (voice >= 0 && size_t(voice) < voices_.size()) voices_[size_t(voice)].used = false;
  }

  int Channels() const override { return int(voices_.size()); }

 private:
  struct Voice {
    // Means taken, not sounding: Playing() can be false while this is still true.
    bool used = false;
    bool loop = false;
    double start = 0;
    double length = 0;
  };
  std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeSilentAudioDevice() { return std::make_unique<SilentAudioDevice>(); }

}  // namespace rr
