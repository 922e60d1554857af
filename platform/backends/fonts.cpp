/*
 * Finds a font file for a role or a family through fontconfig, opens it with SDL_ttf and hands out
 * the handle at the size asked for. A request is first resolved to a file, a face index and a bold
 * flag; then that face is opened, or resized if it is open already. Both results are remembered,
 * failures included, until the caches are cleared. Each change to a role clears them and closes
 * the fonts, so handles obtained before it must not be used after it.
 */
#include "platform/backends/fonts.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstring>

#include "platform/backends/sdl_libs.h"
#include "platform/core/log.h"
#include "platform/core/text_language.h"

namespace rr {

// The order must follow FontRole, since roles are paired with these entries by index; the assert
// below catches a wrong count, not a wrong order.
static const char* kDefaultFamilies[] = {"Noto Sans",        "Noto Sans Devanagari", "Noto Sans Thai",
                                         "Noto Sans Tamil",  "Noto Sans CJK SC",     "Noto Sans CJK TC",
                                         "Noto Sans CJK JP", "Noto Sans CJK KR"};
static_assert(std::size(kDefaultFamilies) == size_t(FontRole::Count));
// fontconfig's language of each role whose face is matched by language.
static const char* kDefaultLangs[] = {"", "", "", "", "zh-cn", "zh-tw", "ja", "ko"};
static_assert(std::size(kDefaultLangs) == size_t(FontRole::Count));

FontLibrary& FontLibrary::Shared() {
  static FontLibrary lib;
  return lib;
}

FontLibrary::FontLibrary() { ResetRoles(); }

FontLibrary::~FontLibrary() {
  CloseAll();
  FcFini();  // fontconfig's configuration goes with the process, not leaked into it
}

void FontLibrary::ResetRoles() {
  for (size_t i = 0; i < roles_.size(); ++i) roles_[i] = {kDefaultFamilies[i], "", 0, kDefaultLangs[i]};
  CloseAll();
}

void FontLibrary::SetRoleFamily(FontRole role, const std::string& family) {
  // The empty language matters for a CJK role: with one set, Resolve would try language matching
  // before it looked at the family.
  roles_[size_t(role)] = {family, "", 0, ""};
  CloseAll();
}

void FontLibrary::SetRoleFile(FontRole role, const std::string& path, long faceIndex) {
  roles_[size_t(role)] = {roles_[size_t(role)].family, path, faceIndex, ""};
  CloseAll();
}

void FontLibrary::CloseAll() {
  for (auto& [key, face] : open_)
    if (face.font) TTF_CloseFont(face.font);
  open_.clear();
  resolved_.clear();
  badFiles_.clear();
}

FontRole FontLibrary::CjkRoleFor(const std::string& tag) {
  // A prefix counts only if the tag ends there or a separator follows: "ja" matches "ja" and
  // "ja-JP" but not "jam". A tag that fits none of the prefixes, such as an empty one, ends up at
  // CjkSC.
  auto starts = [&](const char* p) {
    size_t n = std::strlen(p);
    return tag.size() >= n && strncasecmp(tag.c_str(), p, n) == 0 &&
           (tag.size() == n || tag[n] == '-' || tag[n] == '_');
  };
  if (starts("zh-Hant") || starts("zh-TW") || starts("zh-HK") || starts("zh-MO")) return FontRole::CjkTC;
  if (starts("ja")) return FontRole::CjkJP;
  if (starts("ko")) return FontRole::CjkKR;
  return FontRole::CjkSC;
}

FontRole FontLibrary::CjkRole() const { return CjkRoleFor(TextLanguage()); }

static bool FamilyMatches(FcPattern* match, const std::string& family) {
  FcChar8* name = nullptr;
  // A font can carry several family names, for instance localized ones, so they are tried in turn,
  // ignoring case.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  return false;
}

static bool SupportsLang(FcPattern* match, const std::string& lang) {
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(match, FC_LANG, 0, &langs) != FcResultMatch || !langs) return false;
  // FcLangEqual is the strict answer: a face that has the language only for another territory, say
  // zh-tw when zh-cn is asked for, is turned down.
  return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang.c_str())) == FcLangEqual;
}

// Asks fontconfig for a family; exact = the family itself must be installed. With `lang`, the
// family is a generic one ("sans-serif") and the face fontconfig prefers for that language is
// taken, provided it supports the language.
static bool FindWithFontconfig(const std::string& family, bool bold, bool exact, std::string& file, long& index,
                               bool& isBold, const std::string& lang = "") {
  static const bool ready = FcInit();
  if (!ready) return false;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!lang.empty()) FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
  // fontconfig expects both substitutions before a match. FcFontMatch then returns the nearest
  // font it has when the family is absent, which is why the result is checked against the family
  // or language below.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  bool found = false;
  if (match && (lang.empty() ? (!exact || FamilyMatches(match, family)) : SupportsLang(match, lang))) {
    FcChar8* path = nullptr;
    int idx = 0, weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &idx);
      FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
      // The string belongs to match, so it is copied before match is destroyed.
      file = reinterpret_cast<const char*>(path);
      index = idx;
      isBold = weight >= FC_WEIGHT_DEMIBOLD;
      found = true;
    }
  }
  if (match) FcPatternDestroy(match);
  return found;
}

// Takes the first source that answers: the configured file, then language matching, then the exact
// family. The probe can still reject that choice. The sans-serif fallback comes in only after a
// rejection or when nothing was found, and only for callers that allow it.
const FontLibrary::Resolved& FontLibrary::Resolve(const RoleConfig& cfg, bool bold, bool fallbackToSans) {
  auto key = std::make_tuple(cfg.family + "|" + cfg.lang, cfg.file, bold, fallbackToSans);
  if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
  Resolved r;
  bool isBold = false;
  if (!cfg.file.empty()) {
    r.file = cfg.file, r.index = cfg.index, r.ok = true;
    // The file's own weight is not looked at, so a role with a file gets its bold synthetically.
    r.syntheticBold = bold;
  } else if (!cfg.lang.empty() && FindWithFontconfig("sans-serif", bold, false, r.file, r.index, isBold, cfg.lang)) {
    r.ok = true;
    r.syntheticBold = bold && !isBold;
  } else if (FindWithFontconfig(cfg.family, bold, true, r.file, r.index, isBold)) {
    r.ok = true;
    r.syntheticBold = bold && !isBold;
  }
  if (r.ok) {
    // A file that cannot be opened counts as missing.
    EnsureTextLibrary();
    TTF_Font* probe = TTF_OpenFontIndex(r.file.c_str(), 16, r.index);
    if (probe) {
      TTF_CloseFont(probe);
    } else {
      if (!badFiles_[r.file]) Log::Error("text: cannot open font " + r.file + ": " + TTF_GetError());
      badFiles_[r.file] = true;
      r.ok = false;
    }
  }
  if (!r.ok && !badFiles_["family:" + cfg.family]) {
    badFiles_["family:" + cfg.family] = true;
    Log::Error("text: font '" + cfg.family + "' is missing" + (fallbackToSans ? "; using the system sans-serif" : ""));
  }
  if (!r.ok && fallbackToSans && FindWithFontconfig("sans-serif", bold, false, r.file, r.index, isBold)) {
    r.ok = true;
    r.syntheticBold = bold && !isBold;
  }
  return resolved_[key] = r;
}

TTF_Font* FontLibrary::Open(const Resolved& r, int pixelSize) {
  if (!r.ok) return nullptr;
  pixelSize = pixelSize < 2 ? 2 : (pixelSize > 400 ? 400 : pixelSize);
  // The size is left out of the key, so 20 px and 40 px share one handle and the second request
  // only resizes it. Synthetic bold is in the key because it is a style set on the handle itself.
  auto key = std::make_tuple(r.file, r.index, r.syntheticBold);
  if (auto it = open_.find(key); it != open_.end()) {
    OpenFace& face = it->second;
    if (face.font && face.pixelSize != pixelSize) {
      if (TTF_SetFontSize(face.font, pixelSize) != 0) {
        Log::Error("text: cannot set " + r.file + " to " + std::to_string(pixelSize) + " px: " + TTF_GetError());
        return nullptr;
      }
      face.pixelSize = pixelSize;
    }
    return face.font;
  }
  EnsureTextLibrary();
  TTF_Font* f = TTF_OpenFontIndex(r.file.c_str(), pixelSize, r.index);
  if (!f) {
    if (!badFiles_[r.file]) Log::Error("text: cannot open font " + r.file + ": " + TTF_GetError());
    badFiles_[r.file] = true;
  } else {
    if (r.syntheticBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
  }
  // A null font is stored too, so a file that will not open is not tried again until CloseAll.
  open_[key] = {f, pixelSize};
  return f;
}

TTF_Font* FontLibrary::Get(FontRole role, int pixelSize, bool bold) {
  const RoleConfig& cfg = roles_[size_t(role)];
  return Open(Resolve(cfg, bold, role == FontRole::Sans), pixelSize);
}

TTF_Font* FontLibrary::GetFamily(const std::string& family, int pixelSize, bool bold) {
  return Open(Resolve({family, "", 0, ""}, bold, false), pixelSize);
}

bool FontLibrary::PreloadAll(int pixelSize) {
  bool all = true;
  // Get stands before "&& all" so that it still runs after a failure; the other way round, the
  // first missing font would leave the rest unopened.
  for (size_t i = 0; i < roles_.size(); ++i)
    for (bool bold : {false, true}) all = Get(FontRole(i), pixelSize, bold) != nullptr && all;
  return all;
}

}  // namespace rr
