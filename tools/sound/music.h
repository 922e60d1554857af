#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "synth.h"

namespace snd {

constexpr int kMusicRate = 22050;

enum class Groove { Pop, Four, HalfTime, Shuffle, Bossa, Chip };
// How the chord instrument plays: held, stabbed, arpeggiated or on the off-beats.
enum class Comp { Sustain, Stabs, Arp, Offbeat };

// One looping track: a whole number of 4/4 bars of chords, bass, drums and a generated melody.
struct Song {
  const char* name;
  int key;  // tonic pitch class, 0 = C
  bool minor;
  double bpm;
  int bars;                  // 8, 12 or 16
  std::array<int, 4> verse;  // scale degree of each bar's chord (0 = tonic)
  std::array<int, 4> bridge;
  bool sevenths;
  Timbre chords, lead, bass;
  Comp comp;
  Groove groove;
  uint64_t seed;
  double Seconds() const { return bars * 4 * 60.0 / bpm; }
};

const std::vector<Song>& Songs();
// The loop, exactly Seconds() long: every note that rings past the end sounds again over the
// start, and the first and last samples sit at a quiet point of the wave.
Sound RenderSong(const Song& song);

}  // namespace snd
