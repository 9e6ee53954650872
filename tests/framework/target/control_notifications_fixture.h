#pragma once
// A window with one document whose controls record what the window layer
// asks of them, for the notification and command tests.

#include <string>
#include <vector>

#include "framework/documents/control.h"
#include "framework/documents/framework_fixture.h"
#include "platform/data/list_columns.h"

// A document that records its item hits and what typing tells it.
class TNotifyDoc : public TKindDoc {
 public:
  using TKindDoc::TKindDoc;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override {
    fHits.push_back(item);
    fHitEvents.push_back(event);
  }
  void FocusItem(int16_t item, int16_t reason) override { fFocused.push_back(item); }
  void TextChanged(bool byTyping) override { ++fTextChanges; }
  void AfterFieldTyping() override { ++fFieldTypings; }
  void AfterKeyTyped(char16_t ch) override { fKeysTyped.push_back(ch); }
  bool UseSmartQuotes() override {
    ++fSmartQuoteQuestions;
    return true;
  }
  std::vector<int16_t> fHits;
  std::vector<QuorvaEvent> fHitEvents;
  std::vector<int16_t> fFocused;
  std::vector<char16_t> fKeysTyped;
  int fTextChanges = 0;
  int fFieldTypings = 0;
  int fSmartQuoteQuestions = 0;
};

// A window whose content clicks are recorded.
class TClickWindow : public TRecordingWindow {
 public:
  void DoContentClick(const QuorvaEvent& event) override { fContentClicks.push_back(event.clickCount); }
  std::vector<int16_t> fContentClicks;
};

// A control that records the calls of the window layer.
class TRecordingControl : public TControl {
 public:
  TRecordingControl(TQuorvaView* parent, int32_t item, int16_t type, const Rect& bounds)
      : TControl(parent, item, type, bounds) {}
  ~TRecordingControl() override { delete fTable; }
  bool AcceptsClicks() override { return fAccepts; }
  bool BeforeClick() override { return fBeforeClick; }
  void DoClick(const QuorvaEvent& event) override { fClicks.push_back(event); }
  void RebuildChoices() override { ++fRebuilds; }
  int32_t GetValue() override { return fValueSeen; }
  void SetValue(int32_t value) override {
    fValueSeen = value;
    fValuesSet.push_back(value);
  }
  bool CanChangeSelection(int32_t row) override { return fMayChange; }
  TPropertyIDGroup* GetListData() override { return fTable; }
  void DoTyping(char16_t ch, const std::u16string& text, int32_t& handled, int32_t& count) override {
    fTyped.push_back(ch);
    fTypedTexts.push_back(text);
    handled = 1;
    count = 1;
  }
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;
  void SetRows(int count) {
    delete fTable;
    fTable = new TPropertyIDGroup(nullptr);
    for (int i = 0; i < count; ++i) fTable->AddStr(1, "row");
  }

  bool fAccepts = true;
  bool fBeforeClick = true;
  bool fMayChange = true;
  int32_t fValueSeen = 0;
  int fRebuilds = 0;
  std::vector<QuorvaEvent> fClicks;
  std::vector<int32_t> fValuesSet;
  std::vector<char16_t> fTyped;
  std::vector<std::u16string> fTypedTexts;
  TPropertyIDGroup* fTable = nullptr;
  // The cell answer: kind and text; a negative kind answers nothing.
  int32_t fCellKind = -1;
  std::u16string fCellText;
  int32_t fAskedRow = -1;
  int32_t fAskedColumn = -1;
};

class ControlLayerTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    fWindow = new TClickWindow();
    fWindow->ShowWindow(true);
    fDoc = new TNotifyDoc(fWindow->GetRootModel(), 1);
    EXPECT_TRUE(fWindow->AddDocument(fDoc));
  }
  TRecordingControl* NewControl(int32_t item, int16_t type, const Rect& bounds = Rect{10, 20, 30, 80}) {
    auto* control = new TRecordingControl(fDoc->GetView(), item, type, bounds);
    control->fOwnerDoc = fDoc;
    return control;
  }
  TClickWindow* fWindow = nullptr;
  TNotifyDoc* fDoc = nullptr;
};
