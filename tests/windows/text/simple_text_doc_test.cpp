// The simple text document's context menus, the commands their choices post,
// its help topics and the rectangles of its text and scroll bar.

#include "windows/text/simple_text_doc.h"

#include <gtest/gtest.h>

namespace {

TEST(SimpleTextDoc, ContextMenusByKind) {
  struct Case {
    int16_t kind, subKind;
    size_t count;
  };
  const Case cases[] = {{13, 0, 8}, {16, 0, 8}, {19, 0, 8}, {3, 7, 8}, {3, 2, 10}, {0, 0, 10}, {50, 0, 16}, {52, 0, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.subKind);
    std::vector<TSimpleMenuEntry> entries;
    SimpleTextMenuEntries(c.kind, c.subKind, entries);
    EXPECT_EQ(entries.size(), c.count);
  }
  std::vector<TSimpleMenuEntry> entries;
  SimpleTextMenuEntries(3, 2, entries);
  EXPECT_EQ(entries.back().list, 9210);
  EXPECT_EQ(entries.back().index, 3);
  EXPECT_EQ(entries.back().mark, 'T');
  SimpleTextMenuEntries(50, 0, entries);
  EXPECT_EQ(entries[11].submenu, 2471);
  EXPECT_EQ(entries[6].mark, 'L');
}

TEST(SimpleTextDoc, MenuChoicesBecomePendingCommands) {
  struct Case {
    const char* name;
    int16_t kind;
    TSimpleMenuChoice choice;
    bool set;
    int16_t menu, item;
  };
  auto reading = [](int16_t menu, int16_t item) {
    TSimpleMenuChoice c;
    c.menu = menu;
    c.item = item;
    c.hasRange = true;
    c.submenuStart = 20010;
    c.submenuStop = 20020;
    return c;
  };
  auto plain = [](int16_t menu, int16_t item) {
    TSimpleMenuChoice c;
    c.menu = menu;
    c.item = item;
    return c;
  };
  const Case cases[] = {
      {"copy", 13, reading(2400, 7), true, 130, 5},
      {"help", 13, reading(2400, 8), true, 129, 25},
      {"report", 3, reading(2400, 10), true, 140, 1},
      {"separator", 13, reading(2400, 6), false, 0, 0},
      {"no range", 13, plain(2400, 7), false, 0, 0},
      {"search kind 2", 13, reading(502, 2), true, -4, 2},
      {"search kind 4", 13, reading(502, 4), true, -4, 6},
      {"builder 3", 13, reading(503, 5), true, 217, 5},
      {"user file", 13, reading(20015, 3), true, -31, 3},
      {"module", 13, reading(20005, 3), true, -14, 3},
      {"nothing chosen", 13, reading(0, 1), false, 0, 0},
      {"paste", 50, plain(2400, 3), true, 130, 6},
      {"link dialog", 50, plain(2400, 7), true, -16, 0},
      {"feature", 52, plain(2400, 15), true, 131, 17},
      {"format menu", 50, plain(2471, 4), true, 2471, 4},
      {"editing separator", 50, plain(2400, 4), false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TPendingCommand command = SimpleTextMenuCommand(c.kind, c.choice);
    EXPECT_EQ(command.set, c.set);
    if (!c.set) continue;
    EXPECT_EQ(command.menu, c.menu);
    EXPECT_EQ(command.item, c.item);
  }
}

TEST(SimpleTextDoc, HelpTopics) {
  struct Case {
    int16_t kind, subKind, want;
  };
  const Case cases[] = {{3, 2, 17}, {3, 3, 8}, {3, 4, 0}, {3, 5, 14}, {3, 6, 15},
                        {19, 0, 108}, {50, 0, 23}, {52, 0, 25}, {13, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.subKind);
    EXPECT_EQ(SimpleTextHelpTopic(c.kind, c.subKind), c.want);
  }
}

TEST(SimpleTextDoc, TextAndScrollBarRectangles) {
  const Rect view{0, 0, 400, 300};
  const Rect bar = SimpleTextScrollBarRect(view);
  EXPECT_EQ((std::vector<int16_t>{bar.top, bar.left, bar.bottom, bar.right}),
            (std::vector<int16_t>{0, 285, 385, 301}));
  const Rect text = SimpleTextRect(view);
  EXPECT_EQ((std::vector<int16_t>{text.top, text.left, text.bottom, text.right}),
            (std::vector<int16_t>{16, 16, 400, 276}));
}

TEST(SimpleTextDoc, OnlyReportsKeepTheirSubKind) {
  TSimpleTextDoc report(nullptr, 3, 6);
  EXPECT_EQ(report.GetSubKind(), 6);
  TSimpleTextDoc table(nullptr, 13, 6);
  EXPECT_EQ(table.GetSubKind(), 0);
  EXPECT_TRUE(table.CanCopy());
  TSimpleTextDoc editor(nullptr, 50);
  EXPECT_FALSE(editor.CanCopy());
  EXPECT_TRUE(editor.CanEditText());
  bool error = false;
  table.WriteToFile(nullptr, 5, error);
  EXPECT_FALSE(error);
}

}  // namespace
