#include "panes/text/pane_text_find.h"

#include <algorithm>

#include "documents/entry/entry_doc.h"
#include "documents/entry/find_worker.h"
#include "platform/text/text_services.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

TUserTextGrpFindInfo::TUserTextGrpFindInfo(TUserTextGrp* paneText, bool backwards, TEntryDoc* document)
    : fGroup(paneText), fPaneText(paneText), fDocument(document), fBackwards(backwards) {
  if (paneText != nullptr) fExtendLimit = RoundHalfAway(paneText->fBounds.bottom - paneText->fBounds.top);
}

TUserTextGrpFindInfo::~TUserTextGrpFindInfo() {
  if (fOwnsCopy) delete fGroup;
  fGroup = nullptr;
}

namespace {

int32_t RowLast(const TMultiText* row) { return row->fFirstVerse + row->fVerseCount - 1; }

// The row holding a unit, 0 when it is not loaded.
int32_t RowIndexOfUnit(TUserTextGrp* group, int32_t unit) {
  for (int32_t n = 1; n <= group->RowCount(); ++n) {
    const TMultiText* row = group->Row(n);
    if (row->fVerseCount > 0 && unit >= row->fFirstVerse && unit <= RowLast(row)) return n;
  }
  return 0;
}

// A position counted across the row's members (each earlier member adds its
// length and one) as member and offset in it.
void MemberOfRowPosition(const TMultiText* row, int32_t position, int16_t& member, int32_t& offset) {
  member = 1;
  offset = position;
  while (member < row->fTextCount && offset > row->Text(member)->fLength) {
    offset -= row->Text(member)->fLength + 1;
    ++member;
  }
  offset = std::clamp(offset, 0, row->Text(member)->fLength);
}

// The unit's start in the row's verse table plus the offset, kept inside the unit.
int32_t UnitPositionInRow(const TMultiText* row, int32_t unit, int32_t offset) {
  const int32_t index = unit - row->fFirstVerse + 1;
  const int32_t pairs = row->fIndex->GetPairCount();
  if (pairs == 0 || index < 1 || index > pairs) return std::max(offset, 0);
  const int32_t start = row->fIndex->VerseStartChar(index);
  const TText* first = row->Text(1);
  const int32_t end = index < pairs ? row->fIndex->VerseStartChar(index + 1) : first->fLength;
  return std::min(start + std::max(offset, 0), std::max(end, start));
}

// A new group from the document holding a copy of every row of the pane text.
TUserTextGrp* MakeCopy(TUserTextGrp* source, TEntryDoc* document) {
  if (document == nullptr) return nullptr;
  TUserText* made = document->CreateEntryText();
  auto* copy = dynamic_cast<TUserTextGrp*>(made);
  if (copy == nullptr) {
    delete made;
    return nullptr;
  }
  copy->fUnicode = source->fUnicode;
  copy->fWholeLinesOnly = source->fWholeLinesOnly;
  copy->Init(source->fDocument, source->fView, source->fBounds, source->fFontName, source->fFontSize,
             source->fTextColor, source->fRightToLeft);
  copy->RemoveRows(copy->RowCount(), true);
  for (int32_t n = 1; n <= source->RowCount(); ++n) {
    TMultiText* row = nullptr;
    copy->CreateTextElement(row);
    if (row == nullptr) row = new TMultiText(copy->RowSetup());
    row->Assign(*source->Row(n));
    for (int32_t c = 1; c <= row->fTextCount; ++c)
      if (row->Text(c)->fRender == nullptr) row->Text(c)->fRender = source->Row(n)->Text(c)->fRender;
    copy->fRows->Add(row);
  }
  copy->fVerseCount = source->fVerseCount;
  copy->fTopVerse = source->fTopVerse;
  copy->fMayTrimRows = false;
  return copy;
}

class TPaneSearch {
 public:
  TPaneSearch(TUserTextGrpFindInfo& info, const std::string& findText, int32_t options)
      : fInfo(info), fFindText(findText), fOptions(options) {}

  bool FirstPass();
  bool WrapPass();

  int32_t fHitRow = 0;
  int16_t fHitMember = 0;
  int32_t fHitStart = 0;
  int32_t fHitLength = 0;

 private:
  TMultiText* CurrentRow() const { return fInfo.fGroup->Row(fInfo.fRow); }
  bool LoadUnit(bool atFront);
  bool Advance();
  bool WrapRange(int32_t& from, int32_t& to) const;
  bool AtStartRow() const { return CurrentRow()->fFirstVerse == fInfo.fStartUnit; }
  // Whether the wrapping pass has come back to (or past) where the first began.
  bool PastStart() const;
  // Rows at one end that lie beyond the start row (away from the wrap).
  int32_t RowsPastStart(bool fromBottom) const;
  bool SearchMember(int32_t from, int32_t to);
  bool Run(int32_t from, int32_t to, bool wrapping);

  TUserTextGrpFindInfo& fInfo;
  std::string fFindText;
  int32_t fOptions = 0;
  int16_t fStartMember = 1;
  bool fWrapSetup = false;
};

bool TPaneSearch::LoadUnit(bool atFront) {
  TUserTextGrpFindInfo& info = fInfo;
  if (info.fExtendCount > info.fExtendLimit) return false;
  if (!info.fOwnsCopy) {
    TUserTextGrp* copy = MakeCopy(info.fGroup, info.fDocument);
    if (copy == nullptr) return false;
    info.fGroup = copy;
    info.fOwnsCopy = true;
    info.fStats.madeCopy = true;
  } else if (info.fGroup->RowCount() > kFindCopyRowLimit) {
    // The rows at the end away from the new unit are the ones the search has
    // left; while the wrap is being set up, the rows from the start row on
    // are still to be searched and stay.
    int32_t drop = info.fGroup->RowCount() - kFindCopyRowLimit;
    if (fWrapSetup) drop = std::min(drop, RowsPastStart(atFront));
    if (drop > 0) {
      info.fGroup->RemoveRows(drop, atFront);
      if (!atFront) info.fRow -= drop;
    }
  }
  TUserTextGrp* group = info.fGroup;
  bool failed = false;
  const bool loaded = atFront ? group->LoadRowAbove(failed) : group->LoadRowBelow(0, failed);
  if (!loaded || failed) return false;
  const TMultiText* row = atFront ? group->Row(1) : group->Row(group->RowCount());
  info.fExtendCount += row->fHeight;
  if (atFront) ++info.fRow;
  ++info.fStats.unitsLoaded;
  info.fStats.mostRows = std::max(info.fStats.mostRows, group->RowCount());
  return true;
}

int32_t TPaneSearch::RowsPastStart(bool fromBottom) const {
  TUserTextGrp* group = fInfo.fGroup;
  int32_t count = 0;
  if (fromBottom) {
    for (int32_t n = group->RowCount(); n >= 1 && group->Row(n)->fFirstVerse > fInfo.fStartUnit; --n) ++count;
  } else {
    for (int32_t n = 1; n <= group->RowCount() && group->Row(n)->fFirstVerse < fInfo.fStartUnit; ++n) ++count;
  }
  return count;
}

bool TPaneSearch::PastStart() const {
  const int32_t first = CurrentRow()->fFirstVerse;
  return fInfo.fBackwards ? first < fInfo.fStartUnit : first > fInfo.fStartUnit;
}

bool TPaneSearch::Advance() {
  TUserTextGrpFindInfo& info = fInfo;
  if (!info.fBackwards) {
    if (info.fMember < CurrentRow()->fTextCount) {
      ++info.fMember;
    } else if (info.fRow < info.fGroup->RowCount()) {
      ++info.fRow;
      info.fMember = 1;
    } else {
      if (!LoadUnit(false)) return false;
      info.fRow = info.fGroup->RowCount();
      info.fMember = 1;
    }
  } else {
    if (info.fMember > 1) {
      --info.fMember;
    } else if (info.fRow > 1) {
      --info.fRow;
      info.fMember = CurrentRow()->fTextCount;
    } else {
      if (!LoadUnit(true)) return false;
      info.fRow = 1;
      info.fMember = CurrentRow()->fTextCount;
    }
  }
  return true;
}

bool TPaneSearch::SearchMember(int32_t from, int32_t to) {
  TText* text = CurrentRow()->Text(fInfo.fMember);
  if (text == nullptr || to <= from) return false;
  int32_t length = 0, position = 0;
  bool found;
  if (!fInfo.fBackwards) {
    found = TFindWorker::FindInText(text, nullptr, nullptr, false, fOptions, fFindText, length, position, to, from);
  } else {
    found = TFindWorker::FindInText(text, nullptr, nullptr, true, fOptions, fFindText, length, position, text->fLength,
                                    to - 1);
    if (found && position < from) found = false;
  }
  if (!found) return false;
  fHitRow = fInfo.fRow;
  fHitMember = fInfo.fMember;
  fHitStart = position;
  fHitLength = length;
  return true;
}

// The range of the current member in the wrapping pass; false once it has
// come back past where the first pass began.
bool TPaneSearch::WrapRange(int32_t& from, int32_t& to) const {
  from = 0;
  to = CurrentRow()->Text(fInfo.fMember)->fLength;
  if (PastStart()) return false;
  if (!AtStartRow()) return true;
  if (!fInfo.fBackwards) {
    if (fInfo.fMember > fStartMember) return false;
    if (fInfo.fMember == fStartMember) to = fInfo.fStartPos;
  } else {
    if (fInfo.fMember < fStartMember) return false;
    if (fInfo.fMember == fStartMember) from = fInfo.fStartPos;
  }
  return true;
}

bool TPaneSearch::Run(int32_t from, int32_t to, bool wrapping) {
  while (true) {
    if (SearchMember(from, to)) return true;
    if (!Advance()) return false;
    if (wrapping) {
      if (!WrapRange(from, to)) return false;
    } else {
      from = 0;
      to = CurrentRow()->Text(fInfo.fMember)->fLength;
    }
  }
}

bool TPaneSearch::FirstPass() {
  TUserTextGrpFindInfo& info = fInfo;
  TUserTextGrp* group = info.fGroup;
  if (group->RowCount() == 0) return false;
  int32_t rowIndex = 0, position = 0;
  const int32_t unit = info.fBackwards ? group->fSelStartVerse : group->fSelEndVerse;
  const int32_t offset = info.fBackwards ? group->fSelStartOffset : group->fSelEndOffset;
  if (group->fHasSelection) rowIndex = RowIndexOfUnit(group, unit);
  if (rowIndex > 0) {
    position = UnitPositionInRow(group->Row(rowIndex), unit, offset);
  } else {
    // The first visible character.
    int32_t line = 0;
    float above = 0;
    group->TopPosition(rowIndex, line, above);
    if (rowIndex < 1) rowIndex = 1;
    position = group->Row(rowIndex)->Text(1)->LineStart(std::max(line, 1));
  }
  const TMultiText* row = group->Row(rowIndex);
  info.fRow = rowIndex;
  info.fStartUnit = row->fFirstVerse;
  int32_t memberOffset = 0;
  MemberOfRowPosition(row, position, info.fMember, memberOffset);
  info.fStartPos = memberOffset;
  fStartMember = info.fMember;
  if (!info.fBackwards) return Run(info.fStartPos, row->Text(info.fMember)->fLength, false);
  return Run(0, info.fStartPos, false);
}

bool TPaneSearch::WrapPass() {
  TUserTextGrpFindInfo& info = fInfo;
  // The first pass may have dropped the loaded rows it left behind, which
  // the wrap comes back through: it starts again from the pane's rows.
  if (info.fOwnsCopy && info.fPaneText->RowCount() > 0 &&
      (info.fGroup->RowCount() == 0 ||
       info.fGroup->Row(1)->fFirstVerse != info.fPaneText->Row(1)->fFirstVerse ||
       RowIndexOfUnit(info.fGroup, info.fPaneText->Row(info.fPaneText->RowCount())->fFirstVerse) == 0)) {
    if (TUserTextGrp* fresh = MakeCopy(info.fPaneText, info.fDocument)) {
      delete info.fGroup;
      info.fGroup = fresh;
    }
  }
  // Load against the search's direction while the budget lasts.
  fWrapSetup = true;
  while (LoadUnit(!info.fBackwards)) {
  }
  fWrapSetup = false;
  TUserTextGrp* group = info.fGroup;
  if (group->RowCount() == 0) return false;
  info.fRow = info.fBackwards ? group->RowCount() : 1;
  info.fMember = info.fBackwards ? CurrentRow()->fTextCount : 1;
  int32_t from = 0, to = 0;
  if (!WrapRange(from, to)) return false;
  return Run(from, to, true);
}

// Puts the hit into the pane text: its selection as units and offsets, the
// rows it needs loaded, the member's selection, the scroll and the document.
void SelectHit(TUserTextGrp* paneText, TUserTextGrp* searched, const TPaneSearch& hit) {
  searched->fCurrentColumn = hit.fHitMember;
  int32_t startUnit = 0, startOffset = 0, endUnit = 0, endOffset = 0;
  searched->CharToVerse(hit.fHitRow, hit.fHitStart, startUnit, startOffset);
  searched->CharToVerse(hit.fHitRow, hit.fHitStart + hit.fHitLength, endUnit, endOffset);
  paneText->fSelStartVerse = paneText->fFixedVerse = startUnit;
  paneText->fSelStartOffset = paneText->fFixedOffset = startOffset;
  paneText->fSelEndVerse = endUnit;
  paneText->fSelEndOffset = endOffset;
  paneText->fHasSelection = true;
  paneText->fGoalX = -1;
  // Bring the hit's units in.
  while (RowIndexOfUnit(paneText, startUnit) == 0 || RowIndexOfUnit(paneText, endUnit) == 0) {
    bool failed = false;
    const bool before = paneText->RowCount() > 0 && startUnit < paneText->Row(1)->fFirstVerse;
    const bool loaded = before ? paneText->LoadRowAbove(failed) : paneText->LoadRowBelow(startUnit, failed);
    if (!loaded || failed) break;
  }
  const int32_t row = RowIndexOfUnit(paneText, startUnit);
  if (row > 0) {
    paneText->fCurrentRow = row;
    paneText->fCurrentColumn = hit.fHitMember;
  }
  paneText->MirrorSelection();
  // The member's own selection is the hit's characters (mirroring places a
  // selection by the row's verse table, which only the first member follows).
  TMultiText* paneRow = paneText->Row(row);
  const TMultiText* hitRow = searched->Row(hit.fHitRow);
  if (row > 0 && paneRow != nullptr && hitRow != nullptr && paneRow->fFirstVerse == hitRow->fFirstVerse &&
      hit.fHitMember <= paneRow->fTextCount) {
    for (int32_t c = 1; c <= paneRow->fTextCount; ++c) {
      paneRow->fSelected[static_cast<size_t>(c)] = c == hit.fHitMember;
      if (c != hit.fHitMember) paneRow->Text(c)->SetSelection(0, 0);
    }
    paneRow->Text(hit.fHitMember)->SetSelection(hit.fHitStart, hit.fHitStart + hit.fHitLength);
  }
  paneText->ScrollToSelection();
  if (paneText->fDocument != nullptr) paneText->fDocument->TextSelectionChanged();
}

}  // namespace

bool FindInPaneText(TUserTextGrp* paneText, TEntryDoc* document, const std::string& findText, bool backwards,
                    int32_t options, TPaneFindStats* stats) {
  bool found = false;
  if (paneText != nullptr && !findText.empty()) {
    TUserTextGrpFindInfo info(paneText, backwards, document);
    TPaneSearch search(info, findText, options);
    found = search.FirstPass() || search.WrapPass();
    if (found) SelectHit(paneText, info.fGroup, search);
    if (stats != nullptr) *stats = info.fStats;
  }
  if (!found) ErrorBeep();
  return found;
}
