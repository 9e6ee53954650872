#include "controls/web/web_view_control_qt.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "controls/control_windows_qt.h"
#include "controls/web/movie_view_control_qt.h"
#include "controls/web/page_messages.h"
#include "platform/files/file_types.h"
#include "controls/web/web_context_menu.h"
#include "controls/web/web_view_list.h"
#include "controls/web_control_hooks.h"
#include "foundation/action_queue.h"
#include "foundation/char_array.h"
#include "foundation/data_folders.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/window.h"
#include "framework/records/tutorial_events.h"
#include "framework/target/target_application.h"
#include "platform/menus/menus.h"
#include "platform/menus/menus_qt.h"
#include "platform/data/dialog_items.h"
#include "platform/data/dictionary.h"
#include "platform/services/device_id.h"

namespace {

// The program's scripts and their digests: a changed file is not run.
constexpr char kLinkingScript[] = "WebScriptureLinking.js";
constexpr char kWindowScript[] = "WindowsScripts.js";
constexpr char kLinkingScriptDigest[] = "C3392782FF01A718B7A76FF1452EF1C99658ECF21CEDEEB51D5C93B93762ECFA";
constexpr char kWindowScriptDigest[] = "7186923EA6365EDFC41818C1DF5D9A12E0D23B0F4B5BA65C922E462FBEE0DDA9";
// A click or key press lets one program link through for this long.
constexpr int64_t kGestureMs = 1500;

QWebEngineProfile* gProfile = nullptr;

}  // namespace

extern std::string gWebScriptsFolder;

namespace {

int64_t NowMs() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return clock.elapsed();
}

void QueueProgramLink(const std::string& link) {
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  const TActionArgs args{link};
  if (gActionQueue != nullptr) {
    gActionQueue->QueueActionWithArgs(knProcessURL, {app}, args);
  } else {
    app->HandleActionResponse(knProcessURL, args);
  }
}

bool AskBeforePageLink(const std::string&) {
  const std::u16string question = PageLinkQuestion();
  if (question.empty()) return false;
  return QMessageBox::question(QApplication::activeWindow(), QString(), QString::fromStdU16String(question)) ==
         QMessageBox::Yes;
}

// The program's scripts read from the resources folder, only when unchanged.
bool ReadCheckedScriptOK(const char* name, const char* digest, std::string& text) {
  const std::string folder = gWebScriptsFolder.empty() ? GetResourcesFolderPath() : gWebScriptsFolder;
  const std::string path = (std::filesystem::path(folder) / name).string();
  std::string hex;
  GetFileDigestHex(path, kDigestSHA256, hex);
  std::transform(hex.begin(), hex.end(), hex.begin(), [](char c) { return c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c; });
  if (hex != digest) return false;
  std::ifstream in(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad() && !text.empty();
}

// The first script of every top-level page, in the program's own world: the
// bridge to the program and the load message.
QString BridgeScript() {
  QFile channel(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  QString source;
  if (channel.open(QIODevice::ReadOnly)) source = QString::fromUtf8(channel.readAll());
  source += QStringLiteral(R"JS(
(function () {
  var queue = [];
  var bridge = null;
  if (typeof window.chrome !== 'object' || window.chrome === null) window.chrome = {};
  window.chrome.webview = { postMessage: function (m) {
    var text = JSON.stringify(m);
    if (bridge) bridge.post(text); else queue.push(text);
  } };
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.qvnPage;
    queue.forEach(function (t) { bridge.post(t); });
    queue = [];
  });
  document.addEventListener('DOMContentLoaded', function () {
    window.chrome.webview.postMessage({name: 'docLoaded'});
  });
})();
)JS");
  return source;
}

class TWebPage : public QWebEnginePage {
 public:
  TWebPage(QWebEngineProfile* profile, TEdgeWebViewWrapper* wrapper) : QWebEnginePage(profile), fWrapper(wrapper) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    return fWrapper->AcceptNavigation(url.toString().toStdString(), type == NavigationTypeLinkClicked, isMainFrame);
  }

 private:
  TEdgeWebViewWrapper* fWrapper;
};

// Notes the user's own clicks and key presses anywhere inside the view.
// A key the page would get whose shortcut names a program command (other
// than the editing the page does itself) runs that command instead; the
// menus are brought up to date first so the shortcut table is current.
bool RouteKeyToProgram(QKeyEvent* key) {
  if (key->key() == 0 || key->key() == Qt::Key_unknown) return false;
  if (TApplication* app = TheApplication()) app->RebuildMenus(0);
  const int32_t command = ShortcutCommandForQtKey(key);
  if (!ProgramTakesWebKey(command) || gMenuChoiceProc == nullptr) return false;
  // Run after the key's own delivery, as a menu choice would be.
  QTimer::singleShot(0, qApp, [command] {
    if (gMenuChoiceProc != nullptr) gMenuChoiceProc(CommandMenuNumber(command), command & 0xFFFF);
  });
  return true;
}

class TGestureFilter : public QObject {
 public:
  TGestureFilter(TEdgeWebViewWrapper* wrapper, QWidget* view) : QObject(view), fWrapper(wrapper), fView(view) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (t == QEvent::FocusIn) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget != nullptr && (widget == fView || fView->isAncestorOf(widget))) fWrapper->FocusGained();
    }
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::KeyPress) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget != nullptr && (widget == fView || fView->isAncestorOf(widget))) {
        fWrapper->NoteUserGesture();
        if (t == QEvent::KeyPress) return RouteKeyToProgram(static_cast<QKeyEvent*>(event));
      }
    }
    return false;
  }

 private:
  TEdgeWebViewWrapper* fWrapper;
  QWidget* fView;
};

TObj* DocumentOf(TWebViewControl* control) { return control != nullptr ? control->PageDocument() : nullptr; }

}  // namespace

void (*gPageProgramLinkHook)(const std::string& link) = QueueProgramLink;
bool (*gConfirmPageLinkHook)(const std::string& verb) = nullptr;
std::string gWebScriptsFolder;

// ---- Environment ---------------------------------------------------------------------------

void CreateWebViewEnvironment(const std::string& folder) {
  ReleaseWebViewEnvironment();
  std::string base = folder;
  if (base.empty()) {
    std::string user = GetQuorvandelAppSupportFolderPath();
    if (user.empty()) user = GetUserConfigFolderPath();
    if (user.empty()) return;
    base = user + "WebView";
  }
  std::error_code error;
  std::filesystem::create_directories(base, error);
  // The browser keeps cookies and site data here: the user's alone.
  if (error || ::chmod(base.c_str(), 0700) != 0) return;
  gProfile = new QWebEngineProfile(QStringLiteral("Quorvandel"));
  const QString root = QString::fromStdString(base);
  gProfile->setPersistentStoragePath(root + QStringLiteral("/Storage"));
  gProfile->setCachePath(root + QStringLiteral("/Cache"));
}

bool WebViewEnvironmentExists() { return gProfile != nullptr; }

QWebEngineProfile* WebViewProfile() { return gProfile; }

void ReleaseWebViewEnvironment() {
  delete gProfile;
  gProfile = nullptr;
}

// ---- Bridge and wrapper --------------------------------------------------------------------

void TPageBridge::post(const QString& json) {
  if (fWrapper != nullptr) fWrapper->HandlePageMessage(json.toStdString());
}

TEdgeWebViewWrapper::TEdgeWebViewWrapper(TWebViewControl* control) : TProtoWebViewWrapper(control) {}

TEdgeWebViewWrapper::~TEdgeWebViewWrapper() {
  if (fGestureFilter != nullptr) qApp->removeEventFilter(fGestureFilter);
  // The view lets go of a page it does not own; the page goes after it.
  delete fView.data();
  delete fPage.data();
  delete fChannel;
  delete fBridge;
}

void TEdgeWebViewWrapper::CreateBrowser() {
  if (fView != nullptr) return;
  if (!WebViewEnvironmentExists()) CreateWebViewEnvironment();
  QWebEngineProfile* profile = WebViewProfile() != nullptr ? WebViewProfile() : QWebEngineProfile::defaultProfile();
  QWidget* host = ControlWidget(fControl);
  fView = new QWebEngineView(host);
  if (host != nullptr) {
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fView);
  }
  auto* page = new TWebPage(profile, this);
  fPage = page;
  fBridge = new TPageBridge(this);
  fChannel = new QWebChannel();
  fChannel->registerObject(QStringLiteral("qvnPage"), fBridge);
  page->setWebChannel(fChannel, QWebEngineScript::ApplicationWorld);
  QWebEngineScript bridge;
  bridge.setName(QStringLiteral("qvnBridge"));
  bridge.setSourceCode(BridgeScript());
  bridge.setInjectionPoint(QWebEngineScript::DocumentCreation);
  bridge.setWorldId(QWebEngineScript::ApplicationWorld);
  bridge.setRunsOnSubFrames(false);
  page->scripts().insert(bridge);
  fView->setPage(page);
  QObject::connect(page, &QWebEnginePage::urlChanged, fView, [this](const QUrl& url) {
    const std::u16string address = url.toString().toStdU16String();
    fControl->SetURL(address);
    if (TObj* doc = DocumentOf(fControl)) doc->HandleActionResponse(kWebViewNewPageLoad, {address});
  });
  QObject::connect(page, &QWebEnginePage::loadFinished, fView, [this](bool) {
    if (TObj* doc = DocumentOf(fControl)) doc->HandleActionResponseNoArgs(kWebViewPageLoaded);
  });
  QObject::connect(page, &QWebEnginePage::titleChanged, fView,
                   [this](const QString& title) { fControl->TitleChanged(title.toStdU16String()); });
  QObject::connect(page, &QWebEnginePage::newWindowRequested, fView, [this](QWebEngineNewWindowRequest& request) {
    TObj* doc = DocumentOf(fControl);
    if (doc == nullptr) return;
    const TActionResult answer =
        doc->HandleActionResponse(kWebViewOpenNewBrowsingWindow, {request.requestedUrl().toString().toStdU16String()});
    auto* other = dynamic_cast<TWebViewControl*>(reinterpret_cast<TObj*>(answer));
    auto* wrapper = other != nullptr ? dynamic_cast<TEdgeWebViewWrapper*>(other->Wrapper()) : nullptr;
    if (wrapper != nullptr && wrapper->View() != nullptr) {
      request.openIn(wrapper->View()->page());
    } else if (other != nullptr) {
      // The engine's request lasts only for this call: a view whose browser
      // is not made yet keeps the address and loads it once it is.
      other->SetURL(request.requestedUrl().toString().toStdU16String());
    }
  });
  fGestureFilter = new TGestureFilter(this, fView);
  qApp->installEventFilter(fGestureFilter);
  ResizeBrowser();
  if (!fControl->URL().empty()) NavigateToURL(fControl->URL());
  fView->show();
}

void TEdgeWebViewWrapper::NavigateToURL(const std::u16string& url) {
  if (fView == nullptr) return;
  fView->setUrl(QUrl(QString::fromStdU16String(url)));
}

void TEdgeWebViewWrapper::ResizeBrowser() {
  if (fView == nullptr || fView->parentWidget() == nullptr) return;
  fView->setGeometry(fView->parentWidget()->rect());
}

void TEdgeWebViewWrapper::GoBack() {
  if (fView != nullptr) fView->back();
}
void TEdgeWebViewWrapper::GoForward() {
  if (fView != nullptr) fView->forward();
}
bool TEdgeWebViewWrapper::CanGoBack() { return fView != nullptr && fView->history()->canGoBack(); }
bool TEdgeWebViewWrapper::CanGoForward() { return fView != nullptr && fView->history()->canGoForward(); }
void TEdgeWebViewWrapper::Zoom(bool in) {
  if (fView != nullptr) fView->setZoomFactor(fView->zoomFactor() + (in ? 0.1 : -0.1));
}
void TEdgeWebViewWrapper::Reload() {
  if (fView != nullptr) fView->reload();
}
bool TEdgeWebViewWrapper::CanZoomOut() { return fView != nullptr && fView->zoomFactor() > 0.1; }
void TEdgeWebViewWrapper::Cut() { RunScript(QStringLiteral("document.execCommand('cut');")); }
void TEdgeWebViewWrapper::Copy() { RunScript(QStringLiteral("document.execCommand('copy');")); }

void TEdgeWebViewWrapper::RunScript(const QString& script) {
  if (fView != nullptr) fView->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

void TEdgeWebViewWrapper::NoteUserGesture() { fGestureAt = NowMs(); }

bool TEdgeWebViewWrapper::AcceptNavigation(const std::string& url, bool linkClicked, bool mainFrame) {
  if (!IsProgramLink(url)) return true;
  // A gesture lets one link through; a page cannot run links on its own.
  const bool gesture = linkClicked && mainFrame && fGestureAt >= 0 && NowMs() - fGestureAt <= kGestureMs;
  fGestureAt = -1;
  if (!gesture) return false;
  if (ProgramLinkHasEffects(url) &&
      (gConfirmPageLinkHook == nullptr || !gConfirmPageLinkHook(ProgramLinkVerb(url)))) {
    return false;
  }
  if (gPageProgramLinkHook != nullptr) gPageProgramLinkHook(url);
  return false;
}

void TEdgeWebViewWrapper::HandlePageMessage(const std::string& json) {
  TPageMessage m;
  if (!ParsePageMessageOK(json, m)) return;
  TObj* doc = DocumentOf(fControl);
  const auto text = m.texts.find("theText");
  if (m.name == "docLoaded") {
    InjectPageScripts();
  } else if (m.name == "newlySelectedText") {
    fSelectedText = text != m.texts.end() ? AnsiToUStr(text->second) : std::u16string();
  } else if (m.name == "processWebElem") {
    TagPageText(m);
  } else if (m.name == "hoverVerse") {
    const auto v = m.numbers.find("webview.hyper.versionNum LONGINT");
    const auto f = m.numbers.find("webview.hyper.firstVerse LONGINT");
    const auto l = m.numbers.find("webview.hyper.lastVerse LONGINT");
    if (doc == nullptr || v == m.numbers.end() || f == m.numbers.end() || l == m.numbers.end()) return;
    TDictionary* dict = nullptr;
    NewDictionary(dict);
    SetDictionaryLongInt(dict, u"webview.hyper.versionNum LONGINT", v->second);
    SetDictionaryLongInt(dict, u"webview.hyper.firstVerse LONGINT", f->second);
    SetDictionaryLongInt(dict, u"webview.hyper.lastVerse LONGINT", l->second);
    doc->HandleActionResponseWithObject(kWebViewSetVerseUnderMouse, dict);
    FreeDictionary(dict);
  } else if (m.name == "clickVerse") {
    if (doc != nullptr) doc->HandleActionResponseNoArgs(kWebViewClickVerseUnderMouse);
    VerseClicked();
  } else if (m.name == "clearVerseInfo") {
    if (doc != nullptr) doc->HandleActionResponseNoArgs(kWebViewClearVerseUnderMouse);
  } else if (m.name == "didContextMenu") {
    // Later, so the page's event finishes before the menu's own loop runs.
    QPointer<QWebEngineView> view = fView;
    TWebViewControl* control = fControl;
    const std::u16string link = fHoveredLink;
    QTimer::singleShot(0, fView, [view, control, link] {
      if (view != nullptr) control->ShowContextMenu(link);
    });
  } else if (m.name == "onLinkHover") {
    const auto link = m.texts.find("theLink");
    fHoveredLink = link != m.texts.end() ? AnsiToUStr(link->second) : std::u16string();
  } else if (m.name == "exitLinkHover") {
    fHoveredLink.clear();
  } else if (m.name == "didMouseMove") {
    if (TApplication* app = TheApplication()) app->AdjustCursor();
  }
}

void TEdgeWebViewWrapper::VerseClicked() { BringForward(); }

void TEdgeWebViewWrapper::BringForward() {
  // The view the user works in is the one the program's commands go to.
  BringWebViewToFront(fControl);
  auto* doc = dynamic_cast<TDocument*>(DocumentOf(fControl));
  if (doc != nullptr && doc->GetWindow() != nullptr) doc->GetWindow()->SelectDocument(doc, true, true);
}

void TEdgeWebViewWrapper::FocusGained() {
  BringForward();
  if (auto* hybrid = dynamic_cast<TQuorvaHybrid*>(DocumentOf(fControl))) hybrid->fFocusItem = kWebViewFocusItem;
}

void TIEWebViewWrapper::VerseClicked() {
  TEdgeWebViewWrapper::VerseClicked();
  // This wrapper shows the page as first asked for again after a verse click.
  if (!fControl->URL().empty()) NavigateToURL(fControl->URL());
}

void TEdgeWebViewWrapper::InjectPageScripts() {
  std::string text;
  if (ReadCheckedScriptOK(kLinkingScript, kLinkingScriptDigest, text)) {
    RunScript(QString::fromStdString(PrepareScriptureLinkingScript(text)));
  }
  if (ReadCheckedScriptOK(kWindowScript, kWindowScriptDigest, text)) {
    RunScript(QString::fromStdString(PrepareWindowScript(text)));
  }
}

void TEdgeWebViewWrapper::TagPageText(const TPageMessage& m) {
  const auto text = m.texts.find("theText");
  const auto frame = m.texts.find("theFrame");
  const auto index = m.texts.find("theIndex");
  TObj* doc = DocumentOf(fControl);
  if (doc == nullptr || text == m.texts.end() || frame == m.texts.end() || index == m.texts.end()) return;
  auto* chars = new TCharArray(text->second);
  TDictionary* dict = nullptr;
  NewDictionary(dict);
  SetDictionaryObject(dict, u"generic.charArray TCharArray", chars);
  doc->HandleActionResponseWithObject(kWebViewTagScripture, dict);
  const std::string tagged = chars->GetStr(0, chars->GetSize());
  FreeDictionary(dict);
  delete chars;
  if (tagged != text->second) RunScript(QString::fromStdString(ReplaceNodeScript(frame->second, index->second, tagged)));
}

// ---- Control -------------------------------------------------------------------------------

TWebViewControl::TWebViewControl(TQuorvaView* parent, const TWebViewItemInfo& info, const Rect& bounds, int16_t item)
    : TTargetControl(parent, item, kKindWebView, bounds) {
  // One engine serves both wrappers here; the stand-in is chosen where the
  // other platform would fall back to its system browser.
  if (WebViewEnvironmentExists()) {
    fWrapper = std::make_unique<TEdgeWebViewWrapper>(this);
  } else {
    fWrapper = std::make_unique<TIEWebViewWrapper>(this);
  }
  fURL = info.fPage;
  Create();
  fWrapper->CreateBrowser();
  AddWebView(this);
  if (!fURL.empty()) SetTextW(fURL);
}

TWebViewControl::~TWebViewControl() {
  RemoveWebView(this);
  fWrapper.reset();
}

void TWebViewControl::Activate(bool active) {
  TTargetControl::Activate(active);
  if (active) BringWebViewToFront(this);
}

TWebViewControl* TWebViewControl::ActiveWebView() {
  TApplication* app = TheApplication();
  TWindow* front = app != nullptr ? app->fWindows.GetFrontWindow() : nullptr;
  if (front == nullptr) return nullptr;
  return static_cast<TWebViewControl*>(FirstWebViewWhere([front](TObj* view) {
    auto* control = static_cast<TWebViewControl*>(view);
    auto* doc = dynamic_cast<TDocument*>(control->PageDocument());
    return doc != nullptr && doc->GetWindow() == front;
  }));
}

TObj* TWebViewControl::PageDocument() { return fOwnerDoc; }

void TWebViewControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                      std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "STATIC";
  style = 0x40000100u;
  title.clear();
}

void TWebViewControl::SetFrame(const Rect& r) {
  TTargetControl::SetFrame(r);
  fWrapper->ResizeBrowser();
}

void TWebViewControl::SetTextW(const std::u16string& url) {
  fURL = url;
  if (!url.empty() && url != u"http://") fWrapper->NavigateToURL(url);
}

void TWebViewControl::SetText(const std::string& macRoman) { SetTextW(MacRomanToUStr(macRoman)); }

void TWebViewControl::TitleChanged(const std::u16string& title) {
  if (auto* doc = dynamic_cast<TDocument*>(PageDocument())) {
    if (doc->GetDocKind() != 60) doc->SetName(title);
  }
}

void TWebViewControl::ShowContextMenu(const std::u16string& hoveredLink) {
  TWebMenuShowing showing;
  showing.document = PageDocument();
  showing.hoveredLink = hoveredLink;
  showing.track = [](TMenu* menu) {
    const QPoint at = QCursor::pos();
    return TrackPopupMenuAt(menu, at.y(), at.x());
  };
  showing.openLink = [this](const std::u16string& link) { OpenInNewBrowsingWindow(link); };
  showing.doCommand = [this](int32_t m, int32_t i, int32_t n, int32_t start, int32_t stop, TMenuRefArray* menus) {
    DoContextMenuCommand(m, i, n, start, stop, menus);
  };
  ShowWebContextMenu(showing);
}

void TWebViewControl::OpenInNewBrowsingWindow(const std::u16string& url) {
  if (TObj* doc = PageDocument()) doc->HandleActionResponse(kWebViewOpenNewBrowsingWindow, {url});
}

void TWebViewControl::DoContextMenuCommand(int32_t menu, int32_t item, int32_t documentEntries, int32_t submenuStart,
                                           int32_t submenuStop, TMenuRefArray* menus) {
  const auto titleOf = [menus](int32_t m, int32_t i) {
    TMenu* source = nullptr;
    if (m >= 501 && m <= 504) {
      if (menus != nullptr && m - 500 <= menus->Count()) source = menus->GetMenu(m - 500);
    } else {
      source = GetMenuByNumber(m);
    }
    std::string title;
    if (source != nullptr) GetMenuItemTextMac(source, static_cast<int16_t>(i), title);
    return title;
  };
  const TWebMenuCommand c = WebMenuCommandFor(menu, item, documentEntries, submenuStart, submenuStop, titleOf);
  switch (c.action) {
    case TWebMenuCommand::kNothing:
      return;
    case TWebMenuCommand::kCopy:
      Copy(false);
      return;
    case TWebMenuCommand::kSearchWeb: {
      std::u16string selected;
      GetSelectedText(selected);
      if (selected.empty()) return;
      const std::string url = WebSearchURL(QString::fromStdU16String(selected).toUtf8().toStdString());
      OpenInNewBrowsingWindow(QString::fromStdString(url).toStdU16String());
      return;
    }
    case TWebMenuCommand::kCommand:
      break;
  }
  // Only a command of its own runs: the view's own entries leave the pending
  // command alone, and running it then would repeat the last command.
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  if (TTargetApplication* target = TheTargetApplication()) {
    target->fCommandCode = c.code;
    target->fCommandValue = c.item;
    target->fCommandText = c.text;
  }
  QuorvaEvent event;
  InitEventRecordWithModifiers(event);
  app->DoCommandEvent(event);
}

// ---- Installation --------------------------------------------------------------------------

namespace {

TControl* MakeWebView(TQuorvaView* parent, const TWebViewItemInfo& info, const Rect& r, int16_t item) {
  return new TWebViewControl(parent, info, r, item);
}

TControl* MakeMovieView(TQuorvaView* parent, const TMovieViewItemInfo& info, const Rect& r, int16_t item) {
  return new TMovieViewControl(parent, info, r, item);
}

}  // namespace

void InstallWebControls() {
  gWebControlHooks.makeWebView = MakeWebView;
  gWebControlHooks.makeMovieView = MakeMovieView;
  gWebControlHooks.playSound = PlaySoundInBackground;
  gConfirmPageLinkHook = AskBeforePageLink;
  // A page's verse links name their texts by the text library's names.
  gWebMenuTextNamesHook = [] { return static_cast<const TSortedStringArray*>(GetModuleNameListOfKind(1)); };
  // The browser engine starts with the first web view, not with the program:
  // starting it costs a process and must not stand in the way of start-up.
}
