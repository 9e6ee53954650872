#include "search/analytics/linked_search_windows.h"

#include "framework/application/application.h"
#include "modules/tools/helps_version.h"
#include "search/analytics/linked_analyses.h"
#include "search/tab/stat_info.h"

namespace {

// What a copied tool search window may need for its module, in kilobytes.
constexpr int32_t kToolCopyMemoryKB = 100000;

}  // namespace

void TSearch1Doc::Duplicate() {
  TSearchDoc* copy = CopyTab();
  // A tab copied on its own takes its analyses along; a copied window
  // leaves them with the tab they follow.
  if (copy != nullptr && CopyTakesAnalyses()) MoveLinkedAnalyses(fStatInfo.get(), copy->fStatInfo.get());
}

void TSearch1Doc::ReadExtraState(TFile* file, bool concordance, bool& accepted, bool& error) {
  ReadSearchLinkedAnalyses(this, fStatInfo.get(), file, concordance, accepted, error);
}

void TToolsSearchDoc::Duplicate() {
  // A copy loads the tool's module again; the memory check reports itself.
  if (!CheckMemoryOK(TheApplication(), fTool, kToolCopyMemoryKB)) return;
  THelpsSearchDoc* copy = CopyWindow();
  if (copy != nullptr && TSearchDoc::CopyTakesAnalyses()) MoveLinkedAnalyses(fStatInfo.get(), copy->fStatInfo.get());
}

void TToolsSearchDoc::ReadExtraState(TFile* file, bool& ok, bool& error) {
  if (fStatInfo != nullptr) ReadSearchLinkedAnalyses(this, fStatInfo.get(), file, true, ok, error);
}

void InstallLinkedSearchWindows() {
  gSearchTabHooks.newTab = [](TProtoVersion* module, bool startWithContext1, bool versesFlag, bool restoring,
                              TQuorvaModel* owner) -> TSearchDoc* {
    return new TSearch1Doc(module, startWithContext1, versesFlag, restoring, owner);
  };
  gNewToolSearchDocHook = [](TQuorvaModel* owner, int16_t kind, THelpsVersion* tool, bool hidden, bool mode4,
                             bool mode1, bool restoring, int16_t field, const THelpsSearchRequest* second,
                             const THelpsSearchRequest* request) -> THelpsSearchDoc* {
    return new TToolsSearchDoc(owner, kind, tool, hidden, mode4, mode1, restoring, field, second, request);
  };
}
