#pragma once
// A web view item: a control that hosts the embedded browser. The control
// keeps the address and hands navigation, history, zoom and editing to its
// browser wrapper; the wrapper tells the control's document what happens in
// the page through the action protocol.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWebEngineView>
#include <cstdint>
#include <memory>
#include <string>

#include "controls/target_control.h"
#include "controls/web_page_access.h"

class QWebChannel;
class QWebEngineProfile;
class TMenuRefArray;

class TWebViewControl;
class TWebViewItemInfo;
struct TPageMessage;

enum : int16_t { kKindWebView = -131, kWebViewFocusItem = 380 };

class TProtoWebViewWrapper : public TObj {
 public:
  explicit TProtoWebViewWrapper(TWebViewControl* control) : fControl(control) {}
  virtual void CreateBrowser() {}
  virtual void NavigateToURL(const std::u16string& url) {}
  virtual void ResizeBrowser() {}
  virtual int32_t TranslateHookKey(int32_t key, int32_t keyData) { return 0; }
  virtual void GoBack() {}
  virtual void GoForward() {}
  virtual bool CanGoBack() { return false; }
  virtual bool CanGoForward() { return false; }
  virtual void Zoom(bool in) {}
  virtual void Reload() {}
  virtual bool CanZoomOut() { return false; }
  virtual bool CanZoomIn() { return false; }
  virtual bool CanUndo() { return false; }
  virtual bool CanRedo() { return false; }
  virtual void Undo() {}
  virtual void Redo() {}
  virtual bool CanCut() { return false; }
  virtual bool CanCopy() { return false; }
  virtual bool CanPaste() { return false; }
  virtual bool CanSelectAll() { return false; }
  virtual void Clear() {}
  virtual void SelectAll() {}
  virtual void Cut() {}
  virtual void Copy() {}
  virtual void Paste() {}
  virtual void GetSelectedText(std::u16string& text) { text.clear(); }
  std::string ClassName() const override { return "TProtoWebViewWrapper"; }

  TWebViewControl* fControl;
};

class TEdgeWebViewWrapper;

// The page's only way to talk to the program: an object published on the web
// channel to the program's own scripts, which run in a world of their own in
// the top frame; the page's scripts and its frames cannot reach it.
class TPageBridge : public QObject {
  Q_OBJECT
 public:
  explicit TPageBridge(TEdgeWebViewWrapper* wrapper) : fWrapper(wrapper) {}
  Q_INVOKABLE void post(const QString& json);

 private:
  TEdgeWebViewWrapper* fWrapper;
};

// The browser engine's wrapper: a web engine view in the shared profile.
class TEdgeWebViewWrapper : public TProtoWebViewWrapper {
 public:
  explicit TEdgeWebViewWrapper(TWebViewControl* control);
  ~TEdgeWebViewWrapper() override;

  void CreateBrowser() override;
  void NavigateToURL(const std::u16string& url) override;
  void ResizeBrowser() override;
  void GoBack() override;
  void GoForward() override;
  bool CanGoBack() override;
  bool CanGoForward() override;
  void Zoom(bool in) override;
  void Reload() override;
  bool CanZoomOut() override;
  bool CanZoomIn() override { return true; }
  bool CanCut() override { return !fSelectedText.empty(); }
  bool CanCopy() override { return !fSelectedText.empty(); }
  void Cut() override;
  void Copy() override;
  void GetSelectedText(std::u16string& text) override { text = fSelectedText; }
  std::string ClassName() const override { return "TEdgeWebViewWrapper"; }

  // One page message as the bridge received it.
  void HandlePageMessage(const std::string& json);
  // A navigation the page asks for: a program link is never loaded; it is
  // carried out only when the user just clicked or pressed a key in the view
  // and, for verbs that change something, after the user confirms.
  bool AcceptNavigation(const std::string& url, bool linkClicked, bool mainFrame);
  // Runs script in the program's own world of the page.
  void RunScript(const QString& script);
  // After a verse link was clicked: the view becomes the front one and its
  // document the selected one of its window.
  virtual void VerseClicked();
  // The view took the keyboard focus: it comes forward and the document's
  // focused item becomes the web view's.
  void FocusGained();
  // Notes a click or key press of the user in the view.
  void NoteUserGesture();

  QWebEngineView* View() const { return fView; }
  const std::u16string& HoveredLink() const { return fHoveredLink; }

 private:
  // This view becomes the front one and its document the selected one.
  void BringForward();
  void InjectPageScripts();
  void TagPageText(const TPageMessage& message);

  QPointer<QWebEngineView> fView;
  // The page is the wrapper's: it goes with the wrapper even when the view
  // was closed first.
  QPointer<QWebEnginePage> fPage;
  QWebChannel* fChannel = nullptr;
  TPageBridge* fBridge = nullptr;
  QObject* fGestureFilter = nullptr;
  int64_t fGestureAt = -1;  // ms of the monotonic clock
  std::u16string fSelectedText;
  std::u16string fHoveredLink;
};

// Stands in for the system browser of the other platform: there is no second
// engine here, so the same engine serves the same wrapper protocol.
class TIEWebViewWrapper : public TEdgeWebViewWrapper {
 public:
  using TEdgeWebViewWrapper::TEdgeWebViewWrapper;
  void VerseClicked() override;
  std::string ClassName() const override { return "TIEWebViewWrapper"; }
};

class TWebViewControl : public TTargetControl, public TWebPageAccess {
 public:
  TWebViewControl(TQuorvaView* parent, const TWebViewItemInfo& info, const Rect& bounds, int16_t item);
  ~TWebViewControl() override;

  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style, std::string& className) override;
  bool CanTakeFocus() override { return true; }
  void SetFrame(const Rect& r) override;
  // Activation makes this the front web view.
  void Activate(bool active) override;
  void Cut(bool) override { fWrapper->Cut(); }
  void Copy(bool) override { fWrapper->Copy(); }
  void Paste(bool, bool) override { fWrapper->Paste(); }
  void Clear() override { fWrapper->Clear(); }
  void SelectAll() override { fWrapper->SelectAll(); }
  void SetTextW(const std::u16string& url) override;
  void SetText(const std::string& macRoman) override;
  std::string ClassName() const override { return "TWebViewControl"; }

  // The document told about the page (the owning document).
  virtual TObj* PageDocument();
  // The page's title changed.
  virtual void TitleChanged(const std::u16string& title);

  void NavigateTo(const std::u16string& address) override { SetTextW(address); }
  void GoBack() override { fWrapper->GoBack(); }
  void GoForward() override { fWrapper->GoForward(); }
  void Zoom(bool in) override { fWrapper->Zoom(in); }
  void Reload() override { fWrapper->Reload(); }
  bool CanGoBack() override { return fWrapper->CanGoBack(); }
  bool CanGoForward() override { return fWrapper->CanGoForward(); }
  bool CanZoomOut() override { return fWrapper->CanZoomOut(); }
  bool CanZoomIn() override { return fWrapper->CanZoomIn(); }
  bool CanUndoInPage() override { return fWrapper->CanUndo(); }
  bool CanRedoInPage() override { return fWrapper->CanRedo(); }
  void UndoInPage() override { fWrapper->Undo(); }
  void RedoInPage() override { fWrapper->Redo(); }
  void GetSelectedText(std::u16string& text) override { fWrapper->GetSelectedText(text); }
  // The front web view whose document lives in the application's front
  // window; nil when none.
  static TWebViewControl* ActiveWebView();

  // Carries out a choice of the context menu: menu number and item after the
  // link entries were taken out, the number of the document's own entries,
  // the submenu range the document named and the menus it added.
  void DoContextMenuCommand(int32_t menu, int32_t item, int32_t documentEntries, int32_t submenuStart,
                            int32_t submenuStop, TMenuRefArray* menus);
  // Shows the context menu at the mouse (with the link entry when a link is
  // under the mouse) and carries out the choice.
  void ShowContextMenu(const std::u16string& hoveredLink);
  // Asks the document for a new browsing window showing the address.
  void OpenInNewBrowsingWindow(const std::u16string& url);

  TProtoWebViewWrapper* Wrapper() const { return fWrapper.get(); }
  const std::u16string& URL() const { return fURL; }
  void SetURL(const std::u16string& url) { fURL = url; }

 private:
  std::unique_ptr<TProtoWebViewWrapper> fWrapper;
  std::u16string fURL;
};

// The shared browser profile: its storage and cache live in the user's own
// folder (made for the user only), never in a shared temporary folder. An
// empty folder means the program's support folder.
void CreateWebViewEnvironment(const std::string& folder = {});
bool WebViewEnvironmentExists();
QWebEngineProfile* WebViewProfile();
void ReleaseWebViewEnvironment();

// Carries out a program link from a page (default: queued for the application).
extern void (*gPageProgramLinkHook)(const std::string& link);
// Asks the user whether a page may run a program link that changes
// something; nil refuses.
extern bool (*gConfirmPageLinkHook)(const std::string& verb);

// Where the page scripts are read (empty: the resources folder).
extern std::string gWebScriptsFolder;

// Fills the factory's hooks and the confirmation; the program calls it at start.
void InstallWebControls();
