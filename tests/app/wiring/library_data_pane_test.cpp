// The base text of a grammatical database: a diagram database made on the
// older tagged Greek New Testament is read against the newer one once that
// is installed; syntax databases and other texts keep the text they name.

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>

#include "app/wiring/library_data_pane.h"
#include "foundation/settings_cache.h"
#include "foundation/setting_descriptors.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "platform/files/file.h"
#include "settings/files/settings_files_fixture.h"
#include "settings/records/golden_bytes.h"
#include "settings/records/syntax_module_headers.h"
#include "settings/texts/syntax_records.h"

namespace {

void FillDataPaneTexts(TSortedStringArray& list, std::initializer_list<const char*> names) {
  for (const char* name : names) list.Add(name);
}

TEST(LibraryDataPaneBaseText, TheNewerGreekTextTakesTheOldersPlaceOnlyWhenInstalled) {
  TSortedStringArray both, olderOnly;
  FillDataPaneTexts(both, {"GNT27-T", "GNT28-T", "KJV"});
  FillDataPaneTexts(olderOnly, {"GNT27-T", "KJV"});
  struct TCase {
    const char* base;
    const char* older;
    const char* newer;
    const TSortedStringArray* texts;
    const char* want;
  };
  const TCase cases[] = {
      {"GNT27-T", "GNT27-T", "GNT28-T", &both, "GNT28-T"},
      {"gnt27-t", "GNT27-T", "GNT28-T", &both, "GNT28-T"},  // names compare without case
      {"GNT27-T", "GNT27-T", "GNT28-T", &olderOnly, "GNT27-T"},
      {"GNT27-T", "GNT27-T", "GNT28-T", nullptr, "GNT27-T"},
      {"KJV", "GNT27-T", "GNT28-T", &both, "KJV"},
      {"GNT28-T", "GNT27-T", "GNT28-T", &both, "GNT28-T"},
      {"GNT27-T", "", "GNT28-T", &both, "GNT27-T"},  // a pair left empty changes nothing
      {"GNT27-T", "GNT27-T", "", &both, "GNT27-T"},
      {"GNT27-T", "GNT27-T", "gnt27-t", &both, "GNT27-T"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " / " + c.older + " -> " + c.newer);
    EXPECT_EQ(DiagramBaseText(c.base, c.older, c.newer, c.texts), c.want);
  }
}

// Database files in the syntax-modules folder, the installed texts set here
// and the settings caches in the test's own folder.
class LibraryDataPaneHeaderTest : public SettingsFilesTest {
 protected:
  void SetUp() override {
    SettingsFilesTest::SetUp();
    fInternal.fTexts[{10400, 4}] = ".syn";
    fInternal.fTexts[{10400, 24}] = ".dgm";
    fSavedFolder = gSyntaxModulesFolder;
    gSyntaxModulesFolder = UStrFromNativePath(Folder().substr(0, Folder().size() - 1));
    FreeAllSettingsCaches();
    SetModuleNameList(1, &fTexts);
  }
  void TearDown() override {
    SetModuleNameList(1, nullptr);
    FreeAllSettingsCaches();
    gSyntaxModulesFolder = fSavedFolder;
    SettingsFilesTest::TearDown();
  }
  void WriteDatabase(const std::string& file, const std::string& base) {
    TTextHeader header;
    header.versionText = "1.0";
    header.morphTextName = base;
    Bytes bytes(4, 0);
    const Bytes record = WriteRecord(header, true);
    bytes.insert(bytes.end(), record.begin(), record.end());
    std::ofstream(Path(file), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string BaseOf(const std::string& name, bool& isDiagram, bool& read) {
    std::string base;
    TTextHeader header;
    read = GetDataModuleBaseText(name, base, header, isDiagram);
    return base;
  }
  TSortedStringArray fTexts;
  std::u16string fSavedFolder;
};

TEST_F(LibraryDataPaneHeaderTest, OnlyDiagramDatabasesMoveToTheNewerText) {
  WriteDatabase("GNT27-Tdiagram.dgm", "GNT27-T");
  WriteDatabase("GNT27-T.syn", "GNT27-T");
  fTexts.Add("GNT27-T");
  fTexts.Add("GNT28-T");
  bool isDiagram = false, read = false;
  EXPECT_EQ(BaseOf("GNT27-Tdiagram", isDiagram, read), "GNT28-T");
  EXPECT_TRUE(read);
  EXPECT_TRUE(isDiagram);
  EXPECT_EQ(BaseOf("GNT27-T.gdb", isDiagram, read), "GNT27-T");
  EXPECT_FALSE(isDiagram);

  // The pair is the user's to name.
  SetStrSetting(kSettingDiagramNewerGreekText, "KJV", true);
  EXPECT_EQ(BaseOf("GNT27-Tdiagram", isDiagram, read), "GNT27-T") << "KJV is not installed";
  fTexts.Add("KJV");
  EXPECT_EQ(BaseOf("GNT27-Tdiagram", isDiagram, read), "KJV");

  // A database that is not there gives no text.
  EXPECT_EQ(BaseOf("Missingdiagram", isDiagram, read), "");
  EXPECT_FALSE(read);
}

}  // namespace
