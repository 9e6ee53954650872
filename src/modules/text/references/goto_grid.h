#pragma once
// The model of the grid from which the user picks a book, then a chapter,
// then a verse of a text: how many cells there are, what each says, which
// is the current position, how wide the cells are and how tall the grid
// becomes for a width, and at which font size the labels fit. The search tab
// draws it and handles its clicks.

#include <cstdint>
#include <string>

#include "foundation/obj.h"

class TProtoVersion;

// How the owner limits the grid; the base answers 0 to everything.
class TProtoVersionGotoDelegate : public TObj {
 public:
  // The height limit of the grid, 0 for none.
  virtual float GetMaxHeight() { return 0; }
  virtual float GetHeaderHeight() { return 0; }
  // Row height of the list layout.
  virtual float GetCellHeight() { return 0; }
  std::string ClassName() const override { return "TProtoVersionGotoDelegate"; }
};

// Modes of the grid.
constexpr int32_t kGotoBooks = 0;
constexpr int32_t kGotoChapters = 1;
constexpr int32_t kGotoVerses = 2;

class TVersionGoto : public TObj {
 public:
  TVersionGoto(const TProtoVersion* module, bool gridLayout, const std::string& fontName,
               int32_t chapter, int32_t book, int16_t currentVerse, float fontSize,
               float targetCellWidth, float minCellWidth, int32_t mode,
               TProtoVersionGotoDelegate* delegate);
  std::string ClassName() const override { return "TVersionGoto"; }

  void Prepare();
  // A grid of another mode takes over the measurements of the one it replaces.
  void SetCachedWidths(float fittedWidth, float plainWidth, float fittedFontSize);

  int32_t GetItemCount() const;
  // Label of cell n (1-based); zeroBased when the chapter's verses start at 0.
  void GetItemLabel(int32_t n, std::string& text, bool& zeroBased) const;
  // index from 0 within the section (0 the first, 1 the second).
  void GetCellLabel(int32_t index, int32_t section, std::u16string& text) const;
  // The full name of the place of cell n (1-based), for the heading line.
  void GetHeaderText(int32_t n, std::u16string& text) const;
  bool IsCurrentCell(int32_t index, int32_t section, bool zeroBased) const;
  // The cell number (1-based) of an index within a section.
  int32_t CellNumber(int32_t index, int32_t section) const;

  float GetCellWidth(bool plain, float availableWidth);
  float ComputeCellWidth(bool fitFont, float availableWidth);
  float GetGridSize(float width, bool plain);
  float FitFontSize(float& neededWidth, float availableWidth);

  // Width of a label at a font size; the program measures with its renderer.
  virtual float MeasureLabel(const std::u16string& label, float fontSize) const;

  int32_t fMode = kGotoBooks;
  int16_t fCurrentVerse = 0;
  int32_t fBook = 0;
  int32_t fChapter = 0;
  int32_t fReserved = 0;
  int32_t fFirstSectionSize = 0;
  float fFittedCellWidth = -1;
  float fPlainCellWidth = -1;
  float fFittedFontSize = -1;
  float fTargetCellWidth = 45;
  float fMinCellWidth = 35;
  float fFontSize = 0;
  const TProtoVersion* fModule = nullptr;
  TProtoVersionGotoDelegate* fDelegate = nullptr;
  std::string fFontName;
  bool fCurrentValid = false;
  bool fTwoSections = false;
  bool fGridLayout = true;

 private:
  bool HasChapterTitles() const;
  bool ChapterStartsAtZero(int32_t book, int32_t chapter) const;
  int32_t RowCount(int32_t columns) const;
  float HeaderHeight() const { return fDelegate != nullptr ? fDelegate->GetHeaderHeight() : 0; }

  int32_t fCurrentBook = 0;
  int32_t fCurrentChapter = 0;
  int32_t fCurrentVerseNumber = 0;
  float fNeededWidth = 0;
};
