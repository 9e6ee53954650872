#pragma once
// The stored arrays of one verse of a text, read together so the word-text,
// interlinear and instant-detail code can share them: word codes of the main
// stream and of the tag and lexical-form streams, the word ends, the verse's
// bytes and its style runs.

#include <cstdint>
#include <string>
#include <vector>

#include "modules/wordmaps/word_text.h"

class TGloss;
class TVersion;

struct TVerseWordInfo {
  int32_t verse = 0;      // 0: nothing read yet
  int32_t wordCount = 0;  // codes of the main stream
  int32_t tagCount = 0;
  int32_t lexicalCount = 0;
  int32_t textLength = 0;
  int32_t styleRunCount = 0;
  int32_t letterC = 0;  // the text word list's place of "c"
  TVersion* text = nullptr;  // not owned
  std::vector<int32_t> codes;
  std::vector<int32_t> tagCodes;      // the main codes again when the text has no tags
  std::vector<int32_t> lexicalCodes;  // likewise without lexical forms
  std::vector<int32_t> wordEnds;      // entry n: 1-based end of word n
  std::string bytes;
  std::vector<TWordStyleRun> styles;
  TGloss* gloss = nullptr;  // the text's, not owned
  std::string textName;
};

// Clears the record (the arrays are always there; create is kept for the
// callers that ask for them explicitly).
void InitWordInfoRec(TVerseWordInfo& info, bool create);
// Reads every array of the verse; false at the first read error (what was
// read stays).
bool FillWordInfoRec(int32_t verse, TVersion* text, TVerseWordInfo& info);
void FreeWordInfoRec(TVerseWordInfo& info);

// The verse's words in the text's list of the kind (0 words, 1 tags, 2
// lexical forms), read through the record's stream of that kind; entry i
// for word i + 1, empty for special codes.
std::vector<std::string> WordInfoWords(const TVerseWordInfo& info, int32_t kind);
