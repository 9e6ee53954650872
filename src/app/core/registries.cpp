#include "app/core/registries.h"

#include "app/core/link_zone.h"

#include <map>

#include "app/commands/new_windows.h"
#include "app/core/document_links.h"
#include "modules/text/ref_list.h"
#include "app/core/proto_prog.h"
#include "controls/target_custom_view.h"
#include "documents/dialogs/dialog_views.h"
#include "documents/word_tools/tag_info_dialog.h"
#include "documents/word_tools/word_pick_list.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "framework/documents/document.h"
#include "platform/data/record_fields.h"

namespace {

std::map<int32_t, TApplication::TDocumentMaker>& DocumentClasses() {
  static std::map<int32_t, TApplication::TDocumentMaker> classes;
  return classes;
}

std::map<int16_t, TQuorvaViewClass>& ViewClasses() {
  static std::map<int16_t, TQuorvaViewClass> classes;
  return classes;
}

TQuorvaViewClass DialogDocViewClass() {
  TQuorvaViewClass c;
  c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new TDialogDocView(parent, model, bounds);
  };
  return c;
}

}  // namespace

int32_t SharedDocumentCode(int32_t typeCode) { return typeCode == 58 ? 22 : typeCode; }

int16_t SharedViewKind(int16_t viewKind) {
  switch (viewKind) {
    case 8: return 5;
    case 17: return 6;
    case 58: return 22;
    case 1002:
    case 1004: return 1001;
    case 2007: return 2000;
    case 2005:
    case 2006: return 2001;
    default: return viewKind;
  }
}

void RegisterDocumentClass(int32_t typeCode, TApplication::TDocumentMaker maker) {
  DocumentClasses()[SharedDocumentCode(typeCode)] = maker;
}

void RegisterViewClass(int16_t viewKind, const TQuorvaViewClass& viewClass) {
  ViewClasses()[SharedViewKind(viewKind)] = viewClass;
}

void ClearClassRegistries() {
  DocumentClasses().clear();
  ViewClasses().clear();
}

TApplication::TDocumentMaker DocumentClassFor(int32_t typeCode) {
  // Only the codes 1 to 24 and 58 name classes; every other one is a plain document.
  const bool listed = (typeCode >= 1 && typeCode <= 24) || typeCode == 58;
  if (listed) {
    auto it = DocumentClasses().find(SharedDocumentCode(typeCode));
    if (it != DocumentClasses().end() && it->second != nullptr) return it->second;
  }
  return [](TQuorvaModel* owner) -> TDocument* { return new TDocument(owner); };
}

TQuorvaViewClass ViewClassFor(int16_t viewKind) {
  const int16_t kind = SharedViewKind(viewKind);
  auto it = ViewClasses().find(kind);
  if (it != ViewClasses().end()) return it->second;
  switch (kind) {
    case 61: return TagInfoDialogViewClass();
    case 62: return WordPickListViewClass();
    case 71: return DialogDocViewClass();
    case 72: return ViewClassOf<TStandardDITLView>();
    default: break;
  }
  // Link zones (1001, shared by 1002 and 1004) keep their add-link button with their title.
  if (kind == kLinkZoneKindBase + 1) return ViewClassOf<TLinkZoneView>();
  TQuorvaViewClass workspaceClass;
  const bool zoneKind = kind == 1000 || kind == 1001 || kind == 1100 || kind == 1101;
  if (zoneKind && GetWorkspaceViewClass(kind, workspaceClass)) return workspaceClass;
  return ViewClassOf<TTargetCustomView>();
}

TApplication::TDocumentMaker TProtoProg::GetDocumentClass(int32_t typeCode) {
  return DocumentClassFor(static_cast<int16_t>(typeCode));
}

TQuorvaViewClass TProtoProg::GetViewClass(int16_t viewKind) { return ViewClassFor(viewKind); }

void TProtoProg::ShowSelectionInText(TDocument* document, TObj* object, int32_t value) {
  ZoomPane(nullptr);
  if (gNewWindowHooks.linksInTextBrowser != nullptr) gNewWindowHooks.linksInTextBrowser(document, object, value);
}

void TProtoProg::ShowSelectionInTool(TDocument* document, TObj* object, int32_t value) {
  ZoomPane(nullptr);
  if (gNewWindowHooks.linksInVerseList != nullptr) gNewWindowHooks.linksInVerseList(document, object, value);
}

bool TProtoProg::OpenSelectionLink(TObj* link, TDocument* document, TObj* object) {
  ZoomPane(nullptr);
  return gNewWindowHooks.verseLinkInTextBrowser != nullptr &&
         gNewWindowHooks.verseLinkInTextBrowser(link, document, object);
}

void TProtoProg::ShowVerses(const std::string& moduleName, const std::string& reference, TObj* object) {
  if (gNewWindowHooks.showVerses == nullptr) return;
  gNewWindowHooks.showVerses(moduleName, reference, dynamic_cast<TProtoRefList*>(object));
}

TRecord* TTieRec::Clone() const {
  auto* copy = new TTieRec();
  copy->fEntryID = fEntryID;
  copy->fTiedID = fTiedID;
  return copy;
}

void TTieRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  int64_t value = 0;
  if (BufGetInt64(buffer, swap, value, pos)) fEntryID = value;
  if (BufGetInt64(buffer, swap, value, pos)) fTiedID = value;
}

void TTieRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt64(buffer, fEntryID, swap, pos);
  BufPutInt64(buffer, fTiedID, swap, pos);
}

void TProtoProg::CreateZone(TWindow* window, int32_t kind, TQuorvaHybrid*& zone) {
  zone = nullptr;
  TWorkspace* workspace = AsWorkspace(window);
  if (workspace == nullptr) return;
  if (kind > kOrdinaryZoneKind) {
    zone = new TLinkZone(workspace->GetRootModel(), kind);
  } else {
    zone = new TZone(workspace->GetRootModel(), kind);
  }
}
