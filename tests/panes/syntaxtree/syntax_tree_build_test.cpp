// A syntax-tree pane over a written Bible text and syntax databases of the
// three kinds: the database is chosen by number, its kind by name, and the
// tree is built from the text's words and the database's stream.

#include <gtest/gtest.h>

#include <filesystem>

#include "../alignment/alignment_fixture.h"
#include "modules/text/companion_modules.h"
#include "panes/core/pane_test_support.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "platform/files/file_names.h"
#include "settings/records/syntax_module_headers.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "syntax_tree_db_fixture.h"
#include "syntax_tree_fixture.h"

namespace {

using aligntest::kFirstVerse;

TEST_F(SyntaxTreeBuildTest, PlainDatabaseBuildsTheSentenceOverBothVerses) {
  AddDatabase(0, "Plain", {{"[N[S", "][P", ""}, {"", "][V"}});
  TSyntaxTreePane* pane = MakePane(1);
  EXPECT_EQ(pane->fSyntaxKind, kSyntaxKindPlain);
  BuildSyntaxTree(pane);
  EXPECT_FALSE(pane->fNeedsRebuild);
  const TSyntaxTreeData& tree = pane->fTree;
  EXPECT_EQ(tree.fFirstVerse, kFirstVerse);
  EXPECT_EQ(pane->VersesBefore(), 1);
  ASSERT_GE(tree.fWordNodes.Count(), 5);
  EXPECT_EQ(tree.fWordNodes.Get(1)->fLabel, "In");
  EXPECT_EQ(tree.fWordNodes.Get(4)->fVerse, kFirstVerse + 1);
  ASSERT_GE(tree.fNodes.Count(), 1);
  EXPECT_EQ(tree.fNodes.Get(1)->fLabel, "N");
  EXPECT_EQ(ChildLabels(tree.fNodes.Get(1)), "S P V");
  EXPECT_EQ(ChildLabels(tree.fNodes.Get(3)), "the beginning God");
  EXPECT_EQ(pane->fTreeHeight, 2);
}

TEST_F(SyntaxTreeBuildTest, HebrewDatabasesAreKnownByName) {
  AddDatabase(0, "HebA", {{"[NS [C0abcd12", "][NP-3", ""}, {"", ""}});
  AddDatabase(1, "HebB", {{"[NCxxxxx[PAxxxxx", "][TCabcdefg", ""}, {"", ""}});
  TSyntaxTreePane* first = MakePane(1);
  EXPECT_EQ(first->fSyntaxKind, kSyntaxKindFirstHebrew);
  BuildSyntaxTree(first);
  ASSERT_EQ(first->fTree.fNodes.Count(), 3);
  EXPECT_EQ(first->fTree.fNodes.Get(2)->fDetail, "abcd");
  EXPECT_EQ(first->fTree.fNodes.Get(3)->fNumber, 3);
  EXPECT_EQ(ChildLabels(first->fTree.fNodes.Get(1)), "C N");

  TSyntaxTreePane* second = MakePane(2);
  EXPECT_EQ(second->fSyntaxIndex, 1);
  EXPECT_EQ(second->fSyntaxKind, kSyntaxKindSecondHebrew);
  BuildSyntaxTree(second);
  ASSERT_GE(second->fTree.fNodes.Count(), 1);
  EXPECT_TRUE(second->fTree.fNodes.Get(1)->fPrefixed);
  EXPECT_EQ(second->fTree.fNodes.Get(1)->fLabel, "C");
}

TEST_F(SyntaxTreeBuildTest, ANumberOutsideTheListKeepsTheFirstDatabase) {
  AddDatabase(0, "Plain", {{"[N", "", ""}});
  TSyntaxTreePane* pane = MakePane(7);
  EXPECT_EQ(pane->fSyntaxIndex, 0);
  EXPECT_EQ(pane->fSyntaxKind, kSyntaxKindPlain);
  pane->fCurrentIndex = 0;
  BuildSyntaxTree(pane);
  EXPECT_EQ(pane->fTree.fWordNodes.Count(), 0) << "no current verse: nothing is built";
  EXPECT_FALSE(pane->fTree.fHasSyntax);
}

}  // namespace
