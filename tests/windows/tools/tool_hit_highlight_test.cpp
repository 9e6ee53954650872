// Painting and erasing the hit words of a tool search: the range of one hit
// word, the limit on the number of hits (checked before anything is made),
// erasing that never makes sections or paragraph entries, and a walk that
// stops at an unreadable paragraph and keeps what it did before.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "highlights/color_hilite.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "platform/files/file.h"
#include "support/temp_path_override.h"
#include "windows/tools/tool_hit_highlight.h"

namespace {

constexpr int64_t kStride = 1000;

// Every paragraph: "alpha beta- gamma_ delta", word ends just past each
// word's last character, as the display list hands them out.
TToolHitParagraph HitParagraphSample() { return {{5, 11, 18, 24}, "alpha beta- gamma_ delta"}; }

class ToolHitHighlightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSavedFolder = gHighlightFilesFolder;
    gHighlightFilesFolder = UStrFromNativePath(fFolder.Path());
    fHilite = std::make_unique<TColorHilite>(u"Test.hlt");
  }
  void TearDown() override {
    fHilite.reset();
    gHighlightFilesFolder = fSavedFolder;
  }

  TToolHitsRun Run(const std::vector<int64_t>& hits, const std::vector<int32_t>& entries, int16_t style,
                   int32_t failAt = 0) {
    return HighlightToolHitList(*fHilite, "LEX", nullptr, hits, entries, kStride, style,
                                [this, failAt](int32_t paragraph, TToolHitParagraph& data) {
                                  fRead.push_back(paragraph);
                                  data = HitParagraphSample();
                                  return paragraph != failAt;
                                });
  }
  THiliteToolInfoRec* Section() {
    int32_t index = 0;
    fHilite->FindToolInfo("LEX", false, index);
    return index > 0 ? fHilite->GetToolInfo(index) : nullptr;
  }
  // The (start, stop) records of a paragraph entry.
  std::vector<std::pair<int32_t, int32_t>> Records(int32_t paragraph) {
    std::vector<std::pair<int32_t, int32_t>> out;
    THiliteToolInfoRec* section = Section();
    int32_t entry = 0;
    if (section == nullptr || !section->FindParagraph(paragraph, entry)) return out;
    int32_t first = 0, last = 0;
    section->GetHiliteRange(entry, first, last);
    for (int32_t r = first; r <= last; ++r)
      out.emplace_back(section->fToolHiliteInfo.GetStartChar(r), section->fToolHiliteInfo.GetStopChar(r));
    return out;
  }

  TTempFolder fFolder;
  std::u16string fSavedFolder;
  std::unique_ptr<TColorHilite> fHilite;
  std::vector<int32_t> fRead;
};

TEST(ToolHitWordRange, RangeRunsFromThePreviousWordAndDropsATrailingSeparator) {
  struct Case {
    int32_t word;
    bool ok;
    int32_t start, stop;
  };
  const Case cases[] = {
      {1, true, 0, 5},     // "alpha"
      {2, true, 5, 10},    // " beta" from the end of "alpha"; its "-" stays unmarked
      {3, true, 11, 17},   // " gamma" without its "_"
      {4, true, 18, 24},   // the last word runs to the text's end
      {0, false, 0, 0},
      {5, false, 0, 0},
  };
  const TToolHitParagraph data = HitParagraphSample();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    int32_t start = -1, stop = -1;
    EXPECT_EQ(HitWordRange(data, c.word, start, stop), c.ok);
    if (c.ok) {
      EXPECT_EQ(start, c.start);
      EXPECT_EQ(stop, c.stop);
    }
  }
  // A word that is only a separator leaves an empty range: skipped.
  const TToolHitParagraph dash{{1, 2}, "-a"};
  int32_t start = 0, stop = 0;
  EXPECT_FALSE(HitWordRange(dash, 1, start, stop));
}

TEST_F(ToolHitHighlightTest, PaintsEveryHitOfTheListedEntriesInOneWalk) {
  // Hits in entries 2 and 5; entry 4 is listed but holds none, and the hit
  // in entry 7 is not listed.
  const TToolHitsRun run = Run({2 * kStride + 1, 2 * kStride + 3, 5 * kStride + 2, 7 * kStride + 1}, {2, 4, 5}, 3);
  EXPECT_EQ(run.outcome, EToolHitsOutcome::kDone);
  EXPECT_TRUE(run.changed);
  EXPECT_EQ(fRead, (std::vector<int32_t>{2, 5}));
  EXPECT_EQ(Records(2), (std::vector<std::pair<int32_t, int32_t>>{{0, 5}, {11, 17}}));
  EXPECT_EQ(Records(5), (std::vector<std::pair<int32_t, int32_t>>{{5, 10}}));
  EXPECT_TRUE(Records(4).empty());
  EXPECT_TRUE(Records(7).empty());
  EXPECT_EQ(Section()->GetNumParagraphs(), 2);
}

TEST_F(ToolHitHighlightTest, TheHitLimitIsCheckedBeforeTheSectionIsMade) {
  std::vector<int64_t> hits;
  std::vector<int32_t> entries;
  for (int32_t e = 1; e <= 37500; ++e) {
    entries.push_back(e);
    for (int32_t w = 1; w <= 4; ++w) hits.push_back(e * kStride + w);
  }
  ASSERT_EQ(hits.size(), 150000u);
  hits.push_back(37501 * kStride + 1);
  entries.push_back(37501);
  const TToolHitsRun refused = Run(hits, entries, 2);
  EXPECT_EQ(refused.outcome, EToolHitsOutcome::kTooManyHits);
  EXPECT_EQ(fHilite->GetNumTools(), 0);
  EXPECT_TRUE(fRead.empty());

  hits.pop_back();
  entries.pop_back();
  const TToolHitsRun done = Run(hits, entries, 2);
  EXPECT_EQ(done.outcome, EToolHitsOutcome::kDone);
  ASSERT_NE(Section(), nullptr);
  EXPECT_EQ(Section()->GetNumParagraphs(), 37500);
  EXPECT_EQ(Records(37500).size(), 4u);
}

TEST_F(ToolHitHighlightTest, ErasingWalksBackwardsAndNeverMakesEntries) {
  // No section yet: erasing makes none.
  EXPECT_EQ(Run({2 * kStride + 1}, {2}, 0).outcome, EToolHitsOutcome::kNothingDone);
  EXPECT_EQ(fHilite->GetNumTools(), 0);

  Run({2 * kStride + 1, 2 * kStride + 4}, {2}, 5);
  fRead.clear();
  const TToolHitsRun run = Run({2 * kStride + 1, 3 * kStride + 2, 6 * kStride + 2}, {2, 3, 6}, 0);
  EXPECT_EQ(run.outcome, EToolHitsOutcome::kDone);
  EXPECT_TRUE(run.changed);
  EXPECT_EQ(fRead, (std::vector<int32_t>{6, 3, 2}));
  EXPECT_EQ(Records(2), (std::vector<std::pair<int32_t, int32_t>>{{18, 24}}));
  EXPECT_EQ(Section()->GetNumParagraphs(), 1);
  EXPECT_TRUE(Records(3).empty());
  EXPECT_TRUE(Records(6).empty());
}

TEST_F(ToolHitHighlightTest, AnUnreadableParagraphStopsTheWalkAndKeepsWhatWasDone) {
  EXPECT_EQ(Run({}, {1}, 1).outcome, EToolHitsOutcome::kNoHits);
  EXPECT_EQ(Run({1 * kStride + 1}, {}, 1).outcome, EToolHitsOutcome::kNoHits);

  const TToolHitsRun run = Run({1 * kStride + 1, 2 * kStride + 1, 3 * kStride + 1}, {1, 2, 3}, 1, 2);
  EXPECT_EQ(run.outcome, EToolHitsOutcome::kReadError);
  EXPECT_EQ(Records(1).size(), 1u);
  EXPECT_TRUE(Records(2).empty());
  EXPECT_TRUE(Records(3).empty());
  EXPECT_EQ(fRead, (std::vector<int32_t>{1, 2}));
}

}  // namespace
