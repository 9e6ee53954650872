#include "settings/records/syntax_module_headers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/records/golden_bytes.h"
#include "settings/texts/syntax_records.h"
#include "settings/files/settings_files_fixture.h"

namespace {

class SyntaxModuleHeaderTest : public SettingsFilesTest {
 protected:
  void SetUp() override {
    SettingsFilesTest::SetUp();
    fInternal.fTexts[{10400, 4}] = ".syn";
    fInternal.fTexts[{10400, 24}] = ".dgm";
    fSavedFolder = gSyntaxModulesFolder;
    gSyntaxModulesFolder = UStrFromNativePath(Folder().substr(0, Folder().size() - 1));
  }
  void TearDown() override {
    gSyntaxModulesFolder = fSavedFolder;
    SettingsFilesTest::TearDown();
  }

  // A module file: the byte-order flag (0: big-endian), then the header.
  void WriteModule(const std::string& name, const TTextHeader& header) {
    Bytes bytes(4, 0);
    Bytes record = WriteRecord(header, true);
    bytes.insert(bytes.end(), record.begin(), record.end());
    std::ofstream(Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::u16string fSavedFolder;
};

TEST_F(SyntaxModuleHeaderTest, VersionAndHeaderByName) {
  TTextHeader header;
  header.versionText = "2.3";
  header.morphTextName = "HEBTAG";
  header.hebrewDatabase = 3;
  WriteModule("Syntax.syn", header);

  TFile file;
  InitTFile(&file, UStrFromNativePath(Path("Syntax.syn")));
  std::string version;
  bool error = false;
  ReadSyntaxModuleVersion(&file, version, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(version, "2.3");
  EXPECT_FALSE(IsTFileOpen(&file));

  TTextHeader read;
  ASSERT_TRUE(ReadModuleHeaderByNameOK("Syntax", read));
  EXPECT_EQ(read.morphTextName, "HEBTAG");
  EXPECT_EQ(read.hebrewDatabase, 3);
  EXPECT_FALSE(ReadDiagramHeaderByNameOK("Syntax", read));  // no diagram file
  EXPECT_FALSE(ReadModuleHeaderOK(u"../Syntax.syn", read));

  // A cut file is an error, not a read past its end.
  std::ofstream(Path("Cut.syn"), std::ios::binary).write("\0\0\0\0abc", 7);
  TFile cut;
  InitTFile(&cut, UStrFromNativePath(Path("Cut.syn")));
  error = false;
  ReadSyntaxModuleVersion(&cut, version, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(version, "");
}

TEST_F(SyntaxModuleHeaderTest, DataSetNames) {
  TTextHeader header;
  header.morphTextName = "HEBTAG";
  struct Case {
    const char* file;
    int16_t database;
    const char* want;
  };
  const Case cases[] = {{"A.dgm", 3, "HEBTAG_diagram"}, {"A.syn", 3, "HEBTAG_3"}, {"A.syn", 0, "HEBTAG"},
                        {"A.syn", -1, "HEBTAG"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    header.hebrewDatabase = c.database;
    std::string name;
    GetSyntaxDataName(c.file, header, name);
    EXPECT_EQ(name, c.want);
  }
}

}  // namespace
