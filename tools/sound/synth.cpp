/*
 * Generates sounds sample by sample from oscillators, filters, envelopes and seeded noise, and
 * encodes them as 16-bit mono WAV. Note and the drum functions each return a fresh Sound.
 * Sound::Mix places such clips in a larger one, after which the whole-sound processors change it
 * in place. Oscillators and filters carry state from sample to sample, so they must be stepped
 * once per sample in time order. Loops need the circular variants, which run through the sound
 * once to settle their state before writing.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

namespace snd {

// The SplitMix64 generator: the state moves by a fixed odd step and the output is a scrambled
// copy, so even seed 0 works. The sums and products rely on unsigned wrap-around.
uint64_t Rng::Next() {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Note 69 is 440 Hz and twelve notes double it, so 81 is 880 Hz. Fractions are allowed.
double MidiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12); }

// A negative length gives an empty sound.
Sound::Sound(int r, double seconds) : rate(r), s(size_t(std::max(0.0, std::round(seconds * r))), 0.0f) {}

// Adds to what is already there, sample for sample without resampling, so both sounds must have
// the same rate.
void Sound::Mix(const Sound& other, double at, double gain, bool wrap) {
  long start = std::lround(at * rate);
  if (wrap) {
    long n = long(s.size());
    if (n == 0) return;
    // Brings negative starts into range: with n = 100, a start of -10 becomes 90. A clip longer
    // than the loop simply goes round again.
    long pos = ((start % n) + n) % n;
    for (float v : other.s) {
      s[size_t(pos)] += float(v * gain);
      if (++pos == n) pos = 0;
    }
    return;
  }
  // Without wrapping, an early start moves to 0 and the sound grows to hold the clip.
  if (start < 0) start = 0;
  if (s.size() < size_t(start) + other.s.size()) s.resize(size_t(start) + other.s.size(), 0.0f);
  for (size_t i = 0; i < other.s.size(); ++i) s[size_t(start) + i] += float(other.s[i] * gain);
}

// Decay and release are time constants, not durations: after one of them about 37% of the distance
// remains.
double Adsr(double t, double gate, double attack, double decay, double sustain, double release) {
  if (t < 0) return 0;
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    return sustain + (1 - sustain) * std::exp(-(u - attack) / decay);
  };
  if (t < gate) return held(t);
  // Release starts from the level reached at the gate, even in mid-attack, so there is no jump.
  // With attack 0.25 and gate 0.1 it starts from 0.4.
  return held(gate) * std::exp(-(t - gate) / release);
}

double Hit(double t, double attack, double tau) {
  // Silence before time zero lets callers shift the start, as Clap does with t - 0.011.
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

namespace {
// A polynomial correction that rounds a jump over the sample on each side of it, which reduces
// aliasing. t is the phase from 0 to 1 and dt the phase step. It runs from -1 to 0 after the jump
// and from 0 to 1 before it.
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}
double Cents(double c) { return std::pow(2.0, c / 1200); }
}  // namespace

double SawOsc::Next(double hz, int rate) {
  double dt = hz / rate;
  // At phase 0 the raw value is -1 and the correction -1, so the output is 0, halfway through the
  // jump.
  double v = 2 * phase - 1 - Blep(phase, dt);
  phase += dt;
  phase -= std::floor(phase);
  return v;
}

double SquareOsc::Next(double hz, int rate, double width) {
  double dt = hz / rate;
  // The wave rises at phase 0 and falls at width. The second correction shifts the phase so that
  // the falling edge sits at its zero.
  double v = (phase < width ? 1 : -1) + Blep(phase, dt) - Blep(std::fmod(phase + 1 - width, 1.0), dt);
  phase += dt;
  phase -= std::floor(phase);
  return v;
}

// Changes coefficients only and keeps the filter's memory, so the cutoff can move on every sample.
// q must not be 0.
void Svf::Set(double cutoff, double q, int rate) {
  // The tangent grows without bound towards half the sample rate; stopping at 0.45 keeps the
  // filter usable.
  cutoff = std::clamp(cutoff, 10.0, 0.45 * rate);
  g = std::tan(kPi * cutoff / rate);
  k = 1 / q;
  a1 = 1 / (1 + g * (g + k));
  a2 = g * a1;
  a3 = g * a2;
}

Svf::Out Svf::Step(double x) {
  double v3 = x - ic2;
  double v1 = a1 * ic1 + a2 * v3;
  double v2 = ic2 + a2 * ic1 + a3 * v3;
  ic1 = 2 * v1 - ic1;
  ic2 = 2 * v2 - ic2;
  // Low, band and high outputs come from the same step, in that order.
  return {v2, v1, x - k * v1 - v2};
}

// --- whole-sound processing ------------------------------------------------------------------

namespace {
// A feedback delay as long as its buffer, which must not be empty. The low-pass in the loop makes
// high frequencies die sooner than low ones.
struct Comb {
  std::vector<float> buf;
  size_t i = 0;
  double filt = 0;
  double Step(double x, double feedback, double damp) {
    double y = buf[i];
    filt = y * (1 - damp) + filt * damp;
    buf[i] = float(x + filt * feedback);
    if (++i == buf.size()) i = 0;
    return y;
  }
};
// Smears echoes in time without favouring any frequency; the buffer must not be empty here either.
struct Allpass {
  std::vector<float> buf;
  size_t i = 0;
  double Step(double x) {
    double b = buf[i];
    buf[i] = float(x + b * 0.5);
    if (++i == buf.size()) i = 0;
    return b - x;
  }
};
}  // namespace

void Reverb(Sound& sound, double wet, double room, bool circular) {
  // A one-shot sound is lengthened first so the tail has space: room 0.55 adds 1.325 s.
  if (!circular) sound.s.resize(sound.s.size() + size_t((0.5 + 1.5 * room) * sound.rate), 0.0f);
  // Delay lengths follow the rate and the room size. At 22050 Hz with room 0.55 the scale is
  // 0.465, so 1116 becomes 518 samples.
  const double scale = sound.rate / 44100.0 * (0.6 + 0.6 * room);
  std::array<Comb, 6> combs;
  const int combLen[6] = {1116, 1188, 1277, 1356, 1422, 1491};
  for (int c = 0; c < 6; ++c) combs[size_t(c)].buf.assign(size_t(std::max(8.0, combLen[c] * scale)), 0.0f);
  std::array<Allpass, 3> passes;
  const int passLen[3] = {556, 441, 341};
  for (int a = 0; a < 3; ++a) passes[size_t(a)].buf.assign(size_t(std::max(4.0, passLen[a] * scale)), 0.0f);
  // Must stay below 1 or the combs would grow without end; room 0.55 gives 0.843 and room 1 gives
  // 0.96.
  const double feedback = 0.70 + 0.26 * room, damp = 0.35;
  auto wetSample = [&](double x) {
    double sum = 0;
    for (auto& c : combs) sum += c.Step(x * 0.15, feedback, damp);
    for (auto& a : passes) sum = a.Step(sum);
    return sum;
  };
  // A loop is reverberated as if it had been playing forever: one pass fills the tails, the
  // second writes them.
  if (circular)
    for (float v : sound.s) wetSample(v);
  // The dry signal stays at full level and the wet part is added to it.
  for (float& v : sound.s) v = float(v + wet * wetSample(v));
}

void DcBlock(Sound& sound, bool circular) {
  // Sets the corner near 20 Hz; at 22050 Hz r is about 0.994. For a constant input the difference
  // term is 0, so the output shrinks towards 0.
  const double r = 1 - kTau * 20 / sound.rate;
  double x1 = 0, y1 = 0;
  auto step = [&](double x) {
    double y = x - x1 + r * y1;
    x1 = x;
    y1 = y;
    return y;
  };
  if (circular)
    for (float v : sound.s) step(v);
  for (float& v : sound.s) v = float(step(v));
}

void Normalize(Sound& sound, double peak) {
  double m = 0;
  for (float v : sound.s) m = std::max(m, double(std::fabs(v)));
  // Silence is left alone, which also avoids dividing by zero.
  if (m <= 0) return;
  double g = peak / m;
  for (float& v : sound.s) v = float(v * g);
}

void Fade(Sound& sound, double inSeconds, double outSeconds) {
  size_t n = sound.Size();
  size_t in = std::min(n, size_t(inSeconds * sound.rate));
  size_t out = std::min(n, size_t(outSeconds * sound.rate));
  // The first factor is 0, so a fade starts from true silence. A zero-length fade skips its loop
  // and so never divides by 0.
  for (size_t i = 0; i < in; ++i) sound.s[i] *= float(double(i) / in);
  for (size_t i = 0; i < out; ++i) sound.s[n - 1 - i] *= float(double(i) / out);
}

void SoftClip(Sound& sound, double drive) {
  double norm = std::tanh(drive);
  // Dividing by tanh(drive) keeps full scale at full scale while lifting the middle: with drive
  // 1.4, 0.5 becomes about 0.68.
  for (float& v : sound.s) v = float(std::tanh(v * drive) / norm);
}

void TrimTail(Sound& sound, double threshold, double minSeconds) {
  size_t last = 0;
  for (size_t i = 0; i < sound.Size(); ++i)
    if (std::fabs(sound.s[i]) > threshold) last = i;
  // Keeps 20 ms after the last loud sample, so the 10 ms fade below falls in the quiet part. The
  // sound is never lengthened, even when minSeconds exceeds it.
  size_t keep = std::max(last + size_t(0.02 * sound.rate), size_t(minSeconds * sound.rate));
  if (keep < sound.Size()) sound.s.resize(keep);
  Fade(sound, 0, 0.01);
}

// --- instruments -----------------------------------------------------------------------------

namespace {
double Sin(double cycles) { return std::sin(kTau * cycles); }
}  // namespace

Sound Note(Timbre timbre, double hz, double gate, int rate, uint64_t seed) {
  // Partials at or above this limit are left out, as they would fold back as wrong pitches. At
  // 22050 Hz it is 9922.5 Hz, so a bell note of 2000 Hz loses its 5.4 partial.
  const double nyq = 0.45 * rate;
  auto partial = [&](double ratio, double t) { return hz * ratio < nyq ? Sin(hz * ratio * t) : 0.0; };
  // Extra time after the gate for the release to fade in. A timbre with a longer release needs a
  // longer tail, or it is cut off audibly.
  double tail = 0.3;
  switch (timbre) {
    case Timbre::EPiano:
      tail = 0.7;
      break;
    case Timbre::Bell:
      tail = 1.6;
      break;
    case Timbre::Pluck:
      tail = 0.4;
      break;
    case Timbre::Marimba:
      tail = 0.6;
      break;
    case Timbre::Pad:
      tail = 1.4;
      break;
    default:
      break;
  }
  Sound out(rate, gate + tail);
  Rng rng(seed);
  SawOsc saw1, saw2, saw3;
  SquareOsc sq;
  Svf lp;
  Svf breath;
  OnePole smooth;
  double ph = 0;

  if (timbre == Timbre::Pluck) {
    // Karplus-Strong: a burst of soft noise circulating through a damped delay of one period.
    double period = rate / hz;
    // Loss per period chosen so that, from this factor alone, the level falls to a thousandth
    // after 1.8 s at any pitch.
    double loss = std::pow(0.001, 1.0 / (hz * 1.8));
    // Two samples more than a period, so the first delayed read finds samples already written. For
    // a period of 100.2 it is 102, and the first read position is 1.8.
    size_t burst = size_t(period) + 2;
    OnePole soft;
    for (size_t n = 0; n < out.Size(); ++n) {
      double y;
      if (n < burst) {
        y = soft.Low(rng.Bipolar(), 0.5);
      } else {
        double pos = double(n) - period;
        size_t a = size_t(pos);
        double f = pos - double(a);
        // Interpolating between samples keeps the pitch true when the period is not whole.
        // Averaging with the value one sample earlier dulls the string as it rings.
        double d0 = out.s[a] * (1 - f) + out.s[a + 1] * f;
        double d1 = a > 0 ? out.s[a - 1] * (1 - f) + out.s[a] * f : d0;
        y = loss * 0.5 * (d0 + d1);
      }
      out.s[n] = float(y);
    }
    for (size_t n = 0; n < out.Size(); ++n) {
      double t = double(n) / rate;
      out.s[n] = float(out.s[n] * (t < gate ? 1 : std::exp(-(t - gate) / 0.06)) * 0.8);
    }
    return out;
  }

  for (size_t n = 0; n < out.Size(); ++n) {
    double t = double(n) / rate;
    double y = 0;
    switch (timbre) {
      case Timbre::Sine:
        y = Sin(hz * t) * Adsr(t, gate, 0.005, 0.2, 0.7, 0.08);
        break;
      case Timbre::EPiano: {
        double index = 1.1 * Decay(t, 0.45) + 0.25;
        ph = hz * t;
        // Modulator and carrier share one frequency, so the sidebands fall on harmonics. The index
        // shrinks with time and the tone mellows.
        y = std::sin(kTau * ph + index * std::sin(kTau * ph));
        if (hz * 7 < nyq) y += 0.12 * Sin(hz * 7 * t) * Decay(t, 0.03);
        // The 2 ms ramp prevents a click at the start.
        y *= std::min(1.0, t / 0.002) * Decay(t, 1.3) * (t < gate ? 1 : std::exp(-(t - gate) / 0.15)) * 0.7;
        break;
      }
      case Timbre::Bell: {
        static const double ratios[5] = {1, 2.0, 2.76, 4.07, 5.4};
        static const double amps[5] = {1, 0.45, 0.35, 0.2, 0.12};
        static const double taus[5] = {1.1, 0.7, 0.45, 0.25, 0.15};
        // The ratios are not whole multiples, which gives the metallic tone, and higher partials
        // fade sooner. The gate sets only the length of a bell and does not damp it.
        for (int p = 0; p < 5; ++p) y += amps[p] * partial(ratios[p], t) * Decay(t, taus[p]);
        y *= std::min(1.0, t / 0.001) * 0.45;
        break;
      }
      case Timbre::Marimba:
        y = Sin(hz * t) * Decay(t, 0.4) + 0.3 * partial(4, t) * Decay(t, 0.07) + 0.1 * partial(9.9, t) * Decay(t, 0.02);
        y *= std::min(1.0, t / 0.0015) * (t < gate ? 1 : std::exp(-(t - gate) / 0.12)) * 0.8;
        break;
      case Timbre::Brass: {
        double vib = 1 + 0.006 * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.3);
        // The filter opens over 60 ms and settles back to 0.65, so its cutoff peaks at 6.2 times
        // the pitch and rests near 4.45 times.
        double open = t < 0.06 ? t / 0.06 : 0.65 + 0.35 * std::exp(-(t - 0.06) / 0.15);
        lp.Set(hz * (1.2 + 5 * open), 0.9, rate);
        double x = 0.5 * (saw1.Next(hz * vib, rate) + saw2.Next(hz * vib * Cents(4), rate));
        y = lp.Low(x) * Adsr(t, gate, 0.03, 0.25, 0.8, 0.08);
        break;
      }
      case Timbre::Square: {
        // Vibrato waits 0.15 s and reaches full depth at 0.35 s, so short notes stay steady.
        double vib = 1 + 0.004 * std::sin(kTau * 6 * t) * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
        lp.Set(4500, 0.7, rate);
        y = 0.45 * lp.Low(sq.Next(hz * vib, rate, 0.5)) * Adsr(t, gate, 0.004, 0.12, 0.6, 0.05);
        break;
      }
      case Timbre::Saw: {
        lp.Set(1200 + 2500 * Decay(t, 0.2), 0.8, rate);
        double x = 0.5 * (saw1.Next(hz * Cents(-6), rate) + saw2.Next(hz * Cents(6), rate));
        y = 0.6 * lp.Low(x) * Adsr(t, gate, 0.01, 0.2, 0.7, 0.1);
        break;
      }
      case Timbre::Pad: {
        lp.Set(800 + 300 * std::sin(kTau * 0.3 * t), 0.7, rate);
        // Three saws 8 cents apart drift in and out of phase, which gives the pad its slow
        // movement.
        double x = (saw1.Next(hz * Cents(-8), rate) + saw2.Next(hz, rate) + saw3.Next(hz * Cents(8), rate)) / 3;
        y = 0.8 * lp.Low(x) * Adsr(t, gate, 0.25, 0.6, 0.8, 0.35);
        break;
      }
      case Timbre::Bass: {
        lp.Set(hz * 2 + 900 * Decay(t, 0.08), 0.8, rate);
        double x = 0.6 * saw1.Next(hz, rate) + 0.6 * Sin(hz * t);
        y = lp.Low(x) * Adsr(t, gate, 0.004, 0.25, 0.6, 0.05);
        break;
      }
      case Timbre::Organ: {
        static const double ratios[5] = {1, 2, 3, 4, 6};
        static const double amps[5] = {0.6, 0.4, 0.25, 0.15, 0.1};
        for (int p = 0; p < 5; ++p) y += amps[p] * partial(ratios[p], t);
        y *= (1 + 0.1 * std::sin(kTau * 6 * t)) * Adsr(t, gate, 0.01, 0.05, 0.9, 0.06) * 0.55;
        // A very short burst of noise imitates the click of a key.
        y += 0.15 * rng.Bipolar() * Decay(t, 0.003);
        break;
      }
      case Timbre::Flute: {
        double vib = 1 + 0.008 * std::sin(kTau * 5 * t) * std::clamp((t - 0.2) / 0.3, 0.0, 1.0);
        // The phase is summed step by step because the pitch varies; multiplying the varying pitch
        // by t would make the vibrato wider as the note goes on.
        ph += hz * vib / rate;
        breath.Set(hz * 2, 3, rate);
        y = std::sin(kTau * ph) + 0.15 * std::sin(2 * kTau * ph) + 0.05 * std::sin(3 * kTau * ph);
        y += 0.6 * breath.Band(rng.Bipolar());
        y *= Adsr(t, gate, 0.06, 0.1, 0.85, 0.1) * 0.6;
        break;
      }
      case Timbre::ChipBass: {
        ph += hz / rate;
        double tri = 4 * std::fabs(ph - std::floor(ph) - 0.5) - 1;
        // Rounds the triangle to steps of 1/7.5 for a coarse, chip-like wave: 0.5 becomes 4 / 7.5,
        // about 0.533.
        y = std::round(tri * 7.5) / 7.5 * Adsr(t, gate, 0.002, 0.1, 0.8, 0.03) * 0.7;
        y = smooth.Low(y, 0.7);
        break;
      }
      // Already returned above; the case only completes the switch.
      case Timbre::Pluck:
        break;
    }
    out.s[n] = float(y);
  }
  return out;
}

// --- drums -----------------------------------------------------------------------------------

Sound Kick(int rate, double punch) {
  Sound out(rate, 0.45);
  // The seed is fixed, so kicks with the same rate and punch are identical.
  Rng rng(11);
  double ph = 0;
  for (size_t n = 0; n < out.Size(); ++n) {
    double t = double(n) / rate;
    // The pitch falls to 48 Hz as the punch part decays. Summing the phase keeps the wave
    // continuous during the drop.
    ph += (48 + 110 * punch * Decay(t, 0.035)) / rate;
    double y = std::sin(kTau * ph) * Hit(t, 0.001, 0.22) + 0.3 * rng.Bipolar() * Decay(t, 0.003);
    out.s[n] = float(std::tanh(1.5 * y));
  }
  return out;
}

Sound Snare(int rate, uint64_t seed) {
  Sound out(rate, 0.3);
  Rng rng(seed);
  Svf hp;
  hp.Set(1200, 0.7, rate);
  for (size_t n = 0; n < out.Size(); ++n) {
    double t = double(n) / rate;
    // A short 185 Hz tone gives the body, and high-passed noise the rattle.
    double y = 0.5 * Sin(185 * t) * Decay(t, 0.05) + 0.8 * hp.High(rng.Bipolar()) * Hit(t, 0.001, 0.1);
    out.s[n] = float(y * 0.8);
  }
  return out;
}

Sound Clap(int rate, uint64_t seed) {
  Sound out(rate, 0.35);
  Rng rng(seed);
  Svf bp;
  bp.Set(1100, 1.5, rate);
  for (size_t n = 0; n < out.Size(); ++n) {
    double t = double(n) / rate;
    // Three bursts 11 ms apart sound like several hands, and a longer one at 30 ms is the tail.
    double env = Hit(t, 0.0005, 0.004) + Hit(t - 0.011, 0.0005, 0.004) + Hit(t - 0.022, 0.0005, 0.004) +
                 0.8 * Hit(t - 0.03, 0.001, 0.09);
    out.s[n] = float(1.6 * bp.Band(rng.Bipolar()) * env);
  }
  return out;
}

namespace {
// Six detuned square waves: the metallic body of hats and cymbals.
double Metal(double t) {
  static const double f[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  double y = 0;
  // Only the sign of each sine is used, so the six waves sum to between -6 and 6 before scaling.
  for (double hz : f) y += std::sin(kTau * hz * 2.7 * t) > 0 ? 1 : -1;
  return y / 6;
}
}  // namespace

Sound HiHat(int rate, uint64_t seed, bool open) {
  Sound out(rate, open ? 0.5 : 0.1);
  Rng rng(seed);
  Svf hp;
  // At low rates the cutoff is held under half the rate: 16000 Hz would give 6400 instead of 7000.
  hp.Set(std::min(7000.0, 0.4 * rate), 0.7, rate);
  for (size_t n = 0; n < out.Size(); ++n) {
    double t = double(n) / rate;
    double x = 0.7 * rng.Bipolar() + 0.5 * Metal(t);
    out.s[n] = float(0.6 * hp.High(x) * Hit(t, 0.0005, open ? 0.16 : 0.025));
  }
  return out;
}

Sound Shaker(int rate, uint64_t seed) {
  Sound out(rate, 0.1);
  Rng rng(seed);
  Svf hp;
  hp.Set(std::min(5000.0, 0.4 * rate), 0.7, rate);
  for (size_t n = 0; n < out.Size(); ++n) {
    double t = double(n) / rate;
    // The 8 ms attack is much slower than that of the hats, giving a soft swish instead of a tick.
    out.s[n] = float(0.4 * hp.High(rng.Bipolar()) * Hit(t, 0.008, 0.03));
  }
  return out;
}

Sound Rim(int rate) {
  Sound out(rate, 0.06);
  for (size_t n = 0; n < out.Size(); ++n) {
    double t = double(n) / rate;
    out.s[n] = float(0.6 * (Sin(1700 * t) * Decay(t, 0.008) + Sin(820 * t) * Decay(t, 0.012)));
  }
  return out;
}

Sound Tom(int rate, double hz) {
  Sound out(rate, 0.4);
  double ph = 0;
  for (size_t n = 0; n < out.Size(); ++n) {
    double t = double(n) / rate;
    // The pitch starts higher and sinks to hz.
    ph += hz * (1 + 0.5 * Decay(t, 0.05)) / rate;
    out.s[n] = float(0.8 * std::sin(kTau * ph) * Hit(t, 0.001, 0.16));
  }
  return out;
}

Sound Crash(int rate, uint64_t seed) {
  Sound out(rate, 2.0);
  Rng rng(seed);
  Svf hp;
  hp.Set(std::min(3500.0, 0.4 * rate), 0.7, rate);
  for (size_t n = 0; n < out.Size(); ++n) {
    double t = double(n) / rate;
    // Running time 1.3 times faster raises the metallic tones by the same factor, so the crash
    // differs from the hats.
    double x = 0.8 * rng.Bipolar() + 0.4 * Metal(t * 1.3);
    out.s[n] = float(0.5 * hp.High(x) * Hit(t, 0.002, 0.7));
  }
  return out;
}

// --- WAV -------------------------------------------------------------------------------------

std::vector<uint8_t> EncodeWav(const Sound& sound) {
  std::vector<uint8_t> b;
  b.reserve(44 + sound.Size() * 2);
  // Bytes are written low first, as WAV requires, whatever the byte order of the machine.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
  };
  uint32_t dataBytes = uint32_t(sound.Size() * 2);
  tag("RIFF");
  // The RIFF size leaves out its own tag and length field: 44 - 8 = 36 header bytes plus the data.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(uint32_t(sound.rate));
  // Bytes per second, then below bytes per sample frame and bits per sample; all three must agree
  // with 16-bit mono.
  u32(uint32_t(sound.rate * 2));
  u16(2);
  u16(16);
  tag("data");
  u32(dataBytes);
  for (float v : sound.s) {
    // Clamping comes first because a value over full scale would wrap to the opposite sign in 16
    // bits: 1.2 becomes 32767.
    long q = std::lround(std::clamp(double(v), -1.0, 1.0) * 32767);
    u16(uint16_t(int16_t(q)));
  }
  return b;
}

bool WriteWav(const std::filesystem::path& file, const Sound& sound, std::string& why) {
  std::error_code ec;
  // The error code is not tested here; if the folder is missing, the write below fails and reports
  // it.
  std::filesystem::create_directories(file.parent_path(), ec);
  // Writing to a temporary name and renaming means the final name never shows a half-written file.
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  {
    // The inner block closes the stream before the rename, which Windows needs.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    auto bytes = EncodeWav(sound);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      why = "cannot write " + tmp.string();
      return false;
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    why = "cannot rename " + tmp.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace snd
