// Files the sync brings: installed once, merged by their kind, and notes
// conflicts resolved for the newer note or left to the user.

#include "app/messages/sync_content.h"

#include "app/menus/menu_fixture.h"
#include "app/messages/sync_messages.h"
#include "foundation/setting_descriptors.h"
#include "platform/data/dictionary.h"
#include "foundation/text_convert.h"
#include "platform/files/file.h"

namespace {

std::vector<std::string> gSteps;

// Conflicts at the listed steps with the to-note and from-note times given.
class TScriptedRun : public TNotesMergeRun {
 public:
  struct Conflict {
    double toTime, fromTime;
  };
  explicit TScriptedRun(std::vector<Conflict> conflicts, bool failAtEnd = false, int* deaths = nullptr)
      : fConflicts(std::move(conflicts)), fFailAtEnd(failAtEnd), fDeaths(deaths) {}
  ~TScriptedRun() override {
    if (fDeaths != nullptr) ++*fDeaths;
  }
  void Step(bool keepTo, bool& conflict, bool& error) override {
    fChoices.push_back(keepTo);
    conflict = fNext < fConflicts.size();
    error = !conflict && fFailAtEnd;
    fPending = conflict ? static_cast<int>(fNext++) : -1;
  }
  bool ConflictTimes(double& toTime, double& fromTime) override {
    if (fPending < 0) return false;
    toTime = fConflicts[fPending].toTime;
    fromTime = fConflicts[fPending].fromTime;
    return true;
  }
  std::vector<Conflict> fConflicts;
  bool fFailAtEnd;
  int* fDeaths;
  size_t fNext = 0;
  int fPending = -1;
  std::vector<bool> fChoices;
};

TEST(NotesMergeTest, EachConflictKeepsTheNewerNote) {
  TScriptedRun run({{5, 3}, {1, 2}, {4, 4}});
  EXPECT_TRUE(MergeNotesAutomatically(run));
  // The first step takes the from-note; then newer to-note, newer from-note, a tie.
  EXPECT_EQ(run.fChoices, (std::vector<bool>{false, true, false, false}));
  TScriptedRun failing({{1, 2}}, true);
  EXPECT_FALSE(MergeNotesAutomatically(failing));
}

TScriptedRun* gScriptedRun = nullptr;
int gRunDeaths = 0;
TNotesMergeRun* gAskedMerge = nullptr;

class SyncContentTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    gSteps.clear();
    gScriptedRun = nullptr;
    gRunDeaths = 0;
    gAskedMerge = nullptr;
    gSyncContentHooks.findInstalled = [](int32_t type, const std::u16string& name, std::u16string& folder) {
      gSteps.push_back("find " + std::to_string(type) + " " + UStrToMacRoman(name));
      folder = u"/notes";
      return name == u"Old";
    };
    gSyncContentHooks.addNotesFile = [](TFile*) { gSteps.push_back("add notes"); };
    gSyncContentHooks.openUserToolFile = [](TFile*) { gSteps.push_back("open tool"); };
    gSyncContentHooks.mergeFiles = [](int32_t type, TFile*, TFile*, double prior) {
      gSteps.push_back("merge " + std::to_string(type) + " " + std::to_string(static_cast<int>(prior)));
    };
    gSyncContentHooks.makeNotesMerge = [](TFile*, TFile*, double) -> TNotesMergeRun* { return gScriptedRun; };
    gSyncContentHooks.askConflict = [](TDocument*, TNotesMergeRun* run, double) { gAskedMerge = run; };
    gSyncHooks.makeDialog = [](int16_t mode, int32_t type) -> TDocument* {
      gSteps.push_back("dialog " + std::to_string(mode) + " " + std::to_string(type));
      return reinterpret_cast<TDocument*>(&gSteps);  // stands for the dialog; never touched
    };
  }
  void TearDown() override {
    delete gAskedMerge;
    gSyncContentHooks = TSyncContentHooks{};
    gSyncHooks = TSyncHooks{};
    gSyncDialog = nullptr;
    MenuTest::TearDown();
  }
  TDictionary* Send(EActionType kind, TDictionary* params) {
    auto* answer = reinterpret_cast<TDictionary*>(fApp.HandleActionResponseWithObject(kind, params));
    FreeDictionaryAndContents(params);
    return answer;
  }
  static TFile* File(const std::u16string& name) {
    auto* file = new TFile();
    file->fName = name;
    return file;
  }
  static TDictionary* Content(int32_t type, const std::u16string& name, const std::u16string& second = u"") {
    auto* params = new TDictionary();
    SetDictionaryObject(params, u"generic.file TFile", File(name));
    SetDictionaryLongInt(params, u"usercontent.type LONGINT", type);
    if (!second.empty()) {
      SetDictionaryObject(params, u"generic.secondFile TFile", File(second));
      SetDictionaryDouble(params, u"sync.quorva.contentSyncTime DOUBLE", 7.0);
    }
    return params;
  }
};

TEST_F(SyncContentTest, InstallsOnlyWhatIsNotInstalled) {
  Send(knQuorvaSyncInstallUserContent, Content(10, u"New.zazorovo"));
  Send(knQuorvaSyncInstallUserContent, Content(10, u"Old.zazorovo"));
  Send(knQuorvaSyncInstallUserContent, Content(11, u"Tool.qvt"));
  Send(knQuorvaSyncInstallUserContent, Content(12, u"Other.x"));
  auto* noFile = new TDictionary();
  SetDictionaryLongInt(noFile, u"usercontent.type LONGINT", 10);
  Send(knQuorvaSyncInstallUserContent, noFile);
  EXPECT_EQ(gSteps, (std::vector<std::string>{"find 10 New", "add notes", "find 10 Old", "find 11 Tool", "open tool"}));
}

TEST_F(SyncContentTest, MergesGoByKind) {
  Send(knQuorvaSyncMergeUserContent, Content(14, u"a", u"Highlights.hl"));
  Send(knQuorvaSyncMergeUserContent, Content(21, u"a", u"Paper.pp"));
  Send(knQuorvaSyncMergeUserContent, Content(7, u"a", u"Other settings.apref"));  // not the bookmarks
  Send(knQuorvaSyncMergeUserContent, Content(99, u"a", u"b"));
  Send(knQuorvaSyncMergeUserContent, Content(14, u"a"));  // no second file, no time
  EXPECT_EQ(gSteps, (std::vector<std::string>{"merge 14 7", "merge 21 7"}));
}

TEST_F(SyncContentTest, NotesConflictsAreResolvedOrLeftToTheUser) {
  // Sample notes are resolved without asking, whatever the setting.
  gScriptedRun = new TScriptedRun({{2, 1}}, false, &gRunDeaths);
  TDictionary* answer = Send(knQuorvaSyncMergeUserContent, Content(10, u"a", u"Sample Notes.zazorovo"));
  EXPECT_EQ(answer, nullptr);
  EXPECT_EQ(gRunDeaths, 1);
  EXPECT_EQ(gAskedMerge, nullptr);

  // Otherwise the first conflict goes to the sync dialog, which keeps the run.
  gScriptedRun = new TScriptedRun({{2, 1}}, false, &gRunDeaths);
  answer = Send(knQuorvaSyncMergeUserContent, Content(10, u"a", u"My notes.zazorovo"));
  ASSERT_NE(answer, nullptr);
  bool pause = false;
  EXPECT_TRUE(GetDictionaryBooleanOK(answer, u"sync.quorva.pauseForMerge BOOLEAN", pause) && pause);
  FreeDictionary(answer);
  EXPECT_EQ(gAskedMerge, gScriptedRun);
  EXPECT_EQ(gRunDeaths, 1);
  EXPECT_EQ(gSteps, (std::vector<std::string>{"dialog 3 0"}));

  // Without a conflict the run ends here.
  gScriptedRun = new TScriptedRun({}, false, &gRunDeaths);
  EXPECT_EQ(Send(knQuorvaSyncMergeUserContent, Content(10, u"a", u"My notes.zazorovo")), nullptr);
  EXPECT_EQ(gRunDeaths, 2);
}

TEST_F(SyncContentTest, AutosyncDialogTakesTheSyncType) {
  auto* params = new TDictionary();
  SetDictionaryLongInt(params, u"sync.quorva.syncType LONGINT", 2);
  Send(knQuorvaSyncShowAutosyncUI, params);
  Send(knQuorvaSyncShowAutosyncUI, new TDictionary());
  EXPECT_EQ(gSteps, (std::vector<std::string>{"dialog 1 2", "dialog 1 0"}));
}

}  // namespace
