#pragma once
// What a document asks of its embedded web view beyond a control's common
// operations. The web view control answers it; documents reach it with a
// cast from the item's control, so they need not link the browser engine.

#include <string>

class TWebPageAccess {
 public:
  virtual ~TWebPageAccess() = default;
  // Shows the address (the control ignores an empty one and a bare "http://").
  virtual void NavigateTo(const std::u16string& address) = 0;
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  virtual void Reload() = 0;
  virtual void Zoom(bool in) = 0;
  virtual bool CanGoBack() = 0;
  virtual bool CanGoForward() = 0;
  virtual bool CanZoomOut() = 0;
  virtual bool CanZoomIn() = 0;
  virtual bool CanUndoInPage() = 0;
  virtual bool CanRedoInPage() = 0;
  virtual void UndoInPage() = 0;
  virtual void RedoInPage() = 0;
  virtual void GetSelectedText(std::u16string& text) = 0;
};
