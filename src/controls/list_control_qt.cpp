#include "controls/list_control_qt.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <set>

#include "controls/control_windows_qt.h"
#include "controls/list_control.h"
#include "framework/documents/window.h"
#include "framework/target/control_notifications.h"

namespace {

QColor ListColor(EListColor color, const QPalette& palette) {
  switch (color) {
    case kListColorWindow: return palette.color(QPalette::Active, QPalette::Base);
    case kListColorButtonFace: return palette.color(QPalette::Active, QPalette::Button);
    case kListColorHighlight: return palette.color(QPalette::Active, QPalette::Highlight);
    case kListColorInactiveCaption: return palette.color(QPalette::Inactive, QPalette::Highlight);
    case kListColorHighlightText: return palette.color(QPalette::Active, QPalette::HighlightedText);
    case kListColorWindowText: return palette.color(QPalette::Active, QPalette::Text);
    case kListColorGrayText: return palette.color(QPalette::Disabled, QPalette::Text);
    case kListColorWhite: return Qt::white;
    case kListColorBlack: return Qt::black;
  }
  return Qt::black;
}

// Paints each row as the control's look says.
class TListRowDelegate final : public QStyledItemDelegate {
 public:
  TListRowDelegate(TListControl* list, QObject* parent) : QStyledItemDelegate(parent), fList(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Rows are at least as high as a check box and its margin.
    return size.expandedTo(QSize(0, kListCheckSquare + 4));
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    uint32_t state = (option.state & QStyle::State_Selected) != 0 ? 1u : 0u;
    // An inactive row is painted unselected.
    if (fList->IsListView() && !fList->IsActiveRow(index.row())) state = 0;
    const TListRowLook look = fList->RowLook(index.row(), state);
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r.adjusted(0, fList->IsListView() ? 1 : 0, 0, fList->IsListView() ? -1 : 0),
                      ListColor(look.fBack, option.palette));
    if (look.fPaint) {
      const QWidget* widget = option.widget;
      QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
      auto square = [&](int32_t x) {
        return QRect(r.left() + x, r.top() + (r.height() - kListCheckSquare) / 2, kListCheckSquare,
                     kListCheckSquare);
      };
      int32_t textX = look.fTextX;
      if (index.column() == 0) {
        if (look.fTriangleX >= 0) {
          QStyleOption arrow;
          arrow.rect = square(look.fTriangleX);
          arrow.palette = option.palette;
          style->drawPrimitive(look.fTrianglePicture == 4 ? QStyle::PE_IndicatorArrowRight
                                                          : QStyle::PE_IndicatorArrowDown,
                               &arrow, painter, widget);
        }
        if (look.fCheckX >= 0) {
          QStyleOptionButton box;
          box.rect = square(look.fCheckX);
          box.palette = option.palette;
          box.state = QStyle::State_Enabled | (look.fCheckPicture == 2   ? QStyle::State_On
                                               : look.fCheckPicture == 3 ? QStyle::State_NoChange
                                                                         : QStyle::State_Off);
          style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
        }
      } else {
        textX = 2;
      }
      painter->setPen(ListColor(look.fText, option.palette));
      const QRect textRect = r.adjusted(textX, 0, 0, 0);
      const QString text = option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width());
      painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    painter->restore();
  }

 private:
  TListControl* fList;
};

std::set<int32_t> SelectedRows(QAbstractItemView* view) {
  std::set<int32_t> rows;
  for (const QModelIndex& index : view->selectionModel()->selectedRows()) rows.insert(index.row());
  return rows;
}

TWindow* ListWindowOf(TListControl* list) { return dynamic_cast<TWindow*>(list->GetWindow()); }

// Clicks: the control may refuse the selection change before the press; a
// release in the first column of a list view is a cell click, one in a later
// column a plain click when it changed no selection.
class TListMouse final : public QObject {
 public:
  TListMouse(TListControl* list, QAbstractItemView* view) : QObject(view), fList(list), fView(view) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
      fRefused = fList->BeforeClick();
      if (fRefused) return true;  // the model keeps the selection
      fBefore = SelectedRows(fView);
      return false;
    }
    if (event->type() != QEvent::MouseButtonRelease) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    if (fRefused) {
      fRefused = false;
      return true;
    }
    if (!fList->IsListView()) return false;
    const QModelIndex index = fView->indexAt(mouse->position().toPoint());
    if (!index.isValid()) return false;
    TControlNotification n;
    n.fCode = kNotifyClick;
    n.fControl = fList;
    n.fRow = index.row();
    if (index.column() == 0) {
      n.fColumn = -1;
      const QPoint global = fView->viewport()->mapToGlobal(mouse->position().toPoint());
      n.fPoint = Point{static_cast<int16_t>(global.y()), static_cast<int16_t>(global.x())};
    } else {
      if (SelectedRows(fView) != fBefore) return false;  // the selection change reported it
      n.fColumn = index.column();
      n.fFocusedRow = fList->Selection().empty() ? -1 : *fList->Selection().begin();
    }
    HandleNotify(ListWindowOf(fList), n);
    return false;
  }

  TListControl* fList;
  QAbstractItemView* fView;
  std::set<int32_t> fBefore;
  bool fRefused = false;
};

void ListRowClick(TControl* control, int32_t row, Point screen) {
  auto* list = dynamic_cast<TListControl*>(control);
  auto* tree = list != nullptr ? qobject_cast<QTreeWidget*>(ControlWidget(list)) : nullptr;
  if (tree == nullptr) return;
  const QPoint local = tree->viewport()->mapFromGlobal(QPoint(screen.h, screen.v));
  const QRect cell = tree->visualRect(tree->model()->index(row, 0));
  list->CellClick(row, local.x() - cell.left());
}

bool RowDrawnSelected(TControl* control, int32_t row) {
  auto* list = dynamic_cast<TListControl*>(control);
  return list == nullptr || list->IsActiveRow(row);
}

}  // namespace

QWidget* MakeListWidget(TListControl* list, bool listView, QWidget* host) {
  gControlNotifyHooks.listRowClick = ListRowClick;
  gControlNotifyHooks.rowDrawnSelected = RowDrawnSelected;
  QAbstractItemView* view = nullptr;
  if (listView) {
    auto* tree = new QTreeWidget(host);
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setUniformRowHeights(true);
    tree->header()->setSectionsClickable(false);
    tree->setHeaderHidden(list->NativeColumns().size() < 2);
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [list, tree](QTreeWidgetItem* item, int) {
      list->NativeRowActivated(tree->indexOfTopLevelItem(item));
    });
    view = tree;
  } else {
    auto* box = new QListWidget(host);
    box->setUniformItemSizes(true);
    QObject::connect(box, &QListWidget::itemDoubleClicked, box, [list, box](QListWidgetItem* item) {
      list->NativeRowActivated(box->row(item));
    });
    view = box;
  }
  view->setSelectionMode(list->IsMultipleSelection() ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
  view->setItemDelegate(new TListRowDelegate(list, view));
  view->viewport()->installEventFilter(new TListMouse(list, view));
  QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view, [list, view]() {
    if (gListFilling) return;
    const std::set<int32_t> rows = SelectedRows(view);
    if (!list->IsListView() && !list->IsMultipleSelection()) {
      list->NativeSelectionChanged(rows.empty() ? -1 : *rows.begin());
    } else {
      list->NativeSelectionSet(rows);
    }
  });
  return view;
}

void SyncListWidget(TListControl* list, QWidget* widget) {
  auto* view = qobject_cast<QAbstractItemView*>(widget);
  if (view == nullptr) return;
  const QSignalBlocker block(view);
  const QSignalBlocker blockSelection(view->selectionModel());
  if (auto* tree = qobject_cast<QTreeWidget*>(view)) {
    const auto& columns = list->NativeColumns();
    tree->setColumnCount(static_cast<int>(columns.size()));
    QStringList titles;
    for (const TListNativeColumn& c : columns) titles << QString::fromStdU16String(c.fTitle);
    tree->setHeaderLabels(titles);
    for (size_t i = 0; i < columns.size(); ++i) tree->setColumnWidth(static_cast<int>(i), columns[i].fWidth);
    const int32_t shown = list->ShownRowCount();
    while (tree->topLevelItemCount() > shown) delete tree->takeTopLevelItem(tree->topLevelItemCount() - 1);
    while (tree->topLevelItemCount() < shown) tree->addTopLevelItem(new QTreeWidgetItem());
    for (int32_t n = 0; n < shown; ++n) {
      QTreeWidgetItem* item = tree->topLevelItem(n);
      const int32_t row = list->DataRowOfNative(n);
      for (size_t i = 0; i < columns.size(); ++i) {
        item->setText(static_cast<int>(i), QString::fromStdU16String(list->CellText(row, columns[i].fColumn)));
      }
      item->setSelected(list->Selection().count(n) != 0);
    }
  } else if (auto* box = qobject_cast<QListWidget*>(view)) {
    const int32_t rows = list->RowCount();
    while (box->count() > rows) delete box->takeItem(box->count() - 1);
    while (box->count() < rows) box->addItem(QString());
    for (int32_t r = 0; r < rows; ++r) {
      QListWidgetItem* item = box->item(r);
      const QString text = QString::fromStdU16String(list->RowText(r + 1));
      if (item->text() != text) item->setText(text);
      item->setSelected(list->Selection().count(r) != 0);
    }
    if (!list->Selection().empty()) box->setCurrentRow(*list->Selection().begin(), QItemSelectionModel::NoUpdate);
  }
  view->viewport()->update();
}
