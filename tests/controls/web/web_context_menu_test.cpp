// The web view's context menu without the browser or menu widgets: which
// choice is the link entry, how later choices shift back, and the command
// each choice stands for.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/web/web_context_menu.h"
#include "foundation/string_arrays.h"
#include "framework/strings_file.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"

namespace {

TSortedStringArray* gNames = nullptr;
const TSortedStringArray* Names() { return gNames; }

std::string Title(int32_t menu, int32_t item) { return std::to_string(menu) + "/" + std::to_string(item); }

}  // namespace

TEST(WebContextMenu, LinkEntriesComeOutOfTheNumbering) {
  struct Case {
    int32_t menu, item, entries;
    bool hovered, isLink;
    int32_t after;
  };
  const Case cases[] = {
      {kWebContextMenu, 3, 3, true, false, 3},  // the document's own entry
      {kWebContextMenu, 4, 3, true, false, 4},  // separator before the link entry
      {kWebContextMenu, 5, 3, true, true, 5},   // the link entry
      {kWebContextMenu, 7, 3, true, false, 5},  // copy, as in the menu without link entries
      {kWebContextMenu, 8, 3, true, false, 6},  // search
      {kWebContextMenu, 5, 3, false, false, 5}, // no link: nothing moves
      {501, 5, 3, true, false, 5},              // another menu keeps its items
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.menu << "/" << c.item << (c.hovered ? " hovered" : ""));
    int32_t item = c.item;
    EXPECT_EQ(TakeOpenLinkChoice(c.menu, item, c.entries, c.hovered), c.isLink);
    EXPECT_EQ(item, c.after);
  }
}

TEST(WebContextMenu, ChoicesBecomeCommands) {
  TSortedStringArray names;
  names.Add("20001/2");
  gNames = &names;
  gWebMenuTextNamesHook = Names;
  struct Case {
    int32_t menu, item, entries, start, stop;
    TWebMenuCommand::EAction action;
    int16_t code;
    std::string text;
  };
  using A = TWebMenuCommand;
  const Case cases[] = {
      // the view's own entries follow the document's, however many it added
      {kWebContextMenu, 7, 5, 0, 0, A::kCopy, 0, ""},
      {kWebContextMenu, 8, 5, 0, 0, A::kSearchWeb, 0, ""},
      {kWebContextMenu, 4, 2, 0, 0, A::kCopy, 0, ""},
      {kWebContextMenu, 2, 2, 0, 0, A::kNothing, 0, ""},
      // a text module: its own code when the library knows the name
      {20001, 2, 0, 0, 0, A::kCommand, -12, "20001/2"},
      {20003, 1, 0, 0, 0, A::kCommand, -1, "20003/1"},
      // submenus count only inside the range the document named
      {5003, 4, 0, 2, 3, A::kCommand, -31, "5003/4"},
      {5002, 4, 0, 2, 3, A::kNothing, 0, ""},
      {5004, 4, 0, 2, 3, A::kNothing, 0, ""},
      // the document's menus, numbered from 501
      {501, 6, 0, 0, 0, A::kCommand, -1, "501/6"},
      {502, 6, 0, 0, 0, A::kCommand, -4, ""},
      {503, 6, 0, 0, 0, A::kCommand, 217, ""},
      {504, 6, 0, 0, 0, A::kCommand, -26, "504/6"},
      {505, 6, 0, 0, 0, A::kNothing, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.menu << "/" << c.item);
    const TWebMenuCommand got = WebMenuCommandFor(c.menu, c.item, c.entries, c.start, c.stop, Title);
    EXPECT_EQ(got.action, c.action);
    EXPECT_EQ(got.code, c.code);
    EXPECT_EQ(got.text, c.text);
    if (c.action == A::kCommand) EXPECT_EQ(got.item, c.item);
  }
  gWebMenuTextNamesHook = nullptr;
  gNames = nullptr;
}

TEST(WebContextMenu, SearchTextCannotLeaveTheQuery) {
  EXPECT_EQ(WebSearchURL("grace & truth#x?y=1"), "https://duckduckgo.com/search?q=grace%20%26%20truth%23x%3fy%3d1");
}

namespace {

// Fills the view's menu with its own entries and names a submenu range.
class TMenuDoc : public TObj {
 public:
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    if (kind != kWebViewFixContextMenu || args.empty()) return 0;
    auto* dict = dynamic_cast<TDictionary*>(std::get<TObj*>(args[0]));
    TObj* menus = nullptr;
    fGotMenus = dict != nullptr && GetDictionaryObjectOK(dict, u"rightclick.web.menus TMenuRefArray", menus) &&
                dynamic_cast<TMenuRefArray*>(menus) != nullptr;
    TMenu* menu = GetMenuByNumber(kWebContextMenu);
    for (int i = 0; i < fEntries; ++i) AppendMenuItem(menu, u"Entry " + std::u16string(1, u'A' + i));
    if (fStart != 0) SetDictionaryLongInt(dict, u"com.brackwyn.Quorvandel.rightclick.submenuStart", fStart);
    return 0;
  }
  int fEntries = 2;
  int32_t fStart = 0;
  bool fGotMenus = false;
};

struct TChoice {
  int32_t menu, item, entries, start, stop;
};

}  // namespace

TEST(WebContextMenu, ShowingAppendsTheViewsEntriesAndCarriesOutTheChoice) {
  TProtoStrResource* saved = gLocalizableStrResource;
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  auto shipped = std::make_unique<TStrResource>("MyLocalizable.strings");
  gLocalizableStrResource = shipped.get();

  struct Case {
    const char16_t* link;
    int32_t chosen;  // item of the view's menu; 0 = nothing chosen
    int32_t itemsShown;
    bool opensLink;
    int32_t itemAfter;  // item handed on; 0 = nothing handed on
  };
  const Case cases[] = {
      {u"https://example.com/a", 4, 7, true, 0},   // the link entry
      {u"https://example.com/a", 6, 7, false, 4},  // copy, renumbered
      {u"https://example.com/a", 1, 7, false, 1},  // the document's own entry
      {u"", 4, 5, false, 4},                       // copy without a link
      {u"", 0, 5, false, 0},                       // nothing chosen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chosen << (c.link[0] != 0 ? " with link" : ""));
    TMenuDoc doc;
    doc.fStart = 3;
    std::vector<std::u16string> opened;
    std::vector<TChoice> handed;
    int32_t shown = -1;
    std::u16string lastTitle;
    TWebMenuShowing showing;
    showing.document = &doc;
    showing.hoveredLink = c.link;
    showing.track = [&](TMenu* menu) {
      shown = menu->CountItems();
      GetMenuItemTitle(menu, static_cast<int16_t>(shown), lastTitle);
      return c.chosen == 0 ? -1 : kWebContextMenu * 65536 + c.chosen;
    };
    showing.openLink = [&](const std::u16string& link) { opened.push_back(link); };
    showing.doCommand = [&](int32_t m, int32_t i, int32_t n, int32_t start, int32_t stop, TMenuRefArray*) {
      handed.push_back({m, i, n, start, stop});
    };
    ShowWebContextMenu(showing);
    EXPECT_TRUE(doc.fGotMenus);
    EXPECT_EQ(shown, c.itemsShown);
    EXPECT_EQ(lastTitle, u"Search the Web");
    EXPECT_EQ(opened.size(), c.opensLink ? 1u : 0u);
    if (c.itemAfter == 0) {
      EXPECT_TRUE(handed.empty());
    } else {
      ASSERT_EQ(handed.size(), 1u);
      EXPECT_EQ(handed[0].menu, kWebContextMenu);
      EXPECT_EQ(handed[0].item, c.itemAfter);
      EXPECT_EQ(handed[0].entries, 2);
      EXPECT_EQ(handed[0].start, 3);
      EXPECT_EQ(handed[0].stop, 0);  // not named: counts as 0
    }
    EXPECT_EQ(GetMenuByNumber(kWebContextMenu), nullptr);  // freed after each showing
  }
  gLocalizableStrResource = saved;
}

TEST(WebContextMenu, PagesKeepTheirEditingKeysAndUnnamedKeys) {
  struct Case {
    int32_t command;
    bool program;
  };
  const Case cases[] = {
      {-1, false},             // no shortcut names the key
      {130 * 65536 + 4, false},  // editing: the page does it
      {130 * 65536 + 9, false},
      {130 * 65536 + 3, true},
      {130 * 65536 + 10, true},
      {131 * 65536 + 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(ProgramTakesWebKey(c.command), c.program);
  }
}
