#include "framework/application/window_list.h"

#include "foundation/string_access.h"
#include "foundation/threads.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/window.h"

namespace {

const TWindowList* ClosingList() {
  TApplication* app = TheApplication();
  return app != nullptr ? &app->fClosingWindows : nullptr;
}

// The documents of all windows of the list, in window order.
TDocumentList* AllDocuments(const TWindowList& list) {
  return CollectDocuments(const_cast<TWindowList*>(&list), nullptr);
}

}  // namespace

bool LooseTextMatches(const std::u16string& candidate, const std::u16string& sought, bool whole) {
  if (whole) return EqualUStrLoose(candidate, sought);
  if (candidate.size() < sought.size()) return false;
  return EqualUStrLoose(candidate.substr(0, sought.size()), sought);
}

void TWindowList::AddUnique(TWindow* window) {
  if (window != nullptr && !Contains(window)) Insert(window, 1);
}

void TWindowList::FreeFirst() {
  if (Count() == 0) return;
  TWindow* window = Get(1);
  Delete(1);
  if (window == nullptr || window->fClosing) return;
  window->fClosing = true;
  delete window;
}

int32_t TWindowList::IndexOf(const TWindow* window) const {
  for (int32_t i = 1; i <= Count(); ++i) {
    if (Get(i) == window) return i;
  }
  return 0;
}

void TWindowList::MoveToFront(TWindow* window) {
  const int32_t at = IndexOf(window);
  if (at < 2) return;
  Delete(at);
  Insert(window, 1);
}

bool TWindowList::IsUsableWindow(TWindow* window, const TWindowList* list, bool allowHidden) {
  bool usable = window != nullptr && !window->fClosing;
  if (IsMainThread()) {
    // Native windows are asked about on the main thread only.
    if (usable && !allowHidden) usable = window->IsVisible();
    if (usable) usable = !window->IsMinimized();
  }
  const TWindowList* closing = ClosingList();
  if (usable && closing != nullptr && list != closing) usable = !closing->Contains(window);
  return usable;
}

TWindow* TWindowList::GetFrontWindow() const {
  for (int32_t i = 1; i <= Count(); ++i) {
    if (IsUsableWindow(Get(i), this, false)) return Get(i);
  }
  return nullptr;
}

TWindow* TWindowList::GetFrontWorkspace(bool allowHidden) const {
  for (int32_t i = 1; i <= Count(); ++i) {
    TWindow* w = Get(i);
    if (IsUsableWindow(w, this, allowHidden) && w->IsWorkspace()) return w;
  }
  return nullptr;
}

TDocument* TWindowList::GetFrontDocument() const { return GetWindowDocument(GetFrontWindow()); }

TWindow* TWindowList::GetBackmostVisibleWindow() const {
  for (int32_t i = Count(); i >= 1; --i) {
    if (Get(i) != nullptr && Get(i)->IsVisible()) return Get(i);
  }
  return nullptr;
}

TWindow* TWindowList::GetNextVisibleWindow() const {
  for (int32_t i = 2; i <= Count(); ++i) {
    if (Get(i) != nullptr && Get(i)->IsVisible()) return Get(i);
  }
  return nullptr;
}

TWindow* TWindowList::GetNextUsableWindow() const {
  for (int32_t i = 2; i <= Count(); ++i) {
    TWindow* w = Get(i);
    if (w != nullptr && w->IsVisible() && !w->IsMinimized()) return w;
  }
  return nullptr;
}

TWindow* TWindowList::FindWindowByTitle(const std::u16string& title, const TWindow* excluded,
                                        bool wholeTitle) const {
  if (title.empty()) return nullptr;
  TWindow* found = nullptr;
  for (int32_t i = 1; i <= Count(); ++i) {
    TWindow* w = Get(i);
    if (w == nullptr || w == excluded) continue;
    std::u16string text;
    w->GetPlainTitle(text);
    if (!LooseTextMatches(text, title, wholeTitle)) continue;
    if (found != nullptr) return nullptr;  // ambiguous
    found = w;
  }
  return found;
}

TDocument* TWindowList::FindDocumentByName(const std::u16string& name, const TDocument* excluded,
                                           bool wholeName) const {
  if (name.empty()) return nullptr;
  TDocumentList* documents = AllDocuments(*this);
  TDocument* found = nullptr;
  bool ambiguous = false;
  for (int32_t i = 1; i <= documents->Count(); ++i) {
    TDocument* d = documents->Get(i);
    if (d == nullptr || d == excluded || !LooseTextMatches(d->GetName(), name, wholeName)) continue;
    if (found != nullptr) {
      ambiguous = true;
      break;
    }
    found = d;
  }
  delete documents;
  return ambiguous ? nullptr : found;
}

TDocument* TWindowList::FindDocumentByExactName(const std::u16string& name,
                                                const TDocument* excluded) const {
  if (name.empty()) return nullptr;
  TDocumentList* documents = AllDocuments(*this);
  TDocument* found = nullptr;
  const bool tutorial = TutorialIsRunning();
  for (int32_t i = 1; i <= documents->Count() && found == nullptr; ++i) {
    TDocument* d = documents->Get(i);
    if (d == nullptr || d == excluded) continue;
    if (tutorial && (d->GetWindow() == nullptr || !d->GetWindow()->IsVisible())) continue;
    if (EqualUStrLoose(d->GetName(), name)) found = d;
  }
  delete documents;
  return found;
}

void TWindowList::CountLinkableDocuments(TDocument* source, bool flag, int32_t& count,
                                         int16_t value) const {
  count = 0;
  TDocumentList* documents = AllDocuments(*this);
  const bool tutorial = TutorialIsRunning();
  for (int32_t i = 1; i <= documents->Count(); ++i) {
    TDocument* d = documents->Get(i);
    TWindow* w = d != nullptr ? d->GetWindow() : nullptr;
    if (w == nullptr) continue;
    if (tutorial && !w->IsVisible()) continue;
    if (w->IsCommandTarget(d, source, value, flag)) ++count;
  }
  delete documents;
}

bool TWindowList::IsModelShown(const TQuorvaModel* model) const {
  for (int32_t i = 1; i <= Count(); ++i) {
    TWindow* w = Get(i);
    if (w == nullptr) continue;
    TQuorvaHybrid* root = w->GetRootModel();
    int32_t position = 0;
    if (w->GetActiveZone() == root) {
      if (FindSubModel(root, model, position)) return true;
    } else {
      for (int32_t z = 1; z <= GetSubModelCount(root); ++z) {
        if (FindSubModel(GetSubModel(root, z), model, position)) return true;
      }
    }
  }
  return false;
}

bool TWindowList::HasWindowWithModalChild(bool select) const {
  for (int32_t i = 1; i <= Count(); ++i) {
    TWindow* w = Get(i);
    if (w != nullptr && w->HasModalChild()) {
      if (select) w->Select();
      return true;
    }
  }
  return false;
}

bool TWindowList::HasModalChildOfKind(int16_t documentKind) const {
  for (int32_t i = 1; i <= Count(); ++i) {
    TWindow* w = Get(i);
    if (w == nullptr || !w->HasModalChild()) continue;
    TDocument* d = GetWindowDocument(w->fModalLink);
    if (d != nullptr && d->GetDocKind() == documentKind) return true;
  }
  return false;
}
