// The concordance report: every verse with its context below the verse
// threshold, a compact reference list up to the reference threshold, the
// overflow line beyond; combined forms; the small-capital "Lord" heading;
// occurrence counts beside a search range.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/concord_test_source.h"
#include "search/analytics/concord_reference.h"
#include "search/analytics/concord_report.h"
#include "settings/records/analysis_display_rec.h"

namespace {

// Five units a character, as a fixed-metrics render gives at 10 points.
class TFixedWidth : public TConcordMeasure {
 public:
  int32_t Width(const std::string& bytes) override { return static_cast<int32_t>(bytes.size()) * 5; }
};

std::vector<std::string> Report(TFakeConcordSource& source, const TConcordDisplayRec& settings,
                                TRecordingConcordWriter& out, TConcordReportResult* resultOut = nullptr) {
  TFixedWidth measure;
  TConcordReportText text;
  text.overflowLine = "\tToo many\r";
  TConcordReportResult result;
  BuildConcordReport(source, measure, settings, text, out, result);
  if (resultOut != nullptr) *resultOut = result;
  return out.Lines();
}

TEST(ConcordReport, VerseCountsChooseContextsReferenceListOrOverflow) {
  struct Case {
    int32_t verses;
    const char* want;  // what follows the heading line
  };
  const Case cases[] = {{49, "contexts"}, {50, "list"}, {999, "list"}, {1000, "overflow"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verses);
    TFakeConcordSource source;
    for (int32_t v = 1; v <= c.verses; ++v) source.AddVerse("seed of Abram");
    source.HitEveryOccurrence("seed");
    TConcordDisplayRec settings;
    TRecordingConcordWriter out;
    const std::vector<std::string> lines = Report(source, settings, out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "seed  (" + std::to_string(c.verses) + ")");
    const std::string want = c.want;
    if (want == "contexts") {
      ASSERT_EQ(lines.size(), static_cast<size_t>(c.verses) + 2);
      EXPECT_EQ(lines[1], "\tV 1\tseed of Abram");
      EXPECT_EQ(lines[static_cast<size_t>(c.verses)], "\tV 49\tseed of Abram");
      EXPECT_EQ(lines.back(), "");
    } else if (want == "list") {
      ASSERT_EQ(lines.size(), 3u);
      EXPECT_EQ(lines[1].substr(0, 12), "\tV 1; V 2; V");
      EXPECT_NE(lines[1].find("; V " + std::to_string(c.verses)), std::string::npos);
    } else {
      ASSERT_EQ(lines.size(), 3u);
      EXPECT_EQ(lines[1], "\tToo many");
    }
  }
}

TEST(ConcordReport, CombinedFormsSumTheirCountsUnderOneHeading) {
  struct Case {
    bool combine, show;
    std::vector<std::string> headings;
  };
  const Case cases[] = {
      {false, false, {"ABRAM  (1)", "Abram  (2)", "abram  (1)"}},
      {true, false, {"ABRAM  (4)"}},
      {true, true, {"Abram ABRAM abram  (4)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.combine) + std::to_string(c.show));
    TFakeConcordSource source;
    // Keys in this order: the report lists entries by key.
    source.AddVerse("Abram went");
    source.AddVerse("ABRAM came");
    source.AddVerse("abram sat");
    source.AddVerse("Abram rose");
    for (const char* form : {"Abram", "ABRAM", "abram"}) source.HitEveryOccurrence(form);
    TConcordDisplayRec settings;
    settings.combineallforms = c.combine;
    settings.showcombinedforms = c.show;
    TRecordingConcordWriter out;
    Report(source, settings, out);
    std::vector<std::string> headings;
    for (const std::string& line : out.Lines())
      if (!line.empty() && line[0] != '\t') headings.push_back(line);
    // Sorted by key: Abram 1, went 2, ABRAM 3, ...
    std::vector<std::string> want = c.headings;
    if (!c.combine) want = {"Abram  (2)", "ABRAM  (1)", "abram  (1)"};
    EXPECT_EQ(headings, want);
    // Each text is normalised once, whatever the number of entries.
    EXPECT_EQ(source.fNormalised, c.combine ? 3 : 0);
  }
}

TEST(ConcordReport, SmallCapitalLordGetsASecondHeadingWithItsOwnVerses) {
  TFakeConcordSource source;
  source.AddVerse("the {Lord} spoke");
  source.AddVerse("my Lord said");
  source.AddVerse("{Lord} God");
  source.HitEveryOccurrence("Lord");
  TConcordDisplayRec settings;
  TRecordingConcordWriter out;
  const std::vector<std::string> lines = Report(source, settings, out);
  const std::vector<std::string> want = {"Lord  (1)",     "\tV 2\tmy Lord said", "", "Lord  (2)",
                                         "\tV 1\tthe Lord spoke", "\tV 3\tLord God", ""};
  EXPECT_EQ(lines, want);
  EXPECT_EQ(out.InStyle(EConcordStyle::kBold), (std::vector<std::string>{"Lord", "V 2", "V 1", "V 3"}));
  EXPECT_EQ(out.InStyle(EConcordStyle::kSmallCapsBold), std::vector<std::string>{"Lord"});
  // Inside the lines the small capitals keep their look.
  EXPECT_EQ(out.InStyle(EConcordStyle::kHit), (std::vector<std::string>{"Lord", "Lord", "Lord"}));

  // Combined forms are never split.
  TRecordingConcordWriter combined;
  settings.combineallforms = true;
  EXPECT_EQ(Report(source, settings, combined)[0], "LORD  (3)");
}

TEST(ConcordReport, ASearchRangeHidesCountsUnlessVersesAreLimitedToIt) {
  struct Case {
    bool rangeOnly;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {false, {"seed", "\tV 1\tseed", "\tV 2\tseed", "\tV 3\tseed", "\tV 4\tseed", ""}},
      {true, {"seed  (2)", "\tV 2\tseed", "\tV 3\tseed", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rangeOnly);
    TFakeConcordSource source;
    for (int v = 1; v <= 4; ++v) source.AddVerse("seed");
    source.fHits = {{source.KeyOf("seed"), 1}, {source.KeyOf("seed"), 1}};  // found in the range only
    source.fRanges = {{2, 3}};
    TConcordDisplayRec settings;
    settings.concordrangeonly = c.rangeOnly;
    TRecordingConcordWriter out;
    EXPECT_EQ(Report(source, settings, out), c.want);
  }
}

TEST(ConcordReport, KeysPastTheListAndSearchesOfVersesWriteNothing) {
  TFakeConcordSource source;
  source.AddVerse("seed");
  source.fHits = {{0, 1}, {99, 2}};
  TConcordDisplayRec settings;
  TRecordingConcordWriter out;
  TConcordReportResult result;
  EXPECT_TRUE(Report(source, settings, out, &result).empty());
  EXPECT_EQ(result.entries, 2);

  source.HitEveryOccurrence("seed");
  TFixedWidth measure;
  TConcordReportText text;
  text.writesNothing = true;
  TRecordingConcordWriter none;
  BuildConcordReport(source, measure, settings, text, none, result);
  EXPECT_TRUE(none.fText.empty());
}

TEST(ConcordReport, TheReferenceUnderAnOffset) {
  struct Case {
    const char* paragraph;
    int32_t offset;
    const char* want;
  };
  const Case cases[] = {
      {"\tGen 1:1\tIn the beginning", 3, "Gen 1:1"},   // the reference column
      {"\tGen 1:1\tIn the beginning", 12, ""},         // the context line
      {"\t\tand again in the verse", 4, ""},            // a second line of a verse
      {"\tGen 1:1; Exod 3:2; Lev 4:4", 14, "Exod 3:2"},  // a compact list
      {"\tGen 1:1; Exod 3:2; Lev 4:4", 25, "Lev 4:4"},
      {"\tGen 1:1; Exod 3:2; Lev 4:4", 8, ""},           // on the separator
      {"love  (3)", 2, ""},                              // a heading
      {"\tGen 1:1\tx", 40, ""},                          // past the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.paragraph) + " @" + std::to_string(c.offset));
    EXPECT_EQ(ReferenceTextAt(c.paragraph, c.offset), c.want);
  }
}

}  // namespace
