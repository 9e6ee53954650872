#include "platform/fonts/font_cache.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "foundation/rect_record.h"
#include "foundation/text_convert.h"
#include "platform/fonts/system_font.h"

const char* const kDefaultFontFamily = "Lato";

static std::atomic<TFontBackend*> gFontBackend{nullptr};

TFontBackend* GetFontBackend() { return gFontBackend.load(); }
void SetFontBackend(TFontBackend* backend) { gFontBackend.store(backend); }

bool IsOwnPlainFamily(const std::string& family) {
  return family == "Tamberin" || family == "Qubrith" || family == "Fennari" || family == "Tobrenn";
}

void MakeFontSpec(const std::string& family, const std::string& faceName, std::string& spec) {
  spec = family;
  if (IsOwnPlainFamily(family)) return;
  TFontBackend* backend = GetFontBackend();
  if (backend == nullptr) return;
  std::string found = MacRomanToUTF8(family);
  bool isPrivate = IsPrivateFontName(family);
  int32_t weight = kFontWeightRegular;
  bool italic = false;
  if (!backend->FindFont(found, MacRomanToUTF8(faceName), isPrivate, false, false, weight,
                         italic)) {
    return;
  }
  std::string middle = std::to_string(weight) + "/" + (italic ? "T" : "F");
  spec = family + "PS-" + middle + "MT";
}

static bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

void ParseFontSpecFull(const std::string& spec, std::string& family, std::string& faceName,
                       uint8_t& style) {
  family = spec;
  faceName.clear();
  style = 0;
  bool fixedFamily = false;
  if (spec == "Lato-RegularPS-400/FMT") {
    family = "Lato";
    fixedFamily = true;
  } else if (spec == "Lato-LightPS-300/FMT") {
    family = "Lato Light";
    fixedFamily = true;
  }

  size_t markerLength = 3;
  size_t marker = spec.find("PS-");
  if (marker == std::string::npos) {
    marker = spec.find("PSMT");
    markerLength = 4;
  }
  std::string stylePart;
  if (marker != std::string::npos) {
    if (markerLength == 3 && !fixedFamily) family = spec.substr(0, marker);
    size_t start = marker + markerLength;
    // The style part ends before the closing "MT".
    if (spec.size() >= start + 2) stylePart = spec.substr(start, spec.size() - start - 2);
  }
  if (EqualsIgnoringCase(family, "timesnewroman")) family = "Times New Roman";

  int32_t weight = kFontWeightRegular;
  bool italic = false;
  size_t slash = stylePart.find('/');
  if (slash != std::string::npos && !stylePart.empty() &&
      std::isdigit(static_cast<unsigned char>(stylePart[0]))) {
    weight = 0;
    for (size_t i = 0; i < slash && std::isdigit(static_cast<unsigned char>(stylePart[i])); i++) {
      weight = weight * 10 + (stylePart[i] - '0');
      if (weight > 10000) break;
    }
    if (weight == kFontWeightBold) style |= kFontStyleBold;
    if (stylePart.back() == 'T') {
      style |= kFontStyleItalic;
      italic = true;
    }
  }
  if (!family.empty()) GetFontFaceName(family, int16_t(weight), italic, faceName);
}

void ParseFontSpec(const std::string& spec, std::string& family, std::string& faceName) {
  uint8_t style;
  ParseFontSpecFull(spec, family, faceName, style);
}

uint8_t GetFontSpecStyleFlags(const std::string& spec) {
  std::string family, face;
  uint8_t style;
  ParseFontSpecFull(spec, family, face, style);
  return style;
}

void ApplyStyleToFontSpec(const std::string& spec, uint8_t style, std::string& newSpec) {
  std::string family, face;
  ParseFontSpec(spec, family, face);
  int16_t weight = (style & kFontStyleBold) ? kFontWeightBold : kFontWeightRegular;
  GetFontFaceName(family, weight, (style & kFontStyleItalic) != 0, face);
  MakeFontSpec(family, face, newSpec);
}

bool IsPrivateFontName(const std::string& name) {
  TFontBackend* backend = GetFontBackend();
  return backend != nullptr && !name.empty() && backend->IsPrivateFamily(MacRomanToUTF8(name));
}

uint32_t FontNameHash(const std::string& text) {
  uint32_t n = uint32_t(text.size());
  uint32_t hash = n;
  for (uint32_t i = 0; i < n; i++) {
    uint32_t weight = i == 0 ? 47 : i == 1 ? 31 : i == 2 ? 53 : n - i;
    hash += weight * uint8_t(text[i]);
  }
  return hash;
}

TCachedFont::TCachedFont(const std::string& spec, float size, uint8_t style)
    : fSpec(spec), fSize(size), fStyle(style) {
  std::string face;
  ParseFontSpec(spec, fFamily, face);
  fOwnGreekFamily = spec.find("Corvessa") != std::string::npos;
  fBold = (style & kFontStyleBold) != 0;
  fItalic = (style & kFontStyleItalic) != 0;
  fUnderline = (style & kFontStyleUnderline) != 0;
  fPrivate = IsPrivateFontName(fFamily);
  LoadFont(fFamily, face);
}

TCachedFont::~TCachedFont() = default;

void TCachedFont::LoadFont(const std::string& family, const std::string& faceName) {
  TFontBackend* backend = GetFontBackend();
  fResolvedFamily = family.empty() ? kDefaultFontFamily : MacRomanToUTF8(family);
  if (backend == nullptr) return;
  std::string found = MacRomanToUTF8(family);
  bool isPrivate = fPrivate;
  int32_t weight = kFontWeightRegular;
  bool italic = false;
  if (!backend->FindFont(found, MacRomanToUTF8(faceName), isPrivate, fBold, fItalic, weight,
                         italic)) {
    return;
  }
  fPrivate = isPrivate;
  fWeight = weight;
  fFaceItalic = italic;
  fFace = backend->CreateFace(found, weight, italic, fUnderline, fSize, isPrivate);
  fResolvedFamily = fFace ? fFace->ResolvedFamily() : found;
}

void TCachedFont::GetMetrics(float& ascent, float& descent, float& lineGap) {
  // Fonts are shared between threads; the first caller fills the metrics.
  std::call_once(fMetricsOnce, [this] {
    float a = 0, d = 0, g = 0;
    if (fFace) fFace->GetDesignMetrics(a, d, g);
    fAscent = a > 0 ? a : 12;
    fDescent = d > 0 ? d : 2;
    fLineGap = g < 0 ? 0 : g;
  });
  ascent = fAscent;
  descent = fDescent;
  lineGap = fLineGap;
}

TFontCache::TFontCache() = default;

TFontCache::~TFontCache() {
  // Last first, as the fonts were created.
  while (!fFonts.empty()) fFonts.erase(std::prev(fFonts.end()));
}

TCachedFont* TFontCache::GetFont(const std::string& spec, uint8_t style, float size) {
  const std::string& name = spec.empty() ? std::string(kDefaultFontFamily) : spec;
  if (!(size > 0)) size = 10;
  // Keyed by all three parts: a hash of the name mixed with style and size can
  // give two different fonts the same key.
  Key key{name, style, size};
  std::lock_guard<std::mutex> guard(fLock);
  auto it = fFonts.find(key);
  if (it != fFonts.end()) return it->second.get();
  auto font = std::make_unique<TCachedFont>(name, size, style);
  TCachedFont* result = font.get();
  fFonts.emplace(std::move(key), std::move(font));
  return result;
}

size_t TFontCache::Count() const {
  std::lock_guard<std::mutex> guard(fLock);
  return fFonts.size();
}

TFontCache& GetFontCache() {
  static TFontCache* cache = new TFontCache();  // lives to the end of the run
  return *cache;
}

static bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](unsigned char x, unsigned char y) {
                                        return std::tolower(x) < std::tolower(y);
                                      });
}

void CollectFontFamilyNames(const std::vector<std::string>& names, std::vector<std::string>& sorted) {
  for (const std::string& name : names) {
    auto at = std::lower_bound(sorted.begin(), sorted.end(), name, LessIgnoringCase);
    if (at != sorted.end() && EqualsIgnoringCase(*at, name)) continue;
    sorted.insert(at, name);
  }
}

std::vector<std::string> GetFontMenuFamilies(bool withoutPrivate) {
  std::vector<std::string> sorted;
  TFontBackend* backend = GetFontBackend();
  if (backend != nullptr) CollectFontFamilyNames(backend->FamilyNames(!withoutPrivate), sorted);
  return sorted;
}

std::vector<std::string> GetFontFaceNames(const std::string& family) {
  TFontBackend* backend = GetFontBackend();
  if (backend == nullptr) return {};
  std::vector<std::string> faces = backend->FaceNames(MacRomanToUTF8(family));
  for (std::string& face : faces) face = AnsiToMacRoman(face);
  return faces;
}

bool LoadFontFamilyTable(const std::string& path, std::vector<TFontFamilyFiles>& table,
                         std::string& error) {
  table.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("families") ||
      !doc["families"].is_array()) {
    error = "not a font table: " + path;
    return false;
  }
  for (const nlohmann::json& entry : doc["families"]) {
    if (!entry.is_object() || !entry.contains("family") || !entry["family"].is_string()) continue;
    TFontFamilyFiles row;
    row.family = entry["family"].get<std::string>();
    if (entry.contains("files") && entry["files"].is_array()) {
      for (const nlohmann::json& f : entry["files"]) {
        if (f.is_string()) row.files.push_back(f.get<std::string>());
      }
    }
    if (entry.contains("fallback") && entry["fallback"].is_string()) {
      row.fallback = entry["fallback"].get<std::string>();
    }
    table.push_back(std::move(row));
  }
  return true;
}
