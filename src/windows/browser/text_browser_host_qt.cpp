#include "windows/browser/text_browser_host_qt.h"

#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <map>
#include <memory>
#include <string>

#include "documents/printing/document_printing.h"
#include "foundation/debug_log.h"
#include "platform/drawing/print_render.h"
#include "platform/drawing/print_render_qt.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"
#include "windows/browser/text_browser_doc.h"
#include "windows/browser/text_browser_doc_qt.h"
#include "windows/browser/text_browser_view.h"
#include "windows/browser/text_browser_widget_qt.h"

namespace {

constexpr int kBrowserBarWidth = 16;

struct TShownBrowser {
  QPointer<TTextBrowserWidget> widget;
  int32_t revision = -1;  // the browser refresh the rows were filled after
  int measuredWidth = -1;
  std::string rowsLogged;
};

std::map<TTextBrowserDoc*, TShownBrowser>& ShownBrowsers() {
  static std::map<TTextBrowserDoc*, TShownBrowser> shown;
  return shown;
}

// Set while a browser is placed: its clip height change refreshes it, and
// that refresh must not place it again.
bool gPlacingBrowser = false;

QWidget* BrowserHostOf(TQuorvaView* view) {
  TQuorvaWindow* window = view != nullptr ? view->GetWindow() : nullptr;
  auto* native = window != nullptr ? dynamic_cast<TQtNativeWindow*>(window->GetNativeWindow()) : nullptr;
  return native != nullptr ? native->Widget() : nullptr;
}

// The list area and its scroll bar, in the program window's coordinates.
QRect BrowserListRect(TTextBrowserDoc* browser, TQuorvaView* view) {
  Rect bounds;
  view->GetDisplayBounds(bounds);
  const TBrowserClipRect local{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
  const TBrowserClipRect clip = browser->GetClipRect(local);
  const int bar = browser->TextCount() >= 2 ? kBrowserBarWidth : 0;
  return QRect(bounds.left + clip.left, bounds.top + clip.top, clip.right - clip.left + bar, clip.bottom - clip.top);
}

void LogShownRows(TShownBrowser& shown) {
  std::string titles;
  for (TTextBrowserRowWidget* row : shown.widget->ClipView()->Rows()) {
    if (!titles.empty()) titles += ", ";
    const TBrowserRowContent& content = row->Content();
    titles += content.title.toStdString() + " (" + std::to_string(content.verses.size()) + " verses";
    // The first verse's start names the passage shown.
    if (!content.verses.isEmpty()) titles += " from \"" + content.verses.first().left(12).toStdString() + "\"";
    titles += ")";
  }
  if (titles == shown.rowsLogged) return;
  shown.rowsLogged = titles;
  WriteDebugLog("Text browser rows shown: " + (titles.empty() ? std::string("none") : titles));
}

TShownBrowser* MakeBrowserWidget(TTextBrowserDoc* browser, QWidget* host) {
  TShownBrowser& shown = ShownBrowsers()[browser];
  if (!shown.widget.isNull()) return &shown;
  auto* widget = new TTextBrowserWidget(host);
  widget->setObjectName(QStringLiteral("textBrowserRows"));
  // Rows stand on the text background, as panes do.
  widget->setBackgroundRole(QPalette::Base);
  widget->setAutoFillBackground(true);
  // The list's scroll position is the browser's, saved with it.
  widget->fScrolled = [browser](int32_t topIndex, int32_t topOffset) {
    browser->fState.fTopIndex = topIndex;
    browser->fState.fTopOffset = topOffset;
  };
  widget->ClipView()->fClickInList = [browser](int y) { return browser->ClickInList(y); };
  shown.widget = widget;
  return &shown;
}

void PlaceBrowser(TTextBrowserDoc* browser) {
  if (gPlacingBrowser || browser == nullptr) return;
  TQuorvaView* view = browser->GetView();
  QWidget* host = BrowserHostOf(view);
  if (host == nullptr) return;
  TShownBrowser* shown = MakeBrowserWidget(browser, host);
  TTextBrowserWidget* widget = shown->widget.data();
  const QRect rect = BrowserListRect(browser, view);
  const bool visible = !view->IsHidden() && !rect.isEmpty();
  gPlacingBrowser = true;
  if (widget->geometry() != rect) widget->setGeometry(rect);
  const int clipWidth = rect.width() - (browser->TextCount() >= 2 ? kBrowserBarWidth : 0);
  if (clipWidth != shown->measuredWidth) {
    // Rows are measured at the list area's width, so the browser's own row
    // arithmetic agrees with what is drawn.
    InstallBrowserRowMeasure(*browser, clipWidth, widget->font());
    shown->measuredWidth = clipWidth;
    shown->revision = -1;
  }
  if (!rect.isEmpty()) browser->SetClipHeight(rect.height());
  gPlacingBrowser = false;
  if (browser->fRowsRevision != shown->revision) {
    shown->revision = browser->fRowsRevision;
    widget->RowList()->fTopIndex = browser->fState.fTopIndex;
    ShowBrowserRows(*browser, *widget);
    LogShownRows(*shown);
  }
  if (visible) widget->raise();
  if (widget->isVisible() != visible) widget->setVisible(visible);
  if (visible) widget->update();
}

void FreeBrowserWidget(TTextBrowserDoc* browser) {
  auto found = ShownBrowsers().find(browser);
  if (found == ShownBrowsers().end()) return;
  delete found->second.widget.data();
  ShownBrowsers().erase(found);
}

// The print dialog's printer gets every text of the browser; the list
// area's width decides whether a page is wide enough.
void PrintBrowser(TTextBrowserDoc* browser, bool selectionOnly) {
  TPrintDialogHost* host = GetPrintDialogHost();
  if (host == nullptr || browser == nullptr) return;
  TPrintDialogRecord record;
  record.owner = browser->GetView() != nullptr ? browser->GetView()->GetWindowHandle() : nullptr;
  record.flags = kPrintReturnDC | kPrintUseDevModeCopies | kPrintNoPrintToFile | (selectionOnly ? kPrintSelection : 0);
  std::unique_ptr<TPrintDevice> device;
  if (!host->RunPrintDialog(record, device) || device == nullptr) return;
  QPrinter* printer = PrinterOf(device.get());
  if (printer == nullptr) return;
  host->StartDocument(device.get(), browser->GetName());
  TTextBrowserWidget* widget = TextBrowserWidgetOf(browser);
  const int clipWidth = widget != nullptr ? widget->ClipView()->width() : 0;
  const TBrowserPrintResult result = PrintTextBrowser(*browser, *printer, clipWidth);
  WriteDebugLog("Text browser printed: " + std::to_string(result.ok ? result.pages : 0) + " pages");
}

}  // namespace

TTextBrowserWidget* TextBrowserWidgetOf(TTextBrowserDoc* browser) {
  auto found = ShownBrowsers().find(browser);
  return found != ShownBrowsers().end() ? found->second.widget.data() : nullptr;
}

void InstallTextBrowserViewQt() {
  gTextBrowserViewHooks.placed = &PlaceBrowser;
  gTextBrowserViewHooks.redraw = [](TTextBrowserDoc* browser) {
    if (TTextBrowserWidget* widget = TextBrowserWidgetOf(browser)) widget->update();
  };
  gTextBrowserViewHooks.gone = &FreeBrowserWidget;
  gTextBrowserViewHooks.print = &PrintBrowser;
}

void RemoveTextBrowserViewQt() {
  while (!ShownBrowsers().empty()) FreeBrowserWidget(ShownBrowsers().begin()->first);
  gTextBrowserViewHooks = TTextBrowserViewHooks{};
}
