// Dialogs in offscreen windows, built from the shipped layouts: the range
// dialog, the set arrangement, the stop window of speech and the module
// information box.

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/control_factory.h"
#include "controls/control_windows_qt.h"
#include "documents/dialog_kinds/list_dialogs.h"
#include "documents/dialog_kinds/range_dialog.h"
#include "documents/dialogs/about_box.h"
#include "documents/dialogs/dialog_doc.h"
#include "documents/speech/speech.h"
#include "foundation/threads.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/ditl_resources.h"
#include "framework/strings_file.h"
#include "framework/target/scoped_qt_windows.h"
#include "platform/data/dictionary.h"
#include "platform/services/clipboard.h"
#include "platform/services/clipboard_qt.h"
#include "platform/text/string_lists.h"
#include "settings/files/pref_file.h"
#include "support/string_list_fakes.h"

namespace {

class DialogWindowsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fSavedApplication = gApplication;
    gApplication = &fProg;
    fProg.fStarted = true;
    fQt = std::make_unique<ScopedQtWindows>();
    InstallControlWindows();
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    fInternal = std::make_unique<TStrResource>("Internal.strings");
    fLocal = std::make_unique<TStrResource>("MyLocalizable.strings");
    gInternalStrResource = fInternal.get();
    gLocalizableStrResource = fLocal.get();
    ASSERT_TRUE(LoadDitlResources());
    fSavedRanges = gNamedRanges;
  }
  void TearDown() override {
    while (fProg.fClosingWindows.Count() > 0) fProg.fClosingWindows.FreeFirst();
    while (fProg.fWindows.Count() > 0) {
      TWindow* w = fProg.fWindows.GetWindow(1);
      w->fClosing = true;
      delete w;
    }
    while (fProg.fFloatingWindows.Count() > 0) delete fProg.fFloatingWindows.GetWindow(1);
    gNamedRanges = fSavedRanges;
    ReleaseDitlResources();
    gInternalStrResource = nullptr;
    gLocalizableStrResource = nullptr;
    SetStringsResourcesFolder("");
    RemoveControlWindows();
    fQt.reset();
    gApplication = fSavedApplication;
  }
  TDialogProg fProg;
  TEntryApplication* fSavedApplication = nullptr;
  std::unique_ptr<ScopedQtWindows> fQt;
  std::unique_ptr<TStrResource> fInternal;
  std::unique_ptr<TStrResource> fLocal;
  std::vector<TNamedRange> fSavedRanges;
};

}  // namespace

TEST_F(DialogWindowsQtTest, RangeDialogIsOneModelessWindowThatNeverOpensEmpty) {
  gNamedRanges.clear();
  TRangeDialog* dialog = TRangeDialog::Open(nullptr, 1);
  ASSERT_NE(dialog->GetWindow(), nullptr);
  EXPECT_EQ(dialog->GetWindow()->GetKind(), kModelessDialogWindow);
  EXPECT_EQ(TRangeDialog::Open(nullptr, 3), dialog);
  TQuorvaView* view = dialog->ItemView();
  ASSERT_NE(view, nullptr);
  int32_t rows = 0;
  GetItemListData(view, kRangeListItem, rows);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(dialog->fCurrentRow, 1);
  EXPECT_TRUE(dialog->fContentChanged);  // the new range is a change to save
  EXPECT_NE(dialog->FindControlByName("definitionText", nullptr), nullptr);
}

TEST_F(DialogWindowsQtTest, ArrangingSetsHidesAddAndListsTheStoredSets) {
  std::vector<TDictionaryPtr> owned;
  for (const char16_t* name : {u"Greek", u"Hebrew"}) {
    owned.push_back(NewDictionaryPtr());
    SetDictionaryUnicodeString(owned.back().get(), kCombinedTextNameKey, name);
    gCombinedTexts.push_back(owned.back().get());
  }
  TArrangeSetsDlg* dialog = TArrangeSetsDlg::Open(false);
  TQuorvaView* view = dialog->ItemView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(IsItemHidden(view, 5));
  EXPECT_FALSE(dialog->fContentChanged);
  int32_t rows = 0;
  GetItemListData(view, 4, rows);
  EXPECT_EQ(rows, 2);
  int16_t topic = 0;
  dialog->GetHelpTopic(topic);
  EXPECT_EQ(topic, 122);
  dialog->CloseDialog(true);
  gCombinedTexts.clear();
}

TEST_F(DialogWindowsQtTest, StopWindowAsksToStopOnItsButtonEscapeAndTheStopCommand) {
  TSpeechDlg* dialog = TSpeechDlg::Open(true);
  ASSERT_NE(dialog->GetWindow(), nullptr);
  dialog->DoItemHit(1, QuorvaEvent{});
  EXPECT_TRUE(dialog->fStopRequested);
  dialog->fStopRequested = false;
  bool handled = false;
  dialog->DoCancel(handled);
  EXPECT_TRUE(handled);
  EXPECT_TRUE(dialog->fStopRequested);
  dialog->fStopRequested = false;
  EXPECT_FALSE(dialog->DoMenuCommand(12));
  EXPECT_TRUE(dialog->DoMenuCommand(50));
  EXPECT_TRUE(dialog->fStopRequested);
}

TEST_F(DialogWindowsQtTest, InformationBoxOpensWithItsTitleAndCopyButton) {
  TAboutBoxInfo info;
  info.shortName = "KJV";
  info.longName = "King James Version";
  info.infoText = "Public domain.";
  TAboutTextDlg* box = TAboutTextDlg::Open(info, nullptr, nullptr, nullptr, true);
  ASSERT_NE(box->GetWindow(), nullptr);
  TQuorvaView* view = box->GetView();
  ASSERT_NE(view, nullptr);
  std::string title;
  GetItemText(view, kAboutTitleItem, title);
  EXPECT_EQ(title, "KJV");
  EXPECT_NE(FindItemControl(view, kAboutCopyItem), nullptr);
  EXPECT_EQ(FindItemControl(view, kAboutPictureItem), nullptr);

  // The copy holds the title line, then the heading and the text.
  InstallQtClipboard();
  RegisterClipboardFormats();
  ForgetClipboardWindow();
  QGuiApplication::clipboard()->clear();
  box->DoItemHit(kAboutCopyItem, QuorvaEvent{});
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith("KJV")) << copied.toStdString();
  EXPECT_TRUE(copied.contains("King James Version")) << copied.toStdString();
  EXPECT_TRUE(copied.contains("Public domain.")) << copied.toStdString();
  QGuiApplication::clipboard()->clear();
  SetClipboardAccess(nullptr);
}

TEST_F(DialogWindowsQtTest, InformationBoxAtTheMousePointsAtItFromTheMiddleOfItsLeftEdge) {
  TAboutBoxInfo info;
  info.shortName = "KJV";
  info.longName = "King James Version";
  info.infoText = "Public domain.";
  // A short text keeps the box at its least height, 150.
  const Point mouse{300, 200};
  TAboutTextDlg* atMouse = TAboutTextDlg::Open(info, nullptr, nullptr, &mouse, true);
  ASSERT_NE(atMouse->GetWindow(), nullptr);
  EXPECT_EQ(atMouse->GetWindow()->fPointerPosition, 150 / 2 + 10000);
  TAboutTextDlg* centred = TAboutTextDlg::Open(info, nullptr, nullptr, nullptr, true);
  ASSERT_NE(centred->GetWindow(), nullptr);
  EXPECT_EQ(centred->GetWindow()->fPointerPosition, 0);
}
