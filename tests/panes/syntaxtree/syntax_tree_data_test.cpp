// Building syntax trees from the bracketed streams of the three database
// kinds: labels, implied elements, word attachment, levels, positions and
// the clean-up passes, and what damaged streams do.

#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

#include "foundation/typed_arrays.h"
#include "panes/syntaxtree/syntax_tree_data.h"
#include "syntax_tree_fixture.h"

namespace {

TSyntaxNode* Root(const TSyntaxTreeData& tree) { return tree.fNodes.Get(1); }

TSyntaxNode* NodeLabelled(const TSyntaxTreeData& tree, const std::string& label) {
  for (int32_t n = 1; n <= tree.fNodes.Count(); ++n)
    if (tree.fNodes.Get(n)->fLabel == label) return tree.fNodes.Get(n);
  return nullptr;
}

std::string WordLabels(const TSyntaxTreeData& tree) {
  std::string out;
  for (int32_t n = 1; n <= tree.fWordNodes.Count(); ++n) out += (n > 1 ? " " : "") + tree.fWordNodes.Get(n)->fLabel;
  return out;
}

// Every listed child names its lister as parent, or was linked across;
// every node reachable from the roots is owned by one of the lists.
void ExpectSoundTree(const TSyntaxTreeData& tree) {
  std::unordered_set<const TSyntaxNode*> owned;
  for (const TSyntaxNodeArray* list : {&tree.fNodes, &tree.fWordNodes})
    for (int32_t n = 1; n <= list->Count(); ++n) EXPECT_TRUE(owned.insert(list->Get(n)).second) << "listed twice";
  for (const TSyntaxNodeArray* list : {&tree.fNodes, &tree.fWordNodes})
    for (int32_t n = 1; n <= list->Count(); ++n) {
      const TSyntaxNode* node = list->Get(n);
      if (node->fParent != nullptr) EXPECT_EQ(owned.count(node->fParent), 1u);
      for (int32_t c = 1; c <= node->ChildCount(); ++c) EXPECT_EQ(owned.count(node->Child(c)), 1u);
    }
}

TEST(SyntaxTreeData, PlainStreamGivesRootOverTwoPhrasesWithLevelsAndPositions) {
  for (bool centered : {false, true}) {
    SCOPED_TRACE(centered);
    TFakeSyntaxSource source(-32700, {{{"in", "begin"}, {"[N[S", "][P"}}});
    TSyntaxTreeData tree;
    BuildFakeTree(tree, source, -32700, kSyntaxKindPlain, centered);
    ASSERT_EQ(tree.fNodes.Count(), 3);
    TSyntaxNode* root = Root(tree);
    EXPECT_EQ(root->fLabel, "N");
    EXPECT_EQ(ChildLabels(root), "S P");
    EXPECT_EQ(ChildLabels(root->Child(1)), "in");
    EXPECT_EQ(ChildLabels(root->Child(2)), "begin");
    EXPECT_EQ(root->fLevel, 2);
    EXPECT_EQ(root->Child(1)->fLevel, 1);
    EXPECT_EQ(root->Child(2)->fLevel, 1);
    EXPECT_EQ(tree.fWordNodes.Get(1)->fLevel, 0);
    EXPECT_EQ(tree.fWordNodes.Get(2)->fLevel, 0);
    EXPECT_FLOAT_EQ(root->fPosition, centered ? 1.5f : 1.0f);
    EXPECT_FLOAT_EQ(root->Child(1)->fPosition, 1.0f);
    EXPECT_FLOAT_EQ(root->Child(2)->fPosition, 2.0f);
    EXPECT_EQ(tree.fTreeHeight, 2);
    EXPECT_TRUE(tree.fHasSyntax);
    EXPECT_EQ(tree.fWordNodes.Get(1)->fVerse, -32700);
  }
}

TEST(SyntaxTreeData, PlainLabelGrammar) {
  struct Case {
    const char* chunk;
    const char* label;
    int16_t subLetter, number, leafIndex;
  } cases[] = {
      {"[E", "(E)", 0, 0, 0},  {"[F", "(F)", 0, 0, 0}, {"[LB", "N", 2, 0, 0},
      {"[SZ", "S", 26, 0, 0}, {"[S12", "S", 0, 12, 0}, {"[S 3", "S", 0, 0, 3},
      {"[S#%a", "S", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    TFakeSyntaxSource source(1, {{{"w"}, {c.chunk}}});
    TSyntaxTreeData tree;
    BuildFakeTree(tree, source, 1, kSyntaxKindPlain);
    ASSERT_EQ(tree.fNodes.Count(), 1);
    const TSyntaxNode* node = Root(tree);
    EXPECT_EQ(node->fLabel, c.label);
    EXPECT_EQ(node->fSubLetter, c.subLetter);
    EXPECT_EQ(node->fNumber, c.number);
    EXPECT_EQ(node->fIndex, 0) << "a pending index goes to the next word";
    EXPECT_EQ(tree.fWordNodes.Get(1)->fIndex, c.leafIndex);
  }
}

TEST(SyntaxTreeData, ImpliedElementsTakeTheirOwnColumns) {
  // "-" an implied ":", "0" an implied "-", "099" an implied "*".
  TFakeSyntaxSource source(1, {{{"a", "b"}, {"[N-0", "099"}}});
  TSyntaxTreeData tree;
  BuildFakeTree(tree, source, 1, kSyntaxKindPlain);
  EXPECT_EQ(WordLabels(tree), ": - a * b");
  EXPECT_EQ(ChildLabels(Root(tree)), ": - a * b");
  for (int32_t n = 1; n <= 5; ++n) EXPECT_FLOAT_EQ(tree.fWordNodes.Get(n)->fPosition, static_cast<float>(n));
  EXPECT_TRUE(tree.fWordNodes.Get(1)->fImplied);
  EXPECT_FALSE(tree.fWordNodes.Get(3)->fImplied);
}

TEST(SyntaxTreeData, PhraseThatIsAnOnlyChildIsHoisted) {
  TFakeSyntaxSource source(1, {{{"a"}, {"[N[X[L"}}});
  TSyntaxTreeData tree;
  BuildFakeTree(tree, source, 1, kSyntaxKindPlain);
  ASSERT_EQ(tree.fNodes.Count(), 2) << "the emptied node is gone";
  TSyntaxNode* root = Root(tree);
  ASSERT_EQ(ChildLabels(root), "L");
  TSyntaxNode* phrase = root->Child(1);
  EXPECT_EQ(phrase->fParent, root);
  EXPECT_EQ(phrase->fFunction, "X");
  EXPECT_EQ(root->fLevel, 3);
  EXPECT_EQ(phrase->fLevel, 2) << "one level up";
  EXPECT_EQ(tree.fWordNodes.Get(1)->fLevel, 1);
  EXPECT_EQ(tree.fWordNodes.Get(1)->fParent, phrase);
}

TEST(SyntaxTreeData, OpenMarkedChildMarksItsParentAndWrapsTheFirstLaterLeaf) {
  TFakeSyntaxSource source(1, {{{"a", "b", "c"}, {"[R[P[ A", "]", ""}}});
  TSyntaxTreeData tree;
  BuildFakeTree(tree, source, 1, kSyntaxKindPlain);
  TSyntaxNode* parent = NodeLabelled(tree, "P");
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->fFunction, "+");
  EXPECT_EQ(ChildLabels(parent), "A & c");
  TSyntaxNode* wrap = parent->Child(2);
  EXPECT_EQ(ChildLabels(wrap), "b");
  EXPECT_FLOAT_EQ(wrap->fPosition, parent->fPosition);
  EXPECT_EQ(wrap->fLevel, parent->fLevel - 1);
  EXPECT_TRUE(NodeLabelled(tree, "A")->fOverChild);
  ExpectSoundTree(tree);
}

TEST(SyntaxTreeData, TokenGrammarsOfTheHebrewDatabases) {
  struct Case {
    int16_t kind;
    const char* chunk;
    const char* label;
    const char* function;
    const char* detail;
    const char* link;
    int16_t number, subDigit, subLetter;
    bool prefixed;
  } cases[] = {
      {kSyntaxKindFirstHebrew, "[C0abcd12", "C", "I", "abcd", "", 0, 1, 2, false},
      {kSyntaxKindFirstHebrew, "[NP-3", "N", "P", "", "", 3, 0, 0, false},
      {kSyntaxKindFirstHebrew, "[N", "N", "S", "", "", 0, 0, 0, false},
      {kSyntaxKindSecondHebrew, "[NPxabcd", "P", "x", "bcd", "", 0, 0, 0, true},
      {kSyntaxKindSecondHebrew, "[NPxxxxx[TCabcdefgh12]", "T", "C", "cdefg", "h12", 0, 0, 0, false},
      {kSyntaxKindSecondHebrew, "[DCabxy", "D", "C", "b", "xy", 0, 0, 0, false},
      {kSyntaxKindSecondHebrew, "[SCabcdefghijKL", "S", "C", "bcdefghi", "jKL", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    TFakeSyntaxSource source(1, {{{"w"}, {c.chunk}}});
    TSyntaxTreeData tree;
    BuildFakeTree(tree, source, 1, c.kind);
    ASSERT_GE(tree.fNodes.Count(), 1);
    const TSyntaxNode* node = tree.fNodes.Last();
    EXPECT_EQ(node->fLabel, c.label);
    EXPECT_EQ(node->fFunction, c.function);
    EXPECT_EQ(node->fDetail, c.detail);
    EXPECT_EQ(node->fLinkCode, c.link);
    EXPECT_EQ(node->fNumber, c.number);
    EXPECT_EQ(node->fSubDigit, c.subDigit);
    EXPECT_EQ(node->fSubLetter, c.subLetter);
    EXPECT_EQ(node->fPrefixed, c.prefixed);
    EXPECT_EQ(tree.fWordNodes.Get(1)->fParent, Root(tree));
  }
}

TEST(SyntaxTreeData, HebrewWordTexts) {
  struct Case {
    const char* in;
    bool last;
    const char* want;
  } cases[] = {
      {" ][ ", false, ""}, {")(", false, ""}, {"abc", true, ":cba"}, {"][", true, ""},
      {"a1?b^{}", false, "ba"}, {"kk", true, "\xCA"}, {"]qq[", false, "\xCA"}, {"a\xB2" "b", false, "ba"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(SyntaxHebrewWordText(c.in, c.last, true), c.want);
  }
  EXPECT_EQ(SyntaxHebrewWordText("abc", true, false), "cba");
}

TEST(SyntaxTreeData, EmptyLeafLeavesTheTreeAndHandsOnItsVerseMark) {
  // The second verse's first word is a bare "][" in the text: no text.
  TFakeSyntaxSource source(1, {{{"a"}, {"[N[S"}}, {{"", "b"}, {"", "][P"}}});
  TSyntaxTreeData tree;
  BuildFakeTree(tree, source, 1, kSyntaxKindPlain);
  EXPECT_EQ(WordLabels(tree), "a b");
  EXPECT_EQ(tree.fWordNodes.Get(2)->fVerse, 2);
  EXPECT_EQ(ChildLabels(NodeLabelled(tree, "S")), "a");
  ExpectSoundTree(tree);
}

TEST(SyntaxTreeData, CentredNodeMovesOffAVerseBoundary) {
  // Node B covers words 3 to 6; in the second source word 5 starts verse 2.
  TFakeSyntaxSource oneVerse(1, {{{"1", "2", "3", "4", "5", "6"}, {"[N[A", "]", "[B", "", "", ""}}});
  TFakeSyntaxSource twoVerses(1, {{{"1", "2", "3", "4"}, {"[N[A", "]", "[B", ""}}, {{"5", "6"}, {"", ""}}});
  struct Case {
    TFakeSyntaxSource* source;
    float want;
  } cases[] = {{&oneVerse, 4.5f}, {&twoVerses, 5.0f}};
  for (const Case& c : cases) {
    TSyntaxTreeData tree;
    BuildFakeTree(tree, *c.source, 1, kSyntaxKindPlain, true);
    ASSERT_NE(NodeLabelled(tree, "B"), nullptr);
    EXPECT_EQ(ChildLabels(NodeLabelled(tree, "B")), "3 4 5 6");
    EXPECT_FLOAT_EQ(NodeLabelled(tree, "B")->fPosition, c.want);
  }
}

TEST(SyntaxTreeData, SentenceStartingInsideTheFirstVerseDropsTheWordsBeforeIt) {
  TFakeSyntaxSource source(1, {{{"x", "a", "b"}, {"[S", "][N[S", "][P"}}, {{"c"}, {""}}});
  TSyntaxTreeData tree;
  BuildFakeTree(tree, source, 2, kSyntaxKindPlain);
  EXPECT_EQ(tree.fFirstVerse, 1);
  EXPECT_EQ(tree.fVersesBefore, 1);
  EXPECT_EQ(WordLabels(tree), "a b c");
  EXPECT_EQ(tree.fWordNodes.Get(1)->fVerse, 1);
  EXPECT_EQ(tree.fWordNodes.Get(3)->fVerse, 2);
  ASSERT_EQ(tree.fNodes.Count(), 3);
  EXPECT_EQ(Root(tree)->fLabel, "N");
  EXPECT_EQ(ChildLabels(NodeLabelled(tree, "P")), "b c");
  ExpectSoundTree(tree);
}

TEST(SyntaxTreeData, LoadingStopsAfterTheWantedWordsAndRunsOnToTheNextSentence) {
  TFakeSyntaxSource source(1, {{{"a", "b"}, {"[N[S", "][P"}},
                               {{"c", "d"}, {"[Q", ""}},
                               {{"e", "f"}, {"][R", ""}},
                               {{"g", "h"}, {"[N[S", ""}},
                               {{"i", "j"}, {"", ""}}});
  TSyntaxTreeData tree;
  BuildFakeTree(tree, source, 2, kSyntaxKindPlain, false, 1);
  EXPECT_EQ(tree.fFirstVerse, 1);
  EXPECT_EQ(tree.fVerseCount, 4) << "back to verse 1, on to verse 4's sentence start";
  EXPECT_EQ(tree.fVersesBefore, 1);
  EXPECT_EQ(WordLabels(tree), "a b c d e f g h");
  EXPECT_EQ(ChildLabels(NodeLabelled(tree, "R")), "e f");
  for (int32_t n = 7; n <= 8; ++n) EXPECT_EQ(tree.fWordNodes.Get(n)->fParent, nullptr) << "the next sentence";
  ExpectSoundTree(tree);
}

TEST(SyntaxTreeData, WordEndTablesOfTheWrongLengthKeepEachVerseToItsOwnWords) {
  // Verse 1's table knows one of its three words; verse 2's knows three of two.
  TFakeSyntaxSource source(1, {{{"a", "b", "c"}, {"[N[S"}}, {{"d", "e"}, {"][P", "", ""}}, {{"f"}, {""}}});
  TSyntaxTreeData tree;
  BuildFakeTree(tree, source, 1, kSyntaxKindPlain);
  EXPECT_EQ(WordLabels(tree), "a b c d e f");
  EXPECT_EQ(ChildLabels(NodeLabelled(tree, "S")), "a");
  EXPECT_EQ(tree.fWordNodes.Get(2)->fParent, nullptr);
  EXPECT_EQ(tree.fWordNodes.Get(3)->fParent, nullptr);
  EXPECT_EQ(ChildLabels(NodeLabelled(tree, "P")), "d e f") << "verse 3's word joins by its own chunk";
  ExpectSoundTree(tree);

  // Ends that run backwards or past the characters are read as clamped.
  TFakeSyntaxSource damaged(1, {{{"a", "b", "c"}, {"[N[S", "][P", ""}}});
  damaged.fEndsOverride[1] = {4, 2, 900};
  TSyntaxTreeData other;
  BuildFakeTree(other, damaged, 1, kSyntaxKindPlain);
  EXPECT_EQ(ChildLabels(NodeLabelled(other, "S")), "a b");
  ExpectSoundTree(other);
}

TEST(SyntaxTreeData, DamagedStreamsParseWithoutHarm) {
  const std::string deep(5000, '[');
  struct Case {
    int16_t kind;
    std::vector<std::string> chunks;
  } cases[] = {
      {kSyntaxKindPlain, {"[N[S[[", "[P"}},     {kSyntaxKindPlain, {"]]]]", "]][N"}},
      {kSyntaxKindPlain, {"[N#$%&'", "\x01\xff"}}, {kSyntaxKindPlain, {"[N09", "0"}},
      {kSyntaxKindPlain, {deep, "]"}},           {kSyntaxKindFirstHebrew, {"[NP-", ""}},
      {kSyntaxKindFirstHebrew, {"[C0abcd", "12"}}, {kSyntaxKindSecondHebrew, {"[N", "[T"}},
      {kSyntaxKindSecondHebrew, {deep, "[TCabcdefgh12" + std::string(400, 'x')}},
      {kSyntaxKindSecondHebrew, {"[PAxxxxxZZZ", "[PBxxxxx00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunks[0].substr(0, 20));
    TFakeSyntaxSource source(1, {{{"a", "b"}, c.chunks}});
    TSyntaxTreeData tree;
    BuildFakeTree(tree, source, 1, c.kind);
    std::string words;
    for (int32_t n = 1; n <= tree.fWordNodes.Count(); ++n)
      if (!tree.fWordNodes.Get(n)->fImplied) words += tree.fWordNodes.Get(n)->fLabel;
    EXPECT_EQ(words, "ab");
    EXPECT_LE(tree.fTreeHeight, kMaxSyntaxDepth);
    ExpectSoundTree(tree);
  }
}

TEST(SyntaxTreeData, CrossLinksNeverCloseACycle) {
  // X links Y, Y links Z and (back) X, Z links itself and X: only the
  // chain X > Y > Z may stand.
  TFakeSyntaxSource source(1, {{{"a", "b", "c"}, {"[NCxxxxx[PXxxxxx1?a", "][PYyyyyyb0?", "][PZzzzzza0a"}}});
  TSyntaxTreeData tree;
  BuildFakeTree(tree, source, 1, kSyntaxKindSecondHebrew);
  TSyntaxNode* x = nullptr;
  TSyntaxNode* y = nullptr;
  TSyntaxNode* z = nullptr;
  for (int32_t n = 1; n <= tree.fNodes.Count(); ++n) {
    TSyntaxNode* node = tree.fNodes.Get(n);
    if (node->fFunction == "X") x = node;
    if (node->fFunction == "Y") y = node;
    if (node->fFunction == "Z") z = node;
  }
  ASSERT_TRUE(x && y && z);
  EXPECT_EQ(ChildLabels(x), "a P");
  EXPECT_EQ(x->Child(2), y);
  EXPECT_EQ(ChildLabels(y), "b P");
  EXPECT_EQ(y->Child(2), z);
  EXPECT_EQ(ChildLabels(z), "c");
  EXPECT_EQ(y->fParent, nullptr) << "a long link code detaches the node";
  int32_t visited = 0;
  WalkSyntaxTree(Root(tree), [&](TSyntaxNode*, int32_t) { return ++visited < 1000; });
  EXPECT_LT(visited, 1000);
  ExpectSoundTree(tree);
}

TEST(SyntaxTreeData, LinkedTNodesGivePositionsAndTNodesWithChildrenDissolve) {
  // The root's link code "0" finds the T node coded "a.."; T's children
  // move up into the root in its place.
  TFakeSyntaxSource source(1, {{{"a", "b"}, {"[NCxxxxxx0[TCabcdefga", "][PBxxxxx"}}});
  TSyntaxTreeData tree;
  BuildFakeTree(tree, source, 1, kSyntaxKindSecondHebrew);
  TSyntaxNode* root = Root(tree);
  ASSERT_NE(root->fLinkedPositions, nullptr);
  ASSERT_EQ(root->fLinkedPositions->Count(), 1);
  EXPECT_EQ(root->fLinkedPositions->Get(1), 1);
  EXPECT_EQ(NodeLabelled(tree, "T"), nullptr);
  EXPECT_EQ(ChildLabels(root), "a P");
  EXPECT_EQ(tree.fWordNodes.Get(1)->fParent, root);
  ExpectSoundTree(tree);
}

TEST(SyntaxTreeData, NoVersesOrNoSyntaxBuildsNoTree) {
  TFakeSyntaxSource unreadable(1, {{{"a"}, {"[N"}, true}});
  TSyntaxTreeData tree;
  BuildFakeTree(tree, unreadable, 1, kSyntaxKindPlain);
  EXPECT_EQ(tree.fWordNodes.Count(), 0);
  EXPECT_EQ(tree.fNodes.Count(), 0);
  EXPECT_FALSE(tree.fHasSyntax);

  TFakeSyntaxSource bare(1, {{{"a", "b"}, {}}});
  BuildFakeTree(tree, bare, 1, kSyntaxKindPlain);
  EXPECT_EQ(WordLabels(tree), "a b");
  EXPECT_FALSE(tree.fHasSyntax);
}

TEST(SyntaxTreeData, ARunHasSyntaxWhenAnyOfItsVersesHasMarkup) {
  // The run's last verse has no word-end table; the first ones do.
  TFakeSyntaxSource source(1, {{{"a", "b"}, {"[N[S", "][P"}}, {{"c"}, {"]"}}, {{"d", "e"}, {}}});
  TSyntaxTreeData tree;
  BuildFakeTree(tree, source, 1, kSyntaxKindPlain);
  ASSERT_EQ(tree.fVerseCount, 3);
  EXPECT_TRUE(tree.fHasSyntax);
}

}  // namespace
