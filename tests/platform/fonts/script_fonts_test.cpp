#include "platform/fonts/script_fonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/fonts/font_cache.h"
#include "platform/fonts/system_font.h"

namespace {

// Faces of one family by weight and slant, face names as a font system gives
// them (UTF-8).
class TFaceNameBackend : public TFontBackend {
 public:
  bool FindFont(std::string& family, const std::string&, bool& isPrivate, bool, bool,
                int32_t& weight, bool& isItalic) override {
    isPrivate = false;
    weight = 400;
    isItalic = false;
    return !family.empty();
  }
  std::string FaceName(const std::string& family, int32_t weight, bool italic, bool) override {
    if (family != "Quorvandel") return "";
    struct Face {
      int32_t weight;
      bool italic;
      const char* name;
    };
    static const Face kFaces[] = {
        {400, false, "Regular"}, {700, true, "Bold Italic"},    {300, false, "Light"},
        {900, false, "Heavy"},   {700, false, "bold"},          {400, true, "Oblique"},
        {600, false, "Demi B\xC3\xB4ld"}, {800, true, "Black Italic"}, {500, false, ""},
    };
    for (const Face& f : kFaces) {
      if (f.weight == weight && f.italic == italic) return f.name;
    }
    return "";
  }
  std::vector<std::string> FamilyNames(bool) override { return {"Quorvandel", "Sysfont"}; }
  std::vector<std::string> FaceNames(const std::string&) override { return {"Regular"}; }
  bool IsPrivateFamily(const std::string&) override { return false; }
  std::string SystemFontFamily() override { return "Sysfont"; }
  std::unique_ptr<TFontFace> CreateFace(const std::string&, int32_t, bool, bool, float, bool) override {
    return nullptr;
  }
};

class ScriptFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fPrevious = GetFontBackend();
    SetFontBackend(&fBackend);
    ResetSystemFontName();
    GetSystemFontName(fSystemFont);
  }
  void TearDown() override {
    SetFontBackend(fPrevious);
    ResetSystemFontName();
  }
  TFaceNameBackend fBackend;
  TFontBackend* fPrevious = nullptr;
  std::string fSystemFont;
};

}  // namespace

TEST_F(ScriptFontsTest, FontAndSizeOfALanguage) {
  ASSERT_EQ(fSystemFont, "SysfontPS-400/FMT");
  struct Case {
    int16_t language;
    bool useSystemFont;
    const char* font;  // nil: the system font
    int16_t size;
    bool rightToLeft;
  };
  const Case cases[] = {
      {7, false, "Fennari", 17, true},    {3, false, "Tamberin", 16, true},
      {6, true, "Qubrith", 16, true},     {8, false, "Tobrenn", 15, true},
      {2, false, "Corvessa", 12, false},  {2, true, "Corvessa", 12, false},
      {10, true, "Corvessa", 12, false},  {10, false, "Orthane", 12, false},
      {4, false, "Olvanis", 12, false},   {4, true, nullptr, 12, false},
      {5, false, "Scrivel", 12, false},   {5, true, nullptr, 12, false},
      {1, false, nullptr, 12, false},     {99, true, nullptr, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language * 10 + c.useSystemFont);
    int16_t size = 0;
    std::string font = "stale";
    bool rightToLeft = !c.rightToLeft;
    GetLanguageFontAndSize(c.language, 12, c.useSystemFont, size, font, rightToLeft);
    EXPECT_EQ(font, c.font != nullptr ? c.font : fSystemFont);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(rightToLeft, c.rightToLeft);
  }
  // Enlarged sizes stay within 16 bits.
  int16_t size = 0;
  std::string font;
  bool rightToLeft = false;
  GetLanguageFontAndSize(7, 32765, false, size, font, rightToLeft);
  EXPECT_EQ(size, 32767);
}

TEST_F(ScriptFontsTest, DefaultFontOfALanguage) {
  struct Case {
    int16_t language;
    bool unicode;
    bool large;
    const char* font;  // nil: the system (default) font
    int16_t size;
    bool fallback;
    bool rightToLeft;
  };
  const Case cases[] = {
      {2, false, false, "Corvessa", 12, false, false}, {2, true, false, "Corvessa", 14, false, false},
      {2, true, true, "Corvessa", 18, false, false},   {10, true, true, "Orthane", 18, false, false},
      {10, false, true, "Orthane", 12, false, false},  {3, false, true, "Tamberin", 24, false, true},
      {3, true, false, "Tamberin", 18, false, true},   {6, false, false, "Qubrith", 18, false, true},
      {8, true, true, "Tobrenn", 24, false, true},     {7, false, true, "Fennari", 30, false, true},
      {7, true, false, "Fennari", 21, false, true},    {4, true, false, "Olvanis", 14, false, false},
      {4, false, true, "Olvanis", 12, false, false},   {5, true, true, "Scrivel", 14, false, false},
      {99, true, false, nullptr, 12, true, false},     {99, false, true, nullptr, 9, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language * 100 + c.unicode * 10 + c.large);
    std::string font;
    int16_t size = 0;
    bool fallback = !c.fallback;
    bool rightToLeft = !c.rightToLeft;
    GetDefaultLanguageFont(c.language, font, size, fallback, rightToLeft, c.unicode, c.large);
    EXPECT_EQ(font, c.font != nullptr ? c.font : fSystemFont);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(fallback, c.fallback);
    EXPECT_EQ(rightToLeft, c.rightToLeft);
  }
}

TEST_F(ScriptFontsTest, FamiliesScriptsAndDirection) {
  struct Case {
    const char* spec;
    const char* family;
    int16_t script;
    bool rightToLeft;
  };
  const Case cases[] = {
      {"Tamberin", "Tamberin", 2, true},          {"CorvessaPS-400/FMT", "Corvessa", 1, false},
      {"OlvanisPS-700/TMT", "Olvanis", 3, false}, {"Scrivel", "Scrivel", 4, false},
      {"Orthane", "Orthane", 5, false},           {"QubrithPS-400/FMT", "Qubrith", 6, true},
      {"Fennari", "Fennari", 7, true},            {"Tobrenn", "Tobrenn", 8, true},
      {"tamberin", "tamberin", 0, false},         {"QuorvandelPS-400/FMT", "Quorvandel", 0, false},
      {"", "", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    std::string family = "stale";
    GetFontFamily(c.spec, family);
    EXPECT_EQ(family, c.family);
    EXPECT_EQ(GetFontScript(c.spec), c.script);
    EXPECT_EQ(IsRightToLeftFont(c.spec), c.rightToLeft);
  }
  const int16_t languages[] = {3, 2, 3, 4, 5, 10, 6, 7, 8, 3};
  for (int16_t script = 0; script <= 9; ++script) {
    SCOPED_TRACE(script);
    EXPECT_EQ(ScriptToLanguage(script, 3), languages[script]);
  }
  EXPECT_EQ(ScriptToLanguage(-1, 42), 42);
}

TEST_F(ScriptFontsTest, StyleFlagsFromTheFaceName) {
  struct Case {
    const char* spec;
    uint8_t flags;
    uint8_t want;
  };
  const Case cases[] = {
      {"QuorvandelPS-400/FMT", 3, 3},          // Regular keeps the flags
      {"QuorvandelPS-700/TMT", 0, 3},          // Bold Italic
      {"QuorvandelPS-300/FMT", 3, 0},          // Light clears both
      {"QuorvandelPS-900/FMT", 2, 1},          // Heavy: bold, not italic
      {"QuorvandelPS-700/FMT", 0x10, 0x11},    // "bold" in small letters; other bits kept
      {"QuorvandelPS-400/TMT", 1, 2},          // Oblique
      {"QuorvandelPS-600/FMT", 0, 1},          // accented letters folded first
      {"QuorvandelPS-800/TMT", 0, 3},          // Black Italic
      {"QuorvandelPS-500/FMT", 3, 3},          // no face name: unchanged
      {"Quorvandel", 2, 2},                    // plain family: Regular
      {"Tamberin", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    EXPECT_EQ(GetFontStyleFlags(c.spec, c.flags), c.want);
  }
}
