#include "platform/fonts/font_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/menus/menus.h"
#include "platform/fonts/system_font.h"

namespace {

// A font system with one family "Lato" (Regular 400, Bold 700, Italic 400i)
// whose faces report the metrics they are given.
class FakeFace : public TFontFace {
 public:
  FakeFace(std::string family, float ascent) : fFamily(std::move(family)), fAscent(ascent) {}
  void GetDesignMetrics(float& a, float& d, float& g) const override {
    a = fAscent;
    d = 0;
    g = -1;
  }
  std::string ResolvedFamily() const override { return fFamily; }
  float Advance(const std::u16string& text) override { return 5.0f * float(text.size()); }
  void LayoutSize(const std::u16string& text, float, float& w, float& h) override {
    w = Advance(text);
    h = 12;
  }
  std::string fFamily;
  float fAscent;
};

class FakeBackend : public TFontBackend {
 public:
  struct Face { const char* name; int32_t weight; bool italic; };
  const std::vector<Face> kFaces{{"Regular", 400, false}, {"Bold", 700, false}, {"Italic", 400, true}};
  float ascent = 9;

  bool FindFont(std::string& family, const std::string& faceName, bool& isPrivate, bool bold,
                bool italic, int32_t& weight, bool& isItalic) override {
    if (family != "Lato") family = "Lato";
    isPrivate = false;
    weight = 400;
    isItalic = false;
    for (const Face& f : kFaces) {
      if (faceName == f.name) {
        weight = f.weight;
        isItalic = f.italic;
      }
    }
    if (bold) weight += 300;
    if (italic) isItalic = true;
    return true;
  }
  std::string FaceName(const std::string& family, int32_t weight, bool italic, bool) override {
    if (family != "Lato") return "";
    for (const Face& f : kFaces) {
      if (f.weight == weight && f.italic == italic) return f.name;
    }
    return "Regular";
  }
  std::vector<std::string> FamilyNames(bool) override { return {"Lato", "alpha", "Beta", "lato"}; }
  std::vector<std::string> FaceNames(const std::string&) override { return {"Regular", "Bold"}; }
  bool IsPrivateFamily(const std::string&) override { return false; }
  std::string SystemFontFamily() override { return "Lato"; }
  std::unique_ptr<TFontFace> CreateFace(const std::string& family, int32_t, bool, bool, float,
                                        bool) override {
    return std::make_unique<FakeFace>(family, ascent);
  }
};

class FontCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    fPrevious = GetFontBackend();
    SetFontBackend(&fBackend);
    ResetSystemFontName();
    ResetFontNumbers();
  }
  void TearDown() override {
    SetFontBackend(fPrevious);
    ResetSystemFontName();
    ResetFontNumbers();
  }
  FakeBackend fBackend;
  TFontBackend* fPrevious = nullptr;
};

}  // namespace

TEST_F(FontCacheTest, SpecificationsBuildAndParse) {
  std::string spec;
  MakeFontSpec("Lato", "Regular", spec);
  EXPECT_EQ(spec, "LatoPS-400/FMT");
  MakeFontSpec("Lato", "Italic", spec);
  EXPECT_EQ(spec, "LatoPS-400/TMT");
  MakeFontSpec("Tamberin", "Regular", spec);
  EXPECT_EQ(spec, "Tamberin");

  struct Case { const char* spec; const char* family; const char* face; uint8_t style; };
  const Case cases[] = {
      {"LatoPS-700/TMT", "Lato", "", 3},  // no bold italic face: the best match is empty here
      {"LatoPS-700/FMT", "Lato", "Bold", 1},
      {"LatoPS-400/FMT", "Lato", "Regular", 0},
      {"Lato-LightPS-300/FMT", "Lato Light", "", 0},
      {"Lato-RegularPS-400/FMT", "Lato", "Regular", 0},
      {"TimesNewRomanPS-400/FMT", "Times New Roman", "", 0},
      {"TIMESNEWROMAN", "Times New Roman", "", 0},
      {"Segoe UI", "Segoe UI", "", 0},
      {"ArialPSMT", "ArialPSMT", "", 0},
      {"", "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    std::string family, face;
    uint8_t style = 99;
    ParseFontSpecFull(c.spec, family, face, style);
    EXPECT_EQ(family, c.family);
    EXPECT_EQ(style, c.style);
    if (std::string(c.family) == "Lato" && std::string(c.spec) != "LatoPS-700/TMT") {
      EXPECT_EQ(face, c.face);
    }
  }
  EXPECT_EQ(GetFontSpecStyleFlags("LatoPS-700/TMT"), 3);

  ApplyStyleToFontSpec("LatoPS-400/FMT", kFontStyleBold, spec);
  EXPECT_EQ(spec, "LatoPS-700/FMT");
}

TEST_F(FontCacheTest, CacheKeysBySpecStyleAndSize) {
  TFontCache cache;
  TCachedFont* a = cache.GetFont("", 0, 0);
  EXPECT_EQ(a, cache.GetFont("", 0, 0));
  EXPECT_EQ(a->fSize, 10);
  EXPECT_EQ(a->fSpec, "Lato");
  // hash*1000 + style*900 + size would give these two the same key.
  TCachedFont* bold10 = cache.GetFont("LatoPS-400/FMT", 1, 10);
  TCachedFont* plain910 = cache.GetFont("LatoPS-400/FMT", 0, 910);
  EXPECT_NE(bold10, plain910);
  EXPECT_EQ(bold10->fSize, 10);
  EXPECT_EQ(plain910->fSize, 910);
  // Sizes that round alike stay apart too.
  EXPECT_NE(cache.GetFont("Lato", 0, 10.2f), cache.GetFont("Lato", 0, 10.4f));
  EXPECT_EQ(cache.Count(), 5u);
  EXPECT_TRUE(bold10->fBold);
  EXPECT_FALSE(bold10->fItalic);
  EXPECT_EQ(bold10->fWeight, 700);
  EXPECT_TRUE(cache.GetFont("Corvessa", 0, 12)->fOwnGreekFamily);
}

TEST_F(FontCacheTest, MetricsDefaultsAndHash) {
  fBackend.ascent = 0;
  TCachedFont font("Lato", 12, 0);
  float a, d, g;
  font.GetMetrics(a, d, g);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(d, 2);
  EXPECT_EQ(g, 0);
  fBackend.ascent = 9;
  TCachedFont other("Lato", 12, 0);
  other.GetMetrics(a, d, g);
  EXPECT_EQ(a, 9);

  // n + 47*b0 + 31*b1 + 53*b2 + (n-i)*bi.
  EXPECT_EQ(FontNameHash(""), 0u);
  EXPECT_EQ(FontNameHash("A"), 1u + 47u * 65);
  EXPECT_EQ(FontNameHash("ABCD"), 4u + 47u * 65 + 31u * 66 + 53u * 67 + 1u * 68);
}

TEST_F(FontCacheTest, SystemFontIsLookedUpOnce) {
  std::string spec;
  GetSystemFontName(spec);
  GetSystemFontName(spec);
  DefaultFontName(spec);
  EXPECT_EQ(spec, "LatoPS-400/FMT");
  EXPECT_EQ(SystemFontLookups(), 1);
  GetArialFontSpec(spec);
  EXPECT_EQ(spec, "ZuvevEV-400/UZE");
}

TEST_F(FontCacheTest, FontNumbers) {
  int16_t n = 0;
  GetFontNumberFromName("Corvessa", n);
  EXPECT_EQ(n, 10202);
  std::u16string family;
  GetFontNameFromNumber(2, family);
  EXPECT_EQ(family, u"");
  GetFontNumberFromName("Gentium", n);
  EXPECT_EQ(n, 1);
  GetFontNumberFromName("Charis", n);
  EXPECT_EQ(n, 2);
  GetFontNumberFromName("Gentium", n);
  EXPECT_EQ(n, 1);
  GetFontNameFromNumber(2, family);
  EXPECT_EQ(family, u"Charis");
  GetFontNameFromNumber(3684, family);
  EXPECT_EQ(family, u"Scrivel");
}

TEST_F(FontCacheTest, FamilyMenuAndFaceNames) {
  std::vector<std::string> menu = GetFontMenuFamilies(false);
  EXPECT_EQ(menu, (std::vector<std::string>{"alpha", "Beta", "Lato"}));
  std::string face;
  GetFontFaceName("Lato", 700, false, face);
  EXPECT_EQ(face, "Bold");
  GetFontFaceName("", 700, false, face);
  EXPECT_EQ(face, "");
  SetFontBackend(nullptr);
  GetFontFaceName("Lato", 700, false, face);
  EXPECT_EQ(face, "");
  std::string spec;
  MakeFontSpec("Lato", "", spec);
  EXPECT_EQ(spec, "Lato");  // nothing to look the weight up in
}

TEST(FontTableTest, ReadsTheTableAndRefusesBadOnes) {
  std::vector<TFontFamilyFiles> table;
  std::string error;
  ASSERT_TRUE(LoadFontFamilyTable(QVN_RESOURCES_DIR "/fonts/font_families.json", table, error))
      << error;
  bool sawLato = false, sawTamberin = false;
  for (const TFontFamilyFiles& row : table) {
    if (row.family == "Lato") sawLato = !row.files.empty();
    if (row.family == "Tamberin") sawTamberin = !row.fallback.empty();
  }
  EXPECT_TRUE(sawLato);
  EXPECT_TRUE(sawTamberin);

  auto dir = std::filesystem::temp_directory_path() / ("qvn_fonttable_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "bad.json") << "{\"families\": 3";
  EXPECT_FALSE(LoadFontFamilyTable((dir / "bad.json").string(), table, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(LoadFontFamilyTable((dir / "missing.json").string(), table, error));
  std::filesystem::remove_all(dir);
}

TEST_F(FontCacheTest, FontMenuMembership) {
  EXPECT_TRUE(IsFontInFontMenu("LatoPS-700/FMT"));
  EXPECT_TRUE(IsFontInFontMenu("Beta"));
  EXPECT_FALSE(IsFontInFontMenu("Gamma"));

  TMenu* menu = NewUntitledPopupMenu();
  AppendFontMenuItems(menu, false);
  EXPECT_EQ(menu->CountItems(), 3);  // "Lato" and "lato" once
  FreeMenu(menu);
}
