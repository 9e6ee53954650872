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

TEST(ConcordReport, VerseListsOverFiveHundredFirstMakeSureOfMemory) {
  struct Case {
    int32_t verses;
    bool memory;
    size_t asks;
    bool listed;  // every verse written
  };
  const Case cases[] = {{500, false, 0, true}, {501, true, 1, true}, {501, false, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.verses << (c.memory ? " with memory" : " short of memory"));
    TFakeConcordSource source;
    for (int32_t v = 1; v <= c.verses; ++v) source.AddVerse("seed of Abram");
    source.HitEveryOccurrence("seed");
    TConcordDisplayRec settings;
    settings.numversethreshold = 1000;
    settings.numrefthreshold = 2000;
    TRecordingConcordWriter out;
    out.fMemoryAnswer = c.memory;
    TConcordReportResult result;
    const std::vector<std::string> lines = Report(source, settings, out, &result);
    ASSERT_EQ(out.fMemoryAsks.size(), c.asks);
    if (c.asks > 0) {
      EXPECT_EQ(out.fMemoryAsks[0], 100000);
    }
    EXPECT_EQ(result.stopped, !c.listed);
    // The heading already written stays when the build stops.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "seed  (" + std::to_string(c.verses) + ")");
    EXPECT_EQ(lines.size(), c.listed ? static_cast<size_t>(c.verses) + 2 : 1u);
  }
}

TEST(ConcordReport, CompactReferenceListsJoinVersesOfAChapterAndChaptersOfABook) {
  struct Case {
    std::vector<std::string> labels;
    const char* want;
  };
  const Case cases[] = {
      {{"Gen 1:1", "Gen 1:3", "Gen 1:4"}, "Gen 1:1, 3, 4"},
      {{"Gen 1:1", "Gen 2:4", "Gen 2:5", "Gen 10:1"}, "Gen 1:1; 2:4, 5; 10:1"},
      {{"Gen 50:26", "Exod 1:1", "Exod 1:2"}, "Gen 50:26; Exod 1:1, 2"},
      // The same chapter number in the next book starts the book again.
      {{"1 John 2:3", "2 John 1:2", "3 John 1:2"}, "1 John 2:3; 2 John 1:2; 3 John 1:2"},
      // Labels of another shape are written whole.
      {{"Obad 4", "Obad 5", "Jude 1:3"}, "Obad 4; Obad 5; Jude 1:3"},
      {{"Ps 23:1", "Ps 23:title", "Ps 23:2"}, "Ps 23:1; Ps 23:title; Ps 23:2"},
      {{"Gen 1:1"}, "Gen 1:1"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(CompactReferenceList(c.labels), c.want);
  }

  // Between the thresholds the report writes the compact list.
  TFakeConcordSource source;
  for (int32_t v = 1; v <= 60; ++v) {
    source.AddVerse("seed of Abram");
    source.fLabels.push_back("Gen " + std::to_string((v - 1) / 30 + 1) + ":" + std::to_string((v - 1) % 30 + 1));
  }
  source.HitEveryOccurrence("seed");
  TConcordDisplayRec settings;
  TRecordingConcordWriter out;
  const std::vector<std::string> lines = Report(source, settings, out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].substr(0, 17), "\tGen 1:1, 2, 3, 4");
  EXPECT_NE(lines[1].find(", 30; 2:1, 2, "), std::string::npos);
  EXPECT_EQ(lines[1].substr(lines[1].size() - 4), ", 30");
}

TEST(ConcordReport, PartOfSpeechFollowsTheHeadingOfTaggedTexts) {
  struct Case {
    const char* name;
    bool show;
    bool tagged;
    int16_t language;
    const char* tag;  // nullptr: the hits have no tag
    const char* heading;
    bool unicode;  // the heading paragraph is marked UTF-8
  };
  const Case cases[] = {
      {"off", false, true, 2, "N-NSM", "seed  (2)", false},
      {"greek noun", true, true, 2, "N-NSM", "seed  G7  (2)", true},
      {"greek verb", true, true, 2, "V-PAI-3S", "seed  G11  (2)", true},
      {"hebrew verb", true, true, 3, "Vqp3ms", "seed  H7  (2)", true},
      {"no part of speech: the tag itself", true, true, 2, "Z-XX", "seedZ-XX  (2)", true},
      // The legacy heading is converted with its paragraph.
      {"legacy heading in a UTF-8 paragraph", true, true, 2, "N-NSM", "s\xC3\xA9" "ed  G7  (2)", true},
      {"no tag", true, true, 2, nullptr, "seed  (2)", false},
      {"untagged text", true, false, 2, "N-NSM", "seed  (2)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFakeConcordSource source;
    const std::string form = std::string(c.heading).substr(0, 2) == "s\xC3" ? "s\x8E" "ed" : "seed";
    source.AddVerse(form + " of Abram");
    source.AddVerse("the " + form);
    int32_t tag = 0;
    if (c.tag != nullptr) source.fTags[tag = 9] = c.tag;
    source.HitEveryOccurrence(form, tag);
    TConcordDisplayRec settings;
    settings.showpartspeech = c.show;
    TFixedWidth measure;
    TConcordReportText text;
    text.tagged = c.tagged;
    text.context.language = c.language;
    TRecordingConcordWriter out;
    TConcordReportResult result;
    BuildConcordReport(source, measure, settings, text, out, result);
    const std::vector<std::string> lines = out.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.heading);
    EXPECT_EQ(out.fUnicodeMarks > 0, c.unicode);
  }
}

TEST(ConcordReport, LemmaGlossesFollowTheHeadingInTheParagraphsEncoding) {
  struct Case {
    const char* name;
    bool tagged;
    int16_t language;
    bool utf8;
    bool partOfSpeech;
    const char* heading;
  };
  const Case cases[] = {
      {"greek lemma, unicode text", true, 2, true, false, "seed\tcaf\xC3\xA9  (2)"},
      {"greek lemma, legacy text", true, 2, false, false, "seed\tcaf\x8E  (2)"},
      // The part of speech makes the paragraph UTF-8; it follows the gloss.
      {"legacy text with part of speech", true, 2, false, true, "seed\tcaf\xC3\xA9  G7  (2)"},
      {"english lemma", true, 1, false, false, "seed  (2)"},
      {"forms of an untagged text", false, 2, true, false, "seed  (2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFakeConcordSource source;
    source.AddVerse("seed of Abram");
    source.AddVerse("the seed");
    source.fTags[3] = "N-NSM";
    source.fGlosses["seed"] = "caf\xC3\xA9";
    source.HitEveryOccurrence("seed", 3);
    TConcordDisplayRec settings;
    settings.showpartspeech = c.partOfSpeech;
    TFixedWidth measure;
    TConcordReportText text;
    text.tagged = c.tagged;
    text.context.language = c.language;
    text.context.utf8 = c.utf8;
    TRecordingConcordWriter out;
    TConcordReportResult result;
    BuildConcordReport(source, measure, settings, text, out, result);
    const std::vector<std::string> lines = out.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.heading);
    const std::vector<std::string> bold = out.InStyle(c.language == 1 ? EConcordStyle::kBold : EConcordStyle::kScriptBold);
    ASSERT_FALSE(bold.empty());
    EXPECT_EQ(bold[0], "seed");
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
