#include "modules/wordmaps/word_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "modules/text/display_list.h"
#include "modules/text/version.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

struct TVerse {
  std::string bytes;
  std::vector<int32_t> ends;
  std::vector<int32_t> codes;
  std::vector<TWordStyleRun> runs;
  int16_t script = 1;
  bool utf8 = false;

  std::string Word(int32_t n, bool* trimmedOut = nullptr) const {
    TWordTextSource source;
    source.bytes = &bytes;
    source.verseLength = static_cast<int32_t>(bytes.size());
    source.wordEnds = &ends;
    source.wordCodes = codes.empty() ? nullptr : &codes;
    source.script = script;
    source.utf8 = utf8;
    source.styles = runs.empty() ? nullptr : &runs;
    source.runCount = static_cast<int32_t>(runs.size());
    std::string word;
    bool trimmed = false;
    ExtractWordText(source, n, word, trimmed);
    if (trimmedOut != nullptr) *trimmedOut = trimmed;
    return word;
  }
};

TEST(WordTextTest, WordsComeFromTheirEndsWithPunctuationTrimmed) {
  TVerse verse{"In the beginning, \xD2God\xD3 made", {2, 6, 17, 24, 29}};
  bool trimmed = true;
  EXPECT_EQ(verse.Word(1, &trimmed), "In");
  EXPECT_FALSE(trimmed);
  EXPECT_EQ(verse.Word(2), "the");
  EXPECT_EQ(verse.Word(3, &trimmed), "beginning");
  EXPECT_TRUE(trimmed);  // the comma went
  EXPECT_EQ(verse.Word(4, &trimmed), "God");  // the curly quotes went
  EXPECT_TRUE(trimmed);
  EXPECT_EQ(verse.Word(5), "made");
}

TEST(WordTextTest, EmptyBoundsFallBackToThePreviousWord) {
  TVerse verse{"In the", {2, 2, 6}};
  EXPECT_EQ(verse.Word(2), "In");
}

TEST(WordTextTest, EndCodeBeforeTheWordStepsBack) {
  TVerse verse{"In the end", {2, 6, 10}, {11, 32767, 12}};
  EXPECT_EQ(verse.Word(3), "the");
  TVerse wide{"In the end", {2, 6, 10}, {11, -1, 12}};
  EXPECT_EQ(wide.Word(3), "end");  // narrow codes: -1 is no end code there
}

TEST(WordTextTest, DashesSeparateOutsideGreekAndHebrew) {
  for (int16_t script : {1, 2, 3, 4}) {
    EXPECT_EQ(IsWordSeparator(208, script), script != 2 && script != 3) << script;
    EXPECT_EQ(IsWordSeparator(209, script), script != 2 && script != 3) << script;
  }
  for (uint8_t sep : {9, 13, 32, 33, 34, 39, 44, 45, 46, 63, 202, 210, 211, 212}) EXPECT_TRUE(IsWordSeparator(sep, 2));
  EXPECT_FALSE(IsWordSeparator('a', 1));
}

TEST(WordTextTest, SuperscriptRunsAreKeptOutOfTheWord) {
  // A superscript inside the word cuts it there.
  TVerse inside{"abc12 def", {5, 9}, {}, {{0, 0, 0}, {3, 0, 1}, {5, 0, 0}}};
  EXPECT_EQ(inside.Word(1), "abc");
  // One that covers the word's start moves the start past it.
  TVerse covering{"ab 12cd ef", {2, 7, 10}, {}, {{0, 0, 0}, {2, 0, 1}, {5, 0, 0}}};
  EXPECT_EQ(covering.Word(2), "cd");
  // A note-font run counts like a superscript.
  TVerse note{"abc12 def", {5, 9}, {}, {{0, 0, 0}, {3, 4, 0}, {5, 0, 0}}};
  EXPECT_EQ(note.Word(1), "abc");
}

TEST(WordTextTest, DamagedEndsStayInsideTheVerse) {
  TVerse verse{"In the", {2, 400, -9}};
  EXPECT_EQ(verse.Word(2), "the");
  // Ends past the verse or below zero are clipped to it, never read beyond.
  EXPECT_EQ(verse.Word(3), "the");
  EXPECT_EQ(verse.Word(9), "");
}

// ---- verses read from a text module ----

// A display entry whose word ends are the byte ends of its blank-separated
// words (punctuation stays with its word, as the texts store it).
TTextDisplayEntry Entry(const std::string& text, std::vector<TTextStyleRun> styles = {}) {
  TTextDisplayEntry entry{text, {}, std::move(styles)};
  for (size_t at = 0; at <= text.size(); ++at)
    if (at == text.size() || text[at] == ' ')
      if (at > 0 && text[at - 1] != ' ') entry.wordEnds.push_back(static_cast<int16_t>(at));
  return entry;
}

// The bytes, word ends and style runs of a text's verses as the display
// list gives them.
class WordTextOfVersesTest : public ::testing::Test {
 protected:
  void Open(int32_t language, const std::vector<TTextDisplayEntry>& entries) {
    TTextModuleSpec spec;
    spec.language = language;
    spec.unicode = true;
    spec.moduleName = "UTXT";
    spec.entries = entries;
    while (spec.entries.size() < 3) spec.entries.push_back({"", {}, {}});
    const std::string path = fTemp.Path() + "UTXT.qvt";
    ASSERT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = true;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
    ASSERT_NE(fText, nullptr);
    ASSERT_TRUE(fText->fUnicode);
  }
  void ReadVerse(int32_t entry) {
    TDisplayList& list = *fText->fDisplayList;
    bool err = false;
    TCharArray chars;
    int32_t length = 0;
    list.ReadEntryText(entry - 32766, chars, err, length);
    fBytes = chars.GetStr(0, length);
    TIntArray* positions = nullptr;
    int32_t count = 0;
    list.ReadEntryBytes(positions, entry, err, count);
    ASSERT_NE(positions, nullptr);
    fEnds.assign(positions->begin(), positions->end());
    delete positions;
    THelpStyleArray styles;
    list.ReadEntryStyles(styles, entry - 32766, err, false, count);
    fRuns.clear();
    for (int32_t n = 1; n <= styles.GetCount(); ++n) {
      THelpStyleRec rec;
      styles.GetRecord(n, rec);
      fRuns.push_back({rec.startChar, static_cast<int16_t>(rec.fontCode), static_cast<int16_t>(rec.superScript)});
    }
    ASSERT_FALSE(err);
  }
  std::string Word(int32_t n, int16_t script, bool joined = false, bool* trimmed = nullptr) {
    TWordTextSource source;
    source.bytes = &fBytes;
    source.verseLength = static_cast<int32_t>(fBytes.size());
    source.wordEnds = &fEnds;
    source.script = script;
    source.utf8 = fText->fUnicode;
    source.joined = joined;
    source.styles = &fRuns;
    source.runCount = static_cast<int32_t>(fRuns.size());
    std::string word;
    bool cut = false;
    ExtractWordText(source, n, word, cut);
    if (trimmed != nullptr) *trimmed = cut;
    return word;
  }
  struct TWordCase {
    int32_t n;
    const char* word;
    bool trimmed;
  };
  void ExpectWords(int16_t script, const std::vector<TWordCase>& cases, bool joined = false) {
    for (const TWordCase& c : cases) {
      SCOPED_TRACE(c.n);
      bool trimmed = !c.trimmed;
      EXPECT_EQ(Word(c.n, script, joined, &trimmed), c.word);
      EXPECT_EQ(trimmed, c.trimmed);
    }
  }

  TTempPathOverride fTemp;
  std::unique_ptr<TVersion> fText;
  std::string fBytes;
  std::vector<int32_t> fEnds;
  std::vector<TWordStyleRun> fRuns;
};

TEST_F(WordTextOfVersesTest, GreekWordsKeepEveryCharacter) {
  Open(2, {Entry("\xE1\xBC\x98\xCE\xBD \xE1\xBC\x80\xCF\x81\xCF\x87\xE1\xBF\x87 "
                 "\xE1\xBC\xA6\xCE\xBD \xE1\xBD\x81 \xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82, "
                 "\xCE\xBA\xCE\xB1\xE1\xBD\xB6 \xE2\x80\x9C\xCE\xB8\xCE\xB5\xCF\x8C\xCF\x82\xE2\x80\x9D.")});
  ReadVerse(0);
  ASSERT_EQ(fEnds.size(), 7u);
  ExpectWords(2, {{1, "\xE1\xBC\x98\xCE\xBD", false},                          // En
                  {2, "\xE1\xBC\x80\xCF\x81\xCF\x87\xE1\xBF\x87", false},  // arche, last letter kept
                  {5, "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82", true},   // logos, its comma trimmed
                  {6, "\xCE\xBA\xCE\xB1\xE1\xBD\xB6", false},
                  {7, "\xCE\xB8\xCE\xB5\xCF\x8C\xCF\x82", true},             // curly quotes and stop go
                  {8, "", false}});
}

TEST_F(WordTextOfVersesTest, LettersWhoseLeadByteIsAMacRomanMarkStayWhole) {
  // Kazakh: the lead bytes of the first letters of both words (D0, D2) are
  // a dash and a curly quote in MacRoman. A superscript verse number "1"
  // is glued to the first word.
  const std::string first = "\xD0\x91\xD0\xB0\xD1\x81\xD1\x82\xD0\xB0\xD0\xBF\xD2\x9B\xD1\x8B\xD0\xB4\xD0\xB0";
  const std::string god = "\xD2\x9A\xD2\xB1\xD0\xB4\xD0\xB0\xD0\xB9";
  Open(1, {Entry("1" + first + " " + god, {{0, 0, 1, 0}, {1, 0, 0, 0}}), Entry(first + " " + god + ";")});
  ReadVerse(0);
  ASSERT_EQ(fRuns.size(), 2u);
  ExpectWords(1, {{1, first.c_str(), false}, {2, god.c_str(), false}});
  ReadVerse(1);
  ExpectWords(1, {{1, first.c_str(), false}, {2, god.c_str(), true}});
}

TEST_F(WordTextOfVersesTest, ChineseWordsEndAtTheirOwnEnds) {
  // Gen 1:1 in four words: "In the beginning," "God" "created" "heaven and earth."
  Open(1, {{"\xE8\xB5\xB7\xE5\x88\x9D\xEF\xBC\x8C\xE7\xA5\x9E\xE5\x89\xB5\xE9\x80\xA0"
            "\xE5\xA4\xA9\xE5\x9C\xB0\xE3\x80\x82",
            {9, 12, 18, 27},
            {}}});
  ReadVerse(0);
  for (bool joined : {false, true}) {
    SCOPED_TRACE(joined);
    ExpectWords(joined ? 4 : 1,
                {{1, "\xE8\xB5\xB7\xE5\x88\x9D", true},  // the full-width comma is trimmed
                 {2, "\xE7\xA5\x9E", false},
                 {3, "\xE5\x89\xB5\xE9\x80\xA0", false},  // not running into the next word
                 {4, "\xE5\xA4\xA9\xE5\x9C\xB0", true}},  // the ideographic full stop is trimmed
                joined);
  }
}

TEST_F(WordTextOfVersesTest, WordEndsInsideAWordNeverSplitACharacter) {
  // The first end falls inside the second letter of "En", the second inside
  // the last letter of "arche": the words come out whole.
  Open(2, {{"\xE1\xBC\x98\xCE\xBD \xE1\xBC\x80\xCF\x81\xCF\x87\xE1\xBF\x87", {4, 14}, {}}});
  ReadVerse(0);
  ExpectWords(2, {{1, "\xE1\xBC\x98\xCE\xBD", false},
                  {2, "\xE1\xBC\x80\xCF\x81\xCF\x87\xE1\xBF\x87", false}});
}

}  // namespace
