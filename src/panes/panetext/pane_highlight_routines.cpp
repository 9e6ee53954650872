#include "panes/panetext/pane_highlight_routines.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/char_array.h"
#include "framework/records/hyper_pict.h"
#include "framework/records/typed_lists.h"
#include "framework/services/help_records.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "highlights/hilite_selection.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "platform/images/pictures.h"
#include "settings/records/pane_display_rec.h"
#include "text/records/text_records.h"
#include "text/layout/text_object.h"
#include "text/user/text_rows.h"

namespace {

constexpr uint8_t kTab = 9;
constexpr uint8_t kLineBreak = 13;
constexpr uint8_t kBlank = 32;

// The characters first..last of the buffer that exist.
bool ClipRange(const TCharArray& chars, int32_t& first, int32_t& last) {
  first = std::max(first, 0);
  last = std::min(last, chars.GetSize() - 1);
  return first <= last;
}

// Where run n ends (exclusive): the next run's start, else past the last character.
int32_t RunEnd(const THelpStyleArray& runs, int32_t n, int32_t count, int32_t last) {
  return n < count ? runs.GetField(n + 1, 1) : last + 1;
}

TProtoRefList* PaneDocumentList(TProtoPaneDoc* doc) {
  return doc != nullptr ? dynamic_cast<TProtoRefList*>(doc->GetRefList()) : nullptr;
}

}  // namespace

// ---- link records ---------------------------------------------------------------------

void FillHyperPictRec(int32_t position, int32_t pictureNumber, int32_t linkKind, THyperPictRec& rec) {
  ReleasePicture(rec.thePicture);
  rec.theCharPos = position;
  rec.thePictNum = pictureNumber;
  rec.theAspectRatio = std::abs(linkKind % 2000);
  rec.forceMaxThumbsize = rec.theAspectRatio == 11;
  rec.doThumbSizeScaling = rec.theAspectRatio == 12;
  if (rec.forceMaxThumbsize || rec.doThumbSizeScaling) rec.theAspectRatio = 1;
  rec.maxWidth = 0;
}

void FillHyperResourceRec(int32_t position, int32_t resourceType, int32_t linkKind, THyperResourceRec& rec) {
  rec.fCharPos = position;
  rec.fResType = resourceType + (linkKind == 999 ? 3 : 0);
}

// ---- module capabilities --------------------------------------------------------------

bool PaneModuleHasTabTables(TProtoPane* pane) {
  return pane != nullptr && pane->fModule != nullptr && pane->fModule->HasTabTables();
}

bool PaneModuleHasExtendedList(TProtoPane* pane) {
  return pane != nullptr && pane->fModule != nullptr && pane->fModule->HasExtendedDisplayList();
}

// ---- characters of a built unit -------------------------------------------------------

void SpacePoetryBreaks(TCharArray& chars, int32_t first, int32_t last, bool keepFirst) {
  if (!ClipRange(chars, first, last)) return;
  bool keep = keepFirst;
  for (int32_t p = first; p <= last; ++p) {
    const uint8_t c = chars.GetByte(p);
    if (c == kLineBreak && keep) {
      keep = false;
    } else if (c == kTab || c == kLineBreak) {
      chars.PutByte(kBlank, p);
    }
  }
}

void ClearGreekHebrewSpaces(TCharArray& chars, int32_t first, int32_t last) {
  if (!ClipRange(chars, first, last)) return;
  for (int32_t p = first; p <= last; ++p) {
    const uint8_t c = chars.GetByte(p);
    if (c == kBlank || c == '_') chars.PutByte(0, p);
  }
}

void SplitRaisedRunsAtSpaces(const TCharArray& chars, int32_t last, THelpStyleArray& runs, int32_t& count) {
  count = std::clamp(count, 0, runs.GetCount());
  last = std::min(last, chars.GetSize() - 1);
  for (int32_t n = count; n >= 1; --n) {
    THelpStyleRec run;
    runs.GetRecord(n, run);  // its answer is the small-caps flag
    if (run.superScript == 0) continue;
    const int32_t start = std::max(run.startChar, 0);
    const int32_t end = std::min(RunEnd(runs, n, count, last), last + 1);
    int32_t after = start;
    for (int32_t p = start; p < end; ++p) {
      if (chars.GetByte(p) == kBlank) after = p + 1;
    }
    if (after == start) continue;
    runs.SetField(after, n, 1);
    if (n > 1 && runs.GetField(n - 1, 4) != 0) {
      THelpStyleRec plain = run;
      plain.superScript = 0;
      runs.InsertRecord(plain, n);
      ++count;
    }
  }
}

void BlankSuperscripts(TCharArray& chars, int32_t last, THelpStyleArray& runs, int32_t count) {
  count = std::clamp(count, 0, runs.GetCount());
  last = std::min(last, chars.GetSize() - 1);
  for (int32_t p = 0; p <= last; ++p) {
    if (chars.GetByte(p) == '*') chars.PutByte(kBlank, p);
  }
  for (int32_t n = 1; n <= count; ++n) {
    THelpStyleRec run;
    runs.GetRecord(n, run);
    if (run.superScript == 0) continue;
    const int32_t end = std::min(RunEnd(runs, n, count, last), last + 1);
    for (int32_t p = std::max(run.startChar, 0); p < end; ++p) chars.PutByte(kBlank, p);
    run.superScript = 0;
    run.size = 1;
    runs.SetRecord(run, n);
  }
}

// ---- inserted pieces ------------------------------------------------------------------

int32_t CountInsertedBefore(int32_t position, int32_t element, const TIndexInfo& pieces) {
  int32_t first = 0, last = -1;
  pieces.VerseSkipSpan(element, first, last);
  last = std::min(last, pieces.fSkipRanges->RangeCount());
  int32_t inserted = 0;
  for (int32_t n = std::max(first, 1); n <= last; ++n) {
    const ESkipType type = n <= pieces.fSkipTypes->GetCount() ? pieces.fSkipTypes->GetItem(n) : kSkipTypeUnspecified;
    if (type == kSkipTypeUnspecified) continue;
    int32_t start = 0, length = 0;
    pieces.fSkipRanges->GetRange(n, start, length);
    if (length <= 0) continue;
    if (start + length <= position) {
      inserted += length;
    } else {
      if (start < position) inserted += position - start;
      break;
    }
  }
  return inserted;
}

int32_t CountInsertedBefore(int32_t position, int32_t unit, const TMultiText& row) {
  if (!row.fIndex) return 0;
  return CountInsertedBefore(position, unit - row.fFirstVerse + 1, *row.fIndex);
}

// ---- lines of a unit -----------------------------------------------------------------

bool FindUnitLines(TProtoPane* pane, TMultiText* row, int32_t unit, int32_t& lastLine, int32_t& firstLine,
                   TVerseIndexRec& range, const BWRect& clip) {
  lastLine = firstLine = 0;
  range = TVerseIndexRec{};
  if (row == nullptr || !row->fIndex || unit < row->fFirstVerse || unit >= row->fFirstVerse + row->fVerseCount)
    return false;
  TText* text = row->Text(1);
  if (text == nullptr) return false;
  text->UpdateLayout();
  const int32_t lineCount = text->fLines != nullptr ? text->fLines->Count() : 0;
  if (lineCount == 0) return false;
  const int32_t element = unit - row->fFirstVerse + 1;
  row->GetVerseIndexInfo(element, range);
  const TPaneDisplayRec* display = pane != nullptr ? pane->GetDisplayRec() : nullptr;
  if (element < row->fVerseCount && element < row->fIndex->GetPairCount()) {
    lastLine = row->fIndex->VerseLine(element + 1);
    if (display != nullptr && display->versedisplay > 2) --lastLine;
  } else {
    lastLine = lineCount;
  }
  lastLine = std::clamp(lastLine, 1, lineCount);
  firstLine = std::clamp(range.startLine, 1, lastLine);
  auto lineTop = [text](int32_t line) {
    const TLinePos* rec = text->fLines->Get(line);
    return text->fDestRect.top + static_cast<float>(rec->total - rec->height);
  };
  while (firstLine < lastLine && lineTop(firstLine) < clip.top) ++firstLine;
  return true;
}

// ---- highlights -----------------------------------------------------------------------

bool FindVerseHiliteEntry(const THiliteVerseInfoRec& set, const TVersion* text, int32_t verse, int32_t& entry) {
  entry = 0;
  if (text == nullptr) return false;
  TRefListInfoRec place;
  TAbsRefList::VerseToPair(verse, text, place);
  int32_t at = 0;
  if (place.bkNum == 0 || !set.fAbsRefList.FindPair(place, at)) return false;
  entry = at;
  return true;
}

bool GetVerseHiliteAt(TColorHilite& hilite, const TVersion* text, int32_t verse, int32_t& set, int32_t& entry) {
  set = entry = 0;
  if (text == nullptr) return false;
  int32_t index = 0;
  hilite.FindCorpus(text->fCorpus, false, index);
  const THiliteVerseInfoRec* rec = index > 0 ? hilite.GetCorpusInfo(index) : nullptr;
  if (rec == nullptr || !FindVerseHiliteEntry(*rec, text, verse, entry)) return false;
  set = index;
  return true;
}

bool GetTextPaneHiliteAt(TProtoPane* pane, int32_t unit, int32_t& set, int32_t& entry) {
  set = entry = 0;
  auto* text = pane != nullptr ? dynamic_cast<const TVersion*>(pane->fModule) : nullptr;
  const TPaneDisplayRec* display = pane != nullptr ? pane->GetDisplayRec() : nullptr;
  if (gColorHilite == nullptr || text == nullptr || (display != nullptr && display->hideversehilite)) return false;
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  int32_t verse = list != nullptr ? static_cast<int32_t>(list->RefAt(unit)) : unit;
  bool converted = false;
  pane->ConvertReference(verse, converted);
  return converted && GetVerseHiliteAt(*gColorHilite, text, verse, set, entry);
}

int32_t ToolEntryOfUnit(TProtoPane* pane, int32_t unit) {
  if (pane == nullptr || pane->GetPaneKind() == kHorizToolPane) return unit;
  TProtoRefList* list = PaneDocumentList(pane->GetDoc());
  if (list == nullptr || list->fEntireModule) return unit;
  return static_cast<int32_t>(list->GetRef(unit, true));
}

bool GetToolHiliteAt(int32_t unit, TProtoPane* pane, int32_t& set, int32_t& entry) {
  set = entry = 0;
  const TPaneDisplayRec* display = pane != nullptr ? pane->GetDisplayRec() : nullptr;
  if (gColorHilite == nullptr || pane == nullptr || pane->fModule == nullptr ||
      (display != nullptr && display->hideversehilite))
    return false;
  int32_t index = 0;
  gColorHilite->FindToolInfo(pane->fModule->GetModuleName(), false, index);
  const THiliteToolInfoRec* rec = index > 0 ? gColorHilite->GetToolInfo(index) : nullptr;
  int32_t at = 0;
  if (rec == nullptr || !rec->FindParagraph(ToolEntryOfUnit(pane, unit), at)) return false;
  set = index;
  entry = at;
  return true;
}

TPenMarkAtCharProc gPenMarkAtCharProc = nullptr;

namespace {

// Offsets of a unit of the selection; units beyond the first and last are whole.
constexpr int32_t kRoutineUnitEnd = 100000;

void UnitOffsets(int32_t unit, int32_t first, int32_t start, int32_t last, int32_t end, int32_t& from,
                 int32_t& to) {
  from = unit == first ? start : 0;
  to = unit == last ? end : kRoutineUnitEnd;
}

// A selection of more units than a highlight may span is not looked through.
bool UnitsInReach(int32_t first, int32_t last) { return first <= last && last - first <= kMaxHiliteUnits; }

}  // namespace

bool ToolUnitsTouchHilite(const THiliteToolInfoRec& set, TProtoPane* pane, int32_t first, int32_t start,
                          int32_t last, int32_t end) {
  if (!UnitsInReach(first, last)) return false;
  for (int32_t unit = first; unit <= last; ++unit) {
    int32_t n = 0;
    if (!set.FindParagraph(ToolEntryOfUnit(pane, unit), n)) continue;
    int32_t from = 0, to = 0, record = 0;
    UnitOffsets(unit, first, start, last, end, from, to);
    bool found = false;
    set.FindHiliteInRange(n, from, to, 0, record, found);
    if (found) return true;
  }
  return false;
}

bool TextUnitsTouchHilite(THiliteVerseInfoRec& set, TProtoPane* pane, int32_t first, int32_t start, int32_t last,
                          int32_t end) {
  const auto* text = pane != nullptr ? dynamic_cast<const TVersion*>(pane->fModule) : nullptr;
  if (text == nullptr || !UnitsInReach(first, last)) return false;
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  for (int32_t unit = first; unit <= last; ++unit) {
    int32_t verse = list != nullptr ? static_cast<int32_t>(list->RefAt(unit)) : unit;
    bool converted = false;
    pane->ConvertReference(verse, converted);
    int32_t n = 0;
    if (!converted || !FindVerseHiliteEntry(set, text, verse, n)) continue;
    int32_t from = 0, to = 0, record = 0;
    UnitOffsets(unit, first, start, last, end, from, to);
    bool found = false;
    // Whole-verse records first; the query never adds the text to the set.
    set.FindHiliteInRange(text->GetModuleName(), n, found, record, true, true, 0, to, from);
    if (!found) set.FindHiliteInRange(text->GetModuleName(), n, found, record, true, false, 0, to, from);
    if (found) return true;
  }
  return false;
}

bool SelectionHasHilite(TProtoPaneDoc* document) {
  TProtoPane* pane = document != nullptr ? document->fCurrentPane : nullptr;
  if (pane == nullptr || pane->fModule == nullptr) return false;
  int32_t first = 0, last = 0, start = 0, end = 0;
  pane->GetSelectionRange(first, last, start, end);
  if (!UnitsInReach(first, last)) return false;
  if (gColorHilite != nullptr) {
    int32_t index = 0;
    if (pane->fModule->IsToolModule()) {
      gColorHilite->FindToolInfo(pane->fModule->GetModuleName(), false, index);
      const THiliteToolInfoRec* set = index > 0 ? gColorHilite->GetToolInfo(index) : nullptr;
      if (set != nullptr && ToolUnitsTouchHilite(*set, pane, first, start, last, end)) return true;
    } else if (const auto* text = dynamic_cast<const TVersion*>(pane->fModule)) {
      gColorHilite->FindCorpus(text->fCorpus, false, index);
      THiliteVerseInfoRec* set = index > 0 ? gColorHilite->GetCorpusInfo(index) : nullptr;
      if (set != nullptr && TextUnitsTouchHilite(*set, pane, first, start, last, end)) return true;
    }
  }
  if (gPenMarkAtCharProc == nullptr) return false;
  for (int32_t unit = first; unit <= last; ++unit) {
    int32_t from = 0, to = 0;
    UnitOffsets(unit, first, start, last, end, from, to);
    if (gPenMarkAtCharProc(pane, unit, from, to)) return true;
  }
  return false;
}

namespace {

// The runs of a drag and how one of them leaves the set.
template <class Rec, class FindEntry>
void TrimRuns(Rec& rec, int32_t unitEntry, bool trimBefore, bool trimAfter, FindEntry&& findEntry) {
  if (!rec.IsActive()) return;
  TLongIntArray& entries = *rec.fCachedHiliteVerse;
  TLongIntArray& positions = *rec.fCachedHilitePos;
  const int32_t boundary = rec.fCachedInitVerse;
  for (int32_t r = std::min(entries.Count(), positions.Count()); r >= 1; --r) {
    const int32_t runEntry = entries.Get(r);
    bool remove = false;
    if (trimAfter) {
      remove = runEntry > unitEntry || runEntry < boundary;
    } else if (trimBefore) {
      remove = runEntry < unitEntry || runEntry > boundary;
    }
    if (!remove) continue;
    const int32_t position = positions.Get(r);
    int32_t n = 0;
    if (findEntry(runEntry, n)) rec.DeleteHilite(n, position);
    entries.Delete(r);
    positions.Delete(r);
    for (int32_t i = 1; i <= positions.Count(); ++i)
      if (positions.Get(i) >= position) positions.Put(positions.Get(i) - 1, i);
  }
}

}  // namespace

void TrimToolHiliteRuns(THiliteToolInfoRec& set, int32_t paragraph, bool trimBefore, bool trimAfter) {
  TrimRuns(set, paragraph, trimBefore, trimAfter,
           [&set](int32_t runParagraph, int32_t& n) { return set.FindParagraph(runParagraph, n); });
}

void TrimVerseHiliteRuns(THiliteVerseInfoRec& set, const TVersion* text, int32_t verse, bool trimBefore,
                         bool trimAfter) {
  TrimRuns(set, verse, trimBefore, trimAfter,
           [&set, text](int32_t runVerse, int32_t& n) { return FindVerseHiliteEntry(set, text, runVerse, n); });
}

void TrimHiliteEntries(int32_t unit, TProtoPaneDoc* document, bool tool, bool trimBefore, bool trimAfter) {
  TrimHiliteEntries(unit, document != nullptr ? document->fCurrentPane : nullptr, tool, trimBefore, trimAfter);
}
