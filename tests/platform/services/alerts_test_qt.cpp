#include "platform/services/alerts_qt.h"

#include "platform/windows/native_window.h"
#include "platform/windows/window_qt.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

TAlertBoxSpec ThreeButtonSpec() {
  TAlertBoxSpec spec;
  spec.fCaption = u"Quorvandel";
  spec.fText = u"Save changes?\r\n\r\nThey are lost otherwise.";
  spec.fIcon = kAlertIconQuestion;
  spec.fButtons = {{kAlertYes, u"Save"}, {kAlertNo, u"Don't Save"}, {kAlertCancel, u"Cancel"}};
  spec.fDefaultButton = kAlertNo;
  return spec;
}

QAbstractButton* ButtonAt(QMessageBox* box, EAlertButton place) {
  for (QAbstractButton* b : box->buttons()) {
    if (AlertPlaceOfButton(b) == place) return b;
  }
  return nullptr;
}

TEST(AlertsQtTest, BoxCarriesTitlesTextAndDefault) {
  std::unique_ptr<QMessageBox> box(MakeAlertMessageBox(ThreeButtonSpec(), nullptr));
  EXPECT_EQ(box->windowTitle(), "Quorvandel");
  EXPECT_EQ(box->text(), "Save changes?\n\nThey are lost otherwise.");
  EXPECT_EQ(box->icon(), QMessageBox::Question);
  EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  ASSERT_EQ(box->buttons().size(), 3);
  EXPECT_EQ(ButtonAt(box.get(), kAlertYes)->text(), "Save");
  EXPECT_EQ(ButtonAt(box.get(), kAlertNo)->text(), "Don't Save");
  EXPECT_EQ(box->defaultButton(), ButtonAt(box.get(), kAlertNo));
  EXPECT_EQ(box->escapeButton(), ButtonAt(box.get(), kAlertCancel));
  EXPECT_EQ(AlertPlaceOfButton(nullptr), kAlertNoButton);

  // A missing title falls back to the usual text of the place.
  TAlertBoxSpec ok;
  ok.fButtons = {{kAlertOK, u""}};
  ok.fDefaultButton = kAlertOK;
  std::unique_ptr<QMessageBox> okBox(MakeAlertMessageBox(ok, nullptr));
  ASSERT_EQ(okBox->buttons().size(), 1);
  EXPECT_FALSE(okBox->buttons()[0]->text().isEmpty());
  EXPECT_EQ(okBox->icon(), QMessageBox::Information);
}

TEST(AlertsQtTest, SinkAnswersThePlacePressed) {
  for (EAlertButton press : {kAlertYes, kAlertNo, kAlertCancel}) {
    SCOPED_TRACE(static_cast<int>(press));
    bool clicked = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (auto* b = qobject_cast<QMessageBox*>(w); b != nullptr && b->isVisible()) box = b;
        }
      }
      ASSERT_NE(box, nullptr);
      ButtonAt(box, press)->click();
      clicked = true;
    });
    TQtAlertSink sink;
    EXPECT_EQ(sink.ShowAlertBox(ThreeButtonSpec()), press);
    EXPECT_TRUE(clicked);
  }
}

TEST(AlertsQtTest, BoxIsOwnedByTheOwnerWindow) {
  InstallQtWindowSystem();
  TNativeWindowSpec spec;
  spec.className = "Qvn14Window";
  spec.style = kWsPopup;
  TNativeWindow* owner = NativeWindowSystem()->CreateWindow(spec);
  ASSERT_NE(owner, nullptr);
  QWidget* parent = nullptr;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
        parent = box->parentWidget();
        ButtonAt(box, kAlertOK)->click();
        return;
      }
    }
  });
  TAlertBoxSpec ok;
  ok.fOwner = owner;
  ok.fButtons = {{kAlertOK, u"OK"}};
  TQtAlertSink sink;
  EXPECT_EQ(sink.ShowAlertBox(ok), kAlertOK);
  EXPECT_EQ(parent, static_cast<TQtNativeWindow*>(owner)->Widget());
  owner->Destroy();
}

int gCopies = 0;

TEST(AlertsQtTest, CopyInsideTheBoxCallsTheReportHook) {
  gCopies = 0;
  gCopyAlertReportHook = [] { ++gCopies; };
  std::unique_ptr<QMessageBox> box(MakeAlertMessageBox(ThreeButtonSpec(), nullptr));
  QTest::keySequence(box.get(), QKeySequence::Copy);
  gCopyAlertReportHook = nullptr;
  EXPECT_EQ(gCopies, 1);
}

}  // namespace
