#include "search/construct_search/parse_gram_doc.h"

#include "framework/services/alert_routing.h"
#include "platform/text/text_services.h"
#include "search/construct/gram_object.h"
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
  if (report) SetActiveText(nullptr);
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
  if (target.fRun != nullptr && err.fList != kConstructCheckList) target.fRun->fErrorShown = true;
  const bool report = (target.fRun == nullptr || target.fRun->fReportErrors) && !err.fSilent;
  if (!report) {
    ErrorBeep();
    return;
  }
  if (err.fCode == 93 && err.fList == kConstructTextList) {
    // The tab's text lacks what the construct needs: the tab is the one to look at.
    ShowAlertMac(kConstructTextList, err.fCode, err.fInsert);
  } else {
    BringGramDocToFront(this);
    DeselectAll();
    if (err.fItem != nullptr) err.fItem->Select(true);
    if (err.fList == kConstructCheckList) {
      ShowAlertDetailMac(kConstructCheckList, err.fCode, err.fDetail, err.fInsert);
    } else {
      ShowAlertMac(err.fList, err.fCode, err.fInsert);
    }
  }
  // One alert per run: the rest only beep.
  if (target.fRun != nullptr) target.fRun->fReportErrors = false;
}

void InstallParseGramDocMaker() {
  gNewGramDocHook = [](int16_t kind, TDocument* source, TObj* module, bool recycling, bool useGiven,
                       bool restoring) -> TGramDoc* {
    return new TParseGramDoc(kind, source, module, recycling, useGiven, restoring);
  };
}
