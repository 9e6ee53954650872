#pragma once
// Text modules for concordance tests, written by the module writer and read
// through the program's own module code: verses given as plain text, each
// blank-separated word a text word without the brackets and punctuation
// around it ("{...}" marks small capitals, as the fake concordance source
// reads them; "<...>" a sub-text in a font of its own, holding no words).

#include <cstdint>
#include <string>
#include <vector>

#include "support/text_module_writer.h"

struct TConcordModuleVerses {
  int32_t language = 1;
  int32_t corpus = 1;
  std::string moduleName = "CONC";
  std::vector<std::vector<int32_t>> chapterVerses;
  std::vector<std::string> bookNames;
  std::vector<std::string> bookAbbrevs;
  std::vector<std::string> verses;
  // Each word's lexical form is its own spelling (a tagged text).
  bool tagged = false;
  // A key-numbered text when not empty: per word in reading order, its key
  // text in the key list ("" no key, code 0), and its second code (the
  // lexical stream, empty: none).
  std::vector<std::string> keyTags;
  std::vector<int32_t> secondCodes;
};

// The text's word list (in the language's letter order), one code a word,
// the word index, and display entries with word ends and style runs.
TTextModuleSpec MakeConcordModuleSpec(const TConcordModuleVerses& verses);

// A Greek text of the corpus: Matthew 1:1-2 and Mark 1:1. Matthew 1:2 and
// Mark 1:1 open with the word "arch"; "logos" stands in the middle of
// Matthew 1:1 and at the end of Matthew 1:2.
TTextModuleSpec ConcordGreekSpec(int32_t corpus);

// An English text (Genesis 1:1-3) with "Lord" in small capitals in verses
// 1 and 3 and in plain letters in verse 2.
TTextModuleSpec ConcordLordSpec();

// A key-numbered English text (Genesis 1:1-3): "Word" keyed "G3056" in
// every verse, "beginning" "G0746", "spake" a subjunctive "G2980,SUB", the
// article without a key, and in verse 3 with a second code.
TTextModuleSpec ConcordKeyNumberedSpec();

// A tagged Greek text outside the corpora (Matthew 1:1-2) whose verses are
// written over lines: "biblos genesews / iesou cristou uiou / dauid uiou
// abraam" and "arch egennhsen / / [ton isaak] de". A manuscript transcription
// under a name the maker gives those.
TTextModuleSpec ConcordManuscriptSpec(const std::string& moduleName);
