#include "platform/files/file_types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "platform/services/device_id.h"
#include "platform/drawing/render.h"
#include "platform/text/search_operators.h"

namespace {

TEST(FileTypes, TypeAndExtensionFromNames) {
  struct Case { const char16_t* name; uint32_t type; const char16_t* ext; };
  const Case cases[] = {
      {u"Notes.HTM", 5, u"HTM"},
      {u"archive.tar.gz", 0, u"gz"},
      {u"README", 0, u""},
      {u"Bible.atool", 12, u"atool"},
      {u"old.qvn3", 13, u"qvn3"},
      {u"Map.AMAP", 18, u"AMAP"},
      {u"Caf\u00e9.\u00c1text", 12, u"\u00c1text"},  // diacritics ignored
      {u"photo.jpg", 0, u"jpg"},                     // no extension maps to 2
      {u"trailing.", 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    std::u16string ext;
    uint32_t type = 99;
    bool known = true;
    GetFileTypeFromUName(c.name, ext, type, known);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(ext, c.ext);
    EXPECT_EQ(known, c.type != 0);
    EXPECT_EQ(GetUFileTypeOK(c.name, type), c.type != 0);
  }
  // The 8-bit twin reads MacRoman names.
  std::string ext;
  uint32_t type = 0;
  bool known = false;
  GetFileTypeFromName("Notes.\x83tool", ext, type, known);  // 0x83 = E acute
  EXPECT_EQ(type, 0u);
  GetFileTypeFromName("Study.APAPER", ext, type, known);
  EXPECT_EQ(type, 21u);
  EXPECT_EQ(ext, "APAPER");
  EXPECT_TRUE(GetFileTypeOK("a.answers", type));
  EXPECT_EQ(type, 32u);
}

TEST(FileTypes, ExtensionGivenForEachCode) {
  std::u16string ext;
  GetFileTypeExtension(2, ext);
  EXPECT_EQ(ext, u"jpg");
  GetFileTypeExtension(13, ext);
  EXPECT_EQ(ext, u"quorva");
  GetFileTypeExtension(33, ext);
  EXPECT_EQ(ext, u"phrase");
  for (uint32_t none : {0u, 34u, 1000u}) {
    GetFileTypeExtension(none, ext);
    EXPECT_EQ(ext, u"");
  }
  // Every code's own extension maps back to it (2 and 4 have none).
  for (uint32_t code = 1; code <= kFileTypeLastCode; ++code) {
    if (code == 2 || code == 4) continue;
    GetFileTypeExtension(code, ext);
    uint32_t type = 0;
    EXPECT_TRUE(GetUFileTypeOK(u"x." + ext, type)) << code;
    EXPECT_EQ(type, code);
  }
  GetKnownFileExtension(u"a.HTML", ext);
  EXPECT_EQ(ext, u"HTML");
  GetKnownFileExtension(u"a.zip", ext);
  EXPECT_EQ(ext, u"");
}

TEST(FileTypes, ProgramExtensionsAndModuleNames) {
  std::u16string out;
  StripProgramExtension(u"Study.apaper", out);
  EXPECT_EQ(out, u"Study");
  StripProgramExtension(u"Study.atutor", out);
  EXPECT_EQ(out, u"Study.atutor");
  StripProgramExtension(u"Photo.png", out);
  EXPECT_EQ(out, u"Photo.png");
  StripProgramExtension(u"Report.DOCX", out);
  EXPECT_EQ(out, u"Report");
  std::string mac;
  StripProgramExtensionMac("Old.qvn1", mac);
  EXPECT_EQ(mac, "Old");
  StripProgramExtensionMac("Old.qvn3", mac);
  EXPECT_EQ(mac, "Old.qvn3");
  EXPECT_FALSE(IsProgramFileExtension(u"qvn3"));
  EXPECT_FALSE(IsProgramFileExtension(u""));

  EXPECT_TRUE(HasModuleExtensionPrefix(u"Bible.atextold"));
  EXPECT_FALSE(IsModuleUFileName(u"Bible.atextold"));
  EXPECT_TRUE(IsModuleUFileName(u"Bible.ATOOL"));
  EXPECT_TRUE(IsModuleFileName("Bible.atext"));
  EXPECT_FALSE(HasModuleExtensionPrefix(u"Bible.atex"));
  EXPECT_FALSE(HasModuleExtensionPrefix(u"atext"));
}

TEST(FileTypes, FileNameCharacters) {
  for (char c : std::string("*/:<>?\\|")) {
    EXPECT_FALSE(IsFileNameChar(static_cast<uint8_t>(c))) << c;
    EXPECT_FALSE(IsFileNameUChar(static_cast<char16_t>(c))) << c;
  }
  EXPECT_TRUE(IsFileNameChar('"'));
  EXPECT_TRUE(IsFileNameUChar(u'"'));
  EXPECT_TRUE(IsFileNameChar(233));
  EXPECT_TRUE(IsFileNameUChar(233));
  EXPECT_TRUE(IsFileNameUChar(0x81));
  EXPECT_TRUE(IsFileNameUChar(0x2215));
}

class CommandNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = gOperatorNames;
    fNames = std::make_unique<TStrArray>();
    for (int i = 1; i <= 23; ++i) fNames->Add("[W" + std::to_string(i) + "]");
    fNames->Put("[VERSE]", 9);
    fNames->Put("[BOOK]", 19);
    fNames->Put("[XYZ]", 14);
    fNames->Put("[NOTLISTED]", 13);
    gOperatorNames = fNames.get();
  }
  void TearDown() override { gOperatorNames = fSaved; }
  TStrArray* fSaved = nullptr;
  std::unique_ptr<TStrArray> fNames;
};

TEST_F(CommandNameTest, ComparesTheBracketedFirstWord) {
  struct Case { const char* text; bool want; };
  const Case cases[] = {
      {"<xyz abc", true},   {"[verse]", false}, {"verse", true},  {"[VERSE", true},
      {"book of", true},    {"notlisted", false}, {"", false},    {"W20", true},
      {"W21", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsListedCommandName(c.text), c.want);
  }
  gOperatorNames = nullptr;
  EXPECT_FALSE(IsListedCommandName("verse"));
}

TEST(FileTypes, HitTestsAndBusyAngle) {
  EXPECT_FALSE(PointFInRect(PointF{10.5f, 3.4f}, 3, 0, 5, 10));  // 10.5 rounds to 11
  EXPECT_TRUE(PointFInRect(PointF{10.4f, 3.4f}, 3, 0, 5, 10));
  EXPECT_TRUE(PointFInRect(PointF{0, 5}, 3, 0, 5, 10));           // edges included
  EXPECT_FALSE(PointFInRect(PointF{-0.5f, 4}, 3, 0, 5, 10));      // -0.5 rounds to -1
  EXPECT_TRUE(IsInRange(5, 5, 5));
  EXPECT_FALSE(IsInRange(6, 1, 5));
  EXPECT_NEAR(BusyIndicatorStartAngle(13), -std::numbers::pi / 6, 1e-12);
  EXPECT_NEAR(BusyIndicatorStartAngle(12), 0, 1e-12);
  EXPECT_NEAR(BusyIndicatorStartAngle(11), -11 * std::numbers::pi / 6, 1e-12);
}

TEST(FileTypes, DefaultAndPresetGradients) {
  std::unique_ptr<TGradientInfo> plain(NewGradientInfo());
  std::unique_ptr<TGradientInfo> preset(NewPresetGradientInfo());
  RGBColor blue, red, white;
  GetColorCodeRGB(5, blue);
  GetColorCodeRGB(3, red);
  GetColorCodeRGB(13, white);
  EXPECT_EQ(plain->fStartColor.blue, blue.blue);
  EXPECT_EQ(plain->fMiddleColor.red, red.red);
  EXPECT_EQ(plain->fEndColor.green, white.green);
  EXPECT_EQ(plain->fRect.bottom, 100);
  EXPECT_EQ(plain->fRect.right, 100);
  EXPECT_EQ(plain->fAngle, 0);
  EXPECT_FALSE(plain->fClip);
  EXPECT_EQ(preset->fAngle, 90);
  EXPECT_TRUE(preset->fClip);
  EXPECT_FALSE(preset->fThreeColor);
  EXPECT_FALSE(preset->fRepeat);
  // Lightened towards white: c' = 65535 - round((65535 - c) / factor).
  RGBColor base;
  GetColorCodeRGB(2, base);
  EXPECT_EQ(preset->fStartColor.red,
            static_cast<uint16_t>(65535 - std::nearbyint((65535.0 - base.red) / 3.9f)));
  EXPECT_EQ(preset->fEndColor.blue,
            static_cast<uint16_t>(65535 - std::nearbyint((65535.0 - base.blue) / 2.8f)));
  EXPECT_EQ(preset->fMiddleColor.red, red.red);
}

std::string StoredID(const std::string&) { return "wTESTTESTTESTTES"; }
void NoWrite(const std::string&, const std::string&) {}

TEST(FileTypes, StartUpMakesAndEndFreesTheUnitGlobals) {
  // The identifier comes from a store of the test's own, never the user's.
  SetDeviceIdStore(TDeviceIdStore{&StoredID, &NoWrite});
  FileTypesStartUp();
  ASSERT_NE(gBusyIndicators, nullptr);
  EXPECT_NE(GetModuleNameListOfKind(1), nullptr);
  EXPECT_NE(GetModuleNameListOfKind(5), nullptr);
  EXPECT_EQ(GetModuleNameListOfKind(6), nullptr);
  EXPECT_NE(GetDisplayNameListOfKind(3), nullptr);
  EXPECT_EQ(GetDisplayNameListOfKind(0), nullptr);
  std::string id;
  GetCachedSystemID(id);
  EXPECT_EQ(id, "wTESTTESTTESTTES");
  GetCachedDeviceID(3, id);
  EXPECT_EQ(id, "");
  InvalidateBusyIndicators();  // none live: nothing happens
  FileTypesShutDown();
  EXPECT_EQ(gBusyIndicators, nullptr);
  EXPECT_EQ(GetModuleNameListOfKind(1), nullptr);
  GetCachedSystemID(id);
  EXPECT_EQ(id, "");
  SetDeviceIdStore(TDeviceIdStore{});
}

}  // namespace
