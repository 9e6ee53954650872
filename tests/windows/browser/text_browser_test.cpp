// The text browser's saved record in both byte orders and against damaged
// files, and its list arithmetic: thumb drags, jumps by whole texts, go-to
// bar steps at the ends, and the refresh each navigation asks for.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/data/byte_buffer.h"
#include "windows/browser/text_browser_record.h"
#include "windows/browser/text_browser_scroll.h"

namespace {

void Put(std::vector<uint8_t>& bytes, size_t at, uint64_t value, int size, bool big) {
  for (int i = 0; i < size; ++i) {
    const int shift = big ? 8 * (size - 1 - i) : 8 * i;
    bytes[at + i] = static_cast<uint8_t>(value >> shift);
  }
}

std::vector<uint8_t> GoldenRecord(bool big) {
  std::vector<uint8_t> g(591, 0);
  Put(g, 0, 3, 4, big);
  Put(g, 4, 0xFFFF8002, 4, big);  // -32766
  Put(g, 8, 2, 4, big);
  Put(g, 12, 0xFFFF8010, 4, big);  // -32752
  Put(g, 16, 4, 4, big);
  Put(g, 20, 4, 4, big);
  Put(g, 24, 1, 4, big);
  Put(g, 28, 1, 4, big);
  Put(g, 32, 9, 4, big);
  Put(g, 36, 0x0102030405060708ULL, 8, big);
  g[44] = 9;
  std::memcpy(&g[45], "All texts", 9);
  g[300] = 3;
  std::memcpy(&g[301], "KJV", 3);
  g[556] = 1;
  g[557] = 0;
  g[558] = 1;
  return g;
}

void FillSample(TTextBrowserDocRec& rec) {
  rec.fTopIndex = 3;
  rec.fFirstVerse = -32766;
  rec.fSizeOffset = 2;
  rec.fStartVerse = -32752;
  rec.fDisplayCount = rec.fDisplayCount2 = 4;
  rec.fInterlinearCount = rec.fInterlinearCount2 = 1;
  rec.fNumVerses = 9;
  rec.fLinkID = 0x0102030405060708LL;
  rec.fGroupName = "All texts";
  rec.fMainTextName = "KJV";
  rec.fRecycling = true;
  rec.fCompare = true;
}

}  // namespace

TEST(TextBrowserRecord, MatchesGoldenBytesInBothByteOrders) {
  TTextBrowserDocRec rec;
  FillSample(rec);
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    TByteBuffer buffer(kTextBrowserDocRecSize);
    int32_t pos = 0;
    rec.WriteToBuffer(&buffer, pos, big);
    ASSERT_EQ(pos, kTextBrowserDocRecSize);
    std::vector<uint8_t> got(buffer.GetData(), buffer.GetData() + kTextBrowserDocRecSize);
    EXPECT_EQ(got, GoldenRecord(big));

    TTextBrowserDocRec back;
    pos = 0;
    back.ReadFromBuffer(&buffer, pos, big);
    EXPECT_EQ(pos, kTextBrowserDocRecSize);
    EXPECT_EQ(back.fTopIndex, 3);
    EXPECT_EQ(back.fStartVerse, -32752);
    EXPECT_EQ(back.fSizeOffset, 2);
    EXPECT_EQ(back.fNumVerses, 9);
    EXPECT_EQ(back.fLinkID, 0x0102030405060708LL);
    EXPECT_EQ(back.fGroupName, "All texts");
    EXPECT_EQ(back.fMainTextName, "KJV");
    EXPECT_TRUE(back.fRecycling);
    EXPECT_FALSE(back.fAutoName);
    EXPECT_TRUE(back.fCompare);

    std::unique_ptr<TTextBrowserDocRec> copy(static_cast<TTextBrowserDocRec*>(back.Clone()));
    EXPECT_EQ(copy->fMainTextName, "KJV");
    EXPECT_EQ(copy->fInterlinearCount2, 1);
  }
}

TEST(TextBrowserRecord, ShortBufferKeepsTheFieldsReadBeforeIt) {
  TByteBuffer full(kTextBrowserDocRecSize);
  int32_t pos = 0;
  TTextBrowserDocRec sample;
  FillSample(sample);
  sample.WriteToBuffer(&full, pos, false);
  // Cut inside the group name: the counts are read, the names keep defaults.
  TByteBuffer cut(100);
  std::memcpy(cut.GetData(), full.GetData(), 100);
  TTextBrowserDocRec rec;
  pos = 0;
  rec.ReadFromBuffer(&cut, pos, false);
  EXPECT_EQ(rec.fNumVerses, 9);
  EXPECT_EQ(rec.fLinkID, 0x0102030405060708LL);
  EXPECT_EQ(rec.fGroupName, "");
  EXPECT_EQ(rec.fMainTextName, "");
}

TEST(TextBrowserRecord, DamagedCountsAreRefusedBeforeAnythingIsRead) {
  struct Case {
    const char* what;
    int32_t display, display2, interlinear, interlinear2, numVerses;
    int64_t bytesLeft;
    bool fits;
  };
  const Case cases[] = {
      {"sound", 4, 4, 1, 1, 9, 5 * 20, true},
      {"nothing to read", 0, 0, 0, 0, 1, 0, true},
      {"display counts disagree", 4, 5, 1, 1, 3, 1000, false},
      {"interlinear counts disagree", 4, 4, 1, 2, 3, 1000, false},
      {"negative count", -1, -1, 0, 0, 3, 1000, false},
      {"more entries than bytes", 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 3, 1000, false},
      {"one byte short", 4, 4, 1, 1, 3, 5 * 20 - 1, false},
      {"no verses shown", 0, 0, 0, 0, 0, 1000, false},
      {"ten verses shown", 0, 0, 0, 0, 10, 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTextBrowserDocRec rec;
    rec.fDisplayCount = c.display;
    rec.fDisplayCount2 = c.display2;
    rec.fInterlinearCount = c.interlinear;
    rec.fInterlinearCount2 = c.interlinear2;
    rec.fNumVerses = c.numVerses;
    EXPECT_EQ(TextBrowserRecordFits(rec, c.bytesLeft, 20), c.fits);
  }
}

TEST(TextBrowserScroll, ThumbDragsScrollByRowHeightsOrJumpOverMoreThanTwoTexts) {
  const std::vector<int32_t> heights = {65, 18, 120, 80, 63, 200};
  auto h = [&](int32_t t) { return t >= 1 && t <= 6 ? heights[static_cast<size_t>(t - 1)] : 0; };
  struct Case {
    int32_t from, to, want, pendingTop;
  };
  const Case cases[] = {
      {0, 7, 45, 0},     // 0.7 in single precision times 65 lies just below 45.5
      {7, 0, -45, 0},    // back up by the same amount
      {0, 0, 0, 0},      // no move
      {0, 10, 65, 0},    // one whole text
      {5, 15, 65 - 33 + 9, 0},   // half of 65 away, half of 18 on
      {0, 25, 65 + 18 + 60, 0},  // two texts and a half
      {0, 30, 1, 4},     // three texts: jump, text 4 on top
      {50, 10, 1, 2},    // four texts back: jump
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    int32_t pending = 0;
    EXPECT_EQ(BrowserThumbDelta(c.from, c.to, h, pending), c.want);
    EXPECT_EQ(pending, c.pendingTop);
  }
}

TEST(TextBrowserScroll, ScrollValueAndJumpsByWholeTexts) {
  int32_t top = 9;
  EXPECT_EQ(BrowserScrollValue(top, 0, 65, 4), 30);  // top forced into 1..count
  EXPECT_EQ(top, 4);
  top = 2;
  EXPECT_EQ(BrowserScrollValue(top, 13, 65, 4), 12);
  EXPECT_EQ(BrowserScrollValue(top, 13, 0, 4), 10);  // no first row height

  auto h = [](int32_t t) { return t >= 1 && t <= 10 ? 100 : 0; };
  // Down 350 px from the top of text 1: the text before the one reached.
  EXPECT_EQ(BrowserJumpByTexts(350, 1, 0, 10, h), 3);
  // Down further than the list holds: the last text.
  EXPECT_EQ(BrowserJumpByTexts(5000, 1, 0, 10, h), 10);
  // Up 250 px from text 6: the text after the one reached.
  EXPECT_EQ(BrowserJumpByTexts(-250, 6, 0, 10, h), 5);
  // A jump of one text from near the top still moves by one.
  EXPECT_EQ(BrowserJumpByTexts(150, 2, 0, 10, h), 3);
  // Up past the start: text 1.
  EXPECT_EQ(BrowserJumpByTexts(-5000, 6, 0, 10, h), 1);
}

TEST(TextBrowserScroll, RowHeightsAreMeasuredOncePerTextAndSize) {
  int measured = 0;
  TRowHeightCache cache([&](int32_t text, int32_t size) {
    ++measured;
    return 60 + text + size;
  });
  for (int pass = 0; pass < 3; ++pass) {
    for (int32_t t = 0; t <= 5; ++t) cache.Get(t, 4, 0);
  }
  EXPECT_EQ(measured, 4);  // texts 0 and 5 are outside the list
  EXPECT_EQ(cache.Get(2, 4, 0), 62);
  EXPECT_EQ(cache.Get(2, 4, 1), 63);  // another size is another row
  cache.Forget(2);
  EXPECT_EQ(cache.Get(2, 4, 0), 62);
  EXPECT_EQ(measured, 6);
}

TEST(TextBrowserNavigation, StepsStopAtTheEndsAndShiftStepsByTenClamped) {
  // 3 books: verses 1-30 (chapters at 1, 11, 21), 31-50 (31, 41), 51-60 (51).
  TBrowserVerseLayout layout;
  layout.verseCount = 60;
  layout.chapterStarts = {1, 11, 21, 31, 41, 51};
  layout.bookStarts = {1, 31, 51};
  auto index = [](int32_t n) { return n - 32767; };
  struct Case {
    const char* what;
    EBrowserStep step;
    bool forward, shifted;
    int32_t verse;
    bool allowed;
    int32_t want;
  };
  const Case cases[] = {
      {"previous verse at the first", EBrowserStep::kVerse, false, false, 1, false, 0},
      {"next verse at the last", EBrowserStep::kVerse, true, false, 60, false, 0},
      {"next verse", EBrowserStep::kVerse, true, false, 5, true, 6},
      {"shift back near the start", EBrowserStep::kVerse, false, true, 4, true, 1},
      {"shift on near the end", EBrowserStep::kVerse, true, true, 55, true, 60},
      {"previous chapter in the first", EBrowserStep::kChapter, false, false, 7, false, 0},
      {"next chapter in the last", EBrowserStep::kChapter, true, false, 58, false, 0},
      {"next chapter", EBrowserStep::kChapter, true, false, 15, true, 21},
      {"back to chapter 1", EBrowserStep::kChapter, false, false, 12, true, 1},
      {"shift chapter clamps", EBrowserStep::kChapter, true, true, 1, true, 51},
      {"previous book in the first", EBrowserStep::kBook, false, false, 30, false, 0},
      {"next book in the last", EBrowserStep::kBook, true, false, 51, false, 0},
      {"next book", EBrowserStep::kBook, true, false, 30, true, 31},
      {"previous book", EBrowserStep::kBook, false, false, 60, true, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t target = 12345;
    EXPECT_EQ(BrowserStepVerse(layout, c.step, c.forward, c.shifted, index(c.verse), target), c.allowed);
    if (c.allowed) {
      EXPECT_EQ(target, index(c.want));
    } else {
      EXPECT_EQ(target, 12345);
    }
  }
}

TEST(TextBrowserNavigation, StepsLetLinkedWindowsFollowAndKeepPerTextSizes) {
  for (bool bookChanged : {false, true}) {
    const TBrowserRefresh r = BrowserNavigationRefresh(bookChanged);
    EXPECT_EQ(r.fromRow, 0);
    EXPECT_EQ(r.rebuildList, bookChanged);
    EXPECT_TRUE(r.followLinks);
    EXPECT_FALSE(r.reset);
  }
}

#include "windows/browser/text_browser_layout.h"

TEST(TextBrowserLayout, TitleOnlyRowsAre18AndTextRowsAtLeast63) {
  struct Case {
    const char* what;
    bool cannotShow;
    std::vector<int32_t> bottoms;
    int32_t want;
  };
  const Case cases[] = {
      {"title only", true, {40, 40}, 18},
      {"one short verse", false, {14}, 63},
      {"exactly 54 with the margin", false, {46}, 63},
      {"just above the minimum", false, {47}, 63},
      {"tall passage", false, {30, 30, 30}, 106},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BrowserRowHeight(c.cannotShow, c.bottoms), c.want);
  }
}

TEST(TextBrowserLayout, PrintPlanPutsEveryTextOnPagesAndRefusesANarrowPage) {
  std::vector<TBrowserPrintText> texts(3);
  texts[0].lineHeights = {100, 100};
  texts[1].lineHeights = {};  // title only
  texts[2].lineHeights = {100, 100, 100};
  TBrowserPrintPlan plan = PlanBrowserPrint(texts, 0, 280, 400, 500, true);
  ASSERT_TRUE(plan.ok);
  // Page 1: title 1 (0), lines at 16 and 116, title 2 at 224 (216 + 8);
  // title 3 needs 44 from 240: page 2, whose third line needs page 3.
  ASSERT_EQ(plan.items.size(), 8u);
  EXPECT_EQ(plan.items[3].page, 1);
  EXPECT_EQ(plan.items[3].y, 224);
  EXPECT_EQ(plan.items[4].page, 2);
  EXPECT_EQ(plan.items[4].y, 0);
  EXPECT_EQ(plan.items[7].page, 3);  // the third line of text 3
  EXPECT_EQ(plan.pages, 3);

  const TBrowserPrintPlan narrow = PlanBrowserPrint(texts, 0, 300, 300, 500, true);
  EXPECT_FALSE(narrow.ok);
  EXPECT_EQ(narrow.alertList, 7500);
  EXPECT_EQ(narrow.alertIndex, 31);
  EXPECT_TRUE(narrow.items.empty());
  EXPECT_TRUE(PlanBrowserPrint(texts, 0, 300, 300, 500, false).ok);  // width check off
}
