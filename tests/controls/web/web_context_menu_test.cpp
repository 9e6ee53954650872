// The web view's context menu without the browser or menu widgets: which
// choice is the link entry, how later choices shift back, and the command
// each choice stands for.

#include <gtest/gtest.h>

#include <string>

#include "controls/web/web_context_menu.h"
#include "foundation/string_arrays.h"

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
