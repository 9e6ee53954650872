#include "framework/target/search_all_qt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>

#include "framework/application/application.h"
#include "framework/documents/window.h"
#include "framework/target/search_all.h"
#include "framework/target/toolbar.h"
#include "platform/menus/menus.h"
#include "platform/windows/native_window.h"

namespace {

constexpr int kBoxWidth = kSearchAllSlotWidth;
constexpr int kBoxHeight = 30;
constexpr int kCornerRadius = 5;

}  // namespace

TQtSearchAllBox::TQtSearchAllBox(TToolbarObj* toolbar, QWidget* parent)
    : QWidget(parent), fToolbar(toolbar) {
  setObjectName("searchAllBox");
  setFixedSize(kBoxWidth, kBoxHeight);
  fButton = new QToolButton(this);
  fButton->setObjectName("searchAllButton");
  fButton->setAutoRaise(true);
  fButton->setIcon(QIcon::fromTheme("edit-find"));
  fButton->setGeometry(1, 2, 28, kBoxHeight - 4);
  fButton->setFocusPolicy(Qt::NoFocus);
  fEdit = new QLineEdit(this);
  fEdit->setObjectName("searchAllField");
  fEdit->setFrame(false);
  fEdit->setGeometry(30, 5, kBoxWidth - 34, 21);
  fEdit->installEventFilter(this);
  connect(fEdit, &QLineEdit::textEdited, this, [this](const QString& text) { fTyped = !text.isEmpty(); });
  connect(fButton, &QToolButton::clicked, this, [this] { ShowScopeMenu(); });
}

void TQtSearchAllBox::UpdateSearchAllField() {
  if (fTyped) {
    fEdit->clear();
    return;
  }
  const QString label = QString::fromStdU16String(GetSearchAllLabel());
  fEdit->setText(label);
  fEdit->setToolTip(label);
  fEdit->setCursorPosition(0);
}

void TQtSearchAllBox::ShowScopeMenu() {
  TMenu* menu = nullptr;
  BuildSearchAllMenu(menu);
  const QPoint below = mapToGlobal(QPoint(0, height()));
  DoSearchAllMenuChoice(TrackPopupMenuAt(menu, below.y(), below.x()));
  if (!fEdit->hasFocus()) UpdateSearchAllField();
  if (parentWidget() != nullptr) parentWidget()->update();
}

bool TQtSearchAllBox::FieldKey(QKeyEvent* key) {
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    const std::u16string text = fTyped ? fEdit->text().toStdU16String() : std::u16string();
    switch (SearchAllReturn(fToolbar->Owner(), text)) {
      case kSearchAllNothing:
        return false;
      case kSearchAllStarted:
        fTyped = false;
        fEdit->clear();
        return true;
      case kSearchAllLinkOpened:
      case kSearchAllNotHandled:
        return true;
    }
  }
  if (key->key() == Qt::Key_Tab) {
    // The focus goes back to the front workspace window.
    TApplication* app = TheApplication();
    TWindow* front = app != nullptr ? app->fWindows.GetFrontWorkspace(false) : nullptr;
    if (front == nullptr) front = fToolbar->Owner();
    if (front != nullptr && front->GetNativeWindow() != nullptr) {
      front->GetNativeWindow()->SetFocus();
    } else {
      fEdit->clearFocus();
    }
    return true;
  }
  const QString typed = key->text();
  const int32_t scope = gSearchAllState.fScope;
  if (typed.size() == 1 && typed[0].isPrint() && scope >= 2 && scope <= 4 && gSearchAllKeyProc != nullptr) {
    const char16_t replaced = gSearchAllKeyProc(typed[0].unicode(), scope);
    if (replaced != 0 && replaced != typed[0].unicode()) {
      fEdit->insert(QString(QChar(replaced)));
      fTyped = !fEdit->text().isEmpty();
      return true;
    }
  }
  return false;
}

bool TQtSearchAllBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != fEdit) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress:
      return FieldKey(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
      if (!fTyped) fEdit->clear();
      break;
    case QEvent::FocusOut:
      if (!fTyped) UpdateSearchAllField();
      break;
    case QEvent::Wheel:
      return true;  // the field does not scroll
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void TQtSearchAllBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette().color(QPalette::Base));
  painter.drawRoundedRect(rect(), kCornerRadius, kCornerRadius);
}

void TQtSearchAllBox::wheelEvent(QWheelEvent* event) { event->accept(); }

void TQtSearchAllBox::mouseReleaseEvent(QMouseEvent* event) {
  // A click on the box's rim goes to the part it is nearest.
  if (fEdit->geometry().contains(event->position().toPoint())) {
    fEdit->setFocus();
  } else {
    fButton->setFocus();
  }
}
