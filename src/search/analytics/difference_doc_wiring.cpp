// How the program reaches the text-differences window: View > Text
// Differences and the internal command event -21, both for a search tab.

#include "app/commands/document_menu_items.h"
#include "app/core/app_core.h"
#include "app/core/idle_turn.h"
#include "foundation/debug_log.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "search/analytics/difference_doc.h"

namespace {

constexpr int16_t kDiffSearchTabKind = 1;
constexpr int16_t kOpenDifferencesEvent = -21;

using TRunCommandEvent = decltype(TAppLayerHooks::runCommandEvent);
// The command events other layers answer.
TRunCommandEvent gRunOtherCommandEvent = nullptr;

void OpenTextDifferences(TDocument* search) {
  if (search == nullptr || search->GetDocKind() != kDiffSearchTabKind) return;
  if (TDifferenceDoc::Open(search, true) != nullptr) WriteDebugLog("Text differences window opened");
}

bool RunDifferenceCommandEvent(int16_t code, int16_t first, int16_t second, const std::string& text,
                               const std::u16string& utext, bool alt, bool shift, bool& success) {
  if (code == kOpenDifferencesEvent) {
    TApplication* app = TheApplication();
    TDocument* doc = app != nullptr ? GetCommandDocument(app->fWindows.GetFrontWindow()) : nullptr;
    if (doc != nullptr && doc->GetDocKind() == kDiffSearchTabKind) OpenTextDifferences(doc);
    return true;
  }
  return gRunOtherCommandEvent != nullptr &&
         gRunOtherCommandEvent(code, first, second, text, utext, alt, shift, success);
}

}  // namespace

void InstallDifferenceDocWindows() {
  gDocumentItemHooks.openTextDifferences = &OpenTextDifferences;
  if (gAppLayerHooks.runCommandEvent != &RunDifferenceCommandEvent) {
    gRunOtherCommandEvent = gAppLayerHooks.runCommandEvent;
    gAppLayerHooks.runCommandEvent = &RunDifferenceCommandEvent;
  }
}
