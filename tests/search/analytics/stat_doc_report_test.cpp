// The statistics window of a real search tab over a small text of 5,000
// words: the report's lines in the count modes, the "*" mark and its
// footnote, the blank lines between groups, the key-number choice, a search
// kind without analyses and the flushes of a long table; the relation of a
// construct's sequences, key numbers with their lemmas, lemmas with their
// roots, and the sequences of a flexible entry.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../tab/search_tab_fixture.h"
#include "foundation/char_array.h"
#include "modules/text/companion_modules.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/text/words/word_forms.h"
#include "search/analytics/long_text_display_list.h"
#include "search/analytics/long_text_doc.h"
#include "search/analytics/stat_doc.h"
#include "search/analytics/stat_doc_report.h"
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
  virtual TTextModuleSpec Spec() const { return MakeWordsSpec(ReportVerses()); }
  void SetUp() override {
    SearchTabTest::SetUp();
    fText = OpenSpec(Spec(), fFolder.Path());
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
  std::vector<std::string> Paragraphs(TStatDoc* doc = nullptr) const {
    if (doc == nullptr) doc = fDoc.get();
    std::vector<std::string> out;
    for (int32_t n = 1; n <= doc->ParagraphCount(); ++n) {
      TCharArray buffer;
      bool err = false;
      int32_t length = 0;
      doc->fDisplayList->ReadEntryText(n, buffer, err, length);
      out.push_back(err ? "<error>" : std::string(reinterpret_cast<const char*>(buffer.BytePtr(0)),
                                                  static_cast<size_t>(length)));
    }
    return out;
  }
  // Every line of the report, paragraphs joined.
  std::vector<std::string> Lines(TStatDoc* doc = nullptr) const {
    std::string all;
    for (const std::string& p : Paragraphs(doc)) all += p;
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

TEST_F(StatDocReport, ACopyFollowsTheSearchUnlessMadeWithItsWholeWindow) {
  Search("love");
  OpenStatistics(kCountHits);
  const std::vector<std::string> report = Lines();
  TDocumentList& listed = *fTab->fStatInfo->fAnalysisWindows;
  const int32_t windowsBefore = fApp.fWindows.Count();
  struct Case {
    bool wholeWindow;
    bool linked;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.wholeWindow);
    fApp.fDuplicatingWindow = c.wholeWindow;
    const int32_t before = listed.Count();
    TStatDoc* copy = fDoc->DuplicateWindow();
    fApp.fDuplicatingWindow = false;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->fStatInfo != nullptr, c.linked);
    EXPECT_EQ(listed.Count(), before + (c.linked ? 1 : 0));
    // Either way the copy shows the report.
    EXPECT_EQ(Lines(copy), report);
  }
  // The copies' workspaces close with their windows.
  EXPECT_GE(fApp.fWindows.Count(), windowsBefore + 1);
  while (fApp.fWindows.Count() > windowsBefore) delete fApp.fWindows.GetWindow(1);
}

TEST_F(StatDocReport, AConstructsSequenceHeaderNamesItsRelation) {
  Search("love");
  struct Case {
    int16_t relation;
    const char* header;
  };
  const Case cases[] = {
      {0, "love (7 hits)"},
      {1, "love followed by \xE2\x80\x94> (7 hits)"},
      {2, "love <\xE2\x80\x94 preceded by (7 hits)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relation);
    fTab->fStatInfo->GetInfo(1)->fConstructOrder = c.relation;
    OpenStatistics(kCountHits);
    EXPECT_TRUE(HasLine(c.header)) << ::testing::PrintToString(Lines());
  }
}

// "love" keyed G0026 and "lord" H0136, with their dictionary lemmas and
// glosses; "lost" has no key.
class StatDocKeyReport : public StatDocReport {
 protected:
  TTextModuleSpec Spec() const override {
    TVerseWords words = ReportVerses();
    words.keys.assign(words.verses.size(), {});
    for (size_t v = 0; v < words.verses.size(); ++v) {
      words.keys[v].assign(words.verses[v].size(), "");
      for (size_t w = 0; w < words.verses[v].size(); ++w) {
        if (words.verses[v][w] == "love") words.keys[v][w] = "G0026";
        if (words.verses[v][w] == "lord") words.keys[v][w] = "H0136";
      }
    }
    TTextModuleSpec spec = MakeWordsSpec(words);
    spec.greekKeyWords = {"agaph"};
    spec.hebrewKeyWords = {"adwn"};
    spec.combinedKeyWords = {"love", "lord"};
    return spec;
  }
};

TEST_F(StatDocKeyReport, KeyNumberLinesCarryTheirGlossAndLemma) {
  struct Case {
    const char* entry;
    const char* line;
  };
  // The Hebrew lemmas are numbered after the Greek keys.
  const Case cases[] = {
      {"love", "\t\tG0026\tLove\t\xCE\xB1\xCE\xB3\xCE\xB1\xCF\x80\xCE\xB7 = 7"},
      {"lord", "\t\tH0136\tLord\t\xD7\x90\xD7\x93\xD7\x95\xD7\x9F = 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Search(c.entry);
    OpenStatistics(kCountHits, 0, {kKeyNumberSort});
    std::vector<std::string> table;
    for (const std::string& line : Lines())
      if (line.rfind("\t\t", 0) == 0) table.push_back(line);
    EXPECT_EQ(table, std::vector<std::string>{c.line});
  }
}

// A Greek text with lemmas, and shared roots in memory: "agapao" and
// "agape" come from "agap", "logos" is its own root.
class StatDocLemmaReport : public StatDocReport {
 protected:
  TTextModuleSpec Spec() const override {
    TTextModuleSpec spec = GreekLexicalSpec();
    spec.tagged = true;
    spec.tags = {"N-NSF"};
    spec.tagCodes.assign(spec.codes.size(), 1);
    return spec;
  }
  static std::unique_ptr<TWordList> List(const std::vector<std::string>& words) {
    bool err = false;
    auto list = std::make_unique<TWordList>(nullptr, 2, nullptr, false, false, false, false, err);
    for (const std::string& w : words) list->InsertWord(w, list->GetCount() + 1);
    return list;
  }
  void SetUp() override {
    StatDocReport::SetUp();
    bool err = false;
    gLemmaRoots = std::make_unique<TRoot>(nullptr, err);
    gLemmaRoots->fLanguage = 2;
    gLemmaRoots->fLists[0] = List({"agapao", "agape", "logos"});
    gLemmaRoots->fLists[1] = List({"agap", "agap", "logos"});
    SetRootModuleGetter([](int16_t language) { return language == 2 ? gLemmaRoots.get() : nullptr; });
  }
  void TearDown() override {
    SetRootModuleGetter(nullptr);
    gLemmaRoots.reset();
    StatDocReport::TearDown();
  }
  static std::unique_ptr<TRoot> gLemmaRoots;
};
std::unique_ptr<TRoot> StatDocLemmaReport::gLemmaRoots;

TEST_F(StatDocLemmaReport, LemmaLinesShowTheirRootUnlessSuppressed) {
  Search("*");
  struct Case {
    bool suppress;
    std::vector<std::string> want;
  };
  // "agapao" and "agape" carry their root; "logos" is its own root.
  const Case cases[] = {
      {false,
       {"\t\t\xCE\xB1\xCE\xB3\xCE\xB1\xCF\x80\xCE\xB1\xCE\xBF\t(\xCE\xB1\xCE\xB3\xCE\xB1\xCF\x80) = 7",
        "\t\t\xCE\xB1\xCE\xB3\xCE\xB1\xCF\x80\xCE\xB5\t(\xCE\xB1\xCE\xB3\xCE\xB1\xCF\x80) = 1",
        "\t\t\xCE\xBB\xCE\xBF\xCE\xB3\xCE\xBF\xCF\x83 = 1"}},
      {true,
       {"\t\t\xCE\xB1\xCE\xB3\xCE\xB1\xCF\x80\xCE\xB1\xCE\xBF = 7", "\t\t\xCE\xB1\xCE\xB3\xCE\xB1\xCF\x80\xCE\xB5 = 1",
        "\t\t\xCE\xBB\xCE\xBF\xCE\xB3\xCE\xBF\xCF\x83 = 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suppress);
    fDoc.reset();
    fDoc = std::make_unique<TStatDoc>(nullptr, fTab->fStatInfo.get(), nullptr, false);
    fDoc->fStatSettings->suppressroot = c.suppress;
    for (int32_t n = 1; n <= TStatisticsDisplayRec::kElementCount; ++n) {
      fDoc->fStatSettings->GetOrder(n)->Truncate(0);
      fDoc->fStatSettings->GetOrder(n)->Add(kLexicalSort);
    }
    fDoc->BuildReport(false);
    std::vector<std::string> table;
    for (const std::string& line : Lines())
      if (line.rfind("\t\t", 0) == 0) table.push_back(line);
    EXPECT_EQ(table, c.want);
  }
}

TEST(StatFlexSequenceText, AngleBracketPartsPartTheSequencesExceptNot) {
  struct Case {
    const char* entry;
    int32_t index;
    const char* want;
  };
  const Case cases[] = {
      {"love <AND> lord", 1, "love"},
      {"love <AND> lord", 2, "lord"},
      {"  love  <AND>  lord  ", 2, "lord"},
      // Parts in a row are one boundary.
      {"love <AND> <3> lord <AND> god", 2, "lord"},
      {"love <AND> <3> lord <AND> god", 3, "god"},
      // "<NOT>" joins within a sequence, in any case.
      {"love <NOT> lord <AND> god", 2, "god"},
      {"love <not> lord <AND> god", 2, "god"},
      // Past the last boundary: what is left.
      {"love <AND> lord", 5, "lord"},
      {"love", 2, "love"},
      {"", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " #" + std::to_string(c.index));
    EXPECT_EQ(FlexSequenceText(c.entry, c.index, "<NOT>"), c.want);
  }
}

}  // namespace
