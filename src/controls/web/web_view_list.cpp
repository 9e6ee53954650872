#include "controls/web/web_view_list.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<TObj*>& Views() {
  static std::vector<TObj*> views;
  return views;
}

}  // namespace

void AddWebView(TObj* view) {
  auto& views = Views();
  if (view != nullptr && std::find(views.begin(), views.end(), view) == views.end()) views.push_back(view);
}

void RemoveWebView(TObj* view) {
  auto& views = Views();
  views.erase(std::remove(views.begin(), views.end(), view), views.end());
}

void BringWebViewToFront(TObj* view) {
  if (view == nullptr) return;
  RemoveWebView(view);
  Views().insert(Views().begin(), view);
}

int32_t WebViewCount() { return static_cast<int32_t>(Views().size()); }

TObj* FirstWebViewWhere(const std::function<bool(TObj* view)>& inFrontWindow) {
  for (TObj* view : Views()) {
    if (inFrontWindow(view)) return view;
  }
  return nullptr;
}
