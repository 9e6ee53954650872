#pragma once
// A document's view is made while only the model base of the document
// exists, so a cast to the document taken in the view's constructor comes
// out empty. Views keep the cast in a member and fetch it through this,
// which casts the model again until the document is whole.

#include "platform/windows/model.h"
#include "platform/windows/view.h"

template <class TDoc>
TDoc* ViewModelAs(const TQuorvaView* view, TDoc*& cached) {
  if (cached == nullptr && view != nullptr) cached = dynamic_cast<TDoc*>(view->GetModel());
  return cached;
}
