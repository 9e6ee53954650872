// The tool search window in workspace files and in copies of itself: its
// document state written and read back, and a duplicate that takes over
// its search, rows and panes.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "documents/entry/entry_records.h"
#include "documents/entry/search_history.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "panes/core/proto_pane.h"
#include "panes/document/pane_layout.h"
#include "platform/files/file.h"
#include "search/tab/stat_info.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/tool_display_rec.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "panes/document/pane_doc_view.h"
#include "windows/tools/helps_main_doc_view.h"
#include "windows/tools/helps_search_doc.h"
#include "windows/tools/helps_search_state.h"
#include "windows/tools/tool_multi_field.h"
#include "windows/tools/tool_pane_records.h"
#include "windows/tools/tool_window_session.h"

namespace {

// Panes that leave a record: tool panes and the notes panes under them.
int16_t StoredPaneCount(THelpsMainDoc* window) {
  int16_t count = 0;
  for (int32_t n = 1; n <= window->GetPaneCount(); ++n)
    if (TProtoPane* pane = window->GetPane(n); pane != nullptr)
      if (pane->GetPaneKind() == kToolPane || pane->GetPaneKind() == kHorizNotesPane) ++count;
  return count;
}

// The name an alert gives the file: its name without the extension.
std::string StateFileTitle(TFile* file) {
  std::string name = file != nullptr ? UStrToAnsi(file->fName) : std::string();
  if (name.empty()) return ToolWindowRecordFileTitle();
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

// A Unicode tool writes every row in language 1, right to left for the
// languages that read so.
void RowTextLanguage(const THelpsMainDoc* window, int16_t fieldLanguage, int16_t& language, bool& rightToLeft) {
  language = fieldLanguage;
  rightToLeft = false;
  if (window->fTool != nullptr && window->fTool->IsUnicode()) {
    rightToLeft = fieldLanguage == 3 || fieldLanguage == 6 || fieldLanguage == 7 || fieldLanguage == 8;
    language = 1;
  }
}

TText* RowText(const TToolMultiField& rows, int16_t n) {
  TUserText* text = rows.Text(n);
  return text != nullptr ? text->fText.get() : nullptr;
}

// What a window needs once its panes are in place, as a new window has it.
void SettleWindow(THelpsSearchDoc* window) {
  window->PlaceEntryField();
  window->CalcContentRect();
  if (auto* view = dynamic_cast<TProtoPaneDocView*>(window->GetView())) view->ArrangeItems();
  window->LayOutEntryArea();
}

}  // namespace

void WriteHelpsWindowState(THelpsMainDoc* window, int32_t hitIndex, const TStatInfo* links, TFile* file,
                           bool& error) {
  if (error) return;
  if (window == nullptr || file == nullptr) {
    error = true;
    return;
  }
  THelpsDocRec rec;
  rec.fPaneCount = StoredPaneCount(window);
  rec.fField = window->fField;
  rec.fDisplayMode = window->fDisplayMode;
  rec.fRecycling = window->IsRecycling();
  rec.fVisible = true;
  rec.fHitIndex = hitIndex;
  rec.fRangeCount = window->fRanges != nullptr && window->fRanges->HasRanges() ? window->fRanges->GetCount() : 0;
  // Linked windows find their entry window again by this identifier.
  if (window->LinkCount() > 0) window->MakeLinkIdUnique();
  rec.fEntryLinkID = static_cast<int64_t>(window->LinkId());
  rec.fHistoryCount =
      window->fHistory != nullptr ? static_cast<int16_t>(std::min(window->fHistory->Count(), 32767)) : int16_t{0};
  rec.fScope = window->fScope;
  rec.fHasLinks = links != nullptr && links->HasLinkedWindows();
  rec.fBrowserWidth = window->fShowBrowser ? window->fBrowserWidth : int16_t{0};
  rec.fEntryModified = window->IsEntryModified();
  rec.fFlex = window->fFlexSearch;
  rec.fLinkID = links != nullptr ? static_cast<int64_t>(links->fLinkId) : 0;
  rec.fSplit = static_cast<float>(window->fSplitRatio);
  std::vector<THelpsSavedRow> rows;
  if (window->fExtraEntries != nullptr) {
    const TToolMultiField& lines = *window->fExtraEntries;
    for (int16_t n = 1; n <= std::min<int16_t>(lines.fCount, kHelpsStateMaxRows); ++n) {
      THelpsSavedRow row;
      row.fField = lines.Field(n);
      row.fCondition = lines.Connective(n);
      if (TText* text = RowText(lines, n)) row.fText = text->GetText();
      rows.push_back(std::move(row));
    }
  }
  WriteHelpsSearchState(file, rec, window->fDisplayRec.get(), window->fHistory.get(), rows, error);
}

void THelpsSearchDoc::WriteDocState(TFile* file, bool& error) {
  WriteHelpsWindowState(this, fHitIndex, fStatInfo.get(), file, error);
}

void THelpsSearchDoc::ReadDocState(TFile* file, bool& ok, bool& error) {
  ok = true;
  if (error) return;
  if (file == nullptr) {
    error = true;
    return;
  }
  ReadEntryRecords(this, file, error);
  if (error) return;
  THelpsSavedState state;
  ReadHelpsSearchState(file, state, ok, error);
  if (error) return;
  if (!ok) {
    CheckSaveVersionOK(state.fVersion, StateFileTitle(file));
    return;
  }
  const THelpsDocRec& rec = state.fRec;
  const int32_t version = state.fVersion;
  // Nothing is taken before the panes and ranges after the state are known
  // to be whole: a damaged window record leaves the window as it was made.
  if (!CheckHelpsStateTail(file, rec.fPaneCount, rec.fRangeCount, error)) return;

  const int16_t rows = static_cast<int16_t>(state.fRows.size());
  SetConditionCount(rows, false, false);
  const bool unicode = fTool != nullptr && fTool->IsUnicode();
  const int16_t made = fExtraEntries != nullptr ? std::min(fExtraEntries->fCount, rows) : int16_t{0};
  for (int16_t n = 1; n <= made; ++n) {
    const THelpsSavedRow& row = state.fRows[static_cast<size_t>(n - 1)];
    // All fields (above the field count) stay all fields.
    const int16_t field = RestoredRowField(row.fField);
    const int16_t condition = RestoredRowCondition(row.fCondition);
    TToolMultiField& lines = *fExtraEntries;
    lines.fFields[n - 1] = field;
    lines.fConnectives[n - 1] = condition;
    lines.fLanguages[n - 1] = FieldLanguage(field);
    SetItemValue(static_cast<int16_t>(kToolRowFieldItem + n), field);
    SetItemValue(static_cast<int16_t>(kToolRowConnectiveItem + n), condition);
    int16_t language = 1;
    bool rightToLeft = false;
    RowTextLanguage(this, lines.fLanguages[n - 1], language, rightToLeft);
    if (TUserText* text = lines.Text(n); text != nullptr && !row.fText.empty()) {
      text->SetChars(reinterpret_cast<const uint8_t*>(row.fText.data()), static_cast<int32_t>(row.fText.size()));
      SetEntryLanguage(static_cast<int16_t>(kToolRowBoxItem + n), language, rightToLeft, unicode);
    }
    FitEntryPopup(static_cast<int16_t>(kToolRowFieldItem + n));
  }
  // All fields in the main entry come back as field 1.
  SetSearchField(RestoredHelpsField(rec.fField, GetNumFields()), true);
  fDisplayMode = RestoredHelpsDisplayMode(rec.fDisplayMode);
  fFlexSearch = rec.fFlex;
  // Section scope only where the tool has sections.
  if (IsStoredHelpsScope(rec.fScope) && (rec.fScope != 3 || ToolArticleLevel() >= 0)) fScope = rec.fScope;
  UpdateScopeButton();
  UpdateFlexButton();
  if (IsStoredHelpsSplit(rec.fSplit)) fSplitRatio = rec.fSplit;
  fEntryHeight = std::max(fEntryHeight, GetEntryHeight());
  SetRecycling(rec.fRecycling);
  UpdateEntryLanguage(true);
  if (TQuorvaView* view = GetView()) view->ArrangeControls();

  // The saved panes take the place of the one the window was made with.
  const int32_t before = GetPaneCount();
  ReadPaneInfo(rec.fPaneCount, 0, error, file, version);
  const int32_t read = GetPaneCount() - before;
  if (read > 0 && before > 0) DropToolPanesFrom(this, read + 1);
  if (error) return;
  std::vector<int32_t> ranges;
  ReadHelpsStateRanges(file, rec.fRangeCount, ranges, error);
  if (error) return;
  if (!ranges.empty()) {
    if (fRanges == nullptr) fRanges = std::make_unique<TToolsRange>();
    for (size_t i = 0; i + 1 < ranges.size(); i += 2) fRanges->AddRange(ranges[i], ranges[i + 1]);
  }
  if (fDisplayRec != nullptr) fDisplayRec->Assign(*state.fDisplay);
  if (state.fHistory != nullptr) {
    if (fHistory == nullptr) fHistory = std::make_unique<THistory>(this);
    fHistory->CopyFrom(*state.fHistory);
  }
  if (rec.fEntryModified && !EntryBytes().empty()) SetEntryModifiedMark(true);
  fHitIndex = rec.fHitIndex;
  fLinkId = static_cast<uint64_t>(rec.fEntryLinkID);
  if (fStatInfo != nullptr && rec.fLinkID != 0) fStatInfo->fLinkId = static_cast<uint64_t>(rec.fLinkID);
  if (rec.fBrowserWidth > 0) {
    fBrowserWidth = std::max(rec.fBrowserWidth, kToolBrowserLeastWidth);
    fShowBrowser = true;
    UpdateContentsBrowser(true);
  }
  WriteDebugLog("Tool search window restored: " + std::to_string(rows) + " extra rows, mode " +
                std::to_string(fDisplayMode));
  if (rec.fHasLinks && version < 3) ReadExtraState(file, ok, error);
}

THelpsSearchDoc* (*gNewToolSearchDocHook)(TQuorvaModel* owner, int16_t kind, THelpsVersion* tool, bool hidden,
                                          bool mode4, bool mode1, bool restoring, int16_t field,
                                          const THelpsSearchRequest* second,
                                          const THelpsSearchRequest* request) = nullptr;

THelpsSearchDoc* NewToolSearchDoc(TQuorvaModel* owner, int16_t kind, THelpsVersion* tool, bool hidden, bool mode4,
                                  bool mode1, bool restoring, int16_t field, const THelpsSearchRequest* second,
                                  const THelpsSearchRequest* request) {
  if (gNewToolSearchDocHook != nullptr)
    return gNewToolSearchDocHook(owner, kind, tool, hidden, mode4, mode1, restoring, field, second, request);
  return new THelpsSearchDoc(owner, kind, tool, hidden, mode4, mode1, restoring, field, second, request);
}

void THelpsSearchDoc::ReadExtraState(TFile* file, bool& ok, bool& error) {
  (void)file;
  (void)ok;
  (void)error;
}

void THelpsSearchDoc::CopyStateTo(THelpsSearchDoc* target) {
  if (target == nullptr || target == this) return;
  target->SetSearchField(fField, true);
  target->fDisplayMode = fDisplayMode;
  if (fShowBrowser != target->fShowBrowser) {
    target->fShowBrowser = true;
    target->fBrowserWidth = fBrowserWidth;
    target->UpdateContentsBrowser(true);
  }
  target->fFlexSearch = fFlexSearch;
  target->fScope = fScope;
  target->UpdateFlexButton();
  target->UpdateScopeButton();

  const int16_t rows = fExtraEntries != nullptr ? fExtraEntries->fCount : int16_t{0};
  target->SetConditionCount(rows, false, false);
  const bool unicode = fTool != nullptr && fTool->IsUnicode();
  const int16_t made = target->fExtraEntries != nullptr ? std::min(target->fExtraEntries->fCount, rows) : int16_t{0};
  for (int16_t n = 1; n <= made; ++n) {
    const TToolMultiField& from = *fExtraEntries;
    TToolMultiField& to = *target->fExtraEntries;
    to.fFields[n - 1] = from.fFields[n - 1];
    to.fConnectives[n - 1] = from.fConnectives[n - 1];
    to.fLanguages[n - 1] = from.fLanguages[n - 1];
    target->SetItemValue(static_cast<int16_t>(kToolRowConnectiveItem + n), from.fConnectives[n - 1]);
    target->SetItemValue(static_cast<int16_t>(kToolRowFieldItem + n), from.fFields[n - 1]);
    TText* source = RowText(from, n);
    TUserText* text = to.Text(n);
    if (source != nullptr && text != nullptr) {
      const std::string bytes = source->GetText();
      text->SetChars(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
      int16_t language = 1;
      bool rightToLeft = false;
      RowTextLanguage(this, from.fLanguages[n - 1], language, rightToLeft);
      target->SetEntryLanguage(static_cast<int16_t>(kToolRowBoxItem + n), language, rightToLeft, unicode);
      if (text->fText != nullptr) text->fText->SetSelection(source->fSelStart, source->fSelEnd);
    }
    target->FitEntryPopup(static_cast<int16_t>(kToolRowFieldItem + n));
  }

  CopyEntryTo(this, fEntryLanguage, target);
  target->UpdateEntryLanguage(true);
  CopyPaneLayout(this, target);
  // The copy searches the same articles.
  if (fRanges != nullptr && fRanges->HasRanges()) {
    target->fRanges = std::make_unique<TToolsRange>();
    for (int32_t n = 1; n <= fRanges->GetCount(); ++n) {
      int32_t first = 0, last = 0;
      fRanges->GetRange(n, first, last);
      target->fRanges->AddRange(first, last);
    }
  }
  if (target->fDisplayRec != nullptr && fDisplayRec != nullptr) target->fDisplayRec->Assign(*fDisplayRec);
  if (fHistory != nullptr) {
    target->fHistory = std::make_unique<THistory>(target);
    target->fHistory->CopyFrom(*fHistory);
  }
  target->ArrangePanes();
  SettleWindow(target);
  if (TQuorvaView* view = target->GetView()) view->ArrangeControls();
  target->ShowWindow();
}

// Only a tool window that searches is copied: the copy is a new search window
// of the same tool with this one's entry, rows, settings and panes.
bool THelpsMainDoc::CanDuplicate() { return AsHelpsSearchDoc(this) != nullptr && fTool != nullptr; }

void THelpsMainDoc::Duplicate() {
  if (THelpsSearchDoc* self = AsHelpsSearchDoc(this)) self->CopyWindow();
}

THelpsSearchDoc* THelpsSearchDoc::CopyWindow() {
  if (fTool == nullptr) return nullptr;
  TApplication* app = TheApplication();
  // The copy belongs to the window of the zone it goes to (a duplicated
  // workspace's), else to the front window.
  TWorkspace* workspace = nullptr;
  if (app != nullptr && app->fNextTargetZone != nullptr)
    if (TZone* zone = AsZone(app->fNextTargetZone)) workspace = zone->GetWorkspace();
  if (workspace == nullptr && app != nullptr) workspace = AsWorkspace(app->fWindows.GetFrontWindow());
  if (workspace == nullptr) workspace = NewWorkspaceForDocument();
  if (workspace == nullptr) return nullptr;
  // Made as a restored window: without a pane and without running its entry.
  THelpsSearchDoc* copy = NewToolSearchDoc(workspace->GetRootModel(), GetDocKind(), fTool, false, false, false, true,
                                           fField, nullptr, nullptr);
  if (!workspace->AddDocument(copy)) {
    delete copy;
    return nullptr;
  }
  CopyStateTo(copy);
  WriteDebugLog("Tool search window duplicated: " + std::to_string(copy->GetPaneCount()) + " panes, " +
                std::to_string(copy->fExtraEntries != nullptr ? copy->fExtraEntries->fCount : 0) + " extra rows");
  return copy;
}
