// Installing a content file: its library folder, the copy, the refusal of an
// installed module and the registration.

#include "app/sessions/module_install.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/core/proto_prog.h"
#include "app/sessions/window_closing.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"
#include "platform/services/alerts.h"
#include "settings/records/display_rec.h"
#include "support/bible_text_writer.h"
#include "support/recording_alert_sink.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

fs::path gRoot;
std::vector<std::u16string> gRegistered;
std::vector<std::pair<int16_t, std::string>> gRefreshed;
bool gRegisterWorks = true;

class ModuleInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gRoot = fs::path(fTemp.Path());
    for (const char* sub : {"Texts", "Tools", "Notes", "UserTools", "Data", "Downloads"}) fs::create_directories(gRoot / sub);
    gRegistered.clear();
    gRefreshed.clear();
    gRegisterWorks = true;
    gModuleInstallHooks.folderOf = [](EModuleDestination d) -> std::u16string {
      const char* sub = d == EModuleDestination::kTexts       ? "Texts"
                        : d == EModuleDestination::kTools     ? "Tools"
                        : d == EModuleDestination::kUserNotes ? "Notes"
                        : d == EModuleDestination::kUserTools ? "UserTools"
                                                              : "Data";
      return UStrFromNativePath((gRoot / sub).string() + "/");
    };
    gModuleInstallHooks.registerOther = [](const TContentFileFacts&, const std::u16string& path) {
      gRegistered.push_back(path);
      return gRegisterWorks;
    };
    gModuleInstallHooks.refreshLibrary = [](int16_t kind, const std::string& name) {
      gRefreshed.emplace_back(kind, name);
    };
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    gModuleInstallHooks = TModuleInstallHooks{};
  }
  static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static std::u16string U(const fs::path& path) { return UStrFromNativePath(path.string()); }

  TTempFolder fTemp;
  TRecordingAlertSink fAlerts;
};

TContentFileFacts Facts(int16_t kind, int16_t docClass, int16_t userType, const char* name) {
  TContentFileFacts f;
  f.fKind = kind;
  f.fDocClass = docClass;
  f.fUserFileType = userType;
  f.fName = name;
  return f;
}

TEST(ModuleDestinations, ByKindDocClassAndUserFileType) {
  struct Case {
    const char* what;
    TContentFileFacts facts;
    EModuleDestination want;
  };
  const Case cases[] = {
      {"syntax data", Facts(9, 0, 0, "x"), EModuleDestination::kData},
      {"word map", Facts(22, 1, 0, "x"), EModuleDestination::kData},
      {"further data", Facts(0, 20, 0, "x"), EModuleDestination::kData},
      {"text", Facts(0, 0, 0, "x"), EModuleDestination::kTexts},
      {"text in its folder", Facts(0, 10, 0, "x"), EModuleDestination::kTexts},
      {"parallel", Facts(0, 3, 0, "x"), EModuleDestination::kTools},
      {"tool in its folder", Facts(0, 11, 0, "x"), EModuleDestination::kTools},
      {"user notes", Facts(0, 4, 30, "x"), EModuleDestination::kUserNotes},
      {"user tool", Facts(0, 4, 16, "x"), EModuleDestination::kUserTools},
      {"unknown class", Facts(0, 7, 0, "x"), EModuleDestination::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ModuleDestination(c.facts), c.want);
  }
}

TEST_F(ModuleInstallTest, ANotesFileIsCopiedIntoTheNotesFolderAndRegistered) {
  const fs::path source = gRoot / "Downloads" / "Journal.qvn4";
  Write(source, "notes");
  std::string problem;
  ASSERT_TRUE(InstallModuleFile(U(source), Facts(0, 4, 30, "Journal"), problem)) << problem;
  EXPECT_EQ(Read(gRoot / "Notes" / "Journal.qvn4"), "notes");
  EXPECT_TRUE(fs::exists(source));  // the chosen file stays where it was
  EXPECT_EQ(gRegistered, (std::vector<std::u16string>{u"Journal.qvn4"}));
  EXPECT_EQ(gRefreshed, (std::vector<std::pair<int16_t, std::string>>{{12, "Journal"}}));
}

TEST_F(ModuleInstallTest, AnOlderSourceIsNotCopiedAgainButIsRegistered) {
  const fs::path source = gRoot / "Downloads" / "Lexicon.amytool";
  const fs::path installed = gRoot / "UserTools" / "Lexicon.amytool";
  Write(source, "old");
  Write(installed, "newer");
  fs::last_write_time(source, fs::last_write_time(installed) - std::chrono::hours(1));
  std::string problem;
  ASSERT_TRUE(InstallModuleFile(U(source), Facts(0, 4, 16, "Lexicon"), problem));
  EXPECT_EQ(Read(installed), "newer");
  EXPECT_EQ(gRegistered.size(), 1u);
  EXPECT_EQ(gRefreshed, (std::vector<std::pair<int16_t, std::string>>{{17, "Lexicon"}}));

  // A newer source replaces the installed copy.
  fs::last_write_time(source, fs::last_write_time(installed) + std::chrono::hours(1));
  ASSERT_TRUE(InstallModuleFile(U(source), Facts(0, 4, 16, "Lexicon"), problem));
  EXPECT_EQ(Read(installed), "old");
}

TEST_F(ModuleInstallTest, AFolderModuleIsInstalledWholeAndStoredByItsFolder) {
  const fs::path folder = gRoot / "Downloads" / "Commentary";
  fs::create_directories(folder);
  Write(folder / "Commentary.atool", "tool");
  Write(folder / "Commentary.index", "index");
  std::string problem;
  ASSERT_TRUE(InstallModuleFile(U(folder / "Commentary.atool"), Facts(0, 11, 0, "Commentary"), problem)) << problem;
  EXPECT_EQ(Read(gRoot / "Tools" / "Commentary" / "Commentary.index"), "index");
  EXPECT_EQ(gRegistered, (std::vector<std::u16string>{u"Commentary/Commentary.atool"}));
  EXPECT_EQ(gRefreshed.front().first, 4);  // tools refresh the library's lists
}

TEST_F(ModuleInstallTest, AnInstalledTextDropsCachedTextFactsAndOtherModulesDoNot) {
  static int forgotten = 0;
  forgotten = 0;
  gLibraryRefreshHooks.forgetTextData = [] { ++forgotten; };
  Write(gRoot / "Downloads" / "Journal.qvn4", "notes");
  Write(gRoot / "Downloads" / "Bible.qvn2", "text");
  std::string problem;
  ASSERT_TRUE(InstallModuleFile(U(gRoot / "Downloads" / "Journal.qvn4"), Facts(0, 4, 30, "Journal"), problem));
  EXPECT_EQ(forgotten, 0);
  ASSERT_TRUE(InstallModuleFile(U(gRoot / "Downloads" / "Bible.qvn2"), Facts(0, 0, 0, "Bible"), problem)) << problem;
  EXPECT_EQ(forgotten, 1);
  gLibraryRefreshHooks.forgetTextData = nullptr;
}

TEST_F(ModuleInstallTest, FailuresLeaveTheLibraryAsItWas) {
  std::string problem;
  EXPECT_FALSE(InstallModuleFile(U(gRoot / "Downloads" / "Missing.qvn4"), Facts(0, 4, 30, "Missing"), problem));
  EXPECT_FALSE(fs::exists(gRoot / "Notes" / "Missing.qvn4"));
  EXPECT_TRUE(gRegistered.empty());

  Write(gRoot / "Downloads" / "Odd.bin", "?");
  EXPECT_FALSE(InstallModuleFile(U(gRoot / "Downloads" / "Odd.bin"), Facts(0, 7, 0, "Odd"), problem));

  gRegisterWorks = false;
  Write(gRoot / "Downloads" / "Plan.qvn4", "p");
  EXPECT_FALSE(InstallModuleFile(U(gRoot / "Downloads" / "Plan.qvn4"), Facts(0, 4, 30, "Plan"), problem));
  EXPECT_TRUE(gRefreshed.empty());  // the library is not told of what failed
}

TEST_F(ModuleInstallTest, AnInstalledModuleIsRefusedWithAnAlertNamingIt) {
  gModuleInstallHooks.isInstalled = [](int16_t docClass, const std::string& name) {
    return docClass == 0 && name == "KJV";
  };
  EXPECT_TRUE(IsModuleInstalled(Facts(0, 0, 0, "KJV"), true));
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_FALSE(IsModuleInstalled(Facts(0, 0, 0, "NASB"), true));
  EXPECT_FALSE(IsModuleInstalled(Facts(0, 1, 0, "KJV"), true));
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
}

std::vector<std::pair<int16_t, bool>> gReleased;

TEST(ReleaseUserFile, EachTypeIsGivenUpByWhatHoldsIt) {
  gReleased.clear();
  gModuleInstallHooks.releaseHighlightFile = [](const std::u16string&) {
    gReleased.emplace_back(14, false);
    return false;  // the current highlight file cannot go now
  };
  gModuleInstallHooks.releaseLibraryFile = [](int16_t kind, const std::u16string&, bool close) {
    gReleased.emplace_back(kind, close);
    return kind != 20;
  };
  struct Case {
    int16_t type;
    bool close;
    bool answer;
    std::vector<std::pair<int16_t, bool>> asked;
  };
  const Case cases[] = {
      {14, true, false, {{14, false}}}, {15, true, true, {{10, true}}},  {30, false, true, {{10, false}}},
      {16, true, true, {{11, true}}},   {17, true, true, {{11, true}}},  {20, true, false, {{20, true}}},
      {21, false, true, {{21, false}}}, {13, true, true, {}},  // sessions are held by nothing
  };
  TProtoProg prog;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    gReleased.clear();
    EXPECT_EQ(prog.ReleaseUserFile(u"/home/u/file", c.type, c.close), c.answer);
    EXPECT_EQ(gReleased, c.asked);
  }
  // Without the layers that hold them, nothing holds a file.
  gModuleInstallHooks = TModuleInstallHooks{};
  EXPECT_TRUE(prog.ReleaseUserFile(u"/home/u/file", 14, true));
  EXPECT_TRUE(prog.ReleaseUserFile(u"/home/u/file", 16, true));
}

TEST(HandleChosenFile, ANameIsKnownOnlyForAcceptedTypesAndNeverWhenExcluded) {
  TSortedStringArray texts;
  texts.Add("KJV");
  TSortedStringArray userTools;
  userTools.Add("My Lexicon");
  SetModuleNameList(kTextModuleKind, &texts);
  SetModuleNameList(kUserToolModuleKind, &userTools);
  gModuleInstallHooks.isMapDatabaseName = [](const std::string& name) { return name == "Jerusalem"; };
  const int32_t accepted[] = {16, 17};
  struct Case {
    int32_t type;
    const char16_t* name;
    const char16_t* excluded;
    bool known;
  };
  const Case cases[] = {
      {16, u"KJV", u"", true},          {17, u"My Lexicon", u"", true},
      {16, u"Jerusalem", u"", true},    {16, u"Fresh Name", u"", false},
      {16, u"KJV", u"KJV", false},      // the name being replaced is free
      {30, u"Fresh Name", u"", true},  // a type the dialog does not take: left as known
  };
  TProtoProg prog;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    bool known = false;
    prog.HandleChosenFile(c.type, c.name, known, accepted, 2, c.excluded);
    EXPECT_EQ(known, c.known);
  }
  SetModuleNameList(kTextModuleKind, nullptr);
  SetModuleNameList(kUserToolModuleKind, nullptr);
  gModuleInstallHooks = TModuleInstallHooks{};
}

}  // namespace

namespace {

// A text module in the program's current file form: its header names it and
// its class, and it goes to the texts folder.
TEST(ContentFileFacts, ATextModuleFileIsReadByItsHeader) {
  TTempFolder temp;
  const std::string path = temp.Path() + "Sample.qvn2";
  fs::rename(WriteBibleSizedText(temp.Path(), "Sample", 2000), path);
  TContentFileFacts facts;
  std::unique_ptr<TVersionInfoRec> header;
  ASSERT_TRUE(ReadContentFileFacts(UStrFromNativePath(path), facts, header));
  EXPECT_EQ(facts.fKind, 0);
  EXPECT_EQ(facts.fDocClass, 0);
  EXPECT_EQ(facts.fName, "Sample");
  EXPECT_EQ(ModuleDestination(facts), EModuleDestination::kTexts);
}

}  // namespace
