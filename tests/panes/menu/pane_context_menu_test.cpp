#include <gtest/gtest.h>

#include <set>

#include "pane_menu_fixture.h"
#include "documents/dialog_kinds/module_menus.h"
#include "framework/application/window_list.h"
#include "framework/documents/window.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "panes/core/pane_procedures.h"
#include "panes/menu/pane_notes_menu.h"
#include "platform/data/dictionary.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/records/pane_display_rec.h"

using namespace panetest;

namespace {

// One expected item: a list entry (list 0: a separator) and its mark.
struct Item {
  int16_t list;
  int16_t index;
  char mark;
};
constexpr int16_t L = kPaneMenuItemList;
constexpr int16_t T = kPaneMenuTitleList;
constexpr Item S{0, 0, ' '};

void ExpectItems(TMenu* menu, const std::vector<Item>& items) {
  ASSERT_EQ(menu->CountItems(), static_cast<int32_t>(items.size()));
  for (size_t i = 0; i < items.size(); ++i) {
    const auto position = static_cast<int16_t>(i + 1);
    SCOPED_TRACE(position);
    const Item& want = items[i];
    const TMenuItem* record = menu->ItemRecord(position);
    ASSERT_NE(record, nullptr);
    if (want.list == 0) {
      EXPECT_EQ(record->fKind, kMenuItemSeparator);
      continue;
    }
    uint8_t key = 0;
    int32_t modifiers = 0;
    GetItemShortcut(menu, position, key, modifiers);
    EXPECT_EQ(key, want.mark == ' ' ? 0 : static_cast<uint8_t>(want.mark));
    if (want.list == L && want.index == 64) continue;  // the paper's item is checked on its own
    std::u16string title;
    GetMenuItemTitle(menu, position, title);
    EXPECT_EQ(title, AnsiToUStr(std::to_string(want.list) + "/" + std::to_string(want.index)));
  }
}

TEST_F(PaneMenuTest, TheThreeLayoutsHaveTheirItemsAndMarks) {
  const std::vector<Item> noModule = {{L, 44, 'U'}, S, {L, 6, 'C'}, {L, 39, ' '}, S, {T, 12, 'T'}};
  std::vector<Item> tool = {{L, 36, ' '}, {L, 3, ' '},  {L, 4, ' '},  {L, 5, ' '},  {L, 51, ' '}, {L, 57, ' '},
                            {L, 78, ' '}, S,            {L, 6, 'C'},  {L, 7, ' '},  {L, 39, ' '}, {L, 64, 'K'},
                            {L, 61, '7'}, {L, 44, 'U'}, S,            {L, 41, ' '}, {L, 42, ' '}, {L, 46, ' '},
                            {L, 47, ' '}, S,            {T, 8, 'T'},  {L, 10, ' '}, S,            {L, 58, ' '}};
  const std::vector<Item> text = {
      {L, 2, ' '},  {L, 3, ' '},  {L, 4, ' '},  {L, 52, ' '}, S,            {L, 5, ' '},  {L, 81, ' '}, S,
      {L, 77, ' '}, {L, 51, ' '}, {L, 57, ' '}, {L, 78, ' '}, S,            {L, 6, 'C'},  {L, 7, ' '},  {L, 39, ' '},
      {L, 64, 'K'}, {L, 9, ' '},  {L, 61, '7'}, {L, 44, 'U'}, S,            {L, 41, ' '}, {L, 42, ' '}, {L, 46, ' '},
      {L, 47, ' '}, S,            {L, 8, ' '},  {T, 1, 'T'},  {L, 10, ' '}, S,            {L, 58, ' '}};
  std::vector<Item> userModuleTool = tool;
  userModuleTool[13].mark = ' ';
  userModuleTool[21] = {L, 45, 'U'};

  struct Case {
    const char* name;
    TProtoVersion* module;
    int16_t docKind;
    const std::vector<Item>& items;
  };
  const Case cases[] = {{"no module", nullptr, kEntryReference, noModule},
                        {"tool", fTool.get(), kEntryTool, tool},
                        {"tool of a user-made module", fTool.get(), kUserModuleDocKind, userModuleTool},
                        {"text", fText.get(), kEntryReference, text}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fDoc->fKind = c.docKind;
    TProtoPane* pane = AddPane(c.module);
    ClearMenu();
    Build(pane);
    ExpectItems(fMenu, c.items);
    EXPECT_EQ(fMenu->CountItems(), PaneMenuItemCount(PaneMenuLayoutOf(c.module)));
  }
}

TEST_F(PaneMenuTest, CopyToPaperNamesTheCurrentPaperWithAltK) {
  for (TProtoVersion* module : {static_cast<TProtoVersion*>(fTool.get()), static_cast<TProtoVersion*>(fText.get())}) {
    ClearMenu();
    Build(AddPane(module));
    const int16_t item = module->IsToolModule() ? 12 : 17;
    EXPECT_EQ(Title(fMenu, item), u"Copy to Sermon");
    uint8_t key = 0;
    int32_t modifiers = 0;
    GetItemShortcut(fMenu, item, key, modifiers);
    EXPECT_EQ(key, 'K');
    EXPECT_NE(modifiers & kShortcutAlt, 0);
  }
}

TEST_F(PaneMenuTest, APaneWithoutModuleHasNoSubmenusAndItsTitleItemShowsTheDisplayMenu) {
  TProtoPane* pane = AddPane(nullptr);
  Build(pane);
  EXPECT_EQ(fMenus->Count(), 0);
  EXPECT_EQ(fStart, 0);
  EXPECT_EQ(fStop, 0);
  for (int16_t item = 1; item <= 6; ++item) EXPECT_EQ(Sub(item), nullptr);
  DoPaneContextMenuCommand(pane, kPaneContextMenu, 6, 0, 0, fMenus);
  ASSERT_EQ(fApp.fPending.size(), 1u);
  EXPECT_EQ(fApp.fPending[0].menu, 140);
  EXPECT_EQ(fApp.fPending[0].item, 1);
  EXPECT_EQ(fApp.fPending[0].module, nullptr);
}

// Every item of menu 2400 and the command it leaves; items not listed leave none.
TEST_F(PaneMenuTest, EachItemBecomesItsPendingCommand) {
  struct Case {
    TProtoVersion* module;
    int16_t docKind;
    int16_t item;
    uint16_t menu;  // the stored 16-bit pattern
    int16_t code;
    bool restoreZoom;
  };
  TProtoVersion* none = nullptr;
  TProtoVersion* tool = fTool.get();
  TProtoVersion* text = fText.get();
  const int16_t r = kEntryReference, u = kUserModuleDocKind;
  const Case cases[] = {
      {none, r, 1, 150, 11, true},      {none, r, 3, 130, 5, false},      {none, r, 4, 129, 25, true},
      {none, r, 6, 140, 1, true},       {none, r, 2, 0, 0, true},         {none, r, 5, 0, 0, true},
      {tool, r, 1, 65524, 0, true},     {tool, u, 1, 65523, 0, true},     {tool, r, 9, 130, 5, false},
      {tool, r, 11, 129, 25, true},     {tool, r, 12, 150, 6, true},      {tool, r, 13, 150, 1, false},
      {tool, r, 14, 150, 11, true},     {tool, r, 17, 65516, 0, false},   {tool, r, 19, 65514, 0, false},
      {tool, r, 21, 140, 1, true},      {tool, r, 22, 128, 2, false},     {tool, u, 22, 150, 11, false},
      {tool, r, 24, 65503, 102, true},  {tool, r, 2, 0, 0, true},         {tool, r, 16, 0, 0, true},
      {text, r, 4, 134, 2, true},       {text, r, 7, 134, 15, true},      {text, r, 14, 130, 5, false},
      {text, r, 16, 129, 25, true},     {text, r, 17, 150, 6, false},     {text, r, 19, 150, 1, false},
      {text, r, 20, 150, 11, true},     {text, r, 23, 65516, 0, false},   {text, r, 25, 65514, 0, false},
      {text, r, 28, 140, 1, true},      {text, r, 29, 128, 2, false},     {text, r, 31, 65503, 102, true},
      {text, r, 1, 0, 0, true},         {text, r, 18, 0, 0, true},        {text, r, 27, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.module ? c.module->GetModuleName() : "none") << " kind " << c.docKind
                                    << " item " << c.item);
    fDoc->fKind = c.docKind;
    TProtoPane* pane = AddPane(c.module);
    const TPaneMenuChoice choice = DecodePaneMenuChoice(pane, kPaneContextMenu, c.item, 0, 0, fMenus);
    fApp.fPending.clear();
    DoPaneContextMenuCommand(pane, kPaneContextMenu, c.item, 0, 0, fMenus);
    if (c.menu == 0) {
      EXPECT_TRUE(fApp.fPending.empty());
      continue;
    }
    ASSERT_EQ(fApp.fPending.size(), 1u);
    const TPendingCommand& pending = fApp.fPending[0];
    EXPECT_EQ(static_cast<uint16_t>(pending.menu), c.menu);
    EXPECT_EQ(pending.item, c.code);
    EXPECT_EQ(pending.module, c.module);
    EXPECT_EQ(choice.restoreZoom, c.restoreZoom);
  }
  // The tool's own search carries the module's name.
  fDoc->fKind = u;
  fApp.fPending.clear();
  DoPaneContextMenuCommand(AddPane(tool), kPaneContextMenu, 1, 0, 0, fMenus);
  ASSERT_EQ(fApp.fPending.size(), 1u);
  EXPECT_EQ(fApp.fPending[0].bytes, "BDAG");
}

TEST_F(PaneMenuTest, AZoomedPaneIsRestoredOnlyByChoicesThatAskForIt) {
  TProtoPane* pane = AddPane(fText.get());
  fDoc->fZoomed = pane;
  DoPaneContextMenuCommand(pane, kPaneContextMenu, 14, 0, 0, fMenus);  // copy keeps the zoom
  EXPECT_TRUE(fApp.fZoomToggles.empty());
  DoPaneContextMenuCommand(pane, 0, 0, 0, 0, fMenus);  // nothing chosen
  DoPaneContextMenuCommand(pane, kPaneContextMenu, 18, 0, 0, fMenus);  // an item without command
  EXPECT_TRUE(fApp.fZoomToggles.empty());
  DoPaneContextMenuCommand(pane, kPaneContextMenu, 28, 0, 0, fMenus);
  ASSERT_EQ(fApp.fZoomToggles.size(), 1u);
  EXPECT_EQ(fApp.fZoomToggles[0], fDoc.get());
  EXPECT_EQ(fApp.fPending.size(), 2u);
  fDoc->fZoomed = nullptr;
  DoPaneContextMenuCommand(pane, kPaneContextMenu, 28, 0, 0, fMenus);
  EXPECT_EQ(fApp.fZoomToggles.size(), 1u);
}

TEST_F(PaneMenuTest, WithoutReferencesTheVerseItemsAreGreyedExceptInHorizontalPanes) {
  const std::set<int16_t> textGreyed = {1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 14, 15, 16, 18, 22, 23, 24, 25};
  const std::set<int16_t> toolGreyed = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 14, 16, 17, 18, 19};
  struct Case {
    const char* name;
    TProtoVersion* module;
    int32_t kind;
    int32_t refs;
    std::set<int16_t> greyed;
  };
  const Case cases[] = {{"text", fText.get(), kTextPane, 0, textGreyed},
                        {"text with references", fText.get(), kTextPane, 4, {}},
                        {"tool", fTool.get(), kToolPane, 0, toolGreyed},
                        {"horizontal tool", fTool.get(), kHorizToolPane, 0, {}},
                        {"horizontal notes", fTool.get(), kHorizNotesPane, 0, {}}};
  fApp.fInstantDetails = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fDoc->fRefCount = c.refs;
    ClearMenu();
    Build(AddPane(c.module, c.kind));
    for (int16_t item = 1; item <= fMenu->CountItems(); ++item) {
      if (fMenu->ItemRecord(item)->fKind == kMenuItemSeparator) continue;
      EXPECT_EQ(IsMenuItemEnabled(fMenu, item), c.greyed.count(item) == 0) << "item " << item;
    }
  }
}

TEST_F(PaneMenuTest, SubmenusAreNumberedByTheirSlotAndAttachedToTheirItems) {
  struct Case {
    const char* name;
    TProtoVersion* module;
    std::vector<std::pair<int16_t, int32_t>> attached;  // item, menu number
    int32_t searchKinds;                                // items of 503
  };
  const Case cases[] = {
      {"text",
       fText.get(),
       {{1, 501}, {2, 502}, {3, 503}, {6, 504}, {15, 505}, {22, 506}, {24, 507}, {10, 508}, {11, 509},
        {12, 510}, {9, 511}, {7, 512}},
       11},
      {"tool", fTool.get(), {{2, 502}, {3, 503}, {4, 504}, {10, 505}, {16, 506}, {18, 507}, {5, 508}, {6, 509}, {7, 510}},
       7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearMenu();
    Build(AddPane(c.module));
    std::set<int16_t> withSubmenu;
    for (const auto& [item, number] : c.attached) {
      SCOPED_TRACE(number);
      TMenu* sub = Sub(item);
      ASSERT_NE(sub, nullptr);
      EXPECT_EQ(GetMenuNumber(sub), number);
      EXPECT_EQ(fMenus->GetMenu(number - kPaneSubmenuBase), sub);
      withSubmenu.insert(item);
    }
    for (int16_t item = 1; item <= fMenu->CountItems(); ++item)
      if (withSubmenu.count(item) == 0) EXPECT_EQ(Sub(item), nullptr) << "item " << item;
    TMenu* searchKinds = Sub(3);
    ASSERT_EQ(searchKinds->CountItems(), c.searchKinds);
    // Entry 7 is greyed wherever it stands; a tool's menu skips entries 3 and 4.
    const int16_t entry7 = c.module->IsToolModule() ? 5 : 7;
    EXPECT_EQ(Title(searchKinds, entry7), u"9303/7");
    EXPECT_FALSE(IsMenuItemEnabled(searchKinds, entry7));
    EXPECT_EQ(fStart, 0);
    EXPECT_EQ(fStop, 0);
  }
}

// Another registered menu with a submenu's number (an entry menu's 502, a
// pop-up still open) is never shown in the pane's menu.
TEST_F(PaneMenuTest, TheMenuShowsItsOwnSubmenusWhenOlderOnesShareTheirNumbers) {
  std::vector<TMenu*> older;
  for (int32_t number : std::vector<int32_t>{501, 502, 503, 506, kLayoutModeMenu}) older.push_back(NewPopupMenu(number, ""));
  TMenu* layouts = NewPopupMenu(kLayoutModeMenu, "");
  Build(AddPane(fText.get()));
  const std::pair<int16_t, int32_t> attached[] = {{1, 1}, {2, 2}, {3, 3}, {22, 6}};
  for (const auto& [item, slot] : attached) EXPECT_EQ(Sub(item), fMenus->GetMenu(slot)) << item;
  for (TMenu* menu : older) EXPECT_NE(Sub(3), menu);
  for (TMenu*& menu : older) FreeMenu(menu);
  FreeMenu(layouts);
}

TEST_F(PaneMenuTest, TheCopyFormSubmenuGreysWhatThePaneCannotGive) {
  struct Case {
    const char* name;
    TProtoVersion* module;
    int16_t docKind;
    bool tagged;
    bool interlinear;
    bool details;
    std::set<int16_t> greyed;
  };
  const Case cases[] = {
      {"plain text", fText.get(), kEntryReference, false, false, false, {6, 7, 9}},
      {"tagged text with interlinear and details", fText.get(), kEntryReference, true, true, true, {}},
      {"tool", fTool.get(), kEntryTool, false, true, true, {4, 6, 7}},
      {"tool of a user-made module", fTool.get(), kUserModuleDocKind, false, false, true, {2, 3, 4, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fDoc->fKind = c.docKind;
    fApp.fInstantDetails = c.details;
    static_cast<TProtoVersion*>(c.module)->fTagged = c.tagged;
    TProtoPane* pane = AddPane(c.module);
    TInterlinearSaveRec interlinear;
    if (c.interlinear) interlinear.SetFlag(1, 1);
    TInterlinearSaveRec* own = pane->fInterlinear;
    pane->fInterlinear = &interlinear;
    ClearMenu();
    Build(pane);
    pane->fInterlinear = own;
    TMenu* forms = fMenus->GetMenu(5);
    ASSERT_NE(forms, nullptr);
    ASSERT_EQ(forms->CountItems(), 10);
    for (int16_t item = 1; item <= 10; ++item)
      EXPECT_EQ(IsMenuItemEnabled(forms, item), c.greyed.count(item) == 0) << "item " << item;
    const std::pair<int16_t, char> shortcuts[] = {{2, 'C'}, {4, 'R'}, {7, 'I'}};
    for (const auto& [item, key] : shortcuts) {
      uint8_t got = 0;
      int32_t modifiers = 0;
      GetItemShortcut(forms, item, got, modifiers);
      EXPECT_EQ(got, static_cast<uint8_t>(key));
    }
  }
}

// Choices in the numbered submenus.
TEST_F(PaneMenuTest, SubmenuChoicesBecomeTheirCommands) {
  std::vector<std::u16string> styles(12, u"style");
  static std::vector<std::u16string>* current = nullptr;
  current = &styles;
  gPaneMenuServices.hiliteStyleNames = [](std::vector<std::u16string>& names) { names = *current; };
  struct Case {
    const char* name;
    TProtoVersion* module;
    int32_t menu;
    int16_t item;
    int16_t command;
    int16_t code;
    bool restoreZoom;
  };
  const Case cases[] = {
      {"text searches", fText.get(), 503, 3, -4, 3, false},
      {"a tool's searches skip two entries", fTool.get(), 503, 3, -4, 5, false},
      {"a tool's second search", fTool.get(), 503, 2, -4, 2, false},
      {"search options keep the zoom off", fText.get(), 503, 7, -4, 7, true},
      {"further copy", fText.get(), 504, 2, 217, 2, true},
      {"copy forms", fText.get(), 505, 4, 206, 4, false},
      {"highlight", fText.get(), 506, 5, -19, 5, false},
      {"underline", fText.get(), 507, 1, -23, 1, false},
      {"module 510", fText.get(), 510, 2, -38, 2, true},
      {"syntax", fText.get(), 511, 3, -39, 3, true},
      {"verse display", fText.get(), 512, 1, -40, 1, true},
      {"layout", fText.get(), kLayoutModeMenu, 4, kLayoutModeMenu, 4, false},
      {"parallel window", fText.get(), kParallelWindowsMenu, 1, kParallelWindowsMenu, 1, true},
      {"style menu", fText.get(), kFirstStyleMenu, 3, -19, -3, true},
      {"second style menu", fText.get(), kSecondStyleMenu, 2, -23, -2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearMenu();
    TProtoPane* pane = AddPane(c.module);
    Build(pane);
    const TPaneMenuChoice choice = DecodePaneMenuChoice(pane, static_cast<int16_t>(c.menu), c.item, 0, 0, fMenus);
    ASSERT_TRUE(choice.command.set);
    EXPECT_EQ(choice.command.menu, c.command);
    EXPECT_EQ(choice.command.item, c.code);
    EXPECT_EQ(choice.restoreZoom, c.restoreZoom);
    EXPECT_EQ(choice.command.module, c.module);
  }
  // A submenu number whose slot holds another menu is not the pane's.
  TProtoPane* pane = AddPane(fText.get());
  EXPECT_FALSE(DecodePaneMenuChoice(pane, 506, 1, 0, 0, nullptr).command.set);
  EXPECT_FALSE(DecodePaneMenuChoice(pane, 513, 1, 0, 0, fMenus).command.set);
}

TEST_F(PaneMenuTest, FiftyHighlightStylesMoveTheStyleChoicesDownByTwo) {
  static std::vector<std::u16string> styles;
  gPaneMenuServices.hiliteStyleNames = [](std::vector<std::u16string>& names) { names = styles; };
  for (int32_t count : {49, 50}) {
    SCOPED_TRACE(count);
    styles.clear();
    for (int32_t n = 1; n <= count; ++n) styles.push_back(u"Style " + AnsiToUStr(std::to_string(n)));
    ClearMenu();
    TMenu* styleMenu = NewPopupMenu(kFirstStyleMenu, "");
    TProtoPane* pane = AddPane(fText.get());
    Build(pane);
    TMenu* highlight = fMenus->GetMenu(6);
    ASSERT_EQ(highlight->CountItems(), count + 2);
    const int16_t first = count >= 50 ? 3 : 1;
    const int16_t more = count >= 50 ? 1 : static_cast<int16_t>(count + 2);
    EXPECT_EQ(Title(highlight, first), u"Style 1");
    EXPECT_EQ(Title(highlight, more), u"9300/62");
    TMenu* attached = nullptr;
    EXPECT_TRUE(GetItemSubmenu(highlight, more, attached));
    EXPECT_EQ(attached, styleMenu);
    for (int32_t menu : {506, 507}) {
      const TPaneMenuChoice choice = DecodePaneMenuChoice(pane, static_cast<int16_t>(menu), first, 0, 0, fMenus);
      EXPECT_EQ(choice.command.item, 1) << menu;
    }
    FreeMenu(styleMenu);
  }
}

TEST_F(PaneMenuTest, TheSearchKindChoiceFindsTheRootsEntryByLanguage) {
  static bool roots = false;
  gPaneMenuServices.rootsLoaded = [](int16_t language) { return roots; };
  gPaneMenuServices.fillCopyKinds = [](int32_t n, TMenu* menu, const TProtoVersion* module) {
    for (int i = 0; i < 5; ++i) AppendMenuItem(menu, u"kind");
  };
  struct Case {
    const char* name;
    bool tagged;
    int16_t language;
    bool rootsLoaded;
    int16_t item;
    int16_t command;
  };
  const Case cases[] = {
      {"tagged Greek with roots", true, 2, true, 4, -32},   {"tagged Greek without roots", true, 2, false, 3, -32},
      {"tagged Greek without roots, 4", true, 2, false, 4, -1}, {"tagged Latin", true, 4, true, 3, -32},
      {"tagged Hebrew, last", true, 3, false, 5, -34},      {"untagged English, last", false, 1, false, 5, -34},
      {"untagged Greek, last", false, 2, false, 5, -1},     {"untagged, 2", false, 1, false, 2, -2},
      {"untagged, 3", false, 1, false, 3, -3},              {"untagged, 1", false, 1, false, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    roots = c.rootsLoaded;
    TProtoPane* pane = BuildForText(c.tagged, c.language);
    const TPaneMenuChoice choice = DecodePaneMenuChoice(pane, 501, c.item, 0, 0, fMenus);
    EXPECT_EQ(choice.command.menu, c.command);
    EXPECT_EQ(choice.command.item, 0);
    EXPECT_EQ(choice.command.bytes, "KJV");
  }
}

TEST_F(PaneMenuTest, UserFileMenusAnswerOnlyInsideTheirRange) {
  // An older folder pop-up of the same kind stays outside the range.
  TMenuRefArray* folders = ModuleSubmenus(kUserFileMenuKind);
  ClearModuleSubmenus(kUserFileMenuKind);
  folders->Add(NewPopupMenu(kUserFileMenuBase + 1, ""));
  AppendMenuItem(folders->GetMenu(1), u"Old");
  gPaneMenuServices.fillUserFiles = [](TMenu* menu, TMenuRefArray* menus, int32_t& start, int32_t& stop) {
    TMenuRefArray* list = ModuleSubmenus(kUserFileMenuKind);
    start = list->Count();
    for (const char16_t* name : {u"Sermons", u"Studies"}) {
      TMenu* folder = NewPopupMenu(kUserFileMenuBase + list->Count() + 1, "");
      AppendMenuItem(folder, name);
      list->Add(folder);
    }
    stop = list->Count();
  };
  TProtoPane* pane = AddPane(fText.get());
  Build(pane);
  EXPECT_EQ(fStart, 1);
  EXPECT_EQ(fStop, 3);
  for (int16_t number : {5003, 5001, 5004}) DoPaneContextMenuCommand(pane, number, 1, fStart, fStop, fMenus);
  ASSERT_EQ(fApp.fPending.size(), 1u);
  EXPECT_EQ(fApp.fPending[0].menu, -31);
  EXPECT_EQ(fApp.fPending[0].bytes, "Studies");
  ClearModuleSubmenus(kUserFileMenuKind);
}

TEST_F(PaneMenuTest, ModuleListChoicesCarryTheModuleTitle) {
  gPaneMenuServices.fillModuleList = [](TMenu* menu, const TProtoVersion*) { AppendMenuItem(menu, u"Ἑλληνικά"); };
  TProtoPane* pane = AddPane(fText.get());
  Build(pane);
  const TPaneMenuChoice choice = DecodePaneMenuChoice(pane, 508, 1, 0, 0, fMenus);
  EXPECT_EQ(choice.command.menu, -26);
  EXPECT_EQ(choice.command.item, 1);
  EXPECT_EQ(choice.command.text, u"Ἑλληνικά");

  // A module-list pop-up of the shared registry: a name no list knows is a text.
  TMenu* list = NewPopupMenu(20001, "");
  AppendMenuItem(list, u"ESV");
  const TPaneMenuChoice listed = DecodePaneMenuChoice(pane, 20001, 1, 0, 0, fMenus);
  EXPECT_EQ(listed.command.menu, -1);
  EXPECT_EQ(listed.command.bytes, "ESV");
  FreeMenu(list);
}

TEST_F(PaneMenuTest, VerseDisplayEntriesFollowTheModule) {
  static bool roots = false;
  gPaneMenuServices.rootsLoaded = [](int16_t language) { return roots && language == 2; };
  struct Case {
    const char* name;
    bool tagged;
    int16_t language;
    bool roots;
    int16_t first, last;
  };
  const Case cases[] = {{"untagged", false, 2, true, 1, 2},
                        {"tagged", true, 1, true, 3, 4},
                        {"tagged Greek without roots", true, 2, false, 3, 4},
                        {"tagged Greek with roots", true, 2, true, 3, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fText->fTagged = c.tagged;
    fText->fLang = c.language;
    roots = c.roots;
    int16_t first = 0, last = 0;
    GetVerseDisplayRange(fText.get(), first, last);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    ClearMenu();
    Build(AddPane(fText.get()));
    TMenu* display = fMenus->GetMenu(12);
    ASSERT_EQ(display->CountItems(), c.last - c.first + 1);
    EXPECT_EQ(Title(display, 1), AnsiToUStr(ListText(kVerseDisplayList, c.first)));
    EXPECT_EQ(IsMenuItemEnabled(display, 2), c.tagged);
  }
  int16_t first = 0, last = 0;
  GetVerseDisplayRange(nullptr, first, last);
  EXPECT_EQ(last, 2);
}

TEST_F(PaneMenuTest, LayoutAndParallelWindowMenusFollowThePane) {
  static TMenuTestDoc* other = nullptr;
  TMenuTestDoc otherDoc;
  other = &otherDoc;
  gPaneMenuServices.parallelWindows = [](TProtoPane*, int16_t corpus,
                                         std::vector<std::pair<std::u16string, TDocument*>>& windows) {
    windows.push_back({u"Genesis 1 (NIV)", other});
  };
  TMenu* layouts = NewPopupMenu(kLayoutModeMenu, "");
  TMenu* parallels = NewPopupMenu(kParallelWindowsMenu, "");
  for (int n = 1; n <= 6; ++n) AppendMenuItem(layouts, u"mode");
  for (const char16_t* text : {u"New Parallel", u"Compare", u"old window"}) AppendMenuItem(parallels, text);
  TProtoPane* pane = AddPane(fText.get());
  pane->GetDisplayRec()->versedisplay = 3;
  pane->GetDisplayRec()->refdisplay = 5;
  Build(pane);
  TMenu* attached = nullptr;
  EXPECT_TRUE(GetItemSubmenu(fMenu, 27, attached));
  EXPECT_EQ(attached, layouts);
  EXPECT_TRUE(GetItemSubmenu(fMenu, 18, attached));
  EXPECT_EQ(attached, parallels);
  for (int16_t item = 1; item <= 6; ++item) EXPECT_EQ(IsMenuItemChecked(layouts, item), item == 3);
  EXPECT_FALSE(IsMenuItemEnabled(layouts, 6));
  ASSERT_EQ(parallels->CountItems(), 4);
  EXPECT_EQ(Title(parallels, 1), u"Genesis 1 (NIV)");
  EXPECT_EQ(parallels->ItemRecord(2)->fKind, kMenuItemSeparator);
  EXPECT_EQ(Title(parallels, 4), u"Compare");
  ASSERT_EQ(ParallelWindowCandidates().size(), 1u);
  EXPECT_EQ(ParallelWindowCandidates()[0], &otherDoc);
  FreeMenu(layouts);
  FreeMenu(parallels);
}

// Without the service the application's windows are walked: other reading
// windows whose current pane shows a text of the pane's corpus, front first.
TEST_F(PaneMenuTest, TheParallelWindowsAreTheOtherReadingWindowsOfTheCorpus) {
  struct TTitledWindow : TWindow {
    TTitledWindow(const char16_t* title, TDocument* doc) : TWindow(kDocumentWindowKind, nullptr, false, false, false, false) {
      fTitle = title;
      SetTarget(doc);
    }
  };
  TMenuTestModule sameCorpus("NIV", false), otherCorpus("LXX", false);
  fText->fCorpus = sameCorpus.fCorpus = 1;
  otherCorpus.fCorpus = 2;
  TMenuTestDoc same, other, tool;
  same.Add()->fModule = &sameCorpus;
  other.Add()->fModule = &otherCorpus;
  tool.Add()->fModule = &sameCorpus;
  tool.fKind = kEntryTool;
  TProtoPane* pane = AddPane(fText.get());
  TTitledWindow own(u"Own", fDoc.get()), first(u"Genesis 1 (NIV)", &same), second(u"Genesis 1 (LXX)", &other),
      third(u"Tool", &tool);
  for (TWindow* window : std::vector<TWindow*>{&third, &second, &first, &own}) fApp.fWindows.AddUnique(window);
  TMenu* parallels = NewPopupMenu(kParallelWindowsMenu, "");
  AppendMenuItem(parallels, u"New Parallel");
  AppendMenuItem(parallels, u"Compare");
  FillParallelWindowsMenu(parallels, pane);
  for (TWindow* window : std::vector<TWindow*>{&third, &second, &first, &own}) fApp.fWindows.Remove(window);
  ASSERT_EQ(parallels->CountItems(), 4);
  EXPECT_EQ(Title(parallels, 1), u"Genesis 1 (NIV)");
  EXPECT_EQ(parallels->ItemRecord(2)->fKind, kMenuItemSeparator);
  ASSERT_EQ(ParallelWindowCandidates().size(), 1u);
  EXPECT_EQ(ParallelWindowCandidates()[0], &same);
  FreeMenu(parallels);
}

TEST_F(PaneMenuTest, SyntaxItemsNeedATextPaneWhoseTextIsUsable) {
  TMenu* menu = NewPopupMenu(700, "");
  FillSyntaxDependentItems(menu, AddPane(fText.get(), kTextPane));
  ASSERT_EQ(menu->CountItems(), 4);
  EXPECT_EQ(Title(menu, 1), u"9162/1");
  EXPECT_TRUE(IsMenuItemEnabled(menu, 1));
  for (int16_t item = 2; item <= 4; ++item) EXPECT_FALSE(IsMenuItemEnabled(menu, item));
  FillSyntaxDependentItems(menu, AddPane(fText.get(), kParallelPane));
  EXPECT_EQ(menu->CountItems(), 4);
  for (int16_t item = 1; item <= 4; ++item) EXPECT_FALSE(IsMenuItemEnabled(menu, item));
  FreeMenu(menu);
}

// The application core fills its own menus from the document's first pane.
TEST_F(PaneMenuTest, TheCoreMenusFollowTheDocumentsFirstPane) {
  fText->fTagged = false;
  TMenu* parent = NewPopupMenu(700, "");
  AppendMenuItem(parent, u"Verse Display");
  DisableMenuItemByNum(parent, 1);
  TMenu* display = NewPopupMenu(701, "");
  AppendMenuItem(display, u"stale");
  TMenu* syntax = NewPopupMenu(702, "");
  AddPane(fText.get());
  FillVerseDisplaySubmenu(parent, 701, 1, fDoc.get());
  ASSERT_EQ(display->CountItems(), 2);
  EXPECT_EQ(Title(display, 1), u"9301/1");
  EXPECT_FALSE(IsMenuItemEnabled(display, 2));
  EXPECT_TRUE(IsMenuItemEnabled(parent, 1));
  // Without a pane text the syntax items stay greyed.
  FillSyntaxDependentSubmenu(702, fDoc.get());
  ASSERT_EQ(syntax->CountItems(), 4);
  EXPECT_FALSE(IsMenuItemEnabled(syntax, 1));
  FreeMenu(parent);
  FreeMenu(display);
  FreeMenu(syntax);
}

TEST_F(PaneMenuTest, ThePaneViewKeepsTheSubmenuRangeUntilTheChoice) {
  InstallPaneMenuHooks();
  TProtoPane* pane = AddPane(fText.get());
  auto* view = dynamic_cast<TProtoPaneView*>(pane->GetView());
  ASSERT_NE(view, nullptr);
  TDictionary options;
  EXPECT_TRUE(view->BuildContextMenu(kPaneTextItem, fMenu, Point{5, 5}, fMenus, &options));
  EXPECT_EQ(fMenu->CountItems(), 31);
  int32_t start = -1;
  EXPECT_TRUE(GetDictionaryLongIntOK(&options, kSubmenuStartKey, start));
  EXPECT_EQ(start, 0);
  view->DoContextMenuCommand(kPaneContextMenu, 29, Point{5, 5}, kPaneTextItem, fMenu, fMenus, &options);
  ASSERT_EQ(fApp.fPending.size(), 1u);
  EXPECT_EQ(fApp.fPending[0].menu, 128);

  // Without the stored range, or on another item, no command is made.
  TDictionary empty;
  view->DoContextMenuCommand(kPaneContextMenu, 29, Point{5, 5}, kPaneTextItem, fMenu, fMenus, &empty);
  view->DoContextMenuCommand(kPaneContextMenu, 29, Point{5, 5}, 0, fMenu, fMenus, &options);
  EXPECT_EQ(fApp.fPending.size(), 1u);
  // Elsewhere in the pane the menu shows only for the current pane.
  TProtoPane* second = AddPane(fText.get());
  auto* secondView = dynamic_cast<TProtoPaneView*>(second->GetView());
  EXPECT_TRUE(view->BuildContextMenu(0, fMenu, Point{5, 5}, fMenus, &options));
  EXPECT_FALSE(secondView->BuildContextMenu(0, fMenu, Point{5, 5}, fMenus, &options));
  gPaneBuildContextMenuHook = nullptr;
  gPaneContextMenuCommandHook = nullptr;
}

}  // namespace

namespace {

class PaneNotesMenuTest : public PaneMenuTest {
 protected:
  void SetUp() override {
    PaneMenuTest::SetUp();
    for (int16_t index = 1; index <= 7; ++index) SetText(kNotesMarginMenuList, index, ListText(kNotesMarginMenuList, index));
    SetText(kNotesMarginMenuList, 2, "Note on %@ in %@");
    gFindTextPaneNotesHook = [](TProtoPaneView*, bool, TObj*& notes, Point, TLongIntArray& verses, Rect& r) {
      notes = nullptr;
      verses.Add(5);
      verses.Add(6);
      return true;
    };
    gPaneMenuServices.verseNotesFiles = [](TProtoPane*, int32_t verse, std::vector<std::u16string>& withNote,
                                           std::vector<std::u16string>& canAdd) {
      if (verse == 5) {
        withNote = {u"Sermons", u"Studies"};
        canAdd = {u"Journal"};
      } else {
        withNote = {u"Sermons"};
      }
    };
    gPaneMenuServices.openVerseNotes = [](TProtoPane*, int32_t verse, const std::u16string& file) {
      sOpened.push_back({verse, file});
    };
    sOpened.clear();
    InstallPaneMenuHooks();
    fPane = AddPane(fText.get());
    fDoc->ArrangePanes();
    Rect margin{};
    fPane->GetNotesMarginRect(margin);
    fInMargin = Point{static_cast<int16_t>((margin.top + margin.bottom) / 2),
                      static_cast<int16_t>((margin.left + margin.right) / 2)};
    fView = dynamic_cast<TProtoPaneView*>(fPane->GetView());
  }
  void TearDown() override {
    gFindTextPaneNotesHook = nullptr;
    gPaneBuildContextMenuHook = nullptr;
    gPaneContextMenuCommandHook = nullptr;
    PaneMenuTest::TearDown();
  }
  void Choose(int16_t item) {
    TDictionary options;
    DeleteAllMenuItems(fMenu);
    ASSERT_TRUE(fView->BuildContextMenu(0, fMenu, fInMargin, fMenus, &options));
    fView->DoContextMenuCommand(kPaneContextMenu, item, fInMargin, 0, fMenu, fMenus, &options);
    EXPECT_FALSE(GetDictionaryLongIntOK(&options, kNotesDivisionsKey + std::u16string(), fDivision));
  }

  static inline std::vector<std::pair<int32_t, std::u16string>> sOpened;
  TProtoPane* fPane = nullptr;
  TProtoPaneView* fView = nullptr;
  Point fInMargin{};
  int32_t fDivision = 0;
};

TEST_F(PaneNotesMenuTest, EachVerseUnderTheMarkerGetsItsBlock) {
  ASSERT_NE(fView, nullptr);
  TDictionary options;
  ASSERT_TRUE(fView->BuildContextMenu(0, fMenu, fInMargin, fMenus, &options));
  const std::vector<std::u16string> titles = {
      u"9415/4", u"  Sermons", u"  Studies", u"-", u"9415/7", u"-", u"9415/6", u"  Sermons", u"  Studies",
      u"9415/1", u"  Journal", u"-", u"Note on 6 in Sermons", u"  9415/3", u"  9415/5", u"-"};
  const std::set<int16_t> greyed = {7, 10, 13};
  ASSERT_EQ(fMenu->CountItems(), static_cast<int32_t>(titles.size()));
  for (int16_t item = 1; item <= fMenu->CountItems(); ++item) {
    SCOPED_TRACE(item);
    if (titles[item - 1] == u"-") {
      EXPECT_EQ(fMenu->ItemRecord(item)->fKind, kMenuItemSeparator);
      continue;
    }
    EXPECT_EQ(Title(fMenu, item), titles[item - 1]);
    EXPECT_EQ(IsMenuItemEnabled(fMenu, item), greyed.count(item) == 0);
  }
  int32_t mode = -1;
  EXPECT_TRUE(GetDictionaryLongIntOK(&options, kMarkNumNotesKey + std::u16string(u"5"), mode));
  EXPECT_EQ(mode, 2);
  EXPECT_TRUE(GetDictionaryLongIntOK(&options, kMarkNumNotesKey + std::u16string(u"6"), mode));
  EXPECT_EQ(mode, 1);
  TLongIntArray* divisions = nullptr;
  ASSERT_TRUE(GetDictionaryIntArrayRefOK(&options, kNotesDivisionsKey, divisions));
  ASSERT_EQ(divisions->Count(), 2);
  EXPECT_EQ(divisions->Get(1), 12);
  EXPECT_EQ(divisions->Get(2), 16);
  fView->DoContextMenuCommand(0, 0, fInMargin, 0, fMenu, fMenus, &options);  // dismissed
  TDictionary* released = nullptr;
  EXPECT_FALSE(GetDictionarySubDictionaryOK(&options, kUserNotesInfoKey, released));
}

TEST_F(PaneNotesMenuTest, AChoiceOpensTheVerseNotesOrAddsANoteInItsFile) {
  struct Case {
    int16_t item;
    int32_t openedVerse;  // 0: none opened
    const char16_t* openedFile;
    int32_t addedVerse;  // 0: no note added
  };
  const Case cases[] = {{1, 5, u"", 0},       {3, 5, u"Studies", 0}, {5, 5, u"", 0},  {7, 0, u"", 0},
                        {9, 0, u"", 5},       {11, 0, u"", 5},       {14, 6, u"Sermons", 0},
                        {15, 0, u"", 6},      {13, 0, u"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    sOpened.clear();
    fApp.fActions.clear();
    fPane->fClickPosition = 0;
    Choose(c.item);
    if (c.openedVerse != 0) {
      ASSERT_EQ(sOpened.size(), 1u);
      EXPECT_EQ(sOpened[0].first, c.openedVerse);
      EXPECT_EQ(sOpened[0].second, c.openedFile);
    } else {
      EXPECT_TRUE(sOpened.empty());
    }
    EXPECT_EQ(fApp.fActions.size(), c.addedVerse != 0 ? 1u : 0u);
    EXPECT_EQ(fPane->fClickPosition, c.addedVerse);
  }
}

TEST_F(PaneNotesMenuTest, OnlyTheCurrentPanesMarginHasEntries) {
  TDictionary options;
  EXPECT_TRUE(fView->BuildContextMenu(0, fMenu, Point{static_cast<int16_t>(fInMargin.v), 400}, fMenus, &options));
  EXPECT_EQ(fMenu->CountItems(), 0);
  TProtoPane* other = AddPane(fText.get());
  auto* otherView = dynamic_cast<TProtoPaneView*>(other->GetView());
  EXPECT_FALSE(otherView->BuildContextMenu(0, fMenu, fInMargin, fMenus, &options));
  EXPECT_EQ(fMenu->CountItems(), 0);
}

}  // namespace
