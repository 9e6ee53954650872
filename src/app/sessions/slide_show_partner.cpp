#include "app/sessions/slide_show_partner.h"

#include <cstdint>

#include "app/commands/slide_show.h"
#include "app/core/app_core.h"
#include "app/core/document_links.h"
#include "app/core/proto_prog.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "documents/zones/workspace_records.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"

int32_t DocumentZoneKind(TDocument* document) {
  TZone* zone = document != nullptr ? GetDocumentZone(document) : nullptr;
  return zone != nullptr ? zone->GetZoneKind() : 0;
}

TDocument* LinkZoneSource(TDocument* document) {
  TProtoProg* prog = TheProtoProg();
  TZone* zone = document != nullptr ? GetDocumentZone(document) : nullptr;
  if (prog == nullptr || zone == nullptr || zone->GetZoneKind() <= kOrdinaryZoneKind ||
      gLinkAnalysisHooks.linkNumber == nullptr)
    return nullptr;
  int32_t link = 0;
  int32_t unused = 0;
  zone->GetZoneLink(link, unused);
  // A zone without a link belongs to no search.
  if (link == 0) return nullptr;
  for (int32_t i = 1; i <= prog->fWindows.GetCount(); ++i) {
    TWindow* w = prog->fWindows.GetWindow(i);
    if (w == nullptr || !w->IsWorkspace()) continue;
    for (int32_t n = 1; TZone* z = GetWorkspaceZone(w, n); ++n) {
      if (z->GetZoneKind() > kOrdinaryZoneKind) continue;
      for (int32_t t = 1; TDocument* d = z->GetDocument(t); ++t) {
        const int16_t kind = d->GetDocKind();
        if ((kind == 1 || kind == 6) && gLinkAnalysisHooks.linkNumber(d) == link) return d;
      }
    }
  }
  return nullptr;
}

void InstallSlideShowPartnerHooks() {
  gSlideShowHooks.zoneKindOf = &DocumentZoneKind;
  gSlideShowHooks.linkZoneSource = &LinkZoneSource;
}

void TProtoProg::ShowLinkPartner(TDocument* document) { ShowSlideShowPartner(document); }
