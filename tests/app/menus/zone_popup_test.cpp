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

}  // namespace
