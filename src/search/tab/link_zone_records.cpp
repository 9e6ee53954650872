#include "search/tab/link_zone_records.h"

#include "app/core/document_links.h"
#include "app/core/link_zone.h"
#include "documents/workspace/workspace.h"
#include "framework/application/application.h"
#include "framework/documents/window.h"
#include "platform/services/alert_utils.h"
#include "search/tab/search_doc.h"
#include "search/tab/stat_info.h"

void AttachLinkZoneToSearch(TDocument* search, TLinkZone* zone) {
  auto* tab = dynamic_cast<TSearchDoc*>(search);
  if (tab == nullptr || zone == nullptr || tab->fStatInfo == nullptr) return;
  zone->SetLinkRecord(tab->fStatInfo.get(), tab, tab->fStatInfo->fLinkId);
}

void ForEachLinkZoneOf(const TStatInfo* record, void (*visit)(TLinkZone* zone)) {
  TApplication* app = TheApplication();
  if (app == nullptr || record == nullptr) return;
  for (int32_t i = 1; i <= app->fWindows.GetCount(); ++i) {
    TWindow* window = app->fWindows.GetWindow(i);
    if (window == nullptr || !window->IsWorkspace()) continue;
    for (int32_t n = 1; TZone* zone = GetWorkspaceZone(window, n); ++n) {
      auto* link = dynamic_cast<TLinkZone*>(zone);
      if (link != nullptr && zone->GetZoneKind() > kLinkZoneKindBase && link->fLinkRecord == record) visit(link);
    }
  }
}

int32_t SearchLinkNumber(TDocument* search) {
  auto* tab = dynamic_cast<TSearchDoc*>(search);
  if (tab == nullptr || tab->fStatInfo == nullptr) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(tab->fStatInfo->fLinkId & 0xFFFFFFFFu));
}

namespace {

constexpr int16_t kCloseRefusedList = 7500;
constexpr int16_t kCloseRefusedIndex = 59;

// Whether another window of the program is owned by the window.
bool OwnsAWindow(TApplication& app, TWindow* window) {
  TNativeWindow* handle = window->GetNativeWindow();
  if (handle == nullptr) return false;
  for (TWindowList* list : {&app.fWindows, &app.fFloatingWindows}) {
    for (int32_t i = 1; i <= list->GetCount(); ++i) {
      TWindow* other = list->GetWindow(i);
      if (other != nullptr && other != window && other->GetOwnerHandle() == handle) return true;
    }
  }
  return false;
}

}  // namespace

bool SearchDocOKToClose(TStatInfo* record) {
  TApplication* app = TheApplication();
  if (record == nullptr || app == nullptr) return true;
  for (int32_t i = 1; i <= app->fWindows.GetCount(); ++i) {
    TWindow* window = app->fWindows.GetWindow(i);
    if (window == nullptr || !window->IsWorkspace()) continue;
    bool holdsZone = false;
    for (int32_t n = 1; TZone* zone = GetWorkspaceZone(window, n); ++n) {
      auto* link = dynamic_cast<TLinkZone*>(zone);
      if (link != nullptr && zone->GetZoneKind() > kLinkZoneKindBase && link->fLinkRecord == record) holdsZone = true;
    }
    // The analyses of that zone would lose their search while the window's
    // floating windows still show them.
    if (holdsZone && OwnsAWindow(*app, window)) {
      ShowListAlert(kCloseRefusedList, kCloseRefusedIndex, u"");
      return false;
    }
  }
  return true;
}

bool TSearchDoc::OKToClose() { return SearchDocOKToClose(fStatInfo.get()); }

bool RerunSearchForAnalysis(TSearchDoc& tab, const std::vector<std::string>& words, bool first, bool second) {
  TStatInfo* record = tab.fStatInfo.get();
  if (record != nullptr) {
    record->fRerunFlags[0] = first;
    record->fRerunFlags[1] = second;
    record->fRerunWords = words;
  }
  bool ok = false;
  tab.DoOKButton(false, false, ok);
  if (record != nullptr) {
    record->fRerunFlags[0] = record->fRerunFlags[1] = false;
    record->fRerunWords.clear();
  }
  return ok;
}

void InstallLinkZoneRecords() {
  gLinkAnalysisHooks.attachLinkZone = &AttachLinkZoneToSearch;
  gLinkAnalysisHooks.linkNumber = &SearchLinkNumber;
}

void RemoveLinkZoneRecords() {
  gLinkAnalysisHooks.attachLinkZone = nullptr;
  gLinkAnalysisHooks.linkNumber = nullptr;
}
