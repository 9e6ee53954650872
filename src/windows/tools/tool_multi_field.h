#pragma once
// TToolMultiField: the extra entry rows of a tool window, rows 1..4, each
// with its text, the language and field of the tool it searches and the
// connective that joins it to the rows above (1..3, entries of list 10812).
// The window's condition count always equals the row count.

#include <cstdint>
#include <memory>

#include "foundation/obj.h"

class THelpsMainDoc;
class THelpsRefList;
class TUserText;

class TToolMultiField : public TObj {
 public:
  explicit TToolMultiField(THelpsMainDoc* owner);
  ~TToolMultiField() override;
  std::string ClassName() const override { return "TToolMultiField"; }

  // A new row below the last; nothing at four rows. withControls makes its
  // box, popups and remove button in the window's view.
  void AddRow(bool withControls);
  // Removes row n (1..count); the rows below move up with their texts,
  // fields and connectives.
  void RemoveRow(int16_t n, bool withControls);
  // The active row 0; the last row that holds text (0 with mainOnly).
  void PrepareWalk(bool mainOnly);

  // Row n's text, field, language and connective (n in 1..count).
  TUserText* Text(int16_t n) const;
  int16_t Field(int16_t n) const;
  int16_t Language(int16_t n) const;
  int16_t Connective(int16_t n) const;
  // The row whose text this is, 0 for none.
  int16_t RowOfText(const TUserText* text) const;

  THelpsMainDoc* fOwner = nullptr;
  int16_t fCount = 0;
  int16_t fActiveRow = 0;
  int16_t fLastRow = 0;
  int16_t fSearchFieldIndex = 0;
  int16_t fSearchFieldCount = 0;
  std::unique_ptr<THelpsRefList> fRowHits;
  std::unique_ptr<THelpsRefList> fResultHits;
  std::unique_ptr<TUserText> fTexts[4];
  int16_t fLanguages[4] = {};
  int16_t fConnectives[4] = {};
  int16_t fFields[4] = {};
  bool fAllFields = false;
  bool fFirstFieldResult = false;
  bool fSoftRow = false;
};
