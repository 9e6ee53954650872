// The concordance of a tool search read through the program's tool code:
// the found words of the searched field, the display entries of the
// articles that hold them with a context line each, the search's article
// ranges, and index positions that point outside the tool; then the
// concordance window of a tool search window that really searched, and a
// click on its titles.

#include <gtest/gtest.h>

#include "../../panes/core/pane_test_support.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_file_writer.h"
#include "modules/tools/tool_refs.h"
#include "panes/browse/word_stat_arrays.h"
#include "search/analytics/concord_doc.h"
#include "search/analytics/long_text_display_list.h"
#include "search/analytics/concord_report.h"
#include "search/analytics/concord_tool_source.h"
#include "search/analytics/stat_doc.h"
#include "search/tab/stat_info.h"
#include "settings/records/analysis_display_rec.h"
#include "support/concord_test_source.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "windows/search/word_stats.h"
#include "windows/tools/helps_search_doc.h"

namespace {

class TToolCharWidth : public TConcordMeasure {
 public:
  int32_t Width(const std::string& bytes) override { return static_cast<int32_t>(bytes.size()); }
};

// Three articles titled alpha, beta, gamma. "grace" stands twice in the
// one entry of beta; "peace" in both entries of alpha and in gamma's
// second; "hidden" is indexed in gamma but shown in none of its entries;
// "stray" has a position in an article the tool does not have.
TToolFileSpec GraceTool() {
  TToolFileSpec spec;
  spec.fields = {{"Title", 1, {"alpha", "beta", "gamma"}, {}, {{1001}, {2001}, {3001}}},
                 {"English",
                  1,
                  {"and", "grace", "hidden", "peace", "stray", "to", "you"},
                  {},
                  {{1002, 2004, 3003}, {1001, 2003, 2005}, {3001}, {1003, 1004, 3004}, {9001}, {1005, 2001},
                   {1006, 2002}}}};
  spec.articleTitle = {1, 2, 3};
  spec.articleStart = {1, 3, 4};
  spec.entryTexts = {"Grace and peace.", "Peace to you.", "To you, grace; and grace.", "Nothing here.",
                     "And peace."};
  spec.entryWordEnds = {{5, 9, 15}, {5, 8, 12}, {2, 6, 13, 18, 24}, {7, 12}, {3, 9}};
  spec.entryWordTotals = {3, 6, 11, 13, 15};
  spec.entryStyles = {{}, {}, {}, {}, {}};
  return spec;
}

class ConcordTool : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = fTemp.Path() + "Grace.tool";
    ASSERT_TRUE(WriteToolFile(GraceTool()).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
    fField = fTool->fFields->GetInfo(2);
    ASSERT_NE(fField, nullptr);
  }

  // The report of a search whose one word hit the given words of the field.
  std::vector<std::string> Report(const std::vector<std::string>& words, const TConcordDisplayRec& settings,
                                  const TToolsRange* ranges, TRecordingConcordWriter& out) {
    TStatInfo info(nullptr, [](uint64_t) { return false; });
    auto hits = std::make_unique<TStatWords>(true, true, false);
    for (const std::string& word : words) {
      int32_t key = 0;
      EXPECT_TRUE(fField->wdGroupList->FindWord(word, key)) << word;
      THelpsRefList refs(fTool.get());
      EXPECT_TRUE(fField->wdGroupIndex->ReadWordRefs(key, refs));
      TWdStatInfo hit;
      hit.Word = key;
      hit.numHits = refs.GetCount();
      hits->fWords->Add(hit);
    }
    auto sequence = std::make_unique<TWdSequenceInfo>();
    sequence->fStatistics.push_back(std::move(hits));
    info.fTerms.push_back(std::move(sequence));

    TToolConcordSource source(*fTool, fField, &info, ranges);
    TConcordReportText text;
    text.context.language = fTool->fLang;
    text.context.tool = true;
    text.context.contextLength = ConcordContextStep(settings.contextlength, settings.numcontext);
    text.overflowLine = "\tToo many\r";
    TToolCharWidth measure;
    TConcordReportResult result;
    BuildConcordReport(source, measure, settings, text, out, result);
    EXPECT_EQ(result.type, kConcordForms);
    return out.Lines();
  }

  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
  THelpWdListInfo* fField = nullptr;
};

TEST_F(ConcordTool, FoundWordsListTheirArticlesWithTheWordInContext) {
  TConcordDisplayRec settings;
  TRecordingConcordWriter out;
  // Two occurrences in one entry: the second on a line of its own.
  const std::vector<std::string> want = {"Grace  (3)",
                                         "\talpha\tGrace and peace",
                                         "\tbeta\tTo you, grace; and grace",
                                         "\t\tTo you, grace; and grace",
                                         "",
                                         "Peace  (3)",
                                         "\talpha\tGrace and peace",
                                         "\talpha\tPeace to you",
                                         "\tgamma\tAnd peace",
                                         ""};
  EXPECT_EQ(Report({"grace", "peace"}, settings, nullptr, out), want);
}

TEST_F(ConcordTool, ArticleRangesAndPositionsOutsideTheTool) {
  TToolsRange beta;
  beta.AddRange(2, 2);
  struct Case {
    const char* name;
    std::vector<std::string> words;
    bool rangeOnly;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      // With a range the whole tool's count would mislead, so none.
      {"limited to the search's articles", {"grace"}, true,
       {"Grace  (3)", "\tbeta\tTo you, grace; and grace", "\t\tTo you, grace; and grace", ""}},
      {"every article, no count beside a range", {"peace"}, false,
       {"Peace", "\talpha\tGrace and peace", "\talpha\tPeace to you", "\tgamma\tAnd peace", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TConcordDisplayRec settings;
    settings.concordrangeonly = c.rangeOnly;
    TRecordingConcordWriter out;
    EXPECT_EQ(Report(c.words, settings, &beta, out), c.want);
  }
  // An indexed word no entry shows lists its article's first entry; a
  // position past the tool's articles lists nothing and reads nothing.
  TConcordDisplayRec settings;
  TRecordingConcordWriter out;
  const std::vector<std::string> want = {"Hidden  (1)", "\tgamma\t", "", "Stray"};
  EXPECT_EQ(Report({"hidden", "stray"}, settings, nullptr, out), want);
}

// A commentary keyed to verses whose first article takes two units, so a
// word's place by article and by unit part there. "grace" stands in
// articles 1, 2 and 3, "to" in articles 1, 2 and 4.
TToolFileSpec GraceAndToCommentary() {
  TToolFileSpec spec;
  spec.docName = "COMM";
  spec.language = 3;
  spec.versification = {{2}, {2}, {2}, {2}};
  spec.bookNames = {"Genesis", "Exodus", "Leviticus", "Numbers"};
  spec.fields = {{"Scripture", -1, {}, {{1, 1}, {1, 2}, {4, 1}, {4, 2}}, {}},
                 {"English",
                  1,
                  {"and", "grace", "peace", "to", "you"},
                  {},
                  {{1002, 3002}, {1001, 2001, 3003}, {1003, 1004, 3001}, {1005, 2002, 4001}, {1006, 2003, 4002}}}};
  spec.articleTitle = {1, 2, 3, 4};
  spec.articleStart = {1, 3, 4, 5};
  spec.entryTexts = {"grace and peace ", "peace to you ", "grace to you ", "peace and grace ", "to you "};
  spec.entryWordEnds = {{5, 9, 15}, {5, 8, 12}, {5, 8, 12}, {5, 9, 15}, {2, 6}};
  spec.entryWordTotals = {3, 6, 9, 12, 14};
  spec.entryStyles = {{}, {}, {}, {}, {}};
  return spec;
}

class ConcordToolSearch : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    const std::string path = fTemp.Path() + "Comm.tool";
    ASSERT_TRUE(WriteToolFile(GraceAndToCommentary()).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
    fSearch = std::make_unique<THelpsSearchDoc>(nullptr, kEntryTool, fTool.get(), true, false, false, false, 1,
                                                nullptr, nullptr);
    fSearch->fRowsWithControls = false;
    fSearch->SetSearchField(2, true);
  }
  void TearDown() override {
    fSearch.reset();
    fTool.reset();
    PaneTest::TearDown();
  }

  static std::vector<std::string> Paragraphs(TLongTextDoc& doc) {
    std::vector<std::string> lines;
    for (int32_t n = 1; n <= doc.ParagraphCount(); ++n) {
      TCharArray buffer;
      bool err = false;
      int32_t length = 0;
      doc.fDisplayList->ReadEntryText(n, buffer, err, length);
      const std::string text = err ? "<error>" : buffer.GetStr(0, length);
      // A paragraph of the report may hold several lines.
      size_t start = 0;
      while (start < text.size()) {
        const size_t end = std::min(text.find('\r', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
      }
    }
    return lines;
  }

  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
  std::unique_ptr<THelpsSearchDoc> fSearch;
};

// The words a tool search found reach its concordance, counted where the
// search hit them (by unit: the first article takes two), each with the
// entries that show it. An empty report here is the fault of a tool search
// that recorded no found words.
TEST_F(ConcordToolSearch, TheConcordanceOfARealSearchListsTheWordsItFound) {
  struct Case {
    const char* entry;
    std::vector<std::string> want;
  };
  const std::string gen11 = "\tGene 1\t", gen12 = "\tGene 2\t", num11 = "\tNumb 1\t", num12 = "\tNumb 2\t";
  // Entries keep the blank after their last word.
  const Case cases[] = {
      {"grace",
       {"Grace  (3)", gen11 + "grace and peace ", gen12 + "grace to you ", num11 + "peace and grace ", ""}},
      // The second "peace" of the first article stands in its second unit.
      {"peace", {"Peace  (3)", gen11 + "grace and peace ", gen11 + "peace to you ", num11 + "peace and grace ", ""}},
      {"to", {"To  (3)", gen11 + "peace to you ", gen12 + "grace to you ", num12 + "to you ", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    fSearch->SetEntryBytes(c.entry, false);
    ASSERT_TRUE(fSearch->RunToolSearch(false, false, nullptr));
    TConcordDoc doc(nullptr, fSearch->fStatInfo.get(), nullptr, false);
    doc.BuildReport(false);
    EXPECT_EQ(Paragraphs(doc), c.want);
  }
}

// The statistics window reads the same found words: the tool search's
// words are tallied there too.
TEST_F(ConcordToolSearch, TheStatisticsOfARealSearchTallyTheWordsItFound) {
  fSearch->SetEntryBytes("peace", false);
  ASSERT_TRUE(fSearch->RunToolSearch(false, false, nullptr));
  TStatDoc doc(nullptr, fSearch->fStatInfo.get(), nullptr, false);
  doc.BuildReport(false);
  const std::vector<std::string> lines = Paragraphs(doc);
  auto shows = [&lines](const std::string& word) {
    for (const std::string& line : lines)
      if (line.find(word) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(shows("Peace = 3")) << ::testing::PrintToString(lines);
}

// A tool concordance's references are article titles: a click on one
// brings the search window to its article, any other text goes nowhere.
TEST_F(ConcordToolSearch, AClickedTitleGoesToItsArticle) {
  fSearch->SetEntryBytes("grace", false);
  ASSERT_TRUE(fSearch->RunToolSearch(false, false, nullptr));
  TConcordDoc doc(nullptr, fSearch->fStatInfo.get(), nullptr, false);
  doc.BuildReport(false);
  EXPECT_EQ(doc.ToolArticleOfTitle("Gene 2"), 2);
  EXPECT_EQ(doc.ToolArticleOfTitle("Numb 2"), 0) << "a title the report did not write";
  EXPECT_FALSE(doc.ShowToolArticle("grace"));
  ASSERT_TRUE(doc.ShowToolArticle("Numb 1"));
  // Article 3 starts at unit 4.
  EXPECT_EQ(fSearch->GetCurrentVerse(), 4);
}

}  // namespace
