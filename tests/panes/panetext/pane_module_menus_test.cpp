#include "panes/panetext/pane_module_menus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

namespace {

std::vector<std::string> TitleStrings(TMenu* menu) {
  std::vector<std::string> titles;
  for (int16_t n = 1; n <= menu->CountItems(); ++n) {
    std::u16string title;
    if (menu->ItemRecord(n)->fKind == kMenuItemSeparator) {
      title = u"-";
    } else {
      GetMenuItemTitle(menu, n, title);
    }
    titles.emplace_back(title.begin(), title.end());
  }
  return titles;
}

struct TEntrySpec {
  const char* name;
  int16_t level;
  bool folder;
};

// A library of one kind: names in library order (folders too, as the lists
// keep them) and its entries.
class TLibrary {
 public:
  TLibrary(int32_t kind, const std::vector<TEntrySpec>& entries) : fKind(kind) {
    for (const TEntrySpec& e : entries) {
      auto* rec = new TFolderRec();
      rec->isFolder = e.folder;
      rec->level = e.level;
      fEntries.Add(rec);
      fNames.Add(e.name);
    }
    SetLibraryFolderList(kind, &fEntries);
    SetModuleNameList(kind, &fNames);
  }
  ~TLibrary() {
    SetLibraryFolderList(fKind, nullptr);
    SetModuleNameList(fKind, nullptr);
    fEntries.FreeAll();
  }
  int32_t fKind;
  TFolderArray fEntries;
  TSortedStringArray fNames;
};

class PaneModuleMenusTest : public ::testing::Test {
 protected:
  void SetUp() override { fMenu = NewUntitledPopupMenu(); }
  void TearDown() override {
    fOwners.FreeMenus();
    FreeMenu(fMenu);
  }
  TMenu* fMenu = nullptr;
  TMenuRefArray fOwners;
};

TEST_F(PaneModuleMenusTest, SubmenusGetARealNumberEachTime) {
  AppendMenuItem(fMenu, u"one");
  AppendMenuItem(fMenu, u"two");
  TMenu* first = AddSubmenu(fMenu, &fOwners, 1);
  TMenu* second = AddSubmenu(fMenu, &fOwners, 2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(GetMenuNumber(first), 0);
  EXPECT_NE(GetMenuNumber(first), GetMenuNumber(second));
  TMenu* found = nullptr;
  ASSERT_TRUE(GetItemSubmenu(fMenu, 2, found));
  EXPECT_EQ(found, second);
  EXPECT_EQ(fOwners.Count(), 2);
}

TEST_F(PaneModuleMenusTest, ToolsNearAToolComeFirstThenTheirFoldersThenAll) {
  TLibrary tools(kToolModuleKind, {{"Lexicons", 0, true},
                                   {"Greek", 1, true},
                                   {"BDAG", 2, false},
                                   {"LSJ", 2, false},
                                   {"HALOT", 1, false},
                                   {"ISBE", 0, false}});
  FillToolMenuNear("LSJ", false, fMenu);
  const std::vector<std::string> titles = TitleStrings(fMenu);
  ASSERT_GE(titles.size(), 6u);
  // The folder of LSJ with the digit keys, then the enclosing folder.
  EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 6),
            (std::vector<std::string>{"BDAG", "LSJ", "-", "Greek", "HALOT", "-"}));
  EXPECT_EQ(titles.back(), "ISBE");
  uint8_t key = 0;
  int32_t modifiers = 0;
  GetItemShortcut(fMenu, 2, key, modifiers);
  EXPECT_EQ(key, '2');

  // Built once unless a rebuild is asked for.
  const int32_t count = fMenu->CountItems();
  FillToolMenuNear("BDAG", false, fMenu);
  EXPECT_EQ(fMenu->CountItems(), count);

  // A tool that is not in the library gives the plain tools menu.
  FillToolMenuNear("NONE", true, fMenu);
  EXPECT_EQ(TitleStrings(fMenu).front(), "Lexicons");
  EXPECT_EQ(TitleStrings(fMenu).back(), "ISBE");
}

TEST_F(PaneModuleMenusTest, AModuleMenuIsBuiltOnceAndThenOnlyUnchecked) {
  TLibrary parallels(kParallelModuleKind, {{"Gospels", 0, false}, {"Kings", 0, false}});
  FillModuleMenuOfKind(fMenu, false, true, false);
  EXPECT_EQ(TitleStrings(fMenu), (std::vector<std::string>{"Gospels", "Kings"}));
  SetMenuItemChecked(fMenu, 2, true);
  FillModuleMenuOfKind(fMenu, false, true, false);
  EXPECT_EQ(fMenu->CountItems(), 2);
  EXPECT_FALSE(IsMenuItemChecked(fMenu, 2));
}

TEST_F(PaneModuleMenusTest, TheFirstModuleOfACorpusSkipsFoldersAndOtherCorpora) {
  TLibrary texts(kTextModuleKind,
                 {{"Ancient", 0, true}, {"LXX", 1, false}, {"NA28", 1, false}, {"KJV", 0, false}});
  TVInfoArray types;
  for (int16_t corpus : {0, 3, 1, 1}) types.Add(new TVersionTypeRec(corpus, 1, 0, 0, 0));
  struct Case {
    std::string start;
    int16_t corpus;
    int32_t count;
    std::string want;
  };
  const Case cases[] = {{"", 1, 4, "NA28"}, {"", 0, 4, "LXX"}, {"", 7, 4, ""}, {"", 1, 2, ""}, {"KEEP", 1, 4, "KEEP"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corpus);
    std::string name = c.start;
    FirstModuleOfCorpus(name, c.count, &texts.fNames, c.corpus, &texts.fEntries, &types);
    EXPECT_EQ(name, c.want);
  }
  types.FreeAll();
}

TEST_F(PaneModuleMenusTest, TheAllTextsMenuIsBuiltOnce) {
  TLibrary texts(kTextModuleKind, {{"KJV", 0, false}, {"-", 0, false}, {"ESV", 0, false}});
  texts.fEntries.GetFolderRec(2)->isDivider = true;
  FillTextModuleMenu(nullptr, fMenu, nullptr, false, true, kAllTextsMenu, 0);
  EXPECT_EQ(TitleStrings(fMenu), (std::vector<std::string>{"KJV", "-", "ESV"}));
  uint8_t key = 0;
  int32_t modifiers = 0;
  GetItemShortcut(fMenu, 3, key, modifiers);
  EXPECT_EQ(key, '2');
  SetMenuItemChecked(fMenu, 1, true);
  FillTextModuleMenu(nullptr, fMenu, nullptr, false, true, kAllTextsMenu, 0);
  EXPECT_EQ(fMenu->CountItems(), 3);
  EXPECT_FALSE(IsMenuItemChecked(fMenu, 1));
}

// The notes menu of a corpus asks each file for its corpus: a file that is
// not loaded cannot answer and stays out, and so do the folders left empty.
TEST_F(PaneModuleMenusTest, TheNotesMenuOfACorpusLeavesOutFilesThatCannotSayTheirCorpus) {
  TLibrary notes(kNotesModuleKind, {{"Greek notes", 0, true}, {"GkA", 1, false}, {"Mine", 0, false}});
  FillTextModuleMenu(nullptr, fMenu, nullptr, false, false, kCorpusNotesMenu, 2);
  EXPECT_EQ(fMenu->CountItems(), 0);
}

TEST_F(PaneModuleMenusTest, OtherMenuKindsStayEmpty) {
  AppendMenuItem(fMenu, u"old");
  FillTextModuleMenu(nullptr, fMenu, nullptr, false, true, 4, 0);
  EXPECT_EQ(fMenu->CountItems(), 0);
}

}  // namespace
