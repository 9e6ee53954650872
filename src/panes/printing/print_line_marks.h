#pragma once
// What is drawn behind a printed line of a column: the highlights of the
// units on it and, when the window compares texts, the marks of the words in
// which each unit differs from the compared pane's text. Only the printing
// files include this.

#include <cstdint>
#include <map>
#include <string>

#include "highlights/marks/diff_marks.h"

class TProtoPane;
class TRender;
class TSearchPrintRec;

struct TPrintLineMarks {
  bool hilites = false;
  bool toolHilites = false;  // paragraph highlights; else the verse highlights of the module
  bool hideWords = false;
  bool hideVerses = false;
  std::string moduleName;
  TProtoPane* partner = nullptr;
  // The column text, for the blanks the compare marks leave out.
  std::string text;
  // The differences of each unit of the block, worked out once.
  std::map<int32_t, TDiffHiliteArray> differences;
  bool Any() const { return hilites || partner != nullptr; }
};
