#include "search/tab/search_doc.h"
#include "search/tab/search_tab_windows.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "documents/entry/entry_doc.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/threads.h"
#include "framework/documents/window.h"
#include "framework/services/alert_routing.h"
#include "documents/workspace/workspace.h"
#include "framework/application/application.h"
#include "modules/imports/module_usability.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/document/pane_doc_view.h"
#include "panes/navigation/goto_info.h"
#include "panes/document/pane_set.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "platform/files/file_types.h"
#include "modules/text/text_records.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "panes/browse/word_stat_arrays.h"
#include "search/intertext/hit_word_links.h"
#include "search/parse_unit.h"
#include "search/phrases/phrase_commands.h"
#include "search/search_run.h"
#include "search/search_term.h"
#include "search/tab/condition_row_controls.h"
#include "search/tab/condition_row_services.h"
#include "search/tab/entry_checks.h"
#include "search/tab/flex_rewriting.h"
#include "search/tab/search_tab_items.h"
#include "search/tab/stat_info.h"
#include "search/tab/toc_popover_doc.h"
#include "search/tab/verse_span.h"
#include "search/subsearch/pericope_title_tool.h"
#include "search/subsearch/sub_search_job.h"
#include "search/word_stream_cache.h"
#include "search/tag_set.h"
#include "text/conversion/legacy_to_utf8.h"
#include "text/layout/text_object.h"
#include "text/scripts/script_codes.h"
#include "text/user/user_text.h"
#include "text/user/error_record.h"
#include "windows/search/hit_list.h"

TSearchTabHooks gSearchTabHooks;
bool gOperatorChainWarningShown = false;

namespace {

bool BatchSearching() { return gSearchTabHooks.batchSearching != nullptr && gSearchTabHooks.batchSearching(); }

// A single term of more than one word, each a plain word form.
bool IsPlainPhrase(const TProtoParseUnit* root) {
  if (root == nullptr || !root->IsLeaf() || root->fTerm == nullptr) return false;
  const TWdSequence& term = *root->fTerm;
  if (term.fNumTagSets < 2 || term.fNumModifiers > 0) return false;
  for (int32_t n = 1; n <= term.fNumTagSets; ++n) {
    const TTagSet* slot = term.GetTagSet(n);
    if (slot == nullptr || slot->fCount != 1) return false;
    const TTagCondition* condition = slot->Condition(1);
    if (condition == nullptr || condition->code != kCondInflected || condition->negated) return false;
  }
  return true;
}

}  // namespace

bool VersesToSentenceUnits(TTextList& textList, const TRefList& verses, TRefList& units) {
  std::vector<int64_t> sentences;
  sentences.reserve(static_cast<size_t>(verses.GetCount()));
  for (int32_t n = 1; n <= verses.GetCount(); ++n) {
    bool err = false;
    int32_t sentence = 0;
    textList.SentenceOfVerse(static_cast<int32_t>(verses.RefAt(n)), sentence, err, true);
    if (err || sentence == 0) return false;
    // Hits come in verse order, so a sentence repeats only right after itself.
    if (sentences.empty() || sentences.back() != sentence) sentences.push_back(sentence);
  }
  std::sort(sentences.begin(), sentences.end());
  sentences.erase(std::unique(sentences.begin(), sentences.end()), sentences.end());
  units.SetItems(sentences);
  return true;
}

// What the engine asks of the tab, answered from the tab's state.
class TSearchDoc::TEngineView : public TSearchDocument {
 public:
  explicit TEngineView(TSearchDoc& doc) : fDoc(doc) {}
  int16_t GetDocKind() const override { return kSearchTabKind; }
  int32_t GetSearchType() const override { return fDoc.fSearchType; }
  int16_t GetScope() const override { return fDoc.fUnitKind; }
  // Sentence by sentence (3) tests each sentence's segments apart.
  int16_t GetOptionMode() const override { return fDoc.fFieldType; }
  bool UsesVerseUnits() const override { return fDoc.fUsesVerseTable; }
  const TVsTable* GetUnitTable() const override { return fDoc.fUnitTable; }
  bool FlexTypeChanged() const override { return fDoc.fFlexTypeChanged; }
  bool RunsQuietly() const override { return fDoc.fQuiet; }
  std::string GetName() const override { return fDoc.fWindowName; }
  const TVsGroupArray* GetSearchRange() const override {
    return fDoc.fVerseRanges != nullptr && fDoc.fVerseRanges->GetRangeCount() > 0 ? fDoc.fVerseRanges.get() : nullptr;
  }
  TError& GetError() override { return *fDoc.fError; }
  void ShowEntryError(bool runFlag, bool equalsFlag, int16_t field) override {
    fDoc.ShowEntryError(runFlag, equalsFlag, field);
  }
  void ShowAlert(int16_t list, int16_t index, const std::string& insert) override {
    fDoc.ShowTabAlert(list, index, 0, insert);
  }
  void Beep() override {
    if (gSearchTabHooks.beep != nullptr) gSearchTabHooks.beep();
  }
  TWordStreamCache* GetWordCache() override { return fDoc.fWordCache.get(); }
  bool CanRunConstructs() const override { return CanRunConstructsFromTabs(); }
  TParseUnit* RunConstructWindow(const std::string& name, bool& found, bool& failed) override {
    return RunConstructFromTab(&fDoc, name, found, failed);
  }
  bool GetPericopeTitleTool(std::string& tool, int32_t& field) const override {
    return PericopeTitleToolOf(dynamic_cast<TVersion*>(fDoc.MainText()), tool, field);
  }
  TSubSearchWaitUI* GetSubSearchWait() override {
    if (fWait == nullptr && gSearchTabHooks.newSubSearchWait != nullptr) fWait = gSearchTabHooks.newSubSearchWait();
    return fWait.get();
  }
  // The statistics link each hit word to the texts a word map pairs with the tab's text.
  std::vector<std::string> GetMappedTexts() const override {
    const TProtoVersion* text = fDoc.MainText();
    return text != nullptr ? WordMapPartnersOf(text->GetModuleName()) : std::vector<std::string>();
  }

 private:
  TSearchDoc& fDoc;
  std::unique_ptr<TSubSearchWaitUI> fWait;
};

TSearchDoc::TSearchDoc(TProtoVersion* module, bool startWithContext1, bool versesFlag, bool restoring,
                       TQuorvaModel* owner)
    : TMainDoc(module, false, false, startWithContext1, owner), fEngine(std::make_unique<TEngineView>(*this)) {
  fStatInfo = std::make_unique<TStatInfo>(this);
  fWordCache = std::make_unique<TWordStreamCache>();
  SetSearchType(InitialSearchType(module, versesFlag), true, true);
  // The view is laid out once the tab is placed.
  ShowConditionRows(this, true);
  if (!restoring) UpdateEntryLanguage(true);
}

TSearchDoc::~TSearchDoc() {
  if (gRangeDialogTab == this) gRangeDialogTab = nullptr;
  // Its readers stop and are joined before the text can go.
  if (fWordCache != nullptr) fWordCache->Reset();
  // The tree was handed to its requester, which frees it.
  fSubSearchRoot = nullptr;
  // An open table of contents closes with its tab and goes nowhere.
  if (auto* toc = dynamic_cast<TSearchTableOfContentsPopover*>(fTocPopover)) toc->DetachFromTab();
  if (gConditionRowHooks.tabClosed != nullptr) gConditionRowHooks.tabClosed(this);
}

TSearchDoc* TSearchDoc::Open(TProtoVersion* module, bool restoring) {
  if (module == nullptr) return nullptr;
  TWorkspace* workspace = nullptr;
  if (TheApplication() != nullptr) workspace = AsWorkspace(TheApplication()->fWindows.GetFrontWindow());
  if (workspace == nullptr) workspace = NewWorkspaceForDocument();
  if (workspace == nullptr) return nullptr;
  TSearchDoc* doc = NewSearchTab(module, false, false, restoring, workspace->GetRootModel());
  if (!workspace->AddDocument(doc)) {
    delete doc;
    return nullptr;
  }
  // Two tabs on one text are told apart by their names.
  if (doc->fNamedAutomatically) doc->UpdateWindowTitle();
  // One text pane on the tab's text, by its place in the list of texts.
  int32_t index = 0;
  if (const TSortedStringArray* names = GetModuleNameList(1)) {
    for (int32_t n = 1; n <= names->Count() && index == 0; ++n)
      if (names->Get(n) == module->GetModuleName()) index = n;
  }
  TProtoPane* pane = nullptr;
  bool ok = false;
  if (index > 0) doc->AddPaneByIndex(index, kTextPane, pane, false, false, ok);
  // The entry above the panes, the panes below it.
  doc->PlaceEntryField();
  doc->CalcContentRect();
  if (auto* view = dynamic_cast<TProtoPaneDocView*>(doc->GetView())) view->ArrangeItems();
  if (gConditionRowHooks.rowsChanged != nullptr) gConditionRowHooks.rowsChanged(doc);
  doc->ScrollToPosition(1, true, false, false, true);
  if (!restoring) doc->ShowWindow();
  return doc;
}

TSearchDocument& TSearchDoc::EngineDoc() { return *fEngine; }

// ---- search type -------------------------------------------------------------------

bool TSearchDoc::IsWordSearchable(const TProtoVersion* module) {
  if (module == nullptr) return false;
  return !module->IsUnicode() || (module->fDisplay & (1 << 5)) != 0;
}

int32_t TSearchDoc::InitialSearchType(TProtoVersion* module, bool versesFlag) {
  if (GetIntSetting(kSettingFieldTypeNum) < 0 || versesFlag || !IsWordSearchable(module)) return kSearchVerses;
  if (GetBoolSetting(kSettingDefaultFlexSearch) && module != nullptr && (module->fLang == 1 || module->fLang == 3))
    return kSearchFlex;
  return kSearchWords;
}

void TSearchDoc::SetSearchType(int32_t type, bool force, bool keepFocus) {
  if (type == fSearchType && !force) return;
  fSearchType = type;
  SetFieldType(fFieldType);
  UpdateEntryLanguage(false);
  EntryModified();
  // The type popup follows whoever changed the type (a search command
  // chosen from the menu turns a list of verses into a words search).
  if (gConditionRowViewHooks.rowsShown != nullptr) gConditionRowViewHooks.rowsShown(this);
}

void TSearchDoc::NextSearchType() {
  TProtoVersion* text = MainText();
  if (!IsWordSearchable(text) && fSearchType == kSearchVerses) return;
  auto* version = dynamic_cast<TVersion*>(text);
  const bool flexCapable = text != nullptr && (text->fLang == 1 || text->fLang == 3);
  int32_t next = kSearchWords;
  auto fromPericopes = [&] { return flexCapable ? kSearchFlex : kSearchWords; };
  switch (fSearchType) {
    case kSearchWords: next = kSearchVerses; break;
    case kSearchVerses: {
      const bool pericopes = version != nullptr && version->fPericopeList != nullptr && version->fPericopeList->HasPericopes();
      next = pericopes ? kSearchPericopes : fromPericopes();
      break;
    }
    case kSearchPericopes: next = fromPericopes(); break;
    default: next = kSearchWords; break;
  }
  ChangeSearchType(next, false);
}

void TSearchDoc::SetMainModule(TProtoVersion* newModule, TProtoVersion* oldModule) {
  if (newModule != oldModule && fWordCache != nullptr) fWordCache->Reset();
  TMainDoc::SetMainModule(newModule, oldModule);
  ValidateSearchOptionsForModule(*this, newModule);
}

void TSearchDoc::ValidateOptionsForModule(TProtoVersion* module) { ValidateSearchOptionsForModule(*this, module); }

void TSearchDoc::AddOrRemoveCondition(int16_t row, bool add, bool keepLayout, bool adjustEntry) {
  // A new row starts at its kind's choice from the settings.
  const bool changed = add ? fRows.Add(InitialRowChoice(fRows.NextKind())) : fRows.Remove(row);
  if (!changed) return;
  fConditionCount = static_cast<int16_t>(fRows.Count());
  ReadConditionRows(this);
  if (adjustEntry) EntryModified();
  if (gConditionRowHooks.rowsChanged != nullptr) gConditionRowHooks.rowsChanged(this);
}

void TSearchDoc::SetConditionChoice(int32_t row, int16_t choice) {
  fRows.SetChoice(row, choice);
  ReadConditionRows(this);
  EntryModified();
  if (gConditionRowHooks.rowsChanged != nullptr) gConditionRowHooks.rowsChanged(this);
}

int16_t TSearchDoc::GetEntryExtraHeight() {
  return static_cast<int16_t>(TMainDoc::GetEntryExtraHeight() + (fRows.Count() > 0 ? 36 : 0));
}

void TSearchDoc::SetRangeIndex(int16_t index) {
  if (index < 1) return;
  // Past the saved ranges is the way to the range dialog.
  std::string name;
  if (index > 1 && gSearchTabHooks.rangeName != nullptr && !gSearchTabHooks.rangeName(index, name)) {
    OpenSearchRangeDialog(*this, 1);
    return;
  }
  if (index == fRangeChoice) return;
  fRangeChoice = index;
  ShowConditionRows(this, true);
  ContentChanged();
}

// ---- the road of a search --------------------------------------------------------------

void TSearchDoc::ShowTabAlert(int16_t list, int16_t index, int16_t buttons, const std::string& insert) {
  if (gSearchTabHooks.showAlert != nullptr) {
    gSearchTabHooks.showAlert(this, list, index, buttons, insert);
    return;
  }
  if (buttons > 0)
    ShowAlertButtonsMac(this, list, index, buttons, insert, std::string());
  else
    ShowAlertForDocMac(list, index, insert, this);
}

namespace {

// The questions of list 7001 that offer a words search.
bool IsWordsOffer(int16_t list, int16_t index) {
  return list == kWordsInsteadList && (index == kNotABookIndex || index == kNoBookIndex ||
                                       index == kReferenceOrWordsIndex || index == kLooksLikeReferenceIndex);
}

}  // namespace

bool TSearchDoc::RunEntry(bool linked) {
  const bool ok = TMainDoc::RunEntry(linked);
  // Retries and runs for other windows report through whoever started them.
  if (ok || fSearchType != kSearchVerses || fRetryInProgress || linked || fLinkedRun || fQuiet) return ok;
  const bool report = gChainMayReport;
  gChainMayReport = false;
  TError& error = *fError;
  if (error.fIndex == 0) return ok;
  if (!report) {
    if (gSearchTabHooks.beep != nullptr) gSearchTabHooks.beep();
    return ok;
  }
  if (IsWordsOffer(error.fListID, error.fIndex)) {
    fWordsOfferError = std::make_unique<TError>(nullptr, 0, false);
    TError::CopyFrom(error, *fWordsOfferError);
    if (error.fSource != nullptr && error.fStart >= 0) error.fSource->SetSelection(error.fStart, error.fEnd);
    WriteDebugLog("Verse entry read no references: a words search offered");
    ShowTabAlert(kWordsInsteadList, error.fIndex, kFlexOfferButtons, error.fInsert);
    return ok;
  }
  WriteDebugLog("Verse entry read no references: reported");
  TEntryDoc::ShowEntryError(false);
  return ok;
}

void TSearchDoc::AnswerWordsOffer(int16_t button) {
  std::unique_ptr<TError> kept = std::move(fWordsOfferError);
  if (kept == nullptr) return;
  if (button == 1) {
    ChangeSearchType(kSearchWords, true);
    // The words run says nothing of its own: a failure is told once, below.
    const bool quiet = fQuiet;
    fLinkedRun = true;
    fQuiet = true;
    bool done = false;
    DoOKButton(false, true, done);
    fQuiet = quiet;
    fLinkedRun = false;
    if (!IsEntryModified()) return;
    ChangeSearchType(kSearchVerses, true);
  }
  // Declined, or the words found nothing either: the reference's own error,
  // said as a statement now that the question is answered.
  TError::CopyFrom(*kept, *fError);
  if (fError->fIndex == kNotABookIndex) {
    fError->fIndex = kNotABookStatedIndex;
    fError->fDetailIndex = kNotABookStatedDetail;
  } else if (fError->fIndex == kNoBookIndex) {
    fError->fIndex = kNoBookStatedIndex;
    fError->fDetailIndex = kNoBookStatedDetail;
  } else if (button != 1) {
    // The question itself was the message: only the faulty text is shown.
    if (fError->fSource != nullptr && fError->fStart >= 0) fError->fSource->SetSelection(fError->fStart, fError->fEnd);
    return;
  }
  TEntryDoc::ShowEntryError(false);
}

bool TSearchDoc::RunSearch(bool silent, const std::string& typed, TDocument* requesterDoc) {
  auto* requester = dynamic_cast<TSearchDoc*>(requesterDoc);
  TError& error = *fError;
  error.Reset(fEntryText.get(), 0, !fLinkedRun);
  TProtoVersion* text = MainText();
  if (text == nullptr) return false;
  std::string entry = typed;
  if (entry.size() > static_cast<size_t>(kMaxEntryLength)) {
    error.Post(kSearchErrorList, kEntryTooLongIndex, 0, 0, 0, std::to_string(kMaxEntryLength));
    TEntryDoc::ShowEntryError(false);
    return false;
  }
  if (!CheckEntryBeforeSearch(text, entry, IsRightToLeftScript(text->fLang), fSearchType != kSearchVerses, nullptr,
                              error)) {
    TEntryDoc::ShowEntryError(false);
    return false;
  }
  TrimEntryEnd(entry);
  ValidateSearchOptionsForModule(*this, text);
  if (requester == nullptr && !PrepareSearchRange(silent, !entry.empty())) return false;
  // Chinese, Japanese and Korean words carry no blanks between them.
  if (fEntryText != nullptr && fEntryText->fText != nullptr) {
    TCharArray chars(entry);
    InsertBlanksBeforeCJK(chars, *fEntryText->fText);
    entry = chars.GetStr(0, chars.GetSize());
  } else if (text->IsUnicode()) {
    InsertBlanksBeforeCJKInString(entry);
  }
  if (fSearchType == kSearchFlex) {
    auto* version = dynamic_cast<TVersion*>(text);
    const bool tagged = (text->GetFlags() & 1) != 0;
    if (version != nullptr && text->fLang == 1 && !text->IsUnicode() && !tagged) {
      InsertImplicitAnd(entry, version->WordListOfKind(0));
    } else if (version != nullptr && text->fLang == 3 && tagged && version->fPart6Words == nullptr) {
      std::string rewritten = entry;
      switch (RewriteHebrewFlexEntry(rewritten, version->WordListOfKind(0))) {
        case EHebrewFlex::kRewritten: entry = rewritten; break;
        case EHebrewFlex::kHasSyntax:
          fFlexSyntax = true;
          fFlexTypeChanged = true;
          ChangeSearchType(kSearchWords, false);
          break;
        case EHebrewFlex::kFallBack:
          if (!fFlexSyntax) {
            fFlexTypeChanged = true;
            ChangeSearchType(kSearchWords, false);
          }
          break;
      }
    }
    // The forms may have grown the entry past what the parser's positions hold.
    if (entry.size() > static_cast<size_t>(kMaxEntryLength)) {
      error.Post(kSearchErrorList, kEntryTooLongIndex, 0, 0, 0, std::to_string(kMaxEntryLength));
      TEntryDoc::ShowEntryError(false);
      return false;
    }
  }
  if (!gOperatorChainWarningShown && !BatchSearching()) CheckOperatorChain(entry);
  const bool ok = ExecuteSearch(silent, entry, requester);
  if (ok && requester == nullptr && IsMainThread() && fResultList != nullptr) {
    ScrollToPosition(1, true, false, false, true);
    ScrollToFirstHit();
  }
  return ok;
}

bool TSearchDoc::ExecuteSearch(bool silent, const std::string& entry, TSearchDoc* requester) {
  TProtoVersion* module = requester != nullptr ? requester->MainText() : MainText();
  auto* text = dynamic_cast<TVersion*>(module);
  fLastFailure = ESearchFailure::kNone;
  // A module that was freed or failed to load is no result: it is reported.
  if (text == nullptr || IsErrorVersion(module)) {
    WriteDebugLog("Search of an unusable text: " + std::string(module != nullptr ? module->GetModuleName() : ""));
    PostSearchError(fEngine.get(), kModuleReadErrorIndex, 0, 0, module != nullptr ? module->GetModuleName() : "");
    fLastFailure = ESearchFailure::kReadError;
    if (!silent) TEntryDoc::ShowEntryError(true);
    return false;
  }
  // The engine may switch the syntax database while it runs; the user's choice comes back.
  const int64_t keptSyntaxSetting = GetIntSetting(kSettingHebrewSyntaxDatabase);

  TSearchRun run;
  run.fReportErrors = !silent && !fLinkedRun;
  run.fCancel = &fCancelRequest;
  run.fTreeHandedOn = requester != nullptr;
  TSearchResult result;
  TSearchRun* outerRun = fActiveRun;
  fActiveRun = &run;
  const bool ran = RunTextSearch(fEngine.get(), text, entry, run, result);
  fActiveRun = outerRun;
  fCancelled = run.fFailure == ESearchFailure::kCancelled;
  bool success = false;
  if (requester != nullptr) {
    // The tree goes to the other search, which frees it.
    if (ran || run.fFailure == ESearchFailure::kNone) {
      fSubSearchRoot = result.fRoot.release();
      success = true;
    } else {
      fSubSearchRoot = nullptr;
    }
  } else {
    success = ran && result.fRefs != nullptr && result.fRefs->GetCount() > 0;
    if (success && !fUsesVerseTable) {
      // Sentence modes hold the sentences of the hit verses; a text that cannot say fails the run.
      auto units = std::make_unique<TRefList>(text);
      success = text->fTextList != nullptr && VersesToSentenceUnits(*text->fTextList, *result.fRefs, *units);
      if (success) {
        result.fRefs = std::move(units);
      } else {
        WriteDebugLog("Search result not converted to sentences: " + text->GetModuleName());
        fLastFailure = ESearchFailure::kReadError;
      }
    }
    if (success) {
      InstallResult(std::move(result.fRefs), std::move(result.fHitList), result.fRoot.get(), result.fHitUnitCount);
    } else {
      fLastFailure = run.fFailure;
      WriteDebugLog("Search without result: failure " + std::to_string(static_cast<int>(run.fFailure)) +
                    ", error " + std::to_string(fError->fListID) + "/" + std::to_string(fError->fIndex));
      ReportNoHits(result.fRoot.get(), entry, ran ? ESearchFailure::kNone : run.fFailure);
    }
  }
  if (GetIntSetting(kSettingHebrewSyntaxDatabase) != keptSyntaxSetting)
    SetIntSetting(kSettingHebrewSyntaxDatabase, keptSyntaxSetting, true);
  return success;
}

void TSearchDoc::InstallResult(std::unique_ptr<TRefList> list, std::unique_ptr<THitList> hits, TParseUnit* root,
                               int32_t hitUnitCount) {
  fResultList = std::move(list);
  fCurrentList->Assign(*fResultList);
  fCurrentList->fEntireModule = false;
  // The panes show the verses that sentence units span.
  if (!fUsesVerseTable) {
    auto* text = dynamic_cast<TVersion*>(MainText());
    if (text != nullptr && text->fTextList != nullptr) text->fTextList->SentencesToVerses(*fCurrentList);
  }
  if (hits != nullptr) {
    fHitList = std::move(hits);
    // The panes read the hit words' characters from the text's display list.
    if (auto* text = dynamic_cast<TVersion*>(MainText())) {
      if (fHitList->fModule == nullptr) fHitList->fModule = text;
      if (fHitList->fDirectory == nullptr) fHitList->fDirectory = text->fDisplayList.get();
    }
  }
  fResultFieldType = fFieldType;
  fStatInfo->fHitUnitCount = hitUnitCount;
  fStatInfo->RebuildTermRecords(root, true);
  fHitCountText = std::to_string(fStatInfo->TotalHitCount());
  if (TProtoVersion* text = MainText()) fSearchedModuleName = text->GetModuleName();
  WriteDebugLog("Search result installed: " + std::to_string(fResultList->GetCount()) + " verses, " +
                fHitCountText + " hits");
  ApplyRefList(fCurrentList.get(), true);
  RefreshAfterPaneChange();
  ResetGoToBar(false);
  UpdateGoToButtons(false);
  fStatInfo->NotifySettingsChanged();
}

bool TSearchDoc::PrepareSearchRange(bool silent, bool hasEntry) {
  bool failed = false;
  if (!ReadSearchRange(silent, hasEntry, failed, *fVerseRanges)) return false;
  if (fVerseRanges->GetRangeCount() > 0 && !fUsesVerseTable) {
    if (fTypedVerseRanges == nullptr) fTypedVerseRanges = std::make_unique<TVsGroupArray>();
    fTypedVerseRanges->CutToRanges(0);
    fTypedVerseRanges->CopyRanges(*fVerseRanges, 1, fVerseRanges->GetRangeCount(), 1);
  }
  return true;
}

bool TSearchDoc::ReadSearchRange(bool silent, bool hasEntry, bool& failed, TVsGroupArray& range) {
  failed = false;
  range.CutToRanges(0);
  if (fRangeChoice <= 1) return true;
  TProtoVersion* text = MainText();
  std::string definition;
  const bool known = gSearchTabHooks.rangeDefinition != nullptr &&
                     gSearchTabHooks.rangeDefinition(fRangeChoice, definition);
  bool err = !known || text == nullptr;
  if (!err) {
    // Saved definitions are UTF-8; older texts read their book names in MacRoman.
    if (!text->IsUnicode()) definition = AnsiToMacRoman(definition);
    fError->Reset(nullptr, 0, false);
    text->ParseReferences(definition, range, err, false, true, *fError);
  }
  if (err) {
    failed = true;
    range.CutToRanges(0);
    if (hasEntry && !silent) ShowTabAlert(kRangeAlertList, kRangeAlertIndex, kRangeAlertButtons,
                                          text != nullptr ? text->GetModuleName() : std::string());
    return false;
  }
  return true;
}

void TSearchDoc::CheckOperatorChain(const std::string& entry) {
  if (!OperatorChainNeedsWarning(entry)) return;
  gOperatorChainWarningShown = true;
  ShowTabAlert(kOperatorChainList, kOperatorChainIndex, 0, std::string());
}

bool TSearchDoc::CanOfferFlexSearch(const TParseUnit* root, const std::string& entry) {
  TProtoVersion* text = MainText();
  if (fSearchType != kSearchWords || text == nullptr) return false;
  const bool language = text->fLang == 1 || (text->fLang == 3 && (text->GetFlags() & 1) == 0);
  if (!language || !IsPlainPhrase(root)) return false;
  return entry.substr(0, 255).find_first_of("[]()") == std::string::npos;
}

void TSearchDoc::ReportNoHits(const TParseUnit* root, const std::string& entry, ESearchFailure failure) {
  if (fLinkedRun) return;
  const bool report = gChainMayReport;
  gChainMayReport = false;
  // A cancel says nothing; a failure has its error in the record.
  if (failure == ESearchFailure::kCancelled) return;
  if (failure != ESearchFailure::kNone) {
    if (failure == ESearchFailure::kSearchError) return;  // the parser showed it
    if (fError->fIndex == 0) {
      TProtoVersion* text = MainText();
      PostSearchError(fEngine.get(), failure == ESearchFailure::kMemory ? kSearchMemoryIndex : kModuleReadErrorIndex,
                      -1, -1, text != nullptr ? text->GetModuleName() : std::string());
    }
    TEntryDoc::ShowEntryError(true);
    return;
  }
  if (!report) {
    WriteDebugLog("Search found nothing: a beep");
    if (gSearchTabHooks.beep != nullptr) gSearchTabHooks.beep();
    return;
  }
  TProtoVersion* text = MainText();
  const std::string name = text != nullptr ? text->GetModuleName() : std::string();
  if (CanOfferFlexSearch(root, entry)) {
    WriteDebugLog("Search found nothing: a flex search offered");
    ShowTabAlert(kFlexOfferList, kFlexOfferIndex, kFlexOfferButtons, name);
    return;
  }
  const std::string title = text != nullptr && !text->fLongName.empty() ? text->fLongName : name;
  WriteDebugLog("Search found nothing: reported");
  PostSearchError(fEngine.get(), kNothingFoundIndex, -1, -1, title);
  TEntryDoc::ShowEntryError(true);
}

TObj* TSearchDoc::RunAsSubSearch(bool silent, TEntryDoc* requesterDoc, bool& failed) {
  failed = false;
  fSubSearchRoot = nullptr;
  auto* requester = dynamic_cast<TSearchDoc*>(requesterDoc);
  int16_t error = 0;
  if (requesterDoc == this) {
    error = kNamesItselfIndex;
  } else if (requester != nullptr && requester->MainText() != nullptr && MainText() != nullptr &&
             requester->MainText()->fLang != MainText()->fLang) {
    error = kOtherLanguageIndex;
  } else if (fSearchType == kSearchVerses) {
    error = kVersesTabNamedIndex;
  }
  if (error != 0) {
    if (IsMainThread()) {
      ShowInWindow();
      ShowTabAlert(kSearchErrorList, error, 0, fWindowName);
    }
    failed = true;
    return nullptr;
  }
  const int32_t kept = fSearchType;
  fSearchType = kSearchWords;
  std::string entry = EntryBytes();
  TrimEntryEnd(entry);
  const bool ok = ExecuteSearch(silent, entry, requester != nullptr ? requester : this);
  failed = !ok;
  if (kept == kSearchFlex) fSearchType = kSearchFlex;
  return fSubSearchRoot;
}

TParseUnit* TSearchDoc::TakeSubSearchRoot() {
  TParseUnit* root = fSubSearchRoot;
  fSubSearchRoot = nullptr;
  return root;
}

void TSearchDoc::AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model, int16_t button) {
  if (list == kRangeAlertList && index == kRangeAlertIndex) {
    if (button == 1) {
      ResetSearchRange();
      bool done = false;
      DoOKButton(false, true, done);
    }
    return;
  }
  if (IsWordsOffer(list, index)) {
    AnswerWordsOffer(button);
    return;
  }
  if (list == kFlexOfferList && (index == kFlexOfferIndex || index == kLiteralSwitchAlertIndex)) {
    if (button == 1) {
      ChangeSearchType(kSearchFlex, true);
      bool done = false;
      DoOKButton(false, true, done);
    }
    return;
  }
  TMainDoc::AlertResult(list, index, data, model, button);
}

// ---- the result and its hits ------------------------------------------------------------

void TSearchDoc::ResetHits() {
  if (fHitList != nullptr) fHitList->Reset(MainText(), fHitList->fDirectory);
  if (fStatInfo != nullptr) fStatInfo->ClearTermRecords();
  fHitCountText.clear();
}

void TSearchDoc::ApplyRefList(TRefList* list, bool flag) {
  TMainDoc::ApplyRefList(list, flag);
  if (flag) RebuildTextPanes();
}

void TSearchDoc::RebuildTextPanes() {
  int32_t units = 0;
  GetRefCount(units);
  for (int32_t n = 1; n <= GetPaneCount(); ++n) {
    TProtoPane* pane = GetPane(n);
    // Panes beside the text follow their own entries and show no hits.
    if (pane == nullptr || IsHorizPane(pane) || IsGraphicPane(pane)) continue;
    pane->SetTextUnitCount(units);
    pane->RebuildContents();
  }
}

void TSearchDoc::CountRangeVerses(int32_t& count) {
  count = 0;
  for (int32_t n = 1; n <= fVerseRanges->GetRangeCount(); ++n)
    count += fVerseRanges->GetLastVerse(n) - fVerseRanges->GetFirstVerse(n) + 1;
}

void TSearchDoc::GetRangeBounds(int32_t& first, int32_t& last) {
  const int32_t n = fVerseRanges->GetRangeCount();
  first = n > 0 ? fVerseRanges->GetFirstVerse(1) : 0;
  last = n > 0 ? fVerseRanges->GetLastVerse(n) : 0;
}

bool TSearchDoc::VerseInRange(int32_t verse) {
  const int32_t n = fVerseRanges->GetRangeCount();
  if (n == 0) return true;
  for (int32_t i = 1; i <= n; ++i)
    if (fVerseRanges->GetFirstVerse(i) <= verse && verse <= fVerseRanges->GetLastVerse(i)) return true;
  return false;
}

bool TSearchDoc::SpanInRange(int32_t first, int32_t last) {
  const int32_t n = fVerseRanges->GetRangeCount();
  if (n == 0) return true;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t a = fVerseRanges->GetFirstVerse(i), b = fVerseRanges->GetLastVerse(i);
    if (a <= first && first <= b) return true;
    if (last > first && ((first <= a && a <= last) || (first <= b && b <= last))) return true;
  }
  return false;
}

bool TSearchDoc::IsHitModule(TProtoVersion* module) {
  return module != nullptr && module == MainText() && fResultList != nullptr && fResultFieldType != 8;
}

void TSearchDoc::GetVerseHits(TProtoPane* pane, int32_t verse, TUserTextGrp* text, TBoldHit* hits, bool flag) {
  if (hits == nullptr || fHitList == nullptr || fHitList->fCount == 0) return;
  TVerseSpan span;
  if (!FindVerseSpan(MainText(), verse, span)) return;
  // An imported Bible has no display list: its stored verses give the word ends.
  std::unique_ptr<TIntArray> imported, importedStarts;
  if (fHitList->fDirectory == nullptr) imported = ImportedVerseWordEnds(MainText(), span.index, &importedStarts);
  fHitList->MarkVerseHits(0, span.index, span.first, span.last, *hits, imported.get(), importedStarts.get());
}

bool TSearchDoc::ShowsHitArrows(int16_t context, int32_t searchType, size_t hitCount) {
  if (context != 8) return false;
  return searchType == kSearchVerses ? hitCount > 1 : hitCount >= 1;
}

void TSearchDoc::UpdateGoToButtons(bool noRedraw) {
  TMainDoc::UpdateGoToButtons(noRedraw);
  if (gConditionRowHooks.countsChanged != nullptr) gConditionRowHooks.countsChanged(this);
}

void TSearchDoc::UpdateNavigation() {
  TMainDoc::UpdateNavigation();
  if (fGoToInfo != nullptr) fGoToInfo->ShowHitArrows(ShowsHitArrows(fContext, fSearchType, GetHitList().size()));
}

int32_t TSearchDoc::HitWordCount() const { return fHitList != nullptr ? fHitList->fCount : 0; }
