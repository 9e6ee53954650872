// The concordance of written text modules read through the program's module
// code: a Greek corpus text and one of another corpus (neighbour verses,
// word windows, the verse index or a scan of the codes), an English text
// with "Lord" in small capitals, bracketed text left out on request, and the
// sub-texts of a corpus text, and the part-of-speech prefixes of a
// key-numbered text, and the lines of a manuscript transcription.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/text/version.h"
#include "panes/browse/word_stat_arrays.h"
#include "search/analytics/concord_report.h"
#include "search/analytics/concord_source.h"
#include "search/search_fixtures.h"
#include "search/tab/stat_info.h"
#include "settings/records/analysis_display_rec.h"
#include "support/concord_test_modules.h"
#include "support/concord_test_source.h"
#include "windows/search/word_stats.h"

namespace {

// One unit a character: English windows are not cut by width in these short
// verses (a conjunction at the left edge still goes). The module labels the
// verses of a book of one chapter by their verse numbers.
class TCharWidth : public TConcordMeasure {
 public:
  int32_t Width(const std::string& bytes) override { return static_cast<int32_t>(bytes.size()); }
};

// A search whose one word hit every occurrence of the forms.
class TModuleConcordance {
 public:
  explicit TModuleConcordance(const TTextModuleSpec& spec) : fInfo(nullptr, [](uint64_t) { return false; }) {
    fText = OpenSpec(spec, fTemp.Path());
  }

  std::vector<std::string> Report(const std::vector<std::string>& forms, const TConcordDisplayRec& settings,
                                  TRecordingConcordWriter& out) {
    TModuleConcordSource source(*fText, &fInfo, nullptr);
    // As the window does: key-numbered texts read their tags when asked.
    const bool speech = settings.showpartspeech && fText->fKeyNumbers;
    source.fReadKeyTags = speech;
    auto words = std::make_unique<TStatWords>(true, true, false);
    for (const std::string& form : forms) {
      int32_t key = 1;
      while (!source.EntryText(kConcordForms, key).empty() && source.EntryText(kConcordForms, key) != form) ++key;
      EXPECT_EQ(source.EntryText(kConcordForms, key), form);
      int32_t occurrences = 0;
      for (int32_t v = 1; v <= source.VerseCount(); ++v) {
        TConcordVerse verse;
        EXPECT_TRUE(source.ReadVerse(v, verse));
        for (int32_t k : verse.keys) occurrences += k == key ? 1 : 0;
      }
      TWdStatInfo hit;
      hit.Word = key;
      hit.Lex = key;
      hit.numHits = occurrences;
      words->fWords->Add(hit);
    }
    auto sequence = std::make_unique<TWdSequenceInfo>();
    sequence->fStatistics.push_back(std::move(words));
    fInfo.fTerms.clear();
    fInfo.fTerms.push_back(std::move(sequence));

    TConcordReportText text;
    text.context.language = fText->fLang;
    text.context.corpus = fText->fCorpus;
    text.context.contextLength = ConcordContextStep(settings.contextlength, settings.numcontext);
    text.tagged = fText->fTagged;
    text.context.speechPrefixes = speech;
    text.context.manuscript = IsConcordManuscriptText(fText->fModuleName, false, fText->fTagged, fText->fCorpus);
    text.overflowLine = "\tToo many\r";
    TCharWidth measure;
    TConcordReportResult result;
    BuildConcordReport(source, measure, settings, text, out, result);
    return out.Lines();
  }

  TTempFolder fTemp;
  std::unique_ptr<TVersion> fText;
  TStatInfo fInfo;
};

TEST(ConcordModule, GreekHitsAtAVersesFirstWordBorrowOnlyInTheCorpusAndTheBook) {
  struct Case {
    const char* name;
    int32_t corpus;
    bool index;
    std::vector<std::string> want;
  };
  // Step 2: three words a side. Matthew 1:2 opens with the hit: the corpus
  // text takes four words from Matthew 1:1 and three on the right, another
  // corpus six on the right; Mark 1:1 never borrows from Matthew.
  const Case cases[] = {
      {"corpus",
       1,
       true,
       {"arch  (2)", "\tMatthew 2 \tiesou cristou uiou dauid\xAE arch egennhsen ton isaak",
        "\tMark 1 \tarch tou euaggeliou iesou", ""}},
      {"corpus, verses found by a scan of the codes",
       1,
       false,
       {"arch  (2)", "\tMatthew 2 \tiesou cristou uiou dauid\xAE arch egennhsen ton isaak",
        "\tMark 1 \tarch tou euaggeliou iesou", ""}},
      {"another corpus",
       2,
       true,
       {"arch  (2)", "\tMatthew 2 \tarch egennhsen ton isaak isaak de egennhsen",
        "\tMark 1 \tarch tou euaggeliou iesou cristou uiou qeou", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTextModuleSpec spec = ConcordGreekSpec(c.corpus);
    if (!c.index) spec.wordVerses.clear();
    TModuleConcordance concordance(spec);
    ASSERT_NE(concordance.fText, nullptr);
    EXPECT_EQ(concordance.fText->fCorpus, c.corpus);
    TConcordDisplayRec settings;
    settings.contextlength = 2;
    TRecordingConcordWriter out;
    EXPECT_EQ(concordance.Report({"arch"}, settings, out), c.want);
    EXPECT_EQ(out.InStyle(EConcordStyle::kScriptHit), (std::vector<std::string>{"arch", "arch"}));
  }
}

TEST(ConcordModule, SmallCapitalLordOfAWrittenTextGetsItsOwnHeading) {
  TModuleConcordance concordance(ConcordLordSpec());
  ASSERT_NE(concordance.fText, nullptr);
  TConcordDisplayRec settings;
  TRecordingConcordWriter out;
  const std::vector<std::string> want = {"Lord  (1)", "\tGenesis 2 \tmy Lord said", "", "Lord  (2)",
                                         "\tGenesis 1 \tthe Lord spake unto Moses", "\tGenesis 3 \tLord God of hosts",
                                         ""};
  EXPECT_EQ(concordance.Report({"Lord"}, settings, out), want);
  EXPECT_EQ(out.InStyle(EConcordStyle::kSmallCapsBold), std::vector<std::string>{"Lord"});
}

TEST(ConcordModule, BracketedTextIsNotMatchedWhenBracketsAreIgnored) {
  TConcordModuleVerses verses;
  verses.chapterVerses = {{4}};
  verses.bookNames = {"Genesis"};
  verses.bookAbbrevs = {"Gen"};
  // Verse 4 closes a passage that an earlier verse opened.
  verses.verses = {"and [God] said", "God saw the light", "and God called [the light Day]", "God made it] and"};
  struct Case {
    bool ignore;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {false,
       {"God  (4)", "\tGenesis 1 \t[God] said", "\tGenesis 2 \tGod saw the light",
        "\tGenesis 3 \tGod called [the light Day]", "\tGenesis 4 \tGod made it] and", ""}},
      // No count, and verses whose only occurrence is bracketed get no line.
      {true, {"God", "\tGenesis 2 \tGod saw the light", "\tGenesis 3 \tGod called [the light Day]", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ignore);
    TModuleConcordance concordance(MakeConcordModuleSpec(verses));
    ASSERT_NE(concordance.fText, nullptr);
    TConcordDisplayRec settings;
    settings.ignorebrackets = c.ignore;
    TRecordingConcordWriter out;
    EXPECT_EQ(concordance.Report({"God"}, settings, out), c.want);
  }
}

TEST(ConcordModule, SubTextsOfACorpusTextBecomeSeparatorsAndTheLastOneLeadsTheLine) {
  TConcordModuleVerses verses;
  verses.language = 2;
  verses.chapterVerses = {{1}};
  verses.bookNames = {"Matthew"};
  verses.bookAbbrevs = {"Matt"};
  verses.verses = {"arch egennhsen <2 \xA5 [deuteron meros]> ton isaak"};
  struct Case {
    const char* name;
    int16_t step;
    const char* form;
    const char* want;
  };
  // The lead-in is what follows the 0xA5 byte, bracketed as "( )".
  const Case cases[] = {
      {"after the sub-text, one word a side", 1, "isaak", "\t(deuteron meros) \xAE ton isaak"},
      {"three words a side reach over the separator", 2, "isaak",
       "\t(deuteron meros) arch egennhsen \xAE ton isaak"},
      {"before the sub-text: no lead-in", 2, "egennhsen", "\tarch egennhsen \xAE ton isaak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TModuleConcordance concordance(MakeConcordModuleSpec(verses));
    ASSERT_NE(concordance.fText, nullptr);
    TConcordDisplayRec settings;
    settings.contextlength = c.step;
    TRecordingConcordWriter out;
    const std::vector<std::string> lines = concordance.Report({c.form}, settings, out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], std::string("\tMatthew 1 ") + c.want);
  }
}

TEST(ConcordModule, KeyNumberedHitsEndTheirLinesWithTheirKeyTag) {
  struct Case {
    const char* form;
    bool showPartSpeech;
    std::vector<std::string> want;
    std::vector<std::string> italic;
    std::vector<std::string> small;
  };
  const Case cases[] = {
      {"Word",
       true,
       {"Word  (3)", "\tGenesis 1 \tIn the beginning was the Word\tG3056", "\tGenesis 2 \tthe Word was God\tG3056",
        "\tGenesis 3 \tGod spake the Word\tG3056", ""},
       {"G3056", "G3056", "G3056"},
       {}},
      {"Word",
       false,
       {"Word  (3)", "\tGenesis 1 \tIn the beginning was the Word", "\tGenesis 2 \tthe Word was God",
        "\tGenesis 3 \tGod spake the Word", ""},
       {},
       {}},
      // The key's padding zero goes.
      {"beginning", true, {"beginning  (1)", "\tGenesis 1 \tIn the beginning was the Word\tG746", ""}, {"G746"}, {}},
      // No key: "NDT"; no key but a second code: "AIT"; neither is italic.
      {"the",
       true,
       {"the  (4)", "\tGenesis 1 \tIn the beginning was the Word\tNDT", "\t\tIn the beginning was the Word\tNDT",
        "\tGenesis 2 \tthe Word was God\tNDT", "\tGenesis 3 \tGod spake the Word\tAIT", ""},
       {},
       {}},
      // A subjunctive's "S" is small.
      {"spake", true, {"spake  (1)", "\tGenesis 3 \tGod spake the Word\tG2980S", ""}, {"G2980"}, {"S"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + (c.showPartSpeech ? " with" : " without") + " parts of speech");
    TModuleConcordance concordance(ConcordKeyNumberedSpec());
    ASSERT_NE(concordance.fText, nullptr);
    ASSERT_TRUE(concordance.fText->fKeyNumbers);
    TConcordDisplayRec settings;
    settings.showpartspeech = c.showPartSpeech;
    TRecordingConcordWriter out;
    EXPECT_EQ(concordance.Report({c.form}, settings, out), c.want);
    EXPECT_EQ(out.InStyle(EConcordStyle::kItalic), c.italic);
    EXPECT_EQ(out.InStyle(EConcordStyle::kSmall), c.small);
  }
}

TEST(ConcordModule, AManuscriptContextStaysOnTheHitsLine) {
  struct Case {
    const char* name;
    const char* form;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      // Three words a side, kept to the line between the returns.
      {"MSSG", "cristou", {"cristou  (1)", "\tMatthew 1 \tiesou cristou uiou", ""}},
      // The line opens after "/", blanks and the bracket; the verse's last
      // line ends with the hit's word.
      {"MSSG", "isaak", {"isaak  (1)", "\tMatthew 2 \tton isaak", ""}},
      // Another text runs its lines together.
      {"LXXG", "cristou", {"cristou  (1)", "\tMatthew 1 \tbiblos genesews iesou cristou uiou dauid uiou", ""}},
      {"LXXG", "isaak", {"isaak  (1)", "\tMatthew 2 \tarch egennhsen / [ton isaak] de", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.form);
    TModuleConcordance concordance(ConcordManuscriptSpec(c.name));
    ASSERT_NE(concordance.fText, nullptr);
    TConcordDisplayRec settings;
    settings.contextlength = 2;
    TRecordingConcordWriter out;
    EXPECT_EQ(concordance.Report({c.form}, settings, out), c.want);
    EXPECT_EQ(out.InStyle(EConcordStyle::kScriptHit), std::vector<std::string>{c.form});
  }
}

TEST(ConcordModule, ManuscriptsAreKnownByTheMakersNamePrefixes) {
  struct Case {
    const char* name;
    bool tool;
    bool tagged;
    int16_t corpus;
    bool want;
  };
  const Case cases[] = {{"MSS01", false, true, 0, true},  {"PAP66", false, true, 0, true},
                        {"CDXB", false, true, 0, true},   {"MSS01", false, false, 0, false},
                        {"MSS01", true, true, 0, false},  {"MSS01", false, true, 1, false},
                        {"GMSS", false, true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsConcordManuscriptText(c.name, c.tool, c.tagged, c.corpus), c.want);
  }
}

}  // namespace
