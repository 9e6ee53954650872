// A search tab filled from another window: the application core's amplify
// command and its search for a text. The new tab takes the entry, an option
// mode and range that suit its text, and the other window's panes.

#include <algorithm>

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "modules/text/proto_version.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "panes/core/proto_pane.h"
#include "panes/document/pane_layout.h"
#include "panes/document/pane_set.h"
#include "search/search_context.h"
#include "search/tab/condition_row_services.h"
#include "search/tab/search_doc.h"
#include "text/user/error_record.h"
#include "text/user/text_group.h"
#include "text/user/user_document.h"

namespace {

bool ModeFits(int16_t mode, TProtoVersion* module) {
  auto* text = dynamic_cast<TVersion*>(module);
  if (mode == 3 || mode == 4) return text != nullptr && text->fTextList != nullptr && text->fTextList->fSentenceCount > 0;
  if (mode == 5) return text != nullptr && text->fSentences != nullptr;
  return true;
}

int32_t TypeForMode(int16_t optionMode, bool flex) {
  if (optionMode == 8) return kSearchVerses;
  return flex ? kSearchFlex : kSearchWords;
}

}  // namespace

void TSearchDoc::TakeOptionModeFrom(TDocument* source, bool sourceIsTab, int16_t optionMode, bool keepMode) {
  int16_t mode = optionMode;
  if (!keepMode && mode != 8) {
    mode = 1;
    if (auto* tab = sourceIsTab ? dynamic_cast<TSearchDoc*>(source) : nullptr) {
      mode = tab->fFieldType;
      if (!ModeFits(mode, MainText())) mode = 1;
    }
  }
  if (mode < 1) mode = 1;
  SetFieldType(mode);
  fResultFieldType = mode;
  ShowConditionRows(this, false);
}

void TSearchDoc::TakeRangeFrom(TDocument* source, bool sourceIsTab, int16_t optionMode) {
  auto* tab = sourceIsTab ? dynamic_cast<TSearchDoc*>(source) : nullptr;
  int16_t index = 1;
  if (tab != nullptr && tab->fSearchType != kSearchVerses && optionMode != 8 && tab->fRangeChoice > 1) {
    // The other tab's range must read in this tab's text.
    std::string definition;
    TProtoVersion* text = MainText();
    bool err = text == nullptr || gSearchTabHooks.rangeDefinition == nullptr ||
               !gSearchTabHooks.rangeDefinition(tab->fRangeChoice, definition);
    if (!err) {
      TError error(nullptr, 0, false);
      TVsGroupArray range;
      text->ParseReferences(definition, range, err, false, true, error);
    }
    index = err ? 1 : tab->fRangeChoice;
  }
  if (index != fRangeChoice) {
    if (index == 1) {
      ResetSearchRange();
      ShowConditionRows(this, false);
    } else {
      SetRangeIndex(index);
    }
  }
}

void TSearchDoc::CopyPanesFrom(TDocument* source) {
  auto* other = dynamic_cast<TProtoPaneDoc*>(source);
  TProtoVersion* text = MainText();
  const bool sameText =
      other != nullptr && source->IsEnabled() && text != nullptr && other->GetPaneCount() > 0 &&
      [&] {
        auto* paneDoc = dynamic_cast<TPaneDoc*>(source);
        return paneDoc != nullptr && paneDoc->MainText() == text;
      }();
  if (!sameText) {
    // One text pane on the tab's text, by its place in the list of texts.
    int32_t index = 0;
    if (const TSortedStringArray* names = GetModuleNameList(kTextModuleKind); names != nullptr && text != nullptr)
      for (int32_t n = 1; n <= names->Count() && index == 0; ++n)
        if (names->Get(n) == text->GetModuleName()) index = n;
    TProtoPane* pane = nullptr;
    bool ok = false;
    if (index > 0) AddPaneByIndex(index, kTextPane, pane, false, false, ok);
  } else {
    CopyPaneLayout(other, this);
  }
  ArrangePanes();
  if (TProtoPane* first = GetPane(1)) {
    fCurrentPane = first;
    SetScrollText(this, first->GetPaneText());
  }
}

void TSearchDoc::AmplifyFrom(TDocument* source, const std::string& entry, bool flex, bool keepMode, bool noRange,
                             int16_t optionMode) {
  auto* sourceTab = dynamic_cast<TSearchDoc*>(source);
  auto* sourcePanes = dynamic_cast<TProtoPaneDoc*>(source);
  if (GetWindow() != nullptr) {
    const bool split = sourcePanes != nullptr && sourcePanes->HasPaneSplit();
    int32_t panes = 1;
    if (sourceTab != nullptr) panes = split ? std::max(sourceTab->fSplitIndex - 1, 1) : std::max(sourceTab->GetPaneCount(), 1);
    int32_t width = 180 * panes;
    if (width < 497) width = 500;
    Rect frame;
    GetWindowScreenRect(frame);
    frame.bottom = static_cast<int16_t>(frame.top + (split ? 800 : 400));
    frame.right = static_cast<int16_t>(frame.left + std::min(width, 32000));
    SetWindowFrame(frame);
  }
  UpdateWindowTitle();
  TProtoVersion* text = MainText();
  SetEntryBytes(entry, text != nullptr && text->fLang == 1);
  ChangeSearchType(TypeForMode(optionMode, flex), true);
  TakeOptionModeFrom(source, sourceTab != nullptr, optionMode, keepMode);
  if (!noRange) TakeRangeFrom(source, sourceTab != nullptr, optionMode);
  UpdateEntryLanguage(true);
  CopyPanesFrom(source);
  MarkEntryModified();
  ClearWindowChanged();
  ShowWindow();
}

void TSearchDoc::SearchForText(TDocument* source, const std::string& text, int16_t optionMode, bool copyPanes,
                               bool flex) {
  if (GetWindow() != nullptr) {
    Rect frame;
    GetWindowScreenRect(frame);
    frame.bottom = static_cast<int16_t>(frame.top + 400);
    frame.right = static_cast<int16_t>(frame.left + 500);
    SetWindowFrame(frame);
  }
  UpdateWindowTitle();
  TProtoVersion* module = MainText();
  SetEntryBytes(text, module != nullptr && module->fLang == 1);
  const int16_t mode = optionMode == 0 ? 1 : optionMode;
  SetFieldType(mode);
  fResultFieldType = mode;
  ChangeSearchType(TypeForMode(mode, flex), true);
  // A list of verses is no option mode of its own once the type says so.
  if (mode == 8) SetFieldType(1);
  ShowConditionRows(this, false);
  if (fRangeChoice != 1) {
    ResetSearchRange();
    ShowConditionRows(this, false);
  }
  UpdateEntryLanguage(true);
  if (copyPanes) CopyPanesFrom(source);
  MarkEntryModified();
  ClearWindowChanged();
}
