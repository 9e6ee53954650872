#include "panes/panetext/tool_text_elem.h"

#include <algorithm>
#include <cstdlib>

#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "framework/records/hyper_pict.h"
#include "framework/records/typed_lists.h"
#include "framework/services/help_records.h"
#include "modules/notes/note_text.h"
#include "modules/notes/user_notes.h"
#include "modules/text/display_list.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/panetext/pane_highlight_routines.h"
#include "panes/text/run_styles.h"
#include "settings/records/pane_display_rec.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"

namespace {

constexpr int32_t kRangeLinkFirst = 2000;
constexpr int32_t kRangeLinkLast = 2020;
constexpr int32_t kSpanLink = 996;
constexpr int32_t kResourceLink = 997;
constexpr int32_t kNumberedResourceLink = 999;
constexpr int32_t kFirstPictureKind = 11;
constexpr int32_t kSecondPictureKind = 12;

bool IsPageSeparator(uint8_t b) { return b == '\t' || b == '\n' || b == '\r' || b == ' ' || b == 202; }

// A link covers its stop too for these kinds.
bool IncludesStop(int32_t kind, int32_t numRange) {
  return IsRangeLinkKind(kind) || kind == kSpanLink || kind == kResourceLink ||
         (kind == kNumberedResourceLink && numRange > 0);
}

// The entries of the element's display list, seen through its unit mapping.
class TElementEntries : public TToolGroupSource {
 public:
  explicit TElementEntries(THelpsPaneTextElem& element, TDisplayList* display)
      : fElement(element), fDisplay(display) {}
  int32_t UnitCount() override { return fElement.GetUnitCount(); }
  int32_t EntryLevel(int32_t unit) override {
    int32_t level = 0, previous = 0;
    fElement.ReadEntryLevels(unit, level, previous);
    return level;
  }
  int32_t EntryBreakValue(int32_t unit) override {
    auto* helps = dynamic_cast<THelpsDisplayList*>(fDisplay);
    // The code is asked by the entry's place from 1, not the list's slot.
    return helps != nullptr ? helps->GetParagraphCode(Entry(unit) + kRelativeEntryBase) : 0;
  }
  bool EntryUnicode(int32_t unit) override {
    const TBooleanArray* flags = fElement.GetElemValue();
    return flags != nullptr && unit >= 1 && unit <= flags->Count() && flags->Get(unit);
  }
  int32_t EntryLength(int32_t unit) override {
    if (fDisplay == nullptr) return 0;
    int32_t length = 0;
    bool err = false;
    fDisplay->GetEntryTextLength(Entry(unit), length, err);
    return err ? 0 : length;
  }

 private:
  int32_t Entry(int32_t unit) {
    int32_t entry = fElement.GetUnitEntry(unit);
    fElement.MapUnitIndex(entry);
    return entry;
  }
  THelpsPaneTextElem& fElement;
  TDisplayList* fDisplay;
};

}  // namespace

bool ToolEntriesBreakBetween(TToolGroupSource& source, const TToolGroupRules& rules, int32_t before, int32_t after) {
  if (rules.oneEntryEach) return true;
  if (rules.tabTables &&
      (source.EntryLevel(before) < kStandAloneToolLevel || source.EntryLevel(after) < kStandAloneToolLevel))
    return true;
  if (rules.extendedList && (source.EntryBreakValue(before) > 0 || source.EntryBreakValue(after) > 0)) return true;
  return source.EntryUnicode(before) != source.EntryUnicode(after);
}

int32_t LocateToolElementStart(TToolGroupSource& source, const TToolGroupRules& rules, int32_t unit) {
  const int32_t count = source.UnitCount();
  if (unit < 1) return 1;
  if (count > 0 && unit > count) unit = count;
  int32_t first = unit;
  int32_t entries = 1;
  int32_t chars = std::max(source.EntryLength(unit), 0);
  while (first > 1 && entries < kMaxToolElementEntries && chars <= kMaxToolElementChars &&
         !ToolEntriesBreakBetween(source, rules, first - 1, first)) {
    --first;
    ++entries;
    chars += std::max(source.EntryLength(first), 0);
  }
  return first;
}

bool ToolElementTakesNext(TToolGroupSource& source, const TToolGroupRules& rules, int32_t first, int32_t last,
                          int32_t length) {
  return last < source.UnitCount() && last - first + 1 < kMaxToolElementEntries && length <= kMaxToolElementChars &&
         !ToolEntriesBreakBetween(source, rules, last, last + 1);
}

int32_t ToolElementEnd(TToolGroupSource& source, const TToolGroupRules& rules, int32_t first) {
  int32_t last = first;
  int32_t length = std::max(source.EntryLength(first), 0);
  while (ToolElementTakesNext(source, rules, first, last, length)) {
    ++last;
    length += std::max(source.EntryLength(last), 0);
  }
  return last;
}

void HidePageNumberRuns(TCharArray& text, int32_t length, const THelpStyleArray& runs, int32_t runCount,
                        int32_t pageColor, TLongIntArray& removedLines) {
  length = std::min(length, text.GetSize());
  runCount = std::min(runCount, runs.GetCount());
  if (pageColor <= 0 || length <= 0) return;
  for (int32_t n = 1; n <= runCount; ++n) {
    // GetRecord answers the small-caps flag, not whether it read.
    THelpStyleRec run;
    runs.GetRecord(n, run);
    if (run.colorCode != pageColor) continue;
    int32_t start = std::clamp<int32_t>(run.startChar, 0, length);
    int32_t end = length - 1;
    if (n < runCount) {
      THelpStyleRec next;
      runs.GetRecord(n + 1, next);
      end = std::clamp<int32_t>(next.startChar, 0, length) - 1;
    }
    if (end < start) continue;
    // The separators around a page number go with it, but one of them stays
    // so that the words beside it do not run together.
    while (start > 0 && IsPageSeparator(text.GetByte(start - 1))) --start;
    while (end < length - 1 && IsPageSeparator(text.GetByte(end + 1))) ++end;
    if (IsPageSeparator(text.GetByte(start)))
      ++start;
    else if (IsPageSeparator(text.GetByte(end)))
      --end;
    for (int32_t p = start; p <= end; ++p) {
      if (text.GetByte(p) == '\r') removedLines.Add(p);
      text.PutByte(0, p);
    }
  }
}

void RecolorPageNumberRuns(THelpStyleArray& runs, int32_t runCount, int32_t pageColor, int32_t customColor) {
  runCount = std::min(runCount, runs.GetCount());
  if (pageColor <= 0) return;
  for (int32_t n = 1; n <= runCount; ++n) {
    THelpStyleRec run;
    runs.GetRecord(n, run);
    if (run.colorCode == pageColor) {
      run.colorCode = customColor;
      runs.SetRecord(run, n);
    }
  }
}

bool IsRangeLinkKind(int32_t kind) {
  const int32_t k = std::abs(kind);
  return k >= kRangeLinkFirst && k <= kRangeLinkLast;
}

void SortToolLinks(const THyperArray& hypers, TToolLinkLists& lists) {
  lists = TToolLinkLists{};
  for (int32_t n = 1; n <= hypers.GetCount(); ++n) {
    int32_t start = 0, stop = 0, kind = 0, numRange = 0, typeIndex = 0;
    hypers.GetRecord(n, start, stop, kind, numRange, typeIndex);
    if (IsRangeLinkKind(kind)) {
      TToolPictureLink link{typeIndex, numRange, std::abs(kind) % kRangeLinkFirst, false, false};
      if (link.kind == kFirstPictureKind || link.kind == kSecondPictureKind) {
        link.firstPicture = link.kind == kFirstPictureKind;
        link.secondPicture = link.kind == kSecondPictureKind;
        link.kind = 1;
      }
      lists.pictures.push_back(link);
    } else if (kind == kResourceLink || (kind == kNumberedResourceLink && numRange > 0)) {
      lists.resources.push_back({typeIndex, numRange + (kind == kNumberedResourceLink ? 3 : 0)});
    } else if (kind == kSpanLink) {
      lists.spans.push_back({start, numRange, typeIndex});
    }
  }
}

bool FindToolLinkAt(const THyperArray& hypers, int32_t position, int16_t& kind, int32_t& index) {
  kind = 0;
  index = 0;
  for (int32_t n = 1; n <= hypers.GetCount(); ++n) {
    int32_t start = 0, stop = 0, type = 0, numRange = 0, typeIndex = 0;
    hypers.GetRecord(n, start, stop, type, numRange, typeIndex);
    const bool inside = position >= start && (IncludesStop(type, numRange) ? position <= stop : position < stop);
    if (inside) {
      kind = static_cast<int16_t>(std::clamp<int32_t>(type, -32768, 32767));
      index = n;
      return true;
    }
  }
  return false;
}

THelpsPaneTextElem::THelpsPaneTextElem(const TRowSetup& setup, TProtoPane* pane, bool extendedList, bool tabTables,
                                       TUserTextGrp* paneText, TProtoPaneDoc* document)
    : TPaneProtoTextElem(setup, pane, true, true, tabTables),
      fDocument(document != nullptr ? document : (pane != nullptr ? pane->GetDoc() : nullptr)),
      fPaneText(paneText),
      fUnitHypers(std::make_unique<THyperArray>()),
      fUnitStyles(std::make_unique<THelpStyleArray>()),
      fRemovedLines(std::make_unique<TLongIntArray>()),
      fElementRemovedLines(std::make_unique<TLongIntArray>()),
      fHasExtendedList(extendedList),
      fHasTabTables(tabTables) {
  if (extendedList) fDiagramLines = std::make_unique<TLongIntArray>();
}

THelpsPaneTextElem::~THelpsPaneTextElem() { ClearDiagramData(); }

void THelpsPaneTextElem::ClearDiagramData() {
  for (auto& record : fDiagramData)
    if (record != nullptr) record->FreeDiagramObject();
  fDiagramData.clear();
}

void THelpsPaneTextElem::Assign(const TMultiText& other) {
  TPaneProtoTextElem::Assign(other);
  const auto* source = dynamic_cast<const THelpsPaneTextElem*>(&other);
  if (source == nullptr) return;
  fDocument = source->fDocument;
  fPaneText = source->fPaneText;
  fUnitHypers->Assign(*source->fUnitHypers);
  fUnitStyles->Assign(*source->fUnitStyles);
  fUnitStyleCount = source->fUnitStyleCount;
  fRemovedLines->Assign(*source->fRemovedLines);
  fElementRemovedLines->Assign(*source->fElementRemovedLines);
  if (source->fDiagramLines != nullptr) {
    if (fDiagramLines == nullptr) fDiagramLines = std::make_unique<TLongIntArray>();
    fDiagramLines->Assign(*source->fDiagramLines);
  }
  ClearDiagramData();
  for (const auto& record : source->fDiagramData)
    fDiagramData.emplace_back(static_cast<TDiagramDataRec*>(record->Clone()));
  fLinkLists = source->fLinkLists;
  fNoteStyles = source->fNoteStyles;
  fUnitNoteStyles = source->fUnitNoteStyles;
  fUsesNoteStyles = source->fUsesNoteStyles;
  fHasNoteRuns = source->fHasNoteRuns;
  fHasExtendedList = source->fHasExtendedList;
  fHasTabTables = source->fHasTabTables;
  fUnitUnicode = source->fUnitUnicode;
}

void THelpsPaneTextElem::GetDisplaySource(TDisplayList*& displayList) {
  displayList = nullptr;
  if (fPane == nullptr) return;
  TObj* list = nullptr;
  TDisplaySourceRec source;
  fPane->GetDisplaySource(list, source);
  displayList = dynamic_cast<TDisplayList*>(list);
}

bool THelpsPaneTextElem::ShowsHits() {
  return fPane != nullptr && fDocument != nullptr && fDocument->ShowsHitsInPane(fPane);
}

int32_t THelpsPaneTextElem::GetUnitEntry(int32_t unit) {
  return fDocument != nullptr ? fDocument->GetHitRef(unit) : unit - 32767;
}

int32_t THelpsPaneTextElem::GetUnitCount() { return fDocument != nullptr ? fDocument->GetHitRefCount() : 0; }

TProtoUserNotes* THelpsPaneTextElem::GetNotesModule() {
  if (!IsHorizNotesPane(fPane)) return nullptr;
  TObj* notes = nullptr;
  fPane->GetUserNotes(notes);
  return dynamic_cast<TProtoUserNotes*>(notes);
}

TProtoVersion* THelpsPaneTextElem::GetNotesMainModule() {
  TProtoRefList* refs = nullptr;
  if (fPane != nullptr) fPane->GetRefList(refs);
  return refs != nullptr ? dynamic_cast<TProtoVersion*>(refs->fModule) : nullptr;
}

bool THelpsPaneTextElem::ReadEntryLevels(int32_t unit, int32_t& level, int32_t& previousLevel) {
  level = previousLevel = 0;
  if (!fHasTabTables || fDisplay == nullptr) return false;
  auto levelOf = [this](int32_t u) {
    int32_t entry = GetUnitEntry(u);
    MapUnitIndex(entry);
    return static_cast<int32_t>(fDisplay->GetEntryValue(entry));
  };
  level = levelOf(unit);
  if (unit > 1) previousLevel = levelOf(unit - 1);
  return true;
}

void THelpsPaneTextElem::ApplyHypers(const THyperArray& hypers, bool& error) {
  if (error) return;
  SortToolLinks(hypers, fLinkLists);
  TText* text = Text(1);
  if (text == nullptr) return;
  // The text object draws the pictures and resource icons from its own lists.
  if (text->fHyperPicts == nullptr) text->fHyperPicts = std::make_unique<THyperPictArray>();
  if (text->fHyperResources == nullptr) text->fHyperResources = std::make_unique<THyperResourceArray>();
  text->fHyperPicts->FreeAll();
  text->fHyperResources->Clear();
  for (const TToolPictureLink& link : fLinkLists.pictures) {
    auto* rec = new THyperPictRec();
    const int32_t kind = kRangeLinkFirst + (link.firstPicture    ? kFirstPictureKind
                                            : link.secondPicture ? kSecondPictureKind
                                                                 : link.kind);
    FillHyperPictRec(link.typeIndex, link.numRange, kind, *rec);
    text->fHyperPicts->Add(rec);
  }
  for (const TToolResourceLink& link : fLinkLists.resources) {
    // The sorted list already holds the numbered kind's shifted type.
    THyperResourceRec rec;
    FillHyperResourceRec(link.typeIndex, link.numRange, kResourceLink, rec);
    text->fHyperResources->AddResource(rec.fCharPos, rec.fResType);
  }
}

bool THelpsPaneTextElem::FindHyperAt(int32_t position, int16_t& kind, int32_t& range, int32_t& record,
                                     int32_t& start, int32_t& stop) {
  if (fUsesNoteStyles) return TPaneProtoTextElem::FindHyperAt(position, kind, range, record, start, stop);
  kind = 0;
  range = record = start = stop = 0;
  if (fHypers == nullptr) return false;
  int32_t index = 0;
  if (!FindToolLinkAt(*fHypers, position, kind, index)) return false;
  int32_t type = 0, typeIndex = 0;
  fHypers->GetRecord(index, start, stop, type, range, typeIndex);
  if (IsHorizNotesPane(fPane)) record = index;
  return true;
}

void THelpsPaneTextElem::MapUnitIndex(int32_t& unit) {
  if (fDocument != nullptr) fDocument->MapUnitIndex(unit);
}

int32_t THelpsPaneTextElem::PageNumberColorCode() {
  const auto* tool = dynamic_cast<const THelpsVersion*>(fPane != nullptr ? fPane->fModule : nullptr);
  return tool != nullptr ? tool->fPageMarkerColor : 0;
}

TToolGroupRules THelpsPaneTextElem::GroupRules() {
  TToolGroupRules rules;
  rules.tabTables = fHasTabTables;
  rules.extendedList = fHasExtendedList;
  rules.oneEntryEach = fDocument != nullptr && fDocument->GetDocKind() == kSearchAllDocKind;
  return rules;
}

void THelpsPaneTextElem::InitBuildRec(TObj* paneText, int32_t unit, VsBuildRec& rec) {
  (void)paneText;
  fRunCount = 0;
  fNoteStyles.clear();
  fUsesNoteStyles = false;
  fHasNoteRuns = false;
  fElementRemovedLines->Truncate(0);
  if (fDiagramLines != nullptr) fDiagramLines->Truncate(0);
  ClearDiagramData();
  rec.firstUnit = unit;
  GetDisplaySource(fDisplay);
  rec.markHits = ShowsHits();
  if (rec.markHits) {
    if (fHits == nullptr) fHits = std::make_unique<TBoldHit>();
    fHits->Clear();
    rec.hits = fHits.get();
  }
  rec.builtText = std::make_unique<TCharArray>();
  rec.builtText->SetSize(1024);
  rec.builtLength = 0;
  if (fHypers == nullptr) fHypers = new THyperArray();
  fHypers->Truncate(0);
  if (fRunStyles == nullptr) fRunStyles = new THelpStyleArray();
  fRunStyles->Truncate(0);
}

void THelpsPaneTextElem::FreeBuildRec(VsBuildRec& rec, bool all) {
  (void)rec;
  if (all) fDisplay = nullptr;
}

void THelpsPaneTextElem::LocateUnit(VsBuildRec& rec, bool& error) {
  if (error) return;
  TElementEntries entries(*this, fDisplay);
  rec.firstUnit = LocateToolElementStart(entries, GroupRules(), rec.firstUnit);
}

void THelpsPaneTextElem::ReadUnitText(VsBuildRec& rec, int32_t unit, bool& error) {
  fRemovedLines->Truncate(0);
  rec.unitLength = 0;
  fUnitStyleCount = 0;
  fUnitHypers->Truncate(0);
  fUnitNoteStyles.clear();
  if (error) return;
  int32_t entry = fUnitIsEntry ? unit - 32767 : GetUnitEntry(unit);
  const int32_t place = entry;
  MapUnitIndex(entry);
  fUnitEntry = entry;
  if (TProtoUserNotes* notes = GetNotesModule()) {
    ReadNoteUnit(rec, *notes, entry, place, error);
    return;
  }
  if (fDisplay == nullptr) {
    error = true;
    return;
  }
  if (rec.hits != nullptr && fDocument != nullptr) {
    // The document gives the hits within the entry; the element's text
    // holds the entry after what was built so far.
    TBoldHit entryHits;
    fDocument->GetEntryHits(entry, false, &entryHits);
    for (int32_t n = 1; n <= entryHits.GetCount(); ++n) {
      int32_t start = 0, stop = 0;
      entryHits.GetHit(n, start, stop);
      rec.hits->AddHit(start + rec.builtLength, stop + rec.builtLength);
    }
  }
  if (rec.unitText == nullptr) rec.unitText = std::make_unique<TCharArray>();
  rec.unitText->SetSize(0);
  int32_t length = 0;
  fDisplay->ReadEntryText(entry, *rec.unitText, error, length);
  if (error) return;
  rec.unitLength = length;
  fUnitStyles->Truncate(0);
  fDisplay->ReadEntryStyles(*fUnitStyles, entry, error, false, fUnitStyleCount);
  if (error) return;
  if (auto* helps = dynamic_cast<THelpsDisplayList*>(fDisplay)) {
    THyperArray* hypers = fUnitHypers.get();
    helps->ReadEntryHypers(hypers, entry, error);
    if (error) return;
  }
  const int32_t pageColor = PageNumberColorCode();
  if (IsHorizNotesPane(fPane) || pageColor <= 0) return;
  bool hide = false;
  int32_t customColor = 0;
  GetPageNumberDisplay(hide, customColor);
  if (hide)
    HidePageNumberRuns(*rec.unitText, rec.unitLength, *fUnitStyles, fUnitStyleCount, pageColor, *fRemovedLines);
  else if (customColor > 0)
    RecolorPageNumberRuns(*fUnitStyles, fUnitStyleCount, pageColor, customColor);
}

bool GetToolNotePosition(const TProtoUserNotes& notes, const TProtoVersion* tool, int32_t note, int32_t& paragraph,
                         int32_t& article, int32_t& offset) {
  paragraph = article = offset = 0;
  if (tool == nullptr || gNoteToolArticleHook == nullptr) return false;
  if (!notes.GetNotePosition(tool, note, offset, paragraph) || paragraph == 0) return false;
  int32_t first = 0;
  return gNoteToolArticleHook(tool, paragraph, article, first);
}

void THelpsPaneTextElem::ReadNoteUnit(VsBuildRec& rec, TProtoUserNotes& notes, int32_t entry, int32_t place,
                                      bool& error) {
  TProtoVersion* main = GetNotesMainModule();
  int32_t key = 0, group = 0;
  std::string toolName;
  bool isTool = false;
  GetModuleNotesKey(main, key, toolName, isTool);
  int32_t note = entry;
  // A tool's entries are places; the note is the first one at the place.
  if (isTool && !notes.FindNoteIndex(main, place, note, true, 0)) note = 0;
  TNoteTextInfoRec content;
  if (main == nullptr || note < 1 || !notes.FindGroup(key, toolName, group, isTool) ||
      !notes.ReadNote(group, note, isTool, content)) {
    // A missing note fails the build without an alert.
    error = true;
    return;
  }
  const TPaneDisplayRec fallback;
  const TPaneDisplayRec* display = fPane != nullptr ? fPane->GetDisplayRec() : nullptr;
  if (display == nullptr) display = &fallback;
  const size_t before = content.chars.size();
  if (isTool) {
    int32_t paragraph = 0, article = 0, offset = 0;
    if (GetToolNotePosition(notes, main, note, paragraph, article, offset))
      InsertVerseLabelInNote(paragraph, article, main, notes.fIsUTF8, *display, content);
  } else {
    InsertVerseLabelInNote(place, 0, main, notes.fIsUTF8, *display, content);
  }
  const auto labelLength = static_cast<int32_t>(content.chars.size() - before);
  if (rec.hits != nullptr && fDocument != nullptr) {
    TBoldHit noteHits;
    fDocument->GetEntryHits(entry, false, &noteHits);
    for (int32_t n = 1; n <= noteHits.GetCount(); ++n) {
      int32_t start = 0, stop = 0;
      noteHits.GetHit(n, start, stop);
      rec.hits->AddHit(start + labelLength + rec.builtLength, stop + labelLength + rec.builtLength);
    }
  }
  if (rec.unitText == nullptr) rec.unitText = std::make_unique<TCharArray>();
  const auto length = static_cast<int32_t>(content.chars.size());
  if (!rec.unitText->SetSize(length)) {
    error = true;
    return;
  }
  for (int32_t p = 0; p < length; ++p) rec.unitText->PutByte(content.chars[static_cast<size_t>(p)], p);
  rec.unitLength = length;
  fUnitUnicode = notes.fIsUTF8;
  // Runs and links past the note's end belong to no character of it.
  for (const TNewNotesStyleRec& run : content.styles)
    if (run.startChar >= 0 && run.startChar < std::max(length, 1)) fUnitNoteStyles.push_back(run);
  for (const NoteHyperRec& link : content.hyperlinks) {
    if (link.startChar < 0 || link.startChar > length) continue;
    fUnitHypers->Add(link.startChar, std::clamp(link.stopChar, link.startChar, length), link.hyperType,
                     link.numRange, 0);
  }
}

void THelpsPaneTextElem::GetPageNumberDisplay(bool& hide, int32_t& customColor) {
  const TPaneDisplayRec* display = fPane != nullptr ? fPane->GetDisplayRec() : nullptr;
  hide = display != nullptr && display->hidepagenumbers;
  customColor = display != nullptr ? display->custompagenumbercolor : 0;
}

void THelpsPaneTextElem::LoadUnit(VsBuildRec& rec, bool flag, bool& error) {
  (void)flag;
  if (error) return;
  const int32_t oldLength = rec.builtLength;
  AppendUnitText(rec);
  if (fHasTabTables && fDiagramLines != nullptr) LoadEntryDiagram(rec, oldLength, error);
  if (error) return;
  if (TProtoUserNotes* notes = GetNotesModule()) {
    // Notes of every format come with note runs; only the current format's
    // links are found by the text's own rule.
    fUsesNoteStyles = notes->fIsNewFormat;
    fHasNoteRuns = true;
    for (TNewNotesStyleRec run : fUnitNoteStyles) {
      run.startChar += oldLength;
      fNoteStyles.push_back(run);
    }
  } else {
    const int32_t styles = std::min(fUnitStyleCount, fUnitStyles->GetCount());
    for (int32_t n = 1; n <= styles; ++n) {
      THelpStyleRec run;
      fUnitStyles->GetRecord(n, run);
      run.startChar += oldLength;
      fRunStyles->AddRecord(run);
    }
    fRunCount += styles;
  }
  fHypers->AppendOffset(*fUnitHypers, oldLength);
  for (int32_t n = 1; n <= fRemovedLines->Count(); ++n) fElementRemovedLines->Add(fRemovedLines->Get(n) + oldLength);
}

void THelpsPaneTextElem::LoadEntryDiagram(const VsBuildRec& rec, int32_t start, bool& error) {
  // The lines are the paragraphs of the element's text: every return in it
  // ends one. An entry's diagram is shown at the paragraph its text starts in.
  auto paragraphsBefore = [&rec](int32_t position) {
    int32_t count = 0;
    if (rec.builtText == nullptr) return count;
    position = std::min(position, rec.builtText->GetSize());
    for (int32_t p = 0; p < position; ++p)
      if (rec.builtText->GetByte(p) == '\r') ++count;
    return count;
  };
  const int32_t first = paragraphsBefore(start) + 1;
  const int32_t last = paragraphsBefore(rec.builtLength) + 1;
  while (fDiagramLines->Count() < last) fDiagramLines->Add(0);
  auto* helps = dynamic_cast<THelpsDisplayList*>(fDisplay);
  if (helps == nullptr) return;
  auto record = std::make_unique<TDiagramDataRec>();
  bool found = false;
  helps->ReadDiagram(*record, fUnitEntry + kRelativeEntryBase, error, found);
  if (error || !found) return;
  fDiagramData.push_back(std::move(record));
  fDiagramLines->Put(static_cast<int32_t>(fDiagramData.size()), first);
}

void THelpsPaneTextElem::FillUnits(VsBuildRec& rec, int32_t unit, bool option, bool& error) {
  (void)unit;
  (void)option;
  TElementEntries entries(*this, fDisplay);
  const TToolGroupRules rules = GroupRules();
  int32_t last = rec.firstUnit;
  while (!error) {
    ReadUnitText(rec, last, error);
    if (error) break;
    LoadNextUnit(rec, false, error);
    if (error || !ToolElementTakesNext(entries, rules, rec.firstUnit, last, rec.builtLength)) break;
    ++last;
  }
}

void THelpsPaneTextElem::FinishBuild(VsBuildRec& rec) {
  if (TText* text = Text(1)) {
    if (rec.builtText != nullptr && rec.builtLength > 0)
      text->SetText(rec.builtText->BytePtr(0), rec.builtLength, false);
    else
      text->SetText(nullptr, 0, false);
    if (fHasNoteRuns)
      ApplyNotesPaneRunStyles(this, nullptr, rec.builtLength, fNoteStyles, static_cast<int32_t>(fNoteStyles.size()));
    else
      ApplyToolRunStyles(this, nullptr, rec.builtLength, fRunStyles, fRunCount);
  }
  const bool notesWindow = fDocument != nullptr && fDocument->GetDocKind() == kUserNotesDocKind;
  bool error = false;
  if (!IsHorizNotesPane(fPane) && !notesWindow) ApplyHypers(*fHypers, error);
  if (error || fDiagramLines == nullptr || fDiagramData.empty() || Text(1) == nullptr) return;
  // The text object reads one value per paragraph it holds: every paragraph
  // of the text gets one, and a text without a paragraph table gets a plain one.
  TText* text = Text(1);
  int32_t paragraphs = 1;
  for (int32_t p = 0; rec.builtText != nullptr && p < std::min(rec.builtLength, rec.builtText->GetSize()); ++p)
    if (rec.builtText->GetByte(p) == '\r') ++paragraphs;
  paragraphs = std::max({paragraphs, fDiagramLines->Count(), text->fParaCount});
  std::vector<int32_t> lines(static_cast<size_t>(paragraphs), 0);
  for (int32_t n = 1; n <= fDiagramLines->Count(); ++n) lines[static_cast<size_t>(n - 1)] = fDiagramLines->Get(n);
  if (text->fParaCount == 0) {
    const std::vector<int32_t> plain(lines.size(), 0);
    text->SetParagraphs(plain.data(), paragraphs, fTabCount, fTabTables);
  }
  TDiagramDataArray diagrams;
  for (const auto& record : fDiagramData) diagrams.AddItem(record.get());
  ApplyDiagramLines(*this, lines, &diagrams);
}

void THelpsPaneTextElem::BuildVerse(int32_t unit, TSingleVerse& fragment, bool&, bool& error, int32_t, bool clear,
                                    int32_t entireList) {
  if (clear) fragment.Clear();
  // Built aside: the element's own text, runs and links stay.
  TDisplayList* saved = fDisplay;
  GetDisplaySource(fDisplay);
  VsBuildRec rec;
  fUnitIsEntry = (fPane == nullptr || entireList != 0) && !IsHorizNotesPane(fPane);
  ReadUnitText(rec, unit, error);
  fUnitIsEntry = false;
  fDisplay = saved;
  if (error || rec.unitText == nullptr) return;
  std::string paneFont;
  int16_t pointSize = 12;
  RGBColor paneColor;
  GetPaneFontInfo(fPane, paneFont, pointSize, paneColor);
  const int32_t length = std::clamp(rec.unitLength, 0, rec.unitText->GetSize());
  const int32_t base = fragment.fNumChars;
  fragment.AppendStyledString(rec.unitText->GetStr(0, length), paneFont, false, false, 0, pointSize);
  if (GetNotesModule() != nullptr) {
    fragment.fHasUTF8Chars = fUnitUnicode;
    std::vector<TNewNotesStyleRec> runs = fUnitNoteStyles;
    for (TNewNotesStyleRec& run : runs) run.startChar += base;
    ApplyNotesPaneRunStyles(this, &fragment, base + length, runs, static_cast<int32_t>(runs.size()));
    return;
  }
  const int32_t count = std::min(fUnitStyleCount, fUnitStyles->GetCount());
  for (int32_t n = 1; n <= count; ++n) {
    const int32_t run[7] = {fUnitStyles->GetField(n, 1), fUnitStyles->GetField(n, 2), fUnitStyles->GetField(n, 3),
                            fUnitStyles->GetField(n, 4), fUnitStyles->GetField(n, 5), fUnitStyles->GetField(n, 6),
                            fUnitStyles->GetField(n, 7)};
    const int32_t start = std::clamp(run[0], 0, length);
    const int32_t stop = n < count ? std::clamp(fUnitStyles->GetField(n + 1, 1), start, length) : length;
    if (stop <= start) continue;
    TRunStyleChoice c;
    ChooseRunStyle(run, paneFont, pointSize, paneColor, false, false, c);
    fragment.ApplyStyle(base + start, base + stop, c.fontName, c.size, c.face, c.rightToLeft, false, c.color,
                        c.superScript, 0, c.smallCaps, false, false);
  }
}

bool THelpsPaneTextElem::HasHyperAt(int32_t position) {
  int16_t kind = 0;
  int32_t index = 0;
  return fHypers != nullptr && FindToolLinkAt(*fHypers, position, kind, index);
}

void THelpsPaneTextElem::MarkHits(TBoldHit* hits, TBoldHit* secondHits) {
  TText* text = Text(1);
  if (text == nullptr) return;
  const TPaneDisplayRec fallback;
  const TPaneDisplayRec* display = fPane != nullptr ? fPane->GetDisplayRec() : nullptr;
  if (display == nullptr) display = &fallback;
  RGBColor color;
  if (fPane != nullptr) {
    uint8_t flag = 0;
    fPane->GetHitsColor(flag, color);
  } else {
    display->GetHitsColor(color);
  }
  const auto face = static_cast<uint8_t>(display->hitsstyle);
  for (TBoldHit* list : {hits, secondHits}) {
    if (list == nullptr) continue;
    list->ApplyFace(face, text, nullptr);
    list->ApplyColor(color, text, nullptr);
  }
}

int32_t THorizHelpsTextElem::GetUnitCount() {
  return fPane != nullptr && fPane->fModule != nullptr ? fPane->fModule->GetNumUnits() : 0;
}

int32_t THorizNotesTextElem::GetUnitEntry(int32_t unit) {
  TProtoRefList* refs = nullptr;
  if (fPane != nullptr) fPane->GetRefList(refs);
  if (refs == nullptr || unit < 1 || unit > refs->GetCount()) return 0;
  return static_cast<int32_t>(refs->GetRef(unit, false));
}

int32_t THorizNotesTextElem::GetUnitCount() {
  TProtoRefList* refs = nullptr;
  if (fPane != nullptr) fPane->GetRefList(refs);
  return refs != nullptr ? refs->GetCount() : 0;
}

void THorizNotesTextElem::MapUnitIndex(int32_t& unit) {
  TProtoUserNotes* notes = GetNotesModule();
  TProtoVersion* main = GetNotesMainModule();
  if (notes == nullptr) {
    unit = 0;
    return;
  }
  if (main != nullptr && main->IsToolModule()) return;
  int32_t note = 0;
  if (main == nullptr || !notes->FindNoteIndex(main, unit, note, true, 0)) note = 0;
  unit = note;
}

void THorizPictNotesTextElem::Assign(const TMultiText& other) {
  THorizNotesTextElem::Assign(other);
  if (const auto* source = dynamic_cast<const THorizPictNotesTextElem*>(&other)) {
    fLinkTable = source->fLinkTable;
    fPictures = source->fPictures;
  }
}

void THorizPictNotesTextElem::BuildText(int32_t unit, bool keepStart, bool option, bool& error) {
  THorizNotesTextElem::BuildText(unit, keepStart, option, error);
  fLinkTable = TRowLinkTable{};
  fPictures = TNotePictureTable{};
  TProtoUserNotes* notes = GetNotesModule();
  if (error || notes == nullptr || !notes->fIsNewFormat || fVerseCount < 1) return;
  // The picture links become the text's picture records.
  if (TText* text = Text(1); text != nullptr && fHypers != nullptr) {
    std::vector<NoteHyperRec> links;
    for (int32_t n = 1; n <= fHypers->GetCount(); ++n) {
      NoteHyperRec link;
      int32_t typeIndex = 0;
      fHypers->GetRecord(n, link.startChar, link.stopChar, link.hyperType, link.numRange, typeIndex);
      links.push_back(link);
    }
    std::vector<int32_t> urlStarts;
    FillHyperlinkLists(*text, links, urlStarts);
  }
  // The pictures' bytes of the row's notes, one after another, with where
  // each note's pictures start.
  TProtoVersion* main = GetNotesMainModule();
  int32_t key = 0, group = 0;
  std::string toolName;
  bool isTool = false;
  GetModuleNotesKey(main, key, toolName, isTool);
  if (main == nullptr || !notes->FindGroup(key, toolName, group, isTool)) return;
  std::vector<int32_t> places;
  for (int32_t k = 0; k < fVerseCount; ++k) places.push_back(GetUnitEntry(fFirstVerse + k));
  auto read = [&](int32_t, int32_t place, TEntryLinkText& links) {
    int32_t note = place;
    MapUnitIndex(note);
    if (isTool && !notes->FindNoteIndex(main, place, note, true, 0)) note = 0;
    TNoteTextInfoRec content;
    if (note < 1 || !notes->ReadNote(group, note, isTool, content)) return false;
    links.bytes = std::move(content.pictBytes);
    links.starts = std::move(content.pictOffsets);
    return true;
  };
  BuildNotesLinkTable(fLinkTable, fFirstVerse, fVerseCount, places, read, error);
  if (error) return;
  for (int32_t k = 1; k <= fVerseCount; ++k) {
    fPictures.unitStarts.push_back(fIndex != nullptr ? fIndex->VerseStartChar(k) : 0);
    fPictures.picturesBefore.push_back(k > 1 ? fLinkTable.runningCounts[static_cast<size_t>(k - 2)] : 0);
  }
  fPictures.offsets = fLinkTable.linkStarts;
  fPictures.total = fLinkTable.totalBytes;
  fPictures.data = fLinkTable.text;
}

TMultiText* CreateNotesTextElement(const TRowSetup& setup, TProtoPane* pane, TUserTextGrp* paneText) {
  return new THorizPictNotesTextElem(setup, pane, false, false, paneText, nullptr);
}
