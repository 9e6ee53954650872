// The commands of a pane document: typing, finding, saving and exporting,
// bookmarks, alerts, hover information and what the document answers about
// its texts.

#include "panes/document/pane_commands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/undo.h"
#include "framework/services/alert_routing.h"
#include "framework/target/document_names.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_files.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "panes/bookmarks/bookmarks.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "panes/document/pane_layout.h"
#include "panes/export/pane_export.h"
#include "panes/export/tagged_word_export.h"
#include "panes/swatch/pane_hilite_buttons.h"
#include "panes/text/pane_text_find.h"
#include "platform/text/text_services.h"
#include "platform/windows/view.h"
#include "settings/records/highlight_records.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"

namespace {

TPaneCommandHooks DefaultPaneCommandHooks() {
  TPaneCommandHooks hooks;
  hooks.toggleBookmark = ToggleBookmark;
  hooks.countModuleBookmarks = [](const std::string& moduleName) {
    std::unique_ptr<TObjectArray> view(GetModuleBookmarks(moduleName));
    return view != nullptr ? view->Count() : 0;
  };
  hooks.deleteModuleBookmarks = [](const std::string& moduleName) {
    DeleteModuleBookmarks(moduleName);
    SaveBookmarks();
  };
  hooks.applyHiliteStyle = [](TProtoPaneDoc*, int16_t style) { ApplyHiliteStyle(style); };
  hooks.exportPaneText = [](TFile* file, bool rtf, TProtoPaneDoc* document, bool& error, bool selection,
                            TUserTextGrp* paneText, TProtoPane* pane) {
    ExportPaneText(file, rtf, document, error, selection, paneText, pane);
  };
  hooks.exportTaggedWords = ExportTaggedWords;
  return hooks;
}

// Documents whose last position waits to be recorded; a document closed in
// the meantime is no longer among the open entry documents and is skipped.
std::vector<TDocument*> gPositionsToRecord;
uint32_t gLastPositionRecord = 0;
constexpr uint32_t kPositionRecordInterval = 180;

}  // namespace

TPaneCommandHooks gPaneCommandHooks = DefaultPaneCommandHooks();

void NotePositionToRecord(TDocument* document) {
  if (document != nullptr && !IsPositionNoted(document)) gPositionsToRecord.push_back(document);
}

bool IsPositionNoted(const TDocument* document) {
  return std::find(gPositionsToRecord.begin(), gPositionsToRecord.end(), document) != gPositionsToRecord.end();
}

uint32_t (*gPositionRecordTicks)() = &TickCount60;

void RecordNotedPositionsAtIdle() {
  if (gPositionsToRecord.empty()) return;
  const uint32_t now = gPositionRecordTicks();
  if (gLastPositionRecord != 0 && now - gLastPositionRecord < kPositionRecordInterval) return;
  gLastPositionRecord = now == 0 ? 1 : now;
  RecordNotedPositions();
}

void RecordNotedPositions() {
  std::vector<TDocument*> noted;
  noted.swap(gPositionsToRecord);
  if (noted.empty()) return;
  const std::vector<TEntryDoc*>& open = OpenEntryDocs();
  for (TEntryDoc* document : open)
    if (std::find(noted.begin(), noted.end(), static_cast<TDocument*>(document)) != noted.end())
      RecordLastPosition(document, false);
  SaveLastPositionList();
}

namespace {

constexpr int16_t kBookmarkAlertList = 151;
constexpr int16_t kDeleteBookmarksAlert = 27;
constexpr int16_t kMenuCommandAlertList = 7011;
constexpr int16_t kMenuCommandAlert = 17;
constexpr int16_t kPencilTimer = 17;
constexpr int16_t kNoEntryTextAlert = 44;
constexpr int16_t kSaveNameList = 400;
constexpr int16_t kSaveNameIndex = 17;
constexpr int16_t kBookmarkListsKind = 6;
constexpr int16_t kExportTaggedWordsFormat = 5;
constexpr int16_t kExportRtfFormat = 2;
constexpr int16_t kDetailsItem = 93;

bool IsPaneTextOf(TProtoPane* pane, TUserText* text) {
  return pane != nullptr && text != nullptr && static_cast<TUserText*>(pane->GetPaneText()) == text;
}

bool ShowsSyntaxTree(TProtoPaneDoc* document) {
  return document->HasTextPanes() && IsSyntaxTreePane(document->GetCurrentPane());
}

std::string DocumentModuleName(TProtoPaneDoc* document) {
  std::string name;
  document->GetModuleName(name);
  if (name.empty() && document->GetCurrentPane() != nullptr) document->GetCurrentPane()->GetModuleName(name);
  return name;
}

}  // namespace

int16_t FindHiliteShortcut(const THiliteStyleArray* styles, int32_t count, char16_t ch, const std::u16string& text) {
  if (styles == nullptr) return 0;
  for (int32_t n = 1; n <= count; ++n) {
    const THiliteStyle* style = styles->GetStyle(n);
    if (style == nullptr || style->shortcutChar == 0) continue;
    if (style->shortcutChar == ch || (text.size() == 1 && style->shortcutChar == text[0]))
      return static_cast<int16_t>(n);
  }
  return 0;
}

void UndoEntryEdit(TProtoPaneDoc* document) {
  if (document != nullptr && document->fUndoManager != nullptr && document->fEntryText != nullptr)
    document->fUndoManager->Undo();
}

void AskDeleteModuleBookmarks(TProtoPaneDoc* document) {
  if (document == nullptr || gPaneCommandHooks.countModuleBookmarks == nullptr) return;
  const std::string module = DocumentModuleName(document);
  if (module.empty() || gPaneCommandHooks.countModuleBookmarks(module) == 0) return;
  std::string title = module;
  if (TProtoPane* pane = document->GetCurrentPane(); pane != nullptr && pane->fModule != nullptr &&
                                                     !pane->fModule->fLongName.empty())
    title = pane->fModule->fLongName;
  ShowAlertButtonsMac(document, kBookmarkAlertList, kDeleteBookmarksAlert, 7, title, "");
}

// ---- the document's operations ----

void TProtoPaneDoc::RefreshControls() {
  TEntryDoc::RefreshControls();
  for (int32_t n = 1; n <= GetPaneCount(); ++n)
    if (TProtoPane* pane = GetPane(n); pane != nullptr && pane->GetView() != nullptr) pane->GetView()->RefreshState();
}

void TProtoPaneDoc::AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model, int16_t button) {
  if (list == kBookmarkAlertList && index == kDeleteBookmarksAlert) {
    if (button == 1) {
      const std::string module = DocumentModuleName(this);
      if (gPaneCommandHooks.deleteModuleBookmarks != nullptr && !module.empty())
        gPaneCommandHooks.deleteModuleBookmarks(module);
      UpdateNavigation();
      if (TApplication* application = TheApplication()) application->RefreshLibraryLists(kBookmarkListsKind);
    }
    return;
  }
  if (list == kMenuCommandAlertList && index == kMenuCommandAlert) {
    if (button == 1)
      if (TApplication* application = TheApplication()) application->DoMenuCommand(128, 5);
    return;
  }
  TEntryDoc::AlertResult(list, index, data, model, button);
}

void TProtoPaneDoc::WriteToFile(TFile* file, int16_t format, bool& error) {
  if (format == kExportTaggedWordsFormat) {
    if (gPaneCommandHooks.exportTaggedWords != nullptr) gPaneCommandHooks.exportTaggedWords(file, fCurrentPane, error);
    return;
  }
  if (gPaneCommandHooks.exportPaneText != nullptr)
    gPaneCommandHooks.exportPaneText(file, format == kExportRtfFormat, this, error, false, nullptr, fCurrentPane);
}

void TProtoPaneDoc::DoSaveAs(int16_t format) {
  if (ShowsSyntaxTree(this)) {
    SaveAsPicture(this, format);
    return;
  }
  TEntryDoc::DoSaveAs(format);
}

void TProtoPaneDoc::GetPictureRect(bool selectionOnly, bool flag, BWRect& r) {
  if (!ShowsSyntaxTree(this)) return TEntryDoc::GetPictureRect(selectionOnly, flag, r);
  // The pane's frame is kept in the document view's coordinates, which is
  // where a picture of the document is taken.
  Rect frame{};
  fCurrentPane->GetPaneFrameInDoc(frame);
  r = BWRect{static_cast<float>(frame.left), static_cast<float>(frame.right), static_cast<float>(frame.top),
             static_cast<float>(frame.bottom)};
}

bool TProtoPaneDoc::DoMouseDown(const QuorvaEvent& event, Point p) {
  if (TEntryDoc::DoMouseDown(event, p)) return true;
  for (int32_t n = 1; n <= GetPaneCount(); ++n) {
    TProtoPane* pane = GetPane(n);
    TQuorvaView* view = pane != nullptr ? pane->GetView() : nullptr;
    // A pane another one's zoom hides takes no click where it would stand.
    if (view == nullptr || !IsPaneShown(pane)) continue;
    Rect frame{};
    pane->GetPaneFrameInDoc(frame);
    if (p.v < frame.top || p.v >= frame.bottom || p.h < frame.left || p.h >= frame.right) continue;
    bool handled = false;
    view->Click(event, handled, Point{static_cast<int16_t>(p.v - frame.top), static_cast<int16_t>(p.h - frame.left)});
    if (handled) return true;
  }
  return false;
}

void TProtoPaneDoc::FocusItem(int16_t item, int16_t reason) {
  if (GetView() != nullptr) ShowItem(GetView(), kEntryQuickItem, false);
  if (item != kPaneTextItem) {
    if (fCurrentPane != nullptr && fCurrentPane->GetView() != nullptr && fCurrentPane->fFocusItem > 0)
      SetItemKeyFocus(fCurrentPane->GetView(), fCurrentPane->fFocusItem, 3, false);
    TEntryDoc::FocusItem(item, reason);
    return;
  }
  if (TUserText* text = GetUserTextForItem(kPaneTextItem)) fMainText = text;
  if (reason == 7 && fFocusItem > 0 && GetView() != nullptr && FindItemControl(GetView(), fFocusItem) != nullptr)
    SetItemKeyFocus(GetView(), fFocusItem, 3, false);
  fFocusItem = kPaneTextItem;
  if (IsCurrentDocument() && fCurrentPane != nullptr && fCurrentPane->GetView() != nullptr)
    SetItemKeyFocus(fCurrentPane->GetView(), kPaneTextItem, reason, true);
}

bool TProtoPaneDoc::CanEditText() {
  if (fEntryText == nullptr) {
    BeepOrAlert(kNoEntryTextAlert);
    return false;
  }
  if (fMainText != fEntryText.get()) {
    if (fMainText == nullptr) fMainText = fEntryText.get();
    FocusItem(kEntryFieldItem, 1);
  }
  return true;
}

void TProtoPaneDoc::DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) {
  TProtoPane* pane = fCurrentPane;
  if (!flag && IsPaneTextOf(pane, fMainText) && !IsHorizNotesPane(pane) && !IsGraphicPane(pane) &&
      gColorHilite != nullptr) {
    int16_t style = FindHiliteShortcut(gColorHilite->fTheStyles.get(), gColorHilite->fNumStyles, ch, text);
    if (style > 0) {
      if (gPaneCommandHooks.applyHiliteStyle != nullptr) gPaneCommandHooks.applyHiliteStyle(this, style);
      return;
    }
  }
  TEntryDoc::DoTyping(ch, text, flag, smartQuotes);
}

bool TProtoPaneDoc::DoTabKey(bool forward) {
  bool answer = TEntryDoc::DoTabKey(forward);
  if (GetPaneCount() > 1 && fCurrentPane != nullptr && fCurrentPane->GetView() != nullptr)
    fCurrentPane->GetView()->Invalidate();
  return answer;
}

void TProtoPaneDoc::TextChanged(bool byTyping) {
  TEntryDoc::TextChanged(byTyping);
  if (JoinsEntryLines() && fEntryText != nullptr && fMainText == fEntryText.get())
    TTextViewController::ReturnsToSeparators(this, false);
}

void TProtoPaneDoc::DoAnimationStep() {
  TProtoPane* pane = fCurrentPane;
  if (pane == nullptr || pane->fPencilValue <= 0 || pane->fPencilOpacity >= 1.0f) {
    StopTimer(kPencilTimer);
    return;
  }
  pane->fPencilOpacity += 0.07f;
  if (pane->fPencilOpacity > 1.0f) {
    pane->fPencilOpacity = 1.0f;
    StopTimer(kPencilTimer);
  }
  UpdateNavigation();
}

void TProtoPaneDoc::FindText(const std::u16string& text, int32_t options, bool flag) {
  TProtoPane* pane = fCurrentPane;
  TUserTextGrp* paneText = pane != nullptr ? pane->GetPaneText() : nullptr;
  if (paneText == nullptr) return;
  if (static_cast<TUserText*>(paneText) != fMainText) ActivatePane(pane);
  // The flag asks for a search backwards.
  FindInPaneText(paneText, this, UStrToMacRoman(text), flag, options);
}

bool TProtoPaneDoc::ShowsHoverInfo() {
  TProtoPane* pane = fCurrentPane;
  if (pane == nullptr) return true;
  if (IsHorizPane(pane) || pane->GetPaneKind() == kToolPane) {
    auto* view = dynamic_cast<TProtoPaneView*>(pane->GetView());
    if (view != nullptr && view->fLinkPressed) return false;
  }
  bool lookupsOff = !GetBoolSetting(kSettingHoverPickUsageLookup) && GetBoolSetting(kSettingHoverPickNoLexiconLookup) &&
                    GetBoolSetting(kSettingHoverPickNoVerseLookup);
  int64_t interaction = GetIntSetting(kSettingHoverPickInteraction);
  if (lookupsOff || interaction == 2) return true;
  return interaction == 1 && GetView() != nullptr && GetItemValue(GetView(), kDetailsItem) <= 0;
}

void TProtoPaneDoc::GetSelectionRecord(TObj*& record) {
  record = fCurrentPane != nullptr ? fCurrentPane->GetPaneText() : nullptr;
}

bool TProtoPaneDoc::GetTextBackground(TUserText* text, TProtoPane* pane, RGBColor& color) {
  TProtoPane* found = nullptr;
  for (int32_t n = 1; n <= GetPaneCount() && found == nullptr; ++n) {
    TProtoPane* candidate = GetPane(n);
    if (candidate == nullptr) continue;
    if (pane != nullptr ? candidate == pane : IsPaneTextOf(candidate, text)) found = candidate;
  }
  if (found == nullptr) return false;
  found->GetBackgroundColor(color);
  return true;
}

bool TProtoPaneDoc::IsLeftToRight(bool flag) {
  // The entry carries its own direction.
  if (flag && fEntryText != nullptr && fMainText == fEntryText.get()) return TEntryDoc::IsLeftToRight(flag);
  TUserTextGrp* paneText = fCurrentPane != nullptr ? fCurrentPane->GetPaneText() : nullptr;
  if (paneText == nullptr || (flag && static_cast<TUserText*>(paneText) != fMainText)) return true;
  TMultiText* row = paneText->Row(1);
  TText* first = row != nullptr ? row->Text(1) : nullptr;
  return first != nullptr ? !first->fRightToLeft : !paneText->IsRightToLeft();
}

void TProtoPaneDoc::SetActiveText(TUserText* text) {
  TUserText* old = fMainText;
  TEntryDoc::SetActiveText(text);
  if (GetPaneCount() < 2 || text == old || fCurrentPane == nullptr || fCurrentPane->GetView() == nullptr) return;
  auto ofPane = [this](TUserText* t) {
    for (int32_t n = 1; n <= GetPaneCount(); ++n)
      if (IsPaneTextOf(GetPane(n), t)) return true;
    return false;
  };
  if (ofPane(old) != ofPane(text)) fCurrentPane->GetView()->Invalidate();
}

void TProtoPaneDoc::GetDefaultSaveName(int16_t& list, int16_t& index, std::string& name) {
  list = kSaveNameList;
  index = kSaveNameIndex;
  name.clear();
  if (fCurrentPane == nullptr) return;
  std::string module;
  fCurrentPane->GetModuleName(module);
  name = MacRomanToUTF8(module);
}

void TProtoPaneDoc::AddBookmark() {
  TProtoPane* pane = fCurrentPane;
  if (!IsPaneTextOf(pane, fMainText)) return;
  const int32_t unit = pane->GetPaneText()->fSelStartVerse;
  int32_t index = 0;
  if (IsHorizToolPane(pane)) {
    index = unit - 32767;
  } else {
    auto* list = dynamic_cast<TProtoRefList*>(GetRefList());
    if (list == nullptr) return;
    index = static_cast<int32_t>(list->GetRef(unit, false));
  }
  if (gPaneCommandHooks.toggleBookmark != nullptr) gPaneCommandHooks.toggleBookmark(pane, unit, index);
}

void TProtoPaneDoc::ResetAfterRun() {
  if (!fRanMark && fRunCount == 0) return;
  fRanMark = false;
  fRunCount = 0;
  UpdateNavigation();
}

bool TProtoPaneDoc::HasErrorInDataSource() {
  auto* module = dynamic_cast<TProtoModule*>(GetVersion());
  if (module == nullptr) {
    WriteDebugLog("Doc Version is NIL in TProtoPaneDoc.HasErrorInDataSource");
    return true;
  }
  if (module->HasLoadError()) {
    WriteDebugLog("HasDataError = TRUE for " + module->GetModuleName());
    return true;
  }
  return false;
}
