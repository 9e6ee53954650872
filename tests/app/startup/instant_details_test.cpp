#include "app/core/instant_details.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/framework_fixture.h"
#include "support/temp_path_override.h"

namespace {

std::vector<std::string> gDetailCalls;
TPaneAtPoint gPane;
bool gPaneFound = true;
std::set<int32_t> gNotes;

class InstantDetailsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    FreeAllSettingsCaches();
    gDetailCalls.clear();
    gPane = TPaneAtPoint();
    gPaneFound = true;
    gNotes.clear();
    TDetailsHooks& h = gDetailsHooks;
    h.managerExists = [] { return true; };
    h.clearAllCrossHighlights = [] { gDetailCalls.push_back("clear"); };
    h.crossHighlightGraphicPane = [](TDocument*, const TPaneAtPoint&, Point) { gDetailCalls.push_back("graphic"); };
    h.crossHighlightWord = [](TDocument*, const TPaneAtPoint&, Point) { gDetailCalls.push_back("word"); };
    h.hasTextPanes = [](TDocument*) { return true; };
    h.paneAtPoint = [](TDocument*, Point, bool widened, TPaneAtPoint& pane) {
      pane = gPane;
      return widened ? !gPaneFound : gPaneFound;
    };
    h.noteWithholdsPencil = [](TDocument*, const TPaneAtPoint&, int32_t verse) { return gNotes.count(verse) > 0; };
    h.setPencil = [](TDocument*, const TPaneAtPoint&, int32_t verse, float opacity) {
      gDetailCalls.push_back("pencil " + std::to_string(verse) + " " + std::to_string(static_cast<int>(opacity * 10)));
    };
    h.restartPencilTimer = [](TDocument*) { gDetailCalls.push_back("timer"); };
    h.redrawPanes = [](TDocument*) { gDetailCalls.push_back("redraw"); };
    h.clearPencils = [](TDocument*) { gDetailCalls.push_back("no pencil"); };
    NewWindow(u"Search", 1, &fDoc);
  }
  void TearDown() override {
    gDetailsHooks = TDetailsHooks();
    FreeAllSettingsCaches();
    FrameworkTest::TearDown();
  }
  TTempPathOverride fOverride;
  TKindDoc* fDoc = nullptr;
};

TEST_F(InstantDetailsTest, CrossHighlightByPaneKindAndSettings) {
  struct Case {
    const char* what;
    int16_t kind;
    bool suppressSource, suppressCross;
    int32_t paneCount;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"a tagged text pane", kTextPaneKind, false, false, 2, {"word"}},
      {"both suppressed", kTextPaneKind, true, true, 2, {"clear"}},
      {"no source highlight with one pane", kTextPaneKind, true, false, 1, {"clear"}},
      {"a syntax tree", kSyntaxTreePaneKind, false, false, 2, {"graphic"}},
      {"the info pane", kInfoPaneKind, false, false, 2, {}},
      {"a horizontal tool pane", kHorizontalToolPaneKind, false, false, 2, {"clear"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gDetailCalls.clear();
    SetBoolSetting(kSettingSuppressSourceHiliting, c.suppressSource, true);
    SetBoolSetting(kSettingSuppressCrossHiliting, c.suppressCross, true);
    gPane.kind = c.kind;
    gPane.tagged = gPane.containsPoint = true;
    gPane.verse = 5;
    gPane.paneCount = c.paneCount;
    UpdateCrossHighlightFor(fDoc, Point{});
    EXPECT_EQ(gDetailCalls, c.calls);
  }
}

TEST_F(InstantDetailsTest, PencilMarksALineAndANoteOnItWithholdsIt) {
  // Verses 10 and 11 start on line 1, 12 and 13 on line 2.
  const std::vector<TRowVerse> row = {{10, 1}, {11, 1}, {12, 2}, {13, 2}};
  struct Case {
    std::set<int32_t> notes;
    size_t index;
    bool allowed;
  };
  const Case cases[] = {
      {{}, 0, true},     {{11}, 0, false}, {{10}, 1, false},
      {{11}, 2, true},   {{13}, 2, false}, {{12}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "index " << c.index);
    EXPECT_EQ(PencilAllowedOnLine(row, c.index, [&](int32_t v) { return c.notes.count(v) > 0; }), c.allowed);
  }
}

TEST_F(InstantDetailsTest, PencilFadesInOnANewVerseAndShowsFullyInTheStrip) {
  gPane.kind = kTextPaneKind;
  gPane.hasModule = true;
  gPane.verse = 7;
  gPane.pencilVerse = 3;
  EXPECT_TRUE(UpdateAddNotePencilFor(fDoc, Point{}));
  EXPECT_EQ(gDetailCalls, (std::vector<std::string>{"timer", "pencil 7 0", "redraw"}));

  // The same verse from the strip right of the pane: full opacity, no restart.
  gDetailCalls.clear();
  gPane.pencilVerse = 7;
  gPaneFound = false;
  EXPECT_TRUE(UpdateAddNotePencilFor(fDoc, Point{}));
  EXPECT_EQ(gDetailCalls, (std::vector<std::string>{"pencil 7 10", "redraw"}));

  // A note there, a horizontal notes pane, or the setting: every pencil goes.
  gPaneFound = true;
  gNotes = {7};
  gDetailCalls.clear();
  EXPECT_FALSE(UpdateAddNotePencilFor(fDoc, Point{}));
  EXPECT_EQ(gDetailCalls, (std::vector<std::string>{"no pencil"}));
  gNotes.clear();
  gPane.kind = kHorizontalNotesPaneKind;
  EXPECT_FALSE(UpdateAddNotePencilFor(fDoc, Point{}));
  gPane.kind = kTextPaneKind;
  SetBoolSetting(kSettingHideAddNotePencil, true, true);
  gDetailCalls.clear();
  EXPECT_FALSE(UpdateAddNotePencilFor(fDoc, Point{}));
  EXPECT_EQ(gDetailCalls, (std::vector<std::string>{"no pencil"}));
}

}  // namespace
