#include "platform/services/alerts_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "platform/windows/native_window.h"
#include "platform/windows/window_qt.h"

namespace {

const char* const kPlaceProperty = "qvnAlertPlace";

QString AlertQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The alert texts use CR LF line ends; the box wants plain line feeds.
QString BoxText(const std::u16string& text) {
  QString s = AlertQString(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar(u'\r'), QChar(u'\n'));
  return s;
}

QString StandardTitle(EAlertButton place) {
  switch (place) {
    case kAlertOK: return QApplication::translate("QPlatformTheme", "OK");
    case kAlertCancel: return QApplication::translate("QPlatformTheme", "Cancel");
    case kAlertYes: return QApplication::translate("QPlatformTheme", "&Yes");
    case kAlertNo: return QApplication::translate("QPlatformTheme", "&No");
    default: return QString();
  }
}

QMessageBox::ButtonRole RoleOf(EAlertButton place) {
  switch (place) {
    case kAlertOK:
    case kAlertYes: return QMessageBox::YesRole;
    case kAlertNo: return QMessageBox::NoRole;
    case kAlertCancel: return QMessageBox::RejectRole;
    default: return QMessageBox::ActionRole;
  }
}

// Copying inside an alert box puts the full report on the clipboard.
class TAlertCopyFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && gCopyAlertReportHook != nullptr &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
      gCopyAlertReportHook();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

QMessageBox* MakeAlertMessageBox(const TAlertBoxSpec& spec, QWidget* parent) {
  auto* box = new QMessageBox(parent);
  box->setWindowTitle(AlertQString(spec.fCaption));
  box->setText(BoxText(spec.fText));
  box->setTextFormat(Qt::PlainText);
  switch (spec.fIcon) {
    case kAlertIconWarning: box->setIcon(QMessageBox::Warning); break;
    case kAlertIconQuestion: box->setIcon(QMessageBox::Question); break;
    default: box->setIcon(QMessageBox::Information); break;
  }
  box->setWindowModality(spec.fSystemModal || parent == nullptr ? Qt::ApplicationModal
                                                                 : Qt::WindowModal);
  QPushButton* escape = nullptr;
  for (const TAlertButtonSpec& b : spec.fButtons) {
    const QString title = b.fTitle.empty() ? StandardTitle(b.fPlace) : AlertQString(b.fTitle);
    QPushButton* button = box->addButton(title, RoleOf(b.fPlace));
    button->setProperty(kPlaceProperty, static_cast<int>(b.fPlace));
    if (b.fPlace == spec.fDefaultButton) box->setDefaultButton(button);
    if (b.fPlace == kAlertCancel || (spec.fButtons.size() == 1 && b.fPlace == kAlertOK)) {
      escape = button;
    }
  }
  box->setEscapeButton(escape);
  // No close box: the answer is always one of the buttons. Set last, as
  // adding buttons makes the box decide its close box again.
  box->setWindowFlags((box->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                      ~Qt::WindowCloseButtonHint);
  box->installEventFilter(new TAlertCopyFilter(box));
  return box;
}

EAlertButton AlertPlaceOfButton(const QAbstractButton* button) {
  if (button == nullptr) return kAlertNoButton;
  const QVariant place = button->property(kPlaceProperty);
  return place.isValid() ? static_cast<EAlertButton>(place.toInt()) : kAlertNoButton;
}

EAlertButton TQtAlertSink::ShowAlertBox(const TAlertBoxSpec& spec) {
  if (QApplication::instance() == nullptr) return kAlertNoButton;
  QWidget* parent = nullptr;
  if (spec.fOwner != nullptr && IsNativeWindow(spec.fOwner)) {
    if (auto* owner = dynamic_cast<TQtNativeWindow*>(spec.fOwner)) parent = owner->Widget();
  }
  if (parent == nullptr) parent = QApplication::activeModalWidget();
  if (parent == nullptr) parent = QApplication::activeWindow();
  QPointer<QMessageBox> box = MakeAlertMessageBox(spec, parent);
  box->exec();
  // A parent closed while the box was up (the program told to quit) took
  // the box with it: no button was chosen.
  if (box.isNull()) return kAlertNoButton;
  const EAlertButton place = AlertPlaceOfButton(box->clickedButton());
  delete box.data();
  return place;
}

void InstallQtAlertSink() {
  static TQtAlertSink sink;
  SetAlertSink(&sink);
}
