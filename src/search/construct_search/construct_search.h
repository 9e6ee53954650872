#pragma once
// A construct window run as a search: the checks of its columns and links,
// the language it needs of the searched text, its place items and the tree
// of parse units a search tab evaluates. The window itself (TParseGramDoc)
// only gathers what it searches for and shows the errors found here.

#include <cstdint>
#include <memory>
#include <string>

class TColumnList;
class TElements;
class TGramDoc;
class TGramObject;
class TParseUnit;
class TSearchDocument;
class TVersion;
struct TSearchRun;

// What a construct is searched against.
struct TConstructTarget {
  TSearchDocument* fDoc = nullptr;
  TVersion* fText = nullptr;
  TSearchRun* fRun = nullptr;
  // The text's language code and whether it carries tagged data.
  int16_t fTextLanguage = 1;
  bool fTextTagged = false;
  // The text holds a second tagging (needed by 302 word items of plain constructs).
  bool fSecondTagging = false;
  // The text's syntax-database kind (3 and 4 are the newer kinds; anything else the first).
  int16_t fTextSyntaxKind = 0;
  int32_t fSearchType = 2;
  // The text's type-3 flag: several 301 items in a column are allowed with search type 3.
  bool fType3Flag = false;
  std::string fTextName;
  // The searching tab's option mode; inner constructs and 516 items raise it to 2.
  int16_t fOptionMode = 0;
  // The Hebrew syntax-database choice of the construct being built, carried
  // with the run instead of through the settings (-1: none).
  int16_t fHebrewSyntaxChoice = -1;
};

// The error that stopped a construct: a code of list 7002 (checks), 7000
// (language and item texts) or 7500 (place items), the item that caused it
// and, for texts, the character range in the item's text.
struct TConstructError {
  int16_t fList = 0;
  int16_t fCode = 0;
  int16_t fDetail = 0;
  TGramObject* fItem = nullptr;
  std::string fInsert;
  // A second insert: the construct window's name when its syntax database
  // does not suit the text (the first names the search tab).
  std::string fInsert2;
  int32_t fStart = 0;
  int32_t fEnd = 0;
  // The reader's number: for a word not found, the nearest word's place.
  int32_t fValue = 0;
  // A clause's own text that does not read fails without an alert.
  bool fSilent = false;
  bool Failed() const { return fCode != 0; }
};

inline constexpr int16_t kConstructCheckList = 7002;
inline constexpr int16_t kConstructTextList = 7000;
inline constexpr int16_t kPlaceItemList = 7500;
inline constexpr int16_t kMaxConstructColumns = 15;

// The language all word items agree on: the kind for Greek and Hebrew
// constructs; for plain ones the word items' common language, 0 when two differ.
int16_t GetConstructLanguage(TGramDoc* gram);

// 0 when the text suits a construct of that kind and language, else the
// code of list 7000: 94 mixed languages, 78 another language, 93 no tagged data.
int16_t CheckConstructLanguage(int16_t language, int16_t gramKind, const TConstructTarget& target);

// The checks of a construct or of a clause's inner construct (inner set)
// before it is built. usedColumns: the number of the last column that holds
// items. False with err set at the first failure.
bool CheckConstruct(TGramDoc* gram, TElements* columns, TColumnList* links, bool inner,
                    TConstructTarget& target, int16_t& usedColumns, TConstructError& err);

// Reads a place item's text: a position, or a range of two joined by an en
// dash (or '-'). Negative positions count from the unit's end. 0 when read,
// else the code of list 7500 (18 bad character, 19 empty or 0, 20 range in
// the wrong order, 34 a part too long) with the failing part's range.
int16_t ReadPlaceRange(const std::string& text, int32_t& from, int32_t& to, int32_t& errStart, int32_t& errEnd);

// The tree of the whole construct for the target: the construct read in
// order, or with both directions an OR of it read forward and reversed.
// Nil with err set when a check, an item or a link fails.
std::unique_ptr<TParseUnit> BuildConstructTree(TGramDoc* gram, TConstructTarget& target, TConstructError& err);
