// A text browser's state: the text list it builds for a book, saving and
// restoring group, main text, verse count and per-text sizes, refusing
// damaged saved windows with an alert, and beeping at the ends of steps.

#include <gtest/gtest.h>

#include "platform/data/byte_buffer.h"
#include "platform/text/text_services.h"
#include "support/recording_alert_sink.h"
#include "windows/browser/text_browser_state.h"

namespace {

int gBeeps = 0;

class TextBrowserStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gBeeps = 0;
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = [] { ++gBeeps; };
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    gErrorBeepHook = fSavedBeep;
    SetAlertSink(nullptr);
  }
  TErrorBeepHook fSavedBeep = nullptr;
  TRecordingAlertSink fAlerts;
};

// Corpus 1: a Greek text (language 1) and a Hebrew one (language 0) with
// Genesis and John, an Arabic one (language 2), and a New Testament that
// lacks Genesis; corpus 2: one text.
std::vector<TBrowserCandidate> Installed() {
  return {{"GNT", 1, 1, {1, 43}},  {"NTO", 1, 1, {43}}, {"Other", 2, 0, {1}},
          {"SVD", 1, 2, {1, 43}}, {"WTT", 1, 0, {1}}};
}

TTextBrowserState Sample() {
  TTextBrowserState s;
  s.fGroupName = "Greek texts";
  s.fMainTextName = "GNT";
  s.fCorpus = 1;
  s.fNumVerses = 5;
  s.fStartVerse = -32700;
  s.fTopIndex = 2;
  s.fSizeOffset = 3;
  s.fLinkID = 77;
  s.fRecycling = true;
  s.fTextSizes["WTT"] = {7, 5};
  s.fTextSizes["SVD"] = {2, 3};
  return s;
}

}  // namespace

TEST_F(TextBrowserStateTest, TextListHoldsTheCorpusTextsWithTheBook) {
  TTextBrowserState s;
  s.fCorpus = 1;
  s.RebuildTextList(Installed(), 1, true);
  EXPECT_EQ(s.fTextNames, (std::vector<std::string>{"GNT", "SVD", "WTT"}));  // NTO lacks Genesis
  s.RebuildTextList(Installed(), 43, true);
  EXPECT_EQ(s.fTextNames, (std::vector<std::string>{"GNT", "NTO", "SVD"}));

  // The top text is kept by name unless the list is reset.
  s.fTopIndex = 3;  // SVD
  s.fTextSizes["SVD"] = {9, 9};
  s.RebuildTextList(Installed(), 1, false);
  EXPECT_EQ(s.fTopIndex, 2);
  EXPECT_EQ(s.fTextSizes.size(), 1u);
  s.RebuildTextList(Installed(), 1, true);
  EXPECT_EQ(s.fTopIndex, 1);
  EXPECT_TRUE(s.fTextSizes.empty());

  s.fGroupChoice = 3;  // language 2
  s.RebuildTextList(Installed(), 1, true);
  EXPECT_EQ(s.fTextNames, (std::vector<std::string>{"SVD"}));
}

TEST_F(TextBrowserStateTest, SavedBrowserRestoresGroupTextVerseCountAndSizesInBothByteOrders) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    TByteBuffer buffer;
    int32_t pos = 0;
    Sample().WriteDocState(buffer, pos, swap);
    EXPECT_EQ(pos, 4 + 591 + 2 * kBrowserSizeEntryBytes);

    TTextBrowserState back;
    back.fCorpus = 1;
    int32_t at = 0;
    ASSERT_TRUE(back.ReadDocState(buffer, at, swap));
    EXPECT_EQ(at, pos);
    EXPECT_EQ(back.fGroupName, "Greek texts");
    EXPECT_EQ(back.fMainTextName, "GNT");
    EXPECT_EQ(back.fNumVerses, 5);
    EXPECT_EQ(back.fStartVerse, -32700);
    EXPECT_EQ(back.fLinkID, 77);
    EXPECT_TRUE(back.fRecycling);
    EXPECT_EQ(back.fTextSizes.at("WTT").textSize, 7);
    EXPECT_EQ(back.fTextSizes.at("SVD").referenceSize, 3);
    // The top text and size offset apply at the first rebuild, which keeps
    // the restored sizes.
    back.RebuildTextList(Installed(), 1, false);
    EXPECT_EQ(back.fTopIndex, 2);
    EXPECT_EQ(back.fSizeOffset, 3);
    EXPECT_EQ(back.fTextSizes.size(), 2u);
  }
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(TextBrowserStateTest, NegativeStoredSizeOffsetIsNotRestored) {
  TTextBrowserState s = Sample();
  s.fSizeOffset = -2;
  TByteBuffer buffer;
  int32_t pos = 0;
  s.WriteDocState(buffer, pos, false);
  TTextBrowserState back;
  back.fCorpus = 1;
  int32_t at = 0;
  ASSERT_TRUE(back.ReadDocState(buffer, at, false));
  back.RebuildTextList(Installed(), 1, false);
  EXPECT_EQ(back.fSizeOffset, 0);
}

TEST_F(TextBrowserStateTest, DamagedSavedBrowserAlertsAndChangesNothing) {
  TByteBuffer good;
  int32_t end = 0;
  Sample().WriteDocState(good, end, true);
  struct Case {
    const char* what;
    int32_t offset;  // -1: cut the buffer to `value` bytes instead
    uint32_t value;
  };
  const Case cases[] = {
      {"newer save version", 0, 2},
      {"display counts disagree", 4 + 16, 3},
      {"huge display counts", 4 + 16, 0x7FFFFFFF},
      {"negative interlinear counts", 4 + 24, 0xFFFFFFFF},
      {"verse count out of range", 4 + 32, 40},
      {"cut inside the record", -1, 300},
      {"cut inside the sizes", -1, 4 + 591 + 100},
      {"empty", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t size = c.offset < 0 ? static_cast<int32_t>(c.value) : end;
    TByteBuffer damaged(size);
    for (int32_t i = 0; i < size; ++i) damaged.PutByte(i, good.GetByte(i));
    if (c.offset >= 0) {
      damaged.PutInt32(c.offset, static_cast<int32_t>(c.value), true);
      if (std::string(c.what) == "negative interlinear counts") damaged.PutInt32(c.offset + 4, -1, true);
    }
    TTextBrowserState target;
    target.fMainTextName = "KJV";
    const size_t alerts = fAlerts.fShown.size();
    int32_t at = 0;
    EXPECT_FALSE(target.ReadDocState(damaged, at, true));
    EXPECT_EQ(fAlerts.fShown.size(), alerts + 1);
    EXPECT_EQ(target.fMainTextName, "KJV");
    EXPECT_TRUE(target.fTextSizes.empty());
  }
}

TEST_F(TextBrowserStateTest, StepsBeepAtTheEndsAndKeepTheStartVerse) {
  TBrowserVerseLayout layout;
  layout.verseCount = 20;
  layout.chapterStarts = {1, 11};
  layout.bookStarts = {1};
  TTextBrowserState s;
  s.fStartVerse = kFirstVerseIndex;
  EXPECT_FALSE(s.Step(layout, EBrowserStep::kVerse, false, false));
  EXPECT_FALSE(s.Step(layout, EBrowserStep::kChapter, false, true));
  EXPECT_FALSE(s.Step(layout, EBrowserStep::kBook, true, false));
  EXPECT_EQ(gBeeps, 3);
  EXPECT_EQ(s.fStartVerse, kFirstVerseIndex);
  EXPECT_TRUE(s.Step(layout, EBrowserStep::kChapter, true, false));
  EXPECT_EQ(s.fStartVerse, kFirstVerseIndex + 10);
  EXPECT_FALSE(s.Step(layout, EBrowserStep::kChapter, true, false));
  EXPECT_EQ(gBeeps, 4);
}
