#pragma once
// An editable text for the link and picture-size dialogs that records what
// they ask of it, and a fixture that builds the dialogs from the program's own
// dialog layouts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/documents/framework_fixture.h"
#include "framework/services/ditl_resources.h"
#include "framework/strings_file.h"
#include "platform/images/pictures.h"
#include "windows/dialogs/link_dialog_client.h"

class TRecordingLinkClient : public TLinkDialogClient {
 public:
  bool FindSelectedLink(std::u16string& target, std::u16string& shown) override {
    if (!fHasLink) return false;
    target = fLinkTarget;
    shown = fLinkShown;
    fSelection = fLinkShown;
    return true;
  }
  std::u16string SelectedText() override { return fSelection; }
  void RecordUndoStep(char kind) override { fUndoSteps += kind; }
  void ReplaceSelection(const std::u16string& text) override {
    fSelection = text;
    fCalls.push_back(u"replace " + text);
  }
  void ApplyLinkStyle() override { fCalls.push_back(u"style " + fSelection); }
  void AddLinkTarget(const std::u16string& target) override { fCalls.push_back(u"link " + fSelection + u" -> " + target); }
  void RemoveSelectedLink() override { fCalls.push_back(u"remove"); }
  void LinksChanged() override { ++fChanges; }
  void StorePicture(TQuorvaPic*, const std::string& data) override { fStored.push_back(data.size()); }
  // Asking takes the picture over, as the dialog would.
  void AskPictureSize(TQuorvaPic* picture) override {
    ++fAsked;
    ReleasePicture(picture);
  }

  bool fHasLink = false;
  std::u16string fLinkTarget, fLinkShown, fSelection;
  std::string fUndoSteps;
  std::vector<std::u16string> fCalls;
  int fChanges = 0;
  std::vector<size_t> fStored;
  int fAsked = 0;
};

class LinkDialogsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    ASSERT_TRUE(LoadDitlResources());
    fWindow = new TRecordingWindow();
    fWindow->ShowWindow(true);
  }
  void TearDown() override {
    FrameworkTest::TearDown();
    ReleaseDitlResources();
    SetStringsResourcesFolder("");
  }
  TRecordingWindow* fWindow = nullptr;
};
