// The link and picture-size dialogs in offscreen windows, opened the way the
// editable texts open them and built from the shipped layouts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/control_factory.h"
#include "controls/control_windows_qt.h"
#include "foundation/threads.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/ditl_resources.h"
#include "framework/strings_file.h"
#include "framework/target/scoped_qt_windows.h"
#include "platform/images/pictures.h"
#include "platform/text/string_lists.h"
#include "windows/dialogs/dialog_client_fixture.h"
#include "windows/dialogs/link_dialog.h"
#include "windows/dialogs/link_rules.h"
#include "windows/dialogs/picture_size_dialog.h"

namespace {

std::string FakeEncode(TQuorvaPic*, int32_t width) {
  return std::string(static_cast<size_t>(width == 0 ? 150000 : width * 10), 'x');
}

class LinkDialogWindowsQtTest : public ::testing::Test {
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
    gPictureEncoderHook = FakeEncode;
    gRememberedPictureSizeChoice = kPictureSizeAsk;
  }
  void TearDown() override {
    while (fProg.fClosingWindows.Count() > 0) fProg.fClosingWindows.FreeFirst();
    while (fProg.fWindows.Count() > 0) {
      TWindow* w = fProg.fWindows.GetWindow(1);
      w->fClosing = true;
      delete w;
    }
    while (fProg.fFloatingWindows.Count() > 0) delete fProg.fFloatingWindows.GetWindow(1);
    gPictureEncoderHook = nullptr;
    gRememberedPictureSizeChoice = kPictureSizeAsk;
    ReleaseDitlResources();
    gInternalStrResource = nullptr;
    gLocalizableStrResource = nullptr;
    SetStringsResourcesFolder("");
    RemoveControlWindows();
    fQt.reset();
    gApplication = fSavedApplication;
  }
  static std::u16string Title(TDocument* dialog) {
    std::u16string title;
    if (TWindow* w = dialog->GetWindow()) TQuorvaWindow::GetTitle(w, false, title);
    return title;
  }
  TDialogProg fProg;
  TEntryApplication* fSavedApplication = nullptr;
  std::unique_ptr<ScopedQtWindows> fQt;
  std::unique_ptr<TStrResource> fInternal;
  std::unique_ptr<TStrResource> fLocal;
};

// Opens the real picture-size dialog and keeps it for the test.
class TAskingClient : public TRecordingLinkClient {
 public:
  void AskPictureSize(TQuorvaPic* picture) override {
    fDialog = TResizePictureDlg::Open(this, fLastPictureSizeChoice, picture);
  }
  TResizePictureDlg* fDialog = nullptr;
};

}  // namespace

TEST_F(LinkDialogWindowsQtTest, LinkDialogOpensOnTheSelectionAndLinksTheWebAddress) {
  TRecordingLinkClient client;
  client.fSelection = u"www.x.org";
  TEditLinkDlg* dialog = TEditLinkDlg::Open(&client);
  ASSERT_NE(dialog->GetWindow(), nullptr);
  EXPECT_EQ(Title(dialog), u"Edit Link");
  TQuorvaView* view = dialog->ItemView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(dialog->CheckedLinkKind(), kWebLinkItem);
  EXPECT_NE(dialog->FindControlByName("toolListPopup", nullptr), nullptr);
  EXPECT_TRUE(IsItemHiddenView(view, TEditLinkDlg::kModuleItem));
  std::u16string shown;
  GetItemTextW(view, TEditLinkDlg::kShownTextItem, shown);
  EXPECT_EQ(shown, u"www.x.org");

  dialog->DoItemHit(1, QuorvaEvent{});
  EXPECT_EQ(client.fCalls, (std::vector<std::u16string>{u"link www.x.org -> http://www.x.org"}));
}

TEST_F(LinkDialogWindowsQtTest, ALargePictureOpensThePictureSizeDialogWithLargePreselected) {
  TAskingClient client;
  auto* picture = new TQuorvaPic();
  picture->fWidth = 1000;
  picture->fHeight = 500;
  InsertPictureWithSizeRule(&client, picture);
  ASSERT_TRUE(client.fStored.empty());
  TResizePictureDlg* dialog = client.fDialog;
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetWindow(), nullptr);
  EXPECT_EQ(Title(dialog), u"Picture Size");
  EXPECT_EQ(GetItemValue(dialog->ItemView(), TResizePictureDlg::kLargeItem), 1);
  EXPECT_EQ(GetItemValue(dialog->ItemView(), TResizePictureDlg::kRememberItem), 1);
  dialog->DoItemHit(1, QuorvaEvent{});
  // Large: three quarters of 1000 pixels.
  EXPECT_EQ(client.fStored, (std::vector<size_t>{7500}));
  EXPECT_EQ(gRememberedPictureSizeChoice, kPictureSizeLarge);
}
