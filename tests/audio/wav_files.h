#pragma once
// Small WAV helpers for the sound tests: write a fixture clip of a known length, read one back
// as samples through SDL's own decoder.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace rr::test {

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// 16-bit PCM, a quiet 440 Hz tone, `frames` sample frames.
inline void WriteToneWav(const std::filesystem::path& file, int rate, int channels, uint32_t frames) {
  std::string b;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(char(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(char(v));
    b.push_back(char(v >> 8));
  };
  uint32_t data = frames * uint32_t(channels) * 2;
  b += "RIFF";
  u32(36 + data);
  b += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(uint16_t(channels));
  u32(uint32_t(rate));
  u32(uint32_t(rate * channels * 2));
  u16(uint16_t(channels * 2));
  u16(16);
  b += "data";
  u32(data);
  for (uint32_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) u16(uint16_t(int16_t(3000 * std::sin(6.283185307 * 440 * f / rate))));
  WriteBytes(file, b);
}

struct Samples {
  int rate = 0;
  int channels = 0;
  SDL_AudioFormat format = 0;
  std::vector<float> mono;  // first channel, in [-1, 1]
  double Seconds() const { return rate ? double(mono.size()) / rate : 0; }
};

inline std::optional<Samples> ReadWav(const std::filesystem::path& file) {
  SDL_AudioSpec wav;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(file.c_str(), &wav, &buf, &len)) return std::nullopt;
  Samples s;
  s.rate = wav.freq;
  s.channels = wav.channels;
  s.format = wav.format;
  if (wav.format == AUDIO_S16LSB) {
    auto* p = reinterpret_cast<const int16_t*>(buf);
    for (size_t i = 0; i + size_t(wav.channels) <= len / 2; i += size_t(wav.channels))
      s.mono.push_back(p[i] / 32768.0f);
  }
  SDL_FreeWAV(buf);
  return s;
}

}  // namespace rr::test
