// Sheets: which keys answer, which items show messages, and what the owner
// hears and does when a print/save sheet goes.

#include "documents/dialog_kinds/modal_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/core/target_document.h"
#include "platform/data/dialog_items.h"
#include "platform/windows/view.h"

namespace {

std::vector<std::string>* gLog = nullptr;

class TOwner : public TTargetDocument {
 public:
  TOwner() : TTargetDocument(nullptr, 1) {}
  void AlertResult(int16_t list, int16_t index, intptr_t, TQuorvaModel* model, int16_t button) override {
    gLog->push_back("answer " + std::to_string(list) + "/" + std::to_string(index) + " " + std::to_string(button) +
                    (model == this ? "" : " other model"));
  }
  void DoPrinting(bool selectionOnly, int32_t verseCount) override {
    gLog->push_back("print " + std::to_string(selectionOnly) + " " + std::to_string(verseCount));
  }
};

void SaveHook(TDocument*, int16_t format, bool copy, int32_t verseCount, bool warn) {
  gLog->push_back("save " + std::to_string(format) + " " + std::to_string(copy) + " " + std::to_string(verseCount) +
                  " " + std::to_string(warn));
}

class TTestSheet : public TPrintSaveSheetDialog {
 public:
  using TPrintSaveSheetDialog::TPrintSaveSheetDialog;
  void Close() override { ++fCloses; }
  int fCloses = 0;
};

class SheetTest : public ::testing::Test {
 protected:
  SheetTest() {
    gLog = &fLog;
    gSaveDocumentAsHook = SaveHook;
  }
  ~SheetTest() override {
    gSaveDocumentAsHook = nullptr;
    gLog = nullptr;
  }
  static QuorvaEvent Key(uint8_t c) {
    QuorvaEvent e;
    e.character = c;
    return e;
  }
  std::vector<std::string> fLog;
};

}  // namespace

TEST_F(SheetTest, KeysEndThePrintSaveSheetAndOnlyYesOutputs) {
  struct Case {
    uint8_t key;
    bool print;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {'y', true, {"answer 151/4 1", "print 1 900"}},
      {13, false, {"answer 151/4 1", "save 2 0 900 1"}},
      {3, true, {"answer 151/4 1", "print 1 900"}},
      {27, true, {"answer 151/4 2"}},
      {'.', true, {"answer 151/4 2"}},
      {'n', true, {"answer 151/4 3"}},
      {'D', false, {"answer 151/4 3"}},
      {'x', true, {"answer 151/4 0"}},  // ignored: the sheet goes unanswered
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    fLog.clear();
    TOwner owner;
    auto* sheet = new TTestSheet(&owner, 4, 900, c.print, true, true);
    sheet->DoKeyDown(Key(c.key));
    EXPECT_EQ(sheet->fCloses, c.key == 'x' ? 0 : 1);
    delete sheet;
    EXPECT_EQ(fLog, c.want);
  }
}

TEST_F(SheetTest, SheetWithoutOwnerReportsAndOutputsNothing) {
  auto* sheet = new TTestSheet(nullptr, 4, 900, true, false, false);
  sheet->DoKeyDown(Key('y'));
  EXPECT_TRUE(sheet->fAccepted);
  delete sheet;
  EXPECT_TRUE(fLog.empty());
}

TEST_F(SheetTest, MessageItemsOfEachLayoutAreReadOnlyMultiLine) {
  struct Case {
    int16_t ditl, item;
    bool want;
  };
  const Case cases[] = {{151, 3, true}, {151, 1, false}, {1000, 1, true}, {1001, 1, true}, {1001, 4, false},
                        {1002, 1, true}, {1002, 4, true}, {1002, 2, false}, {300, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ditl) + "/" + std::to_string(c.item));
    TModalSheetDialog sheet(nullptr, c.ditl, 1);
    TStaticTextItemInfo info;
    sheet.AdjustItemInfo(c.item, &info);
    EXPECT_EQ(info.fFlag1, c.want);
  }
}
