#include "modules/wordmaps/word_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
