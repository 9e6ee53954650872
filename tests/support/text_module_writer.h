#pragma once
// A small new-layout Bible text for tests: two books (Genesis 3 + 2 verses,
// Exodus 4), the word parts asked for and a display list whose entries carry
// their text, word ends and style runs.

#include <cstdint>
#include <string>
#include <vector>

#include "support/module_writer.h"

struct TTextStyleRun {
  int16_t startChar = 0;
  int16_t fontCode = 0;
  int16_t superScript = 0;
  uint8_t face = 0;
  bool smallCaps = false;
};

struct TTextDisplayEntry {
  std::string text;
  std::vector<int16_t> wordEnds;  // stored as written
  std::vector<TTextStyleRun> styles;
};

struct TTextModuleSpec {
  int32_t language = 1;
  int32_t corpus = 1;
  std::string moduleName = "KJVT";
  bool tagged = false;
  bool unicode = false;
  // Part 1: the text words and one code per word, verse by verse.
  std::vector<std::string> textWords = {"beginning", "god", "in"};
  std::vector<int32_t> verseStarts = {0, 3, 5};
  std::vector<int32_t> codes = {3, 1, 2, 1, 2, 3};
  // Part 2 (tags or key numbers) and part 3 (lexical forms) when not empty;
  // their codes run parallel to the text codes.
  std::vector<std::string> tags;
  std::vector<int32_t> tagCodes;
  std::vector<std::string> lexicalForms;
  std::vector<int32_t> lexicalCodes;
  // All key numbers, then the Greek and the Hebrew dictionary words (a
  // key-numbered text when not empty).
  std::vector<std::string> keys, greekKeyWords, hebrewKeyWords;
  // The Latin forms of those dictionary words, entry n beside key n.
  std::vector<std::string> combinedKeyWords;
  std::vector<TTextDisplayEntry> entries;
  // Old layout only: 16-bit word codes in the text list and its streams.
  bool narrowCodes = false;
  // New layout: the verses per chapter of the two books, and per text word
  // (part 1) the 1-based verses its word index lists (empty: none stored).
  std::vector<std::vector<int32_t>> chapterVerses = {{3, 2}, {4}};
  // New layout: one name and abbreviation per book of chapterVerses.
  std::vector<std::string> bookNames = {"Genesis", "Exodus"};
  std::vector<std::string> bookAbbrevs = {"Gen", "Exod"};
  // New layout: the special words (punctuation and marks; none: a Latin
  // text's paragraph mark is special word 2).
  std::vector<std::string> specialWords;
  // New layout: a sentence table (one sentence a verse), which a text needs
  // for its paragraph mark.
  bool sentenceTable = false;
  std::vector<std::vector<int32_t>> wordVerses;
  // The same for the lexical forms (part 3).
  std::vector<std::vector<int32_t>> lexicalWordVerses;
  // The same for the tags or key numbers (part 2).
  std::vector<std::vector<int32_t>> tagWordVerses;
  // The versification block of the books (empty: canonical books 1, 2, …
  // in order, without match tables).
  std::vector<TBookMatchSpec> bookMatches;
};

TModuleWriter WriteTextModule(const TTextModuleSpec& spec);

// One book ("Genesis") of verseCount verses in chapters of chapterLength
// (the last one shorter), every verse stored as the same display text and
// one word.
TTextModuleSpec MakeLongTextSpec(int32_t verseCount, int32_t chapterLength, const std::string& verseText);

// Every verse of the writers' nine (Genesis 1: 3, Genesis 2: 2, Exodus 1: 4)
// holding the one word.
TTextModuleSpec MakeOneWordTextSpec(const std::string& word);

// The same text in the old layout: 32-byte book names, two 8-byte
// abbreviation arrays (or what the given flags ask for), the oldest
// verse-match format, the word lists before the text list, and a display
// list without style runs. flags are added to the ones the text's fields imply;
// the writer follows those that change the layout (plain book names, long
// abbreviations, stored match tables, alternative names, extra header
// values).
TModuleWriter WriteOldLayoutTextModule(const TTextModuleSpec& spec, int32_t flags = 0);
