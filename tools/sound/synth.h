#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The building blocks of every generated sound: a seeded noise source, oscillators, envelopes,
// filters, a small reverb, tuned instruments and drums, and the 16-bit WAV writer. Everything is
// a pure function of its arguments and seeds, so a sound comes out byte for byte the same on
// every run.
namespace snd {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2 * kPi;

// splitmix64: small, fast and the same everywhere (std's distributions are not).
struct Rng {
  uint64_t state;
  explicit Rng(uint64_t seed) : state(seed) {}
  uint64_t Next();
  double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double Bipolar() { return Uniform() * 2 - 1; }
  int Int(int n) { return int(Next() % uint64_t(n)); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
};

double MidiHz(double midi);

// Mono samples in [-1, 1] at one rate.
struct Sound {
  int rate = 44100;
  std::vector<float> s;
  Sound() = default;
  Sound(int rate, double seconds);
  size_t Size() const { return s.size(); }
  double Seconds() const { return double(s.size()) / rate; }
  // Adds `other` starting at `at` seconds; past the end it grows, or wraps to the start when
  // `wrap` is set (loops: the tail of the last bar sounds over the first).
  void Mix(const Sound& other, double at = 0, double gain = 1, bool wrap = false);
};

// Envelopes of the time since the note started.
double Adsr(double t, double gate, double attack, double decay, double sustain, double release);
inline double Decay(double t, double tau) { return t < 0 ? 0 : std::exp(-t / tau); }
// A sharp-attack, exponential-decay hit (attack in seconds).
double Hit(double t, double attack, double tau);

// Band-limited saw and square (polyBLEP) with their own phase.
struct SawOsc {
  double phase = 0;
  double Next(double hz, int rate);
};
struct SquareOsc {
  double phase = 0;
  double Next(double hz, int rate, double width = 0.5);
};

// Zavalishin's state-variable filter: low, band and high pass from one state.
struct Svf {
  double ic1 = 0, ic2 = 0, g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
  void Set(double cutoff, double q, int rate);
  struct Out {
    double low, band, high;
  };
  Out Step(double x);
  double Low(double x) { return Step(x).low; }
  double Band(double x) { return Step(x).band; }
  double High(double x) { return Step(x).high; }
};

struct OnePole {
  double z = 0;
  double Low(double x, double coef) { return z += coef * (x - z); }
};

// Whole-sound processing.
void Reverb(Sound& sound, double wet, double room, bool circular = false);
void DcBlock(Sound& sound, bool circular = false);
void Normalize(Sound& sound, double peak);
void Fade(Sound& sound, double inSeconds, double outSeconds);
void SoftClip(Sound& sound, double drive);
// Cuts trailing near-silence, keeping at least `minSeconds`.
void TrimTail(Sound& sound, double threshold, double minSeconds);

// Filtered noise: a band whose centre follows `centre(t01)` (t01 = 0..1 over the length),
// shaped by `amp(t seconds)`.
template <class Centre, class Amp>
Sound NoiseBand(int rate, double seconds, uint64_t seed, double q, Centre centre, Amp amp) {
  Sound out(rate, seconds);
  Rng rng(seed);
  Svf f;
  for (size_t i = 0; i < out.Size(); ++i) {
    double t = double(i) / rate;
    f.Set(centre(t / seconds), q, rate);
    out.s[i] = float(f.Band(rng.Bipolar()) * amp(t));
  }
  return out;
}

// Instruments: one note of `gate` seconds at `hz`, with its release tail.
enum class Timbre { Sine, EPiano, Bell, Pluck, Marimba, Brass, Square, Saw, Pad, Bass, Organ, Flute, ChipBass };
Sound Note(Timbre timbre, double hz, double gate, int rate, uint64_t seed = 1);

// Drums.
Sound Kick(int rate, double punch = 1);
Sound Snare(int rate, uint64_t seed);
Sound Clap(int rate, uint64_t seed);
Sound HiHat(int rate, uint64_t seed, bool open);
Sound Shaker(int rate, uint64_t seed);
Sound Rim(int rate);
Sound Tom(int rate, double hz);
Sound Crash(int rate, uint64_t seed);

// 16-bit PCM mono WAV bytes; written through a temporary file and a rename.
std::vector<uint8_t> EncodeWav(const Sound& sound);
bool WriteWav(const std::filesystem::path& file, const Sound& sound, std::string& why);

}  // namespace snd
