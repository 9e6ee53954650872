#include "framework/target/toolbar_qt.h"

#include <QApplication>
#include <algorithm>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include "framework/documents/window.h"
#include "framework/target/search_all_qt.h"
#include "framework/target/toolbar.h"
#include "platform/images/icon_cache.h"
#include "platform/images/icon_cache_qt.h"
#include "platform/text/string_lists.h"
#include "platform/windows/window_qt.h"

namespace {

constexpr int kPaddingH = 5;
constexpr int kPaddingV = 4;
constexpr int kSeparatorWidth = 8;
constexpr int kIconSize = 30;
constexpr int kBoxRightMargin = 4;
constexpr int kBoxMinGap = 2;
constexpr int16_t kPictureKind = 22;
constexpr int16_t kCustomizeTitleList = 9160;

QWidget* ToolbarOwnerWidget(TToolbarObj* toolbar) {
  TWindow* owner = toolbar->Owner();
  auto* native = owner != nullptr ? static_cast<TQtNativeWindow*>(owner->GetNativeWindow()) : nullptr;
  return native != nullptr ? native->Widget() : nullptr;
}

QIcon ButtonIcon(int32_t image) {
  const std::vector<int16_t> pictures = ToolbarPictureNumbers();
  if (gIconCache == nullptr || image < 0 || image >= static_cast<int32_t>(pictures.size())) return {};
  const QIcon* icon = QtIconOf(GetIconHandle(gIconCache, pictures[image], kPictureKind, true, 96));
  return icon != nullptr ? *icon : QIcon();
}

class TQtToolbarPeer final : public TToolbarPeer {
 public:
  explicit TQtToolbarPeer(TToolbarObj* toolbar) {
    QWidget* parent = ToolbarOwnerWidget(toolbar);
    fWidget = new TQtToolbarWidget(toolbar, parent);
    if (parent != nullptr) {
      fWidget->setGeometry(0, 0, parent->width(), fWidget->StripHeight());
      parent->installEventFilter(fWidget);
    }
    fWidget->show();
  }
  ~TQtToolbarPeer() override { delete fWidget.data(); }

  void Rebuild() override {
    if (fWidget) fWidget->Rebuild();
  }
  void SetButtonChecked(int32_t index, bool checked) override {
    if (!fWidget) return;
    if (auto* button = qobject_cast<QToolButton*>(fWidget->ItemWidget(index))) button->setChecked(checked);
  }
  void SetButtonEnabled(int32_t index, bool enabled) override {
    if (!fWidget) return;
    if (auto* button = qobject_cast<QToolButton*>(fWidget->ItemWidget(index))) button->setEnabled(enabled);
  }
  bool IsShown() const override { return fWidget && !fWidget->isHidden(); }
  void SetShown(bool shown) override {
    if (fWidget) fWidget->setVisible(shown);
  }
  int16_t Height() const override { return fWidget ? static_cast<int16_t>(fWidget->StripHeight()) : 0; }
  void Invalidate() override {
    if (fWidget) fWidget->update();
  }
  bool GlobalButtonRect(int32_t index, Rect& r) const override {
    QWidget* item = fWidget ? fWidget->ItemWidget(index) : nullptr;
    if (item == nullptr) return false;
    // A button without room drops its menu from the overflow button.
    if (item->isHidden()) item = fWidget->OverflowButton();
    const QPoint topLeft = item->mapToGlobal(QPoint(0, 0));
    r = Rect{static_cast<int16_t>(topLeft.y()), static_cast<int16_t>(topLeft.x()),
             static_cast<int16_t>(topLeft.y() + item->height()),
             static_cast<int16_t>(topLeft.x() + item->width())};
    return true;
  }
  void PlaceSearchAllBox() override {
    if (fWidget) fWidget->Relayout();
  }
  void UpdateSearchAllField() override {
    if (fWidget) fWidget->SearchAllBox()->UpdateSearchAllField();
  }
  bool SearchFieldHasFocus() const override {
    return fWidget && fWidget->SearchAllBox()->Edit()->hasFocus();
  }

  QPointer<TQtToolbarWidget> fWidget;
};

TToolbarPeer* MakeQtToolbarPeer(TToolbarObj* toolbar) { return new TQtToolbarPeer(toolbar); }

std::u16string ListText(int16_t list, int16_t index) {
  std::u16string text;
  GetLocalizedListString(kStringsControls, list, index, text);
  return text;
}

// The customisation dialog: the available buttons and the row, with buttons
// to add, remove, move and reset. It is not modal to the program's loop: the
// toolbar's customisation ends when it closes.
void OpenCustomizeDialog(TToolbarObj* toolbar) {
  auto* dialog = new QDialog(ToolbarOwnerWidget(toolbar));
  dialog->setObjectName("customizeToolbar");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QString::fromStdU16String(ListText(kCustomizeTitleList, 3)));
  auto* available = new QListWidget(dialog);
  available->setObjectName("available");
  auto* row = new QListWidget(dialog);
  row->setObjectName("row");
  auto addItem = [](QListWidget* list, const std::u16string& text, int32_t data) {
    auto* item = new QListWidgetItem(QString::fromStdU16String(text), list);
    item->setData(Qt::UserRole, data);
  };
  const std::u16string separatorName = ListText(kCustomizeTitleList, 4);
  addItem(available, separatorName, -1);
  for (int32_t n = 1; n <= kToolbarDescriptorCount; ++n) {
    addItem(available, ListText(kToolbarLabelList, ToolbarButtonInfo(n)->fLabel), n);
  }
  auto fillRow = [toolbar, row, addItem, separatorName](int32_t select) {
    row->clear();
    for (int32_t i = 0; i < toolbar->Layout().Count(); ++i) {
      const TToolbarButton& b = toolbar->Layout().Button(i);
      const TToolbarButtonInfo* info = ToolbarButtonInfo(b.fData);
      addItem(row, b.IsSeparator() || info == nullptr ? separatorName : ListText(kToolbarLabelList, info->fLabel),
              b.IsSeparator() ? -1 : b.fData);
    }
    row->setCurrentRow(select);
  };
  auto* add = new QPushButton(QString::fromStdU16String(ListText(kCustomizeTitleList, 5)), dialog);
  auto* remove = new QPushButton(QString::fromStdU16String(ListText(kCustomizeTitleList, 6)), dialog);
  auto* up = new QPushButton(QString::fromStdU16String(ListText(kCustomizeTitleList, 7)), dialog);
  auto* down = new QPushButton(QString::fromStdU16String(ListText(kCustomizeTitleList, 8)), dialog);
  auto* reset = new QPushButton(QString::fromStdU16String(ListText(kCustomizeTitleList, 9)), dialog);
  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  add->setObjectName("add");
  remove->setObjectName("remove");
  up->setObjectName("up");
  down->setObjectName("down");
  reset->setObjectName("reset");
  auto* grid = new QGridLayout(dialog);
  grid->addWidget(available, 0, 0, 6, 1);
  grid->addWidget(add, 0, 1);
  grid->addWidget(remove, 1, 1);
  grid->addWidget(up, 2, 1);
  grid->addWidget(down, 3, 1);
  grid->addWidget(reset, 4, 1);
  grid->addWidget(row, 0, 2, 6, 1);
  grid->addWidget(close, 6, 0, 1, 3);

  auto updateAdd = [toolbar, add] { add->setEnabled(toolbar->QueryInsert()); };
  QObject::connect(add, &QPushButton::clicked, dialog, [=] {
    QListWidgetItem* chosen = available->currentItem();
    if (chosen == nullptr) return;
    const int32_t at = row->currentRow() < 0 ? toolbar->Layout().Count() : row->currentRow() + 1;
    if (toolbar->InsertButton(at, chosen->data(Qt::UserRole).toInt())) fillRow(at);
    updateAdd();
  });
  QObject::connect(remove, &QPushButton::clicked, dialog, [=] {
    const int32_t at = row->currentRow();
    if (toolbar->DeleteButton(at)) fillRow(std::min(at, toolbar->Layout().Count() - 1));
    updateAdd();
  });
  QObject::connect(up, &QPushButton::clicked, dialog, [=] {
    const int32_t at = row->currentRow();
    if (toolbar->MoveButton(at, at - 1)) fillRow(at - 1);
  });
  QObject::connect(down, &QPushButton::clicked, dialog, [=] {
    const int32_t at = row->currentRow();
    if (toolbar->MoveButton(at, at + 1)) fillRow(at + 1);
  });
  QObject::connect(reset, &QPushButton::clicked, dialog, [=] {
    toolbar->CustomizeReset();
    fillRow(-1);
    updateAdd();
  });
  QObject::connect(close, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  QObject::connect(dialog, &QDialog::finished, dialog, [toolbar] {
    // The toolbar may have gone with its window while the dialog was open.
    const auto& all = AllWorkspaceToolbars();
    if (std::find(all.begin(), all.end(), toolbar) != all.end()) toolbar->EndCustomize();
  });
  toolbar->BeginCustomize();
  fillRow(-1);
  updateAdd();
  dialog->open();
}

}  // namespace

TQtToolbarWidget::TQtToolbarWidget(TToolbarObj* toolbar, QWidget* parent)
    : QWidget(parent), fToolbar(toolbar) {
  setObjectName("workspaceToolbar");
  setAutoFillBackground(true);
  fBox = new TQtSearchAllBox(toolbar, this);
  fBox->hide();
  fOverflow = new QToolButton(this);
  fOverflow->setObjectName("toolbarOverflow");
  fOverflow->setText(QString::fromUtf8("\u00BB"));
  fOverflow->setAutoRaise(true);
  fOverflow->hide();
  connect(fOverflow, &QToolButton::clicked, this, [this] { ShowOverflowMenu(); });
  fLongPress = new QTimer(this);
  fLongPress->setSingleShot(true);
  connect(fLongPress, &QTimer::timeout, this, [this] {
    fStackHandled = true;
    fToolbar->StackButtonPressed(true);
  });
}

QWidget* TQtToolbarWidget::ItemWidget(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(fItems.size())) return nullptr;
  return fItems[static_cast<size_t>(index)];
}

int TQtToolbarWidget::StripHeight() const {
  int height = kIconSize;
  for (QWidget* item : fItems) height = std::max(height, item->sizeHint().height());
  return height + 2 * kPaddingV;
}

void TQtToolbarWidget::Rebuild() {
  for (QWidget* item : fItems) delete item;
  fItems.clear();
  const TToolbarLayout& layout = fToolbar->Layout();
  const bool labels = fToolbar->TextRows() > 0;
  for (int32_t i = 0; i < layout.Count(); ++i) {
    const TToolbarButton& b = layout.Button(i);
    QWidget* item = nullptr;
    if (b.IsSeparator()) {
      auto* line = new QFrame(this);
      line->setFrameShape(QFrame::VLine);
      line->setFrameShadow(QFrame::Sunken);
      item = line;
    } else if (b.fData == kSearchAllDescriptor && !fToolbar->IsCustomizing()) {
      item = new QWidget(this);  // the slot the box covers
    } else {
      auto* button = new QToolButton(this);
      const QIcon icon = ButtonIcon(b.fImage);
      button->setIcon(icon);
      button->setIconSize(QSize(kIconSize, kIconSize));
      button->setText(QString::fromStdU16String(fToolbar->ButtonLabel(i)));
      button->setToolTip(QString::fromStdU16String(fToolbar->ButtonTooltip(i)));
      button->setAutoRaise(true);
      button->setCheckable((b.fStyle & kToolbarStyleCheck) != 0);
      button->setChecked(fToolbar->IsButtonChecked(i));
      button->setEnabled(fToolbar->IsButtonEnabled(i));
      button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly
                                 : labels      ? Qt::ToolButtonTextUnderIcon
                                               : Qt::ToolButtonIconOnly);
      if (b.fCommand == kStackMenu) {
        connect(button, &QToolButton::pressed, this, [this] { StackPressed(); });
        connect(button, &QToolButton::released, this, [this] { StackReleased(); });
      } else {
        connect(button, &QToolButton::clicked, this, [this, i] { fToolbar->ButtonClicked(i); });
      }
      item = button;
    }
    item->setObjectName(QString("button%1").arg(i));
    fItems.push_back(item);
  }
  Relayout();
}

void TQtToolbarWidget::Relayout() {
  int x = kPaddingH;
  const int stripHeight = StripHeight();
  int slotLeft = -1;
  const int32_t slot = fToolbar->IsCustomizing() ? -1 : fToolbar->Layout().FindSearchAllButton();
  std::vector<int> widths(fItems.size());
  int total = kPaddingH;
  for (size_t i = 0; i < fItems.size(); ++i) {
    QWidget* item = fItems[i];
    int width = item->sizeHint().width();
    if (qobject_cast<QFrame*>(item) != nullptr) width = kSeparatorWidth;
    if (static_cast<int32_t>(i) == slot) width = kSearchAllSlotWidth;
    widths[i] = width;
    total += width;
  }
  // A window too narrow for the row keeps what fits and lists the rest under
  // the overflow button at its right end.
  const int overflowWidth = fOverflow->sizeHint().width();
  const int limit = total > width() ? width() - overflowWidth - kPaddingH : total;
  fHidden.clear();
  bool full = false;  // the row keeps its order: nothing after the first entry left out
  for (size_t i = 0; i < fItems.size(); ++i) {
    QWidget* item = fItems[i];
    const int width = widths[i];
    full = full || x + width > limit;
    if (full) {
      item->hide();
      if (qobject_cast<QFrame*>(item) == nullptr && static_cast<int32_t>(i) != slot)
        fHidden.push_back(static_cast<int32_t>(i));
      continue;
    }
    if (static_cast<int32_t>(i) == slot) slotLeft = x;
    const int height = qobject_cast<QFrame*>(item) != nullptr ? stripHeight - 2 * kPaddingV
                                                               : item->sizeHint().height();
    item->setGeometry(x, (stripHeight - height) / 2, width, height);
    item->show();
    x += width;
  }
  if (fHidden.empty()) {
    fOverflow->hide();
  } else {
    const int height = fOverflow->sizeHint().height();
    fOverflow->setGeometry(width() - overflowWidth - kPaddingH, (stripHeight - height) / 2, overflowWidth, height);
    fOverflow->raise();
    fOverflow->show();
  }
  if (parentWidget() != nullptr && height() != stripHeight) resize(parentWidget()->width(), stripHeight);
  if (slot < 0 || slotLeft < 0) {
    fBox->hide();
    return;
  }
  int boxX = slotLeft;
  if (fToolbar->Layout().IsLastButtonSearchAll()) {
    boxX = width() - fBox->width() - kBoxRightMargin;
    if (boxX < slotLeft + kBoxMinGap) {
      fBox->hide();  // no room: never over the buttons
      return;
    }
  }
  fBox->move(boxX, (stripHeight - fBox->height()) / 2);
  fBox->raise();
  fBox->show();
  if (!fBox->Edit()->hasFocus()) fBox->UpdateSearchAllField();
}

int32_t TQtToolbarWidget::ButtonAt(QPoint p) const {
  for (size_t i = 0; i < fItems.size(); ++i) {
    if (!fItems[i]->isHidden() && fItems[i]->geometry().contains(p)) return static_cast<int32_t>(i);
  }
  return -1;
}

bool TQtToolbarWidget::event(QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && parentWidget() != nullptr &&
      !parentWidget()->window()->isActiveWindow()) {
    parentWidget()->window()->activateWindow();
  }
  return QWidget::event(event);
}

void TQtToolbarWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void TQtToolbarWidget::contextMenuEvent(QContextMenuEvent* event) {
  const QPoint global = event->globalPos();
  fToolbar->ContextClick(ButtonAt(event->pos()),
                         Point{static_cast<int16_t>(global.y()), static_cast<int16_t>(global.x())});
  event->accept();
}

void TQtToolbarWidget::wheelEvent(QWheelEvent* event) { event->accept(); }

bool TQtToolbarWidget::eventFilter(QObject* watched, QEvent* event) {
  // The owner window's size: the strip keeps its full width.
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    resize(parentWidget()->width(), StripHeight());
  }
  return QWidget::eventFilter(watched, event);
}

void TQtToolbarWidget::ShowOverflowMenu() {
  QMenu menu(this);
  for (const int32_t index : fHidden) {
    const auto* button = qobject_cast<QToolButton*>(fItems[static_cast<size_t>(index)]);
    if (button == nullptr) continue;
    QAction* action = menu.addAction(button->icon(), button->text());
    action->setEnabled(button->isEnabled());
    action->setCheckable(button->isCheckable());
    action->setChecked(button->isChecked());
    action->setData(index);
  }
  const QAction* chosen = menu.exec(fOverflow->mapToGlobal(QPoint(0, fOverflow->height())));
  if (chosen == nullptr) return;
  const int32_t index = chosen->data().toInt();
  // The stack button's short click, as a quick press and release gives.
  if (fToolbar->Layout().Button(index).fCommand == kStackMenu) {
    fToolbar->StackButtonPressed(false);
    return;
  }
  fToolbar->ButtonClicked(index);
}

void TQtToolbarWidget::StackPressed() {
  fStackHandled = false;
  fLongPress->start(QApplication::doubleClickInterval());
}

void TQtToolbarWidget::StackReleased() {
  if (!fLongPress->isActive()) return;
  fLongPress->stop();
  if (!fStackHandled) fToolbar->StackButtonPressed(false);
}

void InstallQtToolbar() {
  gToolbarPeerFactory = MakeQtToolbarPeer;
  gCustomizeToolbarProc = OpenCustomizeDialog;
}

TQtToolbarWidget* QtToolbarWidget(const TToolbarObj* toolbar) {
  auto* peer = toolbar != nullptr ? static_cast<TQtToolbarPeer*>(toolbar->Peer()) : nullptr;
  return peer != nullptr ? peer->fWidget.data() : nullptr;
}
