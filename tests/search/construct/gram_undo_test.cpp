// Undo and redo of a construct's changes swap whole snapshots of its items.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/documents/undo.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_undo.h"
#include "support/gram_test_doc.h"

namespace {

using gramtest::AddPlain;
using gramtest::TTestGramDoc;

class GramUndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallConstructUndo();
    fDoc = std::make_unique<TTestGramDoc>(kGramGreek, nullptr, nullptr, true);
  }
  TColumnList* Column(int16_t n) { return fDoc->fElements->GetColumnList(n); }
  std::vector<int32_t> SelectedIDs() {
    std::vector<TGramObject*> selected;
    fDoc->CollectSelected(selected);
    std::vector<int32_t> ids;
    for (TGramObject* item : selected) ids.push_back(item->fItemID);
    return ids;
  }
  void Undo() {
    ASSERT_NE(fDoc->fUndoManager, nullptr);
    fDoc->fUndoManager->Undo();
  }
  void Redo() {
    ASSERT_NE(fDoc->fUndoManager, nullptr);
    fDoc->fUndoManager->Redo();
  }

  std::unique_ptr<TTestGramDoc> fDoc;
};

TEST_F(GramUndoTest, UndoRestoresDeletedItemsSelectedAndRedoDeletesThemAgain) {
  TGramObject* a = AddPlain(fDoc.get(), 1);
  TGramObject* b = AddPlain(fDoc.get(), 1);
  TGramObject* c = AddPlain(fDoc.get(), 3);
  const int32_t ida = a->fItemID, idb = b->fItemID, idc = c->fItemID;
  a->Select(false);
  c->Select(false);
  ASSERT_TRUE(fDoc->DoDeleteKey());
  EXPECT_EQ(Column(1)->fCount, 1);
  EXPECT_EQ(Column(3)->fCount, 0);
  const int changes = fDoc->fWindowChanges;

  Undo();
  ASSERT_EQ(Column(1)->fCount, 2);
  ASSERT_EQ(Column(3)->fCount, 1);
  EXPECT_EQ(Column(1)->GetGramObject(1)->fItemID, ida);
  EXPECT_EQ(Column(1)->GetGramObject(2)->fItemID, idb);
  EXPECT_EQ(SelectedIDs(), (std::vector<int32_t>{ida, idc}));
  EXPECT_GT(fDoc->fWindowChanges, changes);

  Redo();
  EXPECT_EQ(Column(1)->fCount, 1);
  EXPECT_EQ(Column(1)->GetGramObject(1)->fItemID, idb);
  EXPECT_EQ(Column(3)->fCount, 0);
}

TEST_F(GramUndoTest, UndoOfADropRemovesTheItemAndRedoBringsItBackSelected) {
  AddPlain(fDoc.get(), 1);
  fDoc->AddUndoStep('R');
  TGramObject* dropped = AddPlain(fDoc.get(), 2);
  const int32_t id = dropped->fItemID;
  fDoc->SetUndoSelection({dropped});
  dropped->Select(false);

  Undo();
  EXPECT_EQ(fDoc->FindItemByID(id), nullptr);
  EXPECT_EQ(Column(1)->fCount, 1);
  EXPECT_TRUE(SelectedIDs().empty());
  Redo();
  TGramObject* back = fDoc->FindItemByID(id);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->fSelected);

  // A step for a drop that made nothing swaps two equal states.
  fDoc->AddUndoStep('R');
  Undo();
  EXPECT_NE(fDoc->FindItemByID(id), nullptr);
  EXPECT_EQ(Column(1)->fCount, 1);
  Redo();
  EXPECT_NE(fDoc->FindItemByID(id), nullptr);
}

TEST_F(GramUndoTest, EachLetterNamesItsKindOfChange) {
  const std::pair<char, int16_t> cases[] = {{'A', 15}, {'C', 16}, {'D', 10}, {'G', 11},
                                            {'M', 9},  {'R', 13}, {'X', 7}};
  for (const auto& [letter, kind] : cases) {
    SCOPED_TRACE(letter);
    TGramUndo undo(fDoc.get(), letter);
    undo.SetUndoKind(letter);
    EXPECT_EQ(undo.fUndoKind, kind);
    EXPECT_FALSE(undo.CanMerge());
  }
}

}  // namespace
