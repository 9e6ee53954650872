#include "search/tab/link_zone_records.h"

#include "app/core/document_links.h"
#include "app/core/link_zone.h"
#include "documents/workspace/workspace.h"
#include "framework/application/application.h"
#include "framework/documents/window.h"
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

void InstallLinkZoneRecords() { gLinkAnalysisHooks.attachLinkZone = &AttachLinkZoneToSearch; }

void RemoveLinkZoneRecords() { gLinkAnalysisHooks.attachLinkZone = nullptr; }
