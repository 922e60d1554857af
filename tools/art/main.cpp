// rr_art: draws every sprite of the list into <out>/<name>.png.
//   rr_art --list sprites.txt --out DIR [--jobs N] [--only PREFIX] [--sheet FILE.png]
// The output depends on nothing but the list and this program, so two runs give the same bytes.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/art/registry.h"
#include "tools/art/sprite_list.h"

namespace fs = std::filesystem;

namespace art {

// The first drawing under a name stays; a later one with the same name is refused and its name
// goes to duplicates_. Nothing is reported here: main asks for Duplicates() before it draws and
// stops if there are some.
bool Registry::Add(const std::string& name, DrawFn fn) {
  if (!fns_.emplace(name, std::move(fn)).second) {
    duplicates_.push_back(name);
    return false;
  }
  return true;
}

// Returns a pointer to the stored function, or null for an unknown name. main checks the names of
// its work list before it starts the threads, which is why the workers can call the result without
// a test.
const DrawFn* Registry::Find(const std::string& name) const {
  auto it = fns_.find(name);
  return it == fns_.end() ? nullptr : &it->second;
}

std::vector<std::string> Registry::Names() const {
  std::vector<std::string> n;
  for (auto& [k, v] : fns_) n.push_back(k);
  return n;
}

}  // namespace art

namespace {

// Empty only and sheet switch those features off, and jobs 0 lets main pick the number of threads.
struct Options {
  std::string list, out, only, sheet;
  unsigned jobs = 0;
};

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument whatever it looks like and moves i past it, so the loop does not
    // read the value as an option.
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) return false;
      dst = argv[++i];
      return true;
    };
    std::string jobs;
    if (a == "--list") {
      if (!value(o.list)) return false;
    } else if (a == "--out") {
      if (!value(o.out)) return false;
    } else if (a == "--only") {
      if (!value(o.only)) return false;
    } else if (a == "--sheet") {
      if (!value(o.sheet)) return false;
    } else if (a == "--jobs") {
      // Digits only and at most three of them, so std::stoul can neither throw nor overflow. A
      // value of 0 passes and means the same as leaving the option out.
      if (!value(jobs) || jobs.empty() || jobs.find_first_not_of("0123456789") != std::string::npos || jobs.size() > 3)
        return false;
      o.jobs = static_cast<unsigned>(std::stoul(jobs));
    } else {
      return false;
    }
  }
  return !o.list.empty() && !o.out.empty();
}

// Writes through a temporary file and a rename, so a reader never sees half a picture.
bool WritePng(cairo_surface_t* s, const fs::path& dst, std::string& error) {
  std::error_code ec;
  fs::create_directories(dst.parent_path(), ec);
  // The test is on ec because create_directories also returns false when the folder already
  // exists.
  if (ec) {
    error = "cannot create folder " + dst.parent_path().string() + ": " + ec.message();
    return false;
  }
  // The temporary file sits beside the target, which keeps the rename within one folder.
  fs::path tmp = dst;
  tmp += ".tmp";
  cairo_status_t st = cairo_surface_write_to_png(s, tmp.c_str());
  if (st != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + tmp.string() + ": " + cairo_status_to_string(st);
    fs::remove(tmp, ec);
    return false;
  }
  fs::rename(tmp, dst, ec);
  if (ec) {
    error = "cannot rename " + tmp.string() + ": " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

// Holds one picture for the sheet. The surface stays null without --sheet or after a failed
// drawing; main destroys the others at the end.
struct Thumb {
  std::string name;
  cairo_surface_t* surface = nullptr;
};

constexpr int kCell = 120;

// Shrinks a sprite to fit its cell but does not enlarge it, leaving the bottom strip free for the
// name. A 240x120 sprite gets k = min(1, 112/240, 96/120) = 0.467, is drawn 112x56 and lands at x
// = 4, y = 4 + (96 - 56) / 2 = 24. The caller owns the returned surface.
cairo_surface_t* MakeThumb(cairo_surface_t* src, int w, int h) {
  cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCell, kCell);
  cairo_t* cr = cairo_create(t);
  double k = std::min(1.0, std::min((kCell - 8.0) / w, (kCell - 24.0) / h));
  // Translating before scaling keeps this offset in cell pixels.
  cairo_translate(cr, (kCell - w * k) / 2, 4 + (kCell - 24 - h * k) / 2);
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, src, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  return t;
}

// A review sheet of every sprite on a checkerboard, with its name under it.
bool WriteSheet(const std::vector<Thumb>& thumbs, const std::string& path, std::string& error) {
  // Rounds up, so 25 thumbs give (25 + 11) / 12 = 3 rows.
  int cols = 12, rows = static_cast<int>((thumbs.size() + cols - 1) / cols);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * kCell, rows * kCell);
  cairo_t* cr = cairo_create(s);
  for (int y = 0; y < rows * kCell; y += 10)
    for (int x = 0; x < cols * kCell; x += 10) {
      bool dark = ((x + y) / 10) % 2;
      cairo_set_source_rgb(cr, dark ? 0.80 : 0.90, dark ? 0.78 : 0.88, dark ? 0.84 : 0.93);
      cairo_rectangle(cr, x, y, 10, 10);
      cairo_fill(cr);
    }
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  for (size_t i = 0; i < thumbs.size(); ++i) {
    int x = static_cast<int>(i % cols) * kCell, y = static_cast<int>(i / cols) * kCell;
    // main calls this function only when no worker has reported an error, so each slot has its
    // surface by now.
    cairo_set_source_surface(cr, thumbs[i].surface, x, y);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.2, 0.1, 0.25);
    cairo_move_to(cr, x + 4, y + kCell - 6);
    cairo_show_text(cr, thumbs[i].name.c_str());
  }
  cairo_destroy(cr);
  bool ok = WritePng(s, path, error);
  cairo_surface_destroy(s);
  return ok;
}

// Other generators may share the folder, so only pictures this program wrote last time (its
// manifest) are candidates: those dropped from the list are removed so nothing stale is loaded.
void RemoveUnlisted(const fs::path& out, const std::vector<art::SpriteEntry>& entries) {
  fs::path manifest = out / ".rr_art_manifest";
  std::set<std::string> now;
  for (auto& e : entries) now.insert(e.name);
  // A missing manifest, as on a first run, yields no lines and so removes nothing. The old names
  // must be read before the same file is truncated below.
  std::ifstream old(manifest);
  std::error_code ec;
  for (std::string name; std::getline(old, name);)
    if (!now.count(name) && art::IsSafeSpriteName(name)) fs::remove(out / (name + ".png"), ec);
  old.close();
  std::ofstream next(manifest, std::ios::trunc);
  // A std::set iterates in sorted order, so reordering the list does not change the manifest.
  for (auto& n : now) next << n << "\n";
}

// The 9-slice borders of the list, for the loader: {"name": [left, top, right, bottom], ...}.
void WriteSlices(const fs::path& out, const std::vector<art::SpriteEntry>& entries, std::string& error) {
  std::string json = "{\n";
  bool first = true;
  for (auto& e : entries) {
    if (!e.sliced) continue;
    json += std::string(first ? "" : ",\n") + "  \"" + e.name + "\": [" + std::to_string(e.slice[0]) + ", " +
            std::to_string(e.slice[1]) + ", " + std::to_string(e.slice[2]) + ", " + std::to_string(e.slice[3]) + "]";
    first = false;
  }
  json += "\n}\n";
  fs::path tmp = out / "slices.json.tmp";
  {
    // The inner scope closes the stream, which writes out its buffer, before the file is renamed.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << json;
    if (!f) {
      error = "cannot write " + tmp.string();
      return;
    }
  }
  std::error_code ec;
  fs::rename(tmp, out / "slices.json", ec);
  if (ec) error = "cannot write " + (out / "slices.json").string() + ": " + ec.message();
}

}  // namespace

// Checks the list and the registry against each other before any drawing starts, so a mismatch
// leaves the output folder untouched. Exit code 2 means bad arguments, 1 any failure reported
// later.
int main(int argc, char** argv) {
  Options opt;
  if (!ParseArgs(argc, argv, opt)) {
    std::fprintf(stderr, "usage: rr_art --list sprites.txt --out DIR [--jobs N] [--only PREFIX] [--sheet FILE.png]\n");
    return 2;
  }
  std::ifstream in(opt.list, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "rr_art: cannot read the sprite list %s\n", opt.list.c_str());
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<art::SpriteEntry> entries;
  std::string error;
  if (!art::ParseSpriteList(text.str(), entries, error)) {
    std::fprintf(stderr, "rr_art: %s: %s\n", opt.list.c_str(), error.c_str());
    return 1;
  }

  art::Registry reg = art::AllArt();
  if (!reg.Duplicates().empty()) {
    std::fprintf(stderr, "rr_art: two drawings are named %s\n", reg.Duplicates().front().c_str());
    return 1;
  }
  // These pointers point into entries, which must not grow or be reordered from here on. An --only
  // value selects by the start of the name.
  std::vector<const art::SpriteEntry*> work;
  for (auto& e : entries)
    if (opt.only.empty() || e.name.rfind(opt.only, 0) == 0) work.push_back(&e);
  for (auto* e : work)
    if (!reg.Find(e->name)) {
      std::fprintf(stderr, "rr_art: %s line %d: no drawing named %s\n", opt.list.c_str(), e->line, e->name.c_str());
      return 1;
    }
  // Compares with the full list, not with work, or an --only run would call the unselected
  // drawings missing.
  for (auto& n : reg.Names())
    if (std::none_of(entries.begin(), entries.end(), [&](auto& e) { return e.name == n; })) {
      std::fprintf(stderr, "rr_art: the drawing %s is missing from %s\n", n.c_str(), opt.list.c_str());
      return 1;
    }
  // Big pictures first, so the last worker is not left with the world map.
  std::vector<const art::SpriteEntry*> order = work;
  std::stable_sort(order.begin(), order.end(),
                   [](auto* a, auto* b) { return a->width * a->height > b->width * b->height; });

  // hardware_concurrency may return 0, which becomes one thread, and 16 cores become 8. An
  // explicit --jobs is not held to 8.
  unsigned jobs = opt.jobs ? opt.jobs : std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::atomic<size_t> next{0};
  std::mutex mu;
  std::string firstError;
  // Sized before the threads start and written at a different slot for each sprite, so it needs no
  // lock.
  std::vector<Thumb> thumbs(work.size());
  auto worker = [&] {
    // fetch_add hands each index to exactly one worker; a worker ends when the index passes the
    // end.
    for (size_t i; (i = next.fetch_add(1)) < order.size();) {
      const art::SpriteEntry& e = *order[i];
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
      // Drawing functions run on several threads at once, so they must not change shared state
      // without their own locking.
      cairo_t* cr = cairo_create(s);
      (*reg.Find(e.name))(cr, e.width, e.height);
      // A cairo context keeps its first error, so one look after the drawing covers all its calls.
      // It has to come before the context is destroyed.
      cairo_status_t st = cairo_status(cr);
      cairo_destroy(cr);
      cairo_surface_flush(s);
      std::string err;
      if (st != CAIRO_STATUS_SUCCESS) err = "drawing " + e.name + " failed: " + cairo_status_to_string(st);
      if (err.empty()) WritePng(s, fs::path(opt.out) / (e.name + ".png"), err);
      if (err.empty() && !opt.sheet.empty()) {
        // The slot is the position in list order, so the sheet does not depend on size order or
        // thread timing.
        size_t slot = static_cast<size_t>(std::find(work.begin(), work.end(), &e) - work.begin());
        thumbs[slot] = {e.name, MakeThumb(s, e.width, e.height)};
      }
      cairo_surface_destroy(s);
      if (!err.empty()) {
        // One failure does not stop the other sprites; the first error to arrive is the one
        // printed.
        std::lock_guard lock(mu);
        if (firstError.empty()) firstError = err;
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned j = 0; j < jobs; ++j) pool.emplace_back(worker);
  for (auto& t : pool) t.join();

  if (firstError.empty() && !opt.sheet.empty()) WriteSheet(thumbs, opt.sheet, firstError);
  // An --only run skips this and the slices, because the manifest would otherwise name pictures
  // that run did not write.
  if (firstError.empty() && opt.only.empty()) RemoveUnlisted(opt.out, entries);
  if (firstError.empty() && opt.only.empty()) WriteSlices(opt.out, entries, firstError);
  for (auto& t : thumbs)
    if (t.surface) cairo_surface_destroy(t.surface);
  // Lets leak checkers see a clean exit: the sheet's labels fill cairo's font caches.
  cairo_debug_reset_static_data();
  // Comes after cairo's reset, because cairo's font caches hold fontconfig objects until then.
  FcFini();
  if (!firstError.empty()) {
    std::fprintf(stderr, "rr_art: %s\n", firstError.c_str());
    return 1;
  }
  return 0;
}
