// The statistics window of a real search tab over a small text of 5,000
// words: the report's lines in the count modes, the "*" mark and its
// footnote, the blank lines between groups, the key-number choice, a search
// kind without analyses and the flushes of a long table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../tab/search_tab_fixture.h"
#include "foundation/char_array.h"
#include "modules/text/version.h"
#include "search/analytics/long_text_display_list.h"
#include "search/analytics/long_text_doc.h"
#include "search/analytics/stat_doc.h"
#include "search/analytics/statistics_tally.h"
#include "search/search_fixtures.h"
#include "search/tab/search_doc.h"
#include "search/tab/stat_info.h"
#include "settings/records/analysis_display_rec.h"

using namespace panetest;

namespace {

// 100 verses of 50 words: "love" in 7 verses, "lord" in 2, "lost" in 1,
// "unique" once, 250 words "w001" ... "w250" once each; "the" elsewhere.
TVerseWords ReportVerses() {
  TVerseWords words;
  words.chapterVerses = {{50, 50}};
  words.bookNames = {"Genesis"};
  words.bookAbbrevs = {"Gen"};
  words.verses.assign(100, std::vector<std::string>(50, "the"));
  for (int v : {3, 10, 20, 30, 40, 50, 60}) words.verses[static_cast<size_t>(v - 1)][1] = "love";
  words.verses[6][2] = "lord";
  words.verses[7][2] = "lord";
  words.verses[8][2] = "lost";
  words.verses[4][3] = "unique";
  for (int n = 1; n <= 250; ++n) {
    char name[8];
    std::snprintf(name, sizeof name, "w%03d", n);
    words.verses[static_cast<size_t>(10 + (n - 1) / 5)][static_cast<size_t>(10 + (n - 1) % 5)] = name;
  }
  return words;
}

class StatDocReport : public SearchTabTest {
 protected:
  void SetUp() override {
    SearchTabTest::SetUp();
    fText = OpenSpec(MakeWordsSpec(ReportVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
    fTab = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
    fTab->fSearchType = kSearchWords;
  }
  void TearDown() override {
    fDoc.reset();
    fTab.reset();
    fText.reset();
    SearchTabTest::TearDown();
  }
  void Search(const std::string& entry) {
    // As Return runs it: the entry is current afterwards.
    fTab->SetEntryBytes(entry, false);
    bool ok = false;
    fTab->DoOKButton(false, true, ok);
    ASSERT_TRUE(ok) << entry;
  }
  // A statistics window of the tab in count mode, built.
  void OpenStatistics(int16_t mode, int16_t flags = 0, std::vector<ESortType> elements = {kLiteralSort}) {
    fDoc = std::make_unique<TStatDoc>(nullptr, fTab->fStatInfo.get(), nullptr, false);
    fDoc->fStatSettings->countmode = mode;
    fDoc->fStatSettings->flags = flags;
    for (int32_t n = 1; n <= TStatisticsDisplayRec::kElementCount; ++n) {
      TSortTypeArray* order = fDoc->fStatSettings->GetOrder(n);
      order->Truncate(0);
      for (ESortType e : elements) order->Add(e);
    }
    fDoc->BuildReport(false);
  }
  std::vector<std::string> Paragraphs() const {
    std::vector<std::string> out;
    for (int32_t n = 1; n <= fDoc->ParagraphCount(); ++n) {
      TCharArray buffer;
      bool err = false;
      int32_t length = 0;
      fDoc->fDisplayList->ReadEntryText(n, buffer, err, length);
      out.push_back(err ? "<error>" : std::string(reinterpret_cast<const char*>(buffer.BytePtr(0)),
                                                  static_cast<size_t>(length)));
    }
    return out;
  }
  // Every line of the report, paragraphs joined.
  std::vector<std::string> Lines() const {
    std::string all;
    for (const std::string& p : Paragraphs()) all += p;
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at = all.find('\r'); at != std::string::npos; at = all.find('\r', start)) {
      lines.push_back(all.substr(start, at - start));
      start = at + 1;
    }
    if (start < all.size()) lines.push_back(all.substr(start));
    return lines;
  }
  bool HasLine(const std::string& line) const {
    for (const std::string& l : Lines())
      if (l == line) return true;
    return false;
  }

  TTempPathOverride fSettings;
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TSearchDoc> fTab;
  std::unique_ptr<TStatDoc> fDoc;
};

TEST_F(StatDocReport, CountsPerThousandWordsAndTheMarkOfSingleItems) {
  Search("love");
  OpenStatistics(kCountPerThousand);
  const std::vector<std::string> lines = Lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Hits, counted by verse = 7");
  EXPECT_EQ(lines[1], "(Verses with hits: 7) ");
  EXPECT_TRUE(HasLine("love (7 hits, per 1,000 words)")) << ::testing::PrintToString(lines);
  // 7 hits in 5,000 words: 1.4 per thousand, three places below 10.
  EXPECT_TRUE(HasLine("\t\tlove = 1.400"));
  EXPECT_FALSE(HasLine(std::string("* The item occurs only once in the whole text, and the search found it.")));

  // Counts alone: the plain number.
  OpenStatistics(kCountHits);
  EXPECT_TRUE(HasLine("\t\tlove = 7"));

  // A word found once that occurs once gets the mark and the footnote; not
  // in the plain counts.
  Search("unique");
  OpenStatistics(kCountPerThousand);
  EXPECT_TRUE(HasLine("\t\tunique = 0.2000*")) << ::testing::PrintToString(Lines());
  EXPECT_TRUE(HasLine("* The item occurs only once in the whole text, and the search found it."));
  OpenStatistics(kCountHits);
  EXPECT_TRUE(HasLine("\t\tunique = 1"));
  EXPECT_FALSE(HasLine("* The item occurs only once in the whole text, and the search found it."));
}

TEST_F(StatDocReport, BlankLinesBeforeNewGroupsByLevel) {
  Search("lo*");
  // Three levels; only the first differs between the words found.
  OpenStatistics(kCountHits, 1, {kLiteralSort, kTagSort, kSyntaxSort});
  const std::vector<std::string> lines = Lines();
  // The level each table line stands at, 0 for an empty line.
  std::vector<int> shape;
  bool inTable = false;
  for (const std::string& line : lines) {
    if (line.rfind("\t\tlo", 0) == 0) inTable = true;
    if (!inTable) continue;
    if (line.empty()) {
      shape.push_back(0);
      continue;
    }
    size_t tabs = 0;
    while (tabs < line.size() && line[tabs] == '\t') ++tabs;
    if (tabs == 0) break;
    shape.push_back(static_cast<int>((tabs - 2) / 3 + 1));
  }
  while (!shape.empty() && shape.back() == 0) shape.pop_back();
  // love, lord, lost: no blank line before the first group, two before a
  // new first level, one before a second level.
  const std::vector<int> want = {1, 0, 2, 3, 0, 0, 1, 0, 2, 3, 0, 0, 1, 0, 2, 3};
  EXPECT_EQ(shape, want);
}

TEST_F(StatDocReport, KeyNumberChoiceTwiceRestoresTheReport) {
  Search("love");
  OpenStatistics(kCountHits);
  const std::vector<std::string> before = Lines();
  fDoc->ChooseAction(8);
  EXPECT_TRUE(fDoc->fStatSettings->GetOrder(1)->Contains(kKeyNumberSort));
  fDoc->ChooseAction(8);
  EXPECT_FALSE(fDoc->fStatSettings->GetOrder(1)->Contains(kKeyNumberSort));
  EXPECT_EQ(Lines(), before);
}

TEST_F(StatDocReport, ASearchKindWithoutAnalysesShowsTheHeaderOnly) {
  Search("love");
  fTab->fFieldType = 8;
  OpenStatistics(kCountHits);
  const std::vector<std::string> paragraphs = Paragraphs();
  ASSERT_EQ(paragraphs.size(), 1u);
  EXPECT_EQ(paragraphs[0].rfind("Hits, counted by ", 0), 0u) << paragraphs[0];
  EXPECT_EQ(paragraphs[0].find("love"), std::string::npos);
}

TEST_F(StatDocReport, ALongTableFlushesEverySecondEntry) {
  Search("w*");
  OpenStatistics(kCountHits);
  ASSERT_EQ(fDoc->fTally->GetCount(), 250);
  int tablePieces = 0;
  for (const std::string& paragraph : Paragraphs()) {
    int entries = 0;
    for (size_t at = paragraph.find("\t\tw"); at != std::string::npos; at = paragraph.find("\t\tw", at + 1)) ++entries;
    if (entries == 0) continue;
    ++tablePieces;
    EXPECT_EQ(entries, 2) << paragraph;
  }
  EXPECT_EQ(tablePieces, 125);
}

}  // namespace
