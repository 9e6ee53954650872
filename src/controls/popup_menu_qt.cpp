#include "controls/popup_menu_qt.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include "controls/popup_menu.h"

namespace {

class TPopupCombo final : public QComboBox {
 public:
  TPopupCombo(TPopupMenu* popup, QWidget* host) : QComboBox(host), fPopup(popup) {}

  void showPopup() override {
    // The model fills the list afresh as it drops down.
    gComboTextWidth = [](const std::u16string& text) {
      return QFontMetrics(QFont()).horizontalAdvance(QString::fromStdU16String(text));
    };
    fPopup->RebuildChoices();
    if (fPopup->fDroppedWidth > 0) view()->setMinimumWidth(fPopup->fDroppedWidth);
    QComboBox::showPopup();
  }

 private:
  TPopupMenu* fPopup;
};

}  // namespace

QWidget* MakePopupComboWidget(TPopupMenu* popup, QWidget* host) {
  auto* w = new TPopupCombo(popup, host);
  QObject::connect(w, &QComboBox::activated, w, [popup](int index) { popup->NativeChosen(index); });
  return w;
}

void SyncPopupComboWidget(TPopupMenu* popup, QWidget* widget) {
  auto* combo = qobject_cast<QComboBox*>(widget);
  if (combo == nullptr) return;
  const QSignalBlocker block(combo);
  combo->clear();
  for (const std::u16string& e : popup->fEntries) combo->addItem(QString::fromStdU16String(e));
  // Entries with a colour show its swatch.
  for (int i = 0; i < combo->count(); ++i) {
    RGBColor colour{};
    if (!popup->EntrySwatch(i + 1, colour)) continue;
    QPixmap swatch(23, 12);
    swatch.fill(QColor(colour.red >> 8, colour.green >> 8, colour.blue >> 8));
    combo->setItemIcon(i, QIcon(swatch));
  }
  if (auto* model = qobject_cast<QStandardItemModel*>(combo->model())) {
    for (int i = 0; i < combo->count(); ++i) {
      if (popup->IsEntryDisabled(i + 1)) model->item(i)->setEnabled(false);
    }
  }
  combo->setCurrentIndex(popup->fListSelection);
}
