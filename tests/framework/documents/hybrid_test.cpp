#include "framework/documents/hybrid.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework_fixture.h"
#include "platform/data/dialog_items.h"

namespace {

// A control that can be told to take the focus and records focus calls.
class TFocusControl : public TControl {
 public:
  TFocusControl(TQuorvaView* parent, int32_t item, std::vector<std::string>* log = nullptr)
      : TControl(parent, item, static_cast<int16_t>(item), Rect{0, 0, 20, 100}), fLog(log) {}
  bool CanTakeFocus() override { return fFocusable; }
  bool SetKeyFocus(int16_t reason, bool focused) override {
    if (fLog != nullptr) fLog->push_back(std::to_string(fItemNumber) + (focused ? " on " : " off ") + std::to_string(reason));
    return true;
  }
  int32_t GetValue() override { return TQuorvaView::GetValue(); }
  int32_t GetMaximum() override { return TQuorvaView::GetMaximum(); }
  bool fFocusable = true;
  std::vector<std::string>* fLog;
};

// A model whose items carry names.
class TNamedModel : public TQuorvaHybrid {
 public:
  explicit TNamedModel(TQuorvaModel* owner) : TQuorvaHybrid(owner) {}
  TControlItemInfo* GetItemInfo(int16_t item) override {
    auto* info = new TControlItemInfo();
    auto it = fNames.find(item);
    if (it != fNames.end()) info->fName = it->second;
    ++fInfoCalls;
    return info;
  }
  std::map<int16_t, std::string> fNames;
  int fInfoCalls = 0;
};

class HybridTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    fWindow = new TRecordingWindow();
    fModel = new TNamedModel(fWindow->GetRootModel());
    AppendSubModel(fWindow->GetRootModel(), fModel);
    fView = fModel->GetView();
  }
  void TearDown() override {
    RemoveSubModel(fWindow->GetRootModel(), fModel);
    delete fModel;
    FrameworkTest::TearDown();
  }
  TRecordingWindow* fWindow = nullptr;
  TNamedModel* fModel = nullptr;
  TQuorvaView* fView = nullptr;
  std::vector<std::string> fLog;
};

TEST_F(HybridTest, ItemsAreFoundDepthFirstThroughNumberedControlsOnly) {
  // A plain view (item 0) hides what is inside it.
  auto* plain = new TQuorvaView(fView, Rect{}, fModel);
  plain->AddToParentList();
  new TFocusControl(plain, 5);
  auto* box = new TFocusControl(fView, 10);
  auto* inner = new TFocusControl(box, 11);
  auto* twinA = new TFocusControl(box, 12);
  new TFocusControl(fView, 12);  // same number later: the first in depth-first order wins

  EXPECT_EQ(FindItemControl(fView, 5), nullptr);
  EXPECT_FALSE(HasItem(fView, 5));
  EXPECT_EQ(FindItemControl(fView, 11), inner);
  EXPECT_EQ(FindItemControl(fView, 12), twinA);
  EXPECT_EQ(FindItemControl(fView, 0), nullptr);
  EXPECT_EQ(FindItemControl(fView, 99), nullptr);

  fModel->fNames = {{5, "hidden"}, {10, "box"}, {11, "inner"}, {12, "twin"}};
  EXPECT_EQ(fModel->FindControlByName("inner", nullptr), inner);
  EXPECT_EQ(fModel->FindControlByName("twin", nullptr), twinA);
  EXPECT_EQ(fModel->FindControlByName("hidden", nullptr), nullptr);
  EXPECT_EQ(fModel->FindControlByName("Inner", nullptr), nullptr);  // exact bytes
}

TEST_F(HybridTest, ItemOperationsFallBackToNeutralAnswers) {
  std::string text = "x";
  GetItemText(fView, 7, text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(GetItemValue(fView, 7), 0);
  Rect r{1, 1, 1, 1};
  GetItemBounds(fView, 7, r);
  EXPECT_EQ(r.bottom, 0);
  SetItemValue(fView, 7, 3);  // no control: nothing happens
  int32_t row = 5;
  int32_t count = 5;
  EXPECT_FALSE(MoveSelectedItemRow(fView, 7, true, row, count));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(count, 0);
}

TEST_F(HybridTest, SubViewsInsertedByItemKeepAscendingNumbers) {
  auto* c20 = new TFocusControl(fView, 20);
  auto* c5 = new TFocusControl(fView, 5);
  auto* c12 = new TFocusControl(fView, 12);
  InsertSubViewByItem(fView, c5);
  InsertSubViewByItem(fView, c12);
  TQuorvaViewList* children = fView->GetChildren();
  ASSERT_EQ(children->Count(), 3);
  EXPECT_EQ(children->GetView(1), c5);
  EXPECT_EQ(children->GetView(2), c12);
  EXPECT_EQ(children->GetView(3), c20);
  RemoveItem(fView, 12);
  EXPECT_EQ(children->Count(), 2);
  EXPECT_FALSE(HasItem(fView, 12));
}

TEST_F(HybridTest, FocusMovesOnlyToControlsThatTakeItAndReleasesByReason) {
  auto* one = new TFocusControl(fView, 1, &fLog);
  new TFocusControl(fView, 2, &fLog);
  auto* stubborn = new TFocusControl(fView, 3, &fLog);
  stubborn->fFocusable = false;

  fModel->FocusItem(1, 0);
  EXPECT_EQ(fModel->fFocusItem, 1);
  EXPECT_EQ(fLog, (std::vector<std::string>{"1 on 0"}));

  fModel->FocusItem(3, 0);  // cannot take it: nothing changes
  fModel->FocusItem(9, 0);  // no such control
  EXPECT_EQ(fModel->fFocusItem, 1);
  EXPECT_EQ(fLog.size(), 1u);

  struct Case {
    int16_t reason;
    bool releasesOld;
  };
  const Case cases[] = {{0, true}, {4, true}, {5, false}, {6, false}, {7, true}, {8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    fModel->fFocusItem = 1;
    fLog.clear();
    fModel->DoFocusItem(2, c.reason);
    EXPECT_EQ(fModel->fFocusItem, 2);
    std::vector<std::string> want;
    if (c.releasesOld) want.push_back("1 off 3");
    want.push_back("2 on " + std::to_string(c.reason));
    EXPECT_EQ(fLog, want);
  }
  // The item that has the focus is given it again.
  fLog.clear();
  fModel->DoFocusItem(2, 1);
  EXPECT_EQ(fLog, (std::vector<std::string>{"2 on 1"}));

  TControl* focused = nullptr;
  EXPECT_TRUE(fModel->GetFocusControl(focused));
  EXPECT_EQ(focused->GetItemNumber(), 2);
  fModel->fFocusItem = 0;
  EXPECT_FALSE(fModel->GetFocusControl(focused));
  EXPECT_EQ(focused, nullptr);
  fModel->FocusControl(one, 0);
  EXPECT_EQ(fModel->fFocusItem, 1);
}

TEST_F(HybridTest, ScrollArithmetic) {
  auto* bar = new TFocusControl(fView, 30);
  bar->SetFrame(Rect{0, 0, 233, 16});  // 233 high, 16 wide
  struct Case {
    int16_t part;
    bool lineUnits;
    int32_t want;
  };
  // Column width 1: pages of (233 - 1) / 1; line units of height 1: (16 - 1) / 1.
  const Case cases[] = {{0, false, -1}, {1, false, 1}, {2, false, -232}, {3, false, 232},
                        {3, true, 15},  {4, false, 0}, {6, false, 0},    {-1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    EXPECT_EQ(fModel->GetScrollDelta(bar, c.part, c.lineUnits), c.want);
  }
  // The thumb moves by the change since the previous step.
  bar->TQuorvaView::SetValue(40);
  EXPECT_EQ(fModel->GetScrollDelta(bar, 5, false), 40);
  bar->TQuorvaView::SetValue(35);
  EXPECT_EQ(fModel->GetScrollDelta(bar, 5, false), -5);
  EXPECT_EQ(fModel->GetPageSize(bar, false), 201);

  bar->TQuorvaView::SetMinimum(0);
  bar->TQuorvaView::SetMaximum(100);
  bar->TQuorvaView::SetValue(90);
  int32_t delta = 25;
  int32_t value = 0;
  EXPECT_TRUE(fModel->ClampScroll(bar, delta, value));
  EXPECT_EQ(delta, 10);
  EXPECT_EQ(value, 100);
  bar->TQuorvaView::SetValue(100);
  delta = 5;
  EXPECT_FALSE(fModel->ClampScroll(bar, delta, value));
  EXPECT_EQ(delta, 0);
}

// A scroll bar shorter than the unit pages by nothing.
class TWideUnitModel : public TQuorvaHybrid {
 public:
  explicit TWideUnitModel(TQuorvaModel* owner) : TQuorvaHybrid(owner) {}
  int16_t GetColumnWidth(int16_t) override { return 50; }
};

TEST_F(HybridTest, APageShorterThanTheUnitIsZero) {
  TWideUnitModel model(fWindow->GetRootModel());
  auto* bar = new TFocusControl(model.GetView(), 31);
  bar->SetFrame(Rect{0, 0, 40, 16});
  EXPECT_EQ(model.GetScrollDelta(bar, 3, false), 0);
}

TEST_F(HybridTest, KindFlagsCombineFromSubModelsOnlyWhenAsked) {
  TQuorvaHybrid* root = fWindow->GetRootModel();
  fModel->fMenuKindMask = 4;
  fModel->fMenuItemFlags[3] = true;
  TQuorvaHybrid other(root);
  AppendSubModel(root, &other);
  other.fMenuKindMask = 8;
  other.fMenuModeMask = 2;
  other.fMenuItemFlags[50] = true;
  CombineSubMenuFlags(root);
  EXPECT_EQ(root->fSubMenuKindMask, 12u);
  EXPECT_EQ(root->fSubMenuModeMask, 2u);
  EXPECT_TRUE(root->fSubMenuItemFlags[3]);
  EXPECT_TRUE(root->fSubMenuItemFlags[50]);
  EXPECT_EQ(root->fMenuKindMask, 0u);  // the owner's own fields stay

  // Resetting without propagation leaves the owner's union stale.
  other.ResetMenuFlags(false);
  EXPECT_EQ(root->fSubMenuKindMask, 12u);
  other.ResetMenuFlags(true);
  EXPECT_EQ(root->fSubMenuKindMask, 4u);
  RemoveSubModel(root, &other);

  TMenuItemFlags required{};
  TMenuItemFlags present{};
  EXPECT_TRUE(MenuItemFlagsCovered(required, present));
  required[7] = true;
  EXPECT_FALSE(MenuItemFlagsCovered(required, present));
  MergeMenuItemFlags(required, present);
  EXPECT_TRUE(MenuItemFlagsCovered(required, present));
}

TEST_F(HybridTest, SubModelOperationsAreOneBasedAndNilSafe) {
  TQuorvaHybrid* root = fWindow->GetRootModel();
  EXPECT_EQ(GetSubModelCount(nullptr), 0);
  EXPECT_EQ(GetSubModel(root, 0), nullptr);
  EXPECT_EQ(GetSubModel(root, 1), fModel);
  EXPECT_EQ(GetSubModel(root, 2), nullptr);
  int32_t position = 9;
  EXPECT_FALSE(FindSubModel(root, root, position));
  EXPECT_EQ(position, 0);
  EXPECT_TRUE(root->IsSubModelShown(fModel));
  // New sub-models take the owner's bounds.
  SetModelBounds(root, Rect{0, 0, 300, 400});
  TQuorvaHybrid placed(root);
  Rect r;
  GetModelBounds(&placed, r);
  EXPECT_EQ(r.bottom, 300);
  EXPECT_EQ(r.right, 400);
}

}  // namespace

namespace {

// A popup whose chosen entry is 3.
class TPopupControl : public TControl {
 public:
  explicit TPopupControl(TQuorvaView* parent) : TControl(parent, 40, 40, Rect{}) {}
  int32_t GetValue() override { return 3; }
  void SetMenuItemText(int32_t index, const std::string& text) override {
    fIndex = index;
    fText = text;
  }
  int32_t fIndex = 0;
  std::string fText;
};

TEST_F(HybridTest, MenuEntryTextGoesToTheChosenEntry) {
  auto* popup = new TPopupControl(fView);
  SetItemMenuItemText(fView, 40, "Romans");
  EXPECT_EQ(popup->fIndex, 3);
  EXPECT_EQ(popup->fText, "Romans");
  SetItemMenuItemText(fView, 41, "None");  // no such item
  int32_t row = 9;
  int32_t count = 9;
  EXPECT_FALSE(InsertItemRow(fView, 41, "x", false, row, count));
  EXPECT_EQ(row + count, 0);
}

}  // namespace
