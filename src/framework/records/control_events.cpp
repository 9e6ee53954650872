#include "framework/records/control_events.h"

#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/window.h"
#include "framework/records/tutorial_events.h"
#include "platform/windows/view.h"

namespace {

constexpr int16_t kLibraryViewKind = 80;
constexpr int16_t kPlainViewKind = 1000;
constexpr int16_t kFirstPaneViewKind = 2000;
constexpr int16_t kLastPaneViewKind = 2012;

TQuorvaHybrid* ModelOf(TQuorvaView* control) {
  return control == nullptr ? nullptr : dynamic_cast<TQuorvaHybrid*>(control->GetModel());
}

}  // namespace

void BringControlOwnerToFront(TQuorvaView* control) {
  TQuorvaHybrid* model = ModelOf(control);
  if (model == nullptr) return;
  auto* window = dynamic_cast<TWindow*>(control->GetWindow());
  if (window == nullptr) return;
  const int16_t viewKind = model->GetViewKind();
  if (viewKind == kLibraryViewKind) {
    // The library marks its window active once; the first time the window's
    // active zone is activated too.
    const bool wasActive = window->fLibraryActive;
    window->fLibraryActive = true;
    if (!wasActive) {
      TQuorvaHybrid* zone = window->GetActiveZone();
      if (zone != nullptr && zone->GetView() != nullptr) zone->GetView()->Activate(false);
    }
    return;
  }
  if (viewKind == kPlainViewKind) return;
  TQuorvaModel* owner = viewKind >= kFirstPaneViewKind && viewKind <= kLastPaneViewKind
                            ? model->GetOwner()
                            : static_cast<TQuorvaModel*>(model);
  if (auto* document = dynamic_cast<TDocument*>(owner)) window->SelectDocument(document, true, false);
}

void ControlHit(TQuorvaView* control, const QuorvaEvent& event) {
  const QuorvaEvent copy = event;  // the handlers below may change the caller's record
  if (control == nullptr) return;
  const int16_t item = control->GetItemNumber();
  if (item == 0) return;
  BringControlOwnerToFront(control);
  NotifyTutorialEx("control", "", control, nullptr, nullptr, 0);
  if (TQuorvaHybrid* model = ModelOf(control)) model->DoItemHit(item, copy);
}

void ControlTrack(TQuorvaView* control, const QuorvaEvent& event) {
  if (control == nullptr) return;
  NotifyTutorialEx("control", "", control, nullptr, nullptr, 0);
  if (TQuorvaHybrid* model = ModelOf(control)) model->DoItemTrack(control->GetItemNumber(), event);
}
