#pragma once
// The table-of-contents popover of a search tab as a document: its grid
// model by level (books, chapters of the chosen book, verses of the chosen
// chapter), the title and header buttons, the cells' places, scrolling,
// presses and the choice that moves the tab to the nearest hit. The window
// that shows it (a pop-up on the toolkit side) draws what this says and
// passes the mouse here.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "search/tab/toc_popover.h"

class TProtoVersion;
class TSearchDoc;
class TVersionGoto;

// Items of the popover.
inline constexpr int16_t kTocBackItem = 1;
inline constexpr int16_t kTocGoToItem = 2;
inline constexpr int16_t kTocScrollItem = 1000;
// The string lists of its texts: button titles and section headers.
inline constexpr int16_t kTocButtonTitleList = 8313;
inline constexpr int16_t kTocSectionTitleList = 400;
inline constexpr int16_t kTocFirstSectionIndex = 248;
inline constexpr int16_t kTocSecondSectionIndex = 249;
// The press timer the view starts while a cell is held.
inline constexpr int32_t kTocPressTimer = 22;
inline constexpr const char* kTocLabelFont = "LatoPS-400/FMT";

// A cell's place in grid coordinates (the header strip's 26 included).
struct TTocCell {
  int32_t number = 0;  // 1-based cell number of the model
  float left = 0, top = 0, right = 0, bottom = 0;
};

// A section header line (grid style with two sections).
struct TTocSectionHeader {
  float top = 0;  // the line's place, grid coordinates
  int16_t titleIndex = 0;
};

class TSearchTableOfContentsPopover : public TObj {
 public:
  // doc may be nil (the popover then goes nowhere); startVerse is the tab's
  // current reference; gridStyle is false for "searchtocstyle" 2.
  TSearchTableOfContentsPopover(TSearchDoc* doc, const TProtoVersion* text, int16_t startVerse, bool gridStyle);
  ~TSearchTableOfContentsPopover() override;
  std::string ClassName() const override { return "TSearchTableOfContentsPopover"; }
  int16_t GetDocKind() const { return kTocDocKind; }

  int32_t Level() const;
  const TVersionGoto& Grid() const { return *fGrid; }
  // The label size of the grid's cells: 18 in the grid style, 12 in rows.
  float LabelSize() const { return fGridStyle ? 18 : 12; }

  // ---- header ----
  void SetTitle();
  bool HeaderButtonsShown() const;
  // Item 1's text: the module's name (chapters) or the book's (verses).
  std::string BackButtonText() const;
  // The titles' string indexes (list 8313) of items 1 and 2 at this level.
  int16_t BackButtonTitleIndex() const;
  int16_t GoToButtonTitleIndex() const;
  void DoItemHit(int16_t item);

  // ---- size and place ----
  // Places the popover for the button's centre within the tab's window
  // (screen coordinates); the widths are those of the wider header button
  // and of the title in 12-point type.
  TTocPlacement SizeAndPlace(int32_t buttonH, int32_t buttonV, const TTocRect& window, float widestButton,
                             float titleWidth);
  // The cells' places for the grid's width (the view's width less a shown
  // scroll bar); made on the first drawing after each rebuild.
  void LayoutCells(float width);
  bool CellsValid() const { return fCellsValid; }
  const std::vector<TTocCell>& Cells() const { return fCells; }
  const std::vector<TTocSectionHeader>& SectionHeaders() const { return fSections; }
  // The cell under a point of the view (0: none); the scroll offset counts.
  int32_t CellAt(float h, float v) const;
  bool IsCurrentCell(int32_t cell) const;
  std::u16string CellLabel(int32_t cell) const;

  // ---- scrolling (item 1000) ----
  // While the thumb is dragged the value is the offset; else delta is added,
  // 15 times for the arrows. True when the offset changed.
  bool Scroll(int32_t value, bool dragging, bool arrows);
  void SetScrollMax(int32_t value) { fScrollMax = value; }

  // ---- the mouse ----
  // A press on a cell holds it; true when the press timer should run.
  bool MouseDown(float h, float v);
  // Moving more than 3 units away lets the cell go; true when it did.
  bool MouseTrack(float h, float v);
  void MouseUp(float h, float v);
  void Click(float h, float v);
  // Return: the held cell is chosen and the popover goes to its place.
  void DefaultAction();
  int32_t PressedCell() const { return fPress.Cell(); }

  // ---- choosing ----
  void ChooseCell(int32_t cell, bool goAlways);
  void Rebuild(int32_t level);
  // The verse of the chosen book, chapter and verse (a heading verse counts
  // as verse 0); then the tab moves to the nearest listed one and the
  // popover closes.
  int16_t ChosenVerse() const;
  void GoToChosen();
  void Close();
  // The tab is going: the popover forgets it and closes.
  void DetachFromTab();
  bool IsClosed() const { return fClosed; }

  // The toolkit side's part: redraw, and the window going after Close.
  std::function<void()> fInvalidate;
  std::function<void()> fOnClose;
  // After a rebuild at another level: the window is sized and placed again.
  std::function<void()> fOnRebuilt;

  TSearchDoc* fSearchDoc = nullptr;
  std::unique_ptr<TSearchGotoDelegate> fDelegate;
  std::unique_ptr<TVersionGoto> fGrid;
  int32_t fScrollOffset = 0;
  int32_t fContentHeight = 0;
  float fCellSpacing = 0;
  int32_t fScrollMax = 0;
  std::u16string fTitle;
  bool fGridStyle = true;

 private:
  void Invalidate();
  const TProtoVersion* fText = nullptr;
  int16_t fStartVerse = 0;
  int32_t fChosenVerse = 0;  // cell number at the verse level, 0 none
  float fLaidOutWidth = -1;
  std::vector<TTocCell> fCells;
  std::vector<TTocSectionHeader> fSections;
  bool fCellsValid = false;
  TTocPress fPress;
  bool fClosed = false;
};

// Opens the popover of a search tab from its table-of-contents button; the
// toolkit side installs the opener (nil: nothing opens).
using TOpenTocPopoverHook = void (*)(TSearchDoc* doc);
extern TOpenTocPopoverHook gOpenTocPopoverHook;
void OpenSearchTableOfContents(TSearchDoc* doc);
