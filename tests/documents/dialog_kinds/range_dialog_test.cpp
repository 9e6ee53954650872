// The range dialog: its working copy of the named ranges, the checks a range
// must pass before the selection moves, and saving the whole list.

#include "documents/dialog_kinds/range_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/dialogs/ditl.h"
#include "documents/dialogs/ditl_fixture.h"
#include "foundation/text_convert.h"
#include "framework/documents/item_operations.h"
#include "platform/data/list_columns.h"

namespace {

struct TAlert {
  int16_t index;
  std::u16string insert;
  bool operator==(const TAlert&) const = default;
};

class TTestRangeDialog : public TRangeDialog {
 public:
  using TRangeDialog::TRangeDialog;
  void RangeAlert(int16_t index, int16_t, const std::u16string& insert) override {
    fAlerts.push_back({index, insert});
  }
  bool SaveRanges(const std::vector<TNamedRange>& ranges) override {
    fSaved.push_back(ranges);
    return fSaveWorks;
  }
  void AskToSave() override { ++fAsked; }
  void Close() override { ++fCloses; }
  std::vector<TAlert> fAlerts;
  std::vector<std::vector<TNamedRange>> fSaved;
  bool fSaveWorks = true;
  int fAsked = 0;
  int fCloses = 0;
};

class RangeDialogTest : public DitlFixture {
 protected:
  void SetUp() override {
    DitlFixture::SetUp();
    LoadLists(ListXml(kRangeDialogDitl, 560, 380,
                      {{1, 4, 340, 460, 362, 544, "Save"},
                       {2, 10003, 16, 16, 300, 220, ""},
                       {3, 4, 308, 16, 330, 66, "Add"},
                       {4, 4, 308, 70, 330, 120, "Delete"},
                       {5, 4, 308, 124, 330, 170, "Up"},
                       {6, 4, 308, 174, 330, 220, "Down"},
                       {7, 16, 16, 330, 38, 544, ""},
                       {9, 16, 48, 330, 130, 544, ""},
                       {13, 4, 172, 444, 194, 544, "Verify"}}));
    fSavedRanges = gNamedRanges;
  }
  void TearDown() override {
    gNamedRanges = fSavedRanges;
    DitlFixture::TearDown();
  }
  TTestRangeDialog* Open(std::vector<TNamedRange> ranges, int32_t rangeNumber = 1) {
    gNamedRanges = std::move(ranges);
    auto* d = new TTestRangeDialog(fWindow->GetRootModel(), nullptr);
    EXPECT_TRUE(fWindow->AddDocument(d));
    d->BuildDialog(false);
    d->Setup(rangeNumber);
    return d;
  }
  static std::vector<std::u16string> Rows(TTestRangeDialog* d) {
    std::vector<std::u16string> rows;
    int32_t count = 0;
    TPropertyIDGroup* cells = GetItemListData(d->ItemView(), kRangeListItem, count);
    for (int32_t row = 1; cells != nullptr && row <= count; ++row) {
      std::u16string text;
      cells->GetUStr(1, row, text);
      rows.push_back(text);
    }
    return rows;
  }
  static void Type(TTestRangeDialog* d, int16_t item, const std::u16string& text) {
    SetItemTextW(d->ItemView(), item, text);
    d->ItemsEdited();
  }
  std::vector<TNamedRange> fSavedRanges;
};

const std::vector<TNamedRange> kFive = {
    {u"Law", u"Gen-Deut"}, {u"History", u"Josh-Esth"}, {u"Poetry", u"Job-Song"},
    {u"Prophets", u"Isa-Mal"}, {u"Gospels", u"Matt-John"}};

TEST_F(RangeDialogTest, OpensOnTheChosenRangeOrStartsANewOneWhenThereIsNone) {
  TTestRangeDialog* d = Open(kFive, 3);
  EXPECT_EQ(Rows(d).size(), 5u);
  EXPECT_EQ(d->fCurrentRow, 2);
  std::u16string name;
  GetItemTextW(d->ItemView(), kRangeNameItem, name);
  EXPECT_EQ(name, u"History");
  EXPECT_FALSE(d->fContentChanged);

  TTestRangeDialog* empty = Open({});
  EXPECT_EQ(Rows(empty).size(), 1u);
  EXPECT_EQ(empty->fDefinitions.size(), 1u);
  EXPECT_EQ(empty->fCurrentRow, 1);
  EXPECT_TRUE(empty->fContentChanged);
}

TEST_F(RangeDialogTest, AddGoesAfterTheSelectionAndStopsAtOneHundredFifty) {
  TTestRangeDialog* d = Open(kFive, 4);
  ASSERT_EQ(d->fCurrentRow, 3);
  d->AddRange();
  EXPECT_EQ(d->fCurrentRow, 4);
  ASSERT_EQ(Rows(d).size(), 6u);
  EXPECT_EQ(Rows(d)[4], u"Prophets");
  ASSERT_EQ(d->fDefinitions.size(), 6u);
  EXPECT_EQ(d->fDefinitions[2], u"Job-Song");
  EXPECT_EQ(d->fDefinitions[4], u"Isa-Mal");  // the later ranges moved down with their rows
  EXPECT_TRUE(d->fContentChanged);

  std::vector<TNamedRange> full;
  for (int i = 1; i <= kMaxNamedRanges; ++i) full.push_back({u"R" + AnsiToUStr(std::to_string(i)), u"Gen"});
  TTestRangeDialog* limit = Open(full);
  limit->AddRange();
  EXPECT_EQ(Rows(limit).size(), static_cast<size_t>(kMaxNamedRanges));
  EXPECT_EQ(limit->fAlerts, (std::vector<TAlert>{{39, u"150"}}));
}

TEST_F(RangeDialogTest, NamesMustBeFilledAndUniqueIgnoringCase) {
  struct Case {
    const char* what;
    std::u16string name, definition;
    std::vector<TAlert> alerts;
  };
  const Case cases[] = {
      {"another range's name in other case", u"law", u"Ps", {{9, u"law"}}},
      {"its own name in other case", u"POETRY", u"Ps", {}},
      {"blank name", u"  ", u"Ps", {{13, u""}}},
      {"empty definition", u"Psalms", u"", {{15, u""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTestRangeDialog* d = Open(kFive, 4);
    ASSERT_EQ(d->fCurrentRow, 3);
    Type(d, kRangeNameItem, c.name);
    Type(d, kRangeDefinitionItem, c.definition);
    EXPECT_EQ(d->CommitEntryOK(), c.alerts.empty());
    EXPECT_EQ(d->fAlerts, c.alerts);
    // A refused entry stays edited; an accepted one is in the row.
    EXPECT_EQ(d->fEntryEdited, !c.alerts.empty());
    if (c.alerts.empty()) {
      EXPECT_EQ(Rows(d)[2], c.name);
      EXPECT_EQ(d->fDefinitions[2], c.definition);
    }
  }
}

TEST_F(RangeDialogTest, DeletingRowsDropsTheirDefinitions) {
  TTestRangeDialog* d = Open(kFive);
  TPropertyIDGroup* cells = nullptr;
  int32_t rows = 0;
  cells = GetItemListData(d->ItemView(), kRangeListItem, rows);
  cells->DeleteRow(1, 3);
  cells->DeleteRow(1, 2);
  d->ListRowsDeleted(kRangeListItem, cells, 1, 2);
  EXPECT_EQ(d->fDefinitions, (std::vector<std::u16string>{u"Gen-Deut", u"Isa-Mal", u"Matt-John"}));
  EXPECT_EQ(d->fLastRow, 1);
  // The last row gone: no range is left to point the search windows at.
  cells->DeleteRow(1, 3);
  d->ListRowsDeleted(kRangeListItem, cells, 2, 1);
  EXPECT_EQ(d->fLastRow, 0);
}

TEST_F(RangeDialogTest, SavingWritesTheWholeListAndAFailedWriteKeepsItUnsaved) {
  TTestRangeDialog* d = Open(kFive, 2);
  Type(d, kRangeNameItem, u"Torah");
  d->ContentChanged();
  d->fSaveWorks = false;
  EXPECT_FALSE(d->AcceptDialog());
  EXPECT_TRUE(d->fContentChanged);
  EXPECT_EQ(gNamedRanges[0].name, u"Law");  // the menus keep the old list

  d->fSaveWorks = true;
  d->DoDefaultButton();  // Return saves and keeps the window
  EXPECT_FALSE(d->fContentChanged);
  ASSERT_EQ(d->fSaved.size(), 2u);
  ASSERT_EQ(d->fSaved.back().size(), 5u);
  EXPECT_EQ(d->fSaved.back()[0].name, u"Torah");
  EXPECT_EQ(gNamedRanges[0].name, u"Torah");
  EXPECT_EQ(gNamedRanges[4].definition, u"Matt-John");
}

TEST_F(RangeDialogTest, MovingARangeTakesItsDefinitionAlong) {
  TTestRangeDialog* d = Open(kFive, 3);
  d->MoveRange(true);
  EXPECT_EQ(Rows(d)[0], u"History");
  EXPECT_EQ(d->fDefinitions[0], u"Josh-Esth");
  EXPECT_EQ(d->fDefinitions[1], u"Gen-Deut");
  EXPECT_EQ(d->fLastRow, 1);
}

TEST_F(RangeDialogTest, ClosingWithChangesAsksAndDontSaveKeepsTheOldList) {
  TTestRangeDialog* d = Open(kFive, 2);
  EXPECT_TRUE(d->CanClose());
  Type(d, kRangeNameItem, u"Torah");
  d->ContentChanged();
  EXPECT_FALSE(d->CanClose());
  EXPECT_EQ(d->fAsked, 1);
  d->AlertResult(160, 2, 0, nullptr, 2);  // Cancel: the dialog stays
  EXPECT_EQ(d->fCloses, 0);
  d->AlertResult(160, 2, 0, nullptr, 3);  // Don't save
  EXPECT_EQ(d->fCloses, 1);
  EXPECT_TRUE(d->fSaved.empty());
  EXPECT_EQ(gNamedRanges[0].name, u"Law");
  d->ContentChanged();
  d->AlertResult(160, 2, 0, nullptr, 1);  // Save, then close
  EXPECT_EQ(d->fCloses, 2);
  EXPECT_EQ(gNamedRanges[0].name, u"Torah");
}

TEST(RangeButtons, MovesOnlyWhereThereIsRoom) {
  struct Case {
    int32_t row, rows;
    bool up, down;
  };
  for (const Case& c : {Case{0, 5, false, false}, Case{1, 1, false, false}, Case{1, 5, false, true},
                        Case{3, 5, true, true}, Case{5, 5, true, false}}) {
    bool up = true;
    bool down = true;
    RangeMoveButtons(c.row, c.rows, up, down);
    EXPECT_EQ(up, c.up) << c.row << "/" << c.rows;
    EXPECT_EQ(down, c.down) << c.row << "/" << c.rows;
  }
}

}  // namespace
