/*
 * Synthesises short sound effects in code and publishes them as a table that pairs a name with a
 * function returning a Sound. A typical effect allocates a buffer at rate R, layers oscillators,
 * filtered noise and instrument notes into it with Mix at an offset in seconds and a gain, then
 * passes the sum through Finish. Random parts draw from generators seeded with constants, and the
 * effects share no mutable state, so they can be called in any order. Offsets, layer lengths and
 * the minimum length given to Finish are chosen together, so changing one usually means checking
 * the others.
 */
#include "effects.h"

#include <algorithm>

namespace snd {
namespace {

// This is an int, so sample times are written double(n) / R; without the cast the division would
// truncate to whole seconds.
constexpr int R = kEffectRate;

// The seed defaults to 1, so loops that strike many similar notes pass their own index to give
// each one a different seed.
Sound Tone(Timbre timbre, double midi, double gate, uint64_t seed = 1) {
  return Note(timbre, MidiHz(midi), gate, R, seed);
}

// Reverb, level, trimmed tail and soft edges: the last steps of every effect.
Sound Finish(Sound s, double wet = 0, double room = 0.3, double minSeconds = 0.06, double peak = 0.89) {
  // The order matters. Reverb comes before Normalize so the peak is set on the wet sum, TrimTail
  // follows so its 0.004 is applied to a known level, and Fade is last so it also softens the end
  // that trimming has just made.
  if (wet > 0) Reverb(s, wet, room);
  Normalize(s, peak);
  TrimTail(s, 0.004, minSeconds);
  Fade(s, 0.001, 0.008);
  return s;
}

// Shortens a ringing sound: multiplies it by exp(-t / tau).
Sound Damp(Sound s, double tau) {
  // The factor is 1 at the start, about 0.37 at t = tau and about 0.05 at 3 * tau. tau must be
  // above zero. The sound is taken by value, so the caller's copy keeps its ring.
  for (size_t n = 0; n < s.Size(); ++n) s.s[n] = float(s.s[n] * std::exp(-double(n) / s.rate / tau));
  return s;
}

// A sine that glides from f0 to f1 (exponentially) under an attack-decay envelope.
Sound Glide(double f0, double f1, double seconds, double attack, double tau, double harmonic = 0) {
  Sound out(R, seconds);
  // Phase is summed in cycles, one hz / R step per sample. Computing sin(kTau * hz * t) directly
  // would give the wrong pitch while hz is moving.
  double ph = 0;
  for (size_t n = 0; n < out.Size(); ++n) {
    double t = double(n) / R;
    // Equal times give equal pitch ratios: 880 to 1320 Hz passes about 1078 Hz halfway, not 1100.
    // Both frequencies must be positive; equal ones give a steady tone. The min stops the glide
    // from overshooting f1.
    double hz = f0 * std::pow(f1 / f0, std::min(1.0, t / seconds));
    ph += hz / R;
    // `harmonic` is the level of an added octave partial. The sum can go above 1, which Finish
    // later scales back.
    double y = std::sin(kTau * ph) + harmonic * std::sin(2 * kTau * ph);
    out.s[n] = float(y * Hit(t, attack, tau));
  }
  return out;
}

// Fabric: many tiny noise grains whose density follows `shape`, in a band from lo to hi Hz.
Sound Rustle(double seconds, uint64_t seed, double lo, double hi, int grains, double q, double (*shape)(double)) {
  Rng rng(seed);
  // The extra sample keeps the vector non-empty even for a zero length, so env.size() - 1 below
  // cannot wrap around.
  std::vector<double> env(size_t(seconds * R) + 1, 0.0);
  for (int g = 0; g < grains; ++g) {
    double at = 0;
    // Rejection sampling: a random position is kept with probability shape(at). After 16 refusals
    // the last position is used anyway, which bounds the loop even where the shape is near zero.
    // The number of draws varies with the shape, so changing it also alters the width and gain of
    // later grains.
    for (int tries = 0; tries < 16; ++tries) {  // place grains where the shape is high
      at = rng.Uniform();
      if (rng.Uniform() < shape(at)) break;
    }
    double width = rng.Range(0.004, 0.02), gain = rng.Range(0.3, 1.0);
    size_t start = size_t(at * seconds * R);
    // A grain is written for six times its width, so a 0.01 s width covers 0.06 s, and it is cut
    // at the end of the buffer. Overlapping grains add up, which makes dense regions louder.
    for (size_t i = start; i < env.size() && i < start + size_t(width * 6 * R); ++i)
      env[i] += gain * Hit(double(i - start) / R, 0.0015, width);
  }
  // The noise gets a seed derived from, but different to, the one that placed the grains. lo may
  // be above hi, in which case the band falls over time. The envelope lookup turns seconds into an
  // index and holds the last sample if t reaches the end.
  return NoiseBand(
      R, seconds, seed * 7 + 1, q, [&](double u) { return lo + (hi - lo) * u; },
      [&](double t) { return env[std::min(env.size() - 1, size_t(t * R))]; });
}

// Shapes for Rustle map a position from 0 to 1 to an acceptance probability. This one is zero at
// both ends and 1 in the middle, so grains gather around the centre.
double Swell(double u) { return std::sin(kPi * u); }
// Falls from 1 at the start to about 0.05 at the end, crowding the grains towards the beginning.
double Early(double u) { return std::exp(-3 * u); }
// A constant gives an even spread; its value changes how many tries are needed, not where grains
// land.
double Even(double) { return 0.8; }

// --- interface -------------------------------------------------------------------------------

Sound Click() {
  Sound s(R, 0.07);
  Rng rng(13);
  for (size_t n = 0; n < s.Size(); ++n) {
    double t = double(n) / R;
    // Three layers die away at different speeds, with time constants of 12, 5 and 2 ms, so the
    // noise and the upper partial colour the onset and the 1500 Hz tone is what remains.
    s.s[n] = float(std::sin(kTau * 1500 * t) * Hit(t, 0.0005, 0.012) +
                   0.5 * std::sin(kTau * 3100 * t) * Decay(t, 0.005) + 0.3 * rng.Bipolar() * Decay(t, 0.002));
  }
  return Finish(s, 0, 0.3, 0.06);
}

Sound Revoke() {
  Sound s(R, 0.25);
  s.Mix(Glide(MidiHz(88), MidiHz(88), 0.08, 0.002, 0.025, 0.2), 0);
  // The second note starts at 0.07 s, 10 ms before the first one's buffer ends, so the two join
  // without a gap. It sags by two semitones where the first holds its pitch.
  s.Mix(Glide(MidiHz(81), MidiHz(79), 0.15, 0.002, 0.045, 0.2), 0.07);
  return Finish(s, 0.1, 0.2, 0.1);
}

Sound Select() {
  Sound s = Glide(880, 1320, 0.12, 0.002, 0.04, 0.15);
  return Finish(s, 0.08, 0.2, 0.08);
}

Sound Switch() {
  Sound s(R, 0.15);
  s.Mix(Glide(1200, 1200, 0.04, 0.001, 0.01, 0.1), 0);
  s.Mix(Glide(1600, 1600, 0.06, 0.001, 0.015, 0.1), 0.05);
  return Finish(s, 0.05, 0.2, 0.1);
}

Sound Delete() {
  Sound s(R, 0.22);
  // The oscillator and filter carry state from sample to sample, so they live outside the loop;
  // recreating them inside would break the waveform.
  SquareOsc sq;
  Svf lp;
  lp.Set(2000, 0.7, R);
  for (size_t n = 0; n < s.Size(); ++n) {
    double t = double(n) / R;
    // Drops from 500 to 180 Hz in 0.15 s and then holds. Writing 180.0 matters, since 180 / 500 in
    // integers would be 0.
    double hz = 500 * std::pow(180.0 / 500, std::min(1.0, t / 0.15));
    s.s[n] = float(lp.Low(sq.Next(hz, R)) * Hit(t, 0.002, 0.06));
  }
  return Finish(s, 0.05, 0.2, 0.12);
}

Sound TutorialPop() {
  Sound s(R, 0.4);
  s.Mix(Glide(300, 900, 0.08, 0.002, 0.04), 0);
  // Damp cuts the bell's natural ring so that it ends soon after the pop instead of lingering.
  s.Mix(Damp(Tone(Timbre::Bell, 91, 0.1), 0.15), 0.05, 0.6);
  return Finish(s, 0.2, 0.3, 0.2);
}

Sound Scoring() {
  Sound s(R, 1.0);
  // Ten blips climb a semitone every 60 ms while the gain rises from 0.6 to 0.96. The last starts
  // at 0.54 s, just before the bell at 0.62 s.
  for (int k = 0; k < 10; ++k)
    s.Mix(Glide(MidiHz(84 + k), MidiHz(84 + k), 0.05, 0.001, 0.015, 0.2), 0.06 * k, 0.6 + 0.04 * k);
  s.Mix(Tone(Timbre::Bell, 96, 0.2), 0.62);
  return Finish(s, 0.15, 0.3, 0.6);
}

// --- make-up and wardrobe --------------------------------------------------------------------

Sound Lash() {
  Sound s(R, 0.4);
  // Each stroke sweeps its band from lo to hi. Different seeds keep the second stroke from being a
  // copy of the first, and its lower band and gain make it the weaker one.
  auto stroke = [](uint64_t seed, double lo, double hi) {
    return NoiseBand(
        R, 0.13, seed, 1.5, [=](double u) { return lo + (hi - lo) * u; }, [](double t) { return Hit(t, 0.012, 0.05); });
  };
  s.Mix(stroke(21, 3000, 7000), 0);
  s.Mix(stroke(22, 2600, 6000), 0.15, 0.8);
  return Finish(s, 0.05, 0.2, 0.3);
}

Sound Lipstick() {
  Sound s(R, 0.55);
  s.Mix(NoiseBand(
      R, 0.38, 31, 2, [](double u) { return 1500 + 1000 * u; },
      [](double t) {
        // A squared half sine starts and ends at zero with no slope, so the swipe has no audible
        // edge. The 0.38 here must match the length given to NoiseBand.
        double v = std::sin(kPi * t / 0.38);
        return v * v;
      }));
  s.Mix(Glide(500, 800, 0.38, 0.15, 0.2), 0, 0.12);
  Sound cap(R, 0.03);
  for (size_t n = 0; n < cap.Size(); ++n) {
    double t = double(n) / R;
    cap.s[n] = float(std::sin(kTau * 2500 * t) * Decay(t, 0.004));
  }
  // The click lands at 0.4 s, 20 ms after the 0.38 s swipe has ended, so it is heard on its own.
  s.Mix(cap, 0.4, 0.7);
  return Finish(s, 0.08, 0.2, 0.45);
}

Sound LensPop() {
  Sound s(R, 0.22);
  s.Mix(Glide(1100, 250, 0.05, 0.001, 0.035, 0.3), 0);
  s.Mix(Glide(700, 1400, 0.04, 0.001, 0.015), 0.06, 0.4);
  return Finish(s, 0.1, 0.2, 0.15);
}

Sound BlushPuff() {
  Sound s(R, 0.45);
  auto puff = [](uint64_t seed) {
    return NoiseBand(
        R, 0.25, seed, 0.7, [](double u) { return 900 - 300 * u; }, [](double t) { return Hit(t, 0.015, 0.07); });
  };
  s.Mix(puff(41), 0);
  s.Mix(puff(42), 0.13, 0.6);
  return Finish(s, 0.1, 0.3, 0.35);
}

Sound Eyelash() {
  Sound s(R, 0.2);
  s.Mix(NoiseBand(
      R, 0.05, 51, 2, [](double) { return 6000.0; }, [](double t) { return Hit(t, 0.001, 0.012); }));
  s.Mix(Damp(Tone(Timbre::Bell, 100, 0.05), 0.06), 0.01, 0.3);
  return Finish(s, 0.05, 0.2, 0.15);
}

// The band moves down from 2500 to 1800 Hz, with most of the grains near the middle of the half
// second.
Sound Dress() { return Finish(Rustle(0.5, 61, 2500, 1800, 60, 0.8, Swell), 0.08, 0.3, 0.4); }

Sound Hair() {
  // The centre rises exponentially from 2000 to 6000 Hz. The 0.45 in the envelope has to equal the
  // noise length, or the window would not close at the end.
  Sound s = NoiseBand(
      R, 0.45, 71, 1.2, [](double u) { return 2000 * std::pow(3.0, u); },
      [](double t) {
        double v = std::sin(kPi * t / 0.45);
        return v * v;
      });
  s.Mix(Rustle(0.45, 72, 5000, 7000, 20, 1.5, Swell), 0, 0.5);
  return Finish(s, 0.08, 0.3, 0.4);
}

Sound Jewelry() {
  Sound s(R, 1.0);
  s.Mix(Tone(Timbre::Bell, 95, 0.1), 0);
  s.Mix(Tone(Timbre::Bell, 100, 0.1), 0.06, 0.8);
  s.Mix(Tone(Timbre::Bell, 104, 0.1), 0.12, 0.6);
  s.Mix(NoiseBand(
            R, 0.03, 81, 3, [](double) { return 6000.0; }, [](double t) { return Hit(t, 0.0005, 0.006); }),
        0, 0.5);
  return Finish(s, 0.3, 0.4, 0.8);
}

Sound Light() { return Finish(Rustle(0.35, 91, 4500, 3500, 45, 1.0, Even), 0.05, 0.2, 0.3); }

Sound Socks() {
  Sound s = Rustle(0.3, 101, 900, 1200, 35, 0.7, Swell);
  // The soft thud runs from 0.28 to 0.33 s, past the 0.3 s rustle, and Finish is given the same
  // 0.33 s as its minimum.
  s.Mix(Glide(300, 260, 0.05, 0.001, 0.02), 0.28, 0.4);
  return Finish(s, 0.05, 0.2, 0.33);
}

Sound TopIn() {
  // Counterpart of TopOut: the band rises from 800 to 3500 Hz and the slow 0.25 s attack puts the
  // weight late in the sound.
  Sound s = NoiseBand(
      R, 0.45, 111, 0.9, [](double u) { return 800 * std::pow(3500.0 / 800, u); },
      [](double t) { return Hit(t, 0.25, 0.08) * 0.6; });
  s.Mix(Rustle(0.45, 112, 1500, 3000, 40, 0.8, Swell), 0, 0.8);
  return Finish(s, 0.08, 0.3, 0.4);
}

Sound TopOut() {
  // The band runs the opposite way to TopIn, 3500 down to 800 Hz, with a quick 0.04 s attack and
  // Early grains so the weight falls at the start.
  Sound s = NoiseBand(
      R, 0.45, 121, 0.9, [](double u) { return 3500 * std::pow(800.0 / 3500, u); },
      [](double t) { return Hit(t, 0.04, 0.15) * 0.6; });
  s.Mix(Rustle(0.45, 122, 3000, 1500, 40, 0.8, Early), 0, 0.8);
  return Finish(s, 0.08, 0.3, 0.4);
}

// --- photos, coins, wheel and shop -----------------------------------------------------------

Sound Shutter() {
  Sound s(R, 0.3);
  // centre and tau are captured by copy. The helper is used at 0 and again, lower and softer, at
  // 0.09 s, each time paired with a short glide that gives the click some body.
  auto click = [](uint64_t seed, double centre, double q, double tau) {
    return NoiseBand(
        R, 0.02, seed, q, [=](double) { return centre; }, [=](double t) { return Hit(t, 0.0003, tau); });
  };
  s.Mix(click(131, 2500, 4, 0.003), 0, 1.0);
  s.Mix(Glide(1200, 1100, 0.02, 0.0005, 0.004), 0, 0.4);
  s.Mix(NoiseBand(
            R, 0.06, 132, 0.8, [](double) { return 4000.0; }, [](double t) { return Hit(t, 0.002, 0.015); }),
        0.005, 0.9);
  s.Mix(click(133, 1800, 5, 0.003), 0.09, 0.8);
  s.Mix(Glide(180, 150, 0.05, 0.001, 0.015), 0.09, 0.6);
  return Finish(s, 0.1, 0.2, 0.2);
}

Sound ShowPhoto() {
  // The level grows as (t / 0.4) squared, so it is 0.25 at 0.2 s and full at 0.4 s, then drops
  // with a 20 ms decay. The first bell is mixed in at that same 0.4 s; move the two together.
  Sound s = NoiseBand(
      R, 0.45, 141, 0.9, [](double u) { return 500 * std::pow(6.0, u); },
      [](double t) { return std::pow(std::min(1.0, t / 0.4), 2) * (t < 0.4 ? 1 : Decay(t - 0.4, 0.02)); });
  s.Mix(Tone(Timbre::Bell, 96, 0.1), 0.4, 0.7);
  s.Mix(Tone(Timbre::Bell, 103, 0.1), 0.45, 0.4);
  return Finish(s, 0.2, 0.3, 0.6);
}

Sound FlyPhoto() {
  Sound s = NoiseBand(
      R, 0.7, 151, 0.9, [](double u) { return 3000 * std::pow(400.0 / 3000, u); },
      [](double t) { return Hit(t, 0.05, 0.2); });
  s.Mix(Glide(900, 500, 0.6, 0.05, 0.2), 0, 0.15);
  return Finish(s, 0.15, 0.3, 0.5);
}

// The classic two-step coin: a short note, then a fifth above that rings.
Sound Coin(double midi) {
  Sound s(R, 0.6);
  SquareOsc sq;
  Svf lp;
  lp.Set(5000, 0.7, R);
  for (size_t n = 0; n < s.Size(); ++n) {
    double t = double(n) / R;
    // The pitch jumps by five semitones at 0.07 s, for example from 83 to 88. The oscillator keeps
    // running through the jump, so the phase does not restart.
    double hz = MidiHz(t < 0.07 ? midi : midi + 5);
    double env = t < 0.07 ? 1 : Decay(t - 0.07, 0.15);
    // The last factor ramps up over the first millisecond to avoid a click, as the envelope itself
    // begins at full level.
    s.s[n] = float(0.5 * lp.Low(sq.Next(hz, R, 0.5)) * env * std::min(1.0, t / 0.001));
  }
  // Returned without Finish so that callers can add layers, or mix several coins, and level the
  // total once.
  return s;
}

Sound GoldDiamond() {
  Sound s = Coin(83);
  s.Mix(Tone(Timbre::Bell, 108, 0.1), 0.1, 0.5);
  return Finish(s, 0.2, 0.3, 0.5);
}

Sound NewCoins() {
  Sound s(R, 1.2);
  Rng rng(161);
  static const int pent[5] = {0, 2, 4, 7, 9};
  for (int k = 0; k < 12; ++k) {
    // The square root pushes start times later: a draw of 0.25 lands at 0.35 s, so about a quarter
    // of the notes fall in the first half and the shower thickens.
    double at = 0.7 * std::sqrt(rng.Uniform());
    // Every third note, at k = 0, 3, 6 and 9, is a two-step coin; the other eight are bells.
    // Offsets from one pentatonic scale keep chance overlaps from clashing.
    Sound c = k % 3 == 0 ? Coin(86 + pent[rng.Int(5)])
                         : Tone(Timbre::Bell, 91 + pent[rng.Int(5)] + 12 * rng.Int(2), 0.05, uint64_t(k));
    s.Mix(c, at, rng.Range(0.4, 0.9));
  }
  return Finish(s, 0.2, 0.3, 0.9);
}

Sound Turntable() {
  Sound s(R, 3.2);
  double at = 0, gap = 0.05;
  Rng rng(171);
  // The gap grows by 10% after each tick, so the wheel seems to slow down: ticks fall at 0, 0.05,
  // 0.105 s and so on. The 21st is at about 2.86 s, and the next step takes `at` to about 3.2 s
  // and ends the loop.
  while (at < 2.9) {
    Sound tick(R, 0.03);
    for (size_t n = 0; n < tick.Size(); ++n) {
      double t = double(n) / R;
      tick.s[n] = float(std::sin(kTau * 2200 * t) * Decay(t, 0.004) + 0.4 * rng.Bipolar() * Decay(t, 0.001));
    }
    s.Mix(tick, at, 0.8);
    at += gap;
    gap *= 1.1;
  }
  // The closing thud would start at about 3.2 s, the very end of the buffer. The min pulls it back
  // to 3.0 s so its 0.1 s fits.
  s.Mix(Glide(160, 120, 0.1, 0.001, 0.03), std::min(at, 3.0), 0.7);
  return Finish(s, 0.08, 0.2, 3.0);
}

Sound Purchase() {
  Sound s(R, 1.3);
  s.Mix(NoiseBand(
            R, 0.08, 181, 0.7, [](double) { return 800.0; }, [](double t) { return Hit(t, 0.001, 0.03); }),
        0);
  s.Mix(Tom(R, 120), 0, 0.6);
  s.Mix(Rustle(0.14, 182, 2800, 3500, 25, 2, Even), 0.05, 0.5);
  s.Mix(Tone(Timbre::Bell, 91, 0.2), 0.12);
  s.Mix(Tone(Timbre::Bell, 96, 0.2), 0.12, 0.9);
  // Five quiet bells rise in whole tones from 100 to 108, 35 ms apart, after the two main bells at
  // 0.12 s.
  for (int k = 0; k < 5; ++k) s.Mix(Tone(Timbre::Bell, 100 + 2 * k, 0.02, uint64_t(k)), 0.22 + 0.035 * k, 0.25);
  return Finish(s, 0.2, 0.35, 1.0);
}

Sound ChestPop() {
  Sound s(R, 1.1);
  s.Mix(Glide(200, 80, 0.15, 0.001, 0.06), 0);
  s.Mix(NoiseBand(
            R, 0.05, 191, 0.8, [](double) { return 1500.0; }, [](double t) { return Hit(t, 0.0005, 0.01); }),
        0, 0.7);
  Sound boing(R, 0.45);
  double ph = 0;
  for (size_t n = 0; n < boing.Size(); ++n) {
    double t = double(n) / R;
    // The pitch swings around 400 Hz twelve times a second, by 250 Hz at first and less as it
    // decays. The swing is added to the frequency and summed into the phase, so the wobble stays
    // continuous.
    ph += (400 + 250 * std::sin(kTau * 12 * t) * Decay(t, 0.15)) / R;
    boing.s[n] = float(std::sin(kTau * ph) * Hit(t, 0.003, 0.12));
  }
  s.Mix(boing, 0.03, 0.7);
  s.Mix(Tone(Timbre::Bell, 91, 0.1), 0.15, 0.6);
  s.Mix(Tone(Timbre::Bell, 96, 0.1), 0.21, 0.5);
  s.Mix(Tone(Timbre::Bell, 100, 0.1), 0.27, 0.45);
  return Finish(s, 0.25, 0.35, 0.9);
}

// --- battle, map and rewards -----------------------------------------------------------------

Sound Victory() {
  Sound s(R, 3.0);
  struct N {
    double midi, at, gate, gain;
  };
  // Onsets and gates are in seconds. The final 76 and 79 lead into the long note that starts at
  // 1.1 s, which the second tom and the crash also share.
  const N notes[] = {{67, 0.0, 0.11, 0.8},  {72, 0.15, 0.11, 0.85}, {76, 0.30, 0.11, 0.9},
                     {79, 0.45, 0.28, 1.0}, {76, 0.80, 0.1, 0.7},   {79, 0.95, 0.1, 0.8}};
  for (auto& n : notes) s.Mix(Tone(Timbre::Brass, n.midi, n.gate), n.at, n.gain);
  // The top note is doubled an octave down, not harmonised, so the line ends clearly on high C.
  s.Mix(Tone(Timbre::Brass, 84, 1.1), 1.1, 1.0);
  s.Mix(Tone(Timbre::Brass, 72, 1.1), 1.1, 0.35);
  s.Mix(Tom(R, 98), 0, 0.5);
  s.Mix(Tom(R, 98), 1.1, 0.6);
  s.Mix(Crash(R, 201), 1.1, 0.25);
  return Finish(s, 0.25, 0.4, 2.2);
}

// "Wah wah wah waaah": a muted horn stepping down by semitones, the last note sagging further.
Sound Defeat() {
  Sound s(R, 3.0);
  const double starts[4] = {0, 0.45, 0.9, 1.35};
  const double gates[4] = {0.38, 0.38, 0.38, 1.1};
  for (int k = 0; k < 4; ++k) {
    double base = 67 - k;
    // The extra 0.2 s leaves room for the envelope to release after the gate. Buffers of 0.58 s
    // placed 0.45 s apart therefore overlap slightly.
    Sound note(R, gates[k] + 0.2);
    SawOsc a, b;
    Svf lp;
    for (size_t n = 0; n < note.Size(); ++n) {
      double t = double(n) / R;
      // On the last note the pitch holds for 0.4 s, then sinks 1.5 semitones by 1.1 s, from 64 to
      // 62.5. The other notes get no bend.
      double bend = k == 3 ? -1.5 * std::clamp((t - 0.4) / 0.7, 0.0, 1.0) : 0;
      double vib = k == 3 ? 0.25 * std::sin(kTau * 5 * t) * std::clamp((t - 0.3) / 0.3, 0.0, 1.0) : 0;
      double hz = MidiHz(base + bend + vib);
      // One half sine opens and closes the filter: the cutoff goes from 1.3 to 4.8 times the pitch
      // and back. It is limited to 0.4 s, so the long last note stays muffled after its single
      // wah.
      double wah = std::sin(kPi * std::clamp(t / std::min(gates[k], 0.4), 0.0, 1.0));
      lp.Set(hz * (1.3 + 3.5 * wah), 1.2, R);
      // Detuning the second saw by 0.3% makes the pair beat slowly, about 1.2 times a second near
      // 392 Hz, which thickens the tone.
      double x = 0.5 * (a.Next(hz, R) + b.Next(hz * 1.003, R));
      note.s[n] = float(lp.Low(x) * Adsr(t, gates[k], 0.03, 0.3, 0.8, 0.08));
    }
    s.Mix(note, starts[k], k == 3 ? 1.0 : 0.85);
  }
  return Finish(s, 0.2, 0.4, 2.4);
}

Sound FlagPlanted() {
  Sound s(R, 0.65);
  s.Mix(Glide(130, 45, 0.25, 0.002, 0.09), 0);
  s.Mix(NoiseBand(
            R, 0.1, 211, 0.7, [](double) { return 400.0; }, [](double t) { return Hit(t, 0.001, 0.03); }),
        0, 0.8);
  s.Mix(Rustle(0.4, 212, 1600, 1300, 30, 0.8, Early), 0.08, 0.5);
  return Finish(s, 0.1, 0.3, 0.5);
}

Sound NewLevel() {
  Sound s(R, 1.6);
  const double melody[4][2] = {{72, 0}, {76, 0.1}, {79, 0.2}, {84, 0.3}};
  // The first three notes are short; the one at 0.3 s fails the comparison and gets the long gate,
  // ringing with the chord and bell added at the same moment.
  for (auto& m : melody) s.Mix(Tone(Timbre::Marimba, m[0], m[1] < 0.3 ? 0.09 : 0.6), m[1]);
  s.Mix(Tone(Timbre::Bell, 96, 0.3), 0.3, 0.5);
  for (double m : {60.0, 64.0, 67.0}) s.Mix(Tone(Timbre::EPiano, m, 0.6), 0.3, 0.35);
  for (int k = 0; k < 4; ++k) s.Mix(Tone(Timbre::Bell, 100 + 3 * k, 0.05, uint64_t(k)), 0.45 + 0.06 * k, 0.25);
  return Finish(s, 0.25, 0.4, 1.2);
}

Sound Plane() {
  const double len = 3.0;
  Sound s(R, len);
  SawOsc a, b;
  Svf lp;
  Rng rng(221);
  Svf wind;
  for (size_t n = 0; n < s.Size(); ++n) {
    double t = double(n) / R;
    double u = t / len;
    // Falls from 1.06 to 0.94, so the 90 Hz saw slides from about 95 to 85 Hz like a source
    // passing by.
    double doppler = 1.06 - 0.12 * u;
    // This one curve sets the loudness and also opens both filters, so the plane is brightest when
    // it is loudest, at the midpoint.
    double env = std::sin(kPi * u);
    double prop = 0.75 + 0.25 * std::sin(kTau * 28 * t);
    lp.Set(600 + 900 * env, 0.8, R);
    // 181 Hz is slightly off twice 90, so the two saws drift against each other about once a
    // second. `prop` then pulses the result between half and full level 28 times a second.
    double engine = lp.Low(0.6 * a.Next(90 * doppler, R) + 0.4 * b.Next(181 * doppler, R)) * prop;
    wind.Set(700 + 1200 * env, 0.5, R);
    s.s[n] = float((0.7 * engine + 0.5 * wind.Band(rng.Bipolar())) * env);
  }
  return Finish(s, 0.1, 0.3, len);
}

Sound NewModel() {
  Sound s(R, 1.8);
  Rng rng(231);
  static const int pent[5] = {0, 2, 4, 7, 9};
  // k % 5 picks the scale step and the integer division k / 5 adds an octave after every five
  // notes, so the run climbs from 72 to 98.
  for (int k = 0; k < 12; ++k)
    s.Mix(Tone(Timbre::Pluck, 72 + pent[k % 5] + 12 * (k / 5), 0.3, uint64_t(k + 1)), 0.05 * k, 0.5);
  for (int k = 0; k < 24; ++k) {
    double at = 1.2 * rng.Uniform();
    // Bells that fall after 0.6 s are raised an octave, so the sparkle lifts as the noise sweep
    // below builds towards 1.0 s.
    double midi = 84 + pent[rng.Int(5)] + (at > 0.6 ? 12 : 0);
    s.Mix(Tone(Timbre::Bell, midi, 0.05, uint64_t(k + 100)), at, 0.2);
  }
  s.Mix(NoiseBand(
      R, 1.2, 232, 2, [](double u) { return 2000 * std::pow(4.0, u); },
      [](double t) { return 0.15 * std::min(1.0, t / 1.0) * (t < 1.0 ? 1 : Decay(t - 1.0, 0.08)); }));
  return Finish(s, 0.35, 0.5, 1.4);
}

Sound ThemeMatching() {
  Sound s(R, 1.3);
  const int riff[] = {72, 76, 79, 84, 79, 76, 72, 76, 79, 84, 88};
  double at = 0;
  // Eleven plucks 75 ms apart, the last at 0.75 s. Each has a faint noise tick at its onset, with
  // seeds that change with k so the repeats are not identical.
  for (size_t k = 0; k < std::size(riff); ++k) {
    s.Mix(Tone(Timbre::Pluck, riff[k], 0.08, k + 1), at, 0.8);
    s.Mix(NoiseBand(
              R, 0.02, 240 + k, 2, [](double) { return 5000.0; }, [](double t) { return Hit(t, 0.0005, 0.004); }),
          at, 0.3);
    at += 0.075;
  }
  s.Mix(Tone(Timbre::Marimba, 60, 0.3), 0, 0.5);
  s.Mix(Tone(Timbre::Marimba, 67, 0.3), 0.6, 0.5);
  return Finish(s, 0.2, 0.3, 1.0);
}

Sound ThemeConfirmed() {
  Sound s(R, 1.5);
  for (double m : {60.0, 64.0, 67.0, 74.0}) s.Mix(Tone(Timbre::EPiano, m, 0.8), 0, 0.6);
  s.Mix(Tone(Timbre::Bell, 84, 0.2), 0.0, 0.6);
  s.Mix(Tone(Timbre::Bell, 91, 0.2), 0.08, 0.4);
  s.Mix(Tone(Timbre::Bass, 48, 0.6), 0, 0.6);
  return Finish(s, 0.3, 0.45, 1.1);
}

Sound BattleVictory() {
  Sound s(R, 2.2);
  // Three short chords lead to a longer one at 0.45 s, which adds the upper 84. The drum hits
  // below reuse the times 0, 0.28 and 0.45 and must move with the chords.
  for (double at : {0.0, 0.14, 0.28})
    for (double m : {72.0, 76.0, 79.0}) s.Mix(Tone(Timbre::Brass, m, 0.08), at, 0.5);
  for (double m : {72.0, 76.0, 79.0, 84.0}) s.Mix(Tone(Timbre::Brass, m, 1.0), 0.45, 0.45);
  s.Mix(Kick(R), 0, 0.6);
  s.Mix(Kick(R), 0.45, 0.8);
  s.Mix(Snare(R, 251), 0.28, 0.4);
  s.Mix(Crash(R, 252), 0.45, 0.35);
  return Finish(s, 0.25, 0.4, 1.6);
}

Sound Versus() {
  Sound s(R, 1.4);
  s.Mix(Glide(150, 40, 0.9, 0.001, 0.35), 0);
  s.Mix(NoiseBand(
            R, 0.2, 261, 0.7, [](double) { return 3000.0; }, [](double t) { return Hit(t, 0.0005, 0.04); }),
        0, 0.8);
  Sound clang(R, 0.6);
  Rng rng(262);
  Svf bp;
  bp.Set(1500, 2, R);
  for (size_t n = 0; n < clang.Size(); ++n) {
    double t = double(n) / R;
    double m = 0;
    // The three frequencies are not multiples of a common audible pitch, so the ear hears struck
    // metal and not a note.
    for (double hz : {523.0, 771.0, 1187.0}) m += std::sin(kTau * hz * t);
    clang.s[n] = float(bp.Band(m + 0.5 * rng.Bipolar()) * Hit(t, 0.0005, 0.18));
  }
  s.Mix(clang, 0, 0.6);
  return Finish(s, 0.4, 0.8, 1.0);
}

// A sung "la le li lo la": a glottal pulse (harmonics falling 6 dB an octave) through three
// formant band-passes that glide from vowel to vowel; a dip at each onset gives the "l".
Sound TutorialVoice() {
  struct Syllable {
    double midi, seconds;
    double f1, f2, f3;
  };
  // Each row is pitch, length and three formant centres in Hz. The lengths add up to 1.48 s, and
  // both the buffer size and the closing fade are derived from that sum.
  const Syllable sung[] = {{69, 0.22, 800, 1200, 2500},
                           {72, 0.22, 500, 1900, 2600},
                           {76, 0.22, 300, 2300, 3000},
                           {74, 0.22, 500, 850, 2500},
                           {72, 0.6, 800, 1200, 2500}};
  double total = 0;
  for (auto& y : sung) total += y.seconds;
  Sound s(R, total + 0.1);
  Svf fa, fb, fc;
  Rng rng(271);
  double ph = 0, hz = MidiHz(sung[0].midi);
  double f1 = sung[0].f1, f2 = sung[0].f2, f3 = sung[0].f3;
  size_t k = 0;
  double start = 0;
  for (size_t n = 0; n < s.Size(); ++n) {
    // The loop below moves to the next syllable once its time is up, adding the finished length to
    // `start`. It stops at the last row, so the samples after `total` still have a valid syllable.
    double t = double(n) / R;
    while (k + 1 < std::size(sung) && t >= start + sung[k].seconds) start += sung[k++].seconds;
    const Syllable& y = sung[k];
    double local = t - start;
    // A one-pole smoother: each sample closes a small share of the gap, about 63% of it after 30
    // ms. Pitch and formants use the same share and so slide together; jumping straight to the new
    // values would sound like separate notes.
    const double glide = 1 - std::exp(-1.0 / (0.03 * R));
    hz += (MidiHz(y.midi) - hz) * glide;
    f1 += (y.f1 - f1) * glide;
    f2 += (y.f2 - f2) * glide;
    f3 += (y.f3 - f3) * glide;
    double vib = 1 + 0.015 * std::sin(kTau * 5.5 * t) * std::clamp((local - 0.08) / 0.1, 0.0, 1.0);
    ph += hz * vib / R;
    // Dropping whole cycles leaves the sines unchanged because h is an integer, and it keeps the
    // phase small and precise.
    ph -= std::floor(ph);
    double src = 0;
    // Partials stop near 5000 Hz, so a 440 Hz note gets 11. This limits the cost of the inner
    // loop, which runs for every sample.
    int harmonics = int(5000 / hz);
    for (int h = 1; h <= harmonics; ++h) src += std::sin(kTau * h * ph) / h;
    src += 0.05 * rng.Bipolar();
    // Over the first 40 ms of a syllable this rises from 0.35 to 1. It scales the loudness and
    // also lowers the first formant, by a factor of 0.74 at the onset, which takes 800 to 592 Hz.
    double lDip = 0.35 + 0.65 * std::clamp(local / 0.04, 0.0, 1.0);
    fa.Set(f1 * (0.6 + 0.4 * lDip), 8, R);
    fb.Set(f2, 10, R);
    fc.Set(f3, 12, R);
    double v = fa.Band(src) + 0.6 * fb.Band(src) + 0.3 * fc.Band(src);
    // This turns negative in the 0.1 s after `total`; the clamp below then gives zero, so that
    // stretch is silent in the dry signal.
    double end = total - t;
    double env = std::min(1.0, t / 0.03) * std::clamp(end / 0.15, 0.0, 1.0) * lDip;
    s.s[n] = float(v * env);
  }
  return Finish(s, 0.2, 0.35, total);
}

}  // namespace

// The table is built once, on the first call, and later calls return a reference to the same
// vector. Entries hold functions, so a sound is synthesised when its entry is called, and again on
// each further call.
const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {"通用点击按钮", Click},
      {"解锁物品奖励音效",
       [] {
         Sound s(R, 1.5);
         const int arp[5] = {84, 88, 91, 96, 100};
         for (int k = 0; k < 5; ++k) s.Mix(Tone(Timbre::Bell, arp[k], 0.1, uint64_t(k)), 0.07 * k, 0.8);
         Rng rng(281);
         static const int pent[5] = {0, 2, 4, 7, 9};
         // Ten bells are scattered between 0.3 and 1.0 s over the tail of the arpeggio. The gain
         // falls from 0.25 to about 0.09 with k, not with time, so loud and faint ones are mixed.
         for (int k = 0; k < 10; ++k)
           s.Mix(Tone(Timbre::Bell, 96 + pent[rng.Int(5)] + 12 * rng.Int(2), 0.03, uint64_t(k + 10)),
                 rng.Range(0.3, 1.0), 0.25 * (1 - 0.07 * k));
         s.Mix(NoiseBand(
                   R, 0.8, 282, 3, [](double u) { return 5000 + 3000 * u; },
                   [](double t) { return 0.06 * Hit(t, 0.3, 0.2); }),
               0.1);
         return Finish(s, 0.3, 0.5, 1.2);
       }},
      {"快门声", Shutter},
      {"胜利", Victory},
      {"失败", Defeat},
      {"睫毛眉毛眼线", Lash},
      {"口红", Lipstick},
      {"美瞳", LensPop},
      {"腮红眼影", BlushPuff},
      {"Revoke", Revoke},
      {"Select", Select},
      {"Switch", Switch},
      {"del", Delete},
      {"Dress", Dress},
      {"Hair", Hair},
      {"Jewelry", Jewelry},
      {"Light", Light},
      {"Socks", Socks},
      {"TopIn", TopIn},
      {"TopOut", TopOut},
      {"Eyelash", Eyelash},
      {"ShowPhoto", ShowPhoto},
      {"FlyPhoto", FlyPhoto},
      {"GoldDiamond", GoldDiamond},
      {"Turntable", Turntable},
      {"弹出新手引导", TutorialPop},
      {"购买音效", Purchase},
      {"新手引导女声", TutorialVoice},
      {"插旗子", FlagPlanted},
      {"到达新关卡", NewLevel},
      {"飞机飞行", Plane},
      {"计分音效", Scoring},
      {"新模特登场", NewModel},
      {"转盘宝箱跳出音效", ChestPop},
      {"主题匹配音效", ThemeMatching},
      {"主题确认后音效", ThemeConfirmed},
      {"pk胜利音效", BattleVictory},
      {"VS", Versus},
      {"新金币音效", NewCoins},
  };
  return effects;
}

}  // namespace snd
