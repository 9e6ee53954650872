#include "search/tab/toc_popover_doc.h"

#include <algorithm>
#include <cmath>

#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "framework/records/tutorial_events.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/references/goto_grid.h"
#include "modules/text/verse_table.h"
#include "panes/core/proto_pane.h"
#include "panes/navigation/goto_info.h"
#include "search/tab/search_doc.h"

TOpenTocPopoverHook gOpenTocPopoverHook = nullptr;

void OpenSearchTableOfContents(TSearchDoc* doc) {
  if (doc != nullptr && gOpenTocPopoverHook != nullptr) gOpenTocPopoverHook(doc);
}

namespace {

constexpr float kTargetCellSize = 45;
constexpr float kMinCellSize = 35;
constexpr int32_t kArrowStep = 15;

bool ChapterStartsAtZero(const TProtoVersion* text, int32_t book, int32_t chapter) {
  if (text == nullptr || text->fVsTable == nullptr) return false;
  int32_t absChapter = 0;
  text->fVsTable->FindAbsChapter(book, chapter, 0, absChapter);
  return text->fVsTable->ChapterStartsAtZero(absChapter);
}

}  // namespace

TSearchTableOfContentsPopover::TSearchTableOfContentsPopover(TSearchDoc* doc, const TProtoVersion* text,
                                                             int16_t startVerse, bool gridStyle)
    : fSearchDoc(doc),
      fDelegate(std::make_unique<TSearchGotoDelegate>()),
      fGridStyle(gridStyle),
      fText(text),
      fStartVerse(startVerse) {
  fGrid = std::make_unique<TVersionGoto>(text, gridStyle, kTocLabelFont, 0, 0, startVerse, LabelSize(),
                                         kTargetCellSize, kMinCellSize, kGotoBooks, fDelegate.get());
  fGrid->Prepare();
  SetTitle();
}

TSearchTableOfContentsPopover::~TSearchTableOfContentsPopover() = default;

int32_t TSearchTableOfContentsPopover::Level() const { return fGrid->fMode; }

void TSearchTableOfContentsPopover::Invalidate() {
  if (fInvalidate) fInvalidate();
}

// ---- header ----

void TSearchTableOfContentsPopover::SetTitle() {
  std::string title;
  switch (Level()) {
    case kGotoChapters:
      fText->GetBookName(fGrid->fBook, title);
      break;
    case kGotoVerses: {
      // The grid's heading of the chapter: "Psalm 23", or the chapter's own name.
      std::u16string heading;
      fGrid->GetHeaderText(0, heading);
      const size_t colon = heading.rfind(u':');
      fTitle = colon == std::u16string::npos ? heading : heading.substr(0, colon);
      return;
    }
    default:
      title = !fText->fLongName.empty() ? fText->fLongName : fText->GetModuleName();
      break;
  }
  fTitle = MacRomanToUStr(title);
}

bool TSearchTableOfContentsPopover::HeaderButtonsShown() const { return Level() != kGotoBooks; }

std::string TSearchTableOfContentsPopover::BackButtonText() const {
  if (Level() == kGotoChapters) return fText->GetModuleName();
  std::string name;
  if (Level() == kGotoVerses) fText->GetBookName(fGrid->fBook, name);
  return name;
}

int16_t TSearchTableOfContentsPopover::BackButtonTitleIndex() const { return Level() == kGotoVerses ? 32 : 33; }
int16_t TSearchTableOfContentsPopover::GoToButtonTitleIndex() const { return Level() == kGotoVerses ? 35 : 34; }

void TSearchTableOfContentsPopover::DoItemHit(int16_t item) {
  switch (item) {
    case kTocBackItem:
      if (Level() == kGotoVerses) {
        fChosenVerse = 0;
        Rebuild(kGotoChapters);
      } else if (Level() == kGotoChapters) {
        fGrid->fChapter = 0;
        Rebuild(kGotoBooks);
      }
      break;
    case kTocGoToItem:
      GoToChosen();
      break;
    default:
      break;
  }
}

// ---- size and place ----

TTocPlacement TSearchTableOfContentsPopover::SizeAndPlace(int32_t buttonH, int32_t buttonV, const TTocRect& window,
                                                          float widestButton, float titleWidth) {
  TTocPlaceInput in;
  in.gridStyle = fGridStyle;
  in.widestButton = widestButton;
  in.titleWidth = titleWidth;
  const float width =
      std::max(static_cast<float>(TocPreferredWidth(fGridStyle)), 2 * widestButton + titleWidth + 15);
  in.gridHeight = fGrid->GetGridSize(width, false);
  in.maxGridHeight = fDelegate->GetMaxHeight();
  in.cellSize = fGridStyle ? fGrid->GetCellWidth(false, width) : kTargetCellSize;
  in.buttonH = buttonH;
  in.buttonV = buttonV;
  in.window = window;
  const TTocPlacement place = PlaceTocPopover(in);
  fCellSpacing = place.cellSpacing;
  fContentHeight = place.contentHeight;
  fScrollMax = place.scrollMax;
  fScrollOffset = std::clamp(fScrollOffset, 0, fScrollMax);
  fCellsValid = false;
  return place;
}

void TSearchTableOfContentsPopover::LayoutCells(float width) {
  fCells.clear();
  fSections.clear();
  fLaidOutWidth = width;
  fCellsValid = true;
  const int32_t count = fGrid->GetItemCount();
  const float top = kTocHeaderHeight;
  if (!fGridStyle) {
    const float row = fDelegate->GetCellHeight();
    for (int32_t n = 1; n <= count; ++n)
      fCells.push_back({n, 0, top + row * static_cast<float>(n - 1), width, top + row * static_cast<float>(n)});
    return;
  }
  const float cell = fGrid->GetCellWidth(false, width);
  const float spacing = fCellSpacing;
  const float header = fDelegate->GetHeaderHeight();
  const bool two = fGrid->fTwoSections;
  float y = top;
  int32_t n = 1;
  auto placeSection = [&](int32_t last) {
    float x = spacing / 2;
    float rowTop = y;
    for (; n <= last; ++n) {
      if (x > spacing / 2 && x + cell > width) {
        x = spacing / 2;
        rowTop += cell + spacing;
      }
      fCells.push_back({n, x, rowTop, x + cell, rowTop + cell});
      x += cell + spacing;
    }
    return rowTop;
  };
  if (two) {
    y += header;
    fSections.push_back({y, kTocFirstSectionIndex});
    const float lastRow = placeSection(fGrid->fFirstSectionSize);
    y = lastRow + header + cell;
    fSections.push_back({y, kTocSecondSectionIndex});
  }
  placeSection(count);
}

int32_t TSearchTableOfContentsPopover::CellAt(float h, float v) const {
  if (v < kTocHeaderHeight) return 0;
  const float gv = v + static_cast<float>(fScrollOffset);
  for (const TTocCell& c : fCells)
    if (h >= c.left && h < c.right && gv >= c.top && gv < c.bottom) return c.number;
  return 0;
}

bool TSearchTableOfContentsPopover::IsCurrentCell(int32_t cell) const {
  const bool second = fGrid->fTwoSections && cell > fGrid->fFirstSectionSize;
  const int32_t index = second ? cell - fGrid->fFirstSectionSize - 1 : cell - 1;
  std::string label;
  bool zeroBased = false;
  fGrid->GetItemLabel(cell, label, zeroBased);
  return fGrid->IsCurrentCell(index, second ? 1 : 0, zeroBased);
}

std::u16string TSearchTableOfContentsPopover::CellLabel(int32_t cell) const {
  // Rows have room for the book's whole name.
  if (!fGridStyle && Level() == kGotoBooks) {
    std::string name;
    fText->GetBookName(cell, name);
    if (!name.empty()) return MacRomanToUStr(name);
  }
  std::string label;
  bool zeroBased = false;
  fGrid->GetItemLabel(cell, label, zeroBased);
  return MacRomanToUStr(label);
}

// ---- scrolling ----

bool TSearchTableOfContentsPopover::Scroll(int32_t value, bool dragging, bool arrows) {
  int32_t offset = dragging ? value : fScrollOffset + value * (arrows ? kArrowStep : 1);
  offset = std::clamp(offset, 0, std::max(0, fScrollMax));
  if (offset == fScrollOffset) return false;
  fScrollOffset = offset;
  Invalidate();
  return true;
}

// ---- the mouse ----

bool TSearchTableOfContentsPopover::MouseDown(float h, float v) {
  const int32_t cell = CellAt(h, v);
  if (cell == 0) return false;
  fPress.Down(cell, static_cast<int32_t>(std::lround(h)), static_cast<int32_t>(std::lround(v)));
  Invalidate();
  return true;
}

bool TSearchTableOfContentsPopover::MouseTrack(float h, float v) {
  if (fPress.Cell() == 0) return false;
  fPress.Track(static_cast<int32_t>(std::lround(h)), static_cast<int32_t>(std::lround(v)));
  if (fPress.Cell() != 0) return false;
  Invalidate();
  return true;
}

void TSearchTableOfContentsPopover::MouseUp(float h, float v) {
  // Only a press still held is a click: one moved away chooses nothing.
  const bool held = fPress.Cell() != 0;
  fPress.Cancel();
  if (held) Click(h, v);
}

void TSearchTableOfContentsPopover::Click(float h, float v) {
  fPress.Cancel();
  const int32_t cell = CellAt(h, v);
  if (cell != 0) ChooseCell(cell, false);
}

void TSearchTableOfContentsPopover::DefaultAction() {
  const int32_t cell = fPress.Cell();
  fPress.Cancel();
  if (cell >= 1 && cell <= fGrid->GetItemCount()) ChooseCell(cell, true);
}

// ---- choosing ----

void TSearchTableOfContentsPopover::ChooseCell(int32_t cell, bool goAlways) {
  switch (Level()) {
    case kGotoBooks:
      fGrid->fBook = cell;
      if (goAlways)
        GoToChosen();
      else
        Rebuild(kGotoChapters);
      break;
    case kGotoChapters:
      fGrid->fChapter = cell;
      if (goAlways)
        GoToChosen();
      else
        Rebuild(kGotoVerses);
      break;
    default:
      fChosenVerse = cell;
      GoToChosen();
      break;
  }
}

void TSearchTableOfContentsPopover::Rebuild(int32_t level) {
  auto grid = std::make_unique<TVersionGoto>(fText, fGrid->fGridLayout, fGrid->fFontName, fGrid->fChapter,
                                             fGrid->fBook, fStartVerse, fGrid->fFontSize, kTargetCellSize,
                                             kMinCellSize, level, fDelegate.get());
  grid->Prepare();
  grid->SetCachedWidths(fGrid->fFittedCellWidth, fGrid->fPlainCellWidth, fGrid->fFittedFontSize);
  fGrid = std::move(grid);
  SetTitle();
  fScrollOffset = 0;
  fCells.clear();
  fSections.clear();
  fCellsValid = false;
  fPress.Cancel();
  Invalidate();
  if (fOnRebuilt) fOnRebuilt();
}

int16_t TSearchTableOfContentsPopover::ChosenVerse() const {
  if (fText == nullptr || fText->fVsTable == nullptr) return 0;
  const int32_t book = std::max(1, fGrid->fBook);
  const int32_t chapter = std::max(1, fGrid->fChapter);
  int32_t verse = std::max(1, fChosenVerse);
  // Cell 1 of a chapter with a heading verse is that heading, verse 0.
  if (ChapterStartsAtZero(fText, book, chapter)) --verse;
  int16_t result = 0;
  bool beyond = false;
  fText->fVsTable->MakeVerse(book, chapter, verse, result, beyond);
  return result;
}

void TSearchTableOfContentsPopover::GoToChosen() {
  TSearchDoc* doc = fSearchDoc;
  if (doc != nullptr && doc->fCurrentList != nullptr) {
    const int32_t position = TocTargetPosition(*doc->fCurrentList, ChosenVerse());
    TProtoPane* pane = doc->GetCurrentPane();
    const int32_t old = pane != nullptr ? pane->GetCurrentIndex() : 0;
    if (position > 0) {
      doc->ScrollToPosition(position, true, false, false, true);
      if (position == old)
        doc->ShowRefIndex(position, false);
      else if (doc->GetGoToInfo() != nullptr)
        doc->GetGoToInfo()->RecordHistory(position, old, old > 0);
    }
  }
  Close();
  NotifyTutorial("goto", "", this, nullptr, 0);
}

void TSearchTableOfContentsPopover::Close() {
  if (fClosed) return;
  fClosed = true;
  if (fOnClose) fOnClose();
}

void TSearchTableOfContentsPopover::DetachFromTab() {
  fSearchDoc = nullptr;
  Close();
}
