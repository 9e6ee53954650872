#include "app/menus/zone_popup.h"

#include <gtest/gtest.h>

#include "app/menus/menu_fixture.h"
#include "app/menus/user_file_menus.h"
#include "foundation/text_convert.h"

namespace {

class ZonePopupTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    fStrings.fTexts[{9146, 8}] = "Text Browser";
    fStrings.fTexts[{9170, 1}] = "Stack of \xE2\x80\x9C%@\xE2\x80\x9D";
    gMenuCommandHooks.openLibraryItemOfKind = [](int16_t kind, const std::u16string& name) {
      Record("library " + std::to_string(kind) + " " + UStrToAnsi(name));
    };
    gMenuCommandHooks.openWebHomePage = [] { Record("web"); };
    gMenuCommandHooks.newTimelineWindow = [] { Record("timeline"); };
    gMenuCommandHooks.openStackByName = [](const std::u16string& t) { Record("stack " + UStrToAnsi(t)); };
    gMenuCommandHooks.openCurrentStack = [](bool) { Record("paper's stack"); };
    gMenuCommandHooks.openPaperByTitle = [](const std::u16string& t) { Record("paper " + UStrToAnsi(t)); };
    gMenuCommandHooks.openWordStudyForTextType = [](int16_t type) { Record("word study " + std::to_string(type)); };
    gUserFileMenuHooks.currentPaperName = [] { return std::u16string(u"Romans"); };
  }
  void TearDown() override {
    gUserFileMenuHooks = TUserFileMenuHooks();
    MenuTest::TearDown();
  }
};

TEST_F(ZonePopupTest, ChoicesOpenByTheirGroup) {
  struct Case {
    int16_t kind;
    int32_t item, count;
    const char16_t* title;
    const char* want;
  };
  const int32_t base = -10;
  const Case cases[] = {
      {0, 26, 26, u"Web", "web"},
      {0, 18, 26, u"Timeline", "timeline"},
      {0, 5, 26, u"BDAG", "library 7 BDAG"},
      {3, 2, 9, u"KJV", "library 2 KJV"},
      {7, 3, 3, u"Hebrew", "word study 3"},
      {7, 9, 9, u"Other", "word study 1"},
      {-10, 1, 4, u"Notes", "library 16 Notes"},
      {-11, 1, 4, u"Glossary", "library 15 Glossary"},
      {-12, 1, 4, u"Stack of \u201CRomans\u201D", "paper's stack"},
      {-12, 2, 4, u"Sermons", "stack Sermons"},
      {-13, 1, 4, u"Easter", "paper Easter"},
      {-16, 1, 4, u"NA28 Parallel", "library 12 NA28 Parallel"},
      {-9, 1, 4, u"Lexicon", "library 7 Lexicon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    sRecorded.clear();
    TZonePopupChoice choice;
    choice.kind = c.kind;
    choice.zoneBase = base;
    choice.item = c.item;
    choice.itemCount = c.count;
    choice.title = c.title;
    DoZonePopupChoice(choice, nullptr);
    ASSERT_EQ(sRecorded.size(), 1u);
    EXPECT_EQ(sRecorded[0], c.want);
  }
}

// The submenu a choice lies in tells its group: the popup's own items, the
// recent modules, the text groups and word studies from the top, the module
// menus counted back from the last submenu.
TEST_F(ZonePopupTest, TheChosenSubmenuTellsTheGroup) {
  // 7 submenus at the top, 2 tool folders, 7 module menus.
  constexpr int32_t kSubmenus = 16;
  struct Case {
    int32_t group;
    const char* want;
  };
  const Case cases[] = {
      {1, "recent"},                // item 1 (the recent modules list is empty: nothing opens)
      {4, "library 3 Codex"},       // the third text group
      {7, "word study 2"},          // the word studies
      {8, "library 7 Codex"},       // a tool folder
      {16, "library 16 Codex"},     // the user notes, the last submenu
      {15, "library 15 Codex"},     // the user tools
      {10, "library 12 Codex"},     // the parallels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    sRecorded.clear();
    DoZonePopupChoice(ZonePopupChoiceOf(c.group, kSubmenus, 2, 5, u"Codex"), nullptr);
    if (std::string(c.want) == "recent") {
      EXPECT_EQ(ZonePopupChoiceOf(c.group, kSubmenus, 2, 5, u"Codex").kind, 1);
      continue;
    }
    ASSERT_EQ(sRecorded.size(), 1u);
    EXPECT_EQ(sRecorded[0], c.want);
  }
  EXPECT_EQ(ZonePopupChoiceOf(0, kSubmenus, 3, 26, u"Web").kind, 0);
}

}  // namespace
