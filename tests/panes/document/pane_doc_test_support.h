#pragma once
// A pane document whose panes need no module and whose new panes can be told
// to fail to reach a unit, recording what the pane set asks of the document.

#include <vector>

#include "panes/core/pane_test_support.h"
#include "panes/document/pane_layout.h"

namespace panetest {

class TSetDoc;

class TUnitPane : public TTestPane {
 public:
  TUnitPane(TProtoPaneDoc* doc, int32_t kind, bool fails) : TTestPane(doc, kind), fFails(fails) {}
  bool ScrollToUnit(int32_t unit, bool map, bool rebuild, bool flag, bool notify) override {
    fScrolledTo.push_back(unit);
    return !fFails;
  }
  void UpdatePosition(bool reset, bool force, bool map, int32_t verse, int32_t unitCount, int32_t entry) override {
    fPositions.push_back(verse);
  }
  void StepSize(bool smaller) override { fSteps += smaller ? -1 : 1; }
  // Answers the queued units in turn, then the last one.
  int32_t GetCurrentIndex() override {
    if (fIndexes.empty()) return 0;
    int32_t unit = fIndexes.front();
    if (fIndexes.size() > 1) fIndexes.erase(fIndexes.begin());
    return unit;
  }
  std::vector<int32_t> fIndexes;
  bool fFails = false;
  std::vector<int32_t> fScrolledTo;
  std::vector<int32_t> fPositions;
  int fSteps = 0;
};

class TSetDoc : public TTestPaneDoc {
 public:
  bool HasTextPanes() override { return true; }
  bool OpenPaneModuleByIndex(int32_t index, int32_t kind, TProtoVersion*& module) override {
    module = nullptr;
    return !fModuleFails;
  }
  bool OpenPaneModuleByName(const std::string& name, int32_t kind, TProtoVersion*& module) override {
    module = nullptr;
    fOpenedNames.push_back(name);
    return !fModuleFails;
  }
  void MakePane(int32_t kind, TProtoPane*& pane) override { pane = new TUnitPane(this, kind, fNewPaneFails); }
  void RefreshAfterPaneChange() override { ++fRefreshes; }
  void SetWindowChanged() override { ++fWindowChanges; }
  void StartTimer(int16_t timerKind) override { fTimers.push_back(timerKind); }
  void StopTimer(int16_t timerKind) override { fTimers.push_back(-timerKind); }
  void DisablePaneButtons() override {
    ++fButtonsDisabled;
    TTestPaneDoc::DisablePaneButtons();
  }

  TUnitPane* Unit(int32_t n) { return dynamic_cast<TUnitPane*>(GetPane(n)); }
  // Adds n panes the way the user does, without scrolling.
  void AddPanes(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      TProtoPane* pane = nullptr;
      bool ok = false;
      AddPaneByIndex(1, kTextPane, pane, false, true, ok);
    }
  }

  bool fModuleFails = false;
  bool fNewPaneFails = false;
  int fRefreshes = 0;
  int fWindowChanges = 0;
  std::vector<int16_t> fTimers;  // started kinds, stopped ones negative
  int fButtonsDisabled = 0;
  std::vector<std::string> fOpenedNames;
};

// A 816 x 600 document of the pane set with the pane-list alerts' texts.
class PaneSetTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    SetText(7500, 1, "No room for another pane.");
    SetText(7500, 127, "That group has no room for the pane.");
    SetText(7500, 128, "The first group keeps a pane.");
    fDoc = std::make_unique<TSetDoc>();
    fDoc->SetViewSize(600, 816);
  }
  void TearDown() override {
    fDoc.reset();
    PaneTest::TearDown();
  }
  // The texts of the alerts shown so far, each reduced to its list index.
  std::vector<int> AlertsShown() const {
    std::vector<int> shown;
    for (const auto& spec : fAlerts.fShown) {
      if (spec.fText.find(u"No room for another") != std::u16string::npos) shown.push_back(1);
      else if (spec.fText.find(u"group has no room") != std::u16string::npos) shown.push_back(127);
      else if (spec.fText.find(u"first group keeps") != std::u16string::npos) shown.push_back(128);
      else shown.push_back(0);
    }
    return shown;
  }
  // Pane n's place in the order of panes as they were made (1-based).
  std::vector<TProtoPane*> Order() const {
    std::vector<TProtoPane*> order;
    for (int32_t n = 1; n <= fDoc->GetPaneCount(); ++n) order.push_back(fDoc->GetPane(n));
    return order;
  }
  void LayOut() {
    int32_t count = fDoc->GetPaneCount();
    int32_t first = fDoc->fSplitIndex > 0 ? fDoc->fSplitIndex - 1 : count;
    LayOutPanes(fDoc.get(), count, first, false, fDoc->fSplitIndex > 0, true);
  }

  std::unique_ptr<TSetDoc> fDoc;
};

}  // namespace panetest
