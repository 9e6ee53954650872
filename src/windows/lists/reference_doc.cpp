#include "windows/lists/reference_doc.h"

#include <algorithm>

#include "documents/entry/entry_records.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "documents/workspace/workspace.h"
#include "framework/application/application.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/services/alert_routing.h"
#include "platform/data/byte_buffer.h"
#include "modules/entry/module_entry.h"
#include "panes/bookmarks/bookmarks.h"
#include "platform/data/dictionary.h"
#include "modules/text/version.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/text/string_lists.h"
#include "settings/records/pane_display_rec.h"
#include "text/user/text_group.h"
#include "windows/lists/verse_doc_records.h"
#include "windows/lists/verses_doc.h"

TReferenceDoc::TReferenceDoc(TProtoVersion* text, bool restoring, TQuorvaModel* owner)
    : TPaneDoc(owner, kEntryReference, text), fCollection(std::make_unique<TAbsRefList>()) {
  bool found = false;
  GetListStringUTF8(kReferenceNameList, kReferenceNameIndex, found, fWindowName);
  fCurrentList->Clear(false);
  (void)restoring;
}

TReferenceDoc::~TReferenceDoc() = default;

TReferenceDoc* TReferenceDoc::Open(TProtoVersion* text, bool restoring) {
  TWorkspace* workspace = nullptr;
  if (TheApplication() != nullptr) workspace = AsWorkspace(TheApplication()->fWindows.GetFrontWindow());
  if (workspace == nullptr) workspace = NewWorkspaceForDocument();
  if (workspace == nullptr) return nullptr;
  auto* doc = new TReferenceDoc(text, restoring, workspace->GetRootModel());
  if (!workspace->AddDocument(doc)) {
    delete doc;
    return nullptr;
  }
  if (!restoring) doc->ShowWindow();
  return doc;
}

void TReferenceDoc::Duplicate() {
  TReferenceDoc* copy = Open(MainText(), true);
  if (copy == nullptr) return;
  copy->SetEntryBytes(EntryBytes(), false);
  if (copy->fWindowDisplay && fWindowDisplay) copy->fWindowDisplay->Assign(*fWindowDisplay);
  for (int32_t n = 1; n <= GetPaneCount(); ++n) {
    TProtoPane* pane = GetPane(n);
    if (pane == nullptr || pane->fModule == nullptr || pane->fModule == MainText()) continue;
    TProtoPane* made = nullptr;
    bool ok = false;
    copy->AddPaneByName(pane->fModule->GetModuleName(), pane->GetPaneKind(), made, false, false, ok);
  }
  copy->fCollection->Assign(*fCollection);
  copy->Refresh();
  copy->ClearWindowChanged();
  copy->UpdateCompareButtons();
  copy->ShowWindow();
}

void TReferenceDoc::AddListUnits(const TProtoRefList& list, const TVersion* listText, int32_t first, int32_t last,
                                 int32_t lastOffset) {
  if (listText == nullptr || first < 1 || last < first) return;
  // A selection that ends at the very start of a verse does not take it.
  if (lastOffset == 0 && last > first) --last;
  if (last - first + 1 > kMaxReferenceListVerses) {
    ShowAlertForDocMac(kTooManyVersesAlertList, kTooManyListVersesIndex, std::to_string(kMaxReferenceListVerses),
                       this);
    last = first + kMaxReferenceListVerses - 1;
  }
  bool any = false;
  for (int32_t unit = first; unit <= last && unit <= list.GetCount(); ++unit) {
    bool added = false;
    fCollection->AddVerse(static_cast<int32_t>(list.RefAt(unit)), listText, added);
    any = any || added;
  }
  if (any) Refresh();
}

void TReferenceDoc::AddSelectedVerses(TPaneDoc* source) {
  if (source == nullptr) return;
  TProtoPane* pane = source->fCurrentPane;
  TUserTextGrp* text = pane != nullptr ? pane->GetPaneText() : nullptr;
  if (text == nullptr || source->fMainText != text) return;
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  if (list == nullptr) list = source->fCurrentList.get();
  AddListUnits(*list, dynamic_cast<TVersion*>(pane->fModule), text->fSelStartVerse, text->fSelEndVerse,
               text->fSelEndOffset);
}

void TReferenceDoc::AddModuleBookmarks(const TVersion* text) {
  if (text == nullptr) return;
  std::unique_ptr<TObjectArray> marks(GetModuleBookmarks(text->GetModuleName()));
  bool any = false;
  for (int32_t n = 1; marks != nullptr && n <= marks->Count(); ++n) {
    const auto* bookmark = dynamic_cast<const TDictionary*>(marks->Get(n));
    int32_t verse = 0;
    if (bookmark == nullptr || !GetDictionaryLongIntOK(bookmark, kBookmarkIndexKey, verse)) continue;
    bool added = false;
    fCollection->AddVerse(verse, text, added);
    any = any || added;
  }
  if (any) Refresh();
}

void TReferenceDoc::AddBookmarks(TPaneDoc* source) {
  if (source == nullptr) return;
  TProtoPane* pane = source->fCurrentPane;
  TUserTextGrp* text = pane != nullptr ? pane->GetPaneText() : nullptr;
  if (text == nullptr || source->fMainText != text) return;
  AddModuleBookmarks(dynamic_cast<const TVersion*>(pane->fModule));
}

void TReferenceDoc::RemoveListUnits(int32_t first, int32_t last) {
  const auto* text = dynamic_cast<const TVersion*>(MainText());
  bool any = false;
  // The verses first, then the removals: the list is rebuilt afterwards.
  std::vector<int32_t> verses;
  for (int32_t unit = std::max(first, 1); unit <= last && unit <= fCurrentList->GetCount(); ++unit)
    verses.push_back(static_cast<int32_t>(fCurrentList->RefAt(unit)));
  for (int32_t verse : verses) {
    bool found = false;
    fCollection->RemoveVerse(verse, text, found);
    any = any || found;
  }
  if (any) Refresh();
}

void TReferenceDoc::RemoveSelectedVerses() {
  TUserTextGrp* text = fCurrentPane != nullptr ? fCurrentPane->GetPaneText() : nullptr;
  if (text == nullptr) return;
  RemoveListUnits(text->fSelStartVerse, text->fSelEndVerse);
}

void TReferenceDoc::Refresh() {
  FillRefListFromCollection(*fCollection, dynamic_cast<TVersion*>(MainText()), *fCurrentList, nullptr, false, false);
  SetWindowChanged();
  ResetAfterRun();
  ResetGoToBar(true);
  UpdateGoToButtons(false);
  const int32_t count = fCurrentList->GetCount();
  const int32_t position = count == 0 ? 0 : std::clamp(fCurrentVerse, 1, count);
  ScrollToPosition(position, true, true, false, false);
}

bool TReferenceDoc::AcceptTextChange(TProtoVersion* newModule, TProtoVersion* oldModule) {
  if (newModule == nullptr || oldModule == nullptr || newModule->fCorpus == oldModule->fCorpus ||
      fCollection->fCount == 0)
    return true;
  const std::string title = !newModule->fLongName.empty() ? newModule->fLongName : newModule->GetModuleName();
  if (!ConfirmDetailMac(kOtherCorpusQuestionList, kOtherCorpusQuestionIndex, kOtherCorpusDetailIndex, title))
    return false;
  fCollection->Clear();
  return true;
}

void TReferenceDoc::SetModuleByName(const std::string& name) {
  TProtoVersion* old = MainText();
  if (old != nullptr && old->GetModuleName() == name) return;
  TProtoVersion* text =
      gPaneDocHooks.openText != nullptr ? gPaneDocHooks.openText(name) : GetTextModule(name, kOpenMayLocate);
  if (text == nullptr) return;
  // Asked before the pane document changes anything: a refusal leaves the
  // window, its popup and its list as they were.
  if (!AcceptTextChange(text, old)) {
    fRefusedText = text;
    ResetMenuFlags(true);
    return;
  }
  fConsentGiven = true;
  TPaneDoc::SetModuleByName(name);
  fConsentGiven = false;
  // Text panes left on the old text or another corpus follow the new one.
  if (MainText() != old) RetargetTextPanes(old);
}

void TReferenceDoc::SetMainModule(TProtoVersion* newModule, TProtoVersion* oldModule) {
  fRefusedText = nullptr;
  if (!fConsentGiven && !AcceptTextChange(newModule, oldModule)) {
    fMainModule = oldModule;
    fRefusedText = newModule;
    return;
  }
  fMainModule = newModule;
  Refresh();
}

std::unique_ptr<TRefList> TReferenceDoc::MakeRefList(TProtoVersion* module) {
  auto list = std::make_unique<TRefList>(module);
  FillRefListFromCollection(*fCollection, dynamic_cast<TVersion*>(module), *list, nullptr, false, false);
  return list;
}

bool TReferenceDoc::ReturnIsDefault() { return fEntryText == nullptr || fMainText != fEntryText.get(); }

bool TReferenceDoc::UseSmartQuotes() { return !GetBoolSetting(kSettingUseNotesPlainQuotes); }

void TReferenceDoc::ContentChanged() {
  // A changed description is a changed window, not a changed list.
  if (fEntryText != nullptr && fMainText == fEntryText.get()) {
    SetWindowChanged();
    return;
  }
  TPaneDoc::ContentChanged();
}

void TReferenceDoc::GetEntryRect(Rect& r) {
  TPaneDoc::GetEntryRect(r);
  Rect bounds{};
  GetModelBounds(this, bounds);
  r.right = static_cast<int16_t>(bounds.right - 16);
}

void TReferenceDoc::WriteDocState(TFile* file, bool& error) {
  if (error || file == nullptr) return;
  TReferenceDocRec rec;
  const int32_t panes = GetPaneCount();
  rec.fPaneCount = static_cast<int16_t>(panes);
  const TText* description = fEntryText != nullptr ? fEntryText->fText.get() : nullptr;
  const size_t runs = description != nullptr && description->fLength > 0 ? description->fRuns.size() : 0;
  rec.fStyleRunCount = static_cast<int16_t>(std::min<size_t>(runs, INT16_MAX));
  rec.fSplit = HasPaneSplit() ? static_cast<int16_t>(panes - fSplitIndex + 1) : int16_t{0};
  rec.fDescriptionFlag = fDescriptionFlag;
  rec.fCompare = fCompareOn;
  rec.fPosition = fCurrentVerse;
  rec.fPaneFlag = fPaneFlag;
  rec.fLinkID = static_cast<int64_t>(fLinkId);
  if (const TVerseDisplayRec* display = GetWindowDisplay()) rec.fDisplay->Assign(*display);
  WriteNextTFileInt32(file, kVerseListSaveVersion, error);
  WriteVerseListRecord(file, rec, error);
  if (rec.fStyleRunCount > 0) WriteEntryStyles(this, file, error);
  fCollection->WriteToFile(file, error);
}

bool TReferenceDoc::ReadSavedState(TFile* file, const std::string& fileName, bool& error) {
  ReadEntryRecords(this, file, error);
  if (error) return true;
  if (!fileName.empty()) fWindowName = fileName;
  return ReadDocState(file, error);
}

bool TReferenceDoc::ReadDocState(TFile* file, bool& error) {
  if (error || file == nullptr) return false;
  const int32_t version = ReadNextTFileInt32(file, error);
  if (error) return false;
  if (version < 0 || !CheckSaveVersionOK(version, fWindowName)) {
    error = true;
    return false;
  }
  TReferenceDocRec rec;
  ReadVerseListRecord(file, version, true, rec, error);
  if (error) return false;
  if (rec.fPaneCount < 0 || rec.fSplit < 0 || rec.fSplit > rec.fPaneCount || rec.fStyleRunCount < 0) {
    error = true;
    return false;
  }
  const bool hasDescription = fEntryText != nullptr && fEntryText->fText != nullptr;
  if (rec.fStyleRunCount > 0 && hasDescription) {
    ReadEntryStyles(this, rec.fStyleRunCount, file, error);
    if (error) return false;
  } else if (rec.fStyleRunCount > 0) {
    // Without a description to take them the runs are stepped over whole.
    TSaveStyleInfoRec run;
    const int64_t bytes = int64_t{rec.fStyleRunCount} * run.GetFlattenedSize();
    if (!TFileHoldsBytes(file, -1, bytes)) {
      error = true;
      return false;
    }
    TByteBuffer skipped;
    ReadTFileToBuffer(file, skipped, -1, static_cast<int32_t>(bytes), false, error);
    if (error) return false;
  }
  fDescriptionFlag = rec.fDescriptionFlag;
  fCompareOn = rec.fCompare;
  if (fWindowDisplay && rec.fDisplay) fWindowDisplay->Assign(*rec.fDisplay);
  fPaneFlag = rec.fPaneFlag;
  fCollection->RecallAbsRefList(file, version == 0, error);
  if (error) return false;
  const int32_t recordVersion = version <= 1 ? 1 : version == 2 ? 2 : -1;
  ReadPaneInfo(rec.fPaneCount, rec.fSplit, error, file, recordVersion);
  if (error) return false;
  fCurrentVerse = rec.fPosition;
  Refresh();
  ClearWindowChanged();
  fLinkId = static_cast<uint64_t>(rec.fLinkID);
  return true;
}
