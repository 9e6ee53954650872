// The parsing report's walk over a verse's word codes, with a small source
// of words: which words get a line (all, hits, chosen parts of speech), the
// compound entries, the display word the last selected word drags in, and
// the column widths the settings give.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/typed_arrays.h"
#include "search/analytics/parse_report.h"
#include "settings/records/analysis_display_rec.h"

namespace {

constexpr int32_t kEnd = 32767;
constexpr int32_t kSpecial = 32600;
// The key stream's mark of a word without a key number.
constexpr int32_t kSeparator = 32766;

// Verse v: codes; word n is "w<n>", lemma "l<n>" (none for codes in
// noLemma), tag "<letter>-tag" by the tag code's letter.
struct TFakeVerse {
  std::vector<int32_t> codes;
  std::vector<int32_t> tags;
  std::vector<int16_t> display;
  int32_t firstPosition = 0;
};

class TFakeSource : public TParseSource {
 public:
  std::map<int16_t, TFakeVerse> verses;
  std::map<int32_t, char> tagLetters;  // tag code -> first letter
  std::vector<int32_t> noLemma;
  std::map<int32_t, std::string> glosses;  // lemma code -> gloss
  std::map<int32_t, std::string> syntaxLabels;  // word position -> label
  // A text with key numbers: its key list's size and the entries by code.
  int32_t lexiconCount = 0;
  std::map<int32_t, TKeyEntry> keyEntries;

  bool ReadVerse(int16_t verse, TParseVerseWords& words) override {
    auto it = verses.find(verse);
    if (it == verses.end()) return false;
    words = TParseVerseWords{};
    words.wordCodes = it->second.codes;
    words.tagCodes = it->second.tags;
    words.lemmaCodes = it->second.codes;
    words.displayEntry = it->second.display;
    return true;
  }
  std::string VerseLabel(int16_t verse) override { return "V" + std::to_string(verse) + ":"; }
  int32_t VerseFirstPosition(int16_t verse) override { return verses[verse].firstPosition; }
  bool IsEndCode(int32_t code) const override { return code == kEnd; }
  bool IsSpecialCode(int32_t code) const override { return code > 32500 && code != kEnd; }
  std::string WordText(const TParseVerseWords& words, int32_t position) override {
    return "w" + std::to_string(words.wordCodes[static_cast<size_t>(position - 1)]);
  }
  std::string LemmaText(const TParseVerseWords& words, int32_t position) override {
    const int32_t code = words.lemmaCodes[static_cast<size_t>(position - 1)];
    for (int32_t none : noLemma)
      if (none == code) return std::string();
    return "l" + std::to_string(code);
  }
  std::string TagText(const TParseVerseWords& words, int32_t position, int16_t) override {
    if (words.tagCodes.empty()) return std::string();
    const int32_t tag = words.tagCodes[static_cast<size_t>(position - 1)];
    auto it = tagLetters.find(tag);
    return it == tagLetters.end() ? std::string() : std::string(1, it->second) + "-tag";
  }
  int16_t PartOfSpeech(const TParseVerseWords& words, int32_t position, bool) override {
    const std::string tag = TagText(words, position, 1);
    return tag.empty() ? 0 : static_cast<int16_t>(tag[0] - 'A' + 1);
  }
  std::string Gloss(const TParseVerseWords& words, int32_t position) override {
    auto it = glosses.find(words.lemmaCodes[static_cast<size_t>(position - 1)]);
    return it == glosses.end() ? std::string() : it->second;
  }
  std::string Transliteration(const TParseVerseWords& words, int32_t position, int32_t part) override {
    return (part == 2 ? "tl" : "tw") + std::to_string(words.wordCodes[static_cast<size_t>(position - 1)]);
  }
  std::string SyntaxLabel(int32_t position) override {
    auto it = syntaxLabels.find(position);
    return it == syntaxLabels.end() ? std::string() : it->second;
  }
  int32_t LexiconCount() override { return lexiconCount; }
  bool IsSeparatorCode(int32_t code) const override { return code == kSeparator; }
  TKeyEntry KeyEntry(const TParseVerseWords& words, int32_t position) override {
    auto it = keyEntries.find(words.tagCodes[static_cast<size_t>(position - 1)]);
    return it == keyEntries.end() ? TKeyEntry{} : it->second;
  }
};

// Paragraphs as written, with the word taken back cut away.
class TLinesSink : public TParseReportSink {
 public:
  std::vector<std::string> paragraphs;
  void Append(const std::string& text, EParseStyle) override { fLine += text; }
  int32_t Length() const override { return static_cast<int32_t>(fLine.size()); }
  void CutTo(int32_t length) override { fLine.resize(static_cast<size_t>(length)); }
  bool Flush() override {
    paragraphs.push_back(fLine);
    fLine.clear();
    return true;
  }

 private:
  std::string fLine;
};

struct TReport {
  TFakeSource source;
  TParseDisplayRec settings{0};
  std::vector<int16_t> verses;
  std::vector<int32_t> hits;
  TParseReportInput input;

  TReport() {
    settings.suppresssyntax = true;
    settings.nogloss = true;
    for (int32_t n = 1; n <= TParseDisplayRec::kParseItemCount; ++n) settings.parseitems->Add(false);
    source.tagLetters = {{1, 'N'}, {2, 'V'}, {3, 'A'}};
  }
  std::vector<std::string> Run(int16_t firstWord, int16_t lastWord) {
    input.settings = &settings;
    input.language = 2;
    input.firstWord = firstWord;
    input.lastWord = lastWord;
    input.verses = &verses;
    input.hits = &hits;
    TLinesSink sink;
    EXPECT_TRUE(WriteParseReport(input, source, sink));
    return sink.paragraphs;
  }
};

TEST(ParseReport, EveryWordGetsItsLineAfterTheVerseLabel) {
  TReport r;
  r.source.verses[1] = {{10, 11, kSpecial, 12}, {1, 2, 0, 3}, {1, 2, 3, 4}, 0};
  r.source.verses[2] = {{20, 21}, {2, 1}, {1, 2}, 4};
  r.verses = {1, 2};
  const std::vector<std::string> lines = r.Run(1, 2);
  const std::vector<std::string> want = {"V1\r ", " w10\tl10\tN-tag\r", " w11\tl11\tV-tag\r", " w12\tl12\tA-tag\r",
                                         "\rV2\r ", " w20\tl20\tV-tag\r", " w21\tl21\tN-tag\r"};
  EXPECT_EQ(lines, want);
}

TEST(ParseReport, HitsModeWritesOnlyHitsAndAVerseWithoutHitsOnlyItsLabel) {
  TReport r;
  r.settings.parseall = false;
  r.settings.parsehits = true;
  r.source.verses[1] = {{10, 11, 12}, {1, 2, 3}, {1, 2, 3}, 100};
  r.source.verses[2] = {{20, 21}, {1, 2}, {1, 2}, 103};
  r.source.verses[3] = {{30, 31}, {1, 2}, {1, 2}, 105};
  r.verses = {1, 2, 3};
  r.hits = {98, 102, 106};  // the 2nd word of verse 1, the 1st of verse 3 (positions from 1)
  const std::vector<std::string> lines = r.Run(1, 2);
  const std::vector<std::string> want = {"V1\r ", " w11\tl11\tV-tag\r", "\rV2\r ", "\rV3\r ", " w30\tl30\tN-tag\r"};
  EXPECT_EQ(lines, want);
}

TEST(ParseReport, ChosenPartsOfSpeechFilterTheWords) {
  TReport r;
  r.settings.parseall = false;
  r.settings.parsehits = false;
  r.source.verses[1] = {{10, 11, 12, 13}, {1, 2, 3, 2}, {1, 2, 3, 4}, 0};
  r.verses = {1};
  struct Case {
    std::vector<int32_t> items;
    std::vector<std::string> want;
  };
  // Parts by the tag's first letter: A 1, N 14, V 22 (only 1..14 can be chosen).
  const Case cases[] = {
      {{}, {"V1\r "}},
      {{1}, {"V1\r ", " w12\tl12\tA-tag\r"}},
      {{14}, {"V1\r ", " w10\tl10\tN-tag\r"}},
      {{1, 14}, {"V1\r ", " w10\tl10\tN-tag\r", " w12\tl12\tA-tag\r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items.size());
    for (int32_t n = 1; n <= TParseDisplayRec::kParseItemCount; ++n) r.settings.parseitems->Put(false, n);
    for (int32_t item : c.items) r.settings.parseitems->Put(true, item);
    EXPECT_EQ(r.Run(1, 4), c.want);
  }
}

TEST(ParseReport, LastSelectedWordDragsInTheNextCodeOfItsDisplayWord) {
  struct Case {
    const char* what;
    std::vector<int16_t> display;
    std::vector<int32_t> codes;
    size_t lines;
  };
  const Case cases[] = {
      {"same display word", {1, 2, 2, 3}, {10, 11, 12, 13}, 3},
      {"next display word", {1, 2, 3, 4}, {10, 11, 12, 13}, 2},
      {"special code next", {1, 2, 2, 3}, {10, 11, kSpecial, 13}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TReport r;
    r.source.verses[1] = {c.codes, {1, 1, 1, 1}, c.display, 0};
    r.verses = {1};
    const std::vector<std::string> lines = r.Run(1, 2);
    EXPECT_EQ(lines.size() - 1, c.lines);
  }
}

TEST(ParseReport, CompoundEntriesAndWordsWithoutLemmaOrTag) {
  TReport r;
  // An end marker opens a compound: the next two codes for a Greek text,
  // the second as a continuation line.
  r.source.verses[1] = {{kEnd, 10, 11, 12}, {0, 1, 2, 3}, {1, 1, 1, 2}, 0};
  r.verses = {1};
  std::vector<std::string> lines = r.Run(1, 4);
  EXPECT_EQ(lines, (std::vector<std::string>{"V1\r ", " w10\tl10\tN-tag\r", "       -       \tl11\tV-tag\r",
                                             " w12\tl12\tA-tag\r"}));
  // A word with neither lemma nor tag leaves no line.
  TReport bare;
  bare.source.verses[1] = {{10, 11}, {1, 9}, {1, 2}, 0};
  bare.source.noLemma = {11};
  bare.settings.parseall = true;
  bare.source.tagLetters[9] = '\r';
  bare.verses = {1};
  lines = bare.Run(1, 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"V1\r ", " w10\tl10\tN-tag\r"}));
}

TEST(ParseReport, TheSelectionTakesTheSearchHitsOfItsVerses) {
  const std::vector<int64_t> positions = {3, 8, 11, 12, 20, 31};
  auto at = [&](int32_t n) { return positions[static_cast<size_t>(n - 1)]; };
  const auto count = static_cast<int32_t>(positions.size());
  struct Case {
    int64_t from, before;
    std::vector<int32_t> want;
  };
  const Case cases[] = {
      {8, 13, {8, 11, 12}},     // the verses' first word up to the next verse's
      {9, 12, {11}},            // the next verse's first word is not taken
      {13, 20, {}},             // verses without hits
      {12, 0, {12, 20, 31}},    // no verse after the last: all that remain
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(HitsInSpan(count, at, c.from, c.before), c.want);
  }
}

TEST(ParseReport, ColumnWidthsFollowTheSettings) {
  struct Case {
    const char* what;
    bool syntax, legacy, nolemma, notags, nogloss, suppresssyntax, translit;
    int16_t language;
    std::vector<int16_t> want;
  };
  const Case cases[] = {
      {"syntax, all", true, false, false, false, false, false, true, 2, {30, 20, 20, 30}},
      {"syntax, no translit", true, false, false, false, false, false, false, 2, {40, 30, 30}},
      {"syntax, no lemma nor translit", true, false, true, false, false, false, false, 2, {50, 50}},
      {"five columns", false, false, false, false, false, false, false, 2, {20, 20, 15, 15, 30}},
      {"five, legacy Hebrew", false, true, false, false, false, false, false, 3, {15, 15, 15, 15, 40}},
      {"four, no syntax", false, false, false, false, false, true, false, 2, {20, 20, 30, 30}},
      {"four, legacy Hebrew", false, true, false, false, false, true, false, 3, {15, 20, 35, 30}},
      {"three", false, false, false, false, true, true, false, 2, {25, 25, 50}},
      {"two, no gloss nor tags", false, false, false, true, true, true, false, 2, {40, 50}},
      {"two, no lemma either", false, false, true, true, true, false, false, 2, {40, 60}},
      {"two otherwise", false, false, true, false, true, true, false, 2, {30, 70}},
      {"seven with translit", false, false, false, false, false, false, true, 3, {12, 12, 12, 12, 25, 12, 15}},
      {"translit ignored for English", false, false, false, false, false, false, true, 1, {20, 20, 15, 15, 30}},
      {"six, legacy", false, true, false, false, false, true, true, 3, {10, 10, 15, 15, 30, 20}},
      {"four with translit", false, false, true, false, true, false, true, 2, {25, 25, 25, 25}},
      {"one column leaves the table", false, false, true, true, true, true, false, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TParseDisplayRec s(0);
    s.nolemma = c.nolemma;
    s.notags = c.notags;
    s.nogloss = c.nogloss;
    s.suppresssyntax = c.suppresssyntax;
    s.showtranslit = c.translit;
    EXPECT_EQ(ParseColumnWidths(s, c.syntax, c.legacy, c.language), c.want);
  }
}

}  // namespace

// Every piece with its style, so a gloss or transliteration in the wrong
// font shows.
class TStyledSink : public TParseReportSink {
 public:
  std::vector<std::pair<std::string, EParseStyle>> pieces;
  void Append(const std::string& text, EParseStyle style) override {
    if (!text.empty()) pieces.emplace_back(text, style);
  }
  int32_t Length() const override { return 0; }
  void CutTo(int32_t) override {}
  bool Flush() override { return true; }
};

TEST(ParseReport, GlossAndTransliterationColumnsFollowTheSettings) {
  struct Case {
    const char* name;
    int16_t language;
    bool glosses, translit, nolemma, notags, syntaxColumn;
    std::vector<std::string> want;
  };
  // w10 has the gloss "ten", w11 none; w12 has a gloss but neither lexical
  // form nor tag, so its line is taken back gloss and all.
  const Case cases[] = {
      {"gloss", 2, true, false, false, false, false,
       {"V1\r ", " w10\tl10\tN-tag\tten\r", " w11\tl11\tV-tag\r"}},
      {"gloss without tags", 2, true, false, false, true, false, {"V1\r ", " w10\tl10\tten\r", " w11\tl11\r"}},
      {"gloss after the syntax column", 2, true, false, false, false, true,
       {"V1\r ", " w10\tl10\tN-tag\tNone\tten\r", " w11\tl11\tV-tag\tNone\r"}},
      {"translit", 2, false, true, false, false, false,
       {"V1\r ", " w10\ttw10\tl10\ttl10\tN-tag\r", " w11\ttw11\tl11\ttl11\tV-tag\r"}},
      {"translit without lexical forms", 2, false, true, true, false, false,
       {"V1\r ", " w10\ttw10\tN-tag\r", " w11\ttw11\tV-tag\r"}},
      {"english has no transliteration", 1, true, true, false, false, false,
       {"V1\r ", " w10\tl10\tN-tag\tten\r", " w11\tl11\tV-tag\r"}},
      {"all of them", 2, true, true, false, false, true,
       {"V1\r ", " w10\ttw10\tl10\ttl10\tN-tag\tNone\tten\r", " w11\ttw11\tl11\ttl11\tV-tag\tNone\r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TReport r;
    r.source.verses[1] = {{10, 11, 12}, {1, 2, 9}, {1, 2, 3}, 0};
    r.source.glosses = {{10, "ten"}, {12, "twelve"}};
    r.source.noLemma = {12};
    r.verses = {1};
    r.settings.showtranslit = c.translit;
    r.settings.nolemma = c.nolemma;
    r.settings.notags = c.notags;
    r.settings.suppresssyntax = !c.syntaxColumn;
    r.input.noSyntaxLabel = "None";
    r.input.glosses = c.glosses;
    const int16_t language = c.language;
    r.input.settings = &r.settings;
    r.input.language = language;
    r.input.firstWord = 1;
    r.input.lastWord = 3;
    r.input.verses = &r.verses;
    r.input.hits = &r.hits;
    TLinesSink sink;
    EXPECT_TRUE(WriteParseReport(r.input, r.source, sink));
    EXPECT_EQ(sink.paragraphs, c.want);
  }
}

TEST(ParseReport, AContinuationLineTransliteratesOnlyItsLexicalForm) {
  TReport r;
  // A compound entry: the code after the marker, then its second part.
  r.source.verses[1] = {{kEnd, 10, 11}, {1, 1, 2}, {1, 2, 3}, 0};
  r.verses = {1};
  r.settings.showtranslit = true;
  const std::vector<std::string> lines = r.Run(1, 3);
  const std::vector<std::string> want = {"V1\r ", " w10\ttw10\tl10\ttl10\tN-tag\r",
                                         "       -       \tl11\ttl11\tV-tag\r"};
  EXPECT_EQ(lines, want);
}

TEST(ParseReport, GlossesAndTransliterationsCarryTheirOwnStyles) {
  TReport r;
  r.source.verses[1] = {{10}, {1}, {1}, 0};
  r.source.glosses = {{10, "ten"}};
  r.verses = {1};
  r.settings.showtranslit = true;
  r.input.glosses = true;
  r.input.settings = &r.settings;
  r.input.language = 2;
  r.input.firstWord = 1;
  r.input.lastWord = 1;
  r.input.verses = &r.verses;
  r.input.hits = &r.hits;
  TStyledSink sink;
  EXPECT_TRUE(WriteParseReport(r.input, r.source, sink));
  std::map<std::string, EParseStyle> styleOf;
  for (const auto& [text, style] : sink.pieces) styleOf[text] = style;
  EXPECT_EQ(styleOf["tw10"], EParseStyle::kTranslit);
  EXPECT_EQ(styleOf["tl10"], EParseStyle::kTranslit);
  EXPECT_EQ(styleOf["ten"], EParseStyle::kGloss);
  EXPECT_EQ(styleOf["w10"], EParseStyle::kWord);
}

namespace {

// A text with key numbers: w10 has no key, w11 a Greek and w12 a Hebrew
// one, w13 a code past the key list, w14 none at all and w15 a key that
// names no lexical form.
void MakeKeyed(TReport& r) {
  r.input.syntax = true;
  r.input.language = 1;
  r.source.lexiconCount = 3;
  r.source.verses[1] = {{10, 11, 12, 13, 15, 14}, {kSeparator, 1, 2, 9, 3, 0}, {1, 2, 3, 4, 5, 6}, 100};
  r.source.keyEntries[1] = {"G0026", true, false, "agape", "agape-t", "love, affection"};
  r.source.keyEntries[2] = {"H0157", true, true, "ahab", "ahab-t", ""};
  r.source.keyEntries[3] = {"G9999", false, false, "", "", ""};
  r.verses = {1};
}

std::vector<std::string> RunKeyed(TReport& r) {
  r.input.settings = &r.settings;
  r.input.firstWord = 1;
  r.input.lastWord = 6;
  r.input.verses = &r.verses;
  r.input.hits = &r.hits;
  TLinesSink sink;
  EXPECT_TRUE(WriteParseReport(r.input, r.source, sink));
  return sink.paragraphs;
}

}  // namespace

TEST(ParseReport, KeyNumberedWordsShowTheirKeyAndTheLexicalFormItNames) {
  struct Case {
    const char* what;
    bool parseall, parsehits, notags, nolemma, translit, glosses;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      // Words without a key join the line of the next keyed word, and the
      // verse's last ones end their own line; a code past the key list is no word.
      {"every word", true, false, false, false, false, false,
       {"V1\r ", " w10 w11\tG0026\tagape\r", " w12\tH0157\tahab\r", " w15\tG9999\r", " w14\r"}},
      {"keyed words only", false, false, false, false, false, false,
       {"V1\r ", " w11\tG0026\tagape\r", " w12\tH0157\tahab\r", " w15\tG9999\r"}},
      {"hits only", false, true, false, false, false, false, {"V1\r ", " w12\tH0157\tahab\r"}},
      {"without keys", false, false, true, false, false, false,
       {"V1\r ", " w11\t\tagape\r", " w12\t\tahab\r", " w15\t\r"}},
      {"transliterations", false, false, false, false, true, false,
       {"V1\r ", " w11\tG0026\tagape\tagape-t\r", " w12\tH0157\tahab\tahab-t\r", " w15\tG9999\r"}},
      {"transliterations without lexical forms", false, false, false, true, true, false,
       {"V1\r ", " w11\tG0026\tagape-t\r", " w12\tH0157\tahab-t\r", " w15\tG9999\r"}},
      {"glosses cut at the first comma", false, false, false, false, false, true,
       {"V1\r ", " w11\tG0026\tagape\tlove\r", " w12\tH0157\tahab\r", " w15\tG9999\r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TReport r;
    MakeKeyed(r);
    r.settings.parseall = c.parseall;
    r.settings.parsehits = c.parsehits;
    r.settings.notags = c.notags;
    r.settings.nolemma = c.nolemma;
    r.settings.showtranslit = c.translit;
    r.input.glosses = c.glosses;
    r.hits = {103};  // w12, the third word
    EXPECT_EQ(RunKeyed(r), c.want);
  }
}

TEST(ParseReport, KeyNumberedLexicalFormsTakeTheirLanguagesStyle) {
  TReport r;
  MakeKeyed(r);
  r.settings.parseall = false;
  r.input.settings = &r.settings;
  r.input.firstWord = 1;
  r.input.lastWord = 3;
  r.input.verses = &r.verses;
  r.input.hits = &r.hits;
  TStyledSink sink;
  EXPECT_TRUE(WriteParseReport(r.input, r.source, sink));
  std::map<std::string, EParseStyle> styleOf;
  for (const auto& [text, style] : sink.pieces) styleOf[text] = style;
  EXPECT_EQ(styleOf["G0026"], EParseStyle::kTag);
  EXPECT_EQ(styleOf["agape"], EParseStyle::kLemma);
  EXPECT_EQ(styleOf["ahab"], EParseStyle::kHebrewLemma);
}

TEST(ParseReport, TheSyntaxColumnShowsTheWordsLabelOrSaysItHasNone) {
  TReport r;
  r.source.verses[1] = {{10, 11, 12}, {1, 2, 3}, {1, 2, 3}, 0};
  r.source.syntaxLabels = {{1, "SUBJECT"}, {3, "2ND OBJECT"}};
  r.settings.suppresssyntax = false;
  r.input.noSyntaxLabel = "None";
  r.verses = {1};
  const std::vector<std::string> want = {"V1\r ", " w10\tl10\tN-tag\tSubject\r", " w11\tl11\tV-tag\tNone\r",
                                         " w12\tl12\tA-tag\t2Nd object\r"};
  EXPECT_EQ(r.Run(1, 3), want);

  struct Case {
    const char* in;
    const char* want;
  };
  // Leading digits and the first letter are kept, the rest lowered.
  const Case cases[] = {{"PREDICATE", "Predicate"}, {"12", "12"}, {"", ""}, {"aDJUNCT", "adjunct"}, {"3", "3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(TitleCaseSyntaxLabel(c.in), c.want);
  }
}
