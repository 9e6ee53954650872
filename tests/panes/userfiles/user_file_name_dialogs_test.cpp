#include "panes/userfiles/user_file_name_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "documents/dialogs/ditl_fixture.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/strings_file.h"
#include "modules/entry/user_notes_entry.h"
#include "panes/notes/notes_pane_links.h"
#include "platform/files/file.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"
#include "support/recording_alert_sink.h"
#include "support/temp_path_override.h"

namespace {

TEST(UserFileNames, SuggestedNamesLoseExtensionsAndLength) {
  struct Case { const char* what; int16_t kind; std::u16string in, want; };
  const Case cases[] = {
      {"extension", kNameUserNotes, u"notes.txt", u"notes"},
      {"last dot only", kNameUserNotes, u"my.old.notes.txt", u"my.old.notes"},
      {"leading dot kept", kNameUserNotes, u".profile", u".profile"},
      {"40 characters", kNameUserNotes, std::u16string(40, u'a'), std::u16string(31, u'a')},
      {"cut before the extension is looked for", kNameUserNotes, std::u16string(30, u'b') + u".txt",
       std::u16string(30, u'b')},
      {"no MacRoman form dropped", kNameUserNotes, u"\u65E5\u672Cnotes", u"notes"},
      {"Unicode kind keeps it", kNameAny, u"\u65E5\u672Cnotes", u"\u65E5\u672Cnotes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SuggestedUserFileName(c.kind, c.in), c.want);
  }
}

TEST(UserFileNames, ImportedToolNamesAreNumberedPastTakenOnes) {
  auto saved = gUserToolNameTakenHook;
  static std::set<std::u16string> taken;
  taken = {u"Strong", u"Strong1", std::u16string(31, u'x')};
  gUserToolNameTakenHook = [](const std::u16string& name) { return taken.count(name) > 0; };
  EXPECT_EQ(SuggestedUserFileName(kNameToolFromFile, u"Strong.txt"), u"Strong2");
  EXPECT_EQ(SuggestedUserFileName(kNameToolFromTextFile, std::u16string(40, u'x')), std::u16string(30, u'x') + u"1");
  EXPECT_EQ(SuggestedUserFileName(kNameUserNotes, u"Strong"), u"Strong");  // other kinds are checked by the caller
  gUserToolNameTakenHook = saved;
}

TEST(UserFileNames, UserBibleNamesKeep27CharactersAndTheDegreeSign) {
  EXPECT_EQ(UserBibleFileName(std::u16string(40, u'k')), std::u16string(27, u'k') + u"\u00B0");
  EXPECT_EQ(UserBibleFileName(u"Mine"), u"Mine\u00B0");
}

TEST(UserFileNames, NamesThatCannotBeFilesAreUnsafe) {
  struct Case { std::u16string name; bool unsafe; };
  const Case cases[] = {{u"", true},       {u".", true},       {u"..", true},   {u"a/b", true},
                        {u"a\tb", true},   {u"a\x7F", true},   {u"...", false}, {u"Notes 2", false},
                        {u".hidden", false}};
  for (const Case& c : cases) EXPECT_EQ(IsUnsafeFileName(c.name), c.unsafe);
}

// A dialog that stays open when it would close, so the test can read it.
template <class D>
class TKept : public D {
 public:
  using D::D;
  void Close() override { ++fCloses; }
  int fCloses = 0;
};

// The shipped layouts and texts.
class ShippedNameDialogTest : public DitlFixture {
 protected:
  void SetUp() override {
    DitlFixture::SetUp();
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    ASSERT_TRUE(LoadDitlResources());
    fTexts = std::make_unique<TStrResource>("MyLocalizable.strings");
    ASSERT_TRUE(fTexts->fLoadError.empty()) << fTexts->fLoadError;
    fSavedTexts = gLocalizableStrResource;
    gLocalizableStrResource = fTexts.get();
    fWindow = new TRecordingWindow();
    fWindow->ShowWindow(true);
    SetAlertSink(&fAlerts);
    fSavedNotes = gUserNotesNamesHook;
    ResetSaveImportRec();
    gLastNameDialogKind = 0;
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    gUserNotesNamesHook = fSavedNotes;
    gLocalizableStrResource = fSavedTexts;
    TNewUserBibleNameDlg::sAdvanced = false;
    TNewUserBibleNameDlg::sVersification = 0;
    ResetSaveImportRec();
    DitlFixture::TearDown();
  }
  template <class D>
  D* Build(D* d) {
    EXPECT_TRUE(fWindow->AddDocument(d));
    d->BuildDialog(false);
    d->FillItems();
    return d;
  }
  static bool Shown(TDialogDoc* d, int16_t item) {
    TControl* control = FindItemControl(d->ItemView(), item);
    return control != nullptr && !control->IsHidden();
  }
  static std::u16string Text(TDialogDoc* d, int16_t item) {
    std::u16string text;
    GetItemTextW(d->ItemView(), item, text);
    return text;
  }
  void SetNotesFiles(int count, const std::u16string& first = u"Study") {
    static std::vector<std::u16string> names;
    names.clear();
    for (int i = 0; i < count; ++i) names.push_back(i == 0 ? first : u"Notes " + std::u16string(1, u'a' + i % 26));
    gUserNotesNamesHook = [] { return names; };
  }

  std::unique_ptr<TStrResource> fTexts;
  TProtoStrResource* fSavedTexts = nullptr;
  TRecordingAlertSink fAlerts;
  std::function<std::vector<std::u16string>()> fSavedNotes;
};

// The notes folder and library of a new notes file, in a temporary folder.
std::string gDialogNotesFolder;
bool DialogNotesFolder(TFile*& folder) {
  folder = new TFile();
  folder->fIsFolder = true;
  InitTFile(folder, UStrFromNativePath(gDialogNotesFolder));
  return true;
}

TEST_F(ShippedNameDialogTest, NotesNameIsSuggestedAndMadeOnOk) {
  TTempPathOverride temp;
  gDialogNotesFolder = temp.Path() + "Notes";
  std::filesystem::create_directories(gDialogNotesFolder);
  SetUserNotesFolderProc(&DialogNotesFolder);
  std::vector<std::string> listed{"Study"}, taken;
  gNotesLibraryHooks.notesFolder = [] { return gDialogNotesFolder; };
  gNotesLibraryHooks.notesNames = [&] { return listed; };
  gNotesLibraryHooks.addLibraryEntry = [&](const std::string& name, const std::string&) { listed.push_back(name); };
  gNotesLibraryHooks.openNotes = [](const std::string&) { return true; };
  gNotesLibraryHooks.nameInUse = [&](const std::string& name) { taken.push_back(name); };
  struct TReset {
    ~TReset() {
      gNotesLibraryHooks = TNotesLibraryHooks{};
      SetUserNotesFolderProc(nullptr);
    }
  } reset;

  auto* d = Build(new TKept<TUserFileNameDlg>(kNameUserNotes, u"notes.txt"));
  EXPECT_EQ(Text(d, 4), u"notes");
  EXPECT_EQ(Text(d, 3), u"Name of the new notes file:");

  // A name that would leave the notes folder is refused and nothing stored.
  SetItemTextW(d->ItemView(), 4, u"..");
  d->DoItemHit(1, QuorvaEvent{});
  EXPECT_EQ(d->fCloses, 0);
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(gSaveImportRec.fFileName, u"");

  // A taken name is told and the dialog stays for another one.
  SetItemTextW(d->ItemView(), 4, u"study");
  d->DoItemHit(1, QuorvaEvent{});
  EXPECT_EQ(d->fCloses, 0);
  EXPECT_EQ(taken, (std::vector<std::string>{"study"}));

  SetItemTextW(d->ItemView(), 4, u"Psalms study");
  d->DoItemHit(1, QuorvaEvent{});
  EXPECT_EQ(d->fCloses, 1);
  EXPECT_EQ(gSaveImportRec.fFileName, u"Psalms study");
  EXPECT_EQ(gLastNameDialogKind, kNameUserNotes);
  EXPECT_TRUE(std::filesystem::exists(gDialogNotesFolder + "/Psalms study.zazorovo"));
  EXPECT_EQ(listed, (std::vector<std::string>{"Study", "Psalms study"}));

  // Without a name the kind's own suggestion stands in the field.
  auto* plain = Build(new TKept<TUserFileNameDlg>(kNameUserNotes, u""));
  EXPECT_EQ(Text(plain, 4), u"My Notes");
}

TEST_F(ShippedNameDialogTest, UserBibleNameGetsTheDegreeSignAndTheArabicFlag) {
  auto* d = Build(new TKept<TNewUserBibleNameDlg>(std::u16string(40, u'k')));
  EXPECT_EQ(Text(d, 4), std::u16string(31, u'k'));
  EXPECT_FALSE(Shown(d, 10));

  // More options: the advanced items show and the buttons move down.
  Rect before, after;
  GetItemBounds(d->ItemView(), 1, before);
  d->DoItemHit(5, QuorvaEvent{});
  GetItemBounds(d->ItemView(), 1, after);
  EXPECT_EQ(after.top - before.top, 100);
  EXPECT_TRUE(Shown(d, 10));
  EXPECT_TRUE(TNewUserBibleNameDlg::sAdvanced);

  SetItemValue(d->ItemView(), 10, 1);
  d->DoItemHit(1, QuorvaEvent{});
  EXPECT_EQ(gSaveImportRec.fFileName, std::u16string(27, u'k') + u"\u00B0");
  EXPECT_EQ(gSaveImportRec.fLanguage, 7);
  EXPECT_EQ(gLastNameDialogKind, kNameUserBible);
}

TEST_F(ShippedNameDialogTest, UserToolTypeComesFromTheCheckedRadio) {
  struct Case { int16_t radio; int32_t type; };
  const Case cases[] = {{0, kToolTypeGeneral}, {7, kToolTypeDictionary}, {8, kToolTypeGreekLexicon},
                        {9, kToolTypeHebrewLexicon}, {10, kToolTypeCommentary}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    auto* d = Build(new TKept<TNewUserModuleNameDlg>());
    ASSERT_NE(FindItemControl(d->ItemView(), 11), nullptr);
    EXPECT_EQ(GetItemValue(d->ItemView(), 11), 1);
    if (c.radio != 0) {
      SetItemValue(d->ItemView(), 11, 0);
      SetItemValue(d->ItemView(), c.radio, 1);
    }
    EXPECT_EQ(Text(d, 4), u"My Tool");
    d->DoItemHit(1, QuorvaEvent{});
    EXPECT_EQ(gSaveImportRec.fToolType, c.type);
  }
}

TEST_F(ShippedNameDialogTest, NotesFilesStopAtAHundred) {
  SetNotesFiles(100);
  EXPECT_FALSE(BeginNewUserNotesFile(nullptr, true));
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"100"), std::u16string::npos);

  // A first-time user with an owner gets the standard name without a dialog.
  TKindDoc* owner = AddDoc(fWindow, u"Search", 6);
  SetNotesFiles(1, u"Sample notes (English)");
  EXPECT_TRUE(BeginNewUserNotesFile(owner, false));
  EXPECT_EQ(gSaveImportRec.fFileName, u"My Notes");
  EXPECT_EQ(gSaveImportRec.fOwnerDocument, owner);
  EXPECT_TRUE(gSaveImportRec.fOwnerIsToolSearch);
  EXPECT_EQ(gLastNameDialogKind, kNameUserNotes);

  // With 99 files the user is asked first; declining stops there.
  SetNotesFiles(99);
  fAlerts.fShown.clear();
  fAlerts.fPress = kAlertCancel;
  EXPECT_FALSE(BeginNewUserNotesFile(owner, false));
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
}

}  // namespace
