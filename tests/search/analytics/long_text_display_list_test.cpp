// The report store: entries appended with their bytes, runs, links,
// pictures and hit ranges, read back one entry at a time, and copied.

#include "search/analytics/long_text_display_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "foundation/pair_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "framework/services/help_records.h"
#include "panes/core/pane_text_elements.h"
#include "platform/drawing/palette_colours.h"
#include "platform/images/pictures.h"

namespace {

// A verse of the text in one run of the font (title or reference run when asked).
std::unique_ptr<TSingleVerse> NewVerse(const std::string& text, const std::string& font, bool title = false,
                                       bool ref = false) {
  auto verse = std::make_unique<TSingleVerse>();
  verse->AppendStyledString(text, font, ref, false, 0, 12);
  verse->ApplyStyle(0, verse->fNumChars, font, 12, 0, false, ref, RGBColor{0xFFFF, 0, 0}, 0, 0, false, title, false);
  return verse;
}

std::string EntryText(TLongTextDisplayList& list, int64_t ref) {
  TCharArray buffer;
  bool err = false;
  int32_t length = 0;
  list.ReadEntryText(ref, buffer, err, length);
  EXPECT_FALSE(err);
  return std::string(reinterpret_cast<const char*>(buffer.BytePtr(0)), static_cast<size_t>(length));
}

std::vector<int32_t> EntryRunStarts(TLongTextDisplayList& list, int32_t entry) {
  THelpStyleArray styles;
  bool err = false;
  int32_t count = 0;
  list.ReadEntryStyles(styles, entry, err, false, count);
  std::vector<int32_t> starts;
  for (int32_t n = 1; n <= count; ++n) starts.push_back(styles.GetField(n, 1));
  return starts;
}

std::vector<int32_t> EntryLinkStarts(TLongTextDisplayList& list, int32_t entry) {
  THyperArray* hypers = nullptr;
  bool err = false;
  list.ReadEntryHypers(hypers, entry, err);
  std::vector<int32_t> starts;
  for (int32_t n = 1; n <= hypers->GetCount(); ++n) starts.push_back(hypers->GetStartChar(n));
  delete hypers;
  return starts;
}

TPictureDisplayRec* NewPicture(int32_t source) {
  auto* rec = new TPictureDisplayRec();
  rec->fPicture = new TQuorvaPic();
  rec->fSourceEntry = source;
  rec->fLink->Add(3, 4, 1, 0, 0);
  return rec;
}

TEST(LongTextDisplayList, FontCodesByExactNameThenTitleThenReference) {
  struct Case {
    const char* font;
    bool title, ref;
    int32_t code;
  };
  const Case cases[] = {{"Corvessa", false, false, 1}, {"Tamberin", false, false, 2}, {"Olvanis", false, false, 3},
                        {"Scrivel", false, false, 4},  {"Orthane", false, false, 5},  {"Qubrith", false, false, 6},
                        {"Fennari", false, false, 7},  {"Tobrenn", true, true, 8},    {"corvessa", false, false, 0},
                        {"Georgia", true, true, -101}, {"Georgia", false, true, -100}, {"LatoPS-400/FMT", false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    EXPECT_EQ(LongTextFontCode(c.font, c.title, c.ref), c.code);
    // The same code reaches the stored run.
    TLongTextDisplayList list(false, false);
    ASSERT_TRUE(list.AddEntry(*NewVerse("abc", c.font, c.title, c.ref), false, false, nullptr));
    EXPECT_EQ(list.fStyles->GetField(1, 2), c.code);
  }
}

TEST(LongTextDisplayList, EachEntryReadsItsOwnSliceAndTheLastRunsToTheEnds) {
  TLongTextDisplayList list(true, true);
  THyperArray links;
  links.Add(0, 2, 5, 0, 0);
  auto first = NewVerse("alpha", "Corvessa");
  first->ApplyStyle(2, 4, "Tamberin", 14, 1, true, false, RGBColor{}, 0, 0, false, false, false);
  ASSERT_TRUE(list.AddEntry(*first, false, true, &links));
  TBoldHit hits;
  hits.AddHit(1, 3);
  int32_t none = 0;
  list.AddPicturesAndHits(none, nullptr, &hits);
  ASSERT_TRUE(list.AddEntry(*NewVerse("", "Corvessa"), false, false, nullptr));
  THyperArray lastLinks;
  lastLinks.Add(1, 2, 5, 0, 0);
  lastLinks.Add(4, 6, 5, 0, 0);
  auto last = NewVerse("gamma!", "Olvanis");
  last->ApplyStyle(3, 6, "Scrivel", 10, 0, false, false, RGBColor{}, 0, 0, false, false, false);
  ASSERT_TRUE(list.AddEntry(*last, false, true, &lastLinks));
  TBoldHit lastHits;
  lastHits.AddHit(0, 1);
  lastHits.AddHit(4, 6);
  list.AddPicturesAndHits(none, nullptr, &lastHits);

  EXPECT_EQ(list.EntryCount(), 3);
  EXPECT_EQ(EntryText(list, 1), "alpha");
  EXPECT_EQ(EntryText(list, 2), "");
  EXPECT_EQ(EntryText(list, 3), "gamma!");
  EXPECT_EQ(EntryText(list, 3 - 32767), "gamma!") << "a relative reference reads the same entry";
  // Each entry has exactly its verse's runs, the last one up to the end.
  auto runStarts = [](const TSingleVerse& verse) {
    std::vector<int32_t> starts;
    for (int32_t n = 1; n <= verse.RunCount(); ++n) starts.push_back(verse.Run(n)->stStartChar);
    return starts;
  };
  ASSERT_GE(first->RunCount(), 3);
  EXPECT_EQ(EntryRunStarts(list, 1), runStarts(*first));
  EXPECT_EQ(EntryRunStarts(list, 3), runStarts(*last));
  EXPECT_EQ(list.fStyles->GetCount(), list.fRunTotal);
  EXPECT_EQ(EntryLinkStarts(list, 1), (std::vector<int32_t>{0}));
  EXPECT_EQ(EntryLinkStarts(list, 2), (std::vector<int32_t>{}));
  EXPECT_EQ(EntryLinkStarts(list, 3), (std::vector<int32_t>{1, 4}));
  EXPECT_TRUE(list.GetEntryFlag(1));
  EXPECT_FALSE(list.GetEntryFlag(2));
  EXPECT_TRUE(list.GetEntryFlag(3));

  TBoldHit marked;
  list.AddEntryHitRanges(3, marked, 100);
  ASSERT_EQ(marked.GetCount(), 2);
  int32_t start = 0, stop = 0;
  marked.GetHit(2, start, stop);
  EXPECT_EQ(start, 104);
  EXPECT_EQ(stop, 106);
  TBoldHit firstHits;
  list.AddEntryHitRanges(1, firstHits, 0);
  EXPECT_EQ(firstHits.GetCount(), 1) << "entry 1 ends where entry 3's ranges begin";

  // Outside the list an entry is an error, never a read past the arrays.
  TCharArray buffer;
  bool err = false;
  int32_t length = 0;
  list.ReadEntryText(4, buffer, err, length);
  EXPECT_TRUE(err);
}

TEST(LongTextDisplayList, APlainListKeepsNoLinksAndLeavesPicturesWithTheCaller) {
  TLongTextDisplayList list(false, false);
  THyperArray links;
  links.Add(0, 2, 5, 0, 0);
  ASSERT_TRUE(list.AddEntry(*NewVerse("abc", "Corvessa"), false, true, &links));
  EXPECT_FALSE(list.IsRich());
  EXPECT_EQ(EntryLinkStarts(list, 1), (std::vector<int32_t>{}));
  EXPECT_FALSE(list.GetEntryFlag(1)) << "no flag array was asked for";

  TPictArray pictures;
  pictures.Add(NewPicture(7));
  int32_t count = 1;
  TBoldHit hits;
  hits.AddHit(0, 1);
  list.AddPicturesAndHits(count, &pictures, &hits);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(pictures.Count(), 1);
  EXPECT_EQ(list.fPictureCount, 0);
  EXPECT_EQ(list.fHitRangeCount, 0);
  TPictureDisplayRec* rec = pictures.GetPict(1);
  rec->fPicture->FreeIfNotCached();
  delete rec;
}

TEST(LongTextDisplayList, ARichListTakesThePicturesOverAndClearFreesThem) {
  TLongTextDisplayList list(true, false);
  TLongTextDisplayList empty(true, false);
  empty.Clear();
  EXPECT_EQ(empty.EntryCount(), 0);

  ASSERT_TRUE(list.AddEntry(*NewVerse("picture", "Corvessa"), false, false, nullptr));
  TPictArray pictures;
  pictures.Add(NewPicture(7));
  pictures.Add(NewPicture(8));
  int32_t count = 2;
  list.AddPicturesAndHits(count, &pictures, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(pictures.Count(), 0);
  EXPECT_EQ(list.fPictureCount, 2);
  EXPECT_EQ(list.fPictures->GetPict(2)->fSourceEntry, 8);

  TLongTextDisplayList copy(false, false);
  CopyDisplayList(list, copy);
  list.Clear();
  EXPECT_EQ(list.EntryCount(), 0);
  EXPECT_EQ(list.fPictures->Count(), 0);
  // The copy has its own pictures, links and text.
  EXPECT_EQ(copy.EntryCount(), 1);
  EXPECT_EQ(EntryText(copy, 1), "picture");
  ASSERT_NE(copy.fPictures, nullptr);
  ASSERT_EQ(copy.fPictures->Count(), 2);
  EXPECT_EQ(copy.fPictures->GetPict(1)->fSourceEntry, 7);
  EXPECT_EQ(copy.fPictures->GetPict(1)->fLink->GetStartChar(1), 3);
  ASSERT_TRUE(list.AddEntry(*NewVerse("after", "Corvessa"), false, false, nullptr));
  EXPECT_EQ(EntryText(copy, 1), "picture");
}

TEST(LongTextDisplayList, FixedColourGivesEveryRunTheThemeTextColour) {
  TLongTextDisplayList list(false, false);
  ASSERT_TRUE(list.AddEntry(*NewVerse("red", "Corvessa"), false, false, nullptr));
  ASSERT_TRUE(list.AddEntry(*NewVerse("red", "Corvessa"), true, false, nullptr));
  int32_t red = 0, theme = 0;
  FindNearestPaletteColor(RGBColor{0xFFFF, 0, 0}, red);
  RGBColor text;
  GetThemeBkgrColor(12, true, text);
  FindNearestPaletteColor(text, theme);
  ASSERT_NE(red, theme);
  EXPECT_EQ(list.fStyles->GetField(1, 5), red);
  EXPECT_EQ(list.fStyles->GetField(2, 5), theme);
}

TEST(StyleInfo, RangesArePairsOfSixteenBitsAndEmptyOnesAreDropped) {
  TStyleInfo style("Corvessa", false, 1, RGBColor{}, 12, 2);
  style.AddRange(3, 0);
  style.AddRange(3, -2);
  EXPECT_EQ(style.fRanges->GetPairCount(), 0);
  style.AddRange(3, 4);
  style.AddRange(10, 1);
  ASSERT_EQ(style.fRanges->GetPairCount(), 2);
  EXPECT_EQ(style.fRanges->GetStart(1), 3);
  EXPECT_EQ(style.fRanges->GetEnd(1), 7);
  EXPECT_EQ(style.fRanges->GetPacked(2), (11 << 16) | 10);
  style.ClearRanges();
  EXPECT_EQ(style.fRanges->GetPairCount(), 0);
}

}  // namespace
