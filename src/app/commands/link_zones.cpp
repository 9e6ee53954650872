#include "app/commands/link_zones.h"

#include <algorithm>

#include "framework/documents/document.h"

TLinkZoneHooks gLinkZoneHooks;

namespace {

const TLinkZoneHooks& LinkZoneHooks() { return gLinkZoneHooks; }

std::vector<TLinkZoneHandle*> LinkZones() {
  std::vector<TLinkZoneHandle*> zones;
  if (LinkZoneHooks().linkZones != nullptr) LinkZoneHooks().linkZones(zones);
  return zones;
}

bool IsSearchDocument(TDocument* document) {
  const int16_t kind = document->GetDocKind();
  return kind == 1 || kind == 6 || kind == 15;
}

TObj* LinkSetOf(TDocument* document) {
  return document != nullptr && LinkZoneHooks().linkSetOf != nullptr ? LinkZoneHooks().linkSetOf(document) : nullptr;
}

TDocument* SourceWithId(const std::vector<TDocument*>& documents, int64_t id) {
  if (LinkZoneHooks().savedLinkIdOf == nullptr) return nullptr;
  for (TDocument* document : documents) {
    if (document != nullptr && IsSearchDocument(document) && LinkZoneHooks().savedLinkIdOf(document) == id) {
      return document;
    }
  }
  return nullptr;
}

void Reattach(TLinkZoneHandle& zone, TDocument* source) {
  TObj* linkSet = LinkSetOf(source);
  zone.Attach(linkSet);
  std::vector<TDocument*> analyses;
  zone.Documents(analyses);
  for (TDocument* analysis : analyses) {
    if (analysis == nullptr) continue;
    if (LinkZoneHooks().registerAnalysis != nullptr) LinkZoneHooks().registerAnalysis(linkSet, analysis, source);
    analysis->SearchResultsChanged();
  }
}

// The first of the zone's documents that is a front document leaves that
// list with its flag.
void DropFrontDocument(TLinkZoneHandle& zone, std::vector<TDocument*>& front, std::vector<bool>* flags) {
  std::vector<TDocument*> documents;
  zone.Documents(documents);
  for (TDocument* document : documents) {
    const auto at = std::find(front.begin(), front.end(), document);
    if (at == front.end()) continue;
    const auto index = at - front.begin();
    front.erase(at);
    if (flags != nullptr && index < static_cast<std::ptrdiff_t>(flags->size())) flags->erase(flags->begin() + index);
    return;
  }
}

// Removes one zone of the link set; false when there is none.
bool RemoveOneZoneOf(TObj* linkSet) {
  for (TLinkZoneHandle* zone : LinkZones()) {
    if (zone != nullptr && zone->Kind() >= kFirstLinkZoneKind && zone->LinkSet() == linkSet) {
      zone->Remove();
      return true;
    }
  }
  return false;
}

}  // namespace

void CloseOrphanLinkZones(std::vector<TDocument*>* frontDocuments, std::vector<bool>* activeFlags) {
  std::vector<TDocument*> documents;
  if (LinkZoneHooks().allDocuments != nullptr) LinkZoneHooks().allDocuments(documents);
  for (TLinkZoneHandle* zone : LinkZones()) {
    if (zone == nullptr || zone->Kind() < kFirstLinkZoneKind) continue;
    const int64_t id = zone->SavedLinkId();
    if (id == 0) continue;
    if (TDocument* source = SourceWithId(documents, id)) {
      Reattach(*zone, source);
      continue;
    }
    if (frontDocuments != nullptr) DropFrontDocument(*zone, *frontDocuments, activeFlags);
    zone->Remove();
  }
  if (LinkZoneHooks().clearSavedLinkId == nullptr) return;
  for (TDocument* document : documents) {
    if (document == nullptr) continue;
    const int16_t kind = document->GetDocKind();
    if (kind == 1 || kind == 6) LinkZoneHooks().clearSavedLinkId(document);
  }
}

void CloseLinkZones(const std::vector<TDocument*>& container, TDocument* document) {
  if (document != nullptr) {
    TObj* linkSet = LinkSetOf(document);
    if (linkSet == nullptr) return;
    while (RemoveOneZoneOf(linkSet)) {
    }
    return;
  }
  for (TDocument* member : container) CloseLinkZones({}, member);
}
