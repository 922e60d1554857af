// rr_girl: draws the model girl's paper-doll pieces, the masks and icons of every wardrobe item,
// the dressing-room backdrops and the character prefab; with --tables it writes the wardrobe,
// theme, level and city tables instead.
//   rr_girl --sprites DIR --remote DIR --prefab FILE [--jobs N] [--only PREFIX]
//   rr_girl --tables DIR
// Fixed drawings, fixed order, no clock: two runs write the same bytes.
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/girl/catalogue.h"

namespace fs = std::filesystem;
using namespace girl;

namespace {

// One picture to write. main fills a list of these, worker threads call draw, and finish takes
// over the surface it returns. Icons, masks and backdrops leave piece empty and are saved uncut.
struct Job {
  std::string file;
  std::function<cairo_surface_t*()> draw;
  std::string piece;  // a piece picture: trimmed to what it draws, its place noted
  // Trim divides by this box's density to get from pixels back to doll units, so it has to be the
  // box the piece was drawn in.
  Box box{};
  std::string group;             // pieces of one item cut into two layers of one box share their columns
  // Both are set together once the first drawing pass is over. Trim tests keepX0 alone, so -1
  // there means the piece is cut to its own columns.
  int keepX0 = -1, keepX1 = -1;  // those columns, when shared
};

// Declared ahead of its definition because Trim calls it.
cairo_surface_t* NewSurface(int w, int h);

struct Placement {
  double x = 0, y = 0, w = 0, h = 0;  // in doll units, from the layer box's top-left
};

// The columns and rows a picture draws in, plus a pixel of margin; false when it draws nothing.
bool InkBounds(cairo_surface_t* s, int& x0, int& y0, int& x1, int& y1) {
  // Cairo may still hold drawing back; the flush brings the pixel memory up to date before it is
  // read directly.
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s),
      st = cairo_image_surface_get_stride(s);
  unsigned char* d = cairo_image_surface_get_data(s);
  // The bounds start inside out, so the first drawn pixel sets all four and x1 stays -1 when there
  // is none.
  x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(d + y * st);
    // The top byte of an ARGB32 pixel is its alpha. Even a faint antialiased edge counts as drawn,
    // so soft outlines are not cut off.
    for (int x = 0; x < w; ++x)
      if (row[x] >> 24) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  // An empty picture reports the single pixel 0,0. Trim ignores the return value and still gets a
  // valid one-pixel cut from it.
  if (x1 < 0) {
    x0 = y0 = x1 = y1 = 0;
    return false;
  }
  // The margin stops at the picture's edge: in a picture 10 wide, ink in columns 5 to 8 becomes 4
  // to 9, and ink in 0 to 9 stays 0 to 9.
  x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1), x1 = std::min(w - 1, x1 + 1), y1 = std::min(h - 1, y1 + 1);
  return true;
}

// Cuts a piece down to its drawn pixels and says where the cut sits in the layer box, so the
// model only blends what is there. keepX0..keepX1, when set, are the columns to keep.
cairo_surface_t* Trim(cairo_surface_t* s, const Box& box, int keepX0, int keepX1, Placement& out) {
  // The rows come from the ink in every case; shared columns replace x0 and x1 alone. The source
  // surface is left alive, and the caller destroys both it and the returned cut.
  int x0, y0, x1, y1;
  InkBounds(s, x0, y0, x1, y1);
  if (keepX0 >= 0) x0 = keepX0, x1 = keepX1;
  // The bounds are inclusive, hence the plus one: columns 4 to 9 are 6 pixels wide.
  int cw = x1 - x0 + 1, ch = y1 - y0 + 1;
  cairo_surface_t* out_s = NewSurface(cw, ch);
  cairo_t* cr = cairo_create(out_s);
  // The whole-pixel offset puts pixel x0, y0 at the new corner, and the SOURCE operator copies
  // colour and alpha as they are, without blending.
  cairo_set_source_surface(cr, s, -x0, -y0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Pixels become doll units here. At density 2, a cut starting at column 30 and 101 pixels wide
  // gives x 15 and width 50.5.
  out = {x0 / box.density, y0 / box.density, cw / box.density, ch / box.density};
  return out_s;
}

bool SavePng(cairo_surface_t* s, const std::string& file) {
  std::error_code ec;
  // The error is not read at this point: if the folder could not be made, the PNG write below
  // fails and returns false.
  fs::create_directories(fs::path(file).parent_path(), ec);
  // Several builds may draw into the shared remote folder at once: the temporary name is
  // unique to this process and thread.
  std::string tmp = file + ".tmp" + std::to_string(::getpid()) + "_" +
                    std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()) % 1000000);
  if (cairo_surface_write_to_png(s, tmp.c_str()) != CAIRO_STATUS_SUCCESS) return false;
  // The picture gets its real name once it is complete, so a program reading the folder does not
  // meet a half-written file. The rename also resets ec, which makes it the result that is
  // returned.
  fs::rename(tmp, file, ec);
  return !ec;
}

cairo_surface_t* NewSurface(int w, int h) {
  // Cairo hands out image surfaces fully transparent, so callers need not clear them. A zero or
  // negative side is raised to 1 to keep the surface usable.
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, w), std::max(1, h));
}

cairo_surface_t* DrawInBox(const Box& b, const std::function<void(cairo_t*)>& fn) {
  // Rounded up so that a box ending in part of a pixel keeps its last column and row.
  cairo_surface_t* s = NewSurface(int(std::ceil(b.w * b.density)), int(std::ceil(b.h * b.density)));
  cairo_t* cr = cairo_create(s);
  // Scaling comes first so that the translation is in doll units. The callback can then draw in
  // whole-doll coordinates: with b.x 100 and density 2, doll x 130 lands on pixel 60.
  cairo_scale(cr, b.density, b.density);
  cairo_translate(cr, -b.x, -b.y);
  fn(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

// The colour shift the character view applies, so icons show the colour the item is worn in.
void HueShift(cairo_surface_t* s, float dh, float ks, float kv) {
  // Works in place: each pixel goes from RGB to hue, saturation and value, is changed there, and
  // goes back. dh is added to the hue in degrees, ks and kv multiply the other two, and alpha
  // stays as it was.
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s),
      st = cairo_image_surface_get_stride(s);
  unsigned char* d = cairo_image_surface_get_data(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(d + y * st);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      float a = (p >> 24) / 255.f;
      // A clear pixel has no colour to shift, and the next step would divide by its zero alpha.
      if (a <= 0) continue;
      // Cairo stores colour already multiplied by alpha, so that is undone first. Alpha 128 with
      // red 64 is a red of 0.5, not 0.25.
      float r = ((p >> 16) & 255) / 255.f / a, g = ((p >> 8) & 255) / 255.f / a, b = (p & 255) / 255.f / a;
      float mx = std::max({r, g, b}), mn = std::min({r, g, b}), v = mx, sat = mx > 0 ? (mx - mn) / mx : 0, hue = 0;
      // Greys have no spread between the channels and keep hue and saturation 0. No dh or ks can
      // tint them; kv alone changes them.
      if (mx > mn) {
        if (mx == r)
          hue = 60 * std::fmod((g - b) / (mx - mn), 6.f);
        else if (mx == g)
          hue = 60 * ((b - r) / (mx - mn) + 2);
        else
          hue = 60 * ((r - g) / (mx - mn) + 4);
      }
      // The red case above can give a negative hue, and shifts may be negative too, so two full
      // turns are added before the wrap. Hue -30 shifted by -140 becomes 550, then 190.
      hue = std::fmod(hue + dh + 720.f, 360.f);
      sat = std::clamp(sat * ks, 0.f, 1.f);
      v = std::clamp(v * kv, 0.f, 1.f);
      // c is the strongest channel above the grey level m, and hx the middle one. Hue 90 at full
      // saturation and value gives c 1, hx 0.5 and m 0, which sector 1 turns into red 0.5, green
      // 1.
      float c = v * sat, hx = c * (1 - std::fabs(std::fmod(hue / 60.f, 2.f) - 1)), m = v - c;
      float rr = 0, gg = 0, bb = 0;
      // The remainder sends a division that rounds up to 6 back to sector 0.
      int seg = int(hue / 60) % 6;
      if (seg == 0)
        rr = c, gg = hx;
      else if (seg == 1)
        rr = hx, gg = c;
      else if (seg == 2)
        gg = c, bb = hx;
      else if (seg == 3)
        gg = hx, bb = c;
      else if (seg == 4)
        rr = hx, bb = c;
      else
        rr = c, bb = hx;
      // Multiplies by alpha again, as the surface format needs, and adds a half so the cast rounds
      // to the nearest step.
      auto ch = [&](float f) { return uint32_t(std::clamp((f + m) * a, 0.f, 1.f) * 255.f + 0.5f); };
      row[x] = (p & 0xFF000000u) | (ch(rr) << 16) | (ch(gg) << 8) | ch(bb);
    }
  }
  // Tells cairo that the pixels were changed behind its back, so later drawing or saving uses the
  // new values.
  cairo_surface_mark_dirty(s);
}

void DrawItem(cairo_t* cr, const Catalogue& c, const Item& it) {
  // Pieces are painted in list order, later ones on top. A style shared by its variants is drawn
  // in its base colour, and the caller must apply the variant's hue shift afterwards.
  for (int pid : it.pieces) {
    const Piece* p = c.FindPiece(pid);
    // Backdrop pieces carry no style and are passed over here; DrawIcon draws them by key instead.
    if (!p || !p->style) continue;
    const LayerFn& fn = p->style->layers[p->layer];
    // A layer may be empty, as with the sleeves of a sleeveless top, so the function is tested
    // before it is called.
    if (fn) fn(cr, p->style->shareAcrossVariants ? art::Hex(p->style->base) : art::Hex(it.variant->colour));
  }
}

cairo_surface_t* DrawIcon(const Catalogue& c, const Item& it, const std::vector<Backdrop>& backdrops) {
  const int kIcon = 160;
  cairo_surface_t* out = NewSurface(kIcon, kIcon);
  cairo_t* cr = cairo_create(out);
  // A backdrop icon shows a square window of the 540 by 960 scene, clipped to rounded corners.
  // When no backdrop has the key, the icon stays transparent.
  if (!it.backdrop.empty()) {
    for (auto& b : backdrops)
      if (b.key == it.backdrop) {
        art::RoundedRect(cr, 8, 8, 144, 144, 18);
        cairo_clip(cr);
        cairo_scale(cr, 144.0 / 540, 144.0 / 540);
        // 8 * 540 / 144 is 30 scene units, which is the 8 pixel border. Taking off 200 puts scene
        // row 200 at the top of the window, so rows 200 to 740 are seen.
        cairo_translate(cr, 8 * 540 / 144.0, 8 * 540 / 144.0 - 200);
        b.draw(cr, 540, 960);
      }
    cairo_destroy(cr);
    return out;
  }
  // Find the drawn area on a small doll, then draw the item again to fill the icon.
  const double k0 = 0.25;
  // The probe is a quarter of the doll's size, so one probe pixel stands for 4 doll units. That is
  // enough to frame the item and cheap to scan.
  cairo_surface_t* probe = NewSurface(int(kDollW * k0), int(kDollH * k0));
  cairo_t* pc = cairo_create(probe);
  cairo_scale(pc, k0, k0);
  DrawItem(pc, c, it);
  cairo_destroy(pc);
  cairo_surface_flush(probe);
  int pw = cairo_image_surface_get_width(probe), ph = cairo_image_surface_get_height(probe),
      st = cairo_image_surface_get_stride(probe);
  unsigned char* d = cairo_image_surface_get_data(probe);
  int x0 = pw, y0 = ph, x1 = -1, y1 = -1;
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x)
      if (reinterpret_cast<uint32_t*>(d + y * st)[x] >> 24)
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  cairo_surface_destroy(probe);
  if (x1 >= 0) {
    // Back to doll units with 4 to spare on each side, about one probe pixel. Probe columns 50 to
    // 99 give bx 196 and bw 208.
    double bx = x0 / k0 - 4, by = y0 / k0 - 4, bw = (x1 - x0 + 1) / k0 + 8, bh = (y1 - y0 + 1) / k0 + 8;
    // The longer side decides, so the item keeps its proportions. The floor of 60 limits the
    // enlargement of tiny items to 144 / 60, or 2.4 times.
    double side = std::max({bw, bh, 60.0});
    double k = (kIcon - 16) / side;
    // Read from the last call to the first: the middle of the item moves to the origin, is scaled,
    // and then moves to the middle of the icon.
    cairo_translate(cr, kIcon / 2.0, kIcon / 2.0);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -(bx + bw / 2), -(by + bh / 2));
    DrawItem(cr, c, it);
  }
  cairo_destroy(cr);
  // The shift runs over the finished icon, because DrawItem used the base colour. Variants with
  // fewer than three hue numbers keep that colour.
  if (it.style && it.style->shareAcrossVariants && it.variant && it.variant->hue.size() >= 3)
    HueShift(out, it.variant->hue[0], it.variant->hue[1], it.variant->hue[2]);
  return out;
}

// The colour row's swatch of a colour variant: a glossy round button in the colour the item is
// worn in (a hue slot's shared drawing shifted as the character view shifts it).
cairo_surface_t* DrawSwatch(const Item& it) {
  constexpr int kSide = 88;
  cairo_surface_t* out = NewSurface(kSide, kSide);
  // Without a style or a variant there is no colour to show, and the swatch stays transparent.
  if (!it.style || !it.variant) return out;
  bool shifted = it.style->shareAcrossVariants && it.variant->hue.size() >= 3;
  art::Rgba c = art::Hex(it.style->shareAcrossVariants ? it.style->base : it.variant->colour);
  cairo_t* cr = cairo_create(out);
  art::BlobStyle look;
  look.top = art::Lighter(c, 0.28);
  look.bottom = art::Darker(c, 0.18);
  look.outline = art::Darker(c, 0.5);
  look.outlineWidth = 3;
  look.shadowBlur = 4;
  look.shadowDy = 3;
  look.gloss = 0.5;
  // The radius is 36 and the centre lies 2 above the middle, so the button spans rows 6 to 78.
  // That leaves 10 pixels below it for the shadow and 6 above.
  const double r = kSide / 2.0 - 8;
  art::GlossyShape(
      cr, [r](cairo_t* g) { art::Circle(g, kSide / 2.0, kSide / 2.0 - 2, r); }, kSide / 2.0 - 2 - r,
      kSide / 2.0 - 2 + r, look);
  cairo_destroy(cr);
  // Done last, so the outline and shading shift together with the fill.
  if (shifted) HueShift(out, it.variant->hue[0], it.variant->hue[1], it.variant->hue[2]);
  return out;
}

nlohmann::ordered_json LayerNodeJson(const LayerNode& n, const Box& parent, bool isMask) {
  // Boxes are in whole-doll coordinates, while the prefab wants each node relative to its parent,
  // measured from the top-left corner with y upwards. A box 80 by 60 at 150, 400 inside a parent
  // at 100, 300 gets the position 90, -130.
  nlohmann::ordered_json j;
  j["name"] = n.name;
  // Pivots at the centre, so effects placed on a layer land on its middle.
  j["rect"] = {{"anchorMin", {0, 1}},
               {"anchorMax", {0, 1}},
               {"pivot", {0.5, 0.5}},
               {"size", {n.box.w, n.box.h}},
               {"anchoredPosition", {n.box.x + n.box.w / 2 - parent.x, -(n.box.y + n.box.h / 2 - parent.y)}}};
  // Each layer starts with the blank sprite that main writes as girl/space.png, so a bare layer
  // shows nothing.
  nlohmann::ordered_json img = {{"type", "Image"}, {"sprite", "girl/space"}, {"raycastTarget", false}};
  if (isMask) {
    // Masks start switched off, so a layer under one is not cut until something enables it.
    j["components"] = {img, {{"type", "Mask"}, {"enabled", false}, {"alphaShape", true}, {"showMaskGraphic", false}}};
  } else {
    j["components"] = {img};
  }
  nlohmann::ordered_json kids = nlohmann::ordered_json::array();
  // Whether a child is a mask is decided by its name alone: it has to begin with Mask. Renaming a
  // layer can therefore change its components.
  for (auto& c : n.children) kids.push_back(LayerNodeJson(c, n.box, c.name.rfind("Mask", 0) == 0));
  if (!kids.empty()) j["children"] = kids;
  return j;
}

nlohmann::ordered_json Particles(const std::string& name, double x, double y, const std::string& colour, int burst,
                                 double spread, double speed, double size,
                                 std::vector<nlohmann::ordered_json> children = {}) {
  // x and y count from the parent's top-left corner with y downwards, and y is negated for the
  // prefab. The colour must be a hash and eight hex digits, since the end colour keeps the first
  // seven characters and sets alpha to 00: #FF5C8AFF fades to #FF5C8A00.
  nlohmann::ordered_json j;
  j["name"] = name;
  j["rect"] = {{"anchorMin", {0, 1}},
               {"anchorMax", {0, 1}},
               {"pivot", {0.5, 0.5}},
               {"size", {10, 10}},
               {"anchoredPosition", {x, -y}}};
  j["components"] = {{{"type", "ParticleEffect"},
                      {"sprite", "ui/sparkle"},
                      {"startColor", colour},
                      {"endColor", colour.substr(0, 7) + "00"},
                      {"duration", 0.8},
                      {"looping", false},
                      {"playOnAwake", false},
                      {"rate", 30},
                      {"burst", burst},
                      {"maxParticles", 80},
                      {"lifetime", 0.8},
                      {"speedMin", speed * 0.4},
                      {"speedMax", speed},
                      {"sizeStart", size},
                      {"sizeEnd", size * 0.3},
                      {"spread", spread},
                      {"unscaledTime", true}}};
  if (!children.empty()) j["children"] = children;
  return j;
}

nlohmann::ordered_json Prefab() {
  // The root box starts at 0, 0, so the outermost layers' positions are plain doll coordinates.
  Box root{0, 0, kDollW, kDollH, 1};
  nlohmann::ordered_json j;
  j["name"] = "RoleBody";
  j["rect"] = {{"anchor", "center"}, {"size", {kDollW, kDollH}}};
  j["components"] = {{{"type", "RoleBody"}}};
  // The picture layers sit in one node the renderer keeps as a single picture while the outfit
  // holds still (some thirty overlapping layers cost one blend instead of thirty); effects stay
  // outside it so their movement does not make it draw again.
  auto layers = nlohmann::ordered_json::array();
  for (auto& n : DollLayers()) layers.push_back(LayerNodeJson(n, root, n.name.rfind("Mask", 0) == 0));
  auto kids = nlohmann::ordered_json::array();
  // This node is stretched over the whole root with no size of its own, so the layers inside keep
  // the same coordinates as if they were direct children.
  kids.push_back({{"name", "Layers"},
                  {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 0.5}}, {"size", {0, 0}}}},
                  {"components", {{{"type", "DrawCache"}}}},
                  {"children", layers}});
  kids.push_back(Particles("ParLight", 300, 600, "#FFF6B0FF", 0, 10, 60, 30,
                           {Particles("Eff_stars", 0, 0, "#FFFFFFFF", 14, 80, 90, 34)}));
  // Inactive at the start. The node covers the doll from its top-left corner, so the positions of
  // the effects inside can be read as doll coordinates.
  kids.push_back(
      {{"name", "goMakeUpEffect"},
       {"active", false},
       {"rect", {{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0, 1}}, {"size", {kDollW, kDollH}}}},
       {"children",
        {Particles("parKouHong", 300, 300, "#FF5C8AFF", 12, 14, 70, 18),
         Particles("parMeiBi", 300, 180, "#8A5A3AFF", 12, 30, 60, 14),
         Particles("parShuaZi", 300, 250, "#FFB0CCFF", 16, 60, 80, 20),
         Particles("parJieMao", 300, 205, "#FFFFFFFF", 14, 50, 70, 16)}}});
  // Empty nodes that carry just a position, all 400 below the top. The two controls lie 500 to
  // either side of the end target at x 300.
  for (auto [name, x] :
       {std::pair{"m_ControlL", -200.0}, std::pair{"m_ControlR", 800.0}, std::pair{"m_EndTarget", 300.0}})
    kids.push_back(
        {{"name", name},
         {"rect",
          {{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"size", {10, 10}}, {"anchoredPosition", {x, -400}}}}});
  kids.push_back(
      {{"name", "ScoreEffs"},
       {"rect", {{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0, 1}}, {"size", {kDollW, kDollH}}}},
       {"children",
        {{{"name", "ScoreEff"},
          {"active", false},
          {"rect", {{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"size", {60, 60}}}},
          {"components", {{{"type", "Image"}, {"sprite", "ui/star"}, {"raycastTarget", false}}}},
          {"children", {Particles("Eff_tail", 30, 30, "#FFE27AFF", 0, 6, 40, 26)}}}}}});
  j["children"] = kids;
  return j;
}

}  // namespace

int main(int argc, char** argv) {
  std::string sprites, remote, prefab, tables, only, preview;
  // hardware_concurrency may answer 0 when the count is unknown, and at least one worker is needed
  // to draw anything.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--sprites")
      sprites = v;
    else if (a == "--remote")
      remote = v;
    else if (a == "--prefab")
      prefab = v;
    else if (a == "--tables")
      tables = v;
    else if (a == "--only")
      only = v;
    else if (a == "--preview")
      preview = v;
    else if (a == "--jobs")
      jobs = unsigned(std::max(1, std::atoi(v.c_str())));
    else {
      std::fprintf(stderr, "rr_girl: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  Catalogue cat = BuildCatalogue();
  // The preview picks an item's piece by layer number, so a styled item must have exactly one
  // piece for each layer of its slot. Checking here stops a bad catalogue before anything is
  // written.
  for (auto& it : cat.items) {
    if (!it.style) continue;
    int layers = SlotLayerCount(it.style->slot);
    if (int(it.pieces.size()) != layers) {
      std::fprintf(stderr, "rr_girl: item %d has %zu pieces for %d layers of %s\n", it.id, it.pieces.size(), layers,
                   SlotName(it.style->slot));
      return 1;
    }
  }
  if (!preview.empty()) {
    // A quick look at an outfit without the game: the items' layers in draw order, no masks.
    cairo_surface_t* s = NewSurface(kDollW, kDollH);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 0.93, 0.96);
    cairo_paint(cr);
    // In preview mode --only is a comma-separated list of item numbers, not a file filter. The
    // tree is flattened to its leaves, parents first, without Body_2 and Body_3.
    std::vector<const LayerNode*> order;
    std::function<void(const LayerNode&)> walk = [&](const LayerNode& n) {
      if (n.children.empty() && n.name != "Body_2" && n.name != "Body_3") order.push_back(&n);
      for (auto& ch : n.children) walk(ch);
    };
    // Kept in a variable because order holds pointers into it; a temporary would be gone before
    // the drawing loop.
    auto layers = DollLayers();
    for (auto& n : layers) walk(n);
    std::vector<int> ids;
    for (size_t pos = 0; pos < only.size();) {
      // For "12,7" the first turn reads 12 and moves to position 3, the second finds no comma,
      // reads 7 and ends the loop.
      size_t comma = only.find(',', pos);
      ids.push_back(std::atoi(only.substr(pos, comma - pos).c_str()));
      pos = comma == std::string::npos ? only.size() : comma + 1;
    }
    // Layers form the outer loop, so the doll's own order decides what covers what, not the order
    // in which the ids were typed.
    for (const LayerNode* n : order)
      for (int id : ids) {
        const Item* it = cat.Find(id);
        if (!it || !it->style) continue;
        // Layer nodes are named by slot, underscore and number. The slot part has to match from
        // the start, and the digits after it choose the piece.
        std::string want = std::string(SlotName(it->style->slot)) + "_";
        if (n->name.rfind(want, 0) != 0) continue;
        int layer = std::atoi(n->name.c_str() + want.size());
        const Piece* p = layer < int(it->pieces.size()) ? cat.FindPiece(it->pieces[layer]) : nullptr;
        if (p) p->style->layers[p->layer](cr, p->colour);
      }
    cairo_destroy(cr);
    SavePng(s, preview);
    cairo_surface_destroy(s);
    return 0;
  }
  if (!tables.empty()) {
    std::string err;
    if (!WriteTables(cat, tables, &err)) {
      std::fprintf(stderr, "rr_girl: %s\n", err.c_str());
      return 1;
    }
    std::printf("rr_girl: %zu items, %zu pieces written to %s\n", cat.items.size(), cat.pieces.size(), tables.c_str());
    return 0;
  }
  if (sprites.empty() || remote.empty()) {
    std::fprintf(stderr, "usage: rr_girl --sprites DIR --remote DIR [--prefab FILE] [--jobs N] | --tables DIR\n");
    return 2;
  }
  std::vector<Job> work;
  // Just queues the picture. The functions run later on other threads, so they may refer to the
  // catalogue but not to variables of the loops below.
  auto add = [&](std::string file, std::function<cairo_surface_t*()> fn) {
    work.push_back({std::move(file), std::move(fn), {}, {}, {}, -1, -1});
  };
  add(sprites + "/girl/space.png", [] { return NewSurface(4, 4); });
  for (const Piece& p : cat.pieces) {
    std::string file = (p.remote ? remote : sprites) + "/" + p.img + ".png";
    if (!p.style) {
      // Takes the part after the last slash. Without a slash, npos plus 1 wraps to 0 and the whole
      // name is the key.
      std::string key = p.img.substr(p.img.rfind('/') + 1);
      add(file, [&cat, key] {
        cairo_surface_t* s = NewSurface(540, 960);
        cairo_t* cr = cairo_create(s);
        for (auto& b : cat.backdrops)
          if (b.key == key) b.draw(cr, 540, 960);
        cairo_destroy(cr);
        return s;
      });
      continue;
    }
    Box box{};
    FindLayerBox(SlotName(p.slot), p.layer, box);
    // The piece is captured by reference, so cat.pieces must stay unchanged until the workers are
    // done; the box is a loop variable and is copied.
    add(file, [&p, box] { return DrawInBox(box, [&p](cairo_t* cr) { p.style->layers[p.layer](cr, p.colour); }); });
    work.back().piece = p.img;
    work.back().box = box;
    // An item cut into two layers of one box (trousers at the knee, boots at the ankle) keeps
    // the same columns in both: pieces that start at the same x scale onto the same pixels, so
    // the outline does not jog where they meet on a scaled model.
    for (int other = 0; other < int(p.style->layers.size()); ++other) {
      Box ob{};
      // Only layers that really draw and whose boxes match in all four numbers count. The group
      // name drops the last underscore part, so names ending in _7_0 and _7_1 meet under the same
      // _7 name.
      if (other != p.layer && p.style->layers[other] && FindLayerBox(SlotName(p.slot), other, ob) && ob.x == box.x &&
          ob.y == box.y && ob.w == box.w && ob.h == box.h)
        work.back().group = p.img.substr(0, p.img.rfind('_'));
    }
  }
  std::vector<std::string> masksDone;
  for (const Item& it : cat.items) {
    add(sprites + "/" + it.icon + ".png", [&cat, &it] { return DrawIcon(cat, it, cat.backdrops); });
    if (!it.swatch.empty()) add(sprites + "/" + it.swatch + ".png", [&it] { return DrawSwatch(it); });
    // Several items can name the same mask. It is queued once, from the first item that names it,
    // which also keeps two threads from writing one file.
    if (!it.mask.empty() && std::find(masksDone.begin(), masksDone.end(), it.mask) == masksDone.end()) {
      masksDone.push_back(it.mask);
      const Style* s = it.style;
      add(sprites + "/" + it.mask + ".png", [s] {
        return DrawInBox(s->maskBox, [s](cairo_t* cr) {
          // Mask functions just fill shapes, so opaque white is set as the source before they run.
          cairo_set_source_rgba(cr, 1, 1, 1, 1);
          s->mask(cr);
        });
      });
    }
  }
  if (!only.empty())
    work.erase(
        std::remove_if(work.begin(), work.end(), [&](const Job& j) { return j.file.find(only) == std::string::npos; }),
        work.end());
  // Sized after the filter, so an index means the same picture in work and placements. Each worker
  // writes its own entries, so no lock is needed, but work must not grow or shrink from here on.
  std::vector<Placement> placements(work.size());
  std::atomic<int> failures{0};
  // Runs fn once for each index, on up to jobs threads at a time. All threads are joined before it
  // returns, so the callbacks may use local variables by reference.
  auto inParallel = [jobs](const std::vector<size_t>& indices, const std::function<void(size_t)>& fn) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < jobs; ++t)
      pool.emplace_back([&] {
        // The atomic counter hands out each position once; a thread that gets a number past the
        // end stops. Slow pictures therefore do not hold up the other threads.
        for (size_t k; (k = next++) < indices.size();) fn(indices[k]);
      });
    for (auto& t : pool) t.join();
  };
  // Takes ownership of s: every path through here destroys it, and the uncut surface too when the
  // piece was trimmed.
  auto finish = [&](size_t i, cairo_surface_t* s) {
    if (!work[i].piece.empty()) {
      cairo_surface_t* cut = Trim(s, work[i].box, work[i].keepX0, work[i].keepX1, placements[i]);
      cairo_surface_destroy(s);
      s = cut;
    }
    // A failed write is counted and the rest of the pictures still get drawn; the count decides
    // the exit code.
    if (!SavePng(s, work[i].file)) {
      std::fprintf(stderr, "rr_girl: cannot write %s\n", work[i].file.c_str());
      ++failures;
    }
    cairo_surface_destroy(s);
  };
  // Every picture is drawn once. A grouped piece is held until its group's columns are known.
  std::vector<size_t> all(work.size()), grouped;
  for (size_t i = 0; i < work.size(); ++i) {
    all[i] = i;
    if (!work[i].group.empty()) grouped.push_back(i);
  }
  std::vector<cairo_surface_t*> held(work.size(), nullptr);
  std::vector<std::array<int, 3>> ink(work.size());  // draws anything, first and last column
  inParallel(all, [&](size_t i) {
    cairo_surface_t* s = work[i].draw();
    // Ungrouped pictures are saved and freed at once, so memory holds no more than the grouped
    // ones and those in progress.
    if (work[i].group.empty()) return finish(i, s);
    int x0, y0, x1, y1;
    ink[i] = {InkBounds(s, x0, y0, x1, y1) ? 1 : 0, x0, x1};
    held[i] = s;
  });
  std::map<std::string, std::pair<int, int>> groupColumns;
  for (size_t i : grouped) {
    // A blank piece reports column 0, which would stretch the group to the left edge, so it is
    // left out.
    if (!ink[i][0]) continue;
    auto [it, fresh] = groupColumns.emplace(work[i].group, std::pair{ink[i][1], ink[i][2]});
    // Widens the range to cover both pieces: columns 120 to 300 and 90 to 280 become 90 to 300.
    if (!fresh) it->second = {std::min(it->second.first, ink[i][1]), std::max(it->second.second, ink[i][2])};
  }
  for (size_t i : grouped)
    if (auto it = groupColumns.find(work[i].group); it != groupColumns.end())
      work[i].keepX0 = it->second.first, work[i].keepX1 = it->second.second;
  // The second pass cuts the held pictures to the shared columns, saves them and frees them.
  inParallel(grouped, [&](size_t i) { finish(i, held[i]); });
  if (!prefab.empty()) {
    std::error_code ec;
    fs::create_directories(fs::path(prefab).parent_path(), ec);
  }
  // Skipped when --only is set, as the table would then list just the pictures that were drawn and
  // lose the places of the rest.
  if (!prefab.empty() && only.empty()) {
    // Where each trimmed piece sits in its layer, beside the prefab that holds the layers.
    nlohmann::ordered_json places = nlohmann::ordered_json::object();
    for (size_t i = 0; i < work.size(); ++i) {
      if (work[i].piece.empty()) continue;
      const Placement& p = placements[i];
      // Two decimals are kept, so 12.3456 is written as 12.35.
      auto r = [](double v) { return std::round(v * 100) / 100; };
      places[work[i].piece] = {r(p.x), r(p.y), r(p.w), r(p.h)};
    }
    std::string file = (fs::path(prefab).parent_path() / "RoleBodyPlacement.json").string();
    std::string tmp = file + ".tmp" + std::to_string(::getpid());
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << places.dump(0) << "\n";
    f.close();
    std::error_code ec;
    fs::rename(tmp, file, ec);
    if (ec) {
      std::fprintf(stderr, "rr_girl: cannot write %s: %s\n", file.c_str(), ec.message().c_str());
      ++failures;
    }
  }
  // The prefab does not depend on the pictures drawn in this run, so it is written with --only as
  // well.
  if (!prefab.empty()) {
    std::error_code ec;
    std::string tmp = prefab + ".tmp" + std::to_string(::getpid());
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << Prefab().dump(1) << "\n";
    f.close();
    fs::rename(tmp, prefab, ec);
    if (ec) {
      std::fprintf(stderr, "rr_girl: cannot write %s: %s\n", prefab.c_str(), ec.message().c_str());
      ++failures;
    }
  }
  // Frees cairo's global caches. Cairo allows this once no surface or context is in use, which
  // holds here because the workers are joined and finish has destroyed their surfaces.
  cairo_debug_reset_static_data();
  return failures ? 1 : 0;
}
