#pragma once
// A web view without a browser engine: it records what a document asks of
// its page and answers the history and zoom questions as the test sets them.

#include <string>
#include <vector>

#include "controls/web_page_access.h"

class TFakeWebView : public TWebPageAccess {
 public:
  void NavigateTo(const std::u16string& address) override { fNavigated.push_back(address); }
  void GoBack() override { ++fBacks; }
  void GoForward() override { ++fForwards; }
  void Reload() override { ++fReloads; }
  void Zoom(bool in) override { fZooms.push_back(in); }
  bool CanGoBack() override { return fCanGoBack; }
  bool CanGoForward() override { return fCanGoForward; }
  bool CanZoomOut() override { return true; }
  bool CanZoomIn() override { return true; }
  bool CanUndoInPage() override { return false; }
  bool CanRedoInPage() override { return false; }
  void UndoInPage() override {}
  void RedoInPage() override {}
  void GetSelectedText(std::u16string& text) override { text = fSelection; }

  std::vector<std::u16string> fNavigated;
  std::vector<bool> fZooms;
  int fBacks = 0;
  int fForwards = 0;
  int fReloads = 0;
  bool fCanGoBack = false;
  bool fCanGoForward = false;
  std::u16string fSelection;
};
