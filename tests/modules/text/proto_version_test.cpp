#include "modules/text/proto_version.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/char_array.h"
#include "foundation/string_arrays.h"
#include "modules/text/verse_table.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/services/program_services.h"
#include "settings/records/display_rec.h"
#include "support/module_writer.h"
#include "support/recording_alert_sink.h"
#include "support/temp_path_override.h"

namespace {

int32_t ProgramVersionCode() {
  int32_t code = 0, build = 0;
  bool failed = false;
  GetVersionCode(code, build, failed);
  return code;
}

// A kind that takes its facts from the header, as the text kinds do, and
// reads a book list and a verse table when asked.
class TTestVersion : public TProtoVersion {
 public:
  struct Options {
    bool user = false;
    bool tool = false;
    bool readBooks = false;
    bool warn = false;
  };
  TTestVersion(TFile* file, bool& err, Options options) : TProtoVersion(file), fOptions(options) {
    Open(err, options.warn, 3);
  }
  bool IsToolModule() const override { return fOptions.tool || fOptions.user; }
  bool IsUserModule() const override { return fOptions.user; }
  bool AcceptsDocClass(int16_t docClass) const override {
    if (fOptions.user) return docClass == 4 || docClass == 14;
    if (fOptions.tool) return docClass == 1 || docClass == 11 || docClass == 20;
    return docClass == 0 || docClass == 10;
  }
  void ApplyVersionInfo(TVersionInfoRec* header, bool warn, bool& err) override {
    fDocName = header->fDocName;
    fCorpus = header->fCorpus;
    fLang = header->fLang;
    fFlags = static_cast<uint16_t>(header->fFlags);
    fDocClass = header->fDocClass;
    fDisplay = header->fDisplay;
    fHeaderExtra = IsToolModule() ? (fFlags & 1) != 0 : (fFlags & 0x10) != 0;
    fFolderInfo = fDocClass == 10;
  }
  void LoadContents(bool& err) override {
    ++fLoads;
    if (fOptions.readBooks) {
      ReadBookList(err);
      ReadBookAbbrevs(fBookAbbrevs.get(), err);
      CreateVsTable(true, err);
    }
    TProtoVersion::LoadContents(err);
  }
  Options fOptions;
  int fLoads = 0;
};

class ProtoVersionTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAlertSink(&fAlerts); }
  void TearDown() override {
    SetAlertSink(nullptr);
    if (fFile != nullptr) DisposeTFile(fFile);
  }
  std::unique_ptr<TTestVersion> Open(const TModuleWriter& w, bool& err,
                                     TTestVersion::Options options = {}, size_t cut = SIZE_MAX,
                                     const std::string& name = "TEST.qvt") {
    const std::string path = fTemp.Path() + name;
    EXPECT_TRUE(w.WriteFile(path, cut));
    fFile = OpenModuleTestFile(path);
    auto module = std::make_unique<TTestVersion>(fFile, err, options);
    fFile = nullptr;  // the module owns it now
    return module;
  }

  TTempPathOverride fTemp;
  TRecordingAlertSink fAlerts;
  TFile* fFile = nullptr;
};

TEST_F(ProtoVersionTest, ReadsOldLayoutFrontAndInfoText) {
  TModuleWriter w;
  TModuleFrontSpec spec;
  spec.flags = 0x10;  // one extra value after the header
  spec.extraValues = 1;
  WriteModuleFront(w, spec);
  bool err = true;
  auto module = Open(w, err);
  ASSERT_FALSE(err);
  EXPECT_FALSE(module->fNewLayout);
  EXPECT_EQ(module->fLongName, "Test Text");
  EXPECT_EQ(module->fModuleName, "TEST");
  EXPECT_EQ(module->fListIndex, 3);
  EXPECT_EQ(module->fInfoLength, 17);
  ASSERT_NE(module->fInfoText, nullptr);
  EXPECT_EQ(module->fInfoText->GetStr(0, 17), "About this module");
  EXPECT_EQ(module->fLoads, 1);
  EXPECT_EQ(module->GetModuleType(), kModuleTypeText);
  EXPECT_TRUE(fAlerts.fShown.empty());

  AboutInfoRec about;
  GetAboutInfo(module.get(), about);
  EXPECT_EQ(about.docName, "TEST");
  EXPECT_EQ(about.infoText, module->fInfoText.get());
  GetAboutInfo(nullptr, about);
  EXPECT_EQ(about.docName, "NONE");
  EXPECT_EQ(about.longName, "No Version Specified");
  EXPECT_TRUE(about.versionText.empty());
}

TEST_F(ProtoVersionTest, LittleEndianMarkTakesLengthFromSecondByte) {
  TModuleWriter w;
  w.SetLittleEndian(true);
  TModuleFrontSpec spec;
  spec.littleEndianMark = true;
  spec.longName = "Little";
  spec.infoText = "LE";
  WriteModuleFront(w, spec);
  bool err = true;
  auto module = Open(w, err);
  ASSERT_FALSE(err);
  EXPECT_EQ(module->fLongName, "Little");
  EXPECT_EQ(module->fInfoLength, 2);
  EXPECT_EQ(module->fLang, 1);
}

TEST_F(ProtoVersionTest, LayoutFollowsClassAndMinimumVersion) {
  struct Case {
    int32_t docClass;
    int32_t minVersion;
    bool tool;
    bool user;
    bool newLayout;
  };
  const Case cases[] = {{0, 199, false, false, false}, {0, 200, false, false, true},
                        {1, 250, true, false, false},  {3, 250, false, false, false},
                        {4, 250, false, true, false},  {14, 250, false, true, false},
                        {20, 250, true, false, false}, {11, 250, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.docClass * 1000 + c.minVersion);
    TModuleWriter w;
    TModuleFrontSpec spec;
    spec.docClass = c.docClass;
    spec.minVersion = c.minVersion;
    spec.minVersionText = "1.0";
    WriteModuleFront(w, spec);
    bool err = true;
    TTestVersion::Options options;
    options.tool = c.tool;
    options.user = c.user;
    auto module = Open(w, err, options);
    EXPECT_EQ(module->fNewLayout, c.newLayout);
    // Old-layout minima of 199 and more are newer than this program.
    if (c.newLayout) {
      EXPECT_FALSE(err);
    }
  }
  // The new layout checks the class too: a text's file opened as a tool is refused.
  TModuleWriter w;
  TModuleFrontSpec spec;
  spec.docClass = 0;
  spec.minVersion = 250;
  spec.minVersionText = "1.0";
  WriteModuleFront(w, spec);
  bool err = false;
  TTestVersion::Options options;
  options.tool = true;
  auto module = Open(w, err, options);
  EXPECT_TRUE(module->fNewLayout);
  EXPECT_TRUE(err);
  EXPECT_EQ(module->fLoads, 0);
}

TEST_F(ProtoVersionTest, MinimumVersionTextsAndChecks) {
  struct Case {
    const char* text;
    int32_t want;
  };
  const Case texts[] = {{"13.1", 131}, {"13.1.2", 131}, {"13.10", 140}, {"13.", 130},
                        {"13", 130},   {"15", 150},     {"15.0", 150},  {"0.5", 5},
                        {"", 0},       {"14.x", 140}};
  for (const Case& c : texts) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseMinVersionText(c.text), c.want);
  }

  const int32_t code = ProgramVersionCode();
  ASSERT_GT(code, 0);
  const std::string ok = std::to_string(code / 10) + "." + std::to_string(code % 10);
  const std::string newer = std::to_string((code + 1) / 10) + "." + std::to_string((code + 1) % 10);
  struct Check {
    bool newLayout;
    std::string text;
    int32_t oldMin;
    bool refused;
  };
  // A one-number minimum of the next major version must not read as a tenth of it.
  const std::string nextMajor = std::to_string(code / 10 + 1);
  const Check checks[] = {{true, ok, 0, false}, {true, newer, 0, true}, {true, nextMajor, 0, true},
                          {false, "", code, false}, {false, "", code + 1, true},
                          // Minima past 16 bits must not wrap round to old ones.
                          {true, "3276.8", 0, true}, {true, "6553.7", 0, true}};
  for (const Check& c : checks) {
    SCOPED_TRACE(c.text + "/" + std::to_string(c.oldMin));
    TModuleWriter w;
    TModuleFrontSpec spec;
    spec.minVersion = c.newLayout ? 250 : c.oldMin;
    spec.minVersionText = c.text;
    WriteModuleFront(w, spec);
    bool err = false;
    fAlerts.fShown.clear();
    auto module = Open(w, err);
    EXPECT_EQ(err, c.refused);
    EXPECT_EQ(module->fLoads, c.refused ? 0 : 1);
    // Without the warn flag a refusal is quiet.
    EXPECT_TRUE(fAlerts.fShown.empty());
  }
}

TEST_F(ProtoVersionTest, TooNewModuleWarnsOnlyWhenAsked) {
  TModuleWriter w;
  TModuleFrontSpec spec;
  spec.minVersion = ProgramVersionCode() + 1;
  WriteModuleFront(w, spec);
  for (bool warn : {false, true}) {
    SCOPED_TRACE(warn);
    fAlerts.fShown.clear();
    bool err = false;
    TTestVersion::Options options;
    options.warn = warn;
    auto module = Open(w, err, options);
    EXPECT_TRUE(err);
    EXPECT_EQ(fAlerts.fShown.size(), warn ? 1u : 0u);
  }
}

TEST_F(ProtoVersionTest, InfoTextLengthLimits) {
  struct Case {
    int32_t length;
    bool refused;
  };
  const Case cases[] = {{0, false}, {32767, false}, {32768, true}, {-1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    TModuleWriter w;
    TModuleFrontSpec spec;
    spec.infoText = std::string(c.length > 0 && c.length <= 32767 ? c.length : 0, 'i');
    const int64_t at = WriteModuleFront(w, spec);
    w.Patch32(static_cast<size_t>(at), c.length);
    w.Bytes(std::string(40000, 'x'));
    bool err = false;
    auto module = Open(w, err);
    EXPECT_EQ(err, c.refused);
    if (!c.refused) {
      EXPECT_EQ(module->fInfoLength, c.length);
    }
  }
}

TEST_F(ProtoVersionTest, UserToolReadsNoInfoAndExtrasComeFirst) {
  TModuleWriter w;
  TModuleFrontSpec spec;
  spec.docClass = 4;
  spec.flags = 0x20;  // two extra values
  spec.extraValues = 2;
  spec.writeInfo = false;
  WriteModuleFront(w, spec);
  bool err = true;
  TTestVersion::Options options;
  options.user = true;
  auto module = Open(w, err, options);
  ASSERT_FALSE(err);
  EXPECT_EQ(module->GetModuleType(), kModuleTypeUserTool);
  EXPECT_EQ(module->fInfoText, nullptr);

  // A text with bit 5: both extras are skipped before the info text.
  TModuleWriter text;
  spec = TModuleFrontSpec();
  spec.flags = 0x20;
  spec.extraValues = 2;
  spec.infoText = "after extras";
  WriteModuleFront(text, spec);
  module = Open(text, err);
  ASSERT_FALSE(err);
  EXPECT_EQ(module->fInfoText->GetStr(0, 100), "after extras");
}

TEST_F(ProtoVersionTest, ReadsBookNamesAndVerseTable) {
  TModuleWriter w;
  WriteModuleFront(w, TModuleFrontSpec());
  w.Int32(2);
  WriteCountedField(w, "Genesis", 32);
  WriteCountedField(w, "Exodus", 32);
  WriteCountedField(w, "Gen", 8);
  WriteCountedField(w, "Exod", 8);
  WriteVerseTable(w, MakeVerseTableSpec({{3, 2}, {4}}));
  bool err = true;
  TTestVersion::Options options;
  options.readBooks = true;
  auto module = Open(w, err, options);
  ASSERT_FALSE(err);
  EXPECT_EQ(module->fNumBooks, 2);
  EXPECT_EQ(module->fBookNames->Get(2), "Exodus");
  EXPECT_EQ(module->fBookAbbrevs->Count(), 2);
  EXPECT_EQ(module->fBookAbbrevs->Get(1), "Gen");
  ASSERT_NE(module->fVsTable, nullptr);
  EXPECT_EQ(module->fVsTable->GetVerseCount(), 9);
}

TEST_F(ProtoVersionTest, DamagedModulesAreRefusedWithAnAlert) {
  TModuleWriter w;
  WriteModuleFront(w, TModuleFrontSpec());
  const size_t bookCount = w.Size();
  w.Int32(2);
  WriteCountedField(w, "Genesis", 32);
  WriteCountedField(w, "Exodus", 32);
  WriteCountedField(w, "Gen", 8);
  WriteCountedField(w, "Exod", 8);
  const TVerseTableOffsets table = WriteVerseTable(w, MakeVerseTableSpec({{3, 2}, {4}}));
  TTestVersion::Options options;
  options.readBooks = true;

  // Cut at several lengths: inside the name, the header, the info text, the
  // books and the verse table.
  for (size_t cut : {size_t{0}, size_t{100}, size_t{270}, size_t{302}, bookCount + 2, bookCount + 40,
                     static_cast<size_t>(table.chapterCount) + 2, w.Size() - 1}) {
    SCOPED_TRACE(cut);
    fAlerts.fShown.clear();
    bool err = false;
    auto module = Open(w, err, options, cut);
    EXPECT_TRUE(err);
    EXPECT_EQ(fAlerts.fShown.size(), 1u);
  }
  // Counts set to huge values.
  for (size_t at : {bookCount, static_cast<size_t>(table.bookCount), static_cast<size_t>(table.chapterCount)}) {
    for (int32_t huge : {0x7FFFFFFF, -2, 0x40000000}) {
      SCOPED_TRACE(std::to_string(at) + ":" + std::to_string(huge));
      TModuleWriter damaged = w;
      damaged.Patch32(at, huge);
      fAlerts.fShown.clear();
      bool err = false;
      auto module = Open(damaged, err, options);
      EXPECT_TRUE(err);
      EXPECT_EQ(fAlerts.fShown.size(), 1u);
    }
  }
}

TEST_F(ProtoVersionTest, ModuleNamesThatLeaveTheirFolderAreRefused) {
  struct Case {
    const char* name;
    bool usable;
  };
  const Case cases[] = {{"KJV", true},     {"NA28-T", true},  {"", false},     {"..", false},
                        {"a/b", false},    {"a\\b", false},   {"C:x", false},  {"x..y", false},
                        {"tab\tx", false}, {"12345678901234567890123456789012", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsSafeModuleName(c.name), c.usable);
  }
  TModuleWriter w;
  TModuleFrontSpec spec;
  spec.docName = "../../evil";
  WriteModuleFront(w, spec);
  bool err = false;
  auto module = Open(w, err);
  EXPECT_TRUE(err);
  EXPECT_EQ(module->fLoads, 0);
}

TEST_F(ProtoVersionTest, FolderInformationPrefersExtraInfo) {
  const std::filesystem::path folder = std::filesystem::path(fTemp.Path()) / "Mod";
  std::filesystem::create_directories(folder);
  auto plist = [](const std::filesystem::path& path, const char* value) {
    std::ofstream(path) << "<?xml version=\"1.0\"?><plist><dict><key>which</key><string>" << value
                        << "</string></dict></plist>";
  };
  TModuleWriter w;
  TModuleFrontSpec spec;
  spec.docClass = 10;
  WriteModuleFront(w, spec);
  bool err = true;
  auto module = Open(w, err, {}, SIZE_MAX, "Mod/TEST.qvt");
  ASSERT_FALSE(err);
  EXPECT_EQ(module->fInfoDict, nullptr);

  plist(folder / "Info.plist", "info");
  plist(folder / "ExtraInfo.plist", "extra");
  module = Open(w, err, {}, SIZE_MAX, "Mod/TEST.qvt");
  ASSERT_FALSE(err);
  ASSERT_NE(module->fInfoDict, nullptr);
  std::string which;
  EXPECT_TRUE(GetDictionaryStringOK(module->fInfoDict.get(), u"which", which));
  EXPECT_EQ(which, "extra");
}

}  // namespace
