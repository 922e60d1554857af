#pragma once
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace rr {

// The faces text is set in. Each one is a font family found through fontconfig.
enum class FontRole { Sans, Devanagari, Thai, Tamil, CjkSC, CjkTC, CjkJP, CjkKR, Count };

// Opened fonts by family and weight, shared by every renderer. Each face is opened once and
// set to the pixel size asked for (a face per size would cost a megabyte or more each, and the
// game sets text in dozens of sizes), so a font handle is good until the next Get. Missing or
// broken fonts give one error line each; their text falls back to the next face that has the
// glyph.
class FontLibrary {
 public:
  static FontLibrary& Shared();

  // The face for Han characters follows the text language (TextLanguage()): Traditional
  // Chinese, Japanese and Korean each have their own shapes; every other language uses the
  // Simplified Chinese ones. The CJK roles are found through fontconfig's language matching
  // (a sans-serif face for "zh-cn", "zh-tw", "ja", "ko") unless a family or file is set.
  FontRole CjkRole() const;
  static FontRole CjkRoleFor(const std::string& languageTag);

  // Settings and tests can point a role at another family or at a font file.
  void SetRoleFamily(FontRole role, const std::string& family);
  void SetRoleFile(FontRole role, const std::string& path, long faceIndex = 0);
  void ResetRoles();

  // The font of a role (or of a named family for Text::font) at a pixel size; null when the
  // role has no usable font. The Sans role falls back to the system's sans-serif.
  TTF_Font* Get(FontRole role, int pixelSize, bool bold);
  TTF_Font* GetFamily(const std::string& family, int pixelSize, bool bold);
  std::string RoleFamily(FontRole role) const { return roles_[size_t(role)].family; }
  // Opens every role once (so a first frame pays no font start-up); false if any is missing.
  bool PreloadAll(int pixelSize = 40);
  // Drops every opened font (after a role changes, and in tests).
  void CloseAll();

 private:
  FontLibrary();
  ~FontLibrary();
  struct Resolved {
    std::string file;
    long index = 0;
    bool syntheticBold = false;
    bool ok = false;
  };
  struct RoleConfig {
    std::string family;
    std::string file;  // set: use this file instead of asking fontconfig
    long index = 0;
    std::string lang;  // set: any sans-serif family fontconfig matches for this language
  };
  const Resolved& Resolve(const RoleConfig& cfg, bool bold, bool fallbackToSans);
  TTF_Font* Open(const Resolved& r, int pixelSize);

  std::array<RoleConfig, size_t(FontRole::Count)> roles_;
  std::map<std::tuple<std::string, std::string, bool, bool>, Resolved> resolved_;
  struct OpenFace {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
  };
  std::map<std::tuple<std::string, long, bool>, OpenFace> open_;
  std::map<std::string, bool> badFiles_;
};

}  // namespace rr
