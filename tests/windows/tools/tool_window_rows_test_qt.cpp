// The extra entry lines of a tool window with their real controls: the add
// button stops at four lines and hides the add-another button, removing a
// line moves the lines below it up with their controls' values, and the
// boxes stand where the line geometry puts them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../modules/tools/tool_file_writer.h"
#include "../../panes/core/pane_test_support.h"
#include "controls/control_factory.h"
#include "framework/documents/item_operations.h"
#include "framework/target/control_notifications.h"
#include "platform/text/string_lists.h"
#include "modules/tools/helps_version.h"
#include "support/temp_path_override.h"
#include "text/user/user_text.h"
#include "windows/program_windows_fixture.h"
#include "windows/tools/tool_multi_field.h"
#include "windows/tools/helps_search_doc.h"

namespace {

class ToolWindowRowsQtTest : public ProgramWindowsFixture<TDialogProg> {
 protected:
  void SetUp() override {
    ProgramWindowsFixture::SetUp();
    InstallToolWindowViews();
    TToolFileSpec spec;
    spec.language = 1;
    spec.fields = {{"Titles", 1, {"alpha"}, {}, {}}, {"English", 1, {"beta"}, {}, {}}};
    spec.articleTitle = {1};
    spec.titles = {"one"};
    spec.articleStart = {1};
    spec.entryWordTotals = {1};
    const std::string path = fTemp.Path() + "Rows.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
  }
  void AfterApplication() override {
    fTool.reset();
    fKeyed.reset();
  }

  void Hit(THelpsSearchDoc* doc, int16_t item) {
    QuorvaEvent event;
    InitEventRecord(event);
    doc->DoItemHit(item, event);
  }

  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
  std::unique_ptr<THelpsVersion> fKeyed;  // outlives the windows, as fTool
};

TEST_F(ToolWindowRowsQtTest, LinesComeAndGoWithTheirControls) {
  THelpsSearchDoc* doc = THelpsSearchDoc::Open(fTool.get(), nullptr, kEntryTool, false);
  ASSERT_NE(doc, nullptr);
  TQuorvaView* view = doc->GetView();
  ASSERT_NE(view, nullptr);
  for (int16_t item : std::initializer_list<int16_t>{kToolModulePopupItem, kToolFieldPopupItem, kEntryAddConditionItem, kToolContentsItem})
    EXPECT_NE(FindItemControl(view, item), nullptr) << item;

  Hit(doc, kEntryAddConditionItem);
  for (int i = 0; i < 4; ++i) Hit(doc, kEntryAddExtraConditionItem);
  TToolMultiField& rows = *doc->fExtraEntries;
  ASSERT_EQ(rows.fCount, 4);
  EXPECT_EQ(FindItemControl(view, kToolRowBoxItem + 5), nullptr);
  EXPECT_TRUE(IsItemHiddenView(view, kEntryAddExtraConditionItem));
  for (int16_t n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    for (int16_t base : std::initializer_list<int16_t>{kToolRowBoxItem, kToolRowFieldItem, kToolRowConnectiveItem, kEntryRemoveConditionItem})
      EXPECT_NE(FindItemControl(view, base + n), nullptr) << base;
    Rect want, box;
    doc->GetExtraRowRect(static_cast<int16_t>(kToolRowBoxItem + n), want);
    GetItemBounds(view, kToolRowBoxItem + n, box);
    EXPECT_EQ(box.top, want.top);
    EXPECT_EQ(box.right, want.right);
  }

  // Line 3 joins with the third connective; removing line 2 moves it up.
  SetItemValue(view, kToolRowConnectiveItem + 3, 3);
  Hit(doc, static_cast<int16_t>(kToolRowConnectiveItem + 3));
  TUserText* third = rows.Text(3);
  Hit(doc, static_cast<int16_t>(kEntryRemoveConditionItem + 2));
  ASSERT_EQ(rows.fCount, 3);
  EXPECT_EQ(rows.Text(2), third);
  EXPECT_EQ(rows.Connective(2), 3);
  EXPECT_EQ(GetItemValue(view, kToolRowConnectiveItem + 2), 3);
  EXPECT_EQ(doc->GetUserTextForItem(kToolRowBoxItem + 2), third);
  for (int16_t base : std::initializer_list<int16_t>{kToolRowBoxItem, kToolRowFieldItem, kToolRowConnectiveItem, kEntryRemoveConditionItem})
    EXPECT_EQ(FindItemControl(view, base + 4), nullptr) << base;
  EXPECT_FALSE(IsItemHiddenView(view, kEntryAddExtraConditionItem));
}

TEST_F(ToolWindowRowsQtTest, APointInALinesBoxFindsThatLine) {
  THelpsSearchDoc* doc = THelpsSearchDoc::Open(fTool.get(), nullptr, kEntryTool, false);
  ASSERT_NE(doc, nullptr);
  Hit(doc, kEntryAddConditionItem);
  Hit(doc, kEntryAddExtraConditionItem);
  TToolMultiField& rows = *doc->fExtraEntries;
  ASSERT_EQ(rows.fCount, 2);
  TUserText* savedMain = doc->fMainText;
  doc->fMainText = nullptr;
  doc->fFocusItem = 0;
  for (int16_t n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    Rect box;
    GetItemBounds(doc->GetView(), kToolRowBoxItem + n, box);
    TUserText* found = nullptr;
    const PointF inside{static_cast<float>(box.left + 20), static_cast<float>((box.top + box.bottom) / 2)};
    EXPECT_TRUE(doc->GetActiveUserText(found, true, inside));
    EXPECT_EQ(found, rows.Text(n));
  }
  // Right of every box: no line.
  Rect last;
  GetItemBounds(doc->GetView(), kToolRowBoxItem + 2, last);
  TUserText* found = nullptr;
  const PointF outside{static_cast<float>(last.right + 40), static_cast<float>((last.top + last.bottom) / 2)};
  doc->GetActiveUserText(found, true, outside);
  EXPECT_NE(found, rows.Text(1));
  EXPECT_NE(found, rows.Text(2));
  doc->fMainText = savedMain;
}

TEST_F(ToolWindowRowsQtTest, TheScopeButtonsHoverHelpSaysWhatTheScopeFinds) {
  THelpsSearchDoc* doc = THelpsSearchDoc::Open(fTool.get(), nullptr, kEntryTool, false);
  ASSERT_NE(doc, nullptr);
  TControl* scope = FindItemControl(doc->GetView(), kToolScopeItem);
  ASSERT_NE(scope, nullptr);
  std::u16string seen;
  for (int16_t want : {int16_t{1}, int16_t{2}, int16_t{1}}) {
    SCOPED_TRACE(want);
    ASSERT_EQ(doc->fScope, want);
    std::u16string key, help;
    GetListString(kToolScopeHelpList, want, key);
    LocalizeString(key, kStringsControls, help);
    ASSERT_FALSE(help.empty());
    const std::u16string tip = ControlTooltipText(scope);
    EXPECT_NE(tip.find(help), std::u16string::npos);
    EXPECT_NE(tip, seen);
    seen = tip;
    Hit(doc, kToolScopeItem);
  }
}

// A commentary keyed to Bible verses shows its analytics button once a
// search has found something, where a user can see and click it.
TEST_F(ToolWindowRowsQtTest, TheAnalyticsButtonShowsAfterACommentarySearch) {
  TToolFileSpec spec;
  spec.language = kToolScriptureKeyedKind;
  spec.versification = {{2}, {2}};
  spec.bookNames = {"Genesis", "Exodus"};
  spec.fields = {{"Scripture", -1, {}, {{1, 1}, {2, 1}}, {}}, {"English", 1, {"grace"}, {}, {{1001, 2001}}}};
  spec.articleTitle = {1, 2};
  spec.articleStart = {1, 2};
  spec.entryWordTotals = {2, 4};
  const std::string path = fTemp.Path() + "Keyed.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> keyed = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  THelpsSearchDoc* doc = THelpsSearchDoc::Open(keyed.get(), nullptr, kEntryTool, false);
  ASSERT_NE(doc, nullptr);
  TQuorvaView* view = doc->GetView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(FindItemControl(view, kToolAnalyticsItem) == nullptr || IsItemHiddenView(view, kToolAnalyticsItem));

  doc->SetSearchField(2, true);
  doc->SetEntryBytes("grace", false);
  ASSERT_TRUE(doc->RunToolSearch(false, false, nullptr));
  ASSERT_NE(FindItemControl(view, kToolAnalyticsItem), nullptr);
  EXPECT_FALSE(IsItemHiddenView(view, kToolAnalyticsItem));
  Rect button;
  GetItemBounds(view, kToolAnalyticsItem, button);
  EXPECT_EQ(button.right - button.left, 28);
  EXPECT_EQ(button.bottom - button.top, 22);
  const Rect bounds = view->Bounds();
  EXPECT_GE(button.left, bounds.left);
  EXPECT_LE(button.right, bounds.right);
  EXPECT_GE(button.top, bounds.top);
  fKeyed = std::move(keyed);
}

}  // namespace
