// Undo and redo of a construct's changes swap whole snapshots of its items.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/documents/undo.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_syntax.h"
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

TEST_F(GramUndoTest, UndoOfADepthChoiceRestoresEveryColumnOfTheClause) {
  fDoc->fElements->EnsureColumns(fDoc.get(), 2);
  TGramObject* made = NewSyntaxItem(fDoc.get(), nullptr, nullptr, 501, 2, 1, Column(2), true);
  ASSERT_NE(made, nullptr);
  auto* clause = dynamic_cast<TProtoSyntaxClause*>(Column(2)->GetGramObject(1));
  ASSERT_EQ(clause, made);
  AddPlain(fDoc.get(), 1, 401, clause);
  for (int16_t c = 1; c <= 4; ++c) clause->SetColumnDepth(c, c);
  clause->SetDefaultDepth(3);
  fDoc->SetDepthClause(clause, 1);
  fDoc->ChooseColumnDepth(10);
  EXPECT_EQ(clause->GetColumnDepth(1), 9);
  EXPECT_EQ(clause->GetColumnDepth(4), 9);

  Undo();
  auto* back = dynamic_cast<TProtoSyntaxClause*>(Column(2)->GetGramObject(1));
  ASSERT_NE(back, nullptr);
  // Undo replaced the clause the button served: the button serves nothing,
  // or the restored clause where it took the old one's place and number.
  EXPECT_TRUE(fDoc->LiveDepthClause() == nullptr || fDoc->LiveDepthClause() == back);
  for (int16_t c = 1; c <= 4; ++c) EXPECT_EQ(back->GetColumnDepth(c), c) << c;
  EXPECT_EQ(back->GetDefaultDepth(), 3);
  EXPECT_EQ(back->GetClauseElements()->GetColumnList(1)->fCount, 1);
  Redo();
  back = dynamic_cast<TProtoSyntaxClause*>(Column(2)->GetGramObject(1));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetColumnDepth(2), 9);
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

#include "support/shipped_string_lists.h"

namespace {

class GramUndoTextTest : public ShippedStringListsTest {};

TEST_F(GramUndoTextTest, TheUndoItemNamesEachConstructChange) {
  InstallConstructUndo();
  TTestGramDoc doc(kGramGreek, nullptr, nullptr, true);
  const std::pair<char, const char16_t*> cases[] = {
      {'R', u"Undo Drop"}, {'D', u"Undo Delete"}, {'M', u"Undo Move"}, {'G', u"Undo Connector Drag"},
      {'C', u"Undo Change"}, {'A', u"Undo Clear All"}, {'X', u"Undo Drag"}};
  for (const auto& [letter, want] : cases) {
    SCOPED_TRACE(letter);
    TGramUndo undo(&doc, letter);
    undo.SetUndoKind(letter);
    std::u16string text;
    ASSERT_TRUE(GetUndoItemText(&undo, false, text));
    EXPECT_EQ(text, want);
  }
}

}  // namespace
