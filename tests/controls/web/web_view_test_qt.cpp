// A web view on a real X display (a virtual frame buffer with software
// rendering): a local page loads, its text is tagged and written back, page
// messages reach the program only from the program's own scripts, and
// program links from the page run only on the user's click. The test runs
// itself again under xvfb-run; without it, or where the browser engine
// cannot start, it is skipped with the reason.

#include <gtest/gtest.h>

#include "support/program_start.h"
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/web/web_view_control_qt.h"
#include "controls/web/web_view_list.h"
#include "foundation/char_array.h"
#include "platform/data/dialog_items.h"
#include "platform/data/dictionary.h"

namespace {

constexpr char kChildVariable[] = "QVN_WEB_VIEW_CHILD";

// What the page's document is told.
class TPageDoc : public TObj {
 public:
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    fKinds.push_back(kind);
    if (kind == kWebViewOpenNewBrowsingWindow) return reinterpret_cast<TActionResult>(fNewWindow);
    if (kind == kWebViewTagScripture && !args.empty()) {
      auto* dict = dynamic_cast<TDictionary*>(std::get<TObj*>(args[0]));
      TObj* object = nullptr;
      if (dict != nullptr && GetDictionaryObjectOK(dict, u"generic.charArray TCharArray", object)) {
        auto* chars = static_cast<TCharArray*>(object);
        std::string text = chars->GetStr(0, chars->GetSize());
        const size_t at = text.find("John 3:16");
        if (at != std::string::npos) {
          text.replace(at, 9, "<a id=\"Quorva,1,43003016,43003016\">John 3:16</a>");
          chars->SetStr(text);
        }
        const size_t hostile = text.find("HOSTILE");
        if (hostile != std::string::npos) {
          text.replace(hostile, 7, "`+(window.pwned=1)+`${window.pwned=2}\\\"'</p><script>window.pwned=3</script>");
          chars->SetStr(text);
        }
      }
    }
    return 0;
  }
  int Count(EActionType kind) const {
    int n = 0;
    for (EActionType k : fKinds) n += k == kind ? 1 : 0;
    return n;
  }
  std::vector<EActionType> fKinds;
  TObj* fNewWindow = nullptr;
};

class TTestWebView : public TWebViewControl {
 public:
  TTestWebView(const TWebViewItemInfo& info, TObj* doc) : TWebViewControl(nullptr, info, Rect{0, 0, 300, 400}, 5), fDoc(doc) {}
  TObj* PageDocument() override { return fDoc; }
  TObj* fDoc;
};

std::vector<std::string> gLinks;
std::vector<std::string> gConfirmed;
bool gConfirmAnswer = false;
void RecordLink(const std::string& link) { gLinks.push_back(link); }
bool RecordConfirm(const std::string& verb) {
  gConfirmed.push_back(verb);
  return gConfirmAnswer;
}


int RunSelfOnDisplay(const std::string& filter, const std::string& folder) {
  char self[4096] = {};
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (n <= 0) return -1;
  // The display server, desktop bus, fonts and the engine keep allocations to
  // the end under the leak checker: only theirs are excused.
  const std::string suppressions = folder + "lsan.supp";
  {
    std::ofstream out(suppressions);
    out << "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libQt6WebEngineCore.so\nleak:libnss3.so\n";
  }
  std::vector<std::string> args = {"xvfb-run", "-a", std::string(self, static_cast<size_t>(n)),
                                   "--gtest_filter=" + filter};
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::setenv("LSAN_OPTIONS", ("suppressions=" + suppressions).c_str(), 1);
    // The engine library frees some of its own objects with a smaller size
    // than it made them; that is its fault, not the program's.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS",
             (std::string(asan != nullptr ? asan : "") + ":new_delete_type_mismatch=0").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    std::string flags = "--disable-gpu";
    if (::geteuid() == 0) flags += " --no-sandbox";  // the engine's sandbox refuses root
    ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
    ::setenv(kChildVariable, folder.c_str(), 1);
    // No desktop bus: starting one forks the threaded test process, which can
    // deadlock in the sanitizers' allocator.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvandel-test-bus", 1);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs script in the page's own world and answers its result as text.
QString Evaluate(QWebEngineView* view, const QString& script, quint32 world = QWebEngineScript::MainWorld) {
  QString answer;
  bool done = false;
  view->page()->runJavaScript(script, world, [&](const QVariant& v) {
    answer = v.toString();
    done = true;
  });
  [&] { ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 20000)); }();
  return answer;
}

constexpr char kPage[] = R"HTML(<!doctype html><html><head><title>Morning reading</title></head><body>
<p id="verse">Read John 3:16 today</p>
<p id="hostile">Then HOSTILE text</p>
<a id="read" href="quorva://read/ESV;John_3:16" style="display:block;height:60px">read</a>
<a id="filer" href="quorva://filer/custom?enabledevelopermode" style="display:block;height:60px">filer</a>
<script>
  // A page may not post messages or run program links by itself.
  try { window.chrome.webview.postMessage({name: 'clickVerse'}); } catch (e) {}
  try { qt.webChannelTransport.send('{"type":6,"object":"qvnPage","method":0,"args":["{\"name\":\"clickVerse\"}"]}'); } catch (e) {}
  // The engine itself stops script jumps to unknown schemes, not to the web form of a link.
  window.addEventListener('load', function () { location.href = 'https://quorvandel.com/link/filer/custom?enabledevelopermode'; });
</script>
</body></html>)HTML";

}  // namespace

TEST(WebView, OnTheDisplay) {
  const char* folderText = std::getenv(kChildVariable);
  if (folderText == nullptr) GTEST_SKIP() << "runs only on an X display, started by WebView.PageInTheBrowser";
  const std::string folder = folderText;
  gWebScriptsFolder = QVN_RESOURCES_DIR "/";
  gPageProgramLinkHook = RecordLink;
  gConfirmPageLinkHook = RecordConfirm;

  // The profile's storage is the user's alone and not in a shared folder.
  CreateWebViewEnvironment(folder + "profile");
  ASSERT_TRUE(WebViewEnvironmentExists());
  struct stat st {};
  ASSERT_EQ(::stat((folder + "profile").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  const std::string pagePath = folder + "page.html";
  {
    std::ofstream out(pagePath);
    out << kPage;
  }
  TPageDoc doc;
  TWebViewItemInfo info;
  auto* control = new TTestWebView(info, &doc);
  auto* wrapper = dynamic_cast<TEdgeWebViewWrapper*>(control->Wrapper());
  ASSERT_NE(wrapper, nullptr);
  QWebEngineView* view = wrapper->View();
  ASSERT_NE(view, nullptr);
  view->resize(400, 300);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  control->SetTextW(u"file://" + std::u16string(pagePath.begin(), pagePath.end()));

  // Loaded, tagged and written back.
  ASSERT_TRUE(QTest::qWaitFor([&] { return doc.Count(kWebViewPageLoaded) > 0; }, 30000));
  if (Evaluate(view, "document.title") != "Morning reading") GTEST_SKIP() << "the browser engine shows no pages here";
  ASSERT_TRUE(QTest::qWaitFor([&] { return doc.Count(kWebViewTagScripture) >= 2; }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Evaluate(view, "document.getElementById('verse').innerHTML") == QString("Read <a id=\"Quorva,1,43003016,43003016\">John 3:16</a> today"); }, 20000));
  EXPECT_GT(doc.Count(kWebViewNewPageLoad), 0);
  // The hostile text became page text: no script of it ran.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Evaluate(view, "document.getElementById('hostile').innerHTML").contains("pwned=2"); }, 20000));
  EXPECT_EQ(Evaluate(view, "String(window.pwned)"), "undefined");
  EXPECT_EQ(Evaluate(view, "String(window.pwned)", QWebEngineScript::ApplicationWorld), "undefined");
  // The page's own attempts to post reached nothing.
  EXPECT_EQ(doc.Count(kWebViewClickVerseUnderMouse), 0);
  // A message from the program's own world arrives.
  Evaluate(view, "window.chrome.webview.postMessage({name: 'clearVerseInfo'}); 'x'", QWebEngineScript::ApplicationWorld);
  ASSERT_TRUE(QTest::qWaitFor([&] { return doc.Count(kWebViewClearVerseUnderMouse) == 1; }, 20000));

  // A verse under the mouse needs all three numbers.
  Evaluate(view,
           "window.chrome.webview.postMessage({name: 'hoverVerse', 'webview.hyper.versionNum LONGINT': 1,"
           " 'webview.hyper.firstVerse LONGINT': 2});"
           "window.chrome.webview.postMessage({name: 'hoverVerse', 'webview.hyper.versionNum LONGINT': 1,"
           " 'webview.hyper.firstVerse LONGINT': 2, 'webview.hyper.lastVerse LONGINT': 3});"
           "window.chrome.webview.postMessage({name: 'clearVerseInfo'}); 'x'",
           QWebEngineScript::ApplicationWorld);
  ASSERT_TRUE(QTest::qWaitFor([&] { return doc.Count(kWebViewClearVerseUnderMouse) == 2; }, 20000));
  EXPECT_EQ(doc.Count(kWebViewSetVerseUnderMouse), 1);

  // The page's own jump to a program link was not taken.
  EXPECT_TRUE(gLinks.empty());
  EXPECT_TRUE(gConfirmed.empty());

  // The user's click on a showing link runs it without asking.
  QWidget* input = view->focusProxy() != nullptr ? view->focusProxy() : view;
  const auto center = [&](const char* id) {
    const QStringList xy = Evaluate(view, QString("var r = document.getElementById('%1').getBoundingClientRect();"
                                                  "Math.round(r.left + 20) + ',' + Math.round(r.top + r.height / 2)")
                                              .arg(id))
                               .split(',');
    return QPoint(xy.value(0).toInt(), xy.value(1).toInt());
  };
  QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, center("read"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return gLinks.size() == size_t{1}; }, 20000));
  EXPECT_EQ(gLinks[0], "quorva://read/ESV;John_3:16");
  EXPECT_TRUE(gConfirmed.empty());

  // A link that changes a setting asks first; refused, nothing runs.
  QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, center("filer"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return gConfirmed.size() == size_t{1}; }, 20000));
  EXPECT_EQ(gConfirmed[0], "filer");
  EXPECT_EQ(gLinks.size(), 1u);
  gConfirmAnswer = true;
  QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, center("filer"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return gLinks.size() == size_t{2}; }, 20000));

  // A verse click tells the document and makes this the front view.
  TObj other;
  BringWebViewToFront(&other);
  const auto front = [] { return FirstWebViewWhere([](TObj*) { return true; }); };
  Evaluate(view, "window.chrome.webview.postMessage({name: 'clickVerse'}); 'x'", QWebEngineScript::ApplicationWorld);
  ASSERT_TRUE(QTest::qWaitFor([&] { return doc.Count(kWebViewClickVerseUnderMouse) == 1; }, 20000));
  EXPECT_EQ(front(), control);

  // Taking the focus brings the view forward too.
  BringWebViewToFront(&other);
  QFocusEvent focusIn(QEvent::FocusIn);
  QApplication::sendEvent(input, &focusIn);
  EXPECT_EQ(front(), control);

  // A new window whose browser is not there yet keeps the address for it.
  TPageDoc otherDoc;
  auto* opened = new TTestWebView(info, &otherDoc);
  delete dynamic_cast<TEdgeWebViewWrapper*>(opened->Wrapper())->View();
  doc.fNewWindow = opened;
  view->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
  Evaluate(view, "window.open('https://example.com/second'); 'x'", QWebEngineScript::ApplicationWorld);
  ASSERT_TRUE(QTest::qWaitFor([&] { return doc.Count(kWebViewOpenNewBrowsingWindow) == 1; }, 20000));
  EXPECT_EQ(opened->URL(), u"https://example.com/second");
  delete opened;

  delete control;
  EXPECT_EQ(front(), &other);  // a freed view is not listed
  RemoveWebView(&other);
  ReleaseWebViewEnvironment();
}

TEST(WebView, PageInTheBrowser) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed: the browser engine needs an X display";
  std::string folder = (std::filesystem::temp_directory_path() / "qvn-web-XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  folder += "/";
  const int status = RunSelfOnDisplay("WebView.OnTheDisplay", folder);
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  EXPECT_EQ(status, 0) << "the web view test on the display failed";
}
