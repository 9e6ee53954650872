// Searching for a selection in an analysis window: the script of the
// selection, the cleaned selected text, the lines of a statistics report a
// selected line belongs to, and the entry they make. Texts that the entry
// language would read as part of the search are refused, not spliced in.

#include "search/analytics/selection_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "platform/data/style_records.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"
#include "search/tab/stat_info.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"
#include "text/layout/text_object.h"
#include "windows/search/word_stats.h"

namespace {

// A text of runs, each (bytes, font name, font code); utf8 marks the whole
// text as Unicode.
struct StyledRun {
  const char* bytes;
  const char* font;
  int16_t code;
};
std::unique_ptr<TText> TextOfRuns(const std::vector<StyledRun>& runs, bool utf8) {
  auto text = std::make_unique<TText>();
  text->Init(nullptr, nullptr, BWRect{0, 400, 0, 1000}, "Plain", 10, RGBColor{}, false);
  text->fUTF8 = utf8;
  std::string all;
  for (const StyledRun& r : runs) all += r.bytes;
  text->SetTextString(all, false);
  int32_t at = 0;
  for (const StyledRun& r : runs) {
    TStyleElem style;
    style.stFontName = r.font;
    style.stFontCode = r.code;
    style.stSize = 10;
    const int32_t length = static_cast<int32_t>(std::string(r.bytes).size());
    text->SetStyleForRange(at, at + length, style);
    at += length;
  }
  return text;
}

TEST(SelectionSearch, ScriptOfASelectionAndWhetherItIsOne) {
  struct Case {
    const char* what;
    std::vector<StyledRun> runs;
    bool utf8;
    int32_t from, to;
    int16_t script;
    bool one;
  };
  const Case cases[] = {
      {"legacy Greek", {{"logos", "Corvessa-400/X", 0}, {" word", "Plain", 0}}, false, 0, 5, 2, true},
      {"Greek then Latin", {{"logos", "Corvessa-400/X", 0}, {" word", "Plain", 0}}, false, 0, 10, 2, false},
      {"Latin after Greek", {{"logos", "Corvessa-400/X", 0}, {" word", "Plain", 0}}, false, 6, 10, 1, true},
      // The font record's own script counts from 2 on.
      {"font code 3", {{"dbr", "Plain", 3}}, false, 0, 3, 3, true},
      {"Hebrew family", {{"dbr", "Tamberin", 0}}, false, 0, 3, 3, true},
      // Unicode in a plain font: the letters tell.
      {"Unicode Greek", {{"\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 word", "Plain", 0}}, true, 0, 10, 2, true},
      {"Unicode Greek and Latin", {{"\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 word", "Plain", 0}}, true, 0, 15, 2,
       false},
      {"caret", {{"logos", "Corvessa-400/X", 0}, {" word", "Plain", 0}}, false, 7, 7, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto text = TextOfRuns(c.runs, c.utf8);
    text->SetSelection(c.from, c.to);
    int16_t script = 0;
    EXPECT_EQ(GetSelectionScript(text.get(), script), c.one);
    EXPECT_EQ(script, c.script);
  }
}

class SelectedTextTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    ShippedStringListsTest::TearDown();
  }
  std::u16string AlertText(int16_t index) {
    std::u16string text;
    GetListString(7003, index, text);
    return text;
  }
  TRecordingAlertSink fAlerts;
};

TEST_F(SelectedTextTest, SelectedTextOrTheWordAtTheCaret) {
  struct Case {
    const char* what;
    std::vector<StyledRun> runs;
    int32_t from, to;
    const char* want;  // nil: refused
    int16_t alert;
  };
  const Case cases[] = {
      {"selection", {{"In the beginning, (was) the word.", "Plain", 0}}, 7, 17, "beginning", 0},
      {"empty selection", {{"In the beginning was the word", "Plain", 0}}, 9, 9, "beginning", 0},
      {"punctuation only", {{"word (;.) end", "Plain", 0}}, 5, 9, nullptr, 5},
      {"Greek and Latin", {{"logos", "Corvessa-400/X", 0}, {" word", "Plain", 0}}, 2, 8, nullptr, 46},
      // ";" is a letter of the Hebrew legacy script.
      {"Hebrew keeps ;", {{"d;br.", "Tamberin", 0}}, 0, 5, "d;br", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fAlerts.fShown.clear();
    auto text = TextOfRuns(c.runs, false);
    text->SetSelection(c.from, c.to);
    int16_t script = 0;
    std::string found;
    const bool ok = SelectedSearchTextOf(text.get(), script, found);
    EXPECT_EQ(ok, c.want != nullptr);
    if (c.want != nullptr) {
      EXPECT_EQ(found, c.want);
      EXPECT_TRUE(fAlerts.fShown.empty());
    } else {
      ASSERT_EQ(fAlerts.fShown.size(), 1u);
      EXPECT_EQ(fAlerts.fShown[0].fText, AlertText(c.alert));
    }
  }
}

TEST_F(SelectedTextTest, EnglishTagNamesInAnotherScript) {
  struct Case {
    const char* selection;
    int16_t language;
    bool attached;
    bool accepted;
    const char* written;
  };
  const Case cases[] = {
      // A part of speech in any case is written as the list has it.
      {"Noun", 2, false, true, "noun"},
      {"VERB imperfect", 3, false, true, "verb imperfect"},
      {"suffix", 2, false, false, "suffix"},  // a Hebrew part of speech only
      {"suffix", 3, false, true, "suffix"},
      // Attribute values, the word taken in lower case.
      {"masculine", 2, false, true, "masculine"},
      {"Masculine plural", 2, false, true, "Masculine plural"},
      {"masc", 2, false, false, "masc"},
      // Syntax names only with attached data.
      {"Subject", 2, true, true, "Subject"},
      {"Subject", 2, false, false, "Subject"},
      {"logos", 2, false, false, "logos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    std::string selection = c.selection;
    EXPECT_EQ(SelectionNamesTagPart(selection, c.language, c.attached), c.accepted);
    EXPECT_EQ(selection, c.written);
  }
}

TEST(SelectionSearch, ReportLinesGiveTheirLevelAndKey) {
  struct Case {
    const char* line;
    int16_t level;
    const char* key;
  };
  const Case cases[] = {
      {"\t\tlogos\t12", 1, "logos"},
      {"\t\t\t\t\tlogou (3)\t3", 2, "logou"},
      {"\t\t\t\t\t\t\t\tnoun = 4", 3, "noun"},
      {"\t\tword(s)\t1", 1, "word(s)"},  // "(" only after a blank ends the key
      {"\tone tab\r", 1, "one tab"},
      {"Heading line", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string key;
    EXPECT_EQ(ReportLineLevel(c.line, key), c.level);
    EXPECT_EQ(key, c.key);
  }
}

TEST(SelectionSearch, ParagraphsFindTheirWordPosition) {
  const int32_t starts[15] = {3, 10, 20, 0};
  struct Case {
    int32_t paragraph;
    int16_t position;
  };
  for (const Case& c : {Case{1, 1}, Case{3, 2}, Case{9, 2}, Case{10, 3}, Case{25, 4}}) {
    SCOPED_TRACE(c.paragraph);
    EXPECT_EQ(WordPositionOfParagraph(starts, 15, c.paragraph), c.position);
  }
}

TEST(SelectionSearch, SelectedLineCollectsTheLinesAboveIt) {
  const std::vector<std::string> report = {
      "Statistics of logos",  "\t\tlogos\t5",        "\t\t\t\t\tlogou\t2", "\t\t\t\t\t\t\t\tnoun\t2",
      "\t\t\t\t\tlogos\t3", "\t\tagape\t4",          "\t\t\t\t\tagapen\t4",
  };
  auto paragraphAt = [&](int32_t p, std::string& text) {
    if (p < 1 || p > static_cast<int32_t>(report.size())) return false;
    text = report[static_cast<size_t>(p - 1)];
    return true;
  };
  struct Case {
    int32_t paragraph;
    std::vector<std::string> want;  // deepest first, "type:level:text"
  };
  const Case cases[] = {
      {4, {"4:3:noun", "2:2:logou", "1:1:logos"}},
      // A sibling line above is passed over: only smaller levels are taken.
      {5, {"2:2:logos", "1:1:logos"}},
      {7, {"2:2:agapen", "1:1:agape"}},
      {2, {"1:1:logos"}},
      {1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paragraph);
    TAnalysisLevelArray levels;
    CollectAnalysisLevels(paragraphAt, c.paragraph, {1, 2, 4}, levels);
    std::vector<std::string> got;
    for (int32_t n = 1; n <= levels.Count(); ++n) {
      const TAnalysisLevelRec* r = levels.GetRec(n);
      got.push_back(std::to_string(r->fSortType) + ":" + std::to_string(r->fLevel) + ":" + r->fText);
    }
    EXPECT_EQ(got, c.want);
  }
}

struct Level {
  int32_t type;
  const char* text;
};

TEST(SelectionSearch, EntryOfAStatisticsLine) {
  TEntryBuildContext context;
  context.beginsWithPartOfSpeech = [](const std::string& t) { return t.rfind("noun", 0) == 0; };
  context.caption = [](int32_t type) { return std::string(type % 100 == 7 ? "NA28" : "ESV"); };
  context.alignedModuleName = "LXX";
  context.tagCommandWord = "TAG";
  context.keyCommandOpen = "[KEY";
  struct Case {
    const char* what;
    std::vector<Level> levels;  // level 1 first
    bool tagged;
    const char* entry;
  };
  const Case cases[] = {
      {"form under a lemma", {{1, "logos"}, {2, "logou"}}, true, "logos@\"=logou\""},
      {"tag named by its part of speech", {{1, "logos"}, {4, "noun nom sg"}}, true, "logos@[noun nom sg]"},
      {"tag of other words", {{4, "N-NSM"}}, true, "[TAG N-NSM]"},
      {"part of speech and attributes", {{5, "noun"}, {7, "nominative"}, {8, "singular"}}, true,
       "[noun nominative singular]"},
      {"attributes alone", {{7, "nominative"}}, true, "[TAG nominative]"},
      {"part of speech alone", {{1, "logos"}, {5, "noun"}}, true, "logos@[noun]"},
      {"key number of an untagged text", {{6, "G3056"}}, false, "[KEY G3056]"},
      {"what the tag holds is dropped", {{4, "noun nom"}, {5, "noun"}, {7, "nom"}}, true, "[noun nom]"},
      {"syntax", {{1, "logos"}, {3, "Subject"}}, true, "logos@[Subject]"},
      {"aligned words", {{1000, "logos"}, {1001, "logou"}}, true, "[LXX logos]@[LXX \"=logou\"]"},
      {"intertext labels", {{1101, "word"}, {1207, "logou"}}, true, "[ESV word]@[NA28 \"=logou\"]"},
      {"every piece in its place",
       {{5, "noun"}, {3, "Subject"}, {1101, "word"}, {4, "N-NSM"}, {2, "logou"}, {1, "logos"}, {8, "sg"}}, true,
       "logos@\"=logou\"@[TAG N-NSM]@[ESV word]@[Subject]@[noun sg]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    context.tagged = c.tagged;
    TAnalysisLevelArray levels;
    for (auto l = c.levels.rbegin(); l != c.levels.rend(); ++l) levels.AddLevel(l->type, 0, l->text);
    std::string entry, refused;
    EXPECT_TRUE(BuildEntryFromLevels(levels, context, entry, refused));
    EXPECT_EQ(entry, c.entry);
    EXPECT_EQ(refused, "");
  }
}

TEST(SelectionSearch, TextsTheEntryWouldReadAsSearchAreRefused) {
  TEntryBuildContext context;
  context.caption = [](int32_t) { return std::string("<col>"); };
  context.alignedModuleName = "LXX";
  context.tagCommandWord = "TAG";
  struct Case {
    std::vector<Level> levels;
    const char* refused;
  };
  const Case cases[] = {
      {{{1, "a]b"}}, "a]b"},
      {{{1, "logos"}, {2, "say \"hi\""}}, "say \"hi\""},
      {{{4, "N@X"}}, "N@X"},
      {{{1, "[x"}}, "[x"},
      {{{5, "noun"}, {7, "a>b"}}, "a>b"},
      {{{1101, "word"}}, "<col>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    TAnalysisLevelArray levels;
    for (auto l = c.levels.rbegin(); l != c.levels.rend(); ++l) levels.AddLevel(l->type, 0, l->text);
    std::string entry, refused;
    EXPECT_FALSE(BuildEntryFromLevels(levels, context, entry, refused));
    EXPECT_EQ(refused, c.refused);
  }
}

TEST(SelectionSearch, CaptionsOfIntertextColumns) {
  TStatInfo stats(nullptr, [](uint64_t) { return false; });
  // The first term has one word, the second two: position 2 reads the second.
  for (int words : {1, 2}) {
    auto term = std::make_unique<TWdSequenceInfo>();
    for (int w = 1; w <= words; ++w) {
      auto counted = std::make_unique<TStatWords>(false, false, false);
      counted->fElementLabels[3] = words == 1 ? u"First" : (w == 1 ? u"Second1" : u"Second2");
      term->fStatistics.push_back(std::move(counted));
    }
    stats.fTerms.push_back(std::move(term));
  }
  const std::vector<std::string> extra = {"NA28", "LXX"};
  struct Case {
    int32_t position;
    int32_t type;
    const char* caption;  // nil: none
  };
  const Case cases[] = {
      {1, 1103, "First"}, {2, 1103, "Second2"}, {2, 1203, "Second2"}, {3, 1103, nullptr},
      {1, 1107, "NA28"},  {1, 1208, "LXX"},     {1, 1209, nullptr},   {1, 1100, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position << " " << c.type);
    std::string caption;
    EXPECT_EQ(GetIntertextColumnCaption(&stats, nullptr, c.position, c.type, caption, &extra), c.caption != nullptr);
    EXPECT_EQ(caption, c.caption != nullptr ? c.caption : "");
  }
}

}  // namespace
