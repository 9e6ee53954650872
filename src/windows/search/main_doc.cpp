#include "windows/search/main_doc.h"

#include <cstdlib>

#include "documents/word_tools/word_sources.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "panes/navigation/goto_info.h"
#include "framework/documents/window.h"
#include "windows/text/book_name_doc.h"
#include "text/user/error_record.h"
#include "text/user/user_text.h"
#include "windows/search/entry_routines.h"
#include "windows/search/hit_list.h"
#include "windows/search/word_list_dialog.h"
#include "windows/tools/quick_entry_list.h"

TMainDocHooks gMainDocHooks;

namespace {

// Word-list codes of the search engine that choose the dialog's modes.
constexpr int32_t kNoWordListCode = 10000;

bool ShuttingDown() { return gMainDocHooks.shuttingDown != nullptr && gMainDocHooks.shuttingDown(); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int32_t ContextVerseCount(int16_t context) {
  switch (context) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    case 7: return 9;
    default: return 0;
  }
}

bool EntryNamesPassage(const std::string& entry) {
  if (entry.find('-') != std::string::npos || entry.find(static_cast<char>(208)) != std::string::npos) return true;
  for (size_t i = 1; i < entry.size(); ++i) {
    if (entry[i] != 'f' && entry[i] != 'F') continue;
    size_t j = i;
    while (j > 0 && i - j < 5 && IsDigit(entry[j - 1])) --j;
    if (j == i || j == 0 || i - j >= 5) continue;
    if (entry[j - 1] != ' ' && entry[j - 1] != ':') continue;
    if (i + 1 < entry.size()) {
      const char next = entry[i + 1];
      if (next != ' ' && next != ',' && next != ';' && next != 'f' && next != 'F') continue;
    }
    return true;
  }
  return false;
}

TMainDoc::TMainDoc(TProtoVersion* module, bool paneFlag, bool ignored, bool startWithContext1,
                   TQuorvaModel* owner)
    : TPaneDoc(owner, kEntrySearchTab, module, nullptr, false) {
  (void)paneFlag;
  (void)ignored;
  fSearchType = 2;
  fContext = startWithContext1 ? 1 : static_cast<int16_t>(std::max<int64_t>(1, GetIntSetting(kSettingSearchContextNumber)));
  if (IsMainThread()) RenameFromModule();
  if (module != nullptr) fEntryLanguage = module->fLang;
  fVerseRanges = std::make_unique<TVsGroupArray>();
  auto* version = dynamic_cast<TVersion*>(module);
  fHitList = std::make_unique<THitList>(module, version != nullptr ? version->fDisplayList.get() : nullptr);
  SetFieldType(static_cast<int16_t>(std::abs(GetIntSetting(kSettingFieldTypeNum))));
  fResultFieldType = fFieldType;
  fRangeChoice = static_cast<int16_t>(GetIntSetting(kSettingRangeNum));
  fThirdOption = 1;
}

TMainDoc::~TMainDoc() = default;

void TMainDoc::SetContext(int16_t context) {
  fContext = context;
  SetItemValue(5, context);
}

void TMainDoc::SetFieldType(int16_t fieldType) {
  fFieldType = fieldType;
  switch (fieldType) {
    case 2: fUnitKind = 1; fUsesVerseTable = true; break;
    case 3:
    case 4: fUnitKind = 0; fUsesVerseTable = false; break;
    case 5: fUnitKind = 1; fUsesVerseTable = false; break;
    case 6: fUnitKind = 2; fUsesVerseTable = true; break;
    default: fUnitKind = 0; fUsesVerseTable = true; break;
  }
  UpdateUnitTable();
}

void TMainDoc::UpdateUnitTable() {
  TProtoVersion* text = MainText();
  fUnitTable = nullptr;
  if (text == nullptr) return;
  if (fUsesVerseTable) {
    fUnitTable = text->fVsTable.get();
  } else if (auto* version = dynamic_cast<TVersion*>(text)) {
    fUnitTable = version->fSentences.get();
  }
}

void TMainDoc::ResetSearchRange() {
  fVerseRanges->CutToRanges(0);
  fRangeChoice = 1;
  for (int16_t row = 1; row <= fConditionCount; ++row) {
    int32_t kind = 0, maximum = 0;
    if (GetItemValues(static_cast<int16_t>(30 + row), kind, maximum) && kind == 1) {
      SetItemValue(static_cast<int16_t>(20 + row), 1);
      break;
    }
  }
}

void TMainDoc::RenameFromModule() {
  if (!fNamedAutomatically) return;
  TProtoVersion* text = MainText();
  if (text == nullptr) return;
  fWindowName = !text->fLongName.empty() ? text->fLongName : text->GetModuleName();
  // The tab strip shows the document's name; in a window the name is made
  // unique among the window's documents.
  const std::u16string name = MacRomanToUStr(fWindowName);
  if (GetWindow() == nullptr) {
    SetModelName(name);
    return;
  }
  SetName(name);
  UpdateWindowTitle();
}

TDocument* TMainDoc::OpenBookNameWindow() {
  TProtoVersion* text = fCurrentPane != nullptr && fCurrentPane->fModule != nullptr ? fCurrentPane->fModule : MainText();
  if (text == nullptr) return nullptr;
  TDocumentList* all = nullptr;
  GetAllDocuments(all);
  std::unique_ptr<TDocumentList> owned(all);
  for (int32_t n = 1; all != nullptr && n <= all->Count(); ++n) {
    auto* names = dynamic_cast<TBookNameDoc*>(all->GetDoc(n));
    if (names != nullptr && names->fModule != nullptr && names->fModule->GetModuleName() == text->GetModuleName()) {
      names->SelectInWindow();
      return names;
    }
  }
  return TBookNameDoc::Open(this, text);
}

bool TMainDoc::RunWordEntry(bool flag, TDocument* other) {
  const std::string entry = EntryBytes();
  if (entry.empty()) return false;
  fLastEntry = entry;
  return RunSearch(flag, entry, other);
}

bool TMainDoc::RunEntry(bool linked) {
  fSearchFailed = false;
  if (gMainDocHooks.checkMemory != nullptr && !gMainDocHooks.checkMemory(this, kRunMemoryKB)) {
    fSearchFailed = true;
    return true;
  }
  fError->fAnswerDoc = nullptr;
  if (!ShuttingDown() && GetBoolSetting(kSettingAddAutoContext) && IsMainThread()) {
    const int16_t wanted =
        fSearchType == 1 ? int16_t{8} : static_cast<int16_t>(GetIntSetting(kSettingSearchContextNumber));
    if (wanted != fContext) SetContext(wanted);
  }
  const bool ok = fSearchType == 1 ? RunVerseEntry() : RunWordEntry(linked, nullptr);
  fSearchFailed = !ok;
  return ok;
}

bool TMainDoc::RunVerseEntry() {
  TProtoVersion* text = MainText();
  TError& error = *fError;
  error.Reset(fEntryText.get(), 0, fRetryInProgress);
  if (text == nullptr) return false;
  std::string entry = EntryBytes();
  if (text->IsUnicode()) {
    for (size_t at = entry.find("\xE2\x80\x93"); at != std::string::npos; at = entry.find("\xE2\x80\x93", at))
      entry.replace(at, 3, "-");
  }
  if (!entry.empty() && entry[0] == '=') entry.erase(0, 1);
  std::string cycleName;
  if (!ExpandWindowReferences(this, entry, &cycleName)) {
    error.Post(kSearchErrorList, kWindowReferenceCycleIndex, 0, static_cast<int16_t>(EntryBytes().size()), 0,
               cycleName);
    error.fInsert2 = cycleName;
    return false;
  }
  const std::string typed = entry;
  TVsGroupArray ranges;
  bool err = false;
  text->ParseReferences(entry, ranges, err, false, false, error);
  if (!ShuttingDown() && GetBoolSetting(kSettingAddAutoContext) && IsMainThread() && ranges.GetRangeCount() >= 1) {
    if (ranges.GetRangeCount() > 1 || EntryNamesPassage(typed)) SetContext(1);
  }
  if (err) return false;
  ResetGoToBar(false);
  fCurrentList->SetFromVerseGroups(text, ranges);
  ResetHits();
  fSearchedModuleName.clear();
  ApplyRefList(fCurrentList.get(), true);
  RefreshAfterPaneChange();
  fResultFieldType = fFieldType;
  UpdateGoToButtons(false);
  ScrollToPosition(1, true, true, false, false);
  ScrollToFirstHit();
  return true;
}

void TMainDoc::ApplyRefList(TRefList* list, bool flag) {
  if (list == nullptr) return;
  auto rebuildHitVerses = [&] {
    fHits.clear();
    int64_t previous = 0;
    for (int32_t i = 1; i <= list->GetCount(); ++i) {
      const int64_t verse = list->Item(i) + kRefBase;
      // A verse search keeps the first verse of each run of neighbours.
      if (!(fSearchType == 1 && !fHits.empty() && verse == previous + 1)) fHits.push_back(verse);
      previous = verse;
    }
    UpdateNavigation();
  };
  if (flag) {
    if (fContext == 1) {
      ResetAfterRun();
    } else if (fContext == 8 && (list->fEntireModule || list->GetCount() == list->ModuleUnitCount())) {
      ResetAfterRun();
    } else {
      ResetAfterRun();
      rebuildHitVerses();
    }
  }
  if (fContext >= 2 && fContext <= 7)
    list->AddContextVerses(ContextVerseCount(fContext));
  else if (fContext == 8)
    list->Clear(true);
}

void TMainDoc::ScrollToFirstHit() {
  if (fContext >= 2 && fContext <= 7) {
    ScrollToPosition(ContextVerseCount(fContext) + 1, true, false, false, false);
  } else if (fContext == 8 && !fHits.empty() && fHits.front() > 1 && fGoToInfo != nullptr) {
    fGoToInfo->HandleGoToItem(kGoToFirstHitItem, false, false);
  }
}

bool TMainDoc::RetryAsVerses() {
  const int32_t noted = fSearchType;
  fRetryInProgress = true;
  fSearchType = 1;
  const bool ok = RunEntry(false);
  fRetryInProgress = false;
  if (!ok) fSearchType = noted;
  return ok;
}

void TMainDoc::RetryWithFinalLetters(bool showError, int16_t language) {
  TError saved(nullptr, 0, false);
  TError::CopyFrom(*fError, saved);
  const std::string typed = EntryBytes();
  if (language == 2 || language == 3) {
    std::string entry = typed;
    if (NormaliseFinalLetters(entry, language)) SetEntryBytes(entry, false);
  }
  const int32_t noted = fSearchType;
  fSearchType = 1;
  fRetryInProgress = true;
  const bool ok = RunEntry(false);
  fRetryInProgress = false;
  if (ok) return;
  fSearchType = noted;
  SetEntryBytes(typed, false);
  TError::CopyFrom(saved, *fError);
  TEntryDoc::ShowEntryError(showError);
}

void TMainDoc::ShowEntryError(bool flag, bool secondFlag, int16_t code) {
  if (fRetryInProgress) return;
  TProtoVersion* text = MainText();
  const bool hebrewTagged = text != nullptr && text->fLang == 3 && (text->GetFlags() & 1) != 0;
  bool offer = true;
  if (hebrewTagged && fSearchType != 3) offer = !HasSearchSyntax(EntryBytes());
  if (code == 0 && offer) {
    // A failed word search may have been a list of references; when it was
    // not, the word search's own error is the one to show.
    TError saved(nullptr, 0, false);
    TError::CopyFrom(*fError, saved);
    if (RetryAsVerses()) return;
    TError::CopyFrom(saved, *fError);
  }
  const int64_t switchSetting = GetIntSetting(kSettingHebrewSwitchToLiteral);
  bool wanted = hebrewTagged && offer && !fLiteralOffered && switchSetting != 1 && fSearchType != 3;
  if (fLiteralSettled && fSearchType != 3) {
    wanted = false;
    fLiteralOffered = true;
  }
  if (wanted) {
    fLiteralOffered = true;
    if (switchSetting == 3) {
      RetryAsSearchType3(this, 1);
      return;
    }
    if (gMainDocHooks.askLiteralSwitch != nullptr) gMainDocHooks.askLiteralSwitch(this);
    return;
  }
  if (fLiteralOffered && !fLiteralSettled && fSearchType == 3) ChangeSearchType(2, false);
  TEntryDoc::ShowEntryError(false);
  const int32_t errorCode = fError->fCode;
  const bool front = gMainDocHooks.isFrontDocument == nullptr || gMainDocHooks.isFrontDocument(this);
  if (errorCode < 0 && std::abs(errorCode) != kNoWordListCode && !flag && front) {
    const int32_t c = std::abs(errorCode);
    TPickModule* pick = nullptr;
    if (text != nullptr && gWordToolHooks.openTextModule != nullptr)
      pick = gWordToolHooks.openTextModule(text->GetModuleName());
    const std::string word = fError->fInsert;
    TWordListDlg::Create(this, pick, static_cast<int16_t>(errorCode), true, c == 59 || c == 123,
                         c == 200 || c == 201, secondFlag, c == 150, c == 186 || c == 187,
                         word.empty() ? nullptr : &word);
  }
}

bool TMainDoc::ShowsHitsInPane(TProtoPane* pane) {
  if (fResultFieldType == 8 || pane == nullptr) return false;
  TProtoVersion* text = pane->fModule;
  if (fHitList == nullptr || text == nullptr || fHitList->fModule != text) return false;
  if (text->IsUnicode()) return (text->fDisplay & (1 << 5)) != 0;
  return true;
}

void TMainDoc::UpdateEntryLanguage(bool force) {
  TProtoVersion* text = MainText();
  int16_t language = 1;
  if (fSearchType != 1 && fSearchType != 4 && text != nullptr) {
    language = text->fLang;
    if (language == 2 && (text->GetFlags() & 1) == 0 && (text->fDisplay & 2) != 0) language = 10;
  }
  if (language != fEntryLanguage || force) fEntryLanguage = language;
}

void TMainDoc::SetModuleByName(const std::string& name) {
  TProtoVersion* old = MainText();
  TPaneDoc::SetModuleByName(name);
  if (MainText() != old) RetargetTextPanes(old);
}

void TMainDoc::SetMainModule(TProtoVersion* newModule, TProtoVersion* oldModule) {
  fMainModule = newModule;
  if (newModule != oldModule) UpdateEntryLanguage(false);
  UpdateUnitTable();
  EntryModified();
  if (newModule != oldModule) RenameFromModule();
}

void TMainDoc::TextChanged(bool byTyping) {
  TPaneDoc::TextChanged(byTyping);
  if (fEntryText != nullptr && fMainText == fEntryText.get()) {
    ReturnsToSeparators(this, fSearchType == 1);
    RefreshQuickEntry(this);
  }
}

void TMainDoc::RebuildQuickEntry() { ShowQuickEntry(this); }

void TMainDoc::GetLinkInfo(bool flag, int16_t& kind, bool& usesEntry, std::string& reference,
                           std::string& moduleName) {
  const bool inEntry = fEntryText != nullptr && (fMainText == nullptr || fMainText == fEntryText.get());
  if (!flag && inEntry) {
    usesEntry = true;
    kind = fEntryLanguage;
    reference = fSearchType == 1 ? "V" : "W";
    GetModuleName(moduleName);
    return;
  }
  usesEntry = false;
  kind = fEntryLanguage;
  TProtoVersion* paneText = fCurrentPane != nullptr ? fCurrentPane->fModule : nullptr;
  TProtoVersion* main = MainText();
  if (paneText == nullptr || main == nullptr) {
    GetModuleName(moduleName);
    reference = fGoToInfo != nullptr ? fGoToInfo->GetGoToText() : std::string();
    return;
  }
  moduleName = paneText->GetModuleName();
  // Already in the pane module's numbering.
  const int32_t verse = GetCurrentPaneVerse();
  paneText->GetVerseRefText(static_cast<int16_t>(verse), reference);
}
