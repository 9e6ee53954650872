#include <gtest/gtest.h>

#include "platform/files/platform_services.h"

namespace {

TEST(FileServicesTest, FileTypesOfNames) {
  struct Case {
    const char* name;
    uint32_t type;
  };
  const Case cases[] = {{"KJV.atext", 12},  {"Tools.ATOOL", 12}, {"x.zazorovo", 15},
                        {"a.b.qvn2", 31},   {"notes.Quorva", 13}, {"page.html", 5},
                        {"noext", 0},       {"odd.xyz", 0},       {"trailingdot.", 0},
                        // The file layer also takes the extension a type is given.
                        {"photo.JPG", 2},   {"scan.tiff", 4},     {"old.htm", 5},
                        {"Lex.\xC3\xA1tool", 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t type = 99;
    EXPECT_EQ(GetFileTypeFromName(c.name, type), c.type != 0);
    EXPECT_EQ(type, c.type);
  }
  std::u16string ext;
  GetExtensionOfFileType(1, ext);
  EXPECT_EQ(ext, u"txt");
  GetExtensionOfFileType(12, ext);
  EXPECT_EQ(ext, u"atext");
  GetExtensionOfFileType(8, ext);
  EXPECT_EQ(ext, u"");
}

TEST(FileServicesTest, ModuleBundleNames) {
  EXPECT_TRUE(IsModuleBundleName("KJV.atext"));
  EXPECT_TRUE(IsModuleBundleName("Lex.ATOOL"));
  EXPECT_TRUE(IsModuleBundleName("Lex.\xC3\xA1tool"));  // a with acute accent
  EXPECT_FALSE(IsModuleBundleName("atext"));
  EXPECT_FALSE(IsModuleBundleName("KJV.atext.zip"));
}

TEST(FileServicesTest, TextHelpers) {
  EXPECT_TRUE(UStrEndsWith(u"Name.QVN1", u".qvn1", false));
  EXPECT_FALSE(UStrEndsWith(u"Name.QVN1", u".qvn1", true));
  EXPECT_FALSE(UStrEndsWith(u"abc", u"", false));
  EXPECT_FALSE(UStrEndsWith(u"c", u"abc", false));
  std::u16string text = u"a/b//c";
  ReplaceAllUStr(u"/", u"\\", text);
  EXPECT_EQ(text, u"a\\b\\\\c");
  ReplaceAllUStr(u"\\\\", u"/", text);
  EXPECT_EQ(text, u"a\\b/c");
  std::string bytes = "a/b/c";
  ReplaceByteInStr('/', ':', bytes);
  EXPECT_EQ(bytes, "a:b:c");
}

}  // namespace
