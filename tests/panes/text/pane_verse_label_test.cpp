// Verse labels of a pane: full references where a verse does not follow the
// one before or opens a chapter, and the display record's reference options.

#include "panes/text/pane_verse_label.h"

#include <gtest/gtest.h>

#include <memory>

#include "../core/pane_test_support.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "settings/records/pane_display_rec.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

using panetest::PaneDocTest;

namespace {

constexpr int32_t kGen1 = -32767;  // + verse: Genesis 1 (3 verses), Genesis 2 (2), Exodus 1 (4)

class PaneVerseLabelTest : public PaneDocTest {
 protected:
  void SetUp() override {
    PaneDocTest::SetUp();
    const std::string path = fTemp.Path() + "KJVT.qvt";
    ASSERT_TRUE(WriteTextModule(TTextModuleSpec()).WriteFile(path));
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    fPane = fDoc->Add();
    fPane->fModule = fText.get();
    ASSERT_NE(fPane->GetDisplayRec(), nullptr);
  }
  void TearDown() override {
    fPane->fModule = nullptr;
    PaneDocTest::TearDown();
  }
  TTempFolder fTemp;
  std::unique_ptr<TVersion> fText;
  TProtoPane* fPane = nullptr;
};

TEST_F(PaneVerseLabelTest, FullReferencesWhereTheReadingJumpsOrAChapterOpens) {
  TProtoRefList list(fText.get(), true);
  for (int32_t v = 1; v <= 9; ++v) list.AddRef(kGen1 + v);
  struct Case {
    const char* name;
    int32_t n, verse, previous;
    int16_t versedisplay, refdisplay;
    bool abbreviation, moduleName;
    const char* want;
  };
  const Case cases[] = {
      {"follows", 2, kGen1 + 2, kGen1 + 1, 0, 0, false, false, "2 "},
      {"jumps", 3, kGen1 + 3, kGen1 + 1, 0, 0, false, false, "Genesis 1:3 "},
      {"opens a chapter", 4, kGen1 + 4, kGen1 + 3, 0, 0, false, false, "Genesis 2:1 "},
      {"first of the list", 1, kGen1 + 2, kGen1 + 1, 0, 0, false, false, "2 "},
      {"verses on lines", 2, kGen1 + 2, kGen1 + 1, 3, 0, false, false, "Genesis 1:2 "},
      {"no labels", 3, kGen1 + 3, kGen1 + 1, 0, 5, false, false, ""},
      {"mode 1, number", 2, kGen1 + 2, kGen1 + 1, 0, 1, false, false, "2 "},
      {"mode 1, full", 3, kGen1 + 3, kGen1 + 1, 0, 1, false, false, "Genesis 1:3\r"},
      {"mode 3", 3, kGen1 + 3, kGen1 + 1, 0, 3, false, false, " Genesis 1:3"},
      {"abbreviation", 3, kGen1 + 3, kGen1 + 1, 0, 0, true, false, "Gen 1:3 "},
      {"module name", 3, kGen1 + 3, kGen1 + 1, 0, 0, false, true, "Genesis 1:3 (KJVT) "},
      {"mode 6 inside a chapter", 3, kGen1 + 3, kGen1 + 1, 0, 6, false, false, "3 "},
      {"mode 6 at a book start", 6, kGen1 + 6, kGen1 + 4, 0, 6, false, false, "Exodus 1 "},  // one chapter: the verse alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPaneDisplayRec& display = *fPane->GetDisplayRec();
    display.versedisplay = c.versedisplay;
    display.refdisplay = c.refdisplay;
    display.showbkabbrev = c.abbreviation;
    display.showtextinref = c.moduleName;
    bool error = false;
    std::string label;
    MakePaneVerseLabel(fPane, c.n, &list, error, label, c.verse, c.previous);
    EXPECT_FALSE(error);
    EXPECT_EQ(label, c.want);
  }
  fPane->fModule = nullptr;
  bool error = false;
  std::string label;
  MakePaneVerseLabel(fPane, 1, &list, error, label, kGen1 + 1, kGen1);
  EXPECT_TRUE(error);
}

}  // namespace
