#include <gtest/gtest.h>

#include <set>

#include "pane_menu_fixture.h"
#include "app/menus/lookup_menus.h"
#include "app/wiring/program_settings_lists.h"
#include "documents/dialog_kinds/module_menus.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "modules/notes/user_notes.h"
#include "modules/tools/loaded_modules.h"
#include "panes/core/proto_pane_view.h"
#include "panes/core/verse_notes.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/lists/external_websites.h"
#include "settings/records/folder_rec.h"

using namespace panetest;

namespace {

TFolderRec* Entry(const char16_t* name, int16_t level, bool folder = false) {
  auto* entry = new TFolderRec();
  entry->name = name;
  entry->level = level;
  entry->isFolder = folder;
  return entry;
}

std::vector<std::u16string> Titles(TMenu* menu) {
  std::vector<std::u16string> titles;
  for (int16_t item = 1; menu != nullptr && item <= menu->CountItems(); ++item) {
    std::u16string title;
    GetMenuItemTitle(menu, item, title);
    titles.push_back(title);
  }
  return titles;
}

// The default services with the program's lists filled by each test; the
// folder pop-ups are made only once the program has started.
class PaneMenuFillerTest : public PaneMenuTest {
 protected:
  void SetUp() override {
    PaneMenuTest::SetUp();
    for (int16_t index = 1; index <= 10; ++index) SetText(kVerseDisplayList, index, ListText(kVerseDisplayList, index));
    InstallPaneMenuServices();
    fApp.fStarted = true;
    for (int16_t kind = 1; kind <= 5; ++kind) ClearModuleSubmenus(kind);
  }
  void TearDown() override {
    for (int16_t kind = 1; kind <= 5; ++kind) ClearModuleSubmenus(kind);
    ProgramSettingsLists().Clear();
    gLookupMenuHooks = TLookupMenuHooks();
    PaneMenuTest::TearDown();
  }
  TPendingCommand Choose(TProtoPane* pane, int32_t menu, int16_t item) {
    return DecodePaneMenuChoice(pane, static_cast<int16_t>(menu), item, fStart, fStop, fMenus).command;
  }
};

TEST_F(PaneMenuFillerTest, EachSearchKindOfTheTextBecomesItsOwnCommand) {
  static bool roots = false;
  gPaneMenuServices.rootsLoaded = [](int16_t) { return roots; };
  struct Case {
    const char* name;
    bool tagged;
    int16_t language;
    bool rootsLoaded;
    std::vector<int16_t> entries;   // of the verse-display list
    std::vector<int16_t> commands;  // each item's command
  };
  const Case cases[] = {
      {"untagged English", false, 1, false, {1, 2, 9, 10}, {-1, -2, -3, -34}},
      {"untagged Greek", false, 2, false, {1, 2, 9}, {-1, -2, -3}},
      {"tagged Greek, roots not open", true, 2, false, {1, 2, 5}, {-1, -2, -32}},
      {"tagged Greek, roots open", true, 2, true, {1, 2, 9, 5}, {-1, -2, -3, -32}},
      {"tagged Hebrew, roots open", true, 3, true, {1, 2, 9, 5, 10}, {-1, -2, -3, -32, -34}},
      {"tagged Hebrew, roots not open", true, 3, false, {1, 2, 5, 10}, {-1, -2, -32, -34}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    roots = c.rootsLoaded;
    TProtoPane* pane = BuildForText(c.tagged, c.language);
    TMenu* kinds = Sub(1);
    ASSERT_NE(kinds, nullptr);
    std::vector<std::u16string> want;
    for (int16_t entry : c.entries) want.push_back(AnsiToUStr(ListText(kVerseDisplayList, entry)));
    EXPECT_EQ(Titles(kinds), want);
    for (size_t i = 0; i < c.commands.size(); ++i) {
      const TPendingCommand command = Choose(pane, 501, static_cast<int16_t>(i + 1));
      EXPECT_EQ(command.menu, c.commands[i]) << "item " << i + 1;
      EXPECT_EQ(command.bytes, "KJV");
    }
    // Key numbers are offered only where the text has them.
    EXPECT_EQ(IsMenuItemEnabled(kinds, 2), c.tagged);
  }
}

TEST_F(PaneMenuFillerTest, NamedSearchesAreListedInTheNamedSearchMenusOrder) {
  TProtoPane* tool = AddPane(fTool.get());
  Build(tool);
  EXPECT_EQ(Sub(4)->CountItems(), 0) << "without the application's names the menu stays empty";

  gLookupMenuHooks.searchGroupNames = [](TDocument*, std::vector<std::u16string>& names, std::vector<bool>& marked) {
    names = {u"Prophets", u"Gospels"};
    marked = {false, true};
  };
  ClearMenu();
  TProtoPane* text = AddPane(fText.get());
  Build(text);
  EXPECT_EQ(Titles(Sub(6)), (std::vector<std::u16string>{u"Prophets", u"Gospels"}));
  const TPendingCommand command = Choose(text, 504, 2);
  EXPECT_EQ(command.menu, 217);
  EXPECT_EQ(command.item, 2);
}

TEST_F(PaneMenuFillerTest, FavouriteWorkspacesAndThoseInFoldersGoToTheirWorkspace) {
  TProgramSettingsLists& lists = ProgramSettingsLists();
  lists.favoriteNames = std::make_unique<TUStrArray>();
  lists.favoriteFolders = std::make_unique<TFolderArray>();
  for (TFolderRec* entry : {Entry(u"Daily", 0), Entry(u"Lent", 0, true), Entry(u"Ash Wednesday", 1),
                            Entry(u"Good Friday", 1), Entry(u"Sermon Prep", 0)}) {
    lists.favoriteNames->Add(entry->name);
    lists.favoriteFolders->Add(entry);
  }
  TProtoPane* pane = AddPane(fText.get());
  Build(pane);
  TMenu* workspaces = Sub(10);
  ASSERT_NE(workspaces, nullptr);
  EXPECT_EQ(Titles(workspaces), (std::vector<std::u16string>{u"Daily", u"Lent", u"Sermon Prep"}));
  TMenu* folder = nullptr;
  ASSERT_TRUE(GetItemSubmenu(workspaces, 2, folder));
  EXPECT_EQ(Titles(folder), (std::vector<std::u16string>{u"Ash Wednesday", u"Good Friday"}));

  const TPendingCommand top = Choose(pane, 508, 3);
  EXPECT_EQ(top.menu, -26);
  EXPECT_EQ(top.text, u"Sermon Prep");
  const TPendingCommand inFolder = Choose(pane, GetMenuNumber(folder), 2);
  EXPECT_EQ(inFolder.menu, -26);
  EXPECT_EQ(inFolder.item, 2);
  EXPECT_EQ(inFolder.text, u"Good Friday");
}

TEST_F(PaneMenuFillerTest, ModuleGroupsGetAFolderEachAndOnlyTheirOwnFoldersAnswer) {
  TProgramSettingsLists& lists = ProgramSettingsLists();
  for (const auto& [name, modules] : std::vector<std::pair<std::u16string, std::vector<const char16_t*>>>{
           {u"Greek", {u"NA28", u"LXX"}}, {u"Commentaries", {u"WBC"}}}) {
    TUserGroup group;
    group.name = name;
    for (const char16_t* module : modules) group.modules->Add(Entry(module, 0));
    lists.userGroups.push_back(std::move(group));
  }
  // A folder pop-up left by an earlier menu of the same kind.
  ModuleSubmenus(kUserFileMenuKind)->Add(NewPopupMenu(kUserFileMenuBase + 1, ""));
  AppendMenuItem(ModuleSubmenus(kUserFileMenuKind)->GetMenu(1), u"Old");

  TProtoPane* tool = AddPane(fTool.get());
  Build(tool);
  TMenu* groups = Sub(6);
  EXPECT_EQ(Titles(groups), (std::vector<std::u16string>{u"Greek", u"Commentaries"}));
  EXPECT_EQ(fStart, 1);
  EXPECT_EQ(fStop, 3);
  TMenu* greek = nullptr;
  ASSERT_TRUE(GetItemSubmenu(groups, 1, greek));
  EXPECT_EQ(GetMenuNumber(greek), kUserFileMenuBase + 2);
  EXPECT_EQ(Titles(greek), (std::vector<std::u16string>{u"NA28", u"LXX"}));

  const TPendingCommand chosen = Choose(tool, kUserFileMenuBase + 2, 2);
  EXPECT_EQ(chosen.menu, -31);
  EXPECT_EQ(chosen.bytes, "LXX");
  EXPECT_FALSE(Choose(tool, kUserFileMenuBase + 1, 1).set) << "the older pop-up is not this menu's";
}

TEST_F(PaneMenuFillerTest, FolderPopUpsGoOnceTheChoiceIsHandled) {
  TUserGroup group;
  group.name = u"Greek";
  group.modules->Add(Entry(u"NA28", 0));
  ProgramSettingsLists().userGroups.push_back(std::move(group));
  TMenuRefArray* folders = ModuleSubmenus(kUserFileMenuKind);
  folders->Add(NewPopupMenu(kUserFileMenuBase + 1, ""));  // another menu's

  TProtoPane* pane = AddPane(fText.get());
  for (int click = 1; click <= 2; ++click) {
    SCOPED_TRACE(click);
    ClearMenu();
    Build(pane);
    EXPECT_EQ(folders->Count(), 2);
    EXPECT_EQ(DoPaneContextMenuCommand(pane, kUserFileMenuBase + 2, 1, fStart, fStop, fMenus).bytes, "NA28");
    ASSERT_EQ(folders->Count(), 1);
    EXPECT_EQ(GetMenuNumber(folders->GetMenu(1)), kUserFileMenuBase + 1);
  }
  // A menu dismissed in the pane's view.
  InstallPaneMenuHooks();
  auto* view = dynamic_cast<TProtoPaneView*>(pane->GetView());
  ASSERT_NE(view, nullptr);
  TDictionary options;
  ClearMenu();
  ASSERT_TRUE(view->BuildContextMenu(kPaneTextItem, fMenu, Point{5, 5}, fMenus, &options));
  EXPECT_EQ(folders->Count(), 2);
  view->DoContextMenuCommand(0, 0, Point{5, 5}, kPaneTextItem, fMenu, fMenus, &options);
  EXPECT_EQ(folders->Count(), 1);
  gPaneBuildContextMenuHook = nullptr;
  gPaneContextMenuCommandHook = nullptr;

  // Folders made after this menu's belong to someone else: all stay.
  ClearMenu();
  Build(pane);
  folders->Add(NewPopupMenu(kUserFileMenuBase + 3, ""));
  DoPaneContextMenuCommand(pane, 0, 0, fStart, fStop, fMenus);
  EXPECT_EQ(folders->Count(), 3);
}

TEST_F(PaneMenuFillerTest, EnabledWebSitesAreListedAndChosenByPosition) {
  TProgramSettingsLists& lists = ProgramSettingsLists();
  const std::pair<const char16_t*, int> sites[] = {{u"Lexicon Online", -1}, {u"Hidden", 0}, {u"Maps", 1}};
  for (const auto& [name, enabled] : sites) {
    TDictionaryPtr site(new TDictionary());
    SetDictionaryUnicodeString(site.get(), kWebsiteNameKey, name);
    if (enabled >= 0) SetDictionaryBoolean(site.get(), kWebsiteEnabledKey, enabled == 1);
    lists.websites.push_back(std::move(site));
  }
  TProtoPane* pane = AddPane(fText.get());
  Build(pane);
  EXPECT_EQ(Titles(Sub(12)), (std::vector<std::u16string>{u"Lexicon Online", u"Maps"}));
  const TPendingCommand command = Choose(pane, 510, 2);
  EXPECT_EQ(command.menu, -38);
  EXPECT_EQ(command.item, 2);
}

TEST_F(PaneMenuFillerTest, ATextInALibraryFolderOfTheTextChoiceIsSearched) {
  // The text choice's folders are pop-ups of the shared folder kind.
  TMenu* folder = NewPopupMenu(ModuleSubmenuBase(2) + 1, "");
  ModuleSubmenus(2)->Add(folder);
  AppendMenuItem(folder, u"ESV");
  TProtoPane* pane = AddPane(fText.get());
  Build(pane);
  const TPendingCommand command = Choose(pane, GetMenuNumber(folder), 1);
  EXPECT_EQ(command.menu, -1);
  EXPECT_EQ(command.bytes, "ESV");
}

// Open notes files holding notes of fixed verses; "Tools" keeps none of texts.
class TMenuVerseSetNotes : public TProtoUserNotes {
 public:
  TMenuVerseSetNotes(const std::u16string& path, std::set<int32_t> verses, bool takesTexts = true)
      : fVerses(std::move(verses)), fTakesTexts(takesTexts) {
    fFromFile = new TFile();
    InitTFile(fFromFile, path);
  }
  bool FindNoteIndex(const TProtoModule*, int32_t place, int32_t& note, bool, int32_t) const override {
    note = fVerses.count(place) ? place : 0;
    return note > 0;
  }
  bool AcceptsModule(const TProtoModule*) const override { return fTakesTexts; }
  std::set<int32_t> fVerses;
  bool fTakesTexts;
};

class TNotesMenuDoc : public TMenuTestDoc {
 public:
  void AddPaneByName(const std::string& name, int32_t kind, TProtoPane*& pane, bool, bool, bool& ok) override {
    fAdded.push_back(name);
    pane = Add(kind);
    ok = true;
  }
  void ScrollToPosition(int32_t, bool, bool, bool, bool) override {}
  std::vector<std::string> fAdded;
};

TEST_F(PaneMenuFillerTest, TheVersesNotesFilesAreThoseOpenAndTheyOpenAsNotesPanes) {
  TLoadedModulesList list(kLoadedUserNotes);
  TLoadedModulesList* saved = GetLoadedModulesList(kLoadedUserNotes);
  SetLoadedModulesList(kLoadedUserNotes, &list);
  list.AddModule(new TMenuVerseSetNotes(u"/tmp/none/Mine.notes", {5, 7}));
  list.AddModule(new TMenuVerseSetNotes(u"/tmp/none/Group.notes", {7}));
  list.AddModule(new TMenuVerseSetNotes(u"/tmp/none/Tools.notes", {}, false));

  TNotesMenuDoc doc;
  TProtoPane* pane = doc.Add(kTextPane);
  pane->fModule = fText.get();
  std::vector<std::u16string> withNote, canAdd;
  gPaneMenuServices.verseNotesFiles(pane, 7, withNote, canAdd);
  EXPECT_EQ(withNote, (std::vector<std::u16string>{u"Mine", u"Group"}));
  EXPECT_TRUE(canAdd.empty());
  gPaneMenuServices.verseNotesFiles(pane, 5, withNote, canAdd);
  EXPECT_EQ(withNote, (std::vector<std::u16string>{u"Mine"}));
  EXPECT_EQ(canAdd, (std::vector<std::u16string>{u"Group"}));

  // A file name picks that file, ignoring case; none opens every file with a note.
  gPaneMenuServices.openVerseNotes(pane, 7, u"group");
  EXPECT_EQ(doc.fAdded, (std::vector<std::string>{"Group"}));
  doc.fAdded.clear();
  gPaneMenuServices.openVerseNotes(pane, 7, u"");
  EXPECT_EQ(doc.fAdded, (std::vector<std::string>{"Mine", "Group"}));
  SetLoadedModulesList(kLoadedUserNotes, saved);
}

TEST_F(PaneMenuFillerTest, TheCopyFormsAskForInstantDetailsAtTheClickedPoint) {
  static Point asked;
  static bool answer = false;
  gPaneMenuServices.instantDetailsAt = [](TProtoPaneDoc*, Point p) {
    asked = p;
    return answer;
  };
  for (bool details : {false, true}) {
    answer = details;
    asked = Point{};
    ClearMenu();
    Build(AddPane(fText.get()));
    EXPECT_EQ(IsMenuItemEnabled(fMenus->GetMenu(5), 9), details);
    EXPECT_EQ(asked.v, 20);
    EXPECT_EQ(asked.h, 30);
  }
}

TEST_F(PaneMenuFillerTest, InstalledServicesAreKept) {
  gPaneMenuServices = TPaneMenuServices();
  gPaneMenuServices.rootsLoaded = [](int16_t) { return true; };
  InstallPaneMenuServices();
  EXPECT_TRUE(gPaneMenuServices.rootsLoaded(4));
  EXPECT_NE(gPaneMenuServices.fillUserFiles, nullptr);
}

}  // namespace
