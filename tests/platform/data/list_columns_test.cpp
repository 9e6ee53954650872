#include "platform/data/list_columns.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/data/dialog_items.h"

namespace {

// A list description of the kind with one column definition per type.
std::unique_ptr<TListControlItemInfo> Describe(int16_t listKind, std::vector<int32_t> types, bool tree = false,
                                               int16_t secondColumn = 0) {
  auto info = std::make_unique<TListControlItemInfo>();
  info->fListKind = listKind;
  info->fColumnCount = static_cast<int16_t>(types.size());
  info->fIsTree = tree;
  info->fSecondColumn = secondColumn;
  for (size_t i = 0; i < types.size(); ++i) {
    TColumnDefRec* def = info->fColumnDefs->GetColumnDef(static_cast<int32_t>(i + 1));
    if (def == nullptr) {
      def = new TColumnDefRec();
      info->fColumnDefs->Put(def, static_cast<int32_t>(i + 1));
    }
    def->fColumnType = types[i];
  }
  return info;
}

std::vector<int32_t> Values(const TLongIntArray* array) {
  std::vector<int32_t> values;
  if (array != nullptr) {
    for (int32_t i = 1; i <= array->Count(); ++i) values.push_back(array->Get(i));
  }
  return values;
}

TEST(ListColumnsTest, MultiColumnAccessorsCheckTheColumnType) {
  auto info = Describe(kMultiColumnList, {1, 3, 4});
  TPropertyIDGroup group(info.get());
  group.AddStr(2, "wrong");
  group.AddBool(1, true);
  EXPECT_EQ(group.GetTextColumnIndex(), 1);
  EXPECT_EQ(group.GetIsActiveColumnIndex(), 3);

  group.AddStr(1, "Genesis");
  group.AddLong(2, kCheckMixed);
  group.AddBool(3, true);
  EXPECT_EQ(group.GetRowCount(), 1);
  std::string text = "kept";
  group.GetStr(1, 1, text);
  EXPECT_EQ(text, "Genesis");
  int32_t state = -7;
  group.GetLong(2, 1, state);
  EXPECT_EQ(state, kCheckMixed);
  bool active = false;
  group.GetBool(3, 1, active);
  EXPECT_TRUE(active);

  // Wrong columns leave the variables alone.
  text = "kept";
  group.GetStr(2, 1, text);
  EXPECT_EQ(text, "kept");
  state = -7;
  group.GetLong(1, 1, state);
  EXPECT_EQ(state, -7);
  group.GetLong(-4, 1, state);
  EXPECT_EQ(state, -7);
  double date = 1.5;
  group.GetDouble(2, 1, date);
  EXPECT_EQ(date, 1.5);

  TLongIntArray* column = nullptr;
  EXPECT_TRUE(group.GetLongColumn(2, column));
  EXPECT_EQ(Values(column), (std::vector<int32_t>{kCheckMixed}));
  TStrArray* strings = nullptr;
  EXPECT_FALSE(group.GetStrColumn(2, strings));
  EXPECT_EQ(strings, nullptr);
}

TEST(ListColumnsTest, EveryColumnTypeHoldsItsValues) {
  auto info = Describe(kMultiColumnList, {1, 2, 3, 4, 5, 6, 7});
  TPropertyIDGroup group(info.get());
  group.AddStr(1, "a");
  group.AddBool(2, true);
  group.AddLong(3, 1);
  group.AddBool(4, true);
  group.PutDouble(5, 1, 812345.5);
  group.AddUStr(6, u"\u05D0");
  group.AddUStr(7, u"file.txt");
  group.InsertStr(1, 1, "b");
  group.PutUStr(6, 2, u"second");

  std::string s;
  group.GetStr(1, 1, s);
  EXPECT_EQ(s, "b");
  bool b = false;
  group.GetBool(2, 1, b);
  EXPECT_TRUE(b);
  double d = 0;
  group.GetDouble(5, 1, d);
  EXPECT_EQ(d, 812345.5);
  std::u16string u;
  group.GetUStr(6, 1, u);
  EXPECT_EQ(u, u"\u05D0");
  group.GetUStr(6, 2, u);
  EXPECT_EQ(u, u"second");
  group.GetUStr(7, 1, u);
  EXPECT_EQ(u, u"file.txt");
  // A row outside the column reads as the empty value.
  group.GetUStr(7, 5, u);
  EXPECT_EQ(u, u"");
  EXPECT_EQ(group.GetRowCount(), 2);
  EXPECT_EQ(group.GetTextColumnIndex(), 1);
  EXPECT_EQ(group.GetIsActiveColumnIndex(), 4);

  group.DeleteRow(1, 1);
  group.GetStr(1, 1, s);
  EXPECT_EQ(s, "a");
  EXPECT_EQ(group.GetRowCount(), 1);
}

TEST(ListColumnsTest, SpecialColumns) {
  auto info = Describe(kMultiColumnList, {1});
  TPropertyIDGroup group(info.get());
  TObj object;
  for (int32_t row = 1; row <= 3; ++row) {
    group.AddLong(kRowValueColumn, 100 + row);
    group.AddLong(kChildCountColumn, row);
    group.AddLong(kSecondValueColumn, 200 + row);
    group.AddBool(kRowFlagColumn, row == 2);
    group.AddObject(kRowObjectColumn, &object);
  }
  group.AddObject(-1, &object);  // objects only in -4
  group.AddBool(-1, true);       // Booleans only in -3

  int32_t value = 0;
  group.GetLong(kSecondValueColumn, 3, value);
  EXPECT_EQ(value, 203);
  bool flag = false;
  group.GetBool(kRowFlagColumn, 2, flag);
  EXPECT_TRUE(flag);
  TObj* found = nullptr;
  group.GetObject(kRowObjectColumn, 3, found);
  EXPECT_EQ(found, &object);

  for (int32_t column : {-1, -2, -3, -4, -5}) group.DeleteRow(column, 1);
  TLongIntArray* rowValues = nullptr;
  ASSERT_TRUE(group.GetLongColumn(kRowValueColumn, rowValues));
  EXPECT_EQ(Values(rowValues), (std::vector<int32_t>{102, 103}));
  TLongIntArray* counts = nullptr;
  ASSERT_TRUE(group.GetLongColumn(kChildCountColumn, counts));
  EXPECT_EQ(Values(counts), (std::vector<int32_t>{2, 3}));
  group.GetBool(kRowFlagColumn, 1, flag);
  EXPECT_TRUE(flag);
  group.GetLong(kSecondValueColumn, 1, value);
  EXPECT_EQ(value, 202);
  TBooleanArray* flags = nullptr;
  EXPECT_TRUE(group.GetBoolColumn(kRowFlagColumn, flags));
  EXPECT_EQ(flags->Count(), 2);
}

TEST(ListColumnsTest, SingleColumnLists) {
  // Described with type 7: no values at all.
  auto fileNames = Describe(kSingleColumnList, {7});
  TPropertyIDGroup none(fileNames.get());
  none.AddStr(1, "a");
  none.AddUStr(1, u"a");
  EXPECT_EQ(none.GetRowCount(), 0);

  // Type 6: UTF-16 strings, whatever column is named.
  auto unicode = Describe(kSingleColumnList, {6});
  TPropertyIDGroup texts(unicode.get());
  texts.AddUStr(4, u"one");
  texts.AddUStr(1, u"two");
  texts.AddStr(1, "refused");
  EXPECT_EQ(texts.GetRowCount(), 2);
  std::u16string u;
  texts.GetUStr(9, 2, u);
  EXPECT_EQ(u, u"two");
  EXPECT_EQ(texts.GetTextColumnIndex(), 1);
  EXPECT_EQ(texts.GetIsActiveColumnIndex(), 0);
  texts.DeleteRow(3, 1);
  EXPECT_EQ(texts.GetRowCount(), 1);

  // The default description: byte strings; Booleans only in -3.
  TPropertyIDGroup plain(nullptr);
  plain.AddStr(2, "x");
  plain.AddBool(1, true);
  EXPECT_EQ(plain.GetRowCount(), 1);
  std::string s;
  plain.GetStr(1, 1, s);
  EXPECT_EQ(s, "x");
}

TEST(ListColumnsTest, ColumnOfUnknownTypeKeepsLaterColumnNumbers) {
  auto info = Describe(kMultiColumnList, {1, 9, 6});
  TPropertyIDGroup group(info.get());
  group.AddUStr(3, u"third");
  TUStrArray* third = nullptr;
  ASSERT_TRUE(group.GetUStrColumn(3, third));
  EXPECT_EQ(third->Get(1), u"third");
  TStrArray* second = nullptr;
  EXPECT_FALSE(group.GetStrColumn(2, second));
  group.AddStr(2, "x");
  group.DeleteRow(2, 1);
  group.ClearRows();
  EXPECT_EQ(third->Count(), 0);
}

TEST(ListColumnsTest, ClearRows) {
  struct Case {
    bool tree;
    int16_t second;
    int32_t treeRowsLeft, secondLeft;
  };
  for (const Case& c : {Case{false, 0, 1, 1}, Case{true, 0, 0, 1}, Case{true, 3, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "tree " << c.tree << " second " << c.second);
    auto info = Describe(kMultiColumnList, {1, 3}, c.tree, c.second);
    TPropertyIDGroup group(info.get());
    TObj object;
    group.AddStr(1, "row");
    group.AddLong(2, 1);
    group.AddLong(kRowValueColumn, 1);
    group.AddLong(kChildCountColumn, 0);
    group.AddBool(kRowFlagColumn, true);
    group.AddLong(kSecondValueColumn, 5);
    group.AddObject(kRowObjectColumn, &object);
    group.ClearRows();

    TLongIntArray* rowValues = nullptr;
    group.GetLongColumn(kRowValueColumn, rowValues);
    EXPECT_EQ(rowValues->Count(), c.treeRowsLeft);
    int32_t second = -1;
    group.GetLong(kSecondValueColumn, 1, second);
    EXPECT_EQ(second, c.secondLeft == 1 ? 5 : 0);
    TObj* found = &object;
    group.GetObject(kRowObjectColumn, 1, found);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(group.GetRowCount(), 0);
    TLongIntArray* states = nullptr;
    group.GetLongColumn(2, states);
    EXPECT_EQ(states->Count(), 0);
  }
}

// Rows A (two children), A1 (one child), A1a, A2 in a tree list with a mixed
// check-box column, optionally with an is-active column.
class TreeList {
 public:
  explicit TreeList(bool withActive = false) {
    fInfo = withActive ? Describe(kMultiColumnList, {1, 3, 4}, true) : Describe(kMultiColumnList, {1, 3}, true);
    fGroup = std::make_unique<TPropertyIDGroup>(fInfo.get());
    const char* names[] = {"A", "A1", "A1a", "A2"};
    const int32_t children[] = {2, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
      fGroup->AddStr(1, names[i]);
      fGroup->AddLong(2, kCheckOff);
      fGroup->AddLong(kChildCountColumn, children[i]);
      fGroup->AddBool(kRowFlagColumn, true);
      if (withActive) fGroup->AddBool(3, true);
    }
  }
  std::vector<int32_t> States() const {
    TLongIntArray* states = nullptr;
    fGroup->GetLongColumn(2, states);
    return Values(states);
  }
  // Stores the state, propagates it and answers the rows to redraw.
  std::vector<int32_t> Set(int32_t row, int32_t state) {
    fGroup->PutLong(2, row, state);
    TLongIntArray* changed = nullptr;
    fGroup->PropagateMixedCheck(row, changed);
    std::vector<int32_t> rows = Values(changed);
    delete changed;
    return rows;
  }
  std::unique_ptr<TListControlItemInfo> fInfo;
  std::unique_ptr<TPropertyIDGroup> fGroup;
};

TEST(ListColumnsTest, TreeLayoutCounts) {
  TreeList tree;
  TLongIntArray* counts = nullptr;
  tree.fGroup->GetLongColumn(kChildCountColumn, counts);
  EXPECT_EQ(Values(counts), (std::vector<int32_t>{2, 1, 0, 0}));
  struct Case {
    int32_t row, descendants;
  };
  for (const Case& c : {Case{1, 3}, Case{2, 1}, Case{3, 0}, Case{4, 0}, Case{9, 0}}) {
    SCOPED_TRACE(c.row);
    int32_t total = 10;
    tree.fGroup->CountDescendants(c.row, total);
    EXPECT_EQ(total, 10 + c.descendants);
  }
  TLongIntArray* rows = nullptr;
  tree.fGroup->CollectParentRows(1, rows);
  EXPECT_EQ(Values(rows), (std::vector<int32_t>{1, 2}));
  tree.fGroup->CollectParentRows(2, rows);  // already there: not added again
  EXPECT_EQ(Values(rows), (std::vector<int32_t>{1, 2}));
  delete rows;
}

TEST(ListColumnsTest, CheckingAParentChecksItsSubtree) {
  TreeList tree;
  EXPECT_EQ(tree.Set(1, kCheckOn), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(tree.States(), (std::vector<int32_t>{1, 1, 1, 1}));
}

TEST(ListColumnsTest, UncheckingALeafMakesAncestorsMixedNearestFirst) {
  TreeList tree;
  tree.Set(1, kCheckOn);
  EXPECT_EQ(tree.Set(3, kCheckOff), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(tree.States(), (std::vector<int32_t>{kCheckMixed, 0, 0, 1}));
  // Checking it again settles both ancestors.
  EXPECT_EQ(tree.Set(3, kCheckOn), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(tree.States(), (std::vector<int32_t>{1, 1, 1, 1}));
}

TEST(ListColumnsTest, ParentWithoutFlagIsOnlyUncheckedOrMixed) {
  TreeList tree;
  tree.fGroup->PutBool(kRowFlagColumn, 1, false);
  tree.Set(1, kCheckOn);
  tree.Set(4, kCheckOn);  // a leaf: recomputes A
  EXPECT_EQ(tree.States()[0], kCheckMixed);
  tree.Set(1, kCheckOff);
  tree.Set(4, kCheckOff);
  EXPECT_EQ(tree.States(), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST(ListColumnsTest, InactiveRowsNeitherTakeNorGiveState) {
  TreeList tree(true);
  tree.fGroup->PutBool(3, 4, false);  // A2 does not take part
  tree.Set(1, kCheckOn);
  EXPECT_EQ(tree.States(), (std::vector<int32_t>{1, 1, 1, 0}));
  // A2's 0 is ignored when A is recomputed.
  tree.Set(3, kCheckOn);
  EXPECT_EQ(tree.States()[0], kCheckOn);
}

TEST(ListColumnsTest, PropagationNeedsATreeWithAMixedColumn) {
  auto flat = Describe(kMultiColumnList, {1, 3});
  TPropertyIDGroup flatGroup(flat.get());
  flatGroup.AddLong(2, 1);
  flatGroup.AddLong(kChildCountColumn, 0);
  TLongIntArray* changed = reinterpret_cast<TLongIntArray*>(&flatGroup);
  flatGroup.PropagateMixedCheck(1, changed);
  EXPECT_EQ(changed, nullptr);

  auto noMixed = Describe(kMultiColumnList, {1, 2}, true);
  TPropertyIDGroup noMixedGroup(noMixed.get());
  noMixedGroup.PropagateMixedCheck(1, changed);
  EXPECT_EQ(changed, nullptr);

  // A top-level leaf after A's subtree changes nothing either.
  TreeList tree;
  tree.fGroup->AddStr(1, "B");
  tree.fGroup->AddLong(2, kCheckOff);
  tree.fGroup->AddLong(kChildCountColumn, 0);
  tree.fGroup->AddBool(kRowFlagColumn, true);
  EXPECT_TRUE(tree.Set(5, kCheckOn).empty());
  EXPECT_EQ(tree.States(), (std::vector<int32_t>{0, 0, 0, 0, 1}));
}

TEST(ListColumnsTest, DamagedChildCountsStayBounded) {
  // The first row claims a billion children among three rows.
  TreeList tree;
  tree.fGroup->PutLong(kChildCountColumn, 1, 1000000000);
  int32_t total = 0;
  tree.fGroup->CountDescendants(1, total);
  EXPECT_EQ(total, 1000000000 + 1);  // A1's own child is among them
  tree.Set(1, kCheckOn);
  EXPECT_EQ(tree.States(), (std::vector<int32_t>{1, 1, 1, 1}));
  // Negative counts have no children.
  tree.fGroup->PutLong(kChildCountColumn, 1, -3);
  total = 0;
  tree.fGroup->CountDescendants(1, total);
  EXPECT_EQ(total, 0);
}

TEST(ListColumnsTest, DeepChainsStayLinear) {
  // Every row the only child of the one before: no recursion depth, and no
  // work per ancestor that grows with the depth.
  const int32_t depth = 100000;
  auto info = Describe(kMultiColumnList, {1, 3}, true);
  TPropertyIDGroup group(info.get());
  for (int32_t row = 1; row <= depth; ++row) {
    group.AddLong(2, kCheckOn);
    group.AddLong(kChildCountColumn, row < depth ? 1 : 0);
    group.AddBool(kRowFlagColumn, true);
  }
  int32_t total = 0;
  group.CountDescendants(1, total);
  EXPECT_EQ(total, depth - 1);

  group.PutLong(2, depth, kCheckOff);
  TLongIntArray* changed = nullptr;
  group.PropagateMixedCheck(depth, changed);
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->Count(), depth - 1);
  EXPECT_EQ(changed->Get(1), depth - 1);
  EXPECT_EQ(changed->Get(depth - 1), 1);
  delete changed;
  int32_t top = -1;
  group.GetLong(2, 1, top);
  EXPECT_EQ(top, kCheckOff);
}

}  // namespace
