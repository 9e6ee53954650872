#include "panes/web/media_doc.h"

#include "controls/control_factory.h"
#include "controls/web_control_hooks.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/modules/proto_module.h"
#include "framework/target/target_window.h"
#include "modules/text/proto_version.h"
#include "panes/core/pane_procedures.h"
#include "panes/web/link_opener.h"
#include "platform/data/dialog_items.h"
#include "platform/windows/cursors.h"

TMediaDocHooks gMediaDocHooks;

namespace {

constexpr int16_t kMediaRecycleItem = 260;
constexpr int16_t kFocusReason = 1;

// Two digits as a number; anything else counts as 0.
int32_t TwoDigits(const std::string& text, size_t at) {
  int32_t value = 0;
  for (size_t i = at; i < at + 2 && i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

TProtoModule* ModuleOf(TProtoModule* module, TProtoPane* pane) {
  if (module != nullptr) return module;
  TProtoVersion* tool = nullptr;
  return pane != nullptr && GetPaneToolModule(pane, tool) ? tool : nullptr;
}

}  // namespace

void SplitMediaStartTime(std::string& link, int32_t& seconds) {
  seconds = 0;
  const size_t hash = link.rfind('#');
  if (hash == std::string::npos || link.size() < 9 || hash != link.size() - 9) return;
  const std::string time = link.substr(hash + 1);
  link.erase(hash);
  seconds = TwoDigits(time, 0) * 3600 + TwoDigits(time, 3) * 60 + TwoDigits(time, 6);
}

bool PlayMediaFile(const std::string& fullPath) {
  if (fullPath.empty() || gWebControlHooks.playSound == nullptr) return false;
  return gWebControlHooks.playSound(AnsiToUStr(fullPath));
}

void OpenMediaWindow(const std::string& path, TProtoPane* pane, TProtoModule* module, bool video) {
  const bool control = IsControlKeyDown();
  TProtoModule* owner = control ? nullptr : ModuleOf(module, pane);
  const bool matched =
      !control && LoadIntoRecyclingWindows(gMediaDocHooks.allDocuments, gMediaDocHooks.bringForward,
                                           [&](TDocument* doc) {
                                             auto* media = dynamic_cast<TMultiMediaDoc*>(doc);
                                             if (media == nullptr || !media->IsRecycling()) return false;
                                             if (owner != nullptr && media->fModuleName != owner->GetModuleName())
                                               return false;
                                             media->LoadMedia(path, pane, video, module);
                                             return true;
                                           });
  if (matched) return;
  TMultiMediaDoc* made = TMultiMediaDoc::Create(path, video, module, pane);
  if (made != nullptr && control) made->SetRecycling(false);
}

TMultiMediaDoc::TMultiMediaDoc(TQuorvaModel* owner) : TTextViewController(owner, kMediaDocKind) {
  SetRecycling(true);
}

TMultiMediaDoc::~TMultiMediaDoc() { fMainText = nullptr; }

void TMultiMediaDoc::ResolveMedia(TProtoModule* module) {
  fMediaPath.clear();
  fAddress.clear();
  if (IsHttpText(fPath)) {
    fAddress = fPath;
    return;
  }
  std::string full;
  // Without a module only a whole path of a file on disk is taken as it is.
  if (module == nullptr && !fPath.empty() && fPath[0] == '/') {
    fMediaPath = UStrToAnsi(MacRomanToUStr(fPath));
    return;
  }
  // A name of the module: only inside the module's folder.
  if (module != nullptr && ResolveModuleLink(MacRomanToUStr(fPath), module, full) == kModuleLinkFound) {
    fMediaPath = full;
  } else {
    WriteDebugLog("TMultiMediaDoc found no media file for " + UStrToAnsi(MacRomanToUStr(fPath)));
  }
}

TMultiMediaDoc* TMultiMediaDoc::Create(const std::string& path, bool video, TProtoModule* module, TProtoPane* pane) {
  TMultiMediaDoc* doc = nullptr;
  if (gMediaDocHooks.make != nullptr) {
    doc = gMediaDocHooks.make();
  } else {
    auto* window = new TTargetWindow(kMediaWindowKind, nullptr, false, false, false, false);
    doc = new TMultiMediaDoc(window->GetRootModel());
    window->AddDocument(doc);
  }
  if (doc == nullptr) return nullptr;
  doc->fPath = path;
  SplitMediaStartTime(doc->fPath, doc->fStartTime);
  doc->fTitle = doc->fPath;
  doc->fVideo = video;
  TProtoModule* owner = ModuleOf(module, pane);
  if (owner != nullptr) {
    doc->fModuleName = owner->GetModuleName();
  } else if (pane != nullptr) {
    TProtoVersion* paneModule = nullptr;
    if (GetPaneModule(pane, paneModule) && paneModule != nullptr) doc->fModuleName = paneModule->GetModuleName();
  }
  doc->ResolveMedia(owner);
  if (TQuorvaView* view = doc->GetView()) {
    CreateItemControl(view, kMovieViewItem);
    CreateItemControl(view, kMediaRecycleItem);
    doc->SizeWindow();
    doc->PositionWindow(false, false, true, true, false, false);
    CreateItemControl(view, kMediaTitleItem);
  }
  doc->SetTitle(doc->fTitle);
  if (doc->GetView() != nullptr) SetItemKeyFocus(doc->GetView(), kMovieViewItem, kFocusReason, true);
  doc->SetRecycling(true);
  if (owner != nullptr) doc->SetNameFromModule();
  // Every new media window is shown, also one opened without a pane or a
  // module (it would otherwise play unseen and could not be closed).
  if (gMediaDocHooks.show != nullptr) {
    gMediaDocHooks.show(doc);
  } else {
    doc->ShowWindow();
  }
  return doc;
}

void TMultiMediaDoc::LoadMedia(const std::string& path, TProtoPane* pane, bool video, TProtoModule* module) {
  fPath = path;
  SplitMediaStartTime(fPath, fStartTime);
  fTitle = fPath;
  TProtoModule* owner = ModuleOf(module, pane);
  ResolveMedia(owner);
  fVideo = video;
  if (TQuorvaView* view = GetView()) {
    if (FindItemControl(view, kMovieViewItem) != nullptr) RemoveItem(view, kMovieViewItem);
    CreateItemControl(view, kMovieViewItem);
    SizeWindow();
    SetItemKeyFocus(view, kMovieViewItem, kFocusReason, true);
    InvalidateItem(view, kMovieViewItem);
  }
  if (owner != nullptr) SetNameFromModule();
  SetTitle(fTitle);
}

TControlItemInfo* TMultiMediaDoc::GetItemInfo(int16_t item) {
  if (item == kMovieViewItem) {
    auto* info = new TMovieViewItemInfo();
    info->fName = "movieView";
    info->fFileName = fMediaPath.empty() ? fAddress : fMediaPath;
    info->fValue1 = fStartTime;
    info->fSide = kPlaceTop;
    info->fInside = true;
    info->fOffsetH = 20;
    info->fOffsetV = 40;
    return info;
  }
  if (item == kMediaTitleItem) {
    auto* info = new TStaticTextItemInfo();
    info->fPlaceItem = kMovieViewItem;
    info->fSide = kPlaceTop;
    info->fAlign = kPlaceNone;
    return info;
  }
  if (item == kMediaRecycleItem) {
    TControlItemInfo* info = TTextViewController::GetItemInfo(item);
    if (info != nullptr) {
      info->fPlaceItem = kMovieViewItem;
      info->fSide = kPlaceTop;
      info->fAlign = kPlaceRight;
      info->fInside = false;
    }
    return info;
  }
  return TTextViewController::GetItemInfo(item);
}

void TMultiMediaDoc::SetTitle(std::string title) {
  const size_t dot = title.rfind('.');
  if (dot != std::string::npos) title.erase(dot);
  if (IsHttpText(title)) {
    const size_t slash = title.rfind('/');
    if (slash != std::string::npos) title.erase(0, slash + 1);
  }
  fTitle = title;
  if (TQuorvaView* view = GetView()) {
    SetItemText(view, kMediaTitleItem, fTitle);
    InvalidateItem(view, kMediaTitleItem);
  }
}

void TMultiMediaDoc::SetNameFromModule() {
  if (fModuleName.empty()) return;
  SetName(MacRomanToUStr(fModuleName + ": " + fPath));
}

void TMultiMediaDoc::SizeWindow() {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  Rect r;
  if (fVideo) {
    r = Rect{40, 20, 380, 400};
  } else {
    GetItemBounds(view, kMovieViewItem, r);
  }
  int16_t width = static_cast<int16_t>(r.right + 20);
  if (r.right < 380 || r.right > 32747) width = 400;
  SetContentSize(0, 0, width, static_cast<int16_t>(r.bottom + 40), false);
}
