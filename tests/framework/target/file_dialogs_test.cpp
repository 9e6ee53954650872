#include "framework/target/file_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "foundation/typed_arrays.h"
#include "platform/files/file.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

namespace {

std::u16string U(const std::string& s) { return UStrFromNativePath(s); }

// Answers each dialog with the next scripted choice (none left: cancelled).
class TScriptedDialogHost : public TFileDialogHost {
 public:
  struct Answer {
    std::vector<std::u16string> paths;
    bool bundle = false;
  };
  bool Run(const TFileDialogRequest& request, std::vector<std::u16string>& chosen,
           bool& bundleChosen) override {
    fRequests.push_back(request);
    if (fAnswers.empty()) return false;
    chosen = fAnswers.front().paths;
    bundleChosen = fAnswers.front().bundle;
    fAnswers.erase(fAnswers.begin());
    return true;
  }
  std::vector<Answer> fAnswers;
  std::vector<TFileDialogRequest> fRequests;
};

class FileDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fLists.fTexts[{140, 1}] = "OK";
    fLists.fTexts[{400, 3}] = "Where is %@?";
    fLists.fTexts[{7500, 17}] = "Please choose the file “%@”.";
    fLists.fTexts[{2000, 1}] = "Open %@";
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    SetAlertSink(&fAlerts);
    SetFileDialogHost(&fHost);
    LastOpenDialogFolder().clear();
    fRoot = fTemp.Path();
  }
  void TearDown() override {
    SetFileDialogHost(nullptr);
    SetAlertSink(nullptr);
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
    LastOpenDialogFolder().clear();
  }
  std::u16string MakeFile(const std::string& rel) {
    std::filesystem::create_directories(std::filesystem::path(fRoot + rel).parent_path());
    std::ofstream(fRoot + rel) << "x";
    return U(fRoot + rel);
  }
  std::u16string MakeFolder(const std::string& rel) {
    std::filesystem::create_directories(fRoot + rel);
    return U(fRoot + rel);
  }

  TTempFolder fTemp;
  std::string fRoot;
  TMapStrResource fLists;
  TRecordingAlertSink fAlerts;
  TScriptedDialogHost fHost;
};

TEST(FileDialogFiltersTest, FilterTextsByModeAndKind) {
  struct Case {
    int32_t mode;
    const char16_t* want;
  };
  const Case cases[] = {
      {3, u"Text files only (*.TXT)|*.TXT||"},
      {4, u"Text files only (*.TXT)|*.TXT|TLG DIR (*.DIR)|*.DIR||"},
      {5, u"HTML files only (*.HTML)|*.HTML|HTM files only (*.HTM)|*.HTM||"},
      {6, u"Highlight files only (*.hlt)|*.hlt||"},
      {8, u"JPG files only (*.JPG)|*.JPG|JPEG files only (*.JPEG)|*.JPEG|All files (*.*)|*.*||"},
      {10, u"PDF files only (*.PDF)|*.pdf|All files (*.*)|*.*||"},
      {9, u""},
      {0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(GetOpenDialogFilterText(c.mode), c.want);
  }

  // All types first (mode 1), or after all files (mode 7).
  const std::vector<TDialogFilter> one = ParseDialogFilter(GetOpenDialogFilterText(1));
  ASSERT_EQ(one.size(), 8u);
  EXPECT_EQ(one[0].fDescription, u"All Quorvandel Types");
  EXPECT_EQ(one[0].fPatterns.size(), 24u);
  EXPECT_EQ(one[0].fPatterns.front(), u"*.atext");
  EXPECT_EQ(one[6].fDescription, u"User Notes (*.qvn4)");
  EXPECT_EQ(one[6].fPatterns, std::vector<std::u16string>{u"*.qvn4"});
  EXPECT_EQ(one[7].fDescription, u"All Files (*.*)");
  const std::vector<TDialogFilter> seven = ParseDialogFilter(GetOpenDialogFilterText(7));
  ASSERT_EQ(seven.size(), 8u);
  EXPECT_EQ(seven[0].fPatterns, std::vector<std::u16string>{u"*.*"});
  EXPECT_EQ(seven[1].fDescription, u"All Quorvandel Types");
  EXPECT_TRUE(ParseDialogFilter(GetOpenDialogFilterText(9)).empty());

  std::u16string ext;
  EXPECT_EQ(GetSaveDialogFilterText(1, u"Notes.txt", ext),
            u"Text file (*.txt)|*.txt|All files (*.*)|*.*||");
  EXPECT_EQ(ext, u"*.txt");
  EXPECT_EQ(GetSaveDialogFilterText(2, u"x", ext), u"Jpeg File (*.jpg)|*.jpg|All files (*.*)|*.*||");
  EXPECT_EQ(ext, u"*.jpg");
  EXPECT_EQ(GetSaveDialogFilterText(13, u"x", ext),
            u"Quorvandel Workspace (*.quorva)|*.quorva|All files (*.*)|*.*||");
  EXPECT_EQ(ext, u"*.quorva");
  const std::vector<TDialogFilter> save = ParseDialogFilter(GetSaveDialogFilterText(1, u"a.txt", ext));
  ASSERT_EQ(save.size(), 2u);
  EXPECT_EQ(save[0].fPatterns, std::vector<std::u16string>{u"*.txt"});
}

TEST(FileDialogFiltersTest, BundleRuleOfTheOpenDialog) {
  TOpenDialogHookState hook;
  hook.Init();
  bool setName = false;
  std::u16string name;
  // Selecting a bundle puts its name into the file-name field.
  EXPECT_FALSE(hook.SelectionChanged(u"/m/Genesis.atext", true, setName, name));
  EXPECT_TRUE(setName);
  EXPECT_EQ(name, u"Genesis.atext");
  EXPECT_TRUE(hook.BundleSelected());
  // A plain folder clears the field, a file only the bundle flag.
  EXPECT_FALSE(hook.SelectionChanged(u"/m/sub", true, setName, name));
  EXPECT_TRUE(setName);
  EXPECT_EQ(name, u"");
  EXPECT_FALSE(hook.BundleSelected());
  EXPECT_FALSE(hook.SelectionChanged(u"/m/a.txt", false, setName, name));
  EXPECT_FALSE(setName);
  // Entering a bundle goes back and arms the automatic Open; the same
  // folder again changes nothing.
  EXPECT_FALSE(hook.FolderChanged(u"/m"));
  EXPECT_TRUE(hook.FolderChanged(u"/m/Genesis.atool"));
  EXPECT_TRUE(hook.OpenArmed());
  EXPECT_FALSE(hook.FolderChanged(u"/m/Genesis.atool"));
  EXPECT_TRUE(hook.SelectionChanged(u"/m/Genesis.atool", true, setName, name));
  EXPECT_FALSE(hook.OpenArmed());
  EXPECT_FALSE(hook.SelectionChanged(u"/m/Genesis.atool", true, setName, name));
}

TEST_F(FileDialogsTest, OpenDialogAddsEachChosenFile) {
  const std::u16string a = MakeFile("in/a.txt");
  const std::u16string b = MakeFile("in/b.txt");
  fHost.fAnswers = {{{a, b}}};
  TGetFileInfoMgr manager(16);
  for (int32_t t = 1; t <= 20; ++t) manager.AddFileType(t);
  EXPECT_EQ(manager.Types().Count(), 16);
  ASSERT_TRUE(manager.AskForFilesW(3, 1, 2000, u"texts"));
  ASSERT_EQ(fHost.fRequests.size(), 1u);
  const TFileDialogRequest& request = fHost.fRequests[0];
  EXPECT_EQ(request.fTitle, u"Open texts");
  EXPECT_TRUE(request.fMultiple);
  ASSERT_EQ(request.fFilters.size(), 1u);
  EXPECT_EQ(request.fFilters[0].fPatterns, std::vector<std::u16string>{u"*.TXT"});
  EXPECT_EQ(manager.GetFileCount(), 2);
  TFile* file = nullptr;
  EXPECT_FALSE(manager.GetFile(0, file));
  EXPECT_FALSE(manager.GetFile(3, file));
  ASSERT_TRUE(manager.GetFile(2, file));
  EXPECT_EQ(file->fName, u"b.txt");
  EXPECT_FALSE(file->fIsFolder);
  DisposeTFile(file);
  EXPECT_EQ(LastOpenDialogFolder(), U(fRoot + "in/"));

  // The next dialog starts where the last choice was; a cancel keeps it.
  TGetFileInfoMgr again(1);
  EXPECT_FALSE(again.AskForFilesW(3, 1, 2000, u""));
  EXPECT_EQ(fHost.fRequests.back().fInitialFolder, U(fRoot + "in/"));
  EXPECT_FALSE(fHost.fRequests.back().fMultiple);
  EXPECT_EQ(LastOpenDialogFolder(), U(fRoot + "in/"));
}

TEST_F(FileDialogsTest, ModuleBundleIsChosenAsOneFile) {
  const std::u16string bundle = MakeFolder("mods/Genesis.atext");
  MakeFile("mods/Genesis.atext/Genesis.atext");
  fHost.fAnswers = {{{bundle}, true}};
  TGetFileInfoMgr manager(1);
  ASSERT_TRUE(manager.AskForFilesW(1, 1, 2000, u""));
  ASSERT_EQ(manager.GetFileCount(), 1);
  TFile* file = nullptr;
  ASSERT_TRUE(manager.GetFile(1, file));
  EXPECT_TRUE(file->fIsFolder);
  EXPECT_EQ(file->fFolderPath, bundle);
  DisposeTFile(file);

  // A missing path ends the list with false.
  fHost.fAnswers = {{{U(fRoot + "gone.txt")}}};
  TGetFileInfoMgr missing(1);
  EXPECT_FALSE(missing.AskForFilesW(3, 1, 2000, u""));
  EXPECT_EQ(missing.GetFileCount(), 0);
}

TEST_F(FileDialogsTest, NamedFileRepeatsUntilTheRightName) {
  const std::u16string wrong = MakeFile("x/Other.dat");
  const std::u16string right = MakeFile("x/Lexicon.dat");
  fHost.fAnswers = {{{wrong}}, {{right}}};
  std::u16string name = u"Lexicon.idx";
  TFile* file = nullptr;
  ASSERT_TRUE(AskForNamedFile(name, u"the lexicon", 1, 0, 3, 3, 400, file));
  EXPECT_EQ(name, u"Lexicon");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(IsTFileOpen(file));
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fAlerts.fShown[0].fText, u"Please choose the file “Lexicon.idx”.");
  EXPECT_EQ(fHost.fRequests[0].fTitle, u"Where is the lexicon?");
  CloseTFile(file, false);
  DisposeTFile(file);

  // A cancel ends the search with false.
  fHost.fAnswers.clear();
  EXPECT_FALSE(AskForNamedFile(name, u"", 1, 0, 3, 3, 400, file));
  EXPECT_EQ(file, nullptr);

  // Inside a bundle, the bundle's file of its own name is opened.
  const std::u16string bundle = MakeFolder("y/Lexicon.atool");
  MakeFile("y/Lexicon.atool/Lexicon.atool");
  fHost.fAnswers = {{{bundle}, true}};
  name = u"Lexicon";
  ASSERT_TRUE(AskForNamedFile(name, u"", 2, 0, 1, 3, 400, file));
  EXPECT_FALSE(file->fIsFolder);
  EXPECT_EQ(TFileFullPath(file), bundle + u"/Lexicon.atool");
  CloseTFile(file, false);
  DisposeTFile(file);
}

TEST_F(FileDialogsTest, SaveDialogRemembersItsFolder) {
  const std::u16string target = U(fRoot + "out/Notes.txt");
  MakeFolder("out");
  fHost.fAnswers = {{{target}}};
  TSaveFileInfoMgr manager(nullptr);
  TFile* file = nullptr;
  ASSERT_TRUE(manager.AskForFile("", "Notes.txt", 2000, 1, 1, false, file));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->fName, u"Notes.txt");
  EXPECT_EQ(fHost.fRequests[0].fDefaultExtension, u"*.txt");
  EXPECT_EQ(fHost.fRequests[0].fProposedName, u"Notes.txt");
  EXPECT_EQ(LastSaveDialogFolder(), U(fRoot + "out/"));
  EXPECT_TRUE(manager.fResult);
  DisposeTFile(file);

  EXPECT_FALSE(manager.AskForFile("", "b.txt", 2000, 1, 1, false, file));
  EXPECT_EQ(fHost.fRequests.back().fInitialFolder, U(fRoot + "out/"));
}

}  // namespace
