// The search history: equal entries move to the front, the oldest drops
// past 50, plain entries keep no runs, the popup's layout, and the saved
// forms (new layout with per-run fonts, the old layout with its tab flag).

#include "documents/entry/search_history.h"

#include <gtest/gtest.h>

#include "documents/export/single_verse.h"
#include "entry_test_support.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/style_records.h"
#include "platform/fonts/system_font.h"

using namespace entrytest;

namespace {

struct HistoryFixture {
  HistoryFixture() : doc(kEntrySearchTab, u"Search", &recorder, &render) {}
  THistory& H() { return *doc.fHistory; }
  void Run(const std::string& entry) {
    doc.SetEntry(entry);
    H().Add(doc.Text(), false);
  }
  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    for (int32_t n = 1; n <= H().Count(); ++n) out.push_back(H().Entry(n)->Text());
    return out;
  }

  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  Recorder recorder;
  TTestEntryDoc doc;
};

TEST(SearchHistory, RunningAgainMovesTheEntryToTheFrontWithTheLatestSettings) {
  HistoryFixture f;
  f.doc.fSetting1 = 2;
  f.Run("love");
  f.Run("Love");  // case matters: a second entry
  f.Run("faith");
  f.doc.fSetting1 = 7;
  f.doc.fAlternative = true;
  f.Run("love");
  EXPECT_EQ(f.Entries(), (std::vector<std::string>{"love", "faith", "Love"}));
  EXPECT_EQ(f.H().Info(1)->fSetting1, 7);
  EXPECT_TRUE(f.H().Info(1)->fAlternative);
  EXPECT_EQ(f.H().Info(3)->fSetting1, 2);

  std::string bytes;
  bool alternative = false, moduleLanguage = true;
  int16_t s1 = 0, s2 = 0;
  int32_t length = -1;
  f.H().GetEntry(2, bytes, alternative, moduleLanguage, s2, s1, length);
  EXPECT_EQ(bytes, "faith");
  EXPECT_EQ(length, 5);
  f.H().GetEntry(4, bytes, alternative, moduleLanguage, s2, s1, length);
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(length, 0);
  EXPECT_FALSE(alternative);
  EXPECT_FALSE(moduleLanguage);
}

TEST(SearchHistory, KeepsFiftyEntriesAndPlainOnesHaveNoRuns) {
  HistoryFixture f;
  for (int i = 1; i <= 51; ++i) f.Run("entry " + std::to_string(i));
  ASSERT_EQ(f.H().Count(), 50);
  EXPECT_EQ(f.Entries().front(), "entry 51");
  EXPECT_EQ(f.Entries().back(), "entry 2");
  EXPECT_GT(f.H().Info(1)->fStyleCount, 0);

  // An entry of a Syriac search (language 6) is stored without its runs.
  f.doc.fEntryLanguage = 6;
  f.doc.SetEntry("syr");
  f.doc.AddToHistory();
  EXPECT_EQ(f.H().Entry(1)->Text(), "syr");
  EXPECT_EQ(f.H().Info(1)->fStyleCount, 0);
  EXPECT_EQ(f.H().Entry(1)->RunCount(), 0);
}

TEST(SearchHistory, PopupHasHeadingEntriesSeparatorAndClearOnlyWithEntries) {
  HistoryFixture f;
  std::vector<THistoryMenuItem> items;
  int32_t maximum = -1;
  f.H().BuildMenuItems(items, maximum);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(maximum, 0);

  f.Run("one");
  f.Run("two");
  f.H().BuildMenuItems(items, maximum);
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(maximum, 5);
  EXPECT_FALSE(items[0].enabled);
  EXPECT_EQ(items[1].text, u"  two");
  EXPECT_EQ(items[2].text, u"  one");
  EXPECT_TRUE(items[3].separator);
  EXPECT_TRUE(items[4].enabled);
}

TEST(SearchHistory, RecordsHaveTheirStoredLayout) {
  TSearchHistoryInfoRec info;
  info.fTextLength = 0x01020304;
  info.fStyleCount = 2;
  info.fSetting1 = 3;
  info.fSetting2 = -1;
  info.fModuleLanguage = true;
  info.fUTF8 = true;
  TByteBuffer buffer(32);
  int32_t pos = 0;
  info.WriteToBuffer(&buffer, pos, true);
  EXPECT_EQ(pos, 32);
  const std::string want = Be32(0x01020304) + Be32(2) + Be16(3) + Be16(0xFFFF) + std::string(16, '\0') +
                           std::string("\1\0\1\0", 4);
  std::string got;
  buffer.GetStrBytes(0, 32, got);
  EXPECT_EQ(got, want);

  TSaveTextHistoryStyleInfoRec run;
  run.fRunStart = 5;
  run.fFontNumber = 1279;
  run.fSize = 14;
  run.fRev = true;
  TByteBuffer runBuffer(8);
  pos = 0;
  run.WriteToBuffer(&runBuffer, pos, true);
  runBuffer.GetStrBytes(0, 8, got);
  EXPECT_EQ(got, Be16(5) + Be16(1279) + Be16(14) + std::string("\1\0", 2));
}

TEST(SearchHistory, SavedEntriesComeBackWithEachRunsFontInAnotherProgramRun) {
  HistoryFixture f;
  f.doc.SetEntry("alpha beta");
  f.doc.Text().SetRangeStyle(0, 6, "Family One", 13, 1, 1, RGBColor{0xFFFF, 0, 0}, 0, 0, false, false, false, false);
  f.doc.Text().SetRangeStyle(6, 10, "Family Two", 15, 1, 0, RGBColor{}, 0, 0, false, true, true, false);
  f.H().Add(f.doc.Text(), false);
  f.Run("plain");
  FileFixture file;
  bool error = false;
  f.H().Save(file.OpenEmpty(), error);
  ASSERT_FALSE(error);

  // A later program run numbers the families in another order.
  ResetFontNumbers();
  int16_t number = 0;
  GetFontNumberFromName("Family Two", number);
  GetFontNumberFromName("Family One", number);

  HistoryFixture g;
  g.H().Load(2, file.Open(), error, true);
  ASSERT_FALSE(error);
  ASSERT_EQ(g.H().Count(), 2);
  EXPECT_EQ(g.H().Entry(1)->Text(), "plain");
  const TSingleVerse& styled = *g.H().Entry(2);
  EXPECT_EQ(styled.Text(), "alpha beta");
  ASSERT_EQ(styled.RunCount(), 2);
  EXPECT_EQ(styled.Run(1)->stFontName, "Family One");
  EXPECT_EQ(styled.Run(1)->stSize, 13);
  EXPECT_EQ(styled.Run(2)->stFontName, "Family Two");
  EXPECT_EQ(styled.Run(2)->stStartChar, 6);
  EXPECT_TRUE(styled.Run(2)->stRev);
  EXPECT_TRUE(styled.Run(2)->stForceUnicode);
  // Read entries are plain and black.
  EXPECT_EQ(styled.Run(1)->stFace, 0);
  EXPECT_EQ(styled.Run(1)->stColor.red, 0);
  EXPECT_FALSE(styled.fUnicode.empty());
}

TEST(SearchHistory, OldLayoutSplitsTheTextBlockAndReadsTheTabFlag) {
  FileFixture file;
  file.Put(Be32(3) + Be32(7) + std::string(64, '\0') + "abcdef\t");
  HistoryFixture f;
  bool error = false;
  f.H().Load(2, file.Open(), error, false);
  ASSERT_FALSE(error);
  EXPECT_EQ(f.Entries(), (std::vector<std::string>{"abc", "def"}));
  EXPECT_FALSE(f.H().Info(1)->fModuleLanguage);
  EXPECT_TRUE(f.H().Info(2)->fModuleLanguage);

  // End offsets that run backwards or past the block stay inside it.
  file.Put(Be32(5) + Be32(2) + Be32(5) + std::string(96, '\0') + "hello");
  f.H().Load(3, file.Open(), error, false);
  ASSERT_FALSE(error);
  EXPECT_EQ(f.Entries(), (std::vector<std::string>{"hello", "", ""}));
}

TEST(SearchHistory, ALoadCutShortKeepsWhatWasReadAndReportsTheError) {
  HistoryFixture f;
  f.Run("first");
  f.Run("second");
  FileFixture file;
  bool error = false;
  f.H().Save(file.OpenEmpty(), error);
  std::string bytes = file.Bytes();
  file.Put(bytes.substr(0, bytes.size() - 3));
  HistoryFixture g;
  g.H().Load(2, file.Open(), error, true);
  EXPECT_TRUE(error);
  EXPECT_EQ(g.Entries(), (std::vector<std::string>{"second"}));

  // A record claiming more text than the file holds allocates nothing.
  file.Put(Be32(0x7FFFFFF0) + std::string(28, '\0'));
  error = false;
  g.H().Load(1, file.Open(), error, true);
  EXPECT_TRUE(error);
  EXPECT_EQ(g.H().Count(), 0);
}

}  // namespace
