#include "platform/services/alert_utils.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "foundation/string_arrays.h"
#include "platform/menus/accel_list.h"
#include "platform/services/alerts.h"
#include "platform/windows/cursors.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/menus/menu_test_fixture.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"

namespace {

class AlertUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& t = fLists.fTexts;
    t[{140, 1}] = "OK";
    t[{7500, 1}] = "Could not open %@.";
    t[{7500, 2}] = "Copy %@ to %@?";
    t[{7500, 3}] = "The file %@ is damaged.";
    t[{7500, 4}] = "Try opening %@ again later.";
    t[{145, 3}] = "Take care.";
    t[{7008, 9}] = "The disk is full.";
    t[{660, 1}] = "Commentaries";
    t[{660, 2}] = "Lexicons";
    t[{660, 3}] = "Caf\xC3\xA9 Notes";
    t[{5000, 1}] = "one";
    t[{5000, 2}] = "";
    t[{5000, 3}] = "thr\xC3\xA9\x65";
    t[{5000, 5}] = "after a gap";
    t[{5001, 2}] = "no first entry";
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    gCurrentStrings[kStringsGeneral] = &fGeneral;
    gCurrentStrings[kStringsControls] = &fControls;
    fGeneral.fMap[u"Commentaries"] = u"Commentaires";
    fGeneral.fMap[u"Lexicons"] = u"\u039b\u03b5\u03be\u03b9\u03ba\u03ac";
    SetAlertSink(&fSink);
    gAccelList = new TAccelList();
  }
  void TearDown() override {
    FreeLeftoverMenus();
    delete gAccelList;
    gAccelList = nullptr;
    SetAlertSink(nullptr);
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
    gCurrentStrings[kStringsGeneral] = nullptr;
    gCurrentStrings[kStringsControls] = nullptr;
  }
  TMapStrResource fLists;
  TMapStrings fGeneral;
  TMapStrings fControls;
  TRecordingAlertSink fSink;
};

std::vector<std::u16string> Titles(const TAlertBoxSpec& spec) {
  std::vector<std::u16string> out;
  for (const auto& b : spec.fButtons) out.push_back(b.fTitle);
  return out;
}

}  // namespace

TEST_F(AlertUtilsTest, AlertsShowTheirTextsWithOneOKButton) {
  struct Case {
    std::function<void()> show;
    const char16_t* text;
  };
  // A single-text form leaves the second insert empty, so its slot stays.
  const Case cases[] = {
      {[] { ShowListAlertMac(7500, 1, "caf\x8E"); }, u"Could not open caf\u00e9."},
      {[] { ShowListAlert(7500, 1, u"\u05d0.txt"); }, u"Could not open \u05d0.txt."},
      {[] { ShowListAlertDetailMac(7500, 3, 4, "a"); },
       u"The file a is damaged.\r\n\r\nTry opening %@ again later."},
      {[] { ShowListAlertDetail2Mac(7500, 3, 4, "a", "b"); },
       u"The file a is damaged.\r\n\r\nTry opening b again later."},
      {[] { ShowListAlertDetail(7500, 2, 0, u"x"); }, u"Copy x to %@?"},
      {[] { ShowListAlertDetail2(7500, 3, 4, u"a", u"b"); },
       u"The file a is damaged.\r\n\r\nTry opening b again later."},
      {[] { ShowListCautionAlertMac(7500, 1, "m"); }, u"Could not open m."},
      {[] { ShowListCautionAlert(7500, 1, u"u"); }, u"Could not open u."},
      {[] { ShowListCautionAlertDetailMac(7500, 3, 4, "c"); },
       u"The file c is damaged.\r\n\r\nTry opening %@ again later."},
      {[] { ShowCautionAlert145(3); }, u"Take care."},
      {[] { ShowErrorAlert7008(9); }, u"The disk is full."},
  };
  size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n++);
    fSink.fShown.clear();
    c.show();
    ASSERT_EQ(fSink.fShown.size(), 1u);
    EXPECT_EQ(fSink.fShown[0].fText, c.text);
    EXPECT_EQ(Titles(fSink.fShown[0]), std::vector<std::u16string>{u"OK"});
    EXPECT_EQ(fSink.fShown[0].fOwner, nullptr);
  }
}

TEST_F(AlertUtilsTest, TheErrorAlertSetsTheArrowCursorFirst) {
  SetCursorByID(4);
  ShowErrorAlert7008(9);
  EXPECT_EQ(CurrentCursorID(), kArrowCursor);
}

TEST_F(AlertUtilsTest, TranslatedListStrings) {
  std::string mac;
  GetLocalizedListStringMacIfFits(kStringsGeneral, 660, 1, mac);
  EXPECT_EQ(mac, "Commentaires");
  // The Greek translation has no MacRoman form: the English string stays.
  GetLocalizedListStringMacIfFits(kStringsGeneral, 660, 2, mac);
  EXPECT_EQ(mac, "Lexicons");
  // Untranslated texts come back as MacRoman.
  GetLocalizedListStringMacIfFits(kStringsGeneral, 660, 3, mac);
  EXPECT_EQ(mac, "Caf\x8E Notes");

  std::u16string text;
  GetTranslatedListString(kStringsGeneral, 660, 2, text);
  EXPECT_EQ(text, u"\u039b\u03b5\u03be\u03b9\u03ba\u03ac");
  GetTranslatedListString(kStringsGeneral, 660, 3, text);
  EXPECT_EQ(text, u"Caf\u00e9 Notes");
  GetTranslatedListString(kStringsGeneral, 660, 99, text);
  EXPECT_EQ(text, u"");
}

TEST_F(AlertUtilsTest, WholeListsStopAtTheFirstMissingEntry) {
  std::unique_ptr<TStrArray> strings(GetListStringArray(5000));
  ASSERT_NE(strings, nullptr);
  ASSERT_EQ(strings->Count(), 3);
  EXPECT_EQ(strings->Get(1), "one");
  EXPECT_EQ(strings->Get(2), "");
  EXPECT_EQ(strings->Get(3), "thr\xC3\xA9\x65");

  for (int16_t list : {5001, 4242}) {
    std::unique_ptr<TStrArray> none(GetListStringArray(list));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Count(), 0);
  }
}

TEST_F(AlertUtilsTest, SubmenusAreFoundAtAnyDepth) {
  TMenu* top = NewPopupMenu(300, "");
  TMenu* second = NewPopupMenu(301, "");
  TMenu* third = NewPopupMenu(302, "");
  TMenu* deepest = NewPopupMenu(303, "");
  TMenu* flat = NewPopupMenu(304, "");
  for (TMenu* m : {top, second, third, deepest, flat}) {
    AppendMenuItem(m, u"One");
    AppendMenuItem(m, u"Two");
  }
  SetItemSubmenu(top, 2, 301);
  SetItemSubmenu(second, 1, 302);
  SetItemSubmenu(third, 2, 303);

  EXPECT_TRUE(MenuContainsSubmenu(top, 301));
  EXPECT_TRUE(MenuContainsSubmenu(top, 303));  // three levels down
  EXPECT_TRUE(MenuContainsSubmenu(second, 303));
  EXPECT_FALSE(MenuContainsSubmenu(top, 300));
  EXPECT_FALSE(MenuContainsSubmenu(top, 304));
  EXPECT_FALSE(MenuContainsSubmenu(deepest, 303));
  EXPECT_FALSE(MenuContainsSubmenu(flat, 301));
  EXPECT_FALSE(MenuContainsSubmenu(nullptr, 301));

  // A loop put together on the native menus ends the walk instead of
  // recursing forever.
  TNativeMenuItem looped = *deepest->fTheHMenu->ItemAt(0);
  looped.fSubMenu = top->fTheHMenu;
  deepest->fTheHMenu->SetItem(0, looped);
  EXPECT_FALSE(MenuContainsSubmenu(top, 999));
  EXPECT_TRUE(MenuContainsSubmenu(deepest, 302));
  looped.fSubMenu = nullptr;
  deepest->fTheHMenu->SetItem(0, looped);
}

TEST(LibraryMenuTest, KindIcons) {
  struct Case {
    int16_t kind;
    int32_t icon;
  };
  const Case cases[] = {{1, 11600}, {22, 11621}, {-1, 11170}, {0, -1}, {23, -1}, {-2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(GetLibraryKindIcon(c.kind), c.icon);
  }
}

TEST(LibraryMenuTest, MenuEntries) {
  struct Case {
    int16_t entry;
    int16_t list;
    int16_t index;
    int32_t icon;
  };
  const Case cases[] = {
      {1, 665, 1, 11170},   {2, 660, -1, -1},     {3, 660, 16, 11615},  {4, 665, 3, 11625},
      {10, 665, 9, 11631},  {26, 660, 22, 11621}, {35, 665, 2, 11624},  {36, 660, 13, 11612},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    int32_t icon = 0;
    int16_t index = 0;
    int16_t list = 0;
    GetLibraryMenuEntry(c.entry, icon, index, list);
    EXPECT_EQ(list, c.list);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(icon, c.icon);
  }
  // Outside the table only the list is set.
  for (int16_t entry : {0, 37, -5}) {
    int32_t icon = 7;
    int16_t index = 8;
    int16_t list = 9;
    GetLibraryMenuEntry(entry, icon, index, list);
    EXPECT_EQ(list, 660);
    EXPECT_EQ(index, 8);
    EXPECT_EQ(icon, 7);
  }
  // Every string of both lists appears exactly once, each with its icon.
  std::set<std::pair<int16_t, int16_t>> seen;
  for (int16_t entry = 1; entry <= kLibraryMenuEntryCount; ++entry) {
    int32_t icon = 0;
    int16_t index = 0;
    int16_t list = 0;
    GetLibraryMenuEntry(entry, icon, index, list);
    if (index < 1) continue;
    EXPECT_TRUE(seen.insert({list, index}).second);
    if (list == 660) {
      EXPECT_EQ(icon, GetLibraryKindIcon(index));
    } else if (index > 1) {
      EXPECT_EQ(icon, 11622 + index);
    }
  }
  EXPECT_EQ(seen.size(), 35u);
  for (int16_t i = 1; i <= 22; ++i) EXPECT_EQ(seen.count({660, i}), 1u);
  for (int16_t i = 1; i <= 13; ++i) EXPECT_EQ(seen.count({665, i}), 1u);
}
