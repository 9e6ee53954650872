// Lists: the rows the model writes into the cell table, how a list view shows
// them (typed columns, check cells, an outline of collapsible rows) and what a
// list reports back.
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include "controls/list_control.h"
#include "controls_fixture.h"
#include "foundation/typed_arrays.h"
#include "platform/data/dictionary.h"
#include "platform/data/list_columns.h"

namespace {

class TListDoc : public TControlsDoc {
 public:
  using TControlsDoc::TControlsDoc;
  void FillListItem(int16_t, TPropertyIDGroup* cells) override {
    if (fFill) fFill(cells);
  }
  bool AllowListSelectionChange(int16_t) override {
    ++fAsked;
    return fAllow;
  }
  void ListRowsDeleted(int16_t, TPropertyIDGroup*, int32_t firstRow, int32_t count) override {
    fDeleted.push_back({firstRow, count});
  }
  std::function<void(TPropertyIDGroup*)> fFill;
  bool fAllow = true;
  int fAsked = 0;
  std::vector<std::pair<int32_t, int32_t>> fDeleted;
};

// A description whose columns have the given types.
std::unique_ptr<TListControlItemInfo> ListInfo(std::initializer_list<int32_t> types, bool tree = false) {
  auto info = std::make_unique<TListControlItemInfo>();
  info->fListKind = types.size() > 1 || tree ? kMultiColumnList : kSingleColumnList;
  info->fColumnCount = static_cast<int16_t>(types.size());
  info->fIsTree = tree;
  int32_t column = 1;
  for (int32_t type : types) info->fColumnDefs->GetColumnDef(column++)->fColumnType = type;
  return info;
}

class ListControlTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    fListDoc = new TListDoc(fWindow->GetRootModel(), 1);
    ASSERT_TRUE(fWindow->AddDocument(fListDoc));
  }
  TListControl* MakeList(const TListControlItemInfo& info, int32_t item = 40) {
    return new TListControl(fListDoc->GetView(), info, Rect{0, 0, 160, 300}, item, false);
  }
  std::vector<int32_t> Shown(TListControl* list) {
    std::vector<int32_t> rows;
    for (int32_t n = 0; n < list->ShownRowCount(); ++n) rows.push_back(list->DataRowOfNative(n));
    return rows;
  }
  TListDoc* fListDoc = nullptr;
};

// Law (Genesis, Exodus), Prophets (Isaiah): levels and child counts, a
// three-state check column and a text column.
void FillOutline(TPropertyIDGroup* cells) {
  const struct {
    const char16_t* text;
    int32_t level;
    int32_t children;
  } rows[] = {{u"Law", 1, 2}, {u"Genesis", 2, 0}, {u"Exodus", 2, 0}, {u"Prophets", 1, 1}, {u"Isaiah", 2, 0}};
  for (const auto& r : rows) {
    cells->AddLong(1, 0);
    cells->AddUStr(2, r.text);
    cells->AddLong(kRowValueColumn, r.level);
    cells->AddLong(kChildCountColumn, r.children);
  }
}

TEST_F(ListControlTest, OutlineRowsExpandCollapseAndPassTheirChecks) {
  fListDoc->fFill = FillOutline;
  TListControl* list = MakeList(*ListInfo({kMixedCheckboxColumn, kUStrColumn}, true));
  ASSERT_TRUE(list->IsOutline());
  // Column 1 is drawn inside the first shown column.
  ASSERT_EQ(list->NativeColumns().size(), 1u);
  EXPECT_EQ(list->NativeColumns()[0].fColumn, 2);
  EXPECT_EQ(Shown(list), (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(list->RowState(1), 11);

  auto* tree = qobject_cast<QTreeWidget*>(ShownWidget(list));
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(1)->text(0), "Prophets");

  // The triangle opens the row: only its direct children come in.
  EXPECT_EQ(list->CellClick(0, 2), 0);
  EXPECT_EQ(Shown(list), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(list->NativeRowOf(4), 3);
  EXPECT_EQ(list->RowState(1), 12);
  EXPECT_EQ(tree->topLevelItemCount(), 4);
  EXPECT_TRUE(fListDoc->fHits.empty());

  // The parent's check box checks its children; one child off makes it mixed.
  list->CellClick(0, kListCheckSquare + 4);
  EXPECT_EQ(list->RowCheck(2), 1);
  EXPECT_EQ(list->RowCheck(3), 1);
  list->CellClick(1, 2 * kListCheckSquare + 4);
  EXPECT_EQ(list->RowCheck(2), 0);
  EXPECT_EQ(list->RowCheck(1), 2);
  EXPECT_EQ(list->RowLook(0, 0).fCheckPicture, 3);
  ASSERT_EQ(fListDoc->fHits.size(), 2u);
  EXPECT_EQ(fListDoc->fHitEvents[1].where.v, 2);  // the data row
  EXPECT_EQ(fListDoc->fHitEvents[1].where.h, 1);

  // Child rows are indented by a square; collapsing removes the subtree again.
  const TListRowLook child = list->RowLook(1, 0);
  EXPECT_EQ(child.fTriangleX, -1);
  EXPECT_EQ(child.fCheckX, 2 * kListCheckSquare + 3);
  EXPECT_EQ(child.fTextX, 2 * kListCheckSquare + 19);
  list->CellClick(0, 2);
  EXPECT_EQ(Shown(list), (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(list->NativeRowOf(2), -1);
  EXPECT_EQ(list->RowLook(0, 0).fTrianglePicture, 4);
}

// Names, a hidden active marker and a date.
void FillBooks(TPropertyIDGroup* cells, std::initializer_list<bool> active) {
  int32_t n = 0;
  for (bool a : active) {
    cells->AddUStr(1, n == 0 ? u"Ruth" : n == 1 ? u"Esther" : u"Job");
    cells->AddBool(2, a);
    cells->AddLong(kRowValueColumn, 1);
    TDoubleArray* dates = nullptr;
    if (cells->GetDoubleColumn(3, dates)) dates->Add(45657.0 + ++n);  // 1 January 2025 and after
  }
}

TEST_F(ListControlTest, ActiveMarkersDatesAndTheCellProtocol) {
  auto info = ListInfo({kUStrColumn, kIsActiveColumn, kDateColumn});
  info->fColumnDefs->GetColumnDef(1)->fWidthC = 60;
  fListDoc->fFill = [](TPropertyIDGroup* cells) { FillBooks(cells, {false, true, false}); };
  TListControl* list = MakeList(*info);
  // The marker column is never shown; the last free column takes the rest.
  ASSERT_EQ(list->NativeColumns().size(), 2u);
  EXPECT_EQ(list->NativeColumns()[1].fColumn, 3);
  EXPECT_EQ(list->NativeColumns()[1].fWidth, 300 - 4 - 22);
  EXPECT_EQ(list->CellText(2, 3), u"01/02/25");

  list->ReloadList(true);
  EXPECT_EQ(list->Selection(), (std::set<int32_t>{1}));
  EXPECT_FALSE(list->IsActiveRow(0));
  EXPECT_EQ(list->CellClick(0, 5), -1);
  EXPECT_EQ(list->RowLook(0, 0).fText, kListColorGrayText);
  fListDoc->fFill = [](TPropertyIDGroup* cells) { FillBooks(cells, {false, false, false}); };
  list->ReloadList(true);
  EXPECT_EQ(list->Selection(), (std::set<int32_t>{2}));  // none active: the last row

  const struct {
    int32_t column;
    int32_t type;
    const char16_t* text;
  } cases[] = {{0, kUStrColumn, u"Ruth"}, {1, kIsActiveColumn, nullptr}, {2, kDateColumn, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    TDictionary* request = nullptr;
    NewDictionary(request);
    SetDictionaryLongInt(request, u"control.cell.column LONGINT", c.column);
    SetDictionaryLongInt(request, u"control.cell.row LONGINT", 0);
    auto* answer = reinterpret_cast<TDictionary*>(list->HandleActionResponseWithObject(knGetControlCellData, request));
    ASSERT_NE(answer, nullptr);
    int32_t type = 0;
    EXPECT_TRUE(GetDictionaryLongIntOK(answer, u"control.cell.column LONGINT", type));
    EXPECT_EQ(type, c.type);
    std::u16string text;
    EXPECT_EQ(GetDictionaryUnicodeStringOK(answer, u"control.cell.string UStr", text), c.text != nullptr);
    if (c.text != nullptr) {
      EXPECT_EQ(text, c.text);
    }
    if (c.type == kDateColumn) {
      double date = 0;
      EXPECT_TRUE(GetDictionaryDoubleOK(answer, u"control.cell.date LONGINT", date));
      EXPECT_EQ(date, 45658.0);
    }
    FreeDictionary(answer);
    FreeDictionary(request);
  }
  // A call of another shape gets no answer.
  EXPECT_EQ(list->HandleActionResponse(knGetControlCellData, {}), 0);
}

TEST_F(ListControlTest, ListBoxRowsInsertMoveFindAndDelete) {
  auto info = ListInfo({kUStrColumn});
  info->fInvertedFlag = false;  // several rows may be selected
  fListDoc->fFill = [](TPropertyIDGroup* cells) {
    for (const char16_t* t : {u"Matthew", u"Mark", u"Luke"}) cells->AddUStr(1, t);
  };
  TListControl* list = MakeList(*info);
  ASSERT_FALSE(list->IsListView());
  EXPECT_EQ(list->GetValue(), 1);

  // After the selected last row the text is appended; the row comes back 0-based.
  list->SelectRow(3);
  int32_t row = 0;
  int32_t count = 0;
  ASSERT_TRUE(list->InsertRowW(u"John", true, row, count));
  EXPECT_EQ(row, 3);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(list->GetValue(), 4);

  EXPECT_TRUE(list->FindRowW(u"LUKE", 0, row));
  EXPECT_EQ(row, 3);
  EXPECT_FALSE(list->FindRowW(u"LUKE", 1, row));

  ASSERT_TRUE(list->MoveSelectedRow(true, row, count));
  EXPECT_EQ(list->RowText(3), u"John");
  EXPECT_EQ(list->RowText(4), u"Luke");
  EXPECT_EQ(list->GetValue(), 3);
  list->SelectRow(1);
  EXPECT_FALSE(list->MoveSelectedRow(true, row, count));

  // Rows 1 and 3 go, the highest first, so the right texts stay.
  list->NativeSelectionSet({0, 2});
  int32_t first = 0;
  TPropertyIDGroup* table = nullptr;
  ASSERT_TRUE(list->DeleteSelectedRows(first, table));
  EXPECT_EQ(table, list->GetListData());
  EXPECT_EQ(list->RowCount(), 2);
  EXPECT_EQ(list->RowText(1), u"Mark");
  EXPECT_EQ(list->RowText(2), u"Luke");
  ASSERT_EQ(fListDoc->fDeleted.size(), 1u);
  EXPECT_EQ(fListDoc->fDeleted[0].second, 2);
}

TEST_F(ListControlTest, ListBoxRowsPaintStripesAndBlankRowsNothing) {
  fListDoc->fFill = [](TPropertyIDGroup* cells) {
    for (const char16_t* t : {u"Amos", u"   ", u"Hosea"}) cells->AddUStr(1, t);
  };
  TListControl* list = MakeList(*ListInfo({kUStrColumn}));
  const struct {
    int32_t row;
    uint32_t state;
    bool disabled;
    bool paint;
    EListColor back;
    EListColor text;
  } cases[] = {
      {0, 0, false, true, kListColorWindow, kListColorBlack},
      {1, 0, false, false, kListColorButtonFace, kListColorBlack},
      {2, 1, false, true, kListColorHighlight, kListColorWhite},
      {2, 1, true, true, kListColorInactiveCaption, kListColorWhite},
      {0, 0, true, true, kListColorWindow, kListColorGrayText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row * 10 + static_cast<int>(c.state));
    list->SetDisabled(c.disabled);
    const TListRowLook look = list->RowLook(c.row, c.state);
    EXPECT_EQ(look.fPaint, c.paint);
    EXPECT_EQ(look.fBack, c.back);
    EXPECT_EQ(look.fText, c.text);
  }
}

TEST_F(ListControlTest, ListViewClicksReportOnceAndTheModelMayKeepTheSelection) {
  auto info = ListInfo({kCheckboxColumn, kUStrColumn, kUStrColumn});
  fListDoc->fFill = [](TPropertyIDGroup* cells) {
    for (const char16_t* t : {u"Joel", u"Amos", u"Jonah"}) {
      cells->AddBool(1, false);
      cells->AddUStr(2, t);
      cells->AddUStr(3, u"prophet");
    }
  };
  TListControl* list = MakeList(*info);
  auto* tree = qobject_cast<QTreeWidget*>(ShownWidget(list));
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  QWidget* viewport = tree->viewport();
  auto cellPoint = [&](int row, int column, int x) {
    const QRect r = tree->visualRect(tree->model()->index(row, column));
    return QPoint(r.left() + x, r.center().y());
  };

  // A click on another row's text selects it and is reported once.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, cellPoint(1, 2, 10));
  EXPECT_EQ(list->Selection(), (std::set<int32_t>{1}));
  ASSERT_EQ(fListDoc->fHits.size(), 1u);
  EXPECT_EQ(fListDoc->fHitEvents[0].where.v, 2);
  // On the selected row it is a plain click, reported once too.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, cellPoint(1, 2, 10));
  EXPECT_EQ(fListDoc->fHits.size(), 2u);

  // The check box of the selected row flips through the first-column path.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, cellPoint(1, 0, 6));
  EXPECT_EQ(list->RowCheck(2), 1);
  EXPECT_EQ(fListDoc->fHits.size(), 3u);

  // The model refuses: the press changes nothing and reports nothing.
  fListDoc->fAllow = false;
  QTest::mouseClick(viewport, Qt::LeftButton, {}, cellPoint(2, 2, 10));
  EXPECT_EQ(list->Selection(), (std::set<int32_t>{1}));
  EXPECT_EQ(fListDoc->fHits.size(), 3u);
  EXPECT_GT(fListDoc->fAsked, 0);
}

}  // namespace
