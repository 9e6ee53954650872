// The module editor's titles: kept in step with deletions and insertions,
// changed by margin clicks, checked for length, tidied before a save, and
// the start of a page step back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "modules/usertools/user_version.h"
#include "platform/data/style_records.h"
#include "text/layout/text_object.h"
#include "windows/text/module_editor_titles.h"
#include "../../text/layout/fixed_metrics_render.h"

using namespace textlay;

namespace {

using TitlePairs = std::vector<std::pair<int32_t, int32_t>>;

std::unique_ptr<TEditTitleArray> EditorTitles(const TitlePairs& pairs) {
  auto titles = std::make_unique<TEditTitleArray>();
  for (const auto& [position, level] : pairs) titles->InsertTitle(position, level, titles->GetTitleCount() + 1);
  return titles;
}

TitlePairs EditorTitlePairs(const TEditTitleArray& titles) {
  TitlePairs pairs;
  for (int32_t n = 1; n <= titles.GetTitleCount(); ++n)
    pairs.emplace_back(titles.GetTitlePos(n), titles.GetTitleLevel(n));
  return pairs;
}

}  // namespace

TEST(ModuleEditorTitles, EditsMoveOrDropTheTitlesAfterTheChange) {
  struct Case {
    const char* what;
    int32_t start, end, delta;
    bool remove;
    TitlePairs want;
  };
  // Titles at 0, 10 and 20.
  const Case cases[] = {
      {"typing before the second title", 5, 5, 1, false, {{0, 0}, {11, 1}, {21, 2}}},
      {"deleting text before it", 2, 6, -4, true, {{0, 0}, {6, 1}, {16, 2}}},
      {"deleting a range holding its start", 8, 12, -4, true, {{0, 0}, {16, 2}}},
      {"backspace over the line end before it", 9, 10, -1, true, {{0, 0}, {19, 2}}},
      {"forward delete of its first character", 10, 11, -1, true, {{0, 0}, {10, 1}, {19, 2}}},
      {"deleting everything", 0, 30, -30, true, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto titlesHeld = EditorTitles({{0, 0}, {10, 1}, {20, 2}});
    TEditTitleArray& titles = *titlesHeld;
    AdjustEditTitles(titles, c.start, c.end, c.delta, c.remove);
    EXPECT_EQ(EditorTitlePairs(titles), c.want);
  }
}

TEST(ModuleEditorTitles, AMarginClickActsOnTheParagraphStart) {
  const std::string text = "Title\rbody line\r\rNext\r";
  struct Case {
    int32_t position, start;
  };
  // Inside a paragraph, on its line end (the paragraph after it), on an empty line.
  const Case cases[] = {{0, 0}, {3, 0}, {5, 6}, {10, 6}, {16, 17}, {17, 17}, {22, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(ParagraphStartAt(text, c.position), c.start);
  }
}

TEST(ModuleEditorTitles, MarginClicksAddRemoveAndRelevelTitles) {
  struct Case {
    const char* what;
    TitlePairs before;
    int32_t at;
    bool alt, shift;
    EMarginClick result;
    TitlePairs after;
  };
  const Case cases[] = {
      {"title 1 cannot go", {{0, 0}, {10, 1}}, 0, false, false, EMarginClick::kRefused, {{0, 0}, {10, 1}}},
      {"another title goes", {{0, 0}, {10, 1}}, 10, false, false, EMarginClick::kRemoved, {{0, 0}}},
      {"plain insert is level 0", {{0, 2}, {10, 1}}, 5, false, false, EMarginClick::kInserted, {{0, 2}, {5, 0}, {10, 1}}},
      {"Alt takes the level before", {{0, 2}, {10, 1}}, 5, true, false, EMarginClick::kInserted, {{0, 2}, {5, 2}, {10, 1}}},
      {"Alt after level 0 gives 1", {{0, 0}}, 5, true, false, EMarginClick::kInserted, {{0, 0}, {5, 1}}},
      {"Alt Shift one less", {{0, 3}}, 5, true, true, EMarginClick::kInserted, {{0, 3}, {5, 2}}},
      {"Alt Shift after 0 stays 0", {{0, 0}}, 5, true, true, EMarginClick::kInserted, {{0, 0}, {5, 0}}},
      {"Alt raises", {{0, 0}, {10, 4}}, 10, true, false, EMarginClick::kLevelChanged, {{0, 0}, {10, 5}}},
      {"Alt keeps level 9", {{0, 9}}, 0, true, false, EMarginClick::kLevelChanged, {{0, 9}}},
      {"Alt Shift lowers", {{0, 0}, {10, 4}}, 10, true, true, EMarginClick::kLevelChanged, {{0, 0}, {10, 3}}},
      {"Alt Shift keeps level 0", {{0, 0}}, 0, true, true, EMarginClick::kLevelChanged, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto titlesHeld = EditorTitles(c.before);
    TEditTitleArray& titles = *titlesHeld;
    EXPECT_EQ(ClickTitleMargin(titles, c.at, c.alt, c.shift), c.result);
    EXPECT_EQ(EditorTitlePairs(titles), c.after);
  }
}

TEST(ModuleEditorTitles, LevelsMayRiseByOneAtATime) {
  EXPECT_EQ(EditorTitles({{0, 0}, {5, 1}, {9, 3}})->FindLevelJump(), 3);
  EXPECT_EQ(EditorTitles({{0, 3}, {5, 0}, {9, 1}})->FindLevelJump(), 0);
}

TEST(ModuleEditorTitles, ATitleLineMayHoldAtMost128Characters) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  struct Case {
    std::string text;
    bool unicode;
    int32_t overlong;
  };
  const std::string e = "\xC3\xA9";  // two bytes, one character
  std::string accented;
  for (int n = 0; n < 128; ++n) accented += e;
  const Case cases[] = {
      {std::string(128, 'a') + "\rbody", false, 0},
      {std::string(129, 'a') + "\rbody", false, 1},
      {std::string(128, 'a'), false, 0},
      {accented + "\rbody", true, 0},
      {accented + "x\rbody", true, 1},
      {"Short\r" + std::string(200, 'b'), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    auto text = MakeText(&render, 400, c.text);
    auto titlesHeld = EditorTitles({{0, 0}});
    EXPECT_EQ(FindOverlongTitle(*text, *titlesHeld, c.unicode), c.overlong);
  }
  // A second title past the limit is the one named.
  auto text = MakeText(&render, 400, "One\r" + std::string(130, 'c'));
  EXPECT_EQ(FindOverlongTitle(*text, *EditorTitles({{0, 0}, {4, 1}}), false), 2);
  EXPECT_EQ(TitleLimitEnd(*text, 4, false), 4 + 128);
}

TEST(ModuleEditorTitles, ALinkRunEndsALongTitle) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, std::string(10, 'a') + std::string(150, 'l') + "\rbody");
  TStyleElem link;
  link.CopyFrom(*text->Style(1));
  link.stFace = kFaceUnderline;
  link.stColor = gLinkColor;
  text->SetStyleForRange(10, 160, link);
  EXPECT_EQ(FindOverlongTitle(*text, *EditorTitles({{0, 0}}), true), 0);
}

TEST(ModuleEditorTitles, ASaveTidiesBlankTitlesAndBlankLines) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  // Title 2 holds blanks only, title 3 is empty; a line of blanks inside an entry.
  auto text = MakeText(&render, 400, "One\rtext\r   \rmore\r  \r\rlast");
  auto titlesHeld = EditorTitles({{0, 0}, {18, 1}, {21, 1}});
  TEditTitleArray& titles = *titlesHeld;
  int32_t selStart = 22, selEnd = 24;
  EXPECT_TRUE(TidyEditedText(*text, titles, true, selStart, selEnd));
  const std::string nbsp = "\xC2\xA0";
  EXPECT_EQ(text->GetText(), "One\rtext\r\rmore\r" + nbsp + "\r" + nbsp + "\rlast");
  EXPECT_EQ(EditorTitlePairs(titles), (TitlePairs{{0, 0}, {15, 1}, {18, 1}}));
  EXPECT_EQ(selStart, 21);
  EXPECT_EQ(selEnd, 23);
  // Tidy text stays as it is.
  EXPECT_FALSE(TidyEditedText(*text, titles, true, selStart, selEnd));
}

TEST(ModuleEditorTitles, AStepBackLoadsWhatFitsBeforeTheCurrentEntry) {
  struct Lengths {
    std::vector<int32_t> byEntry;  // entry n at n - 1
    int32_t failing = 0;
  };
  auto lengthOf = [](void* context, int32_t entry, int32_t& length) {
    auto* lengths = static_cast<Lengths*>(context);
    if (entry == lengths->failing) return false;
    length = lengths->byEntry[static_cast<size_t>(entry - 1)];
    return true;
  };
  struct Case {
    const char* what;
    std::vector<int32_t> lengths;
    int32_t current, failing, target;
    bool ok, refused;
  };
  const int32_t k = kModuleEditChunkLimit;
  const Case cases[] = {
      {"all fit", {10, 10, 10, 10}, 4, 0, 1, true, false},
      {"the walk stops before an entry that passes", {k, 10, 10, 10}, 4, 0, 2, true, false},
      {"one entry that passes is still loaded", {10, 10, k + 1, 10}, 4, 0, 3, true, false},
      {"entry 1 beeps", {10}, 1, 0, 0, false, true},
      {"an unreadable length does nothing", {10, 10, 10}, 3, 1, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lengths lengths{c.lengths, c.failing};
    int32_t target = 0;
    bool refused = false;
    EXPECT_EQ(PreviousPageEntry(c.current, lengthOf, &lengths, target, refused), c.ok);
    EXPECT_EQ(refused, c.refused);
    if (c.ok) EXPECT_EQ(target, c.target);
  }
}
