#include "settings/records/module_headers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "foundation/debug_log.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/records/golden_bytes.h"
#include "support/temp_path_override.h"

namespace {

class ModuleHeaderTest : public ::testing::Test {
 protected:
  // Writes the bytes as a file in the test's folder and answers a file object.
  std::unique_ptr<TFile> MakeFile(const std::string& name, const Bytes& bytes) {
    std::string path = fTemp.Path() + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    auto file = std::make_unique<TFile>();
    InitTFile(file.get(), std::u16string(path.begin(), path.end()));
    return file;
  }

  // A module header of the new layout (minimum version 200 or more).
  static Bytes NewLayout(bool big, int16_t minVersion, uint8_t listFlag) {
    TGolden g(400, big);
    g.PStr(0, "NASB");
    if (!big) g.Byte(0, 255).Byte(1, 4).Raw(2, "NASB");
    g.PStr(256, "NASB").U16(292, static_cast<uint16_t>(minVersion)).U16(296, 7);
    g.PStr(300, "4.2.1").PStr(332, "14.0").Byte(366, listFlag);
    return g.Get();
  }

  // A module header of the old layout with its text block at lengthAt.
  static Bytes OldLayout(int16_t minVersion, uint16_t flags, size_t lengthAt, const std::string& block,
                         uint16_t docClass = 0, uint16_t display = 0) {
    TGolden g(lengthAt + 4 + block.size(), true);
    g.PStr(0, "KJV").U16(292, static_cast<uint16_t>(minVersion)).U16(294, flags).U16(296, docClass);
    g.U16(298, display);
    g.U32(lengthAt, static_cast<uint32_t>(block.size())).Raw(lengthAt + 4, block);
    return g.Get();
  }

  TTempPathOverride fTemp;
};

TEST_F(ModuleHeaderTest, NewLayoutInBothByteOrders) {
  for (bool big : {true, false}) {
    SCOPED_TRACE(big);
    auto file = MakeFile("new.qvt", NewLayout(big, 200, 1));
    std::string version, minVersion;
    bool error = false, listFlag = false;
    int16_t docClass = 0;
    ReadModuleHeaderInfo(file.get(), kModuleKindText, version, error, listFlag, docClass, minVersion);
    EXPECT_FALSE(error);
    EXPECT_EQ(version, "4.2.1");
    EXPECT_EQ(minVersion, "14.0");
    EXPECT_TRUE(listFlag);
    EXPECT_EQ(docClass, 7);
    EXPECT_FALSE(IsTFileOpen(file.get()));  // opened here, so closed again
  }
}

TEST_F(ModuleHeaderTest, OldLayoutFindsTheTextBlockByKindAndFlags) {
  struct Case {
    const char* what;
    int32_t kind;
    uint16_t flags;
    size_t lengthAt;
  };
  const Case cases[] = {
      {"text, no flag", kModuleKindText, 0x00, 300},   {"text, bit 4", kModuleKindText, 0x10, 304},
      {"text, bit 5", kModuleKindText, 0x20, 308},     {"tool, bit 0", kModuleKindTool, 0x01, 304},
      {"tool, bit 5", kModuleKindTool, 0x20, 308},     {"parallel, bit 1", kModuleKindParallel, 0x02, 308},
      {"parallel, bit 0", kModuleKindParallel, 0x01, 304}, {"tool ignores bit 4", kModuleKindTool, 0x10, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list flag is bit 2 of the display word, never of the class (0x0C has it).
    for (uint16_t display : {0x00, 0x04}) {
      SCOPED_TRACE(display);
      auto file = MakeFile("old.qvt", OldLayout(199, c.flags, c.lengthAt, "Name VERSION 1.0 VERSION  3.2b", 0x0C,
                                                display));
      std::string version, minVersion;
      bool error = false, listFlag = false;
      int16_t docClass = 0;
      ReadModuleHeaderInfo(file.get(), c.kind, version, error, listFlag, docClass, minVersion);
      EXPECT_FALSE(error);
      EXPECT_EQ(version, "3.2");
      EXPECT_EQ(minVersion, "19.9");
      EXPECT_EQ(docClass, c.kind == kModuleKindParallel ? 0 : 0x0C);
      EXPECT_EQ(listFlag, c.kind == kModuleKindText && display != 0);
    }
  }
}

TEST_F(ModuleHeaderTest, OldLayoutTextBlockDetails) {
  struct Case {
    std::string block;
    std::string want;
  };
  const Case cases[] = {
      {"Quorvandel Bible VERSION 2.1.4 (build 7)", "2.1.4"},
      {"VERSION \x8E" "1", ""},  // an accented letter is no digit
      {"No version here", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    auto file = MakeFile("old.qvt", OldLayout(139, 0, 300, c.block));
    std::string version;
    bool error = false;
    ReadModuleVersion(file.get(), kModuleKindText, version, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(version, c.want);
  }
}

TEST_F(ModuleHeaderTest, DamagedHeadersFailWithoutReadingPastTheFile) {
  TurnOnOptionalDebugInfo();
  Bytes tooLong = OldLayout(120, 0, 300, "VERSION 1.0");
  tooLong[300] = 0x7F;  // a length far past the end of the file
  Bytes zero = OldLayout(120, 0, 300, "VERSION 1.0");
  zero[303] = 0;
  Bytes cut = NewLayout(true, 250, 1);
  cut.resize(320);  // the new header's 96 bytes are not all there
  for (const Bytes& bytes : {tooLong, zero, cut, Bytes(100, 0)}) {
    auto file = MakeFile("bad.qvt", bytes);
    std::string version = "old";
    bool error = false;
    ReadModuleVersion(file.get(), kModuleKindText, version, error);
    EXPECT_TRUE(error);
    EXPECT_EQ(version, "");
  }
  std::string log = ReadWholeFile(GetDebugLogPath());
  EXPECT_NE(log.find("bad.qvt is damaged or cut short"), std::string::npos);
  // Once the error is set nothing is read.
  auto good = MakeFile("good.qvt", NewLayout(true, 200, 0));
  std::string version;
  bool error = true;
  ReadModuleVersion(good.get(), kModuleKindText, version, error);
  EXPECT_EQ(version, "");
}

TEST_F(ModuleHeaderTest, WordMapHeaderLayoutsAndVersion) {
  TWordMapHeaderRec rec;
  rec.wordMapVersion = 123;
  rec.numEntries = 4;
  rec.dataSize = 500;
  rec.name1 = "Greek";
  rec.name2 = "English";
  rec.name3 = "Lemma";
  rec.wordMapKind = 2;
  rec.wordMapFlag = 1;
  Bytes want = TGolden(1188, true)
                   .U32(0, 123)
                   .U32(4, 4)
                   .U32(8, 500)
                   .PStr(16, "Greek")
                   .PStr(272, "English")
                   .PStr(528, "Lemma")
                   .U16(784, 2)
                   .Byte(786, 1)
                   .Get();
  // Written and read with the same size, so what follows the header stays in place.
  EXPECT_EQ(WriteRecord(rec, true), want);
  TWordMapHeaderRec back;
  EXPECT_EQ(ReadRecord(back, want, true, 4), 1188);
  EXPECT_EQ(back.name3, "Lemma");
  EXPECT_EQ(back.wordMapKind, 2);
  EXPECT_EQ(back.VersionText(), "1.2.3");

  Bytes old = TGolden(612, false).U32(0, 1234).PStr(16, "A").U16(528, 9).Byte(530, 1).Get();
  TWordMapHeaderRec oldRec;
  EXPECT_EQ(ReadRecord(oldRec, old, false, 3), 612);
  EXPECT_EQ(oldRec.wordMapKind, 9);
  EXPECT_EQ(oldRec.name3, "");
  EXPECT_EQ(oldRec.VersionText(), "12.3.4");

  // The file reader: name, format version, header.
  for (int32_t format : {3, 4, 5, -1}) {
    SCOPED_TRACE(format);
    TGolden file(256 + 4 + TWordMapHeaderRec::StoredSizeForVersion(format), true);
    file.PStr(0, "Map").U32(256, static_cast<uint32_t>(format)).U32(260, 205);
    auto f = MakeFile("map.qvw", file.Get());
    std::string version;
    bool error = false;
    ReadWordMapVersion(f.get(), version, error);
    EXPECT_EQ(error, format > 4 || format < 0);
    EXPECT_EQ(version, error ? "" : "2.0.5");
  }
}

TEST(VersionIsNewerTest, ComparesPartByPart) {
  struct Case {
    const char* a;
    const char* b;
    bool newer;
    bool error;
  };
  const Case cases[] = {
      {"2", "10", false, false},     {"10.0", "9.99", true, false}, {"1.2.1", "1.2", true, false},
      {"1.2.0", "1.2", false, false}, {"1.2", "1.2.0", false, false}, {"1.10", "1.9", true, false},
      {"1.2", "1.2", false, false},   {" 3 .1", "3.0", true, false}, {"", "0", false, false},
      {"1.x", "1.0", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    bool error = false;
    EXPECT_EQ(VersionIsNewer(c.a, c.b, error), c.newer);
    EXPECT_EQ(error, c.error);
  }
}

TEST(SyntaxDatabaseTest, NamesNumbersAndKeys) {
  struct Case {
    int16_t number;
    const char* text;
    const char* want;
  };
  gTaggedHebrewTextCodes[0] = "HEBTAG";
  gTaggedHebrewTextCodes[1] = "HEBETCBC";
  gTaggedHebrewTextCodes[2] = "HEBKWT";
  const Case cases[] = {
      {3, "", "ETCBC"},          {1, "", ""},          {-1, "", ""},
      {0, "", "Tellwick"},       {0, "HEBTAG-2", "Tellwick"}, {4, "HEBTAG-2", ""},
      {0, "HEBETCBC x", "ETCBC"}, {0, "HEBKWT", "K-W"},  {3, "Other", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + c.text);
    std::string name = "junk";
    EXPECT_EQ(GetSyntaxDatabaseName(c.number, c.text, name), std::string(c.want) != "");
    EXPECT_EQ(name, c.want);
  }
  for (std::string& code : gTaggedHebrewTextCodes) code.clear();

  EXPECT_EQ(GetSyntaxDatabaseNumber("K-W"), 4);
  EXPECT_EQ(GetSyntaxDatabaseNumber("nobody"), 0);
  std::string key;
  MakeSyntaxModuleKey("Syntax (ETCBC)", key);
  EXPECT_EQ(key, "Syntax_3");
  MakeSyntaxModuleKey("Syntax (Tellwick)", key);
  EXPECT_EQ(key, "Syntax");
  MakeSyntaxModuleKey("Plain", key);
  EXPECT_EQ(key, "Plain");
}

}  // namespace
