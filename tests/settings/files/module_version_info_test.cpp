#include "settings/files/module_version_info.h"

#include <gtest/gtest.h>

#include "foundation/record.h"
#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/files/settings_files_fixture.h"
#include "settings/records/display_rec.h"

namespace {

class ModuleVersionInfoTest : public SettingsFilesTest {
 protected:
  // A module file: the 256-byte name field, then the version record (a
  // 32-byte name field and six 16-bit numbers) and two more words.
  std::string ModuleBytes(bool littleEndian, int16_t minVersion) {
    std::string bytes(256, '\0');
    const std::string name = "Test Bible";
    if (littleEndian) {
      bytes[0] = '\xFF';
      bytes[1] = static_cast<char>(name.size());
      bytes.replace(2, name.size(), name);
    } else {
      bytes[0] = static_cast<char>(name.size());
      bytes.replace(1, name.size(), name);
    }
    std::string rec(32, '\0');
    rec[0] = 3;
    rec.replace(1, 3, "TBL");
    for (int16_t v : {int16_t{1}, int16_t{2}, minVersion, int16_t{4}, int16_t{5}, int16_t{6}}) {
      const char hi = static_cast<char>((v >> 8) & 0xFF);
      const char lo = static_cast<char>(v & 0xFF);
      rec += littleEndian ? std::string{lo, hi} : std::string{hi, lo};
    }
    return bytes + rec + std::string(8, '\0');
  }
  TFile* FileObject(const std::string& name) {
    TFile* file = nullptr;
    int16_t err = 0;
    GetFileFromFullPathOK(AnsiToUStr(Path(name)), err, file);
    return file;
  }
};

}  // namespace

TEST_F(ModuleVersionInfoTest, VersionRecordsOfBothByteOrders) {
  for (bool little : {false, true}) {
    SCOPED_TRACE(little);
    WriteBytes(Path("bible.bbl"), ModuleBytes(little, 140));
    TFile* file = FileObject("bible.bbl");
    std::unique_ptr<TVersionInfoRec> rec;
    std::unique_ptr<TRecord> syntax;
    int16_t kind = -1;
    EXPECT_TRUE(ReadModuleHeaderOK(file, true, rec, kind, syntax));
    EXPECT_EQ(kind, kModuleHeaderOther);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->fDocName, "TBL");
    EXPECT_EQ(rec->fCorpus, 1);
    EXPECT_EQ(rec->fMinVersion, 140);
    EXPECT_EQ(rec->fDisplay, 6);
    EXPECT_FALSE(IsTFileOpen(file));
    DisposeTFile(file);
  }
}

TEST_F(ModuleVersionInfoTest, DamagedHeadersFailWithOneLogLine) {
  const std::string good = ModuleBytes(false, 140);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"cut in the name", good.substr(0, 100)},
      {"cut in the record", good.substr(0, 280)},
      {"implausible version", ModuleBytes(false, 30000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path("bad.bbl"), c.bytes);
    TFile* file = FileObject("bad.bbl");
    std::unique_ptr<TVersionInfoRec> rec;
    std::unique_ptr<TRecord> syntax;
    int16_t kind = -1;
    EXPECT_FALSE(ReadModuleHeaderOK(file, true, rec, kind, syntax));
    EXPECT_EQ(rec, nullptr);
    DisposeTFile(file);
  }
  EXPECT_NE(DebugLog().find("Module header could not be read: bad.bbl"), std::string::npos);
}

TEST_F(ModuleVersionInfoTest, KindsByNameAndTheSyntaxReader) {
  fInternal.fTexts[{10400, 4}] = ".syntax";
  fInternal.fTexts[{10400, 24}] = ".diagram";
  EXPECT_EQ(ModuleHeaderKindOfName("Greek.syntax"), kModuleHeaderSyntax);
  EXPECT_EQ(ModuleHeaderKindOfName("Greek.diagram"), kModuleHeaderSyntax);
  EXPECT_EQ(ModuleHeaderKindOfName("Words.awmap"), kModuleHeaderWordMap);
  EXPECT_EQ(ModuleHeaderKindOfName("Bible.bbl"), kModuleHeaderOther);

  WriteBytes(Path("Greek.syntax"), "header");
  TFile* file = FileObject("Greek.syntax");
  std::unique_ptr<TVersionInfoRec> rec;
  std::unique_ptr<TRecord> syntax;
  int16_t kind = -1;
  EXPECT_FALSE(ReadModuleHeaderOK(file, true, rec, kind, syntax));  // no reader installed
  gSyntaxHeaderReader = [](TFile*, bool&) { return std::unique_ptr<TRecord>(new TRecord()); };
  EXPECT_TRUE(ReadModuleHeaderOK(file, true, rec, kind, syntax));
  EXPECT_EQ(kind, kModuleHeaderSyntax);
  EXPECT_NE(syntax, nullptr);
  gSyntaxHeaderReader = nullptr;
  DisposeTFile(file);

  WriteBytes(Path("Words.awmap"), "");
  file = FileObject("Words.awmap");
  EXPECT_TRUE(ReadModuleHeaderOK(file, true, rec, kind, syntax));
  EXPECT_EQ(kind, kModuleHeaderWordMap);
  DisposeTFile(file);
}
