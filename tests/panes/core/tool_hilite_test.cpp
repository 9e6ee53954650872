// A tool pane highlights paragraph by paragraph: each unit of the range gets
// the style and is redrawn; removing where nothing is highlighted beeps.

#include <gtest/gtest.h>

#include <memory>

#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "modules/tools/helps_version.h"
#include "pane_test_support.h"
#include "platform/files/file.h"
#include "platform/text/text_services.h"
#include "settings/records/highlight_settings_file.h"
#include "support/temp_path_override.h"

using namespace panetest;

namespace {

// A tool with a name and nothing else.
class TNamedTool : public THelpsVersion {
 public:
  TNamedTool() : THelpsVersion(nullptr) { fModuleName = "Lexicon"; }
};

class TRedrawApp : public TRecordingPaneApp {
 public:
  void RedrawHighlights(int32_t verse) override { fRedrawn.push_back(verse); }
  std::vector<int32_t> fRedrawn;
};

}  // namespace

TEST(ToolHiliteTest, EachParagraphOfTheRangeGetsTheStyleAndIsRedrawn) {
  TRedrawApp app;
  TEntryApplication* savedApp = gApplication;
  gApplication = &app;
  TTempFolder temp;
  std::u16string savedFolder = gHighlightFilesFolder;
  gHighlightFilesFolder = UStrFromNativePath(temp.Path());
  auto hilite = std::make_unique<TColorHilite>(u"Tool.hlt");
  gColorHilite = hilite.get();
  static int beeps = 0;
  beeps = 0;
  TErrorBeepHook savedBeep = gErrorBeepHook;
  gErrorBeepHook = [] { ++beeps; };
  {
    TTestPaneDoc doc;
    TNamedTool tool;
    TProtoPane* other = doc.Add(kTextPane);
    TProtoPane* pane = doc.Add(kHorizToolPane);  // paragraphs are not mapped
    pane->fModule = &tool;
    // The pane it is called on plays no part.
    other->ApplyToolHilite(3, pane, 5, 6, 0, kHiliteUnitEnd, false);
    THiliteToolInfoRec* set = GetToolHiliteInfo(*gColorHilite, "Lexicon");
    ASSERT_NE(set, nullptr);
    int32_t index = 0;
    EXPECT_TRUE(set->FindParagraph(5, index));
    EXPECT_TRUE(set->FindParagraph(6, index));
    EXPECT_FALSE(set->FindParagraph(7, index));
    EXPECT_EQ(app.fRedrawn, (std::vector<int32_t>{5, 6}));
    // Removing where nothing is highlighted adds nothing and beeps for one unit.
    other->ApplyToolHilite(0, pane, 9, 9, 0, kHiliteUnitEnd, false);
    EXPECT_FALSE(set->FindParagraph(9, index));
    EXPECT_EQ(beeps, 1);
    // Without a tool nothing happens.
    pane->fModule = nullptr;
    app.fRedrawn.clear();
    other->ApplyToolHilite(3, pane, 1, 2, 0, kHiliteUnitEnd, false);
    EXPECT_TRUE(app.fRedrawn.empty());
  }
  gErrorBeepHook = savedBeep;
  gColorHilite = nullptr;
  hilite.reset();
  gHighlightFilesFolder = savedFolder;
  gApplication = savedApp;
}
