#include "app/sessions/slide_show_partner.h"

#include "app/commands/full_screen.h"
#include "app/commands/slide_show.h"
#include "app/core/app_core.h"
#include "app/core/document_links.h"
#include "app/core/proto_prog.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "documents/zones/workspace_records.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"

namespace {

// The search (kind 1 or 6) in an ordinary zone whose analyses carry the link.
bool FindLinkSource(TProtoProg* prog, int32_t link, TWindow*& window, TDocument*& source) {
  if (gLinkAnalysisHooks.linkNumber == nullptr) return false;
  for (int32_t i = 1; i <= prog->fWindows.GetCount(); ++i) {
    TWindow* w = prog->fWindows.GetWindow(i);
    if (w == nullptr || !w->IsWorkspace()) continue;
    for (int32_t n = 1; TZone* z = GetWorkspaceZone(w, n); ++n) {
      if (z->GetZoneKind() > kOrdinaryZoneKind) continue;
      for (int32_t t = 1; TDocument* d = z->GetDocument(t); ++t) {
        const int16_t kind = d->GetDocKind();
        if ((kind == 1 || kind == 6) && gLinkAnalysisHooks.linkNumber(d) == link) {
          window = w;
          source = d;
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace

bool ShowSlideShowPartner(TDocument* document) {
  TProtoProg* prog = TheProtoProg();
  TZone* zone = document != nullptr ? GetDocumentZone(document) : nullptr;
  if (prog == nullptr || zone == nullptr) return false;
  TWindow* window = nullptr;
  TDocument* partner = nullptr;
  if (zone->GetZoneKind() <= kOrdinaryZoneKind) {
    const int16_t kind = document->GetDocKind();
    if (kind != 1 && kind != 6) return false;
    TQuorvaHybrid* linkZone = nullptr;
    prog->FindLinkZone(document, window, linkZone);
    if (window == nullptr || !GetZoneFrontDocument(AsZone(linkZone), partner)) return false;
  } else {
    int32_t link = 0;
    int32_t unused = 0;
    zone->GetZoneLink(link, unused);
    if (!FindLinkSource(prog, link, window, partner)) return false;
  }
  if (partner == nullptr || partner == document) return false;
  // Hidden while it is rearranged, so the change is not seen half done.
  window->HideWindow();
  if (window->GetTarget() != partner) window->SelectDocument(partner, true, true);
  SetFullScreen(partner, true, true, false);
  window->ShowWindow(true);
  window->Select();
  if (gSlideShowHooks.showSlideTitle != nullptr) gSlideShowHooks.showSlideTitle(partner);
  return true;
}

void TProtoProg::ShowLinkPartner(TDocument* document) { ShowSlideShowPartner(document); }
