#include "framework/documents/undo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/string_lists.h"
#include "support/string_list_fakes.h"

namespace {

// An entry that logs what is done to it; typing entries ('T') merge into a
// typing entry before them until merging is stopped.
class TLoggedUndo : public TUndo {
 public:
  TLoggedUndo(char code, std::string name, std::vector<std::string>* log)
      : TUndo(nullptr, code), fName(std::move(name)), fLog(log) {}
  ~TLoggedUndo() override { fLog->push_back("free " + fName); }
  void Undo() override { fLog->push_back("undo " + fName); }
  void Redo() override { fLog->push_back("redo " + fName); }
  void StopMerging() override { fOpen = false; }
  bool CanMerge() override { return fCommandCode == 'T'; }
  bool CanMergeWith(TUndo* prior) override {
    auto* p = static_cast<TLoggedUndo*>(prior);
    return p->fCommandCode == 'T' && p->fOpen;
  }
  std::string fName;
  std::vector<std::string>* fLog;
  bool fOpen = true;
};

class UndoTest : public ::testing::Test {
 protected:
  ~UndoTest() override {
    fHistory.Clear();
    fLog.clear();
  }
  TLoggedUndo* Entry(char code, const std::string& name) { return new TLoggedUndo(code, name, &fLog); }
  std::string Name(int32_t index) { return static_cast<TLoggedUndo*>(fHistory.GetEntry(index))->fName; }

  std::vector<std::string> fLog;
  TUndoManager fHistory;
};

TEST_F(UndoTest, UndoThenRedoCallsEachOnceAndRestoresTheIndex) {
  fHistory.Add(Entry('X', "cut"));
  fHistory.Add(Entry('V', "paste"));
  EXPECT_EQ(fHistory.GetEntry(2)->fHistory, &fHistory);
  ASSERT_EQ(fHistory.fCurrentIndex, 2);
  fHistory.Undo();
  EXPECT_EQ(fHistory.fCurrentIndex, 1);
  EXPECT_EQ(fHistory.GetNext(), fHistory.GetEntry(2));
  fHistory.Redo();
  EXPECT_EQ(fHistory.fCurrentIndex, 2);
  EXPECT_EQ(fLog, (std::vector<std::string>{"undo paste", "redo paste"}));
  // Nothing after the newest entry: redo is a no-op.
  fHistory.Redo();
  EXPECT_EQ(fHistory.fCurrentIndex, 2);
  // Undo past the first entry stops at 0.
  fHistory.Undo();
  fHistory.Undo();
  fHistory.Undo();
  EXPECT_EQ(fHistory.fCurrentIndex, 0);
  EXPECT_EQ(fHistory.GetCurrent(), nullptr);
  EXPECT_EQ(fLog.size(), 4u);
}

TEST_F(UndoTest, AddingAfterUndoDiscardsTheRedoBranchLastFirst) {
  fHistory.Add(Entry('X', "a"));
  fHistory.Add(Entry('X', "b"));
  fHistory.Add(Entry('X', "c"));
  fHistory.Undo();
  fHistory.Undo();
  fLog.clear();
  fHistory.Add(Entry('V', "d"));
  EXPECT_EQ(fLog, (std::vector<std::string>{"free c", "free b"}));
  ASSERT_EQ(fHistory.Count(), 2);
  EXPECT_EQ(fHistory.fCurrentIndex, 2);
  EXPECT_EQ(Name(2), "d");
}

TEST_F(UndoTest, MergeFoldsOnlyTheNewestCurrentEntryIntoAnOpenPrior) {
  // A single entry has nothing to merge with.
  fHistory.Add(Entry('T', "t1"));
  fHistory.MergeLast();
  EXPECT_EQ(fHistory.Count(), 1);

  // Typing after typing merges: the newer entry is freed, the prior is current.
  fHistory.Add(Entry('T', "t2"));
  fHistory.MergeLast();
  EXPECT_EQ(fLog, (std::vector<std::string>{"free t2"}));
  EXPECT_EQ(fHistory.Count(), 1);
  EXPECT_EQ(fHistory.fCurrentIndex, 1);

  // After StopMerging the next typing entry stays on its own.
  fHistory.StopMerging();
  fHistory.Add(Entry('T', "t3"));
  fHistory.MergeLast();
  EXPECT_EQ(fHistory.Count(), 2);

  // A current entry that is not the newest (after an undo) does not merge.
  fHistory.Add(Entry('X', "cut"));
  fHistory.Add(Entry('T', "t4"));
  fHistory.Undo();
  fHistory.MergeLast();
  EXPECT_EQ(fHistory.Count(), 4);
  EXPECT_EQ(fHistory.fCurrentIndex, 3);
}

TEST_F(UndoTest, OnlyTheNewestCurrentEntryCanBeDiscarded) {
  TLoggedUndo* a = Entry('X', "a");
  TLoggedUndo* b = Entry('X', "b");
  fHistory.Add(a);
  fHistory.Add(b);
  fHistory.DiscardNewest(a);  // not the newest
  fHistory.Undo();
  fHistory.DiscardNewest(b);  // newest, but undone: a redo step
  EXPECT_EQ(fHistory.Count(), 2);
  fHistory.Redo();
  fLog.clear();
  fHistory.DiscardNewest(b);
  EXPECT_EQ(fLog, (std::vector<std::string>{"free b"})) << "freed without being undone";
  EXPECT_EQ(fHistory.Count(), 1);
  EXPECT_EQ(fHistory.fCurrentIndex, 1);
  EXPECT_EQ(fHistory.GetNext(), nullptr);
}

TEST_F(UndoTest, ClearFreesEveryEntryAndOnEmptyHistoryKeepsZero) {
  fHistory.Clear();
  EXPECT_EQ(fHistory.fCurrentIndex, 0);
  fHistory.Add(Entry('X', "a"));
  fHistory.Add(Entry('X', "b"));
  fHistory.Undo();
  fHistory.Clear();
  EXPECT_EQ(fHistory.Count(), 0);
  EXPECT_EQ(fHistory.fCurrentIndex, 0);
  EXPECT_EQ(fLog, (std::vector<std::string>{"undo b", "free b", "free a"}));
}

TEST_F(UndoTest, ManyTypedStepsMergeIntoOneEntry) {
  fHistory.Add(Entry('X', "cut"));
  for (int i = 0; i < 5000; ++i) {
    fHistory.Add(Entry('T', "t"));
    fHistory.MergeLast();
  }
  EXPECT_EQ(fHistory.Count(), 2);
  EXPECT_EQ(fHistory.fCurrentIndex, 2);
}

class TKindUndo : public TUndo {
 public:
  explicit TKindUndo(int16_t kind) : TUndo(nullptr, 'T') { fUndoKind = kind; }
};

TEST(UndoMenuText, ItemsNameTheKindWordOrABlankAndKindZeroLeavesTheText) {
  TMapStrResource lists;
  lists.fTexts[{9050, 1}] = "Undo %@";
  lists.fTexts[{9050, 2}] = "Redo %@";
  lists.fTexts[{9050, 3}] = "Typing";
  TProtoStrResource* saved = gLocalizableStrResource;
  gLocalizableStrResource = &lists;

  std::u16string text = u"Undo";
  TKindUndo typing(3);
  EXPECT_TRUE(GetUndoItemText(&typing, false, text));
  EXPECT_EQ(text, u"Undo Typing");
  EXPECT_TRUE(GetUndoItemText(&typing, true, text));
  EXPECT_EQ(text, u"Redo Typing");
  TKindUndo missing(40);
  EXPECT_TRUE(GetUndoItemText(&missing, false, text));
  EXPECT_EQ(text, u"Undo  ");
  text = u"Undo";
  TKindUndo plain(0);
  EXPECT_FALSE(GetUndoItemText(&plain, false, text));
  EXPECT_FALSE(GetUndoItemText(nullptr, false, text));
  EXPECT_EQ(text, u"Undo");

  gLocalizableStrResource = saved;
}

}  // namespace
