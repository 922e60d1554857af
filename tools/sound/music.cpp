/*
 * Holds the table of looping tracks and turns one row of it into a finished mono loop. RenderSong
 * lays chords, bass, drums and lead into four buffers of one length, and each note is mixed with
 * wrap-around so its tail lands on the start of the loop. Theory converts scale degrees to MIDI
 * notes, GrooveDrums supplies the step patterns and MakePhrase composes the melody from seeded
 * random draws. The buffers are then echoed, reverberated, summed and levelled in a fixed order.
 * Since the random draws are seeded, the same row gives the same samples.
 */
#include "music.h"

#include <algorithm>
#include <string>

namespace snd {

// Built on the first call and kept for the life of the program, so callers may hold pointers to
// the rows.
const std::vector<Song>& Songs() {
  using T = Timbre;
  // Values follow the member order of Song. Chords are zero-based scale degrees: in C major the
  // verse {0, 4, 5, 3} gives C, G, A minor and F.
  static const std::vector<Song> songs = {
      // name     key minor  bpm  bars  verse         bridge       7ths  chords      lead       bass
      {"BG",
       0,
       false,
       112,
       16,
       {0, 4, 5, 3},
       {5, 3, 0, 4},
       false,
       T::EPiano,
       T::Pluck,
       T::Bass,
       Comp::Stabs,
       Groove::Pop,
       101},
      {"BGM_1",
       7,
       false,
       124,
       16,
       {0, 5, 3, 4},
       {3, 4, 5, 4},
       false,
       T::Pad,
       T::Square,
       T::Bass,
       Comp::Arp,
       Groove::Four,
       102},
      {"BGM_2",
       9,
       true,
       96,
       12,
       {0, 5, 2, 6},
       {3, 4, 0, 4},
       false,
       T::Pad,
       T::Flute,
       T::Bass,
       Comp::Sustain,
       Groove::HalfTime,
       103},
      {"BGM_3",
       5,
       false,
       104,
       16,
       {0, 1, 4, 0},
       {3, 2, 1, 4},
       true,
       T::EPiano,
       T::Bell,
       T::Bass,
       Comp::Stabs,
       Groove::Bossa,
       104},
      {"BGM_4",
       2,
       false,
       132,
       16,
       {0, 3, 4, 3},
       {5, 4, 3, 4},
       false,
       T::Organ,
       T::Brass,
       T::Bass,
       Comp::Offbeat,
       Groove::Pop,
       105},
      {"BGM_5",
       4,
       true,
       118,
       16,
       {0, 5, 6, 4},
       {3, 5, 6, 4},
       false,
       T::Pad,
       T::Saw,
       T::Bass,
       Comp::Arp,
       Groove::Four,
       106},
      {"BGM_6",
       10,
       false,
       100,
       12,
       {0, 3, 0, 4},
       {3, 3, 0, 4},
       true,
       T::EPiano,
       T::Organ,
       T::Bass,
       Comp::Stabs,
       Groove::Shuffle,
       107},
      {"BGM_7",
       0,
       true,
       88,
       12,
       {0, 3, 6, 2},
       {5, 3, 4, 4},
       true,
       T::EPiano,
       T::Bell,
       T::Bass,
       Comp::Sustain,
       Groove::HalfTime,
       108},
      {"BGM_8",
       9,
       false,
       128,
       16,
       {0, 4, 5, 3},
       {3, 4, 0, 4},
       false,
       T::Square,
       T::Square,
       T::ChipBass,
       Comp::Arp,
       Groove::Chip,
       109},
      {"BGM_9",
       3,
       false,
       110,
       16,
       {0, 2, 3, 4},
       {5, 3, 1, 4},
       false,
       T::Pluck,
       T::Marimba,
       T::Bass,
       Comp::Arp,
       Groove::Pop,
       110},
      {"BGM_10",
       2,
       true,
       122,
       16,
       {0, 6, 5, 4},
       {3, 4, 5, 4},
       false,
       T::Pad,
       T::Brass,
       T::Bass,
       Comp::Sustain,
       Groove::Four,
       111},
      {"BGM_11",
       7,
       false,
       92,
       12,
       {0, 5, 1, 4},
       {3, 4, 2, 4},
       true,
       T::EPiano,
       T::Flute,
       T::Bass,
       Comp::Stabs,
       Groove::Shuffle,
       112},
      {"BGM_12",
       4,
       false,
       136,
       16,
       {0, 3, 5, 4},
       {1, 4, 0, 4},
       false,
       T::Organ,
       T::Pluck,
       T::Bass,
       Comp::Offbeat,
       Groove::Pop,
       113},
  };
  return songs;
}

namespace {

constexpr int R = kMusicRate;

// Maps a scale degree of any sign to semitones, counting seven degrees to the octave.
struct Theory {
  int tonic;  // midi of the tonic around middle C
  const int* scale;
  int Semis(int degree) const {
    // Division must round down, not towards zero, or the index below would go negative. Degree -1
    // gives octave -1 and scale[6], so -12 + 11 = -1 in major; degree 9 gives octave 1 and
    // scale[2], so 16.
    int oct = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return 12 * oct + scale[degree - 7 * oct];
  }
  int Midi(int degree) const { return tonic + Semis(degree); }
};
const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Each row is one bar of sixteen sixteenth steps where 'x' is a hit. RenderSong indexes 0 to 15,
// so a row must not be shorter.
struct Drums {
  const char *kick, *snare, *clap, *hat, *open, *shaker, *rim;
};
Drums GrooveDrums(Groove g) {
  switch (g) {
    case Groove::Four:
      return {"x...x...x...x...", "................", "....x.......x...", "..x...x...x...x.",
              "..............x.", "xxxxxxxxxxxxxxxx", "................"};
    case Groove::HalfTime:
      return {"x.........x.....", "........x.......", "................", "x.x.x.x.x.x.x.x.",
              "................", "................", "....x.......x..x"};
    case Groove::Shuffle:
      return {"x.......x.x.....", "....x.......x...", "................", "x.x.x.x.x.x.x.x.",
              "................", "................", "................"};
    case Groove::Bossa:
      return {"x.....x.x.....x.", "................", "................", "................",
              "................", "x.x.x.x.x.x.x.x.", "x..x..x...x..x.."};
    case Groove::Chip:
      return {"x.......x.......", "....x.......x...", "................", "x.x.x.x.x.x.x.x.",
              "................", "................", "................"};
    case Groove::Pop:
    default:
      return {"x.....x.x.......", "....x.......x...", "................", "x.x.x.x.x.x.x.x.",
              "..............x.", "................", "................"};
  }
}

// Times are in straight beats; swing is applied later, when RenderSong places the note.
struct MelodyNote {
  double at, gate;  // in beats from the phrase start
  int degree;
};

// One four-bar phrase over `chords`: a rhythm template per bar, chord tones on the strong
// eighths, steps in between, a long note to close.
std::vector<MelodyNote> MakePhrase(Rng& rng, const std::array<int, 4>& chords, int centre, bool closeOnRoot) {
  // Numbers are eighth-note slots within a bar, 0 to 7, in rising order because each note lasts
  // until the next slot.
  static const std::vector<std::vector<int>> rhythms = {{0, 2, 3, 4, 6}, {0, 3, 4, 6},    {0, 1, 2, 4, 5, 6}, {0, 4, 6},
                                                        {0, 2, 4},       {1, 2, 3, 4, 6}, {0, 2, 3, 5, 6}};
  static const std::vector<std::vector<int>> closings = {{0, 2}, {0, 4}, {0}};
  std::vector<MelodyNote> notes;
  int degree = centre;
  for (int bar = 0; bar < 4; ++bar) {
    const auto& rhythm =
        bar < 3 ? rhythms[size_t(rng.Int(int(rhythms.size())))] : closings[size_t(rng.Int(int(closings.size())))];
    int root = chords[size_t(bar)];
    for (size_t k = 0; k < rhythm.size(); ++k) {
      int slot = rhythm[k];
      // The last note of a bar runs to the bar line, slot 8.
      int next = k + 1 < rhythm.size() ? rhythm[k + 1] : 8;
      bool strong = slot == 0 || slot == 4;
      if (strong) {
        // Nearest chord tone to a small random move.
        int target = degree + rng.Int(5) - 2;
        // Chord tones lie at most three degrees apart, so a window of three either way finds one.
        // With root 4 and target 9, degree 8 is the fifth of the chord and wins at distance 1. On
        // a tie the lower degree stays, since the comparison is strict.
        int best = target, bestDist = 99;
        for (int d = target - 3; d <= target + 3; ++d) {
          // The double modulo keeps the result in 0 to 6 when d lies below the root.
          int rel = ((d - root) % 7 + 7) % 7;
          if ((rel == 0 || rel == 2 || rel == 4) && std::abs(d - target) < bestDist) {
            best = d;
            bestDist = std::abs(d - target);
          }
        }
        degree = best;
      } else {
        int step = rng.Int(2) + 1;
        // The odds pull the line back: below the centre it rises 70% of the time, more than two
        // degrees above it only 30%.
        bool up = degree < centre       ? rng.Uniform() < 0.7
                  : degree > centre + 2 ? rng.Uniform() < 0.3
                                        : rng.Uniform() < 0.5;
        degree += up ? step : -step;
      }
      if (bar == 3 && k + 1 == rhythm.size() && closeOnRoot) {
        // Goes to the nearest root: up to three degrees above it steps down, from four it climbs
        // to the next one, so rel 4 moves up by 3.
        int rel = ((degree - root) % 7 + 7) % 7;
        degree -= rel <= 3 ? rel : rel - 7;
      }
      // Applied after the choices above, so the range takes priority over them. For centre 9 it is
      // 5 to 15.
      degree = std::clamp(degree, centre - 4, centre + 6);
      double gate = (next - slot) * 0.5;
      // A closing note that fills the bar would last 4 beats; the cap of 3 leaves a breath before
      // the next phrase.
      if (bar == 3 && k + 1 == rhythm.size()) gate = std::min(gate, 3.0);
      notes.push_back({bar * 4 + slot * 0.5, gate, degree});
    }
  }
  return notes;
}

// Delay with feedback over a loop: the echoes of the end sound over the start.
void LoopEcho(Sound& s, double seconds, double feedback, double mix) {
  // The delay must be at least one sample and shorter than the loop; otherwise the sound is left
  // as it was.
  size_t d = size_t(seconds * s.rate), n = s.Size();
  if (d == 0 || d >= n) return;
  std::vector<float> wet(n, 0.0f);
  // In the first pass the opening d samples read feedback that is still zero. The second pass
  // reads the echoes left at the end of the loop, so they carry over the seam. With feedback 0.3
  // and mix 0.25 the first echo sounds at 0.25 and the second at 0.075.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < n; ++i) wet[i] = float(s.s[(i + n - d) % n] + feedback * wet[(i + n - d) % n]);
  for (size_t i = 0; i < n; ++i) s.s[i] = float(s.s[i] + mix * wet[i]);
}

// Moves the loop start to the quietest point within 40 ms before the downbeat, so the file
// begins and ends near zero; the loop itself is unchanged.
void RotateToQuietPoint(Sound& s) {
  // At 22050 Hz the window is 882 samples. The loop must be longer than that, or n - k would
  // underflow.
  size_t n = s.Size(), window = size_t(0.04 * R);
  size_t best = 0;
  double bestScore = 1e9;
  for (size_t k = 0; k <= window; ++k) {
    size_t i = (n - k) % n, prev = (i + n - 1) % n;
    // Sample i becomes the first of the file and prev the last, so both have to be small. The tiny
    // extra term favours the point closest to the downbeat when levels are about equal.
    double score = std::fabs(s.s[i]) + std::fabs(s.s[prev]) + 0.001 * double(k) / double(window);
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  std::rotate(s.s.begin(), s.s.begin() + long(best), s.s.end());
}

}  // namespace

// The note seed advances with every note in the order chords, bass, lead. Adding or removing a
// chord note therefore changes the noise in later notes of instruments that use the seed.
Sound RenderSong(const Song& song) {
  // Keys above 5 drop an octave, which holds the tonic between 54 and 65: key 7 gives 55 and key 5
  // gives 65.
  const Theory th{song.key > 5 ? 48 + song.key : 60 + song.key, song.minor ? kMinor : kMajor};
  const double beat = 60.0 / song.bpm;
  const double barLen = 4 * beat;
  // The length is fixed once in samples and shared by all buffers. The first song has 16 bars at
  // 112 bpm: 34.2857 s, or 756000 samples.
  const size_t total = size_t(std::lround(song.Seconds() * R));
  const bool swing = song.groove == Groove::Shuffle;
  // Converts a bar and a sixteenth step to seconds. With swing the steps of a beat follow triplet
  // positions: step 6 is beat 1 plus 2/3, where straight time gives 1.5. Notes and drums must all
  // pass through here to stay together.
  auto stepTime = [&](int bar, double step16) {
    int b = int(step16) / 4;
    double sub = step16 - 4 * b;
    static const double swung[4] = {0, 1.0 / 3, 2.0 / 3, 5.0 / 6};
    double within = swing ? swung[int(sub)] + (sub - int(sub)) / 4 : sub / 4;
    return bar * barLen + (b + within) * beat;
  };

  // One entry per four bars, so the count must match song.bars / 4 or the chord lookup below runs
  // past the end.
  std::vector<std::array<int, 4>> sections = {song.verse, song.verse, song.bridge, song.verse};
  if (song.bars == 12) sections = {song.verse, song.verse, song.bridge};
  if (song.bars == 8) sections = {song.verse, song.bridge};

  // The wrapped mixing never resizes, so these buffers stay exactly total samples long and can be
  // summed index by index.
  auto blank = [&] {
    Sound s(R, 0);
    s.s.assign(total, 0.0f);
    return s;
  };
  Sound chords = blank(), bass = blank(), lead = blank(), drums = blank();
  uint64_t noteSeed = song.seed * 1000;

  // Chords and bass.
  for (int bar = 0; bar < song.bars; ++bar) {
    int root = sections[size_t(bar / 4)][size_t(bar % 4)];
    std::vector<int> voicing;
    for (int k = 0; k < (song.sevenths ? 4 : 3); ++k) {
      // Stacks thirds on the root, then folds each note into the twelve semitones from tonic - 5.
      // With tonic 60, chord 4 is 67, 71, 74 and folds to 55, 59, 62, so successive chords stay
      // close together.
      int m = th.Midi(root + 2 * k);
      while (m < th.tonic - 5) m += 12;
      while (m >= th.tonic + 7) m -= 12;
      voicing.push_back(m);
    }
    // Folding can break the order, and the arpeggio needs the voices from low to high.
    std::sort(voicing.begin(), voicing.end());
    double t0 = bar * barLen;
    auto play = [&](double at, double gate, double gain, Timbre timbre) {
      for (int m : voicing) chords.Mix(Note(timbre, MidiHz(m), gate, R, ++noteSeed), at, gain, true);
    };
    switch (song.comp) {
      case Comp::Sustain:
        play(t0, barLen * 0.95, 0.3, song.chords);
        break;
      case Comp::Stabs:
        play(stepTime(bar, 0), beat * 1.3, 0.3, song.chords);
        play(stepTime(bar, 6), beat * 0.5, 0.22, song.chords);
        play(stepTime(bar, 10), beat * 1.0, 0.25, song.chords);
        break;
      case Comp::Offbeat:
        for (int s : {2, 6, 10, 14}) play(stepTime(bar, s), beat * 0.3, 0.25, song.chords);
        break;
      case Comp::Arp: {
        static const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < 8; ++e) {
          // A triad has three voices, so index 3 survives the modulo and means the lowest voice an
          // octave up. With sevenths the modulo is 5 and index 3 is a real voice.
          int idx = order[e] % int(voicing.size() + 1);
          int m = idx < int(voicing.size()) ? voicing[size_t(idx)] : voicing[0] + 12;
          // A pad cannot speak in eighths: its arpeggio is plucked, and the pad holds the chord.
          Timbre arp = song.chords == Timbre::Pad ? Timbre::Pluck : song.chords;
          chords.Mix(Note(arp, MidiHz(m + 12), beat * 0.45, R, ++noteSeed), stepTime(bar, 2 * e), 0.22, true);
        }
        // A held pad lies under the arpeggio, louder when it is the song's own chord sound.
        play(t0, barLen * 0.95, song.chords == Timbre::Pad ? 0.18 : 0.1, Timbre::Pad);
        break;
      }
    }

    // Keeps only the pitch class and puts it in MIDI 36 to 47, so the bass stays low whatever the
    // chord.
    int bassRoot = 36 + (th.Midi(root) % 12 + 12) % 12;
    auto bassNote = [&](double step, double gateBeats, int offset, double gain) {
      bass.Mix(Note(song.bass, MidiHz(bassRoot + offset), gateBeats * beat, R, ++noteSeed), stepTime(bar, step), gain,
               true);
    };
    // Measured along the scale, not fixed at 7: on degree 6 of a major scale it is 17 - 11 = 6
    // semitones.
    int fifth = th.Midi(root + 4) - th.Midi(root);
    switch (song.groove) {
      case Groove::Four:
        bassNote(0, 0.4, 0, 0.5);
        for (int s : {2, 6, 10, 14}) bassNote(s, 0.4, 0, 0.5);
        break;
      case Groove::HalfTime:
        bassNote(0, 2, 0, 0.55);
        bassNote(10, 1, fifth, 0.45);
        break;
      case Groove::Shuffle:
        // Walks root, third, fifth and sixth on the four beats; on the tonic of a major key that
        // is 0, 4, 7, 9 semitones.
        for (int k = 0; k < 4; ++k)
          bassNote(4 * k, 0.8, th.Midi(root + std::array<int, 4>{0, 2, 4, 5}[size_t(k)]) - th.Midi(root), 0.5);
        break;
      case Groove::Bossa:
        bassNote(0, 1.4, 0, 0.55);
        bassNote(6, 0.4, fifth, 0.45);
        bassNote(8, 1.4, fifth, 0.5);
        bassNote(14, 0.4, 0, 0.45);
        break;
      case Groove::Chip:
        for (int e = 0; e < 8; ++e) bassNote(2 * e, 0.4, e % 2 ? 12 : 0, 0.5);
        break;
      case Groove::Pop:
        bassNote(0, 1.2, 0, 0.55);
        bassNote(6, 0.4, 0, 0.45);
        bassNote(8, 1.0, 0, 0.5);
        bassNote(12, 0.4, fifth, 0.45);
        bassNote(14, 0.4, 12, 0.4);
        break;
    }
  }

  // Drums, with a fill closing every eight bars and a crash where the next eight begin.
  const Drums kit = GrooveDrums(song.groove);
  // Each drum is rendered once and mixed at every hit. The seed offsets give the noise drums
  // different noise from one another.
  const Sound kick = Kick(R, song.groove == Groove::Chip ? 1.4 : 1), snare = Snare(R, song.seed + 1),
              clap = Clap(R, song.seed + 2);
  const Sound hat = HiHat(R, song.seed + 3, false), open = HiHat(R, song.seed + 4, true),
              shaker = Shaker(R, song.seed + 5);
  const Sound rim = Rim(R), crash = Crash(R, song.seed + 6), tomHi = Tom(R, 180), tomLo = Tom(R, 120);
  for (int bar = 0; bar < song.bars; ++bar) {
    bool fill = bar % 8 == 7;
    for (int s = 0; s < 16; ++s) {
      double at = stepTime(bar, s);
      bool inFill = fill && s >= 12;
      auto hitIf = [&](const char* row, const Sound& sound, double gain) {
        if (row[s] == 'x') drums.Mix(sound, at, gain, true);
      };
      // The kick comes before the fill test, so its pattern goes on through the fill; the continue
      // below silences the other rows.
      hitIf(kit.kick, kick, 0.7);
      if (inFill) {
        drums.Mix(song.groove == Groove::Bossa ? rim : (s < 14 ? tomHi : tomLo), at, 0.45, true);
        // The snare swells over the four steps of the fill, from 0.25 to 0.4.
        drums.Mix(snare, at, 0.25 + 0.05 * (s - 12), true);
        continue;
      }
      hitIf(kit.snare, snare, 0.45);
      hitIf(kit.clap, clap, 0.4);
      hitIf(kit.hat, hat, s % 4 == 0 ? 0.2 : 0.14);
      hitIf(kit.open, open, 0.14);
      hitIf(kit.shaker, shaker, s % 2 ? 0.08 : 0.12);
      hitIf(kit.rim, rim, 0.3);
    }
    if (bar % 8 == 0) drums.Mix(crash, stepTime(bar, 0), 0.22, true);
  }

  // Melody: A, A with a new close, a bridge phrase a little higher, then A again.
  const int centre = 9;  // the third, an octave up
  // Phrase a and then the bridge draw from this one generator, so their order matters.
  Rng melodyRng(song.seed * 31 + 7);
  std::vector<std::vector<MelodyNote>> phrases;
  auto a = MakePhrase(melodyRng, song.verse, centre, true);
  auto a2 = a;
  {
    // The new close has its own generator, so its draws do not shift those of the bridge. Only its
    // last bar, from beat 12, replaces the one in a2.
    Rng closeRng(song.seed * 31 + 8);
    auto other = MakePhrase(closeRng, song.verse, centre, true);
    std::erase_if(a2, [](const MelodyNote& n) { return n.at >= 12; });
    for (auto& n : other)
      if (n.at >= 12) a2.push_back(n);
  }
  auto b = MakePhrase(melodyRng, song.bridge, centre + 2, false);
  // The phrase list must parallel the sections above, or the melody would run over the wrong
  // chords.
  if (song.bars == 16)
    phrases = {a, a2, b, a2};
  else if (song.bars == 12)
    phrases = {a, a2, b};
  else
    phrases = {a, b};
  const double leadGain = song.lead == Timbre::Square ? 0.3 : song.lead == Timbre::Brass ? 0.35 : 0.42;
  for (size_t p = 0; p < phrases.size(); ++p)
    for (auto& n : phrases[p]) {
      // Splits the beat back into bar and sixteenth so the melody swings too. In phrase 1 a note
      // at 9.5 goes to bar 6, step 6.
      double at = stepTime(int(p) * 4 + int(n.at / 4), std::fmod(n.at, 4.0) * 4);
      lead.Mix(Note(song.lead, MidiHz(th.Midi(n.degree)), n.gate * beat * 0.9, R, ++noteSeed), at, leadGain, true);
    }
  // The echo falls three sixteenths after each lead note and touches only the lead.
  LoopEcho(lead, beat * 0.75, 0.3, 0.25);

  Sound mix = blank();
  for (size_t i = 0; i < total; ++i) mix.s[i] = chords.s[i] + lead.s[i];
  // Only chords and lead are reverberated; bass and drums are added afterwards and stay dry.
  Reverb(mix, 0.35, 0.55, true);
  for (size_t i = 0; i < total; ++i) mix.s[i] += bass.s[i] + drums.s[i];
  // The order matters: an offset would make the clipping lopsided, and a peak of 1 gives the drive
  // the same meaning in each song. The second scaling leaves headroom.
  DcBlock(mix, true);
  Normalize(mix, 1.0);
  SoftClip(mix, 1.4);
  Normalize(mix, 0.85);
  RotateToQuietPoint(mix);
  return mix;
}

}  // namespace snd
