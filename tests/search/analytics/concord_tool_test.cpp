// The concordance of a tool search read through the program's tool code:
// the found words of the searched field, the display entries of the
// articles that hold them with a context line each, the search's article
// ranges, and index positions that point outside the tool.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_file_writer.h"
#include "modules/tools/tool_refs.h"
#include "panes/browse/word_stat_arrays.h"
#include "search/analytics/concord_report.h"
#include "search/analytics/concord_tool_source.h"
#include "search/tab/stat_info.h"
#include "settings/records/analysis_display_rec.h"
#include "support/concord_test_source.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "windows/search/word_stats.h"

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

}  // namespace
