// The Library's export of bibliography entries (all tools under a progress
// window, or only the selected ones), a failed or cancelled export, the
// workspace record, and the notes check's repair log with the debug log put
// back as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/target/file_dialogs.h"
#include "library/library_commands.h"
#include "library/library_export.h"
#include "library/library_hidden.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "library/library_window.h"
#include "modules/entry/module_entry.h"
#include "modules/entry/user_notes_entry.h"
#include "modules/notes/notes_file.h"
#include "modules/notes/notes_merge.h"
#include "modules/notes/user_notes.h"
#include "modules/tools/loaded_modules.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/text/string_lists.h"
#include "support/module_writer.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "windows/tools/bibliography.h"

namespace {

namespace fs = std::filesystem;

std::string ExportFileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Steps shown per progress window; a cancel after the given step.
struct TExportProgressLog {
  int32_t windows = 0;
  std::vector<std::pair<int32_t, int32_t>> steps;
  int32_t cancelAt = 0;
};
TExportProgressLog gExportProgress;

class TRecordedExportProgress : public TLibraryExportProgress {
 public:
  bool ShowProgressOK(int32_t done, int32_t total) override {
    gExportProgress.steps.emplace_back(done, total);
    return gExportProgress.cancelAt == 0 || done < gExportProgress.cancelAt;
  }
};
std::unique_ptr<TLibraryExportProgress> MakeRecordedExportProgress() {
  ++gExportProgress.windows;
  return std::make_unique<TRecordedExportProgress>();
}

// The save dialog answers with a path, or cancels when it is empty.
class TExportDialogHost : public TFileDialogHost {
 public:
  bool Run(const TFileDialogRequest& request, std::vector<std::u16string>& chosen, bool& bundleChosen) override {
    fProposed = request.fProposedName;
    bundleChosen = false;
    if (fAnswer.empty()) return false;
    chosen.push_back(fAnswer);
    return true;
  }
  std::u16string fAnswer;
  std::u16string fProposed;
};

TOrganizeNode* ExportRow(TLibraryTree* tree, const std::u16string& name, bool divider = false) {
  return new TOrganizeNode(tree, kToolsSection, 0, 0, name, false, divider, false, false);
}

const char kThayerRecord[] = "TY  - BOOK\r\nST  - Thayer\r\nT1  - Lexicon\r\nER  - ";
const char kBDAGRecord[] = "TY  - BOOK\r\nST  - BDAG\r\nT1  - Greek Lexicon\r\nER  - ";
const char kAbbottRecord[] = "TY  - JOUR\r\nST  - Abbott\r\nAU  - Abbott, G.\r\nER  - ";

class LibraryExportTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    SetAlertSink(&fAlerts);
    fSavedHidden = gHiddenLibraryActive;
    gHiddenLibraryActive = true;
    fSavedMaker = gLibraryExportProgressMaker;
    gLibraryExportProgressMaker = &MakeRecordedExportProgress;
    gExportProgress = TExportProgressLog{};
    fSavedBibliography = gBibliography;
    fBibliography = std::make_unique<TBibliography>(false);
    fBibliography->SetTexts(
        "1\t3\r"
        "Thayer\tBOOK\t<title>Lexicon\r"
        "BDAG\tBOOK\t<title>Greek Lexicon\r"
        "Abbott\tJOURNAL\t<author>Abbott, G.",
        "");
    gBibliography = fBibliography.get();
    fSavedHost = GetFileDialogHost();
    SetFileDialogHost(&fHost);

    fDoc = std::make_unique<TOrganizeDoc>(nullptr, true);
    TLibraryTree* t = fDoc->fTree.get();
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
      delete t->fSections[s - 1];
      auto* root = new TOrganizeNode(t, s, 0, 0, u"Section", true, false, true, false);
      root->fFolderRec->isOpen = true;
      t->fSections[s - 1] = root;
    }
    TOrganizeNode* tools = fDoc->SectionRoot(kToolsSection);
    tools->Add(fThayer = ExportRow(t, u"Thayer"));
    fLexicons = new TOrganizeNode(t, kToolsSection, 0, 0, u"Lexicons", true, false, false, false);
    fLexicons->fFolderRec->isOpen = false;
    tools->Add(fLexicons);
    fLexicons->Add(fBDAG = ExportRow(t, u"BDAG"));
    fLexicons->Add(ExportRow(t, u"", true));
    tools->Add(fAbbott = ExportRow(t, u"Abbott"));
    fOut = fPath.Path() + "export.txt";
  }
  void TearDown() override {
    fDoc.reset();
    SetFileDialogHost(fSavedHost);
    gBibliography = fSavedBibliography;
    gLibraryExportProgressMaker = fSavedMaker;
    gHiddenLibraryActive = fSavedHidden;
    SetAlertSink(nullptr);
    ShippedStringListsTest::TearDown();
  }
  // The export through the save dialog into fOut.
  void ExportThroughDialog() {
    fHost.fAnswer = AnsiToUStr(fOut);
    fDoc->DoLibraryCommand(kLibExportCode);
  }

  // Public: the case tables name the rows.
 public:
  TTempPathOverride fPath;
  TRecordingAlertSink fAlerts;
  TExportDialogHost fHost;
  TFileDialogHost* fSavedHost = nullptr;
  bool fSavedHidden = false;
  TLibraryExportProgressMaker fSavedMaker = nullptr;
  TBibliography* fSavedBibliography = nullptr;
  std::unique_ptr<TBibliography> fBibliography;
  std::unique_ptr<TOrganizeDoc> fDoc;
  TOrganizeNode *fThayer = nullptr, *fLexicons = nullptr, *fBDAG = nullptr, *fAbbott = nullptr;
  std::string fOut;
};

}  // namespace

TEST_F(LibraryExportTest, NothingSelectedExportsEveryToolFolderByFolderUnderAProgressWindow) {
  ExportThroughDialog();
  EXPECT_EQ(fHost.fProposed, u"Library Bibliography.txt");
  EXPECT_EQ(ExportFileText(fOut), std::string(kThayerRecord) + "\r\n" + kBDAGRecord + "\r\n" + kAbbottRecord);
  EXPECT_EQ(gExportProgress.windows, 1);
  EXPECT_EQ(gExportProgress.steps, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {2, 3}, {3, 3}}));
  EXPECT_TRUE(fAlerts.TakeAsciiTexts().empty());
}

TEST_F(LibraryExportTest, SelectedToolsAndSelectedFoldersExportOnlyTheirsWithoutAProgressWindow) {
  struct Case {
    const char* what;
    std::vector<TOrganizeNode* LibraryExportTest::*> selected;
    std::string want;
  };
  using T = LibraryExportTest;
  const Case cases[] = {
      {"two tools", {&T::fThayer, &T::fAbbott}, std::string(kThayerRecord) + "\r\n" + kAbbottRecord},
      {"a closed folder", {&T::fLexicons}, kBDAGRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeselectAll(fDoc->MakeFrame(), 0);
    for (auto member : c.selected) (this->*member)->fSelected = true;
    gExportProgress = TExportProgressLog{};
    ExportThroughDialog();
    EXPECT_EQ(ExportFileText(fOut), c.want);
    EXPECT_EQ(gExportProgress.windows, 0);
  }
}

TEST_F(LibraryExportTest, ACancelledExportIsSilentAndAFailedOneIsReportedBothLeavingTheFileAsItWas) {
  { std::ofstream(fOut, std::ios::binary) << "earlier export"; }
  gExportProgress.cancelAt = 2;
  ExportThroughDialog();
  EXPECT_TRUE(fDoc->fExportCancelled);
  EXPECT_EQ(ExportFileText(fOut), "earlier export");
  EXPECT_TRUE(fAlerts.TakeAsciiTexts().empty()) << "a cancel is not reported";

  // Without a bibliography the export cannot be made.
  gExportProgress.cancelAt = 0;
  gBibliography = nullptr;
  ExportThroughDialog();
  EXPECT_EQ(ExportFileText(fOut), "earlier export");
  const std::vector<std::string> alerts = fAlerts.TakeAsciiTexts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].find("export.txt"), std::string::npos) << alerts[0];

  // A cancelled dialog exports nothing and makes no file.
  fs::remove(fOut);
  fHost.fAnswer.clear();
  fDoc->DoLibraryCommand(kLibExportCode);
  EXPECT_FALSE(fs::exists(fOut));
  EXPECT_TRUE(fAlerts.TakeAsciiTexts().empty());
}

TEST_F(LibraryExportTest, TheWorkspaceRecordIsTheNumber21Alone) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    const std::string path = fPath.Path() + (swap ? "swapped.ws" : "plain.ws");
    { std::ofstream(path, std::ios::binary); }
    TFile file;
    InitTFile(&file, AnsiToUStr(path));
    bool error = false;
    OpenTFile(&file, error);
    ASSERT_FALSE(error);
    SetTFileSwap(&file, swap);
    fDoc->SaveToWorkspace(&file, error);
    CloseTFile(&file, true);
    EXPECT_FALSE(error);
    const std::string bytes = ExportFileText(path);
    EXPECT_EQ(bytes, swap ? std::string("\0\0\0\x15", 4) : std::string("\x15\0\0\0", 4));
  }
}

TEST_F(LibraryExportTest, TheNotesCheckLogsIntoItsRepairLogAndPutsTheDebugLogBack) {
  const std::string logName = RepairLogFileName("My Notes");
  EXPECT_TRUE(std::regex_match(logName, std::regex("My Notes Repair-Log-[0-9]{8}-[0-9]{4}-[0-9]{2}\\.txt")))
      << logName;

  const std::string notesPath = fPath.Path() + "My Notes.zazorovo";
  {
    const std::vector<uint8_t> bytes = WriteNotesImage(NotesFileImage{});
    std::ofstream(notesPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
  }
  // Notes read from their file, as the program opens them.
  const auto openNotes = [&] {
    TProtoUserNotes* notes = nullptr;
    bool error = false;
    OpenUserNotesFromFile(OpenModuleTestFile(notesPath), notes, error);
    EXPECT_FALSE(error);
    return notes;
  };
  TLoadedModulesList loaded(5);
  loaded.AddModule(openNotes());
  TLoadedModulesList* savedLoaded = GetLoadedModulesList(5);
  SetLoadedModulesList(5, &loaded);
  static std::string archive;
  archive = fPath.Path() + "Archive";
  const TNotesArchiveFolderProc savedArchive = gNotesArchiveFolderHook;
  gNotesArchiveFolderHook = [] { return archive; };

  struct Case {
    const char* what;
    bool logOn;
  };
  for (const Case& c : {Case{"debug log on", true}, Case{"debug log off", false}}) {
    SCOPED_TRACE(c.what);
    // The check reads the file again after the repair; each round starts loaded.
    if (loaded.GetCount() == 0) loaded.AddModule(openNotes());
    ASSERT_NE(dynamic_cast<TNewUserNotes*>(GetUserNotesModule("My Notes", 0)), nullptr);
    const std::string ownLog = fPath.Path() + "own-debug-log.txt";
    const std::string before = SwapDebugLogPath(c.logOn ? ownLog : std::string());
    TOrganizeNode entry(fDoc->fTree.get(), kUserFilesSection, kUserNotesSubKind, 0, u"My Notes", false, false, false,
                        false);
    ValidateRepairUserNote(&entry);
    EXPECT_EQ(IsDebugLogOn(), c.logOn);
    EXPECT_EQ(GetDebugLogPath(), c.logOn ? ownLog : std::string());
    SwapDebugLogPath(before);

    const std::string repairLog = ExportFileText(fPath.Path() + "Quorvandel Logs/" + logName);
    EXPECT_NE(repairLog.find("Repair Log File\r\n"), std::string::npos);
    EXPECT_NE(repairLog.find("**********  ValidateRepairUserNote begin  **********"), std::string::npos);
    EXPECT_EQ(ExportFileText(ownLog).find("ValidateRepairUserNote"), std::string::npos)
        << "the check's lines go to the repair log only";
  }
  gNotesArchiveFolderHook = savedArchive;
  SetLoadedModulesList(5, savedLoaded);
}
