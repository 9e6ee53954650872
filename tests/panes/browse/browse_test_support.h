#pragma once
// A browsing document for tests: it records what the browser asks of it,
// answers a set count of title entries, and lives in a view of a given size
// under an application that makes the browser's and the document's views.

#include <memory>
#include <string>
#include <vector>

#include "controls/control_factory.h"
#include "panes/browse/browsing_doc.h"
#include "panes/browse/side_browser.h"
#include "panes/browse/side_browser_view.h"
#include "panes/core/pane_test_support.h"

namespace browsetest {

class TBrowseApp : public panetest::TRecordingPaneApp {
 public:
  TQuorvaViewClass GetViewClass(int16_t viewKind) override {
    if (viewKind == kNewBrowserViewKind) return ViewClassOf<TNewBrowserView>();
    if (viewKind == kEntryNotes || viewKind == kEntrySearchAll) {
      TQuorvaViewClass c;
      c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
        return new TBrowsingDocView(parent, bounds, model);
      };
      // A document without a window: its view stands alone.
      c.createInWindow = [](TQuorvaWindow*, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
        return new TBrowsingDocView(nullptr, bounds, model);
      };
      return c;
    }
    return panetest::TRecordingPaneApp::GetViewClass(viewKind);
  }
  // Controls of the kind the description asks for, as the program makes them.
  void MakeDialogControl(TQuorvaView* view, int16_t item, TControlItemInfo* info) override {
    if (view == nullptr || info == nullptr) return;
    Rect r;
    if (auto* model = dynamic_cast<TQuorvaHybrid*>(view->GetModel())) model->GetItemRect(item, r);
    TControl* control = nullptr;
    CreateControlOfKind(item, r, info, control, view);
  }
};

class TTestBrowsingDoc : public TBrowsingDoc {
 public:
  TTestBrowsingDoc(int16_t kind, bool browserShown) : TBrowsingDoc(nullptr, kind, false, true, browserShown) {}
  void RefreshTextDisplay(bool flag1, bool flag2, int32_t, int32_t) override {
    fRefreshes.push_back(std::string(flag1 ? "T" : "F") + (flag2 ? "T" : "F"));
  }
  int32_t CountTitleEntries(const std::string&) override { return fTitleCount; }
  void SetViewSize(int16_t height, int16_t width) {
    if (GetView() != nullptr) GetView()->SetBounds(Rect{0, 0, height, width});
  }
  std::vector<std::string> fRefreshes;
  int32_t fTitleCount = 0;
};

// A browser whose double-clicked leaves are recorded.
class TTestBrowser : public TNewBrowser {
 public:
  explicit TTestBrowser(TBrowsingDoc* doc) : TNewBrowser(doc) {}
  void OpenLeafEntry(int32_t entry, bool flag) override { fOpened.push_back(entry); }
  std::vector<int32_t> fOpened;
};

class BrowseTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    gApplication = &fBrowseApp;
    SetText(10851, 3, "10");  // the browser's default font size: rows of 14
  }
  void TearDown() override {
    fDoc.reset();
    PaneTest::TearDown();
  }
  // A document of the kind in a window of the width, with its browser.
  TTestBrowsingDoc& MakeDoc(int16_t kind = kEntrySearchAll, int16_t width = 816, bool shown = true) {
    fDoc = std::make_unique<TTestBrowsingDoc>(kind, shown);
    fDoc->SetViewSize(600, width);
    fBrowser = new TTestBrowser(fDoc.get());
    if (auto* view = dynamic_cast<TBrowsingDocView*>(fDoc->GetView())) view->ArrangeAreas();
    return *fDoc;
  }
  // Groups of the given sizes ("G1", "G2" ...), limited or not; leaves are
  // numbered from 1 in tree order.
  void Fill(const std::vector<int32_t>& sizes, bool limited = true) {
    int32_t entry = 0;
    for (size_t g = 0; g < sizes.size(); ++g) {
      TBrowserNode* group = fBrowser->AddGroup(u"G" + std::u16string(1, static_cast<char16_t>(u'1' + g)), limited);
      for (int32_t n = 0; n < sizes[g]; ++n) {
        ++entry;
        std::string text = "leaf " + std::to_string(entry);
        fBrowser->AddLeaf(group, group->fLabel, std::u16string(text.begin(), text.end()), entry, true);
      }
    }
  }
  TNewBrowserView* View() { return fBrowser->GetBrowserView(); }

  TBrowseApp fBrowseApp;
  std::unique_ptr<TTestBrowsingDoc> fDoc;
  TTestBrowser* fBrowser = nullptr;  // owned by the document
};

}  // namespace browsetest
