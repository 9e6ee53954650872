// Flat module pop-ups: separators from folders and dividers, corpus and
// language filters, the allowed-name list, and menus that already have items.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/dialog_kinds/module_popups.h"
#include "foundation/string_arrays.h"
#include "platform/menus/menus.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

namespace {

struct LibraryEntry {
  char kind;  // 'm' module, 'f' folder, 'd' divider
  const char* name;
  int16_t corpus = 0;
  int16_t language = 0;
};

// One library of the given entries, shown under "<name> title".
class TLibrary {
 public:
  explicit TLibrary(const std::vector<LibraryEntry>& entries) {
    for (const LibraryEntry& e : entries) {
      auto* rec = new TFolderRec();
      rec->isFolder = e.kind == 'f';
      rec->isDivider = e.kind == 'd';
      fLibrary.Add(rec);
      fNames.Add(e.name);
      fTitles.Add(std::string(e.name) + " title");
      fTypes.Add(new TVersionTypeRec(e.corpus, e.language, 0, 0, 0));
    }
    fLists.count = static_cast<int32_t>(entries.size());
    fLists.library = &fLibrary;
    fLists.moduleNames = &fNames;
    fLists.displayNames = &fTitles;
    fLists.types = &fTypes;
  }
  ~TLibrary() {
    fLibrary.FreeAll();
    fTypes.FreeAll();
  }
  TFlatModuleLists fLists;

 private:
  TFolderArray fLibrary;
  TSortedStringArray fNames, fTitles;
  TVInfoArray fTypes;
};

// The menu's items, separators as "-".
std::vector<std::string> Items(TMenu* menu) {
  std::vector<std::string> out;
  for (int32_t i = 1; i <= menu->CountItems(); ++i) {
    std::string text;
    GetMenuItemTextMac(menu, static_cast<int16_t>(i), text);
    out.push_back(text.empty() ? "-" : text.substr(0, text.find(' ')));
  }
  return out;
}

struct MenuScope {
  MenuScope() : menu(NewUntitledPopupMenu()) {}
  ~MenuScope() { FreeMenu(menu); }
  TMenu* menu;
};

const std::vector<LibraryEntry> kTexts = {{'f', "Bibles"}, {'m', "KJV", 1},   {'d', ""},       {'d', ""},
                                   {'m', "LXX", 2},  {'m', "Any", 0},  {'f', "Extra"}};

}  // namespace

TEST(FlatModulePopups, TextPopupKeepsLibraryOrderWithSingleSeparators) {
  TLibrary library(kTexts);
  struct Case {
    int16_t corpus;
    std::vector<std::string> want;
  };
  // A leading and a trailing separator stay in the text pop-up; two dividers
  // in a row give one. A text of another corpus leaves no trace.
  const Case cases[] = {
      {0, {"-", "KJV", "-", "LXX", "Any", "-"}},
      {1, {"-", "KJV", "-", "Any", "-"}},
      {2, {"-", "LXX", "Any", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corpus);
    MenuScope scope;
    EXPECT_EQ(FillTextModulePopupFrom(library.fLists, c.corpus, scope.menu), static_cast<int32_t>(c.want.size()));
    EXPECT_EQ(Items(scope.menu), c.want);
  }
}

TEST(FlatModulePopups, TextPopupLeavesAFilledMenuAlone) {
  TLibrary library(kTexts);
  MenuScope scope;
  AppendMenuItemMac(scope.menu, "Kept");
  EXPECT_LT(FillTextModulePopupFrom(library.fLists, 0, scope.menu), 0);
  EXPECT_EQ(Items(scope.menu), (std::vector<std::string>{"Kept"}));
}

TEST(FlatModulePopups, ToolPopupFiltersAndNeverStartsOrEndsWithSeparator) {
  TLibrary library({{'f', "Lexicons"},
                    {'m', "Greek", 0, 3},
                    {'d', ""},
                    {'m', "Hebrew", 0, 4},
                    {'d', ""},
                    {'m', "Greek2", 0, 3},
                    {'f', "Maps"},
                    {'m', "Atlas", 0, 1},
                    {'d', ""}});
  TStrArray allowedGreek;
  allowedGreek.Add("Greek2");
  allowedGreek.Add("Atlas");
  TStrArray none;
  struct Case {
    const char* what;
    int16_t language;
    const TStrArray* allowed;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"all tools", -1, nullptr, {"Greek", "-", "Hebrew", "-", "Greek2", "-", "Atlas"}},
      {"language 3", 3, nullptr, {"Greek", "-", "Greek2"}},
      {"allowed names", -1, &allowedGreek, {"Greek2", "-", "Atlas"}},
      {"nothing allowed", -1, &none, {}},
      {"language without tools", 9, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuScope scope;
    EXPECT_EQ(FillToolModulePopupFrom(library.fLists, c.language, c.allowed, scope.menu),
              static_cast<int32_t>(c.want.size()));
    EXPECT_EQ(Items(scope.menu), c.want);
  }
}
