#include "search/construct_search/parse_gram_doc.h"

#include <cstdlib>

#include "framework/services/alert_routing.h"
#include "platform/text/text_services.h"
#include "documents/workspace/workspace.h"
#include "search/construct/gram_app_hooks.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_item_dialogs.h"
#include "search/construct/gram_object.h"
#include "text/user/user_text.h"
#include "search/construct_search/construct_search.h"
#include "search/parse_unit.h"
#include "search/search_context.h"

TConstructTargetHook gConstructTargetHook = nullptr;
TConstructOptionModeHook gConstructOptionModeHook = nullptr;

TParseGramDoc::TParseGramDoc(int16_t kind, TDocument* source, TObj* module, bool recycling, bool useGivenModule,
                             bool restoring)
    : TGramDoc(kind, source, module, recycling, useGivenModule, restoring) {}

void TParseGramDoc::GetHelpTopic(int16_t& topic) {
  topic = fGramKind == kGramGreek || fGramKind == kGramHebrew ? 6 : 5;
}

TObj* TParseGramDoc::RunAsSubSearch(bool, TEntryDoc* other, bool& failed) {
  failed = true;
  TConstructTarget target;
  if (gConstructTargetHook == nullptr || !gConstructTargetHook(other, target)) return nullptr;
  const int16_t modeBefore = target.fOptionMode;
  const bool report = target.fRun == nullptr || target.fRun->fReportErrors;
  if (report) {
    SetActiveText(nullptr);
    // The bottom bar lists the search windows that name this one.
    UpdateLinkedWindows();
  }
  fNestDepth = 0;
  TConstructError err;
  std::unique_ptr<TParseUnit> tree = BuildConstructTree(this, target, err);
  if (target.fOptionMode != modeBefore && gConstructOptionModeHook != nullptr) {
    gConstructOptionModeHook(other, target.fOptionMode);
  }
  if (!tree) {
    ReportConstructError(err, target);
    return nullptr;
  }
  failed = false;
  MarkEntryCurrent();
  return tree.release();
}

void TParseGramDoc::ReportConstructError(const TConstructError& err, TConstructTarget& target) {
  // An error in an item's text (not a check of the whole construct) leaves the
  // entry to be run again once the item is mended.
  const bool inItemText = err.fItem != nullptr && (err.fList != kConstructCheckList || err.fEnd > err.fStart);
  if (target.fRun != nullptr && err.fList != kConstructCheckList) target.fRun->fErrorShown = true;
  if (inItemText && !err.fSilent) MarkEntryModified();
  const bool report = (target.fRun == nullptr || target.fRun->fReportErrors) && !err.fSilent;
  if (!report) {
    ErrorBeep();
    return;
  }
  if (err.fCode == 93 && err.fList == kConstructTextList) {
    // The tab's text lacks what the construct needs: the tab is the one to look at.
    ShowAlertMac(kConstructTextList, err.fCode, err.fInsert);
  } else if (err.fCode == 36 && err.fList == kConstructCheckList) {
    // The database choice against the tab's text: both windows are named, no item is to blame.
    ShowAlert2Mac(kConstructCheckList, err.fCode, err.fInsert, err.fInsert2);
  } else {
    BringGramDocToFront(this);
    DeselectAll();
    if (err.fItem != nullptr) {
      err.fItem->Select(true);
      if (inItemText && err.fItem->fText != nullptr && err.fEnd > err.fStart)
        err.fItem->fText->SetSelection(err.fStart, err.fEnd);
    }
    // A word not in the text (a negative code names the nearest one): the
    // word's list opens at that word, else the alert of the code.
    const bool nearest = err.fCode < 0 && err.fItem != nullptr && GramFamily(err.fItem->fKind) == 3;
    if (nearest && TGramWordInfoDlg::OpenFor(err.fItem, false, false, err.fValue) != nullptr) {
    } else if (err.fList == kConstructCheckList) {
      ShowAlertDetailMac(kConstructCheckList, err.fCode, err.fDetail, err.fInsert);
    } else {
      ShowAlertMac(err.fList, static_cast<int16_t>(std::abs(err.fCode)), err.fInsert);
    }
  }
  // One alert per run: the rest only beep.
  if (target.fRun != nullptr) target.fRun->fReportErrors = false;
}

TGramDoc* TParseGramDoc::MakeCopy() {
  // Made as a restored window: no palette yet and no search term taken from elsewhere.
  TGramDoc* copy = NewGramDoc(fGramKind, nullptr, nullptr, false, false, true);
  if (copy == nullptr) return nullptr;
  copy->SetEntryBytes(EntryBytes(), false);
  copy->fAreaHeight = fAreaHeight;
  copy->fSyntaxKind = fSyntaxKind;
  copy->fSearchTextName = fSearchTextName;
  copy->fWordTextName = fWordTextName;
  copy->fItemTextFont = fItemTextFont;
  copy->fItemTextSize = fItemTextSize;
  copy->fSyntaxAvailable = fSyntaxAvailable;
  copy->fSyntaxEntryCount = fSyntaxEntryCount;
  copy->ShowSyntaxDatabase();
  copy->CreatePalette();
  copy->fBothDirections = fBothDirections;
  TDupContext context;
  context.fDoc = copy;
  fElements->DuplicateInto(copy->fElements.get(), nullptr, nullptr, context);
  context.fColumn = 0;
  fConnectors->DuplicateInto(copy->fConnectors.get(), nullptr, nullptr, context);
  fElements->ClearVisited();
  fConnectors->ClearVisited();
  copy->fElements->ClearVisited();
  copy->fConnectors->ClearVisited();
  // The links hang below the entry: a taller or shorter entry moves them.
  int16_t dv = static_cast<int16_t>(copy->GetEntryHeight() - GetEntryHeight());
  if (dv != 0) {
    for (int16_t l = 1; l <= copy->fConnectors->fCount; ++l) {
      int16_t dh = 0;
      if (TGramObject* link = copy->fConnectors->GetGramObject(l)) link->MoveBy(dh, dv, false, false, false);
    }
  }
  if (copy->fElements->fCount > 0) copy->ContentChanged();
  if (IsEntryModified()) copy->MarkEntryModified();
  return copy;
}

void TParseGramDoc::Duplicate() {
  // The copy is made in a workspace, where it gets its view.
  TWorkspace* into = ConstructWorkspace();
  TGramDoc* copy = nullptr;
  {
    TGramDocOwnerScope owner(into != nullptr ? into->GetRootModel() : nullptr);
    copy = MakeCopy();
  }
  if (copy == nullptr) return;
  PlaceConstructWindow(copy, into);
  copy->ShowWindow();
}

void InstallParseGramDocMaker() {
  gNewGramDocHook = [](int16_t kind, TDocument* source, TObj* module, bool recycling, bool useGiven,
                       bool restoring) -> TGramDoc* {
    return new TParseGramDoc(kind, source, module, recycling, useGiven, restoring);
  };
}
