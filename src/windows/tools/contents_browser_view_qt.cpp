#include "windows/tools/contents_browser_view_qt.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "modules/tools/helps_version.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"
#include "windows/tools/helps_main_doc.h"

namespace {

constexpr int kGripOutside = 4;
// The no-match message of the filter.
constexpr int16_t kBrowserMessageList = 9528;
constexpr int16_t kBrowserNoMatchIndex = 18;
// The filter's languages.
constexpr int16_t kStripLanguageList = 9550;

Point ToPoint(const QPoint& p) { return Point{static_cast<int16_t>(p.y()), static_cast<int16_t>(p.x())}; }

TBrowserKeys KeysOf(Qt::KeyboardModifiers m) {
  TBrowserKeys keys;
  keys.alt = (m & Qt::AltModifier) != 0;
  keys.shift = (m & Qt::ShiftModifier) != 0;
  return keys;
}

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QString LabelText(const std::string& label, bool unicode) {
  return unicode ? QString::fromStdString(label) : QString::fromStdU16String(MacRomanToUStr(label));
}

// Hebrew, Arabic, Syriac and their presentation forms.
bool HasRightToLeft(const QString& text) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 0x0590 && u <= 0x074F) || (u >= 0xFB20 && u <= 0xFDFF)) return true;
  }
  return false;
}

}  // namespace

TBrowserStrip::TBrowserStrip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("contentsBrowser"));
  setAttribute(Qt::WA_DontCreateNativeAncestors);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  fFilter = new QLineEdit(this);
  fFilter->setObjectName(QStringLiteral("tocSearchField"));
  fFilter->setClearButtonEnabled(true);
  // The field's language menu: which titles the filter looks at.
  QAction* languages = fFilter->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                          QLineEdit::LeadingPosition);
  languages->setObjectName(QStringLiteral("tocLanguageMenu"));
  connect(languages, &QAction::triggered, this, [this] {
    if (fBrowser == nullptr) return;
    QMenu menu(this);
    for (int16_t n = 1; n <= 3; ++n) {
      std::u16string text;
      GetListString(kStripLanguageList, n, text);
      QAction* item = menu.addAction(QString::fromStdU16String(text));
      item->setCheckable(true);
      item->setChecked(fBrowser->fSearchLanguage == n);
      item->setData(n);
    }
    QAction* chosen = menu.exec(fFilter->mapToGlobal(QPoint(0, fFilter->height())));
    if (chosen == nullptr) return;
    fBrowser->fSearchLanguage = static_cast<int16_t>(chosen->data().toInt());
    fBrowser->ApplyBrowserFilter();
  });
  fBar = new QScrollBar(Qt::Vertical, this);
  fBar->hide();
  fFilter->installEventFilter(this);
  connect(fFilter, &QLineEdit::textChanged, this, [this] {
    if (fBrowser == nullptr) return;
    fBrowser->ApplyBrowserFilter();
    WriteDebugLog("Contents browser filter: " + fFilter->text().toStdString() + " (" +
                  std::to_string(fBrowser != nullptr ? fBrowser->GetRowCount() : 0) + " rows)");
  });
  // The bar's arrows and page areas move by the model's own steps (a page
  // keeps one step of the rows above in view); the thumb by its value.
  connect(fBar, &QAbstractSlider::actionTriggered, this, [this](int action) {
    if (fBrowser == nullptr) return;
    int16_t part = -1;
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub: part = 0; break;
      case QAbstractSlider::SliderSingleStepAdd: part = 1; break;
      case QAbstractSlider::SliderPageStepSub: part = 2; break;
      case QAbstractSlider::SliderPageStepAdd: part = 3; break;
      default: return;
    }
    fBrowser->ScrollBy(fBrowser->GetScrollDelta(part, 0, 0));
    fSettingBar = true;
    fBar->setSliderPosition(fBrowser->fScrollPos / 16);
    fSettingBar = false;
    // Qt sets the value after this: a change then is this move's own.
    fBarActed = fBar->sliderPosition() != fBar->value();
  });
  connect(fBar, &QScrollBar::valueChanged, this, [this](int value) {
    if (fBarActed) {
      // The arrow or page move was made already, to the pixel.
      fBarActed = false;
      return;
    }
    if (fSettingBar || fBrowser == nullptr) return;
    fBrowser->ScrollBy(fBrowser->GetScrollDelta(5, fBrowser->fScrollPos / 16, value));
  });
}

TBrowserStrip::~TBrowserStrip() {
  if (fBrowser != nullptr && fBrowser->fView == fView.get()) fBrowser->fView = nullptr;
}

void TBrowserStrip::Attach(TBrowser* browser) {
  fBrowser = browser;
  fView = std::make_unique<TBrowserView>(browser);
  browser->fView = fView.get();
  fView->SetHeight(height());
  PlaceChildren();
}

bool TBrowserStrip::eventFilter(QObject* watched, QEvent* event) {
  // The window knows its filter field has the keys (its Edit menu works on it).
  if (watched == fFilter && event->type() == QEvent::FocusIn && fBrowser != nullptr)
    SetBrowserFilterFocus(fBrowser->fDocument, kToolBrowserFilterItem);
  // Greek or Hebrew chosen in the field's menu: Latin keys type its letters.
  if (watched == fFilter && event->type() == QEvent::KeyPress && fBrowser != nullptr) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) == 0) {
      std::u16string text = typed.toStdU16String();
      if (fBrowser->ConvertTypedText(text)) {
        fFilter->insert(QString::fromStdU16String(text));
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TBrowserStrip::Detach() {
  if (fBrowser != nullptr && fBrowser->fView == fView.get()) fBrowser->fView = nullptr;
  fBrowser = nullptr;
}

void TBrowserStrip::Place(int left, int top, int h) {
  if (fBrowser == nullptr) return;
  const QRect rect(left, top, fBrowser->fWidth + kGripOutside, std::max(h, 0));
  if (geometry() != rect) setGeometry(rect);
  fView->SetHeight(rect.height());
  PlaceChildren();
  fBrowser->UpdateScrollRange();
  if (!isVisible()) show();
  raise();
  update();
}

void TBrowserStrip::PlaceChildren() {
  if (fView == nullptr) return;
  Rect f, bar;
  fView->GetFilterRect(f);
  fFilter->setGeometry(ToQRect(f));
  fView->GetAreaRect(kBrowserAreaScrollBar, bar);
  fBar->setGeometry(ToQRect(bar));
}

void TBrowserStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fView != nullptr) {
    fView->SetHeight(height());
    PlaceChildren();
  }
}

int32_t TBrowserStrip::ListHeight() {
  if (fView == nullptr) return 0;
  Rect list;
  fView->GetAreaRect(kBrowserAreaList, list);
  return std::max(list.bottom - list.top, 0);
}

void TBrowserStrip::SetScrollBar(int32_t maximum, int32_t value) {
  fSettingBar = true;
  fBar->setRange(0, std::max(maximum, 0));
  fBar->setPageStep(std::max(ListHeight() / 16, 1));
  fBar->setValue(value);
  fSettingBar = false;
  const bool shown = maximum > 0;
  if (fBar->isVisible() != shown) {
    fBar->setVisible(shown);
    PlaceChildren();
  }
}

QFont TBrowserStrip::RowFont(const TBrowserRowFont& spec) const {
  QFont font = this->font();
  font.setPixelSize(std::max(spec.size, 1));
  // The program's own families where installed; else the system's fallback.
  font.setFamilies({QString::fromStdString(spec.family), font.family()});
  return font;
}

int32_t TBrowserStrip::LabelWidth(const std::string& label, int16_t language, bool unicode) {
  if (fMeasure) return fMeasure(label);
  return QFontMetrics(RowFont(GetBrowserRowFont(language))).horizontalAdvance(LabelText(label, unicode));
}

void TBrowserStrip::Rearrange() {
  if (fRearrange) {
    fRearrange();
  } else if (fBrowser != nullptr) {
    resize(fBrowser->fWidth + kGripOutside, height());
  }
  PlaceChildren();
}

std::u16string TBrowserStrip::FilterText() { return fFilter->text().toStdU16String(); }

void TBrowserStrip::ClearFilterText() { fFilter->clear(); }

// ---- painting ----

void TBrowserStrip::DrawRow(QPainter& painter, int32_t row, const Rect& list, bool current) {
  const int32_t top = fBrowser->RowTop(row) + list.top - fBrowser->fScrollPos;
  const int32_t bottom = fBrowser->RowBottom(row) + list.top - fBrowser->fScrollPos;
  if (bottom <= list.top || top >= list.bottom) return;
  const bool active = isActiveWindow();
  if (current) painter.fillRect(QRect(list.left, top, list.right - list.left, bottom - top), QColor(232, 238, 246));
  int32_t runNumber = 0;
  bool whole = false, selected = false;
  std::string label;
  TBrowserDataRec* run = nullptr;
  int32_t article = 0;
  fBrowser->GetRowInfo(row, runNumber, whole, selected, label, run, article);
  if (selected) {
    QColor red(Qt::red);
    if (!whole) red.setAlphaF(0.3);
    painter.fillRect(QRect(0, top + 5, 3, bottom - top), red);
  }
  const int32_t level = fBrowser->DisplayLevel(row);
  const QColor divider = active ? QColor(200, 200, 200) : QColor(220, 220, 220);
  if (level == 0 && row > 1) {
    painter.setPen(divider);
    painter.drawLine(list.left, top, list.right, top);
  }
  for (int32_t i = 1; i <= level; ++i) {
    painter.setPen(QColor(225, 230, 238));
    const int x = 16 + 12 * (i - 1);
    painter.drawLine(x, top, x, bottom);
  }
  const TBrowserRowFont rowFont = fBrowser->SetRowFont(row, article);
  const QFont font = RowFont(rowFont);
  int32_t x = TBrowser::Indent(level);
  if (!fBrowser->fFiltering && fBrowser->RowHasChildren(row)) {
    fView->PlaceTriangle(row);
    const Rect& b = fBrowser->fDetailsIcon->fBounds;
    QPainterPath path;
    if (fBrowser->fDetailsIcon->fExpanded) {
      path.moveTo(b.left + 3, b.top + 5);
      path.lineTo(b.right - 3, b.top + 5);
      path.lineTo((b.left + b.right) / 2.0, b.bottom - 4);
    } else {
      path.moveTo(b.left + 5, b.top + 3);
      path.lineTo(b.right - 4, (b.top + b.bottom) / 2.0);
      path.lineTo(b.left + 5, b.bottom - 3);
    }
    path.closeSubpath();
    painter.fillPath(path, QColor(90, 90, 90));
    x += 20;
  } else {
    x += 6;
  }
  x += 6;
  QFontMetrics metrics(font);
  const int baseline = bottom + (top + metrics.ascent() - bottom) / 2;
  const bool unicode = fBrowser->IsUnicodeTool();
  QString text = LabelText(label, unicode);
  if (unicode && !text.startsWith(QChar(0x200E)) && HasRightToLeft(text)) text.prepend(QChar(0x200E));
  const int room = list.right - x;
  text = metrics.elidedText(text, Qt::ElideRight, std::max(room, 0));
  QColor colour = Qt::black;
  if (fBrowser->fFiltering && !fBrowser->LabelMatchesFilter(label)) colour = Qt::gray;
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(x, baseline, text);
}

void TBrowserStrip::paintEvent(QPaintEvent*) {
  if (fBrowser == nullptr || fView == nullptr) return;
  QPainter painter(this);
  Rect whole, header, list;
  fView->GetAreaRect(kBrowserAreaWhole, whole);
  fView->GetAreaRect(kBrowserAreaHeader, header);
  fView->GetAreaRect(kBrowserAreaList, list);
  painter.fillRect(ToQRect(whole), Qt::white);
  painter.fillRect(ToQRect(header), isActiveWindow() ? QColor(236, 236, 236) : QColor(244, 244, 244));
  painter.save();
  painter.setClipRect(ToQRect(list));
  const int32_t count = fBrowser->GetRowCount();
  if (fBrowser->fFiltering && count == 0) {
    std::u16string message;
    GetListString(kBrowserMessageList, kBrowserNoMatchIndex, message);
    const TBrowserRowFont latin = GetBrowserRowFont(1);
    painter.setFont(RowFont(latin));
    painter.setPen(Qt::gray);
    painter.drawText(list.left + 4, list.top + 4 + latin.size, QString::fromStdU16String(message));
  }
  // Only the rows that overlap the list area are looked at.
  const int32_t y = fBrowser->fScrollPos;
  auto first = std::lower_bound(fBrowser->fRowBounds.begin(), fBrowser->fRowBounds.end(), y,
                                [](const std::pair<int32_t, int32_t>& b, int32_t v) { return b.second <= v; });
  for (int32_t row = static_cast<int32_t>(first - fBrowser->fRowBounds.begin()) + 1; row <= count; ++row) {
    if (fBrowser->RowTop(row) + list.top - y >= list.bottom) break;
    DrawRow(painter, row, list, row == fBrowser->fCurrentRow);
  }
  painter.restore();
  painter.setPen(QColor(190, 190, 190));
  painter.drawLine(whole.right - 1, whole.top, whole.right - 1, whole.bottom);
  const int32_t last = count > 0 ? fBrowser->RowBottom(count) + list.top - y : -1;
  if (last >= whole.top && last < whole.bottom) painter.drawLine(whole.left, last, whole.right - 1, last);
}

// ---- mouse ----

void TBrowserStrip::mousePressEvent(QMouseEvent* event) {
  if (fBrowser == nullptr || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  const Point p = ToPoint(event->position().toPoint());
  const TBrowserKeys keys = KeysOf(event->modifiers());
  fView->MouseDown(p, keys, fTracking);
  if (fTracking == kBrowserClickTracking) {
    bool handled = false;
    fView->Click(keys, handled, p);
  }
  update();
}

void TBrowserStrip::mouseMoveEvent(QMouseEvent* event) {
  if (fBrowser == nullptr) return;
  const Point p = ToPoint(event->position().toPoint());
  if (fTracking == kBrowserWidthTracking || fTracking == kBrowserSelectTracking) {
    fView->MouseTrack(fTracking, p);
    update();
    return;
  }
  const int16_t cursor = fView->AdjustCursor(KeysOf(event->modifiers()), p);
  if (cursor == 208)
    setCursor(Qt::SplitHCursor);
  else if (cursor == 134 || cursor == 203)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
  if (fTracking == 0) fBrowser->AutoWiden(false, p);
}

void TBrowserStrip::mouseReleaseEvent(QMouseEvent* event) {
  if (fBrowser == nullptr) return;
  fView->MouseUp(fTracking, ToPoint(event->position().toPoint()));
  if (fTracking == kBrowserWidthTracking) unsetCursor();
  fTracking = 0;
}

void TBrowserStrip::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // The pointer left: a widened strip narrows back.
  if (fBrowser != nullptr && fTracking == 0) fBrowser->AutoWiden(false, Point{-1000, -1000});
}

void TBrowserStrip::wheelEvent(QWheelEvent* event) {
  if (fBrowser == nullptr) return;
  fBrowser->ScrollBy(-event->angleDelta().y() / 120 * 3 * 16);
  event->accept();
}

void TBrowserStrip::contextMenuEvent(QContextMenuEvent* event) {
  if (fBrowser == nullptr) return;
  const Point p = ToPoint(event->pos());
  bool enabled[kBrowserMenuCount + 1] = {};
  if (!fView->BuildContextMenu(p, enabled)) return;
  QMenu menu(this);
  for (int16_t n = 1; n <= kBrowserMenuCount; ++n) {
    std::u16string text;
    GetListString(kBrowserMenuList, n, text);
    if (text == u"-") {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromStdU16String(text));
    action->setData(n);
    action->setEnabled(enabled[n]);
  }
  QAction* chosen = menu.exec(event->globalPos());
  if (chosen != nullptr && fBrowser != nullptr) fView->DoContextMenuCommand(static_cast<int16_t>(chosen->data().toInt()), p,
                                                    KeysOf(event->modifiers()));
}

// ---- the running program ----

namespace {

// The model of a tool window's browser, freeing its strip with it.
class TShownContentsBrowser : public TBrowser {
 public:
  TShownContentsBrowser(THelpsMainDoc* doc, int16_t width, std::unique_ptr<TBrowserData> data, TBrowserStrip* strip)
      : TBrowser(doc, width, std::move(data), strip), fStrip(strip) {}
  // The strip may be inside one of its own handlers (a context command that
  // reloads the tool): it lets go of the model now and goes later.
  ~TShownContentsBrowser() override {
    fStrip->Detach();
    fStrip->hide();
    fStrip->deleteLater();
  }
  TBrowserStrip* fStrip;
};

QWidget* HostOf(THelpsMainDoc* doc) {
  TQuorvaView* view = doc != nullptr ? doc->GetView() : nullptr;
  TQuorvaWindow* window = view != nullptr ? view->GetWindow() : nullptr;
  auto* native = window != nullptr ? dynamic_cast<TQtNativeWindow*>(window->GetNativeWindow()) : nullptr;
  return native != nullptr ? native->Widget() : nullptr;
}

void PlaceStrip(TObj* object) {
  auto* browser = dynamic_cast<TShownContentsBrowser*>(object);
  if (browser == nullptr || browser->fDocument == nullptr) return;
  TQuorvaView* view = browser->fDocument->GetView();
  if (view == nullptr) return;
  Rect bounds;
  view->GetBounds(bounds);
  int16_t margin = 0;
  browser->fDocument->GetContentTopMargin(margin);
  const int top = browser->fDocument->GetContentTop() + margin - 4;
  browser->fStrip->Place(bounds.left, top, bounds.bottom - 28 - top);
}

TObj* CreateBrowser(THelpsMainDoc* doc, int16_t width) {
  QWidget* host = HostOf(doc);
  if (host == nullptr || doc->fTool == nullptr) return nullptr;
  auto* strip = new TBrowserStrip(host);
  auto* browser = new TShownContentsBrowser(doc, width, std::make_unique<TBrowserData>(doc->fTool), strip);
  strip->Attach(browser);
  strip->fRearrange = [doc] {
    if (TQuorvaView* view = doc->GetView()) {
      view->ArrangeControls();
      view->Invalidate();
    }
  };
  doc->fBrowserWidth = width;
  WriteDebugLog("Contents browser shown for " + doc->fTool->GetModuleName() + " (" +
                std::to_string(browser->GetRowCount()) + " rows)");
  return browser;
}

}  // namespace

void InstallContentsBrowser() {
  gContentsBrowserHooks.create = &CreateBrowser;
  gContentsBrowserHooks.showCurrentArticle = [](TObj* object) {
    if (auto* browser = dynamic_cast<TBrowser*>(object))
      browser->ShowCurrentArticle(false, 0, true, browser->fCurrentArticle);
  };
  gContentsBrowserHooks.reloadForTool = [](TObj* object) {
    if (auto* browser = dynamic_cast<TBrowser*>(object)) browser->ReloadForTool(true);
  };
  gContentsBrowserHooks.arrange = &PlaceStrip;
  gContentsBrowserHooks.syncWithPosition = [](TObj* object) {
    if (auto* browser = dynamic_cast<TBrowser*>(object)) {
      browser->SyncWithPosition(false);
      if (browser->fSurface != nullptr) browser->fSurface->Invalidate();
    }
  };
}
