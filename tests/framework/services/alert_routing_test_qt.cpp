// Alerts with the shipped texts, in the toolkit's message box.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <memory>

#include "framework/services/alert_routing.h"
#include "framework/strings_file.h"
#include "platform/services/alerts_qt.h"
#include "platform/text/string_lists.h"

namespace {

// Builds the real box of each alert, keeps its button texts and presses the
// button of the chosen place (no nested event loop).
class TBoxSink : public TAlertSink {
 public:
  EAlertButton ShowAlertBox(const TAlertBoxSpec& spec) override {
    std::unique_ptr<QMessageBox> box(MakeAlertMessageBox(spec, nullptr));
    fTitles.clear();
    for (QAbstractButton* b : box->buttons()) fTitles << b->text();
    fText = box->text();
    ++fShown;
    for (QAbstractButton* b : box->buttons()) {
      if (AlertPlaceOfButton(b) == fPress) return AlertPlaceOfButton(b);
    }
    return kAlertNoButton;
  }
  EAlertButton fPress = kAlertYes;
  QStringList fTitles;
  QString fText;
  int fShown = 0;
};

class AlertRoutingQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    fInternal = std::make_unique<TStrResource>("Internal.strings");
    fLocal = std::make_unique<TStrResource>("MyLocalizable.strings");
    gInternalStrResource = fInternal.get();
    gLocalizableStrResource = fLocal.get();
    SetAlertSink(&fSink);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    gInternalStrResource = nullptr;
    gLocalizableStrResource = nullptr;
    SetStringsResourcesFolder("");
  }
  std::unique_ptr<TStrResource> fInternal;
  std::unique_ptr<TStrResource> fLocal;
  TBoxSink fSink;
};

TEST_F(AlertRoutingQtTest, BoxesShowTheButtonTitlesOfList140) {
  fSink.fPress = kAlertYes;
  EXPECT_TRUE(ConfirmMac(7500, 3, "Notes"));
  EXPECT_EQ(fSink.fTitles.size(), 2);
  EXPECT_TRUE(fSink.fTitles.contains("Yes"));
  EXPECT_TRUE(fSink.fTitles.contains("No"));
  EXPECT_EQ(fSink.fText, "“Notes” is open for writing in another program. Close it there, then try again.");

  // A three-button question of list 160: Yes, Cancel, No.
  fSink.fPress = kAlertCancel;
  EXPECT_EQ(AskQuestionW(160, 1, 0, u"", u""), 2);
  EXPECT_EQ(fSink.fTitles.size(), 3);
  for (const char* title : {"Yes", "No", "Cancel"}) EXPECT_TRUE(fSink.fTitles.contains(title)) << title;

  ShowAppAlertW(7500, 43, u"");
  EXPECT_EQ(fSink.fTitles, QStringList{"OK"});

  // A question without a layout shows no box and confirms nothing.
  const int shown = fSink.fShown;
  EXPECT_FALSE(ConfirmW(7500, 12, u""));
  EXPECT_EQ(fSink.fShown, shown);
}

}  // namespace
