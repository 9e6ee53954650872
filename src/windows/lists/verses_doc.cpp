#include "windows/lists/verses_doc.h"
#include "panes/core/pane_procedures.h"
#include "panes/navigation/goto_info.h"

#include <algorithm>
#include <unordered_set>

#include "controls/control_factory.h"
#include "documents/workspace/workspace.h"
#include "framework/application/application.h"
#include "foundation/setting_descriptors.h"
#include "framework/documents/item_operations.h"
#include "foundation/settings_cache.h"
#include "framework/services/alert_routing.h"
#include "modules/notes/notes_file.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "panes/navigation/goto_info.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dialog_items.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/text/string_lists.h"
#include "settings/records/pane_display_rec.h"
#include "text/user/error_record.h"
#include "text/user/text_group.h"
#include "windows/lists/verse_doc_records.h"

int32_t BookVerseCount(const TVersion* text, int32_t canonBook) {
  if (text == nullptr || !text->fVsTable) return 0;
  const int32_t book = text->fVsMatch ? text->fVsMatch->BookOfCanon(canonBook) : canonBook;
  if (book < 1 || book > text->fVsTable->fBookCount) return 0;
  int32_t count = 0;
  text->fVsTable->GetBookVerseCount(book, count);
  return count;
}

namespace {

int32_t StandardBookCount(const TVersion* text) {
  if (text == nullptr || !text->fVsTable) return 0;
  if (!text->fVsMatch) return text->fVsTable->fBookCount;
  int32_t most = 0;
  for (int32_t book = 1; book <= text->fVsTable->fBookCount; ++book)
    most = std::max(most, text->fVsMatch->CanonOfBook(book));
  return most;
}

// The relative verse of a pair in the text; 0 when it has none.
int32_t PairVerse(const TVersion* text, const TRefListInfoRec& pair) {
  if (text == nullptr) return 0;
  int32_t index = 0;
  bool failed = true;
  text->VerseFromRefRecord(pair, index, failed);
  return failed ? 0 : index;
}

int32_t PairKey(int16_t book, int16_t verse) {
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(book)) << 16) | static_cast<uint16_t>(verse));
}

// The verses of units first..last of a list appended in that order, each
// once: the collection is in collection order, so it is not searched by
// halving.
bool AppendListVerses(TAbsRefList& collection, const TProtoRefList& list, const TVersion* text, int32_t first,
                      int32_t last) {
  std::unordered_set<int32_t> held;
  for (int32_t n = 1; n <= collection.fCount; ++n) {
    int16_t b = 0, v = 0;
    collection.fPairs.GetPair(n, b, v);
    held.insert(PairKey(b, v));
  }
  bool any = false;
  for (int32_t unit = std::max(first, 1); unit <= last && unit <= list.GetCount(); ++unit) {
    TRefListInfoRec pair;
    TAbsRefList::VerseToPair(static_cast<int32_t>(list.RefAt(unit)), text, pair);
    if (pair.bkNum < 1 || pair.bkVerse < 1 || !held.insert(PairKey(pair.bkNum, pair.bkVerse)).second) continue;
    collection.InsertAt(collection.fCount + 1, pair);
    any = true;
  }
  return any;
}

}  // namespace

bool HasBookVersePair(const TAbsRefList& collection, const TRefListInfoRec& pair) {
  for (int32_t n = 1; n <= collection.fCount; ++n) {
    int16_t book = 0, verse = 0;
    collection.fPairs.GetPair(n, book, verse);
    if (book == pair.bkNum && verse == pair.bkVerse) return true;
  }
  return false;
}

void AddVerseSpan(TAbsRefList& collection, const TVersion* text, const TRefListInfoRec& first,
                  const TRefListInfoRec& last, bool& added, bool& error) {
  added = false;
  error = text == nullptr || first.bkNum < 1 || last.bkNum < 1;
  if (error) return;
  // An end before the start adds nothing (and must not walk on for ever).
  if (last.bkNum < first.bkNum || (last.bkNum == first.bkNum && last.bkVerse < first.bkVerse)) return;
  const int32_t books = std::max<int32_t>(StandardBookCount(text), last.bkNum);
  int32_t book = first.bkNum, verse = std::max<int32_t>(first.bkVerse, 1);
  int32_t count = BookVerseCount(text, book);
  // The pairs held already, looked up once each: a long span over a long
  // collection stays linear.
  std::unordered_set<int32_t> held;
  held.reserve(static_cast<size_t>(collection.fCount) * 2);
  for (int32_t n = 1; n <= collection.fCount; ++n) {
    int16_t b = 0, v = 0;
    collection.fPairs.GetPair(n, b, v);
    held.insert(PairKey(b, v));
  }
  while (book < last.bkNum || (book == last.bkNum && verse <= last.bkVerse)) {
    if (verse > count) {
      if (++book > last.bkNum || book > books) break;
      verse = 1;
      count = BookVerseCount(text, book);
      continue;
    }
    const TRefListInfoRec pair(static_cast<int16_t>(book), static_cast<int16_t>(verse));
    if (held.insert(PairKey(pair.bkNum, pair.bkVerse)).second) {
      collection.InsertAt(collection.fCount + 1, pair);
      added = true;
    }
    ++verse;
  }
}

bool IsPartialReference(const std::string& text) {
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == ':' || c == '.'; });
}

void FillRefListFromCollection(const TAbsRefList& collection, const TVersion* text, TRefList& list,
                               std::vector<int64_t>* hits, bool showAll, bool append) {
  if (text != nullptr) list.SetModule(const_cast<TVersion*>(text));
  list.Clear(showAll);
  if (hits != nullptr) hits->clear();
  std::vector<int64_t> values;
  for (int32_t n = 1; n <= collection.fCount; ++n) {
    TRefListInfoRec pair;
    collection.fPairs.GetPair(n, pair.bkNum, pair.bkVerse);
    const int32_t verse = PairVerse(text, pair);
    if (verse == 0) continue;
    if (showAll) {
      if (hits != nullptr) hits->push_back(int64_t{verse} + kRefBase);
    } else {
      values.push_back(verse);
    }
  }
  // Sorted once at the end: a long collection stays n log n.
  auto sortUnique = [](std::vector<int64_t>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
  };
  if (showAll && hits != nullptr) sortUnique(*hits);
  if (!showAll && !append) sortUnique(values);
  if (!showAll) list.SetItems(values);
}

// ---- TVersesDoc ---------------------------------------------------------------

TVersesDoc::TVersesDoc(TProtoVersion* text, TDocument* source, int32_t entryOrField, const std::string& firstName,
                       const std::string& secondName, bool showAll, bool recycling, bool restoring, bool hidden,
                       TQuorvaModel* owner)
    : TPaneDoc(owner, kEntryVerseList, text, source), fCollection(std::make_unique<TAbsRefList>()) {
  fRecycling = recycling;
  fShowAll = showAll;
  fAutoNamed = true;
  if (TQuorvaView* view = GetView()) {
    CreateItemControls(view, kShowAllItem, kShowAllItem);
    ShowItem(view, kShowAllItem, true);
  }
  SetItemValue(kShowAllItem, showAll ? 1 : 0);
  // Nothing is shown until verses are collected.
  fCurrentList->Clear(false);
  auto* pane = dynamic_cast<TPaneDoc*>(source);
  auto* panes = dynamic_cast<TProtoPaneDoc*>(source);
  const int16_t kind = source != nullptr ? source->GetDocKind() : 0;
  const bool toolPane = panes != nullptr && IsHorizToolPane(panes->fCurrentPane);
  if (panes != nullptr && !restoring && (kind == kEntryTool || kind == kEntryUserModule || toolPane)) {
    // A tool hands over the verses its Scripture links of the field point at.
    if (toolPane && pane != nullptr) CopyPanesFrom(pane);
    if (entryOrField > 0) AddToolReferences(panes, entryOrField, 0, firstName, secondName, "");
  } else if (pane != nullptr && !restoring) {
    // Notes windows hand over their links through AddNoteLinkTexts;
    // parallel windows and text browsers their selection alone; other
    // windows their panes too.
    if (kind != kEntryNotes) {
      if (kind != kEntryParallel && kind != kEntryTextBrowser) CopyPanesFrom(pane);
      AddSelectedVerses(pane);
    }
  }
  fVisible = !hidden;
}

TVersesDoc::TVersesDoc(int16_t kind, TProtoVersion* text, bool recycling, TQuorvaModel* owner)
    : TPaneDoc(owner, kind, text), fCollection(std::make_unique<TAbsRefList>()) {
  fRecycling = recycling;
}

TVersesDoc::~TVersesDoc() = default;

TVersesDoc* TVersesDoc::Open(TProtoVersion* text, TDocument* source, int32_t entryOrField,
                             const std::string& firstName, const std::string& secondName, bool showAll, bool recycling,
                             bool restoring, bool hidden) {
  TWorkspace* workspace = nullptr;
  if (TheApplication() != nullptr) workspace = AsWorkspace(TheApplication()->fWindows.GetFrontWindow());
  if (workspace == nullptr) workspace = NewWorkspaceForDocument();
  if (workspace == nullptr) return nullptr;
  auto* doc = new TVersesDoc(text, source, entryOrField, firstName, secondName, showAll, recycling, restoring, true,
                             workspace->GetRootModel());
  if (!workspace->AddDocument(doc)) {
    delete doc;
    return nullptr;
  }
  if (!hidden) doc->ShowWindow();
  doc->fVisible = !hidden;
  return doc;
}

void TVersesDoc::Duplicate() {
  TVersesDoc* copy = Open(MainText(), nullptr, 0, "", "", fShowAll, false, true, true);
  if (copy == nullptr) return;
  copy->SetEntryBytes(EntryBytes(), false);
  if (copy->fWindowDisplay && fWindowDisplay) copy->fWindowDisplay->Assign(*fWindowDisplay);
  copy->CopyPanesFrom(this);
  copy->fCollection->Assign(*fCollection);
  copy->Refresh(true, nullptr);
  copy->ClearWindowChanged();
  copy->UpdateCompareButtons();
  copy->ShowWindow();
  copy->fVisible = true;
}

void TVersesDoc::AddRanges(const TVersion* text, const TVsGroupArray& ranges, int32_t fromRange, bool& added) {
  for (int32_t r = std::max(fromRange, 1); r <= ranges.GetRangeCount(); ++r) {
    TRefListInfoRec first, last;
    TAbsRefList::VerseToPair(ranges.GetFirstVerse(r), text, first);
    TAbsRefList::VerseToPair(ranges.GetLastVerse(r), text, last);
    bool spanAdded = false, error = false;
    AddVerseSpan(*fCollection, text, first, last, spanAdded, error);
    added = added || spanAdded;
  }
}

bool TVersesDoc::AddReferenceText(const std::string& referenceText) {
  auto* text = dynamic_cast<TVersion*>(MainText());
  if (text == nullptr) return false;
  std::string entry = referenceText;
  TVsGroupArray ranges;
  bool err = false;
  fError->Reset(nullptr, 0, false);
  text->ParseReferences(entry, ranges, err, false, false, *fError);
  if (err) return false;
  bool added = false;
  AddRanges(text, ranges, 1, added);
  if (added) Refresh(true, nullptr);
  return true;
}

void TVersesDoc::AddNoteLinkTexts(const std::vector<std::string>& linkTexts, bool& changed) {
  changed = false;
  auto* text = dynamic_cast<TVersion*>(MainText());
  if (text == nullptr) return;
  TAbsRefList saved;
  saved.Assign(*fCollection);
  fCollection->Clear();
  bool added = false;
  // Errors of link texts are not the user's typing: they are not shown.
  TError quiet(nullptr, 0, false);
  auto parse = [&](const std::string& source, TVsGroupArray& ranges) {
    std::string entry = source;
    bool err = false;
    quiet.Reset(nullptr, 0, false);
    text->ParseReferences(entry, ranges, err, false, false, quiet);
    return !err && ranges.GetRangeCount() > 0;
  };
  for (size_t i = 0; i < linkTexts.size(); ++i) {
    TVsGroupArray ranges;
    if (parse(linkTexts[i], ranges)) {
      AddRanges(text, ranges, 1, added);
      continue;
    }
    if (!IsPartialReference(linkTexts[i])) continue;
    // "16" after "Gen 1:1" is Gen 1:16: read it with the links before it.
    std::string combined = linkTexts[i];
    for (size_t back = i; back-- > 0;) {
      combined = linkTexts[back] + ", " + combined;
      TVsGroupArray joined;
      if (parse(combined, joined)) {
        AddRanges(text, joined, joined.GetRangeCount(), added);
        break;
      }
    }
  }
  if (added) {
    changed = true;
    Refresh(true, nullptr);
  } else {
    fCollection->Assign(saved);
  }
}

void TVersesDoc::AddNoteReferences(const TNoteTextInfoRec& note, int32_t selStart, int32_t selEnd, bool& changed) {
  constexpr int32_t kWebLink = 998;
  constexpr size_t kMaxLinkText = 255;
  std::vector<std::string> texts;
  int32_t webLinks = 0;
  const int32_t charCount = static_cast<int32_t>(note.chars.size());
  for (const NoteHyperRec& link : note.hyperlinks) {
    const int32_t webIndex = link.hyperType == kWebLink ? webLinks++ : -1;
    if (link.stopChar < selStart || link.startChar > selEnd) continue;
    std::string text;
    if (webIndex >= 0) {
      const int32_t urls = static_cast<int32_t>(note.urlOffsets.size());
      if (webIndex >= urls) continue;
      const int32_t from = note.urlOffsets[webIndex];
      const int32_t to = webIndex + 1 < urls ? note.urlOffsets[webIndex + 1] : static_cast<int32_t>(note.urlChars.size());
      if (from < 0 || to > static_cast<int32_t>(note.urlChars.size()) || from >= to) continue;
      text.assign(note.urlChars.begin() + from, note.urlChars.begin() + to);
      while (!text.empty() && text.back() == '\0') text.pop_back();
    } else {
      // Offsets come from the file: kept inside the note's characters.
      const int32_t from = std::clamp(link.startChar, 0, charCount);
      const int32_t to = std::clamp(link.stopChar, from, charCount);
      text.assign(note.chars.begin() + from, note.chars.begin() + to);
    }
    if (text.size() > kMaxLinkText) text.resize(kMaxLinkText);
    texts.push_back(text);
  }
  AddNoteLinkTexts(texts, changed);
}

void TVersesDoc::AddListUnits(const TProtoRefList& list, const TVersion* listText, int32_t first, int32_t last) {
  if (listText == nullptr || first < 1 || last < first) return;
  if (last - first + 1 > kMaxSelectedVerses) {
    ShowAlertForDocMac(kTooManyVersesAlertList, kTooManySelectedVersesIndex, std::to_string(kMaxSelectedVerses),
                       this);
    last = first + kMaxSelectedVerses - 1;
  }
  const bool any = AppendListVerses(*fCollection, list, listText, first, last);
  if (any) Refresh(true, nullptr);
}

void TVersesDoc::AddSelectedVerses(TPaneDoc* source) {
  if (source == nullptr) return;
  TProtoPane* pane = source->fCurrentPane;
  // A text browser without a current row gives the first verse it shows.
  if (pane == nullptr && source->GetDocKind() == kEntryTextBrowser) {
    auto* sourceText = dynamic_cast<TVersion*>(source->MainText());
    if (sourceText == nullptr || source->fCurrentList == nullptr || source->fCurrentList->GetCount() < 1) return;
    bool added = false;
    fCollection->AddVerse(static_cast<int32_t>(source->fCurrentList->RefAt(1)), sourceText, added);
    if (added) Refresh(true, nullptr);
    return;
  }
  TUserTextGrp* text = pane != nullptr ? pane->GetPaneText() : nullptr;
  if (text == nullptr || source->fMainText != text) return;
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  if (list == nullptr) list = source->fCurrentList.get();
  AddListUnits(*list, dynamic_cast<TVersion*>(pane->fModule), text->fSelStartVerse, text->fSelEndVerse);
}

void TVersesDoc::CopyPanesFrom(TPaneDoc* source) {
  if (source == nullptr) return;
  TProtoVersion* own = MainText();
  for (int32_t n = 1; n <= source->GetPaneCount(); ++n) {
    TProtoPane* pane = source->GetPane(n);
    if (pane == nullptr || pane->fModule == nullptr) continue;
    const int32_t kind = pane->GetPaneKind();
    TProtoPane* made = nullptr;
    bool ok = false;
    if (kind == kHorizToolPane || kind == kHorizNotesPane) {
      AddPaneByName(pane->fModule->GetModuleName(), kind, made, false, false, ok);
    } else if (kind == kTextPane || kind == kSyntaxTreePane) {
      const bool sameCorpus = own != nullptr && pane->fModule->fCorpus == own->fCorpus;
      if (sameCorpus && (pane->fModule != own || kind == kSyntaxTreePane))
        AddPaneByName(pane->fModule->GetModuleName(), kind, made, false, false, ok);
    }
  }
}

int32_t TVersesDoc::PositionOfVerse(int32_t verse) const {
  if (fCurrentList->fEntireModule) return verse + static_cast<int32_t>(kRefBase);
  for (int32_t n = 1; n <= fCurrentList->GetCount(); ++n)
    if (fCurrentList->Item(n) == verse) return n;
  return 0;
}

void TVersesDoc::Refresh(bool scrollToFirstHit, TProtoVersion* previousModule) {
  auto* text = dynamic_cast<TVersion*>(MainText());
  const int32_t count0 = fCurrentList->GetCount();
  int32_t remembered = 0;
  if (count0 > 0 && fCurrentVerse >= 1) remembered = static_cast<int32_t>(fCurrentList->RefAt(std::min(fCurrentVerse, count0)));
  ResetAfterRun();
  FillRefListFromCollection(*fCollection, text, *fCurrentList, &fHits, fShowAll, true);
  if (fAutoNamed && text != nullptr) {
    bool found = false;
    std::string name;
    GetListStringUTF8(kVersesNameList, kVersesNameIndex, found, name);
    const std::string title = !text->fLongName.empty() ? text->fLongName : text->GetModuleName();
    const size_t at = name.find("%@");
    if (!found)
      name = title;
    else if (at != std::string::npos)
      name.replace(at, 2, title);
    fWindowName = name;
  }
  UpdateNavigation();
  SetWindowChanged();
  const int32_t count = fCurrentList->GetCount();
  int32_t target = 0;
  if (count > 0) {
    if (scrollToFirstHit) {
      target = 1;
      if (!fHits.empty()) {
        target = static_cast<int32_t>(fHits.front());
        // The hit gets two verses of context above it.
        if (!GetBoolSetting(kSettingPutContextRefOnTop) && target > 2) target -= 2;
      }
    } else {
      int32_t verse = remembered;
      if (verse != 0 && previousModule != nullptr && previousModule != text) {
        int32_t converted = verse;
        bool ok = false;
        TVersion::ConvertVerseBetweenTexts(dynamic_cast<TVersion*>(previousModule), text, converted, ok);
        verse = ok ? converted : 0;
      }
      const int32_t at = verse != 0 ? PositionOfVerse(verse) : 0;
      target = at > 0 ? std::clamp(at, 1, count) : 1;
    }
  }
  ResetGoToBar(false);
  ScrollToPosition(target, true, true, false, false);
}

TControlItemInfo* TVersesDoc::GetItemInfo(int16_t item) {
  if (item != kShowAllItem) return TPaneDoc::GetItemInfo(item);
  auto* info = new TCheckBoxItemInfo();
  info->fName = "showAllCheck";
  std::string title;
  GetListStringMac(kShowAllTitleList, kShowAllTitleIndex, title);
  info->fTitle = title;
  info->fValue = fShowAll ? 1 : 0;
  info->fSmall = true;
  info->fPlaceItem = kPaneDocAddPaneItem;
  info->fSide = kPlaceLeft;
  info->fAlign = kAlignCenter;
  info->fOffsetH = 12;
  return info;
}

void TVersesDoc::SetShowAll(bool on) {
  fShowAll = on;
  SetItemValue(kShowAllItem, on ? 1 : 0);
}

std::unique_ptr<TRefList> TVersesDoc::MakeRefList(TProtoVersion* module) {
  auto list = std::make_unique<TRefList>(module);
  FillRefListFromCollection(*fCollection, dynamic_cast<TVersion*>(module), *list, nullptr, fShowAll, true);
  return list;
}

void TVersesDoc::SetMainModule(TProtoVersion* newModule, TProtoVersion* oldModule) {
  fMainModule = newModule;
  ResetGoToBar(false);
  Refresh(false, oldModule);
}

void TVersesDoc::SetModuleByName(const std::string& name) {
  TProtoVersion* old = MainText();
  TPaneDoc::SetModuleByName(name);
  if (MainText() != old) RetargetTextPanes(old);
}

bool TVersesDoc::DoTabKey(bool forward) {
  if (fFocusItem == kGoToBoxItem) {
    if (fMainText != nullptr) fMainText->Deactivate(false, false);
    if (TQuorvaView* view = GetView()) view->Invalidate();
  } else {
    bool allow = false;
    AllowEntryFocus(false, allow);
  }
  if (GetPaneCount() > 1 && fCurrentPane != nullptr) {
    if (TQuorvaView* view = fCurrentPane->GetView()) view->Invalidate();
  }
  return true;
}

void TVersesDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  TPaneDoc::DoItemHit(item, event);
  if (item == kShowAllItem) {
    int32_t value = 0, maximum = 0;
    fShowAll = GetItemValues(kShowAllItem, value, maximum) ? value != 0 : !fShowAll;
    Refresh(false, nullptr);
  }
}

void TVersesDoc::GetLinkInfo(bool flag, int16_t& kind, bool& usesEntry, std::string& reference,
                             std::string& moduleName) {
  (void)flag;
  usesEntry = false;
  kind = fEntryLanguage;
  TProtoVersion* paneText = fCurrentPane != nullptr ? fCurrentPane->fModule : nullptr;
  if (paneText == nullptr) {
    GetModuleName(moduleName);
    reference.clear();
    return;
  }
  moduleName = paneText->GetModuleName();
  paneText->GetVerseRefText(static_cast<int16_t>(GetCurrentPaneVerse()), reference);
}

void TVersesDoc::WriteDocState(TFile* file, bool& error) {
  if (error || file == nullptr) return;
  TVerseDocRec rec;
  const int32_t panes = GetPaneCount();
  rec.fPaneCount = static_cast<int16_t>(panes);
  rec.fShowAll = fShowAll;
  rec.fRecycling = fRecycling;
  rec.fPosition = fCurrentVerse;
  rec.fLinkID = static_cast<int64_t>(fLinkId);
  rec.fSplit = HasPaneSplit() ? static_cast<int16_t>(panes - fSplitIndex + 1) : int16_t{0};
  rec.fAutoName = fAutoNamed;
  rec.fCompare = fCompareOn;
  rec.fPaneFlag = fPaneFlag;
  if (const TVerseDisplayRec* display = GetWindowDisplay()) rec.fDisplay->Assign(*display);
  WriteNextTFileInt32(file, kVerseListSaveVersion, error);
  WriteVerseListRecord(file, rec, error);
  fCollection->WriteToFile(file, error);
}

bool TVersesDoc::ReadDocState(TFile* file, bool& error) {
  if (error || file == nullptr) return false;
  const int32_t version = ReadNextTFileInt32(file, error);
  if (error) return false;
  if (version < 0 || !CheckSaveVersionOK(version, fWindowName)) {
    error = true;
    return false;
  }
  TVerseDocRec rec;
  ReadVerseListRecord(file, version, false, rec, error);
  if (error) return false;
  if (rec.fPaneCount < 0 || rec.fSplit < 0 || rec.fSplit > rec.fPaneCount) {
    error = true;
    return false;
  }
  if (fWindowDisplay && rec.fDisplay) fWindowDisplay->Assign(*rec.fDisplay);
  SetShowAll(rec.fShowAll);
  fCompareOn = rec.fCompare;
  fPaneFlag = rec.fPaneFlag;
  fRecycling = rec.fRecycling;
  fAutoNamed = rec.fAutoName;
  fCollection->RecallAbsRefList(file, version == 0, error);
  if (error) return false;
  const int32_t recordVersion = version < 0 ? -1 : version <= 1 ? 1 : version == 2 ? 2 : -1;
  ReadPaneInfo(rec.fPaneCount, rec.fSplit, error, file, recordVersion);
  if (error) return false;
  Refresh(true, nullptr);
  ClearWindowChanged();
  fVisible = true;
  if (rec.fPosition >= 1 && rec.fPosition <= fCurrentList->GetCount())
    ScrollToPosition(rec.fPosition, true, true, false, false);
  fLinkId = static_cast<uint64_t>(rec.LinkIDForVersion(version));
  return true;
}

void ReplaceShownVerses(TProtoRefList* refList, TVersesDoc* versesDocument) {
  if (refList == nullptr || versesDocument == nullptr) return;
  versesDocument->fCollection->Clear();
  const auto* text = dynamic_cast<const TVersion*>(refList->fModule);
  const bool any = AppendListVerses(*versesDocument->fCollection, *refList, text, 1, refList->GetCount());
  if (any) versesDocument->Refresh(true, nullptr);
}
