#pragma once
// The live web views, most recently activated first. A view is listed from
// its creation to its destruction, so nothing asks a freed view.

#include <cstdint>
#include <functional>

class TObj;

// Adds the view at the end unless it is listed already.
void AddWebView(TObj* view);
void RemoveWebView(TObj* view);
// Activation: the view moves to the front (listed when it was not).
void BringWebViewToFront(TObj* view);
int32_t WebViewCount();
// The first listed view that counts as being in the front window; nil when none.
TObj* FirstWebViewWhere(const std::function<bool(TObj* view)>& inFrontWindow);
