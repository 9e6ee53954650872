#include "search/tab/link_zone_records.h"

#include <memory>

#include "app/commands/link_zones.h"
#include "app/core/document_links.h"
#include "app/core/link_zone.h"
#include "documents/workspace/workspace.h"
#include "framework/application/application.h"
#include "framework/documents/window.h"
#include "platform/services/alert_utils.h"
#include "search/tab/search_doc.h"
#include "search/tab/stat_info.h"
#include "windows/tools/helps_search_doc.h"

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

namespace {

TStatInfo* LinkRecordOf(TDocument* document) {
  if (auto* tab = dynamic_cast<TSearchDoc*>(document)) return tab->fStatInfo.get();
  if (auto* tool = dynamic_cast<THelpsSearchDoc*>(document)) return tool->fStatInfo.get();
  return nullptr;
}

// A link zone as the session code sees it; owned by the zone.
class TSearchLinkZone : public TLinkZoneHandle {
 public:
  explicit TSearchLinkZone(TLinkZone& zone) : fZone(zone) {}
  int32_t Kind() const override { return fZone.GetZoneKind(); }
  int64_t SavedLinkId() const override { return fZone.fSavedLinkId; }
  TObj* LinkSet() const override { return fZone.fLinkRecord; }
  void Attach(TObj* linkSet) override {
    fZone.fSavedLinkId = 0;
    auto* record = dynamic_cast<TStatInfo*>(linkSet);
    if (record == nullptr) return;
    fZone.SetLinkRecord(record, record->fOwner, record->fLinkId);
  }
  void Documents(std::vector<TDocument*>& out) const override {
    for (int32_t n = 1; n <= fZone.CountDocuments(); ++n)
      if (TDocument* document = fZone.GetDocument(n)) out.push_back(document);
  }
  void Remove() override { CloseZone(fZone.GetWorkspace(), &fZone, false); }

 private:
  TLinkZone& fZone;
};

void EveryLinkZone(std::vector<TLinkZoneHandle*>& out) {
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  for (int32_t i = 1; i <= app->fWindows.GetCount(); ++i) {
    TWindow* window = app->fWindows.GetWindow(i);
    if (window == nullptr || !window->IsWorkspace()) continue;
    for (int32_t n = 1; TZone* zone = GetWorkspaceZone(window, n); ++n) {
      auto* link = dynamic_cast<TLinkZone*>(zone);
      if (link == nullptr) continue;
      if (link->fHandle == nullptr) link->fHandle = std::make_unique<TSearchLinkZone>(*link);
      out.push_back(link->fHandle.get());
    }
  }
}

void EveryDocument(std::vector<TDocument*>& out) {
  TDocumentList* list = nullptr;
  GetAllDocuments(list);
  if (list == nullptr) return;
  for (int32_t n = 1; n <= list->Count(); ++n)
    if (TDocument* document = list->GetDoc(n)) out.push_back(document);
  delete list;
}

TObj* LinkSetOfSearch(TDocument* document) { return LinkRecordOf(document); }

int64_t SavedLinkIdOfSearch(TDocument* document) {
  auto* tab = dynamic_cast<TSearchDoc*>(document);
  if (tab == nullptr || tab->fSavedLinkZoneId == 0) return 0;
  // A zone stores the low half of the id first.
  const auto id = static_cast<uint64_t>(tab->fSavedLinkZoneId);
  return static_cast<int64_t>(((id & 0xFFFFFFFFu) << 32) | (id >> 32));
}

void ClearSavedLinkIdOfSearch(TDocument* document) {
  if (auto* tab = dynamic_cast<TSearchDoc*>(document)) tab->fSavedLinkZoneId = 0;
}

}  // namespace

void InstallLinkZoneRecords() {
  gLinkAnalysisHooks.attachLinkZone = &AttachLinkZoneToSearch;
  gLinkAnalysisHooks.linkNumber = &SearchLinkNumber;
  gLinkZoneHooks.linkZones = &EveryLinkZone;
  gLinkZoneHooks.allDocuments = &EveryDocument;
  gLinkZoneHooks.linkSetOf = &LinkSetOfSearch;
  gLinkZoneHooks.savedLinkIdOf = &SavedLinkIdOfSearch;
  gLinkZoneHooks.clearSavedLinkId = &ClearSavedLinkIdOfSearch;
}

void RemoveLinkZoneRecords() {
  gLinkAnalysisHooks.attachLinkZone = nullptr;
  gLinkAnalysisHooks.linkNumber = nullptr;
  gLinkZoneHooks.linkZones = nullptr;
  gLinkZoneHooks.allDocuments = nullptr;
  gLinkZoneHooks.linkSetOf = nullptr;
  gLinkZoneHooks.savedLinkIdOf = nullptr;
  gLinkZoneHooks.clearSavedLinkId = nullptr;
}
