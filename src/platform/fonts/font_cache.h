#pragma once
// Font specifications ("LatoPS-400/FMT": family, weight, slant), the cached
// fonts made from them and the program-wide font cache. The font system itself
// (families, faces, metrics) sits behind TFontBackend, which the toolkit side
// installs at start-up.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/obj.h"

// Style bits of specifications, the cache and the renders.
enum : uint8_t {
  kFontStyleBold = 1,
  kFontStyleItalic = 2,
  kFontStyleUnderline = 4,
  kFontStyleOutline = 8,
  kFontStyleShadow = 16,
};

constexpr int32_t kFontWeightRegular = 400;
constexpr int32_t kFontWeightBold = 700;

// The family that stands in for an empty or unknown family.
extern const char* const kDefaultFontFamily;

// One face of the font system as the cache uses it. The toolkit side derives
// from it and keeps its own font object beside.
class TFontFace : public TObj {
 public:
  // Ascent, descent and line gap at the face's size, in view units.
  virtual void GetDesignMetrics(float& ascent, float& descent, float& lineGap) const = 0;
  // The family the font system actually resolved.
  virtual std::string ResolvedFamily() const = 0;
  // Width of one line of text including trailing blanks, view units.
  virtual float Advance(const std::u16string& text) = 0;
  // Width and height of the text laid out in lines no wider than maxWidth.
  virtual void LayoutSize(const std::u16string& text, float maxWidth, float& width,
                          float& height) = 0;
};

// Names cross into the backend in UTF-8; the program's side keeps them in
// MacRoman, and the routines below convert at that boundary.
class TFontBackend : public TObj {
 public:
  // FindDirectWriteFont's counterpart: resolves family/face (the family may
  // become the default family and isPrivate false), then weight and italic.
  // False when not even the default family exists.
  virtual bool FindFont(std::string& family, const std::string& faceName, bool& isPrivate,
                        bool bold, bool italic, int32_t& weight, bool& isItalic) = 0;
  // The face name of that weight and slant in the family; empty when unknown.
  virtual std::string FaceName(const std::string& family, int32_t weight, bool italic,
                               bool isPrivate) = 0;
  // Family names of the system and (unless excluded) of the program's own fonts.
  virtual std::vector<std::string> FamilyNames(bool withPrivate) = 0;
  // Face names of a family, in the font system's order.
  virtual std::vector<std::string> FaceNames(const std::string& family) = 0;
  virtual bool IsPrivateFamily(const std::string& name) = 0;
  // The family of the system's interface (message) font.
  virtual std::string SystemFontFamily() = 0;
  // A face ready to draw with; nil when it cannot be made.
  virtual std::unique_ptr<TFontFace> CreateFace(const std::string& family, int32_t weight,
                                                bool italic, bool underline, float size,
                                                bool isPrivate) = 0;
};

// The installed backend, or nil (then face names are empty and fonts have no
// face, only default metrics).
TFontBackend* GetFontBackend();
void SetFontBackend(TFontBackend* backend);

// Both inputs MacRoman.
void MakeFontSpec(const std::string& family, const std::string& faceName, std::string& spec);
void ParseFontSpecFull(const std::string& spec, std::string& family, std::string& faceName,
                       uint8_t& style);
void ParseFontSpec(const std::string& spec, std::string& family, std::string& faceName);
uint8_t GetFontSpecStyleFlags(const std::string& spec);
void ApplyStyleToFontSpec(const std::string& spec, uint8_t style, std::string& newSpec);
bool IsPrivateFontName(const std::string& name);
// The program's own script families keep the plain form.
bool IsOwnPlainFamily(const std::string& family);
uint32_t FontNameHash(const std::string& text);

class TCachedFont : public TObj {
 public:
  TCachedFont(const std::string& spec, float size, uint8_t style);
  ~TCachedFont() override;

  void LoadFont(const std::string& family, const std::string& faceName);
  // Metrics on first use; an ascent not above 0 becomes 12, a descent 2.
  void GetMetrics(float& ascent, float& descent, float& lineGap);
  std::string ClassName() const override { return "TCachedFont"; }

  std::string fSpec;        // what it was asked for
  std::string fFamily;      // parsed from the font specification
  float fSize;
  uint8_t fStyle;
  bool fOwnGreekFamily;
  bool fBold;
  bool fItalic;
  bool fUnderline;
  bool fPrivate;
  int32_t fWeight = kFontWeightRegular;
  bool fFaceItalic = false;
  std::string fResolvedFamily;  // the family the font system gave
  std::unique_ptr<TFontFace> fFace;

 private:
  std::once_flag fMetricsOnce;
  float fAscent = 0;
  float fDescent = 0;
  float fLineGap = 0;
};

// Fonts are kept per (specification, style, size) and live as long as the cache.
class TFontCache : public TObj {
 public:
  TFontCache();
  ~TFontCache() override;
  TCachedFont* GetFont(const std::string& spec, uint8_t style, float size);
  size_t Count() const;
  std::string ClassName() const override { return "TFontCache"; }

 private:
  using Key = std::tuple<std::string, uint8_t, float>;
  mutable std::mutex fLock;
  std::map<Key, std::unique_ptr<TCachedFont>> fFonts;
};

// The program's one font cache.
TFontCache& GetFontCache();

// The family menu: sorted ignoring case, each name once.
void CollectFontFamilyNames(const std::vector<std::string>& names, std::vector<std::string>& sorted);
std::vector<std::string> GetFontMenuFamilies(bool withoutPrivate);
// Appends the family names (sorted ignoring case) to a menu.
class TMenu;
void AppendFontMenuItems(TMenu* menu, bool withoutPrivate);
// True when the font specification's family is one of the font menu's names.
bool IsFontInFontMenu(const std::string& spec);
// Nil-free form of GetFontFaceNames: empty when the family is unknown. Family
// and face names in MacRoman.
std::vector<std::string> GetFontFaceNames(const std::string& family);

// One line of the program's font table (resources/fonts): a family of its own,
// the font files that make it, and the system family used when none loads.
struct TFontFamilyFiles {
  std::string family;
  std::vector<std::string> files;
  std::string fallback;
};

// Reads the table; false and a reason when it is missing or malformed.
bool LoadFontFamilyTable(const std::string& path, std::vector<TFontFamilyFiles>& table,
                         std::string& error);
