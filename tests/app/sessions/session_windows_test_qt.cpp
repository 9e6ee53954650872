// Sessions of real workspace windows: written, read back, their links, the
// module reset through the temporary session and the automatic backups.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "app/core/proto_prog.h"
#include "app/menus/session_backups.h"
#include "app/core/app_core.h"
#include "app/sessions/session_commands.h"
#include "app/sessions/session_reopen.h"
#include "app/wiring/program_settings_lists.h"
#include "foundation/string_arrays.h"
#include "framework/target/target_window.h"
#include "framework/target/toolbar.h"
#include "app/sessions/session_records.h"
#include "app/sessions/session_save.h"
#include "app/sessions/window_closing.h"
#include "app/sessions/app_workspace_fixture.h"
#include "documents/zones/workspace_section.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"
#include "foundation/text_convert.h"

namespace {

// A tab document that is an entry document, so that it carries links.
class TEntryTabDoc : public TTabDoc {
 public:
  using TTabDoc::TTabDoc;
  bool IsEntryDoc() override { return true; }
};

// A map whose dependent windows may not close.
class TRefusingMapDoc : public TTabDoc {
 public:
  using TTabDoc::TTabDoc;
  bool CloseDependentsOK() override { return false; }
};

std::map<TDocument*, int64_t> gIds;
std::map<TDocument*, std::vector<TDocument*>> gTies;

class TSessionTestProg : public TAppWorkspaceProg {
 public:
  void FillSessionBackupMenu() override { ++fBackupMenus; }
  int fBackupMenus = 0;
};

std::string Int32LE(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}
std::string Int64LE(int64_t v) {
  return Int32LE(static_cast<int32_t>(v & 0xFFFFFFFF)) + Int32LE(static_cast<int32_t>(v >> 32));
}

int32_t gReleasedMask = 0;

class SessionWindowsTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    gApplication = &fProg;
    ClearSessionDocumentTables();
    gWorkspaceDocumentRecords = TWorkspaceDocumentRecords{};
    InstallSessionDocumentRecords();
    // Kinds 5, 7 and 10 write their code, their name's length and its units.
    for (int16_t kind : {5, 7, 10}) {
      SetSessionDocumentWriter(kind, [](TDocument* d, TByteBuffer& b, int32_t& pos, bool swap, bool&) {
        const std::u16string& name = d->GetName();
        b.SetSize(pos + 8 + 2 * static_cast<int32_t>(name.size()));
        BufPutInt32(&b, d->GetDocKind(), swap, pos);
        BufPutInt32(&b, static_cast<int32_t>(name.size()), swap, pos);
        for (char16_t u : name) BufPutInt16(&b, static_cast<int16_t>(u), swap, pos);
      });
      SetSessionDocumentOpener(kind, [this](int32_t code, TByteBuffer& b, int32_t& pos, bool swap,
                                            const TSessionOpenRequest& request, bool& ok, TDocument*& made) {
        if (b.GetSize() - pos < 8) return false;
        pos += 4;
        const int32_t length = b.GetInt32(pos, swap);
        pos += 4;
        if (length < 0 || length > (b.GetSize() - pos) / 2) return false;
        std::u16string name;
        for (int32_t i = 0; i < length; ++i) name += static_cast<char16_t>(b.GetInt16(pos + 2 * i, swap));
        pos += 2 * length;
        if (request.fMode == ESessionOpenMode::kSkip) return true;
        fOpened.push_back(request.fMode);
        if (name == u"Gone") return false;  // its module was removed
        if (name == u"Future") {
          ok = false;
          return true;
        }
        auto* d = new TEntryTabDoc(request.fInto->fForcedZone, static_cast<int16_t>(code), name);
        d->ResetMenuFlags(false);
        if (!request.fInto->AddDocument(d)) return false;
        made = d;
        return true;
      });
    }
    gIds.clear();
    gTies.clear();
    gSessionLinkHooks.linkId = [](TDocument* d) {
      auto found = gIds.find(d);
      return found != gIds.end() ? found->second : int64_t{0};
    };
    gSessionLinkHooks.tiedDocuments = [](TDocument* d, std::vector<TDocument*>& tied) { tied = gTies[d]; };
    gSessionLinkHooks.tie = [](TDocument* a, TDocument* b) { gTies[a].push_back(b); };
    gReleasedMask = 0;
    gReleaseModuleCachesHook = [](int32_t mask) { gReleasedMask = mask; };
    fSavedStrings = gInternalStrResource;
    fStrings.fTexts[{10451, 36}] = "Backups";
    fStrings.fTexts[{10451, 37}] = "Session Backup %@";
    gInternalStrResource = &fStrings;
    fFolder = new TFile;
    fFolder->fIsFolder = true;
    InitTFile(fFolder, UStrFromNativePath(fDir.string() + "/"));
  }
  void TearDown() override {
    fProg.FreeAllWindows();
    gApplication = &fApp;
    DisposeTFile(fFolder);
    gInternalStrResource = fSavedStrings;
    gSessionLinkHooks = TSessionLinkHooks{};
    gReleaseModuleCachesHook = nullptr;
    ClearSessionDocumentTables();
    gWorkspaceDocumentRecords = TWorkspaceDocumentRecords{};
    WorkspaceTest::TearDown();
  }
  TEntryTabDoc* AddEntry(TWorkspace* w, TZone* zone, int16_t kind, const std::u16string& name) {
    return AddTabDocument<TEntryTabDoc>(w, zone, kind, name);
  }
  TZone* EntryZone(TWorkspace* w, std::initializer_list<const char16_t*> names) {
    TEntryTabDoc* first = AddEntry(w, nullptr, 5, *names.begin());
    TZone* zone = GetDocumentZone(first);
    for (auto it = names.begin() + 1; it != names.end(); ++it) AddEntry(w, zone, 5, *it);
    w->ResizeContent(false);
    return zone;
  }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(fDir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void CloseEverything() {
    while (fProg.fWindows.Count() > 0) {
      TWindow* w = fProg.fWindows.GetWindow(1);
      w->fClosing = true;
      delete w;
    }
  }
  std::vector<std::u16string> ZoneNames() {
    std::vector<std::u16string> all;
    for (int32_t i = fProg.fWindows.Count(); i >= 1; --i) {
      TWindow* w = fProg.fWindows.GetWindow(i);
      for (int32_t z = 1; TZone* zone = GetWorkspaceZone(w, z); ++z) all.push_back(Names(zone));
    }
    std::sort(all.begin(), all.end());
    return all;
  }

  TSessionTestProg fProg;
  TMapStrResource fStrings;
  TProtoStrResource* fSavedStrings = nullptr;
  TFile* fFolder = nullptr;
  std::vector<ESessionOpenMode> fOpened;
};

TEST_F(SessionWindowsTest, WindowsComeBackWithTheirZonesTabsAndLinks) {
  TWorkspace* study = NewWorkspace();
  TZone* books = EntryZone(study, {u"Genesis", u"Exodus", u"Leviticus"});
  TZone* psalms = EntryZone(study, {u"Psalms"});
  study->SelectDocument(books->GetDocument(2), true, true);
  TWorkspace* other = NewWorkspace();
  EntryZone(other, {u"Job"});
  TDocument* genesis = books->GetDocument(1);
  TDocument* ps = psalms->GetDocument(1);
  TDocument* job = GetWorkspaceZone(other, 1)->GetDocument(1);
  gIds = {{genesis, 0x1122334455667788LL}, {ps, 2}, {job, 3}};
  gTies[genesis] = {ps, job};
  study->fChanged = true;

  bool error = false;
  TFile* file = fProg.SaveSessionFileIn(u"Session", fFolder, error);
  ASSERT_FALSE(error);
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(study->IsChanged());  // a written window counts as unchanged
  const std::string bytes = ReadFile("Session.quorva");
  EXPECT_EQ(bytes.substr(0, 4), Int32LE(-1));
  // The end marker and both links, little-endian, close the file.
  const std::string links = Int32LE(0x7FFFFFFF) + Int64LE(0x1122334455667788LL) + Int64LE(2) +
                            Int64LE(0x1122334455667788LL) + Int64LE(3);
  ASSERT_GE(bytes.size(), links.size());
  EXPECT_EQ(bytes.substr(bytes.size() - links.size()), links);

  // One window's links name only documents inside it.
  TFile* one = WriteSessionFileSafely(
      u"One", fFolder, [&](TFile* f, bool& err) { WriteWindowDocuments(f, study, err); }, error);
  DisposeTFile(one);
  EXPECT_EQ(ReadFile("One.quorva"), Int32LE(0x7FFFFFFF) + Int64LE(0x1122334455667788LL) + Int64LE(2));

  const std::vector<std::u16string> before = ZoneNames();
  CloseEverything();
  gIds.clear();
  gTies.clear();
  // Restored documents get the same ids back from their records.
  gSessionLinkHooks.linkId = [](TDocument* d) -> int64_t {
    const std::u16string& n = d->GetName();
    return n == u"Genesis" ? 0x1122334455667788LL : n == u"Psalms" ? 2 : n == u"Job" ? 3 : 99;
  };
  ASSERT_TRUE(fProg.ReopenSessionDocuments(file, false, false));
  DisposeTFile(file);
  EXPECT_EQ(fProg.fWindows.Count(), 2);
  EXPECT_EQ(ZoneNames(), before);
  TWindow* back = nullptr;
  for (int32_t i = 1; i <= fProg.fWindows.Count(); ++i)
    if (CountNormalZones(fProg.fWindows.GetWindow(i)) == 2) back = fProg.fWindows.GetWindow(i);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(GetWorkspaceZone(back, 1)->GetFrontTab(), 2);
  ASSERT_EQ(gTies.size(), 1u);
  const auto& tied = gTies.begin()->second;
  ASSERT_EQ(tied.size(), 2u);
  EXPECT_EQ(gTies.begin()->first->GetName(), u"Genesis");
  EXPECT_EQ(tied[0]->GetName(), u"Psalms");
  EXPECT_EQ(tied[1]->GetName(), u"Job");
}

TEST_F(SessionWindowsTest, ADocumentWhoseModuleIsGoneIsLeftOutAndTheRestOpens) {
  TWorkspace* w = NewWorkspace();
  EntryZone(w, {u"Genesis", u"Gone", u"Exodus"});
  TWorkspace* lost = NewWorkspace();
  EntryZone(lost, {u"Gone"});
  bool error = false;
  TFile* file = fProg.SaveSessionFileIn(u"Session", fFolder, error);
  ASSERT_FALSE(error);
  CloseEverything();
  EXPECT_TRUE(fProg.ReopenSessionDocuments(file, false, false));
  DisposeTFile(file);
  // The window that lost its only document is not kept.
  EXPECT_EQ(fProg.fWindows.Count(), 1);
  EXPECT_EQ(ZoneNames(), (std::vector<std::u16string>{u"Genesis,Exodus"}));
}

TEST_F(SessionWindowsTest, NewerLayoutsAndDocumentsAreRefusedWithOneAlert) {
  // A window group of layout 6.
  TWorkspaceSaveRec window;
  window.tabWindowVersionNumber = 6;
  TWorkspaceExtraSaveRec extra;
  TByteBuffer b;
  int32_t pos = 0;
  bool failed = false;
  WriteWorkspaceSection(b, pos, window, extra, nullptr, false, failed);
  ASSERT_FALSE(failed);
  std::string bytes;
  for (int32_t i = 0; i < pos; ++i) bytes += static_cast<char>(b.GetByte(i));
  std::ofstream(fDir / "New.quorva", std::ios::binary) << bytes << Int32LE(0x7FFFFFFF);
  TFile* file = new TFile;
  InitTFile(file, UStrFromNativePath((fDir / "New.quorva").string()));
  fAlerts.fShown.clear();
  EXPECT_FALSE(fProg.ReopenSessionDocuments(file, false, false));
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fProg.fWindows.Count(), 0);
  DisposeTFile(file);

  // A document that refuses its record (written by a newer version).
  TWorkspace* w = NewWorkspace();
  EntryZone(w, {u"Genesis", u"Future"});
  bool error = false;
  file = fProg.SaveSessionFileIn(u"Session", fFolder, error);
  CloseEverything();
  fAlerts.fShown.clear();
  EXPECT_FALSE(fProg.ReopenSessionDocuments(file, false, false));
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fProg.fWindows.Count(), 0);
  DisposeTFile(file);
}

// A session of one window in layout 3: no table of its records and links of
// two 32-bit ids.
std::string OldLayoutSession(TWorkspace* w, const std::string& links) {
  TWorkspaceSaveRec window;
  TWorkspaceExtraSaveRec extra;
  w->GetSaveRecords(window, extra);
  window.tabWindowVersionNumber = 3;
  TByteBuffer b;
  int32_t pos = 0;
  bool failed = false;
  WriteWorkspaceSection(b, pos, window, extra, w->LayoutRoot(), false, failed);
  EXPECT_FALSE(failed);
  std::string bytes;
  for (int32_t i = 0; i < pos; ++i) bytes += static_cast<char>(b.GetByte(i));
  // Cut the table out: its count follows the start mark and both window records.
  const size_t table = 4 + 60 + 556;
  const int32_t count = b.GetInt32(static_cast<int32_t>(table), false);
  bytes.erase(table, 4 + 4 * static_cast<size_t>(count));
  return bytes + Int32LE(0x7FFFFFFF) + links;
}

TEST_F(SessionWindowsTest, OldLayoutsWithoutARecordTableAreRead) {
  TWorkspace* w = NewWorkspace();
  w->SetTitle(u"Old study", false);
  EntryZone(w, {u"Genesis", u"Exodus"});
  EntryZone(w, {u"Psalms"});
  w->SetSize(640, 420, false, false);
  const std::vector<std::u16string> before = ZoneNames();
  // The second tie has negative ids and is passed over.
  std::ofstream(fDir / "Old.quorva", std::ios::binary)
      << OldLayoutSession(w, Int32LE(1) + Int32LE(2) + Int32LE(-1) + Int32LE(2));
  CloseEverything();
  gSessionLinkHooks.linkId = [](TDocument* d) -> int64_t {
    const std::u16string& n = d->GetName();
    return n == u"Genesis" ? 1 : n == u"Psalms" ? 2 : 99;
  };
  TFile* file = new TFile;
  InitTFile(file, UStrFromNativePath((fDir / "Old.quorva").string()));
  fAlerts.fShown.clear();
  EXPECT_TRUE(fProg.ReopenSessionDocuments(file, false, false));
  DisposeTFile(file);
  EXPECT_TRUE(fAlerts.fShown.empty());
  EXPECT_EQ(ZoneNames(), before);
  ASSERT_EQ(fProg.fWindows.Count(), 1);
  std::u16string title;
  fProg.fWindows.GetWindow(1)->GetPlainTitle(title);
  EXPECT_EQ(title, u"Old study");
  Rect size;
  fProg.fWindows.GetWindow(1)->GetClientSizeRect(size);
  EXPECT_EQ(size.right - size.left, 640);  // placed as it was saved
  EXPECT_EQ(size.bottom - size.top, 420);
  ASSERT_EQ(gTies.size(), 1u);
  EXPECT_EQ(gTies.begin()->first->GetName(), u"Genesis");
  ASSERT_EQ(gTies.begin()->second.size(), 1u);
  EXPECT_EQ(gTies.begin()->second[0]->GetName(), u"Psalms");

  // Without a table a document that cannot be restored is an error: the
  // window is not kept.
  gTies.clear();
  TWorkspace* lost = NewWorkspace();
  EntryZone(lost, {u"Genesis", u"Gone", u"Exodus"});
  std::ofstream(fDir / "Lost.quorva", std::ios::binary) << OldLayoutSession(lost, "");
  CloseEverything();
  file = new TFile;
  InitTFile(file, UStrFromNativePath((fDir / "Lost.quorva").string()));
  EXPECT_FALSE(fProg.ReopenSessionDocuments(file, false, false));
  DisposeTFile(file);
  EXPECT_EQ(fProg.fWindows.Count(), 0);
}

TEST_F(SessionWindowsTest, AModuleResetReopensTheWindowsAndStopsWhenTheSessionCannotBeSaved) {
  TWorkspace* w = NewWorkspace();
  EntryZone(w, {u"Genesis", u"Exodus"});
  TTempPathOverride paths;
  fProg.ResetOpenModules();
  EXPECT_EQ(gReleasedMask, 314);
  EXPECT_EQ(ZoneNames(), (std::vector<std::u16string>{u"Genesis,Exodus"}));
  EXPECT_EQ(fProg.fWindows.Count(), 1);

  // A session that cannot be written closes nothing and releases nothing.
  gReleasedMask = 0;
  TWorkspace* unsaved = NewWorkspace();
  Add(unsaved, nullptr, 9, u"No writer");
  fProg.ResetOpenModules();
  EXPECT_EQ(gReleasedMask, 0);
  EXPECT_EQ(fProg.fWindows.Count(), 2);
}

// A window of a kind that has no session record fails the save: the saved
// session stays byte for byte, and the user is told which window it was.
TEST_F(SessionWindowsTest, AWindowWithoutASessionRecordFailsTheSaveAndIsNamed) {
  TWorkspace* w = NewWorkspace();
  EntryZone(w, {u"Genesis"});
  bool error = false;
  TFile* first = fProg.SaveSessionFileIn(u"Session", fFolder, error);
  DisposeTFile(first);
  ASSERT_FALSE(error);
  const std::string saved = ReadFile("Session.quorva");
  ASSERT_FALSE(saved.empty());

  TMapStrResource alerts;
  alerts.fTexts[{7500, 266}] = "The window %@ was not saved.";
  TProtoStrResource* savedLocal = gLocalizableStrResource;
  gLocalizableStrResource = &alerts;
  Add(w, nullptr, 9, u"Concordance notes");
  fAlerts.fShown.clear();
  error = false;
  TFile* file = fProg.SaveSessionFileIn(u"Session", fFolder, error);
  DisposeTFile(file);
  gLocalizableStrResource = savedLocal;
  EXPECT_TRUE(error);
  EXPECT_EQ(ReadFile("Session.quorva"), saved);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  const TAlertBoxSpec& shown = fAlerts.fShown[0];
  EXPECT_NE((shown.fCaption + shown.fText).find(u"Concordance notes"), std::u16string::npos);

  // Once every window has its record again the save goes through quietly.
  CloseEverything();
  EntryZone(NewWorkspace(), {u"Exodus"});
  fAlerts.fShown.clear();
  error = false;
  TFile* again = fProg.SaveSessionFileIn(u"Session", fFolder, error);
  DisposeTFile(again);
  EXPECT_FALSE(error);
  EXPECT_TRUE(fAlerts.fShown.empty());
}

// Both session files of the preferences folder are written inside it, where
// start-up looks for them, and never beside it under the folder's name.
TEST_F(SessionWindowsTest, StartUpAndTemporarySessionsAreWrittenWhereStartUpReadsThem) {
  TTempPathOverride paths;
  const std::string prefs = (fDir / "Prefs").string() + "/";
  std::filesystem::create_directories(prefs);
  const std::string savedPrefs = gPreferencesFolderPath;
  gPreferencesFolderPath = prefs;
  TWorkspace* w = NewWorkspace();
  EntryZone(w, {u"Genesis", u"Exodus"});

  ASSERT_EQ(StartupSessionPath(), prefs + "Startup session.quorva");
  ASSERT_TRUE(SaveSessionAt(StartupSessionPath()));
  EXPECT_TRUE(std::filesystem::exists(StartupSessionPath()));
  EXPECT_FALSE(std::filesystem::exists(fDir / "Startup session.quorva"));
  CloseEverything();
  EXPECT_TRUE(ReopenSessionAt(StartupSessionPath()));
  EXPECT_EQ(ZoneNames(), (std::vector<std::u16string>{u"Genesis,Exodus"}));

  // The temporary session of a module reset stands where a crash is looked for.
  TObj* written = nullptr;
  fProg.SaveTemporarySession(0, written);
  auto* file = dynamic_cast<TFile*>(written);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(UStrToAnsi(TFileFullPath(file)), TemporarySessionPath());
  EXPECT_TRUE(std::filesystem::exists(TemporarySessionPath()));
  EXPECT_FALSE(std::filesystem::exists(fDir / "Temporary session.quorva"));
  DisposeTFile(file);
  gPreferencesFolderPath = savedPrefs;
}

TEST_F(SessionWindowsTest, ClosingAllStopsWhenADocumentRefuses) {
  TWorkspace* w = NewWorkspace();
  EntryZone(w, {u"Genesis"});
  TWorkspace* maps = NewWorkspace();
  auto* map = new TRefusingMapDoc(maps->GetRootModel(), 10, u"Map");
  map->ResetMenuFlags(false);
  ASSERT_TRUE(maps->AddDocument(map));
  maps->fChanged = true;
  EXPECT_FALSE(CloseAllWindows(fProg.fWindows, nullptr, false, true, nullptr));
  EXPECT_EQ(fProg.fWindows.Count(), 2);

  // Without the question every window but the kept one closes.
  TDocument* keep = GetWorkspaceZone(w, 1)->GetDocument(1);
  EXPECT_TRUE(CloseAllWindows(fProg.fWindows, keep, false, false, nullptr));
  EXPECT_EQ(fProg.fWindows.Count(), 1);
  EXPECT_EQ(fProg.fWindows.GetWindow(1), w);
}

TWindow* gSpecialWindow = nullptr;

// A module reset closes the workspaces it will open again, but the download
// window and the setup assistant are not in a session: they must stay open.
TEST_F(SessionWindowsTest, AModuleResetKeepsTheSpecialWindowsOpen) {
  TTempPathOverride paths;
  const std::string prefs = (fDir / "Prefs").string() + "/";
  std::filesystem::create_directories(prefs);
  const std::string savedPrefs = gPreferencesFolderPath;
  gPreferencesFolderPath = prefs;
  TWorkspace* w = NewWorkspace();
  EntryZone(w, {u"Genesis"});
  TWorkspace* special = NewWorkspace();
  EntryZone(special, {u"Exodus"});
  gSpecialWindow = special;
  gIsSpecialWindowHook = [](TWindow* window) { return window == gSpecialWindow; };

  TObj* written = nullptr;
  fProg.SaveTemporarySession(0, written);
  auto* file = dynamic_cast<TFile*>(written);
  DisposeTFile(file);
  gIsSpecialWindowHook = nullptr;
  gPreferencesFolderPath = savedPrefs;
  ASSERT_EQ(fProg.fWindows.Count(), 1);
  EXPECT_EQ(fProg.fWindows.GetWindow(1), special);
}

std::vector<std::u16string> gLibraryEntries;

TEST_F(SessionWindowsTest, ASavedWorkspaceIsEnteredInTheLibrary) {
  gLibraryEntries.clear();
  gAddWorkspaceToLibraryHook = [](const std::u16string& path) { gLibraryEntries.push_back(path); };
  TWorkspace* w = NewWorkspace();
  EntryZone(w, {u"Genesis"});
  auto* file = new TFile;
  InitTFile(file, UStrFromNativePath((fDir / "Study.qvw").string()));
  SetWindowFile(w, file);
  SaveWorkspaceAs(nullptr, w, false);
  EXPECT_TRUE(std::filesystem::exists(fDir / "Study.qvw"));
  ASSERT_EQ(gLibraryEntries.size(), 1u);
  EXPECT_EQ(gLibraryEntries[0], UStrFromNativePath((fDir / "Study.qvw").string()));
  // A path given only enters it.
  const std::u16string other = u"/elsewhere/Other.qvw";
  SaveWorkspaceAs(&other, w, false);
  EXPECT_EQ(gLibraryEntries.back(), other);

  // A window without a file asks for one: cancelled, nothing is written;
  // chosen, the window is written there and keeps the file.
  static std::u16string sChosen;
  const auto savedAsk = gTargetWindowHooks.askForWorkspaceFile;
  gTargetWindowHooks.askForWorkspaceFile = [](TTargetWindow*, const std::u16string&, int16_t, int16_t) -> TFile* {
    if (sChosen.empty()) return nullptr;
    auto* chosen = new TFile;
    InitTFile(chosen, sChosen);
    return chosen;
  };
  TWorkspace* fresh = NewWorkspace();
  EntryZone(fresh, {u"Exodus"});
  sChosen.clear();
  SaveWorkspaceAs(nullptr, fresh, false);
  EXPECT_EQ(GetWindowFile(fresh), nullptr);
  EXPECT_EQ(gLibraryEntries.size(), 2u);
  sChosen = UStrFromNativePath((fDir / "Exodus.qvw").string());
  SaveWorkspaceAs(nullptr, fresh, false);
  EXPECT_TRUE(std::filesystem::exists(fDir / "Exodus.qvw"));
  ASSERT_NE(GetWindowFile(fresh), nullptr);
  EXPECT_EQ(gLibraryEntries.back(), sChosen);
  gTargetWindowHooks.askForWorkspaceFile = savedAsk;
  gAddWorkspaceToLibraryHook = nullptr;
}

TEST_F(SessionWindowsTest, AutosaveWritesDatedBackupsOnlyWhileAWindowIsOpen) {
  TTempPathOverride paths;
  fProg.AutoSaveSession(true);
  EXPECT_EQ(fProg.fBackupMenus, 1);  // the menu is rebuilt even without a backup
  EXPECT_TRUE(ListSessionBackups(SessionBackupFolderPath()).empty());

  TWorkspace* w = NewWorkspace();
  EntryZone(w, {u"Genesis"});
  fProg.AutoSaveSession(true);
  auto names = ListSessionBackups(SessionBackupFolderPath());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].size(), std::u16string(u"Session Backup 2026_12_14 03_05_09.quorva").size());

  // Restoring opens the newest backup.
  CloseEverything();
  fProg.AutoSaveSession(false);
  EXPECT_EQ(ZoneNames(), (std::vector<std::u16string>{u"Genesis"}));
}

// A toolbar shown by no toolkit.
class TFakeToolbarPeer : public TToolbarPeer {
 public:
  void Rebuild() override {}
  void SetButtonChecked(int32_t, bool) override {}
  bool IsShown() const override { return fShown; }
  void SetShown(bool shown) override { fShown = shown; }
  int16_t Height() const override { return 30; }
  void Invalidate() override {}
  bool GlobalButtonRect(int32_t, Rect&) const override { return false; }
  void PlaceSearchAllBox() override {}
  void UpdateSearchAllField() override {}
  bool SearchFieldHasFocus() const override { return false; }
  bool fShown = true;
};

TEST_F(SessionWindowsTest, AWorkspaceGetsBackItsToolbarStateAndItsFavouriteFile) {
  const TToolbarPeerFactory savedFactory = gToolbarPeerFactory;
  gToolbarPeerFactory = [](TToolbarObj*) -> TToolbarPeer* { return new TFakeToolbarPeer; };
  const std::string savedData = gDataFolderPath;
  gDataFolderPath = fDir.string();
  auto* paths = new TUStrArray(2);
  paths->Add(u"/elsewhere/First.quorva");
  paths->Add(u"Workspaces/Study.quorva");  // relative: in the data folder
  ProgramSettingsLists().favoritePaths.reset(paths);
  gFavoriteWorkspacePathsHook = &FavoriteWorkspacePaths;

  struct Case {
    bool hideToolbar;
    int16_t favorite;
    bool wantToolbar;
    std::u16string wantFile;
  };
  const std::u16string inData = UStrFromNativePath(fDir.string()) + u"/Workspaces/Study.quorva";
  const Case cases[] = {{true, 2, false, inData},
                        {false, 1, true, u"/elsewhere/First.quorva"},
                        {false, 3, true, u""},  // past the list: no file
                        {true, 0, false, u""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.favorite);
    TWorkspace* w = NewWorkspace();
    EntryZone(w, {u"Genesis"});
    TWorkspaceSaveRec window;
    TWorkspaceExtraSaveRec extra;
    w->GetSaveRecords(window, extra);
    EXPECT_FALSE(window.hideToolbar);  // a new workspace shows its toolbar
    EXPECT_TRUE(window.isSecondaryWindow);
    window.hideToolbar = c.hideToolbar;
    extra.fFavoriteIndex = c.favorite;
    TByteBuffer b;
    int32_t pos = 0;
    bool failed = false;
    WriteWorkspaceSection(b, pos, window, extra, w->LayoutRoot(), false, failed);
    ASSERT_FALSE(failed);
    std::string bytes;
    for (int32_t i = 0; i < pos; ++i) bytes += static_cast<char>(b.GetByte(i));
    std::ofstream(fDir / "Fav.quorva", std::ios::binary) << bytes + Int32LE(0x7FFFFFFF);
    CloseEverything();

    TFile* file = new TFile;
    InitTFile(file, UStrFromNativePath((fDir / "Fav.quorva").string()));
    ASSERT_TRUE(fProg.ReopenSessionDocuments(file, false, false));
    DisposeTFile(file);
    ASSERT_EQ(fProg.fWindows.Count(), 1);
    auto* back = dynamic_cast<TTargetWindow*>(fProg.fWindows.GetWindow(1));
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(HasWorkspaceToolbar(back));
    EXPECT_EQ(IsWorkspaceToolbarVisible(back), c.wantToolbar);
    TFile* own = GetWindowFile(back);
    EXPECT_EQ(own != nullptr ? TFileFullPath(own) : std::u16string(), c.wantFile);
    // Saved again, the workspace keeps its toolbar state and favourite place.
    TWorkspaceSaveRec again;
    TWorkspaceExtraSaveRec extraAgain;
    dynamic_cast<TWorkspace*>(back)->GetSaveRecords(again, extraAgain);
    EXPECT_EQ(again.hideToolbar, !c.wantToolbar);
    EXPECT_EQ(extraAgain.fFavoriteIndex, c.wantFile.empty() ? 0 : c.favorite);
    CloseEverything();
  }
  ProgramSettingsLists().favoritePaths.reset();
  gFavoriteWorkspacePathsHook = nullptr;
  gDataFolderPath = savedData;
  gToolbarPeerFactory = savedFactory;
}

}  // namespace
