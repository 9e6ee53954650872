#pragma once
// The instant details of a word object of a diagram under the mouse.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TDictionary;
class TSingleVerse;

class TObjectList;

// A word as the details show it: blanks set for its writing direction, the
// gloss already translated.
struct TDiagramWord {
  int16_t language = 0;
  bool unicode = false;
  std::u16string gloss;
  std::string parsing;
  std::string lemma;
  std::string text;
};

// Fills the details from a word; installed by the tag parse manager's side
// (without it only the update flag and the cleared fragment are given).
using TFillDiagramWordDetails = void (*)(const TDiagramWord& word, TDictionary* details, TSingleVerse* fragment);
extern TFillDiagramWordDetails gFillDiagramWordDetails;

// The word for a text object's fields (right-to-left scripts get their
// blanks in front, a legacy lemma is reversed byte for byte).
TDiagramWord DiagramWordOf(int16_t language, bool unicode, const std::string& text, const std::string& lemma,
                           const std::string& parsing, const std::string& gloss);

// Shows the details of the word object with a parsing under the point
// (first list, then second); the word shown last is not shown again.
void ShowTextObjectDetails(int32_t verticalOffset, TObjectList& first, TObjectList& second, TDictionary* details,
                           TSingleVerse* fragment, Point p);

