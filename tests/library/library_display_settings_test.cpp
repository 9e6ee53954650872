// The Library's display settings command: which selections are refused with
// which alert, the record the style dialog gets, and where the edited record
// is stored when the dialog is accepted.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "library/library_commands.h"
#include "library/library_display_settings.h"
#include "library/library_hidden.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "library/library_window.h"
#include "modules/text/library_registration.h"
#include "support/temp_path_override.h"
#include "modules/text/version.h"
#include "modules/tools/loaded_modules.h"
#include "platform/text/string_lists.h"
#include "settings/files/display_settings_file.h"
#include "settings/lists/recent_modules.h"
#include "settings/records/display_rec.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/notes_display_rec.h"
#include "settings/texts/text_settings.h"
#include "settings/texts/tool_display_rec.h"
#include "support/module_writer.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"
#include "support/text_module_writer.h"

namespace {

namespace fs = std::filesystem;

// A display file for every kind: the records' own defaults; the texts'
// identity records say Greek for "GNT" and English otherwise.
class TDisplayTestFile : public TDisplaySettingsFile {
 public:
  using TDisplaySettingsFile::TDisplaySettingsFile;
  std::unique_ptr<TDisplayRec> MakeDefaultRecord(const std::u16string& key) override {
    if (key == u"text.display") return std::make_unique<TVerseDisplayRec>();
    if (key == u"tool.display") return std::make_unique<THelpsDisplayRec>();
    if (key == u"notes.display") return std::make_unique<TNotesDisplayRec>();
    if (key == u"text.versioninfo") return std::make_unique<TVersionTypeRec>(0, 1, 0, 0, 0);
    return nullptr;
  }
  void FillMissingEntry(const std::u16string& key, const std::u16string& module, TDictionary*) override {
    if (key == u"text.versioninfo" && module == u"GNT") SetDisplayDict(key, module, false, TVersionTypeRec(0, 2, 0, 0, 0));
  }
};

std::map<int32_t, TDisplaySettingsFile*> gDisplayTestFiles;
bool DisplayTestLists(int32_t kind, TModuleKindLists& lists) {
  auto found = gDisplayTestFiles.find(kind);
  if (found == gDisplayTestFiles.end()) return false;
  lists.displaySettings = found->second;
  return true;
}

struct TDialogCall {
  bool text = false, notes = false, userTool = false;
};
std::vector<TDialogCall> gDisplayDialogCalls;
void RecordDisplayDialog(TOrganizeDoc*, bool text, bool notes, bool userTool) {
  gDisplayDialogCalls.push_back({text, notes, userTool});
}

TOrganizeNode* DisplayRow(TLibraryTree* tree, int32_t section, const std::u16string& name, int32_t subKind = 0) {
  return new TOrganizeNode(tree, section, subKind, 0, name, false, false, false, false);
}
TOrganizeNode* DisplayFolder(TLibraryTree* tree, int32_t section, const std::u16string& name, bool open,
                             int32_t subKind = 0, bool system = false) {
  auto* folder = new TOrganizeNode(tree, section, subKind, 0, name, true, false, system, false);
  folder->fFolderRec->isOpen = open;
  return folder;
}

class LibraryDisplaySettingsTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    SetAlertSink(&fAlerts);
    fDisk = fs::temp_directory_path() /
            ("qvn_lib_display_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(fDisk);
    fs::create_directories(fDisk);
    for (int32_t kind : {1, 2, 4, 5}) {
      bool error = false;
      fFiles[kind] =
          std::make_unique<TDisplayTestFile>((fDisk / ("display" + std::to_string(kind) + ".apref")).string(), error);
      gDisplayTestFiles[kind] = fFiles[kind].get();
    }
    fSavedLists = gModuleKindListsHook.load();
    gModuleKindListsHook.store(&DisplayTestLists);
    fSavedDialog = gLibraryStyleDialogHook;
    gLibraryStyleDialogHook = &RecordDisplayDialog;
    gDisplayDialogCalls.clear();
    fSavedHidden = gHiddenLibraryActive;
    gHiddenLibraryActive = true;

    for (auto [kind, name] : {std::pair<int16_t, const char*>{1, "KJV"}, {2, "Thayer"}}) {
      auto* rec = new TRecentModulesRec();
      rec->moduleKind = kind;
      rec->moduleName = name;
      fRecent.AddItem(rec);
    }
    fDoc = std::make_unique<TOrganizeDoc>(nullptr, true);
    TLibraryTree* t = fDoc->fTree.get();
    t->fSources.recentModules = &fRecent;
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
      delete t->fSections[s - 1];
      t->fSections[s - 1] = DisplayFolder(t, s, u"Section", true, 0, true);
    }
    TOrganizeNode* recent = Root(kRecentSection);
    recent->Add(fRecentKJV = DisplayRow(t, kRecentSection, u"KJV"));
    recent->Add(fRecentThayer = DisplayRow(t, kRecentSection, u"Thayer"));
    recent->Add(fRecentUnknown = DisplayRow(t, kRecentSection, u"Unlisted"));
    TOrganizeNode* texts = Root(kTextsSection);
    texts->Add(fGreek = DisplayFolder(t, kTextsSection, u"Greek", true));
    fGreek->Add(fGNT = DisplayRow(t, kTextsSection, u"GNT"));
    fGreek->Add(fLXX = DisplayRow(t, kTextsSection, u"LXX"));
    texts->Add(fLatin = DisplayFolder(t, kTextsSection, u"Latin", false));
    fLatin->Add(fVulgate = DisplayRow(t, kTextsSection, u"Vulgate"));
    texts->Add(fKJV = DisplayRow(t, kTextsSection, u"KJV"));
    TOrganizeNode* tools = Root(kToolsSection);
    tools->Add(fThayer = DisplayRow(t, kToolsSection, u"Thayer"));
    tools->Add(fParallels = DisplayFolder(t, kToolsSection, u"Parallels", true, kParallelsSubKind, true));
    fParallels->Add(fParallel = DisplayRow(t, kToolsSection, u"Gospels", kParallelsSubKind));
    fParallel->fIsParallel = true;
    TOrganizeNode* user = Root(kUserFilesSection);
    for (int32_t k = 1; k <= kUserFileFolderCount; ++k)
      user->Add(DisplayFolder(t, kUserFilesSection, u"Sub" + AnsiToUStr(std::to_string(k)), true, k, true));
    user->Get(kUserToolsSubKind)->Add(fMyTool = DisplayRow(t, kUserFilesSection, u"My Tool", kUserToolsSubKind));
    user->Get(kUserNotesSubKind)->Add(fMyNotes = DisplayRow(t, kUserFilesSection, u"My Notes", kUserNotesSubKind));
    user->Get(3)->Add(fStack = DisplayRow(t, kUserFilesSection, u"A Stack", 3));
  }
  void TearDown() override {
    fDoc.reset();
    fRecent.FreeAll();
    gHiddenLibraryActive = fSavedHidden;
    gLibraryStyleDialogHook = fSavedDialog;
    gModuleKindListsHook.store(fSavedLists);
    gDisplayTestFiles.clear();
    fFiles.clear();
    fs::remove_all(fDisk);
    SetAlertSink(nullptr);
    ShippedStringListsTest::TearDown();
  }

  TOrganizeNode* Root(int32_t s) const { return fDoc->SectionRoot(s); }
  void Select(std::initializer_list<TOrganizeNode*> rows) {
    DeselectAll(fDoc->MakeFrame(), 0);
    for (TOrganizeNode* row : rows) row->fSelected = true;
  }
  static std::string AlertText(int16_t index) {
    std::u16string text;
    GetListString(kLibraryCommandAlerts, index, text);
    std::string ascii;
    for (char16_t c : text)
      if (c < 0x80) ascii += static_cast<char>(c);
    return ascii;
  }
  int32_t StoredSize(int32_t kind, const char16_t* key, const std::u16string& name) {
    std::unique_ptr<TDisplayRec> rec = fFiles[kind]->GetDisplayRecord(key, name);
    auto* pane = dynamic_cast<TPaneDisplayRec*>(rec.get());
    return pane != nullptr ? pane->size : -1;
  }

  // Public: the case tables name the rows.
 public:
  TRecordingAlertSink fAlerts;
  fs::path fDisk;
  std::map<int32_t, std::unique_ptr<TDisplayTestFile>> fFiles;
  TModuleKindListsHook fSavedLists = nullptr;
  TLibraryStyleDialogHook fSavedDialog = nullptr;
  bool fSavedHidden = false;
  TRecentModulesArray fRecent;
  std::unique_ptr<TOrganizeDoc> fDoc;
  TOrganizeNode *fRecentKJV = nullptr, *fRecentThayer = nullptr, *fRecentUnknown = nullptr;
  TOrganizeNode *fGreek = nullptr, *fGNT = nullptr, *fLXX = nullptr, *fLatin = nullptr, *fVulgate = nullptr,
                *fKJV = nullptr;
  TOrganizeNode *fThayer = nullptr, *fParallels = nullptr, *fParallel = nullptr;
  TOrganizeNode *fMyTool = nullptr, *fMyNotes = nullptr, *fStack = nullptr;
};

}  // namespace

TEST_F(LibraryDisplaySettingsTest, TheSelectionDecidesBetweenTheDialogAndWhichAlert) {
  struct Case {
    const char* what;
    std::vector<TOrganizeNode* LibraryDisplaySettingsTest::*> rows;
    int16_t alert;  // 0: the dialog opens
    bool text, notes, userTool;
  };
  using T = LibraryDisplaySettingsTest;
  const Case cases[] = {
      {"a text and a tool of the recent section", {&T::fRecentKJV, &T::fRecentThayer}, kDisplaySelectionAlert},
      {"a recent module not in the recent list", {&T::fRecentUnknown}, kDisplaySelectionAlert},
      {"one recent text", {&T::fRecentKJV}, 0, true, false, false},
      {"a texts folder", {&T::fGreek}, kDisplayEntryAlert},
      {"the parallels folder, a parallel itself", {&T::fParallels}, kDisplaySelectionAlert},
      {"a parallel", {&T::fParallel}, kDisplaySelectionAlert},
      {"a stack", {&T::fStack}, kDisplaySelectionAlert},
      {"a text in an open folder", {&T::fGNT}, 0, true, false, false},
      {"a tool", {&T::fThayer}, 0, false, false, false},
      {"a user tool", {&T::fMyTool}, 0, false, false, true},
      {"a notes file", {&T::fMyNotes}, 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TOrganizeNode*> rows;
    DeselectAll(fDoc->MakeFrame(), 0);
    for (auto member : c.rows) (this->*member)->fSelected = true;
    gDisplayDialogCalls.clear();
    fDoc->DoLibraryCommand(kLibDisplayCode);
    const std::vector<std::string> alerts = fAlerts.TakeAsciiTexts();
    if (c.alert != 0) {
      ASSERT_EQ(alerts.size(), 1u);
      EXPECT_EQ(alerts[0], AlertText(c.alert));
      EXPECT_TRUE(gDisplayDialogCalls.empty());
    } else {
      EXPECT_TRUE(alerts.empty());
      ASSERT_EQ(gDisplayDialogCalls.size(), 1u);
      EXPECT_EQ(gDisplayDialogCalls[0].text, c.text);
      EXPECT_EQ(gDisplayDialogCalls[0].notes, c.notes);
      EXPECT_EQ(gDisplayDialogCalls[0].userTool, c.userTool);
    }
  }
  // The texts section's root itself is no module.
  DeselectAll(fDoc->MakeFrame(), 0);
  fDoc->ShowDisplaySettings(Root(kTextsSection), kTextsSection, 0, 0);
  EXPECT_EQ(fAlerts.TakeAsciiTexts(), std::vector<std::string>{AlertText(kDisplayEntryAlert)});
}

TEST_F(LibraryDisplaySettingsTest, AnotherScriptsTextGivesTheDialogTheDefaultFontAndItsScriptRecords) {
  // GNT is Greek: its own font would not suit the other texts.
  TVerseDisplayRec greek;
  greek.font = "Corvessa";
  greek.size = 19;
  greek.refsize = 17;
  greek.leading = 3;
  fFiles[1]->SetDisplayDict(u"text.display", u"GNT", true, greek);
  Select({fGNT});
  fDoc->DoLibraryCommand(kLibDisplayCode);
  TVerseDisplayRec* text = nullptr;
  THelpsDisplayRec* tool = nullptr;
  TNotesDisplayRec* notes = nullptr;
  fDoc->GetDisplayDialogRecords(text, tool, notes);
  ASSERT_NE(text, nullptr);
  const TVerseDisplayRec defaults;
  EXPECT_EQ(text->font, defaults.font);
  EXPECT_EQ(text->size, defaults.size);
  EXPECT_EQ(text->refsize, defaults.refsize);
  EXPECT_EQ(text->leading, 3) << "only the font and its sizes go back to the defaults";
  ASSERT_NE(fDoc->fStandardizeInfo->fScriptDisplays[kVariantGreek], nullptr);
  EXPECT_EQ(fDoc->fStandardizeInfo->fScriptDisplays[kVariantGreek]->font, "Corvessa");
  EXPECT_EQ(fDoc->fStandardizeInfo->fModelName, u"GNT");

  // An English text keeps its own font.
  TVerseDisplayRec english;
  english.font = "Lexend";
  fFiles[1]->SetDisplayDict(u"text.display", u"KJV", true, english);
  Select({fKJV});
  fDoc->DoLibraryCommand(kLibDisplayCode);
  fDoc->GetDisplayDialogRecords(text, tool, notes);
  EXPECT_EQ(text->font, "Lexend");
}

TEST_F(LibraryDisplaySettingsTest, ApplyingStoresForSelectedTextsOfOpenFoldersAndLoadedTextsTakeIt) {
  // A loaded KJV takes the record too.
  TTempFolder folder;
  const std::string path = folder.Path() + "KJV.qvt";
  ASSERT_TRUE(WriteTextModule(TTextModuleSpec{}).WriteFile(path));
  bool err = false;
  std::unique_ptr<TVersion> loadedText = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  loadedText->SetModuleName("KJV");
  TVersion* kjv = loadedText.get();
  TLoadedModulesList loaded(1);
  loaded.AddModule(loadedText.release());
  TLoadedModulesList* savedLoaded = GetLoadedModulesList(1);
  SetLoadedModulesList(1, &loaded);

  Select({fLXX, fVulgate, fKJV});
  fDoc->DoLibraryCommand(kLibDisplayCode);
  TVerseDisplayRec* text = nullptr;
  THelpsDisplayRec* tool = nullptr;
  TNotesDisplayRec* notes = nullptr;
  fDoc->GetDisplayDialogRecords(text, tool, notes);
  ASSERT_NE(text, nullptr);
  const int32_t before = StoredSize(1, u"text.display", u"Vulgate");
  text->size = 31;
  fDoc->ApplyDisplaySettings(text, tool, notes);
  SetLoadedModulesList(1, savedLoaded);

  EXPECT_EQ(StoredSize(1, u"text.display", u"LXX"), 31);
  EXPECT_EQ(StoredSize(1, u"text.display", u"KJV"), 31);
  EXPECT_EQ(StoredSize(1, u"text.display", u"Vulgate"), before) << "a text inside a closed folder keeps its own";
  EXPECT_NE(StoredSize(1, u"text.display", u"GNT"), 31) << "an unselected text keeps its own";
  ASSERT_NE(kjv->fVerseDisplay, nullptr);
  EXPECT_EQ(kjv->fVerseDisplay->size, 31);
  EXPECT_EQ(fDoc->fStandardizeInfo->fScriptDisplays[kVariantPlain]->size, 31);
}

TEST_F(LibraryDisplaySettingsTest, ApplyingANotesRecordStoresItUnderTheNotesKeyOnly) {
  Select({fMyNotes});
  fDoc->DoLibraryCommand(kLibDisplayCode);
  TVerseDisplayRec* text = nullptr;
  THelpsDisplayRec* tool = nullptr;
  TNotesDisplayRec* notes = nullptr;
  fDoc->GetDisplayDialogRecords(text, tool, notes);
  ASSERT_NE(notes, nullptr);
  notes->size = 27;
  fDoc->ApplyDisplaySettings(text, tool, notes);
  EXPECT_EQ(StoredSize(5, u"notes.display", u"My Notes"), 27);
  EXPECT_FALSE(fFiles[4]->HasModuleEntry(u"tool.display", u"My Notes"));
}
