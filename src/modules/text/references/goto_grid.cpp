#include "modules/text/references/goto_grid.h"

#include <algorithm>
#include <cmath>

#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "modules/text/proto_version.h"
#include "modules/text/references/reference_texts.h"
#include "modules/text/verse_table.h"
#include "platform/drawing/render.h"

namespace {

constexpr float kCellGap = 2.5f;
constexpr float kLabelMargin = 4;
constexpr float kSmallestFontSize = 10;

int32_t CeilDiv(int32_t count, int32_t columns) { return columns > 0 ? (count + columns - 1) / columns : count; }

}  // namespace

TVersionGoto::TVersionGoto(const TProtoVersion* module, bool gridLayout, const std::string& fontName,
                           int32_t chapter, int32_t book, int16_t currentVerse, float fontSize,
                           float targetCellWidth, float minCellWidth, int32_t mode,
                           TProtoVersionGotoDelegate* delegate)
    : fMode(mode),
      fCurrentVerse(currentVerse),
      fBook(book),
      fChapter(chapter),
      fTargetCellWidth(targetCellWidth),
      fMinCellWidth(minCellWidth),
      fFontSize(fontSize),
      fModule(module),
      fDelegate(delegate),
      fFontName(fontName),
      fGridLayout(gridLayout) {}

bool TVersionGoto::HasChapterTitles() const {
  return fModule->fVsTable != nullptr && fModule->fVsTable->fChapterTitles != nullptr;
}

bool TVersionGoto::ChapterStartsAtZero(int32_t book, int32_t chapter) const {
  if (fModule->fVsTable == nullptr) return false;
  int32_t absChapter;
  fModule->fVsTable->FindAbsChapter(book, chapter, 0, absChapter);
  return fModule->fVsTable->ChapterStartsAtZero(absChapter);
}

void TVersionGoto::Prepare() {
  const TVsTable* table = fModule->fVsTable.get();
  if (table != nullptr && table->fBookCount > 0) {
    std::string title;
    table->SplitVerse(fCurrentVerse, fCurrentBook, fCurrentChapter, fCurrentVerseNumber, title, true);
  }
  fCurrentValid = fMode == kGotoBooks || (fMode == kGotoChapters && fCurrentBook == fBook) ||
                  (fMode == kGotoVerses && fCurrentBook == fBook && fCurrentChapter == fChapter);

  fTwoSections = false;
  fFirstSectionSize = GetItemCount();
  if (fMode != kGotoBooks || !fGridLayout || fModule->fCorpus != 0) return;
  std::string name;
  fModule->GetBookName(1, name);
  if (!EqualStrLoose(name, "Genesis")) return;
  for (int32_t b = 2; b <= GetItemCount(); ++b) {
    fModule->GetBookName(b, name);
    if (EqualStrLoose(name, "Matthew")) {
      fTwoSections = true;
      fFirstSectionSize = b - 1;
      return;
    }
  }
}

void TVersionGoto::SetCachedWidths(float fittedWidth, float plainWidth, float fittedFontSize) {
  fFittedCellWidth = fittedWidth;
  fPlainCellWidth = plainWidth;
  fFittedFontSize = fittedFontSize;
}

int32_t TVersionGoto::GetItemCount() const {
  const TVsTable* table = fModule->fVsTable.get();
  if (table == nullptr) return 0;
  int32_t count = 0;
  switch (fMode) {
    case kGotoBooks:
      count = table->fBookCount;
      break;
    case kGotoChapters:
      table->GetMaxChapterNumber(fBook, count);
      break;
    case kGotoVerses:
      table->GetLastVerseOfChapter(fBook, fChapter, count);
      if (ChapterStartsAtZero(fBook, fChapter)) ++count;
      break;
  }
  return std::max(count, 0);
}

void TVersionGoto::GetItemLabel(int32_t n, std::string& text, bool& zeroBased) const {
  zeroBased = false;
  text.clear();
  switch (fMode) {
    case kGotoBooks:
      GetRefBookAbbrev(n, fModule, text);
      if (!text.empty() && text.back() == '.') text.pop_back();
      break;
    case kGotoChapters:
      if (HasChapterTitles()) {
        const TVsTable& table = *fModule->fVsTable;
        const int32_t absChapter = table.ChaptersBeforeBook(fBook) + n;
        if (absChapter <= table.fChapterTitles->Count()) table.fChapterTitles->Get(absChapter, text);
      } else {
        text = std::to_string(n);
      }
      break;
    case kGotoVerses:
      zeroBased = ChapterStartsAtZero(fBook, fChapter);
      text = std::to_string(zeroBased ? n - 1 : n);
      break;
  }
  if (const size_t bar = text.find('_'); bar != std::string::npos) text[bar] = '\n';
}

int32_t TVersionGoto::CellNumber(int32_t index, int32_t section) const {
  return fTwoSections && section == 1 ? fFirstSectionSize + index + 1 : index + 1;
}

void TVersionGoto::GetCellLabel(int32_t index, int32_t section, std::u16string& text) const {
  std::string label;
  bool zeroBased;
  GetItemLabel(CellNumber(index, section), label, zeroBased);
  text = MacRomanToUStr(label);
}

void TVersionGoto::GetHeaderText(int32_t n, std::u16string& text) const {
  const int32_t book = fMode == kGotoBooks ? n : fBook;
  std::string heading;
  fModule->GetBookName(book, heading);
  if (fMode != kGotoBooks) {
    if (EqualStrLoose(heading, "Psalms")) heading = "Psalm";
    const int32_t chapter = fMode == kGotoChapters ? n : fChapter;
    std::string chapterText = std::to_string(chapter);
    if (HasChapterTitles()) {
      const TVsTable& table = *fModule->fVsTable;
      const int32_t absChapter = table.ChaptersBeforeBook(book) + chapter;
      if (absChapter <= table.fChapterTitles->Count()) table.fChapterTitles->Get(absChapter, chapterText);
    }
    heading += " " + chapterText;
    if (fMode == kGotoVerses)
      heading += ":" + std::to_string(ChapterStartsAtZero(fBook, fChapter) ? n - 1 : n);
  }
  text = MacRomanToUStr(heading);
}

bool TVersionGoto::IsCurrentCell(int32_t index, int32_t section, bool zeroBased) const {
  if (!fCurrentValid) return false;
  switch (fMode) {
    case kGotoChapters:
      return CellNumber(index, section) == fCurrentChapter;
    case kGotoVerses:
      return fCurrentVerseNumber == (zeroBased ? index : index + 1);
    default:
      return CellNumber(index, section) == fCurrentBook;
  }
}

float TVersionGoto::MeasureLabel(const std::u16string& label, float fontSize) const {
  TRender render;
  render.SetFontNameAndSize(fFontName, fontSize);
  return render.TextWidthF(label);
}

float TVersionGoto::FitFontSize(float& neededWidth, float availableWidth) {
  if (fFittedFontSize < 0) {
    std::u16string widest;
    float width = 0, size = fFontSize;
    const int32_t count = GetItemCount();
    for (int32_t n = 1; n <= count; ++n) {
      std::string label;
      bool zeroBased;
      GetItemLabel(n, label, zeroBased);
      const std::u16string text = MacRomanToUStr(label);
      const float w = MeasureLabel(text, size);
      if (w > width) {
        width = w;
        widest = text;
      }
    }
    while (width >= availableWidth - kLabelMargin && size > kSmallestFontSize) {
      size -= 1;
      width = MeasureLabel(widest, size);
    }
    fFittedFontSize = size;
    fNeededWidth = width + kLabelMargin;
  }
  neededWidth = fNeededWidth;
  return fFittedFontSize;
}

int32_t TVersionGoto::RowCount(int32_t columns) const {
  if (fTwoSections)
    return CeilDiv(fFirstSectionSize, columns) + CeilDiv(GetItemCount() - fFirstSectionSize, columns);
  return CeilDiv(GetItemCount(), columns);
}

float TVersionGoto::ComputeCellWidth(bool fitFont, float availableWidth) {
  float limit = fDelegate != nullptr ? fDelegate->GetMaxHeight() : 0;
  if (limit <= 0) return fTargetCellWidth;
  if (fTwoSections) limit -= 2 * HeaderHeight();
  const int32_t startColumns = std::max(static_cast<int32_t>(availableWidth / fTargetCellWidth), 1);
  int32_t columns = startColumns;
  auto widthFor = [availableWidth](int32_t c) { return availableWidth / static_cast<float>(c) - kCellGap; };
  float cell = widthFor(columns);
  while (static_cast<float>(RowCount(columns)) * cell > limit && cell > fMinCellWidth) {
    ++columns;
    cell = widthFor(columns);
  }
  if (cell < fMinCellWidth) {
    columns = startColumns;
    cell = widthFor(columns);
  }
  if (fitFont) {
    float needed;
    FitFontSize(needed, cell);
    while (cell < needed && columns > 1) {
      --columns;
      cell = widthFor(columns);
    }
  }
  return cell;
}

float TVersionGoto::GetCellWidth(bool plain, float availableWidth) {
  float& cached = plain ? fPlainCellWidth : fFittedCellWidth;
  if (cached < 0) cached = ComputeCellWidth(!plain, availableWidth);
  return cached;
}

float TVersionGoto::GetGridSize(float width, bool plain) {
  if (!fGridLayout)
    return static_cast<float>(GetItemCount()) * (fDelegate != nullptr ? fDelegate->GetCellHeight() : 0);
  const float cell = GetCellWidth(plain, width);
  const int32_t columns = cell > 0 ? std::max(static_cast<int32_t>(width / cell), 1) : 1;
  float height = static_cast<float>(RowCount(columns)) *
                 (cell + (width - cell * static_cast<float>(columns)) / static_cast<float>(columns));
  if (fTwoSections) height += 2 * HeaderHeight();
  return height;
}
