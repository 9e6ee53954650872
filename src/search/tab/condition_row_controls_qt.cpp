#include "search/tab/condition_row_controls_qt.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSlider>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>

#include "documents/entry/entry_doc.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "foundation/debug_log.h"
#include "framework/documents/item_operations.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/threads.h"
#include "framework/target/application_timers.h"
#include "panes/navigation/goto_doc.h"
#include "platform/text/string_lists.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"
#include "search/tab/condition_row_controls.h"
#include "search/tab/condition_row_services.h"
#include "search/tab/search_doc.h"
#include "search/tab/search_tab_item_info.h"
#include "search/tab/search_tab_items.h"

namespace {

constexpr int kSliderWidth = 80;
constexpr int kControlHeight = 20;
constexpr int16_t kContextTextList = 307;
constexpr int16_t kTocButtonTipList = 8317;

QString ListQString(int16_t list, int16_t index) {
  bool found = false;
  std::string text;
  GetListStringUTF8(list, index, found, text);
  return QString::fromStdString(text);
}

// Entries of a row's menu as actions; chosen(entry, subEntry) gets the
// 1-based positions (subEntry 0 outside a submenu).
void FillMenu(QMenu* menu, const TRowMenu& entries, const std::function<void(int, int)>& chosen) {
  menu->clear();
  int position = 0;
  for (const TRowMenuEntry& entry : entries) {
    ++position;
    if (entry.separator) {
      menu->addSeparator();
      continue;
    }
    const QString text = QString::fromStdString(entry.text);
    if (!entry.submenu.empty()) {
      QMenu* sub = menu->addMenu(text);
      const int outer = position;
      FillMenu(sub, entry.submenu, [chosen, outer](int inner, int) { chosen(outer, inner); });
      continue;
    }
    QAction* action = menu->addAction(text);
    action->setEnabled(entry.enabled);
    action->setCheckable(entry.checked);
    action->setChecked(entry.checked);
    const int at = position;
    QObject::connect(action, &QAction::triggered, menu, [chosen, at] { chosen(at, 0); });
  }
}

QToolButton* MenuButton(QWidget* host, const QString& name, QMenu* menu) {
  auto* button = new QToolButton(host);
  button->setObjectName(name);
  button->setPopupMode(QToolButton::InstantPopup);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setMenu(menu);
  return button;
}

QToolButton* PlainButton(QWidget* host, const QString& name, const QString& text, const QString& tip) {
  auto* button = new QToolButton(host);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(tip);
  return button;
}

int TextWidth(const QWidget* widget, const QString& text, int extra) {
  return widget->fontMetrics().horizontalAdvance(text) + extra;
}

Rect ToRect(const QRect& r) {
  return Rect{static_cast<int16_t>(r.top()), static_cast<int16_t>(r.left()), static_cast<int16_t>(r.bottom() + 1),
              static_cast<int16_t>(r.right() + 1)};
}

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QColor ToQColor(const RGBColor& c) { return QColor(c.red >> 8, c.green >> 8, c.blue >> 8); }

}  // namespace

// The rows' frames, drawn under the controls on the host.
class TRowFramesWidget : public QWidget {
 public:
  explicit TRowFramesWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("conditionRowFrames"));
  }
  TConditionRowFrames fShapes;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const TRowFrameColours colours = RowFrameColours();
    painter.setBrush(ToQColor(colours.fill));
    for (const Rect& r : fShapes.fills) painter.drawRoundedRect(ToQRect(r), kRowFrameRadius, kRowFrameRadius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ToQColor(colours.outline), 1));
    for (const TRowFrame& f : fShapes.rows) {
      const QRect r = ToQRect(f.outline);
      painter.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), kRowFrameRadius, kRowFrameRadius);
      for (int16_t x : f.separators) painter.drawLine(QPointF(x + 0.5, r.top() + 3), QPointF(x + 0.5, r.bottom() - 3));
    }
  }
};

TConditionRowControlsQt::TConditionRowControlsQt(TSearchDoc* doc, QWidget* host, bool firstRowButton)
    : QObject(host), fDoc(doc), fHost(host), fOwnFirstRow(firstRowButton) {
  fFirstRow = PlainButton(host, "addCondition", "+", ListQString(kTabItemTitleList, 12));
  connect(fFirstRow, &QToolButton::clicked, this, [this] { Hit(kAddRowItem, 0); });
  fAdd = PlainButton(host, "addExtraCondition", "+", ListQString(kTabItemTitleList, 13));
  connect(fAdd, &QToolButton::clicked, this, [this] { Hit(kAddRowItem, 0); });
  fSearchTypeMenu = new QMenu(host);
  connect(fSearchTypeMenu, &QMenu::aboutToShow, this, [this] { FillSearchTypeMenu(); });
  fSearchType =
      MenuButton(host, QString::fromStdString(ConditionRowItemName(kSearchTypePopupItem)), fSearchTypeMenu);
  fSearchType->setToolTip(ListQString(kTabItemTitleList, 5));
  fFrames = new TRowFramesWidget(host);
  fOverflowMenu = new QMenu(host);
  connect(fOverflowMenu, &QMenu::aboutToShow, this, [this] { FillOverflowMenu(); });
  fOverflow = MenuButton(host, QString::fromStdString(ConditionRowItemName(kOverflowItem)), fOverflowMenu);
  fOverflow->setText(QStringLiteral("\u00bb"));

  // The contents popover opens from a button of its own before the slider.
  fContents = PlainButton(host, QString::fromStdString(ConditionRowItemName(kTocButtonItem)), QStringLiteral("\u2261"),
                          ListQString(kTocButtonTipList, 12));
  connect(fContents, &QToolButton::clicked, this, [this] { Hit(kTocButtonItem, 0); });
  fContext = new QSlider(Qt::Horizontal, host);
  fContext->setObjectName(QString::fromStdString(ConditionRowItemName(kContextSliderItem)));
  fContext->setRange(1, kContextMaximum);
  fContext->setAccessibleName(ListQString(kTabItemTitleList, 19));
  // Dragging changes the context at once.
  connect(fContext, &QSlider::valueChanged, this, [this](int value) {
    if (fDoc == nullptr || value == fDoc->fContext) return;
    fContext->setToolTip(ListQString(kContextTextList, static_cast<int16_t>(value)));
    Hit(kContextSliderItem, value);
  });
  fHoverPick = new QCheckBox(ListQString(kTabItemTitleList, 28), host);
  fHoverPick->setObjectName(QString::fromStdString(ConditionRowItemName(kHoverPickCheckItem)));
  connect(fHoverPick, &QCheckBox::toggled, this,
          [this](bool on) {
            SetBoolSetting(kSettingEnableHoverPick, on);
            // Its options button follows the box.
            AfterChoice();
          });
  fCompare = new QCheckBox(ListQString(kTabItemTitleList, 22), host);
  fCompare->setObjectName(QString::fromStdString(ConditionRowItemName(kCompareCheckItem)));
  // Comparing needs two panes that can be compared; the panes enable it.
  fCompare->setEnabled(false);
  connect(fCompare, &QCheckBox::toggled, this, [this](bool) {
    if (fDoc == nullptr) return;
    fDoc->ToggleCompare();
    AfterChoice();
  });
  fCompareOptionsMenu = new QMenu(host);
  connect(fCompareOptionsMenu, &QMenu::aboutToShow, this, [this] { FillCompareOptionsMenu(); });
  fCompareOptions = MenuButton(host, QStringLiteral("compareTextOptionsBtn"), fCompareOptionsMenu);
  fCompareOptions->setText(QStringLiteral("\u2261"));
  // The hover-pick options open the preferences at their page.
  fHoverPickOptions = PlainButton(host, QStringLiteral("hoverPickOptionsBtn"), QStringLiteral("\u2026"), QString());
  connect(fHoverPickOptions, &QToolButton::clicked, this, [this] {
    if (fDoc != nullptr) fDoc->DoItemHit(kPaneDocHoverPickOptionsItem, QuorvaEvent{});
  });
  fAllHorizontal = PlainButton(host, QStringLiteral("allHorizontalBtn"), QStringLiteral("\u2261"),
                               ListQString(kEntryStringList, 8));
  connect(fAllHorizontal, &QToolButton::clicked, this, [this] {
    if (fDoc == nullptr) return;
    fDoc->ToggleAllHorizontal();
    AfterChoice();
  });
  Refresh();
}

TConditionRowControlsQt::~TConditionRowControlsQt() {
  // The controls sit on the host, which may stay for the window's other tabs.
  for (QWidget* w : AllControls()) delete w;
  for (TRowControls& c : fRows) {
    delete c.kindMenu.data();
    delete c.choiceMenu.data();
  }
  delete fOverflowMenu;
  delete fSearchTypeMenu;
  delete fCompareOptionsMenu;
}

std::vector<QWidget*> TConditionRowControlsQt::AllControls() const {
  std::vector<QWidget*> all = {fFirstRow,  fAdd,        fOverflow,       fContents,         fContext,      fCompare,
                               fHoverPick, fSearchType, fCompareOptions, fHoverPickOptions, fAllHorizontal};
  if (!fFrames.isNull()) all.push_back(fFrames.data());
  for (const TRowControls& c : fRows)
    for (QWidget* w : {static_cast<QWidget*>(c.close.data()), static_cast<QWidget*>(c.kind.data()),
                       static_cast<QWidget*>(c.label.data()), static_cast<QWidget*>(c.choice.data())})
      if (w != nullptr) all.push_back(w);
  return all;
}

void TConditionRowControlsQt::SetShownTest(std::function<bool()> shown) {
  fShownTest = std::move(shown);
  fHost->installEventFilter(this);
  fTabShown = !fShownTest || fShownTest();
  ApplyShown();
}

bool TConditionRowControlsQt::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fHost && event->type() == QEvent::Paint && fShownTest) {
    const bool shown = fShownTest();
    if (shown != fTabShown) {
      fTabShown = shown;
      // Shown again: placed as the tab's rows now are.
      if (shown && !fEntry.isNull())
        Arrange(fEntry, fRightLimit);
      else
        ApplyShown();
    }
  }
  return QObject::eventFilter(watched, event);
}

void TConditionRowControlsQt::ApplyShown() {
  if (fTabShown) return;
  for (QWidget* w : AllControls()) w->hide();
}

QToolButton* TConditionRowControlsQt::CloseButton(int row) const {
  return row >= 1 && row <= RowCount() ? fRows[static_cast<size_t>(row - 1)].close.data() : nullptr;
}
QToolButton* TConditionRowControlsQt::KindButton(int row) const {
  return row >= 1 && row <= RowCount() ? fRows[static_cast<size_t>(row - 1)].kind.data() : nullptr;
}
QLabel* TConditionRowControlsQt::Label(int row) const {
  return row >= 1 && row <= RowCount() ? fRows[static_cast<size_t>(row - 1)].label.data() : nullptr;
}
QToolButton* TConditionRowControlsQt::ChoiceButton(int row) const {
  return row >= 1 && row <= RowCount() ? fRows[static_cast<size_t>(row - 1)].choice.data() : nullptr;
}
QMenu* TConditionRowControlsQt::KindMenu(int row) const {
  return row >= 1 && row <= RowCount() ? fRows[static_cast<size_t>(row - 1)].kindMenu.data() : nullptr;
}
QMenu* TConditionRowControlsQt::ChoiceMenu(int row) const {
  return row >= 1 && row <= RowCount() ? fRows[static_cast<size_t>(row - 1)].choiceMenu.data() : nullptr;
}

void TConditionRowControlsQt::MakeRow() {
  const int row = RowCount() + 1;
  TRowControls c;
  c.close = PlainButton(fHost, QString::fromStdString(ConditionRowItemName(static_cast<int16_t>(kRowCloseItem + row))),
                        QStringLiteral("\u00d7"), ListQString(kTabItemTitleList, 27));
  connect(c.close, &QToolButton::clicked, this, [this, row] { Hit(static_cast<int16_t>(kRowCloseItem + row), 0); });
  c.kindMenu = new QMenu(fHost);
  connect(c.kindMenu, &QMenu::aboutToShow, this, [this, row] { FillKindMenu(row); });
  c.kind = MenuButton(fHost, QString::fromStdString(ConditionRowItemName(static_cast<int16_t>(kRowKindItem + row))),
                      c.kindMenu);
  c.label = new QLabel(fHost);
  c.choiceMenu = new QMenu(fHost);
  connect(c.choiceMenu, &QMenu::aboutToShow, this, [this, row] { FillChoiceMenu(row); });
  c.choice = MenuButton(
      fHost, QString::fromStdString(ConditionRowItemName(static_cast<int16_t>(kRowChoiceItem + row))), c.choiceMenu);
  fRows.push_back(c);
}

void TConditionRowControlsQt::DropLastRow() {
  TRowControls& c = fRows.back();
  // A menu may be the one whose entry removed the row: it goes after the event.
  for (QObject* o : {static_cast<QObject*>(c.close.data()), static_cast<QObject*>(c.kind.data()),
                     static_cast<QObject*>(c.label.data()), static_cast<QObject*>(c.choice.data()),
                     static_cast<QObject*>(c.kindMenu.data()), static_cast<QObject*>(c.choiceMenu.data())}) {
    if (auto* w = qobject_cast<QWidget*>(o)) w->hide();
    if (o != nullptr) o->deleteLater();
  }
  fRows.pop_back();
}

void TConditionRowControlsQt::FillKindMenu(int row) {
  QMenu* menu = KindMenu(row);
  if (menu == nullptr || fDoc == nullptr) return;
  FillMenu(menu, ConditionKindMenu(*fDoc, row),
           [this, row](int entry, int) { Hit(static_cast<int16_t>(kRowKindItem + row), entry); });
}

void TConditionRowControlsQt::FillChoiceMenu(int row) {
  QMenu* menu = ChoiceMenu(row);
  if (menu == nullptr || fDoc == nullptr || row > fDoc->fRows.Count()) return;
  const TConditionRow& r = fDoc->fRows.Row(row);
  FillMenu(menu, ConditionChoiceMenu(*fDoc, r.kind, r.choice),
           [this, row](int entry, int) { Hit(static_cast<int16_t>(kRowChoiceItem + row), entry); });
}

void TConditionRowControlsQt::FillOverflowMenu() {
  if (fDoc == nullptr) return;
  FillMenu(fOverflowMenu, ConditionOverflowMenu(*fDoc), [this](int offset, int entry) {
    if (entry >= 1) Hit(kOverflowItem, offset * kOverflowRowStep + entry);
  });
}

void TConditionRowControlsQt::FillSearchTypeMenu() {
  if (fDoc == nullptr) return;
  FillMenu(fSearchTypeMenu, ::SearchTypeMenu(*fDoc), [this](int entry, int) { Hit(kSearchTypePopupItem, entry); });
}

void TConditionRowControlsQt::FillCompareOptionsMenu() {
  if (fDoc == nullptr) return;
  // The word kinds, then the display kinds, each with the current one checked.
  const int64_t word = GetIntSetting(kSettingDiffWordType);
  const int64_t display = GetIntSetting(kSettingDiffDisplayType);
  TRowMenu entries;
  for (int16_t n = 1; n <= 3; ++n) entries.push_back(RowMenuItem(RowListText(9540, n), true, n == (word <= 0 ? 1 : word)));
  entries.push_back(RowMenuSeparator());
  for (int16_t n = 1; n <= 2; ++n)
    entries.push_back(RowMenuItem(RowListText(9545, n), true, n == (display <= 0 ? 2 : display)));
  FillMenu(fCompareOptionsMenu, entries, [this](int entry, int) {
    if (fDoc == nullptr) return;
    fDoc->ChooseCompareOption(entry);
    AfterChoice();
  });
}

void TConditionRowControlsQt::Hit(int16_t item, int value) {
  if (fDoc == nullptr) return;
  HandleSearchTabItem(*fDoc, item, value);
  AfterChoice();
}

void TConditionRowControlsQt::AfterChoice() {
  Refresh();
  emit TabChanged();
}

void TConditionRowControlsQt::Refresh() {
  if (fDoc == nullptr) return;
  const int count = fDoc->fRows.Count();
  while (RowCount() > count) DropLastRow();
  while (RowCount() < count) MakeRow();
  for (int row = 1; row <= count; ++row) {
    const TConditionRow& r = fDoc->fRows.Row(row);
    TRowControls& c = fRows[static_cast<size_t>(row - 1)];
    c.kind->setText(ListQString(kRowKindList, r.kind));
    c.label->setText(QString::fromStdString(ConditionRowLabel(r.kind)));
    const TRowMenu choices = ConditionChoiceMenu(*fDoc, r.kind, r.choice);
    const auto at = static_cast<size_t>(r.choice - 1);
    c.choice->setText(at < choices.size() ? QString::fromStdString(choices[at].text) : QString());
  }
  {
    const TRowMenu types = ::SearchTypeMenu(*fDoc);
    QString caption;
    for (const TRowMenuEntry& e : types)
      if (e.checked) caption = QString::fromStdString(e.text);
    fSearchType->setText(caption);
  }
  {
    const QSignalBlocker quiet(fContext);
    fContext->setValue(fDoc->fContext);
    fContext->setToolTip(ListQString(kContextTextList, fDoc->fContext));
  }
  {
    const QSignalBlocker quiet(fHoverPick);
    fHoverPick->setChecked(GetBoolSetting(kSettingEnableHoverPick));
  }
  {
    const QSignalBlocker quiet(fCompare);
    fCompare->setEnabled(fDoc->CompareAllowed());
    fCompare->setChecked(fDoc->fCompareOn);
  }
  if (!fEntry.isNull()) Arrange(fEntry, fRightLimit);
}

void TConditionRowControlsQt::Arrange(const QRect& entry, int rightLimit) {
  fEntry = entry;
  fRightLimit = rightLimit;
  if (fDoc == nullptr) return;
  std::vector<TRowItemWidths> widths;
  for (const TRowControls& c : fRows)
    widths.push_back({static_cast<int16_t>(TextWidth(c.kind, c.kind->text(), 24)),
                      static_cast<int16_t>(TextWidth(c.label, c.label->text(), 2)),
                      static_cast<int16_t>(TextWidth(c.choice, c.choice->text(), 24))});
  const TConditionRowLayout layout =
      ArrangeConditionRowItems(widths, ToRect(entry), static_cast<int16_t>(rightLimit), fDoc->fRows.AddButtonShown());
  fDoc->fShownConditionRows = layout.shownInFull;
  for (size_t n = 0; n < fRows.size(); ++n) {
    const TRowItemPlaces& p = layout.rows[n];
    TRowControls& c = fRows[n];
    c.close->setGeometry(ToQRect(p.close));
    c.kind->setGeometry(ToQRect(p.kind));
    c.label->setGeometry(ToQRect(p.label));
    c.choice->setGeometry(ToQRect(p.choice));
    for (QWidget* w : {static_cast<QWidget*>(c.close), static_cast<QWidget*>(c.kind),
                       static_cast<QWidget*>(c.label), static_cast<QWidget*>(c.choice)})
      w->setVisible(p.shown);
  }
  if (!fFrames.isNull()) {
    // The entry's own add button (the first row's) joins the rows' frames.
    const Rect entryAdd =
        fOwnFirstRow ? Rect{} : ToRect(QRect(rightLimit, entry.top(), kControlHeight, kControlHeight));
    fFrames->fShapes = ConditionRowFrames(layout, entryAdd);
    fFrames->setGeometry(fHost->rect());
    fFrames->lower();
    fFrames->setVisible(!fRows.empty());
    fFrames->update();
  }
  fOverflow->setGeometry(ToQRect(layout.overflow));
  fOverflow->setVisible(layout.overflowShown);
  fAdd->setGeometry(ToQRect(layout.addButton));
  fAdd->setVisible(layout.addShown);
  // The first row is added from the entry's right; later ones from the row line.
  fFirstRow->setGeometry(rightLimit, entry.top(), kControlHeight, kControlHeight);
  fFirstRow->setVisible(fOwnFirstRow && fRows.empty());
  // The search type beside the entry's own buttons, for texts with words to search.
  const int typeWidth = TextWidth(fSearchType, fSearchType->text(), 24);
  const QRect anchor = fTypeAnchor.isEmpty() ? QRect(rightLimit, entry.top(), kControlHeight, kControlHeight)
                                              : fTypeAnchor;
  fSearchType->setGeometry(anchor.right() + 1, anchor.center().y() - kControlHeight / 2, typeWidth, kControlHeight);
  const bool typeShown = TSearchDoc::IsWordSearchable(fDoc->MainText());
  fSearchType->setVisible(typeShown);
  fSearchTypePlaced = typeShown;

  // The line under the rows: the context slider at the left, the check
  // boxes at the right, hidden where they would run into the slider.
  const int line = fRows.empty() ? entry.bottom() + 8 : layout.rows.front().close.bottom + 6;
  fContents->setGeometry(entry.left(), line, 20, kControlHeight);
  fContents->show();
  fContext->setGeometry(entry.left() + 24, line, kSliderWidth, kControlHeight);
  fContext->show();
  int sliderRight = fContext->geometry().right() + 1;
  const int edge = fRightEdge > 0 ? std::min(fRightEdge, fHost->width()) : fHost->width();
  // No room beside the entry: the search type goes after the slider.
  if (typeShown && fSearchType->geometry().right() >= edge) {
    fSearchType->move(sliderRight + 8, line);
    sliderRight = fSearchType->geometry().right() + 1;
  }
  ArrangeCheckStrip(line, sliderRight);
  ApplyShown();
}

void TConditionRowControlsQt::ArrangeCheckStrip(int line, int sliderRight) {
  int edge = fRightEdge > 0 ? std::min(fRightEdge, fHost->width()) : fHost->width();
  // The all-horizontal button must still fit left of the add-pane popup,
  // clear of the slider's line; else the popup gives up its place.
  fAddPaneFits = fStripRight > 0 && fStripRight - 4 - kControlHeight >= sliderRight + 4;
  if (fAddPaneFits) edge = std::min(edge, fStripRight);
  TCheckStripInput in;
  in.top = static_cast<int16_t>(line);
  in.rightEdge = static_cast<int16_t>(edge);
  in.sliderRight = static_cast<int16_t>(sliderRight);
  const auto size = [](int width) { return Point{static_cast<int16_t>(kControlHeight), static_cast<int16_t>(width)}; };
  in.allHorizontal = size(kControlHeight);
  in.compareCheck = size(TextWidth(fCompare, fCompare->text(), 24));
  in.compareOptions = size(30);
  in.hoverPickCheck = size(TextWidth(fHoverPick, fHoverPick->text(), 24));
  in.hoverPickOptions = size(16);
  in.compareChecked = fCompare->isChecked();
  in.compareEnabled = fCompare->isEnabled();
  in.hoverPickChecked = fHoverPick->isChecked();
  in.slideShow = gSlideShowRunning;
  const TCheckStripLayout strip = ::ArrangeCheckStrip(in);
  fAllHorizontal->setGeometry(ToQRect(strip.allHorizontal));
  fAllHorizontal->show();
  fHoverPickOptions->setGeometry(ToQRect(strip.hoverPickOptions));
  fHoverPickOptions->setVisible(strip.hoverPickOptionsShown);
  fHoverPick->setGeometry(ToQRect(strip.hoverPickCheck));
  fHoverPick->setVisible(strip.hoverPickCheckShown);
  fCompareOptions->setGeometry(ToQRect(strip.compareOptions));
  fCompareOptions->setVisible(strip.compareOptionsShown);
  fCompare->setGeometry(ToQRect(strip.compareCheck));
  fCompare->setVisible(strip.compareCheckShown);
}

// ---- the tabs of the program's windows ----------------------------------------------------

namespace {

std::map<TSearchDoc*, QPointer<TConditionRowControlsQt>>& Controls() {
  static std::map<TSearchDoc*, QPointer<TConditionRowControlsQt>> controls;
  return controls;
}

// The toolkit widget of the tab's window.
QWidget* HostWidgetOfDoc(TSearchDoc* doc) {
  TQuorvaView* view = doc->GetView();
  if (view == nullptr) return nullptr;
  for (TQuorvaView* v = view; v != nullptr; v = v->GetParent())
    if (auto* native = dynamic_cast<TQtNativeWindow*>(v->GetWindowHandle()); native != nullptr && native->Widget())
      return native->Widget();
  TQuorvaWindow* window = view->GetWindow();
  auto* native = window != nullptr ? dynamic_cast<TQtNativeWindow*>(window->GetNativeWindow()) : nullptr;
  return native != nullptr ? native->Widget() : nullptr;
}

// A point of the tab's view in the host's coordinates. A view without a
// toolkit window of its own already measures in its window's coordinates.
QPoint ToHost(TQuorvaView* view, QWidget* host, Point p) {
  if (!view->HasWindow()) {
    TQuorvaWindow* window = view->GetWindow();
    auto* native = window != nullptr ? dynamic_cast<TQtNativeWindow*>(window->GetNativeWindow()) : nullptr;
    QWidget* widget = native != nullptr ? native->Widget() : nullptr;
    if (widget == nullptr || widget == host) return QPoint(p.h, p.v);
    return host->mapFromGlobal(widget->mapToGlobal(QPoint(p.h, p.v)));
  }
  view->LocalToGlobal(p);
  return host->mapFromGlobal(QPoint(p.h, p.v));
}

// The view's rectangle where its items are placed: a view with a toolkit
// window of its own counts from its top-left; one without measures in its
// window's coordinates, where its bounds already are. Taking the local
// bounds there would end a tab in a zone right of another at that zone's
// width instead of at its own right edge.
Rect ItemAreaOf(TQuorvaView* view) {
  Rect r;
  if (view->HasWindow())
    view->GetLocalBounds(r);
  else
    view->GetBounds(r);
  return r;
}

// The go-to bar's verse label goes right of the context slider, which the
// item layout cannot place beside (it has no item control).
void PlaceVerseLabel(TSearchDoc* doc, QWidget* host, const TConditionRowControlsQt& controls) {
  TQuorvaView* view = doc->GetView();
  QSlider* slider = controls.ContextSlider();
  if (view == nullptr || slider == nullptr || FindItemControl(view, kGoToVerseLabelItem) == nullptr) return;
  Rect label;
  GetItemLocalBounds(view, kGoToVerseLabelItem, label);
  const QPoint origin = ToHost(view, host, Point{0, 0});
  QRect beside = slider->geometry();
  // In a narrow tab the search type follows the slider on its line.
  if (QToolButton* type = controls.SearchTypeButton();
      type != nullptr && controls.SearchTypePlaced() && type->y() == beside.y() && type->x() > beside.x())
    beside = beside.united(type->geometry());
  const QRect s = beside.translated(-origin);
  const Rect sliderRect{static_cast<int16_t>(s.top()), static_cast<int16_t>(s.left()),
                        static_cast<int16_t>(s.bottom() + 1), static_cast<int16_t>(s.right() + 1)};
  // The label ends before the compare box's place, shown or not: a box
  // hidden for want of room leaves none for the label either, and the
  // hover-pick box right of it may still be shown.
  int limit = ItemAreaOf(view).right;
  if (QCheckBox* compare = controls.CompareCheck(); compare != nullptr)
    limit = std::min(limit, compare->x() - origin.x());
  bool shown = true;
  const Rect placed = VerseLabelBesideSlider(sliderRect, label, static_cast<int16_t>(limit), shown);
  SetItemFrame(view, kGoToVerseLabelItem, placed);
  ShowItem(view, kGoToVerseLabelItem, shown);
}

// Where the check-box strip ends in the host: the all-horizontal button
// stands 6 left of the add-pane popup, and the strip keeps 4 of its own.
// 0 without a shown popup of some width.
int AddPaneLeftEdge(TQuorvaView* view, QWidget* host, bool hiddenToo = false) {
  if (view == nullptr || FindItemControl(view, kPaneDocAddPaneItem) == nullptr ||
      (!hiddenToo && IsItemHiddenView(view, kPaneDocAddPaneItem)))
    return 0;
  Rect add;
  GetItemBounds(view, kPaneDocAddPaneItem, add);
  if (add.right <= add.left) return 0;
  return ToHost(view, host, Point{add.top, add.left}).x() - 2;
}

// Where the controls of the slider's line stand in the host, or "hidden",
// for the debug log: a tab beside another must keep them inside its own
// left and right edges.
std::string RowLineText(TSearchDoc* doc, QWidget* host, const TConditionRowControlsQt& controls) {
  auto place = [host](const QWidget* w) -> std::string {
    if (w == nullptr || !w->isVisibleTo(host)) return "hidden";
    const QRect r = w->geometry();
    return std::to_string(r.left()) + "-" + std::to_string(r.right() + 1);
  };
  TQuorvaView* view = doc->GetView();
  const Rect area = ItemAreaOf(view);
  const int left = ToHost(view, host, Point{area.top, area.left}).x();
  const int right = ToHost(view, host, Point{area.top, area.right}).x();
  std::string addPane = "hidden";
  if (AddPaneLeftEdge(view, host) > 0) {
    Rect r;
    GetItemBounds(view, kPaneDocAddPaneItem, r);
    const QPoint a = ToHost(view, host, Point{r.top, r.left});
    const QPoint b = ToHost(view, host, Point{r.bottom, r.right});
    addPane = std::to_string(a.x()) + "-" + std::to_string(b.x()) + " at " + std::to_string(a.y()) + "-" +
              std::to_string(b.y());
  }
  std::string label = "hidden";
  if (FindItemControl(view, kGoToVerseLabelItem) != nullptr && !IsItemHiddenView(view, kGoToVerseLabelItem)) {
    Rect r;
    GetItemBounds(view, kGoToVerseLabelItem, r);
    label = std::to_string(ToHost(view, host, Point{r.top, r.left}).x()) + "-" +
            std::to_string(ToHost(view, host, Point{r.top, r.right}).x());
  }
  const QPoint screen = host->mapToGlobal(QPoint(0, 0));
  const QRect line = controls.ContextSlider() != nullptr ? controls.ContextSlider()->geometry() : QRect();
  return "host on screen at " + std::to_string(screen.x()) + "," + std::to_string(screen.y()) + ", line " +
         std::to_string(line.top()) + "-" + std::to_string(line.bottom() + 1) + ", tab " + std::to_string(left) +
         "-" + std::to_string(right) + ", slider " +
         place(controls.ContextSlider()) + ", verse label " + label + ", compare " + place(controls.CompareCheck()) +
         ", hover pick " + place(controls.HoverPickCheck()) + ", all horizontal " +
         place(controls.AllHorizontalButton()) + ", add pane " + addPane;
}

void TabRowsChanged(TSearchDoc* doc) {
  QWidget* host = HostWidgetOfDoc(doc);
  if (host == nullptr) return;
  QPointer<TConditionRowControlsQt>& held = Controls()[doc];
  if (held.isNull()) {
    WriteDebugLog("Condition rows: controls made for " + doc->fWindowName);
    // The entry's own add-condition item, when it has one, adds the first row.
    const bool entryAdds = FindItemControl(doc->GetView(), kEntryAddConditionItem) != nullptr;
    held = new TConditionRowControlsQt(doc, host, !entryAdds);
    QObject::connect(held.data(), &TConditionRowControlsQt::TabChanged, host, [doc] {
      if (TQuorvaView* view = doc->GetView()) view->Invalidate();
    });
    // Only the tab its window shows has its controls shown: the front tab
    // of a zone that is not hidden by another one shown alone.
    held->SetShownTest([doc] {
      TZone* zone = GetDocumentZone(doc);
      TDocument* front = nullptr;
      return zone == nullptr || (!zone->IsHidden() && GetZoneFrontDocument(zone, front) && front == doc);
    });
  }
  // The entry in the window's coordinates.
  Rect entry;
  doc->GetEntryRect(entry);
  const QPoint a = ToHost(doc->GetView(), host, Point{entry.top, entry.left});
  const QPoint b = ToHost(doc->GetView(), host, Point{entry.bottom, entry.right});
  const QRect rect(a, QPoint(b.x() - 1, b.y() - 1));
  // The search type follows the entry's history button, taken in the
  // entry's coordinates: a tab in a zone right of another starts past the
  // window's left edge.
  Rect history;
  GetItemBounds(doc->GetView(), kEntryHistoryItem, history);
  if (history.right > history.left && history.bottom > history.top) {
    const QPoint c = ToHost(doc->GetView(), host, Point{history.top, history.left});
    const QPoint d = ToHost(doc->GetView(), host, Point{history.bottom, history.right});
    held->SetSearchTypeAnchor(QRect(c, QPoint(d.x() - 1, d.y() - 1)));
  }
  // The tab's right edge: a zone beside it takes the rest of the window.
  // Mapped like the entry: a view without a window of its own measures in its
  // window's coordinates, and LocalToGlobal would put the edge past a zone
  // beside the tab.
  const Rect bounds = ItemAreaOf(doc->GetView());
  held->SetRightEdge(ToHost(doc->GetView(), host, Point{bounds.top, bounds.right}).x());
  // Taken hidden or not: a tab grown wide again shows its popup again.
  held->SetStripRightEdge(AddPaneLeftEdge(doc->GetView(), host, true));
  held->Refresh();
  held->Arrange(rect, rect.right() + 4);
  if (FindItemControl(doc->GetView(), kPaneDocAddPaneItem) != nullptr)
    ShowItem(doc->GetView(), kPaneDocAddPaneItem, held->AddPaneFits());
  // The all-horizontal button of the slider's line stands in for the item's.
  if (FindItemControl(doc->GetView(), kPaneDocAllHorizontalItem) != nullptr)
    ShowItem(doc->GetView(), kPaneDocAllHorizontalItem, false);
  PlaceVerseLabel(doc, host, *held);
  WriteDebugLog("Condition rows: " + std::to_string(doc->fRows.Count()) + " rows under the entry at " +
                std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
                std::to_string(rect.height()) + " in a host of " + std::to_string(host->width()) + "; " +
                RowLineText(doc, host, *held));
}

// The rows shown again from the tab's values: the controls that exist
// follow them. Tabs searched on a worker have no controls to touch.
void TabRowsShown(TSearchDoc* doc) {
  if (!IsMainThread()) return;
  TConditionRowControlsQt* controls = ConditionRowControlsOf(doc);
  if (controls == nullptr) return;
  controls->Refresh();
  if (TQuorvaView* view = doc->GetView()) view->Invalidate();
}

// Rows were added from the tab's values: placed again as after a row added
// by hand.
void TabRowsAdded(TSearchDoc* doc) {
  if (IsMainThread()) TabRowsChanged(doc);
}

void TabCountsChanged(TSearchDoc* doc) {
  auto it = Controls().find(doc);
  if (it == Controls().end() || it->second.isNull()) return;
  if (QWidget* host = HostWidgetOfDoc(doc)) PlaceVerseLabel(doc, host, *it->second);
}

void TabClosed(TSearchDoc* doc) {
  auto it = Controls().find(doc);
  if (it == Controls().end()) return;
  if (!it->second.isNull()) {
    it->second->Detach();
    it->second->deleteLater();
  }
  Controls().erase(it);
}

}  // namespace

void InstallConditionRowControlsQt() {
  gConditionRowHooks.rowsChanged = &TabRowsChanged;
  gConditionRowHooks.tabClosed = &TabClosed;
  gConditionRowHooks.countsChanged = &TabCountsChanged;
  gConditionRowViewHooks.rowsShown = &TabRowsShown;
  gConditionRowViewHooks.relayout = &TabRowsAdded;
}

void RemoveConditionRowControlsQt() {
  gConditionRowHooks.rowsChanged = nullptr;
  gConditionRowHooks.tabClosed = nullptr;
  gConditionRowHooks.countsChanged = nullptr;
  gConditionRowViewHooks = TConditionRowViewHooks();
  for (auto& [doc, held] : Controls())
    if (!held.isNull()) held->Detach();
  Controls().clear();
}

TConditionRowControlsQt* ConditionRowControlsOf(TSearchDoc* doc) {
  auto it = Controls().find(doc);
  return it == Controls().end() ? nullptr : it->second.data();
}

QWidget* TConditionRowControlsQt::FramesLayer() const { return fFrames.data(); }
