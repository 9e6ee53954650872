// The construct's core: item numbers, the column lists' insertion, deletion
// and reading, the window's screen columns and drop positions, moving and
// copying items, item addresses, the linked-window line and the search
// after an empty run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/text/version.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/drawing/path.h"
#include "platform/windows/dragging.h"
#include "platform/services/alerts.h"
#include "search/construct/gram_info_rec.h"
#include "support/gram_test_doc.h"
#include "support/module_writer.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "text/user/user_text.h"

using gramtest::AddPlain;
using gramtest::TTestClause;
using gramtest::TTestGram;
using gramtest::TTestGramDoc;
using gramtest::TTestGroup;

namespace {

class GramCoreTest : public testing::Test {
 protected:
  void SetUp() override {
    fSavedLists = gLocalizableStrResource;
    gLocalizableStrResource = &fLists;
    for (int16_t list : {7002, 7004, 7500})
      for (int16_t i = 1; i <= 130; ++i) fLists.fTexts[{list, i}] = std::to_string(list) + "/" + std::to_string(i);
    SetAlertSink(&fAlerts);
    InstallConstructItemMakers();
    fSavedMakers = gGramItemMakers;
    // Records of kinds 401..405 come back as plain items.
    gGramItemMakers.makeOther = [](TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind,
                                   int16_t script, int16_t column, int16_t row) -> TGramObject* {
      Rect frame;
      GetNewItemFrame(doc, group, container, column, row, frame);
      return new TTestGram(doc, kind, frame, true, group, script);
    };
  }
  void TearDown() override {
    gGramItemMakers = fSavedMakers;
    SetAlertSink(nullptr);
    gLocalizableStrResource = fSavedLists;
  }
  std::vector<std::string> AlertTexts() const {
    std::vector<std::string> texts;
    for (const TAlertBoxSpec& spec : fAlerts.fShown) texts.emplace_back(spec.fText.begin(), spec.fText.end());
    return texts;
  }
  bool Alerted(const std::string& listAndIndex) const {
    for (const std::string& text : AlertTexts())
      if (text.find(listAndIndex) != std::string::npos) return true;
    return false;
  }

  gramtest::TGramHooksScope fHooks;
  TMapStrResource fLists;
  TProtoStrResource* fSavedLists = nullptr;
  TRecordingAlertSink fAlerts;
  TGramItemMakers fSavedMakers;
};

int16_t Top(const TGramObject* item) { return item->fFrame.top; }
int16_t I(int v) { return static_cast<int16_t>(v); }

// ---- item numbers ----

TEST_F(GramCoreTest, NewItemNumbersFillTheLowestGapAcrossColumnsGroupsAndClauses) {
  TTestGramDoc doc(kGramGreek);
  TTestGram* a = AddPlain(&doc, 1);
  TTestGram* b = AddPlain(&doc, 1);
  TTestGram* c = AddPlain(&doc, 2);
  EXPECT_EQ(a->fItemID, 0);
  EXPECT_EQ(b->fItemID, 1);
  EXPECT_EQ(c->fItemID, 2);
  c->fItemID = 3;
  EXPECT_EQ(doc.NextItemID(), 2) << "ids 0, 1 and 3 leave 2 free";
  int32_t count = -1;
  doc.GetElementCount(count);
  EXPECT_EQ(count, 2);

  // Members of a group and items inside a clause count too.
  auto* group = new TTestGroup(&doc, kInterGramKind, 1, 2, Rect{10, 150, 60, 380});
  doc.fConnectors->AppendItem(group);
  EXPECT_EQ(group->fItemID, 2);
  auto* member = new TTestGram(&doc, 401, Rect{40, 156, 70, 266}, false, group);
  group->fMembers.AppendItem(member);
  EXPECT_EQ(member->fItemID, 4);
  EXPECT_EQ(doc.NextItemID(), 5);
  EXPECT_EQ(doc.FindItemByID(4), member);
}

// ---- column lists ----

TEST_F(GramCoreTest, InsertingAndDeletingReflowTheColumnButConnectorsMoveNothing) {
  TTestGramDoc doc(kGramGreek);
  TTestGram* first = AddPlain(&doc, 1);
  TTestGram* second = AddPlain(&doc, 1);
  TTestGram* third = AddPlain(&doc, 1);
  TColumnList* column = doc.fElements->GetColumnList(1);
  ASSERT_EQ(column->fCount, 3);
  const int16_t top2 = Top(second), top3 = Top(third);
  EXPECT_EQ(top2, first->fFrame.bottom) << "items stack without gaps";

  Rect frame;
  GetNewItemFrame(&doc, nullptr, nullptr, 1, 2, frame);
  auto* inserted = new TTestGram(&doc, 401, frame);
  column->InsertItem(inserted, nullptr, 1, 2);
  EXPECT_EQ(column->GetGramObject(2), inserted);
  EXPECT_EQ(column->GetGramObject(3), second);
  EXPECT_EQ(Top(second), top2 + 30);
  EXPECT_EQ(Top(third), top3 + 30);

  auto* connector = new TTestGram(&doc, kWithinGramKind, frame);
  column->InsertItem(connector, nullptr, 1, 2);
  EXPECT_EQ(Top(second), top2 + 30) << "a connector takes a row but moves nothing";
  column->DeleteItem(2, 1, nullptr, true);
  EXPECT_EQ(Top(second), top2 + 30);

  column->DeleteItem(1, 1, nullptr, true);
  EXPECT_EQ(column->fCount, 3);
  EXPECT_EQ(column->GetGramObject(1), inserted);
  EXPECT_EQ(Top(second), top2) << "the rows below move up by the deleted item's height";

  column->DeleteItem(0, 1, nullptr, true);
  column->DeleteItem(9, 1, nullptr, true);
  EXPECT_EQ(column->fCount, 3) << "rows outside the list are ignored";

  // A removed item is not freed with the list.
  column->RemoveItem(third);
  EXPECT_EQ(column->fCount, 2);
  delete third;
}

TEST_F(GramCoreTest, ColumnsWriteAndReadBackTheSameItemsInTheSameRows) {
  TTestGramDoc doc(kGramGreek);
  AddPlain(&doc, 1, 401, nullptr, true)->SetText("abc");
  AddPlain(&doc, 1, 402, nullptr, true)->fNegated = true;
  AddPlain(&doc, 3, 404);
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    TByteBuffer buffer;
    int32_t pos = 0;
    doc.fElements->Write(&buffer, swap, pos);
    EXPECT_EQ(pos, 2 + 2 * 274 + 2 + 2 + 274);

    TTestGramDoc copy(kGramGreek);
    // A buffer is read without swapping; a swapped one stands for a file of
    // the other byte order, which these tests cannot open as a buffer.
    if (swap) continue;
    int32_t at = 0;
    bool error = false;
    copy.fElements->Read(3, nullptr, &buffer, at, error);
    ASSERT_FALSE(error);
    EXPECT_EQ(at, pos);
    ASSERT_EQ(copy.fElements->fCount, 3);
    TColumnList* one = copy.fElements->GetColumnList(1);
    ASSERT_EQ(one->fCount, 2);
    EXPECT_EQ(one->GetGramObject(1)->fKind, 401);
    EXPECT_EQ(one->GetGramObject(1)->Text(), "abc");
    EXPECT_TRUE(one->GetGramObject(2)->fNegated);
    EXPECT_EQ(one->GetGramObject(2)->fItemID, 1);
    EXPECT_EQ(copy.fElements->GetColumnList(2)->fCount, 0);
    EXPECT_EQ(copy.fElements->GetColumnList(3)->GetGramObject(1)->fKind, 404);
  }
  TColumnList empty(&doc, nullptr);
  TByteBuffer buffer;
  int32_t pos = 0;
  empty.Write(&buffer, false, pos);
  EXPECT_EQ(buffer.data, (std::vector<uint8_t>{0, 0})) << "an empty list is its zero count";
}

TEST_F(GramCoreTest, ReadingRefusesCountsTheBytesCannotHoldAndKindsItCannotMake) {
  TTestGramDoc doc(kGramGreek);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int16_t wantItems;
  };
  TGramInfoRec rec;
  rec.fKind = 401;
  TByteBuffer good;
  int32_t pos = 0;
  good.SetSize(274);
  rec.WriteToBuffer(&good, pos, false);
  rec.fKind = 999;
  TByteBuffer unknown;
  pos = 0;
  unknown.SetSize(274);
  rec.WriteToBuffer(&unknown, pos, false);

  // Buffers hold numbers in this machine's order.
  std::vector<uint8_t> oneThenUnknown = {2, 0};
  oneThenUnknown.insert(oneThenUnknown.end(), good.data.begin(), good.data.end());
  oneThenUnknown.insert(oneThenUnknown.end(), unknown.data.begin(), unknown.data.end());
  std::vector<uint8_t> huge = {0xFF, 0x7F};
  huge.insert(huge.end(), good.data.begin(), good.data.end());
  const Case cases[] = {
      {"count beyond the bytes", huge, 0},
      {"negative count", {0x00, 0x80}, 0},
      {"short count", {0}, 0},
      {"unknown kind after a good item", oneThenUnknown, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TByteBuffer buffer;
    buffer.data = c.bytes;
    TColumnList list(&doc, nullptr);
    int32_t at = 0;
    bool error = false;
    list.Read(1, nullptr, nullptr, nullptr, &buffer, at, error);
    EXPECT_TRUE(error);
    EXPECT_EQ(list.fCount, c.wantItems) << "what was read so far stays";
  }
  TElements elements(&doc, nullptr);
  TByteBuffer two;
  two.data = {0, 0};
  int32_t at = 0;
  bool error = false;
  elements.Read(1000, nullptr, &two, at, error);
  EXPECT_TRUE(error) << "more columns than bytes";
}

TEST_F(GramCoreTest, AnOldRangeTagReadIntoAWindowBecomesThatWindowsRangeTag) {
  for (int16_t i = 1; i <= 12; ++i) fLists.fTexts[{5502, i}] = "g" + std::to_string(i);
  for (int16_t i = 1; i <= 20; ++i) fLists.fTexts[{6502, i}] = "h" + std::to_string(i);
  for (bool restored : {false, true}) {
    SCOPED_TRACE(restored ? "restoring, no palette yet" : "new window");
    TTestGramDoc doc(kGramHebrew, nullptr, nullptr, restored);
    EXPECT_EQ(doc.fPalette == nullptr, restored);
    TByteBuffer buffer;
    buffer.SetSize(2 + 2 * 274);
    int32_t pos = 0;
    BufPutInt16(&buffer, 2, false, pos);
    TGramInfoRec rec;
    rec.fKind = 212;
    rec.fHasText = true;
    rec.fText = "1-3";
    rec.WriteToBuffer(&buffer, pos, false);
    rec.fHasText = false;
    rec.fText.clear();
    rec.WriteToBuffer(&buffer, pos, false);
    TColumnList list(&doc, nullptr);
    int32_t at = 0;
    bool error = false;
    list.Read(1, nullptr, nullptr, nullptr, &buffer, at, error);
    ASSERT_FALSE(error);
    ASSERT_EQ(list.fCount, 2);
    const int16_t range = doc.RangeTagKind();
    EXPECT_GT(range, 212);
    EXPECT_EQ(list.GetGramObject(1)->fKind, range);
    EXPECT_EQ(list.GetGramObject(2)->fKind, 212) << "a tag without text keeps its kind";
  }
}

// ---- screen columns and drop positions ----

TEST_F(GramCoreTest, ScreenColumnsCountFromThePaletteSideInBothDirections) {
  struct Case {
    int16_t kind;
    bool barShown;
    int32_t scroll;
    int16_t x;
    bool half;
    int16_t want;
  };
  // The view is 1200 wide; the palette strip is 136.
  const Case cases[] = {
      {1, false, 0, 36, false, 1},          // 100 px on the palette side
      {1, false, 0, 136 + 115, false, 1},   {1, false, 0, 136 + 116, false, 2},
      {1, true, 0, 136 + 116, false, 1},    // the bar moves everything 16 inward
      {1, false, 58, 136 + 58, false, 2},   // one scroll step
      {1, false, 0, 136 + 116 + 57, true, 1},
      {3, false, 0, 1200 - 36, false, 1},   {3, false, 0, 1200 - 136 - 116, false, 2},
      {3, false, 0, 1200 - 136 - 117, false, 2},
      {3, false, 58, 1200 - 136 - 58, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " x " << c.x << " scroll " << c.scroll);
    TTestGramDoc doc(c.kind);
    doc.fVertBarHidden = !c.barShown;
    doc.fHorzScroll = c.scroll;
    EXPECT_EQ(doc.ColumnAtX(c.x, c.half), c.want);
  }
  TTestGramDoc hebrew(kGramHebrew);
  int16_t left = 0, right = 0;
  hebrew.GetScreenColumnEdges(1, left, right);
  EXPECT_EQ(right, 1200 - 137);
  EXPECT_EQ(hebrew.ItemXForScreenColumn(1), left + 1) << "items sit one unit inside their column";
  TTestGramDoc greek(kGramGreek);
  greek.GetScreenColumnEdges(2, left, right);
  EXPECT_EQ(left, 136 + 116);
  EXPECT_EQ(greek.ItemXForScreenColumn(2), left + 1);
}

TEST_F(GramCoreTest, DropTargetsFindRowsConnectorRowsGroupsAndNothingBeyondTheLastColumn) {
  TTestGramDoc doc(kGramGreek);
  TTestGram* a = AddPlain(&doc, 2);
  TTestGram* b = AddPlain(&doc, 2);
  const int16_t columnsTop = doc.GetElementsTop(true);
  EXPECT_EQ(columnsTop, doc.GetElementsTop(false) + 150);
  EXPECT_EQ(Top(a), columnsTop) << "the first item stands at the columns' top";
  auto* group = new TTestGroup(&doc, kInterGramKind, 3, 4, Rect{50, 370, 120, 600});
  doc.fConnectors->AppendItem(group);

  struct Case {
    const char* name;
    Point p;
    int16_t column, row;
    bool inRow;
    bool inGroup;
  };
  const Case cases[] = {
      {"on the first item", Point{I(Top(a) + 5), 260}, 2, 1, false, false},
      {"on the second item", Point{I(Top(b) + 5), 260}, 2, 2, false, false},
      {"below the last item", Point{I(b->fFrame.bottom + 40), 260}, 2, 3, false, false},
      {"an empty column", Point{I(columnsTop + 5), 500}, 4, 1, false, false},
      {"connector row", Point{I(columnsTop - 10), 260}, 2, 0, true, false},
      {"a group in the connector row", Point{60, 400}, 3, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int16_t column = -1, row = -1;
    TGramObject* container = nullptr;
    TGramObject* found = nullptr;
    bool inRow = false;
    doc.FindDropTarget(column, row, c.p, container, found, inRow, false);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(inRow, c.inRow);
    EXPECT_EQ(found != nullptr, c.inGroup);
  }
  // Scrolled far enough, a wide window shows room beyond column 30.
  doc.fHorzScroll = 29 * 58;
  doc.fViewBounds.right = 3000;
  int16_t column = -1, row = -1;
  TGramObject* container = nullptr;
  TGramObject* found = nullptr;
  bool inRow = false;
  doc.FindDropTarget(column, row, Point{I(columnsTop + 5), 2990}, container, found, inRow, false);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 0);
}

TEST_F(GramCoreTest, ClauseColumnsSpreadOverTheirOwnColumnsAndNest) {
  TTestGramDoc doc(kGramHebrew);
  doc.fSyntaxKind = kSyntaxTellwick;
  Rect frame;
  GetNewItemFrame(&doc, nullptr, nullptr, 2, 1, frame);
  auto* clause = new TTestClause(&doc, 501, 3, 40, frame);
  doc.fElements->EnsureColumns(&doc, 4);
  doc.fElements->GetColumnList(2)->InsertItem(clause, nullptr, 2, 1);
  EXPECT_TRUE(doc.fElements->GetColumnList(2)->fHoldsClause);

  int16_t count = 0, screen = 0;
  doc.GetVisualColumn(nullptr, 3, count, screen);
  EXPECT_EQ(screen, 5) << "column 3 comes after the clause's three screen columns";
  doc.GetVisualColumn(clause, 2, count, screen);
  EXPECT_EQ(screen, 3);
  doc.GetVisualColumn(clause, 0, count, screen);
  EXPECT_EQ(screen, 4) << "column 0 asks for the last screen column the clause covers";

  TTestGram* inner = AddPlain(&doc, 2, 401, clause);
  EXPECT_EQ(Top(inner), doc.GetElementsTop(true) + 41) << "a clause's columns start below its connector row";
  int16_t column = 0, row = 0;
  TGramObject* container = nullptr;
  TGramObject* group = nullptr;
  bool inRow = false;
  doc.FindDropTarget(column, row, Point{I(Top(inner) + 5), I(inner->fFrame.left + 10)}, container, group, inRow,
                     false);
  EXPECT_EQ(container, clause);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(row, 1);

  // Deleting the clause leaves an ordinary column.
  doc.fElements->GetColumnList(2)->DeleteItem(1, 2, nullptr, true);
  EXPECT_FALSE(doc.fElements->GetColumnList(2)->fHoldsClause);
  doc.GetVisualColumn(nullptr, 3, count, screen);
  EXPECT_EQ(screen, 3);
}

// ---- palette drops ----

TEST_F(GramCoreTest, PaletteDropsMakeTheirItemsAndRefuseClausesWhereTheyCannotStand) {
  TTestGramDoc doc(kGramGreek);
  std::vector<int16_t> made;
  static std::vector<int16_t>* sMade = nullptr;
  sMade = &made;
  gGramDocHooks.newOther = [](TGramDoc* d, TGramObject* group, TGramObject* container, int16_t itemNumber,
                              int16_t column, int16_t row) -> TGramObject* {
    sMade->push_back(itemNumber);
    Rect frame;
    GetNewItemFrame(d, group, container, column, row, frame);
    return new TTestGram(d, static_cast<int16_t>(400 + itemNumber), frame, false, group);
  };
  gGramDocHooks.newConnector = [](TGramDoc* d, TGramObject*, int16_t kind, int16_t column, Point) -> TGramObject* {
    const int16_t left = static_cast<int16_t>(137 + 116 * (column - 1));
    return new TTestGroup(d, kind, column, static_cast<int16_t>(column + 1), Rect{60, left, 80, I(left + 232)});
  };
  const int16_t top = doc.GetElementsTop(true);
  TGramObject* item = nullptr;
  doc.DropPaletteItem(400, 2, Point{I(top + 5), 200}, item);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(doc.fElements->GetColumnList(1)->GetGramObject(1), item);
  EXPECT_EQ(item->fFrame.left, 137);
  doc.DropPaletteItem(400, 4, Point{I(top + 2), 200}, item);
  EXPECT_EQ(doc.fElements->GetColumnList(1)->GetGramObject(1), item) << "row 1 puts it on top";

  // The negation tool toggles the item under it.
  TGramObject* none = nullptr;
  doc.DropPaletteItem(400, 6, Point{I(top + 2), 200}, none);
  EXPECT_EQ(none, nullptr);
  EXPECT_TRUE(item->fNegated);

  // Connectors go to the connector row; Shift adds one at every column that
  // has items and no connector yet, up to the last but one.
  AddPlain(&doc, 2);
  AddPlain(&doc, 4);
  doc.fElements->EnsureColumns(&doc, 5);
  doc.fShiftHeld = true;
  TGramObject* connector = nullptr;
  doc.DropPaletteItem(100, 1, Point{I(top - 20), 137 + 116 + 100}, connector);
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(connector->GetStartColumn(), 2);
  std::vector<int16_t> starts;
  for (int16_t r = 1; r <= doc.fConnectors->fCount; ++r) starts.push_back(doc.fConnectors->GetGramObject(r)->GetStartColumn());
  EXPECT_EQ(starts, (std::vector<int16_t>{2, 1, 4}));

  // Clause entries are refused in a column that has items.
  doc.DropPaletteItem(500, 1, Point{I(top + 5), 200}, item);
  EXPECT_EQ(item, nullptr);
  EXPECT_TRUE(Alerted("7004/1"));
  EXPECT_EQ(made, (std::vector<int16_t>{2, 4}));
}

TEST_F(GramCoreTest, WordItemsTakeATextOfTheWindowsLanguageAndTheirFlagsFromTheEntry) {
  using Text = TGramDocHooks::TInstalledText;
  static std::string sOpened;
  static std::vector<std::string> sFlags;
  static bool sRoots = true;
  static TTestGram sModule(nullptr, 1, Rect{});
  sFlags.clear();
  gGramDocHooks.installedTexts = []() {
    return std::vector<Text>{Text{"HEB", 3, 1, 0, 0}, Text{"GRKX", 2, 0, 0, 0}, Text{"GRK", 2, 1, 0, 0}};
  };
  gGramDocHooks.openTextModule = [](const std::string& name) -> TObj* {
    sOpened = name;
    return &sModule;
  };
  gGramDocHooks.moduleLanguage = [](TObj*) -> int16_t { return 2; };
  gGramDocHooks.moduleName = [](TObj*) -> std::string { return "GRK"; };
  gGramDocHooks.rootListLoaded = [](int16_t) { return sRoots; };
  gGramDocHooks.newWord = [](TGramDoc* d, TGramObject* group, TGramObject* container, int16_t kind, TObj*,
                             bool first, bool root, bool third, int16_t column, int16_t row) -> TGramObject* {
    sFlags.push_back(std::to_string(kind) + (first ? "F" : "") + (root ? "R" : "") + (third ? "T" : ""));
    Rect frame;
    GetNewItemFrame(d, group, container, column, row, frame);
    return new TTestGram(d, kind, frame, false, group);
  };
  TTestGramDoc doc(kGramGreek);
  const Point p{I(doc.GetElementsTop(true) + 5), 200};
  for (int16_t n = 1; n <= 4; ++n) {
    TGramObject* item = nullptr;
    doc.DropPaletteItem(300, n, p, item);
    EXPECT_NE(item, nullptr) << n;
  }
  EXPECT_EQ(sOpened, "GRK") << "the first text of the window's language with its flag";
  EXPECT_EQ(sFlags, (std::vector<std::string>{"301F", "302", "303R", "304T"}));

  sRoots = false;
  TGramObject* item = nullptr;
  doc.DropPaletteItem(300, 3, p, item);
  EXPECT_EQ(item, nullptr);
  EXPECT_TRUE(Alerted("7500/122"));

  gGramDocHooks.installedTexts = []() { return std::vector<Text>{Text{"HEB", 3, 1, 0, 0}}; };
  doc.DropPaletteItem(300, 1, p, item);
  EXPECT_EQ(item, nullptr);
  EXPECT_TRUE(Alerted("7500/21"));
  doc.fWordTextName = "Kept";
  doc.DropPaletteItem(300, 1, p, item);
  EXPECT_NE(item, nullptr);
  EXPECT_EQ(sOpened, "Kept") << "the text last chosen for a word item is used again";
}

TEST_F(GramCoreTest, TheDragOutlineGathersTheSelectedFramesAndTheirBounds) {
  TTestGramDoc doc(kGramGreek);
  TTestGram* picked = AddPlain(&doc, 1);
  TTestGram* other = AddPlain(&doc, 3);
  picked->fSelected = true;
  doc.fDragBounds = BWRect{};
  TPath path;
  doc.fElements->AddToDragOutline(nullptr, &path);
  const auto centre = [](const Rect& r) {
    return PointF{static_cast<float>(r.left + r.right) / 2, static_cast<float>(r.top + r.bottom) / 2};
  };
  EXPECT_TRUE(path.ContainsPoint(centre(picked->fFrame)));
  EXPECT_FALSE(path.ContainsPoint(centre(other->fFrame))) << "only the selection is dragged";
  EXPECT_FLOAT_EQ(doc.fDragBounds.left, picked->fFrame.left);
  EXPECT_FLOAT_EQ(doc.fDragBounds.top, picked->fFrame.top + 1) << "an item's outline starts below its top line";
  EXPECT_FLOAT_EQ(doc.fDragBounds.right, picked->fFrame.right);
}

TEST_F(GramCoreTest, TutorialValuesAndTheEtcbcCodeMap) {
  EXPECT_EQ(GramDropTutorialValue(400, 2, 3), 63);
  EXPECT_EQ(GramDropTutorialValue(100, 2, 3), -63);
  const std::pair<int16_t, int16_t> codes[] = {{505, 536}, {506, 530}, {526, 541}, {504, 514}, {527, 537}};
  for (auto [in, want] : codes) EXPECT_EQ(MapEtcbcSyntaxItem(in), want) << in;
  EXPECT_TRUE(IsClausePaletteEntry(kSyntaxAF, 500, 13));
  EXPECT_FALSE(IsClausePaletteEntry(kSyntaxAF, 500, 2));
  EXPECT_FALSE(IsClausePaletteEntry(kSyntaxTellwick, 500, 3));
}

// ---- moving and copying ----

TEST_F(GramCoreTest, TheProgramsOwnDragDropsItemsFromAnyConstructAndPaletteEntriesOnlyAtHome) {
  TTestGramDoc source(kGramGreek);
  TTestGramDoc target(kGramGreek);
  TTestGram* item = AddPlain(&source, 1, 401);
  item->fSelected = true;
  source.fDragSourceItem = item;
  source.fDragStart = Point{I(Top(item) + 5), I(item->fFrame.left + 20)};
  source.fDragBounds = BWRect{static_cast<float>(item->fFrame.left), static_cast<float>(item->fFrame.right),
                              static_cast<float>(Top(item)), static_cast<float>(item->fFrame.bottom)};
  const Point p{I(target.GetElementsTop(true) + 5), I(137 + 20)};
  const int16_t savedKind = gCurrentDragKind;
  TQuorvaModel* savedSource = gDragSourceModel;
  gDragSourceModel = &source;
  gCurrentDragKind = kGramDragKind;
  target.Drop(0, 1, p);
  EXPECT_EQ(target.fElements->fCount >= 1 ? target.fElements->GetColumnList(1)->fCount : 0, 1);

  // Another window's palette entry is not this window's to place.
  gCurrentDragKind = kPaletteDragKind;
  const int16_t before = target.fElements->GetColumnList(1)->fCount;
  target.Drop(0, 1, p);
  EXPECT_EQ(target.fElements->GetColumnList(1)->fCount, before);
  gCurrentDragKind = savedKind;
  gDragSourceModel = savedSource;
}

TEST_F(GramCoreTest, ABlockCopiedFromAnotherWindowKeepsItsColumnSpacing) {
  TTestGramDoc source(kGramGreek);
  TTestGramDoc target(kGramGreek);
  static TGramDoc* sFront = nullptr;
  sFront = nullptr;
  gGramDocHooks.bringToFront = [](TGramDoc* d) { sFront = d; };
  TTestGram* three = AddPlain(&source, 3, 401, nullptr, true);
  three->SetText("x");
  TTestGram* five = AddPlain(&source, 5, 402);
  three->fSelected = five->fSelected = true;
  source.fDragSourceItem = three;
  source.fDragStart = Point{I(Top(three) + 5), I(three->fFrame.left + 20)};
  source.fDragBounds = BWRect{static_cast<float>(three->fFrame.left), static_cast<float>(five->fFrame.right),
                              static_cast<float>(Top(three)), static_cast<float>(five->fFrame.bottom)};
  const int16_t top = target.GetElementsTop(true);
  target.DropConstructItems(&source, Point{I(top + 5), I(137 + 20)});
  ASSERT_GE(target.fElements->fCount, 3);
  ASSERT_EQ(target.fElements->GetColumnList(1)->fCount, 1);
  ASSERT_EQ(target.fElements->GetColumnList(3)->fCount, 1);
  TGramObject* copy = target.fElements->GetColumnList(1)->GetGramObject(1);
  EXPECT_EQ(copy->fKind, 401);
  EXPECT_EQ(copy->Text(), "x");
  EXPECT_EQ(copy->fFrame.left, 137) << "the copy stands in its new column";
  EXPECT_EQ(target.fElements->GetColumnList(3)->GetGramObject(1)->fKind, 402);
  EXPECT_TRUE(copy->fSelected);
  EXPECT_EQ(sFront, &target) << "the window that received the items comes forward";
  EXPECT_GE(target.fWindowChanges, 1) << "and is marked changed";
  EXPECT_EQ(source.fElements->GetColumnList(3)->fCount, 1) << "a copy leaves the source alone";

  // Other kinds of window refuse the drop.
  TTestGramDoc hebrew(kGramHebrew);
  hebrew.DropConstructItems(&source, Point{I(top + 5), 1000});
  EXPECT_TRUE(Alerted("7002/26"));
}

TEST_F(GramCoreTest, ACopyFromAScrolledWindowKeepsItsConnectorsOverTheSameColumns) {
  static TTestGroup* sCopy = nullptr;
  gGramItemMakers.makeConnector = [](TGramDoc* doc, const Rect& frame, int16_t kind, int16_t, TGramObject*,
                                     bool) -> TGramObject* {
    sCopy = new TTestGroup(doc, kind, 0, 0, frame);
    return sCopy;
  };
  TTestGramDoc source(kGramGreek);
  TTestGramDoc target(kGramGreek);
  source.fHorzScroll = 58;
  TTestGram* item = AddPlain(&source, 3);
  int16_t left = 0, right = 0;
  source.GetScreenColumnEdges(3, left, right);
  auto* connector = new TTestGroup(&source, kWithinGramKind, 3, 4, Rect{60, left, 90, I(left + 232)});
  source.fConnectors->AppendItem(connector);
  item->fSelected = connector->fSelected = true;
  source.fDragSourceItem = item;
  source.fDragStart = Point{I(Top(item) + 5), I(item->fFrame.left + 20)};
  source.fDragBounds = BWRect{static_cast<float>(item->fFrame.left), static_cast<float>(item->fFrame.right),
                              static_cast<float>(Top(item)), static_cast<float>(item->fFrame.bottom)};
  int16_t targetLeft = 0;
  target.GetScreenColumnEdges(2, targetLeft, right);
  target.DropConstructItems(&source, Point{I(target.GetElementsTop(true) + 5), I(targetLeft + 21)});
  ASSERT_EQ(target.fElements->GetColumnList(2)->fCount, 1);
  ASSERT_NE(sCopy, nullptr);
  ASSERT_EQ(sCopy->fDrops, 1);
  EXPECT_EQ(connector->fFrame.left + sCopy->fDropOffset.h, targetLeft)
      << "the connector starts where its first item's column lands";
}

TEST_F(GramCoreTest, AnAltCopyInOneWindowGetsANewNumberWhileACopyElsewhereKeepsIt) {
  TTestGramDoc doc(kGramGreek);
  TTestGram* item = AddPlain(&doc, 1);
  AddPlain(&doc, 1);
  item->fSelected = true;
  doc.fDragSourceItem = item;
  doc.fDragStart = Point{I(Top(item) + 5), I(item->fFrame.left + 20)};
  doc.fDragBounds = BWRect{static_cast<float>(item->fFrame.left), static_cast<float>(item->fFrame.right),
                           static_cast<float>(Top(item)), static_cast<float>(item->fFrame.bottom)};
  doc.fAltHeld = true;
  doc.DropConstructItems(&doc, Point{I(doc.GetElementsTop(true) + 5), I(137 + 116 + 20)});
  TColumnList* two = doc.fElements->GetColumnList(2);
  ASSERT_NE(two, nullptr);
  ASSERT_EQ(two->fCount, 1);
  EXPECT_NE(two->GetGramObject(1)->fItemID, item->fItemID) << "two items must never share a number";
  EXPECT_EQ(doc.fElements->GetColumnList(1)->fCount, 2);

  TTestGramDoc other(kGramGreek);
  TDupContext context;
  context.fDoc = &other;
  other.fElements->EnsureColumns(&other, 1);
  doc.fElements->GetColumnList(1)->GetGramObject(2)->Duplicate(other.fElements->GetColumnList(1), nullptr, nullptr,
                                                                context);
  ASSERT_NE(context.fNewItem, nullptr);
  EXPECT_EQ(context.fNewItem->fItemID, 1) << "a number free in the target is kept";
}

TEST_F(GramCoreTest, MovingAnItemReflowsBothColumnsAndClausesOnlyGoIntoEmptyColumns) {
  TTestGramDoc doc(kGramGreek);
  TTestGram* a = AddPlain(&doc, 1);
  TTestGram* b = AddPlain(&doc, 1);
  AddPlain(&doc, 2);
  const int16_t topA = Top(a);
  int16_t row = 0;
  a->fSelected = true;
  doc.fElements->MoveItem(a, row, Point{I(doc.GetElementsTop(true) + 200), I(137 + 116 + 50)}, false);
  EXPECT_EQ(doc.fElements->GetColumnList(2)->GetGramObject(2), a);
  EXPECT_EQ(Top(b), topA) << "the item below moved up";
  EXPECT_EQ(a->fFrame.left, 137 + 116);
  EXPECT_EQ(row, 2);
  EXPECT_TRUE(a->fVisited);

  doc.fSyntaxKind = kSyntaxTellwick;
  Rect frame;
  GetNewItemFrame(&doc, nullptr, nullptr, 4, 1, frame);
  auto* clause = new TTestClause(&doc, 501, 1, 40, frame);
  doc.fElements->EnsureColumns(&doc, 4);
  doc.fElements->GetColumnList(4)->InsertItem(clause, nullptr, 4, 1);
  doc.fElements->MoveItem(clause, row, Point{I(doc.GetElementsTop(true) + 5), I(137 + 20)}, false);
  EXPECT_TRUE(Alerted("7004/2"));
  EXPECT_EQ(doc.fElements->GetColumnList(4)->GetGramObject(1), clause) << "the clause stays in place";
}

TEST_F(GramCoreTest, AMoveInOneWindowCarriesTheSelectionAndIntoGroupsTakesTheMemberWidth) {
  TTestGramDoc doc(kGramGreek);
  static std::vector<char> sSteps;
  sSteps.clear();
  gGramDocHooks.addUndoStep = [](TGramDoc*, char letter) { sSteps.push_back(letter); };
  TTestGram* a = AddPlain(&doc, 1);
  TTestGram* b = AddPlain(&doc, 1);
  a->fSelected = b->fSelected = true;
  doc.fDragSourceItem = a;
  doc.fDragStart = Point{I(Top(a) + 5), I(a->fFrame.left + 20)};
  doc.DropConstructItems(&doc, Point{doc.fDragStart.v, I(doc.fDragStart.h + 232)});
  EXPECT_EQ(sSteps, std::vector<char>{'M'});
  EXPECT_EQ(doc.fElements->GetColumnList(1)->fCount, 0);
  TColumnList* three = doc.fElements->GetColumnList(3);
  ASSERT_EQ(three->fCount, 2);
  EXPECT_EQ(three->GetGramObject(1), a);
  EXPECT_EQ(three->GetGramObject(2), b) << "the block keeps its order";
  EXPECT_EQ(Top(b), a->fFrame.bottom);

  auto* group = new TTestGroup(&doc, kInterGramKind, 1, 2, Rect{40, 137, 120, 369});
  doc.fConnectors->AppendItem(group);
  int16_t row = 0;
  doc.fElements->MoveItem(b, row, Point{60, 200}, false);
  ASSERT_EQ(group->fMembers.fCount, 1);
  EXPECT_EQ(group->fMembers.GetGramObject(1), b);
  EXPECT_EQ(b->fGroup, group);
  EXPECT_EQ(b->fFrame.left, 137 + 1 + 5);
  EXPECT_EQ(b->fFrame.right - b->fFrame.left, 110) << "a member is inset by 5 on both sides";
  EXPECT_EQ(doc.GetItemPath(b), "(1-2),1");
  doc.DeleteItem(b);
  EXPECT_EQ(group->fMembers.fCount, 0);
  doc.DeleteItem(group);
  EXPECT_EQ(doc.fConnectors->fCount, 0);

  // An unselected item dragged alone moves alone and stays unselected.
  a->fSelected = false;
  TTestGram* lone = AddPlain(&doc, 5);
  doc.fDragSourceItem = lone;
  doc.fDragStart = Point{I(Top(lone) + 5), I(lone->fFrame.left + 20)};
  doc.DropConstructItems(&doc, Point{doc.fDragStart.v, I(doc.fDragStart.h + 116)});
  ASSERT_EQ(doc.fElements->GetColumnList(6)->fCount, 1);
  EXPECT_EQ(doc.fElements->GetColumnList(6)->GetGramObject(1), lone);
  EXPECT_FALSE(lone->fSelected);
  EXPECT_EQ(doc.fElements->GetColumnList(3)->fCount, 1) << "the rest stays";
}

// ---- item addresses ----

TEST_F(GramCoreTest, AddressesNameItemsGroupMembersAndClauseContentsBothWays) {
  TTestGramDoc doc(kGramGreek);
  doc.fSyntaxKind = kSyntaxTellwick;
  TTestGram* plain = AddPlain(&doc, 1);
  AddPlain(&doc, 1);
  auto* group = new TTestGroup(&doc, kInterGramKind, 2, 4, Rect{20, 300, 100, 600});
  doc.fConnectors->AppendItem(group);
  auto* m1 = new TTestGram(&doc, 401, Rect{50, 306, 80, 416}, false, group);
  auto* m2 = new TTestGram(&doc, 401, Rect{80, 306, 110, 416}, false, group);
  group->fMembers.AppendItem(m1);
  group->fMembers.AppendItem(m2);

  Rect frame;
  GetNewItemFrame(&doc, nullptr, nullptr, 3, 1, frame);
  auto* clause = new TTestClause(&doc, 501, 4, 60, frame);
  doc.fElements->EnsureColumns(&doc, 3);
  doc.fElements->GetColumnList(3)->InsertItem(clause, nullptr, 3, 1);
  auto* innerGroup = new TTestGroup(&doc, kInterGramKind, 2, 4, Rect{200, 400, 260, 700});
  clause->fRow.AppendItem(innerGroup);
  auto* innerMember = new TTestGram(&doc, 401, Rect{230, 406, 260, 516}, false, innerGroup);
  innerGroup->fMembers.AppendItem(new TTestGram(&doc, 401, Rect{200, 406, 230, 516}, false, innerGroup));
  innerGroup->fMembers.AppendItem(innerMember);
  TTestGram* deep = AddPlain(&doc, 2, 402, clause);

  struct Case {
    TGramObject* item;
    const char* path;
  };
  const Case cases[] = {
      {plain, "1,1"}, {m2, "(2-4),2"}, {group, "(2-4),"}, {innerMember, "3[(2-4),2]"}, {clause, "3[,]"}, {deep, "3[2,1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(doc.GetItemPath(c.item), c.path);
    TGramObject* found = nullptr;
    TGramObject* container = nullptr;
    TGramObject* connector = nullptr;
    int16_t column = 0, row = 0;
    if (c.item != group) {
      EXPECT_TRUE(doc.FindItemByPath(c.path, found, container, connector, column, row));
      EXPECT_EQ(found, c.item);
    }
  }
  EXPECT_EQ(doc.GetItemPath(nullptr), "");

  TGramObject* found = nullptr;
  TGramObject* container = nullptr;
  TGramObject* connector = nullptr;
  int16_t column = 0, row = 0;
  const char* bad[] = {"0,1", "9[1,1]", "1[1,1]", "(2-5),1", "1,x", "1,1,", "2,7"};
  for (const char* text : bad) EXPECT_FALSE(doc.FindItemByPath(text, found, container, connector, column, row)) << text;

  Rect r;
  ASSERT_TRUE(doc.GetPathRect("5", false, r)) << "an empty slot";
  int16_t left = 0, right = 0;
  doc.GetScreenColumnEdges(8, left, right);
  EXPECT_EQ(r.left, left) << "column 5 stands after the clause's four screen columns";
  EXPECT_EQ(r.top, doc.GetElementsTop(true) + 1);
  EXPECT_EQ(r.bottom, 700 - 51);
  ASSERT_TRUE(doc.GetPathRect("1,1+", false, r));
  EXPECT_EQ(r.bottom, 700) << "a + reaches down to the view's bottom";

  ASSERT_TRUE(doc.GetRangeRect("1-2", r));
  EXPECT_EQ(r.left, 137) << "cut to the column area";
  EXPECT_EQ(r.top, doc.GetElementsTop(false) + 5);
  EXPECT_EQ(r.bottom, doc.GetElementsTop(true));
  doc.GetScreenColumnEdges(2, left, right);
  EXPECT_EQ(r.right, right);
  EXPECT_FALSE(doc.GetRangeRect("1", r));
  Rect wide;
  ASSERT_TRUE(doc.GetRangeRect("1-3", wide)) << "the 3 takes the place of the 1";
  doc.GetScreenColumnEdges(3, left, right);
  EXPECT_EQ(wide.right, right);
  Rect connectorRange;
  ASSERT_TRUE(doc.GetRangeRect("2-4|I", connectorRange));
  doc.GetScreenColumnEdges(2, left, right);
  EXPECT_EQ(connectorRange.left, left);

  TGramObject* found2 = nullptr;
  EXPECT_TRUE(doc.FindConnectorByPath("2-4|I", found2));
  EXPECT_EQ(found2, group);
  EXPECT_FALSE(doc.FindConnectorByPath("2-4|W", found2));
  EXPECT_TRUE(doc.FindConnectorByPath("3[2-4]", found2));
  EXPECT_EQ(found2, innerGroup);
}

// ---- text fields ----

class GramTextTest : public GramCoreTest {
 protected:
  textlay::FixedMetricsScope fMetrics;
};

TEST_F(GramTextTest, AnItemsTextGivesItsTermAndAnUnbalancedOneIsSelectedAndRefused) {
  TTestGramDoc doc(kGramGreek);
  struct Case {
    const char* text;
    bool plus;
    const char* want;
    int16_t offset;
  };
  const Case cases[] = {
      {"a, b", false, "(a, b)", 1}, {"a, b", true, "(+a, +b)", 2}, {"a", true, "+a", 0}, {"", false, "", 0}};
  TTestGram* item = AddPlain(&doc, 1, 402, nullptr, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    item->SetText(c.text);
    std::string term = "stale";
    int16_t offset = -1;
    bool flag1 = true, flag2 = true, error = true;
    item->AppendSearchText(term, offset, false, c.plus, true, flag1, flag2, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(term, c.want);
    EXPECT_EQ(offset, c.offset);
    EXPECT_FALSE(flag1 || flag2);
  }
  static TGramDoc* sFront = nullptr;
  gGramDocHooks.bringToFront = [](TGramDoc* d) { sFront = d; };
  item->SetText("(a, b");
  std::string term;
  int16_t offset = 0;
  bool flag1 = false, flag2 = false, error = false;
  item->AppendSearchText(term, offset, false, false, true, flag1, flag2, error);
  EXPECT_TRUE(error);
  EXPECT_TRUE(term.empty());
  EXPECT_TRUE(Alerted("7002/22"));
  EXPECT_EQ(sFront, &doc);
  int32_t start = -1, end = -1;
  item->fText->GetSelection(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5) << "the whole text is selected";
}

TEST_F(GramTextTest, TheStoredTextIsCutToTheFieldAtACharacterBoundary) {
  TTestGramDoc doc(kGramGreek);
  TTestGram* item = AddPlain(&doc, 1, 402, nullptr, true);
  std::string text = "a";
  for (int i = 0; i < 200; ++i) text += "\xce\xb1";  // Greek alpha, two bytes each
  item->SetText(text);
  TGramInfoRec rec;
  item->FillInfoRecord(rec);
  EXPECT_EQ(rec.fText.size(), 255u) << "one ASCII byte and 127 whole two-byte letters";
  EXPECT_NE(static_cast<uint8_t>(rec.fText.back()), 0xCE) << "no letter is split";
  EXPECT_TRUE(rec.fHasText);
}

TEST_F(GramTextTest, TypingStopsAtTheBytesAnItemsRecordKeeps) {
  fLists.fTexts[{7008, 6}] = "7008/6";
  TTestGramDoc doc(kGramGreek);
  TTestGram* item = AddPlain(&doc, 1, 402, nullptr, true);
  item->SetText(std::string(254, 'a'));
  doc.SetActiveText(item->fText);
  item->fText->SetSelection(254, 254);
  EXPECT_TRUE(item->fText->DoTyping('b', "b"));
  EXPECT_EQ(item->Text().size(), 255u);
  EXPECT_FALSE(item->fText->DoTyping('c', "c")) << "refused, not cut later when saved";
  EXPECT_EQ(item->Text().size(), 255u);
  EXPECT_TRUE(Alerted("7008/6"));
}

TEST_F(GramTextTest, ATallerTextPushesTheItemsBelowDown) {
  TTestGramDoc doc(kGramGreek);
  TTestGram* first = AddPlain(&doc, 1, 402, nullptr, true);
  TTestGram* second = AddPlain(&doc, 1, 402, nullptr, true);
  const int16_t topSecond = Top(second);
  const int16_t oldBottom = first->fFrame.bottom;
  first->SetText(std::string(80, 'w') + " " + std::string(80, 'w'));
  first->TextHeightChanged();
  const int16_t grew = static_cast<int16_t>(first->fFrame.bottom - oldBottom);
  EXPECT_GT(grew, 0);
  EXPECT_EQ(Top(second), topSecond + grew);
  first->SetText("");
  first->TextHeightChanged();
  EXPECT_EQ(Top(second), first->fFrame.bottom);
}

TEST_F(GramTextTest, ALongTitleSplitsAtItsFirstBlankAndOneWithoutStaysWhole) {
  TTestGramDoc doc(kGramGreek);
  TTestGram* item = AddPlain(&doc, 1);
  TTestGram* tag = AddPlain(&doc, 2, 212);
  const std::pair<std::u16string, std::vector<std::u16string>> cases[] = {
      {u"short", {u"short"}},
      {u"several words make it long", {u"several", u"words make it long"}},
      {u"unbrokenlongtitlewithoutblanks", {u"unbrokenlongtitlewithoutblanks"}},
  };
  for (const auto& [title, want] : cases) {
    doc.fTestRender.fDrawn.clear();
    item->fTitle = title;
    item->Draw(&doc.fTestRender, 0, nullptr, false);
    std::vector<std::u16string> drawn;
    for (const auto& d : doc.fTestRender.fDrawn) drawn.push_back(d.text);
    EXPECT_EQ(drawn, want);
  }
  // The whole column area draws, clipped or not.
  tag->fTitle = u"tag";
  doc.fTestRender.fDrawn.clear();
  doc.fElements->Draw(&doc.fTestRender, doc.GetElementsTop(true), nullptr, false);
  EXPECT_EQ(doc.fTestRender.fDrawn.size(), 2u);
  doc.fTestRender.fDrawn.clear();
  Rect onlySecond{0, 260, 700, 360};
  doc.fElements->Draw(&doc.fTestRender, doc.GetElementsTop(true), &onlySecond, false);
  ASSERT_EQ(doc.fTestRender.fDrawn.size(), 1u);
  EXPECT_EQ(doc.fTestRender.fDrawn[0].text, u"tag");
}

TEST_F(GramTextTest, EditingAnItemsTextEndsSelectionAndTextUndoFindsTheItemByNumber) {
  TTestGramDoc doc(kGramGreek);
  TTestGram* first = AddPlain(&doc, 1, 402, nullptr, true);
  TTestGram* second = AddPlain(&doc, 2, 403, nullptr, true);
  second->fScript = 3;
  second->fSelected = true;
  doc.SetActiveText(first->fText);
  EXPECT_EQ(doc.fEditedItem, first);
  EXPECT_FALSE(second->fSelected) << "editing a text clears the selection";
  EXPECT_EQ(doc.GetUndoObjectID(first->fText), first->fItemID);

  EXPECT_EQ(doc.GetTextForUndo(second->fItemID), second->fText);
  EXPECT_EQ(doc.fEditedItem, second) << "undo makes the item's text the edited one";
  int16_t language = 0;
  EXPECT_TRUE(doc.GetKeyboardLanguage(language));
  EXPECT_EQ(language, 3) << "a text function types in its own script";

  EXPECT_TRUE(doc.DoTabKey(true));
  EXPECT_EQ(doc.fEditedItem, nullptr) << "Tab ends the editing";
  doc.SetActiveText(second->fText);
  first->fSelected = true;
  EXPECT_FALSE(doc.DoDeleteKey()) << "Delete while an item text is edited goes to the text";
  EXPECT_EQ(doc.fElements->GetColumnList(1)->fCount, 1);
  doc.ScrollBy(kGramHorzBarItem, 58);
  EXPECT_EQ(doc.fEditedItem, nullptr) << "scrolling ends it too";
}

// An item whose text leaves a head 25 wide on its leading side.
class TInsetTextGram : public TGramObject {
 public:
  TInsetTextGram(TGramDoc* doc, const Rect& frame) : TGramObject(doc, nullptr, 402, 1, frame) {
    FinishCreate(true, true);
  }
  void GetTextArea(Rect& r) override {
    TGramObject::GetTextArea(r);
    if (fDoc->IsHebrew())
      r.right = static_cast<int16_t>(r.right - 25);
    else
      r.left = static_cast<int16_t>(r.left + 25);
  }
};

TEST_F(GramTextTest, ClicksFindAnItemsTextOrHeadButNeverThroughThePaletteStrip) {
  for (int16_t kind : {kGramGreek, kGramHebrew}) {
    SCOPED_TRACE(kind);
    TTestGramDoc doc(kind);
    Rect frame;
    GetNewItemFrame(&doc, nullptr, nullptr, 1, 1, frame);
    auto* item = new TInsetTextGram(&doc, frame);
    doc.fElements->AddItem(item, 1, 1);
    item->SetText("abc");
    item->TextHeightChanged();
    BWRect text;
    item->fText->GetBounds(text);
    TColumnList* column = doc.fElements->GetColumnList(1);
    Rect r;
    TGramObject* hit = nullptr;
    bool onHead = false;
    column->HitTestItems(r, hit, Point{I(text.top + 2), I(text.left + 5)}, onHead);
    EXPECT_EQ(hit, item);
    EXPECT_FALSE(onHead) << "a click in the text edits it";
    // The head is the strip beside a text that starts near the top.
    const int16_t headH = kind == kGramHebrew ? I(item->fFrame.right - 3) : I(item->fFrame.left + 3);
    column->HitTestItems(r, hit, Point{I(item->fFrame.top + 5), headH}, onHead);
    EXPECT_EQ(hit, item);
    EXPECT_TRUE(onHead);
    // Scrolled half under the palette strip, the covered part takes no clicks.
    doc.ScrollBy(kGramHorzBarItem, kind == kGramHebrew ? -58 : 58);
    Rect view;
    doc.GetViewBounds(view);
    const int16_t underStrip = kind == kGramHebrew ? I(view.right - 130) : I(view.left + 130);
    ASSERT_TRUE(underStrip >= item->fFrame.left && underStrip < item->fFrame.right);
    onHead = false;
    column->HitTestItems(r, hit, Point{I(item->fFrame.top + 5), underStrip}, onHead);
    EXPECT_EQ(hit, nullptr);
  }
}

// ---- scrolling ----

TEST_F(GramCoreTest, ScrollingMovesTheConstructByLinesAndHalfColumns) {
  for (int16_t kind : {kGramGreek, kGramHebrew}) {
    SCOPED_TRACE(kind);
    TTestGramDoc doc(kind);
    TTestGram* item = AddPlain(&doc, 1);
    const Rect before = item->fFrame;
    doc.fVertBarMax = 4;
    doc.ScrollBy(kGramVertBarItem, doc.GetScrollDelta(kGramVertBarItem, 1, 300, 0, 0));
    EXPECT_EQ(doc.fVertScroll, 16);
    EXPECT_EQ(item->fFrame.top, before.top - 16);
    doc.ScrollBy(kGramVertBarItem, -1000);
    EXPECT_EQ(doc.fVertScroll, 0) << "clamped at the top";
    EXPECT_EQ(item->fFrame.top, before.top);

    doc.ScrollBy(kGramHorzBarItem, doc.GetScrollDelta(kGramHorzBarItem, 1, 600, 0, 0));
    EXPECT_EQ(doc.fHorzScroll, kind == kGramHebrew ? 0 : 58);
    if (kind == kGramHebrew) doc.ScrollBy(kGramHorzBarItem, -58);
    EXPECT_EQ(doc.fHorzScroll, 58);
    EXPECT_EQ(item->fFrame.left, before.left + (kind == kGramHebrew ? 58 : -58));
    int16_t column = 0, row = 0;
    TGramObject* container = nullptr;
    TGramObject* group = nullptr;
    bool inRow = false;
    doc.FindDropTarget(column, row, Point{I(Top(item) + 5), I(item->fFrame.left + 10)}, container, group, inRow,
                       false);
    EXPECT_EQ(column, 1) << "the item is still found in its column";
  }
  TTestGramDoc doc(kGramGreek);
  EXPECT_EQ(doc.GetScrollDelta(kGramVertBarItem, 2, 300, 0, 0), -284);
  EXPECT_EQ(doc.GetScrollDelta(kGramHorzBarItem, 3, 600, 0, 0), 542);
  EXPECT_EQ(doc.GetScrollDelta(kGramHorzBarItem, 5, 600, 3, 5), 116);
  EXPECT_EQ(doc.GetScrollDelta(kGramVertBarItem, 9, 300, 0, 0), 1);
}

TEST_F(GramCoreTest, AConstructTallerThanTheViewShowsTheBarAndMovesAwayFromTheMargin) {
  for (int16_t kind : {kGramGreek, kGramHebrew}) {
    SCOPED_TRACE(kind);
    TTestGramDoc doc(kind);
    TTestGram* item = AddPlain(&doc, 1);
    UpdateConstructScrollBar(&doc);
    EXPECT_TRUE(doc.fVertBarHidden);
    const int16_t left = item->fFrame.left;
    for (int i = 0; i < 20; ++i) AddPlain(&doc, 1);
    UpdateConstructScrollBar(&doc);
    EXPECT_FALSE(doc.fVertBarHidden);
    EXPECT_GT(doc.fVertBarMax, 0);
    EXPECT_EQ(item->fFrame.left, left + (kind == kGramHebrew ? -16 : 16));
    EXPECT_EQ(doc.ItemXForScreenColumn(1), item->fFrame.left) << "new items line up with the moved ones";
  }
}

TEST_F(GramCoreTest, APaletteDropBeyondTheLastColumnPlacesNothing) {
  TTestGramDoc doc(kGramGreek);
  static int sMade = 0;
  sMade = 0;
  gGramDocHooks.newOther = [](TGramDoc*, TGramObject*, TGramObject*, int16_t, int16_t, int16_t) -> TGramObject* {
    ++sMade;
    return nullptr;
  };
  doc.fViewBounds.right = 3000;
  doc.fHorzScroll = 29 * 58;
  TGramObject* item = nullptr;
  doc.DropPaletteItem(400, 2, Point{I(doc.GetElementsTop(true) + 5), 2990}, item);
  EXPECT_EQ(item, nullptr);
  EXPECT_EQ(sMade, 0);
  EXPECT_EQ(doc.fElements->fCount, 0);
}

// ---- the window ----

TEST_F(GramCoreTest, OnlyHebrewWindowsTakeAnotherSyntaxDatabase) {
  gGramDocHooks.hebrewSyntaxSetting = []() -> int16_t { return 3; };
  EXPECT_EQ(TTestGramDoc(kGramSimple).fSyntaxKind, 0);
  EXPECT_EQ(TTestGramDoc(kGramGreek).fSyntaxKind, 0);
  EXPECT_EQ(TTestGramDoc(kGramHebrew).fSyntaxKind, 3);
  gGramDocHooks.hebrewSyntaxSetting = []() -> int16_t { return -2; };
  EXPECT_EQ(TTestGramDoc(kGramHebrew).fSyntaxKind, 0) << "a negative setting counts as 0";
}

TEST_F(GramCoreTest, AHebrewWindowOpenedOnAnEtcbcTextTakesItsDatabase) {
  gGramDocHooks.hebrewSyntaxSetting = []() -> int16_t { return 0; };
  TTempPathOverride temp;
  TTextModuleSpec spec;
  spec.language = 3;
  spec.moduleName = "HebSyntaxE";
  const std::string path = temp.Path() + "HebSyntaxE.qvt";
  ASSERT_TRUE(WriteTextModule(spec).WriteFile(path));
  bool err = true;
  std::unique_ptr<TVersion> text(TVersion::Create(OpenModuleTestFile(path), err, false, 1));
  ASSERT_FALSE(err);
  ASSERT_NE(text, nullptr);
  TTestGramDoc doc(kGramHebrew, nullptr, text.get(), false, true);
  EXPECT_EQ(doc.fSyntaxKind, kSyntaxEtcbc);
  ASSERT_TRUE(doc.fPalette);
  EXPECT_EQ(doc.fPalette->fSyntaxKind, kSyntaxEtcbc);
  TTestGramDoc greek(kGramGreek, nullptr, text.get(), false, true);
  EXPECT_EQ(greek.fSyntaxKind, 0);
}

TEST_F(GramCoreTest, TheDepthMenuSetsTheColumnAndEveryEmptyColumnOfTheClause) {
  TTestGramDoc doc(kGramHebrew);
  Rect frame;
  GetNewItemFrame(&doc, nullptr, nullptr, 1, 1, frame);
  doc.fElements->EnsureColumns(&doc, 1);
  auto* held = new TTestClause(&doc, 501, 3, 40, frame);
  doc.fElements->GetColumnList(1)->InsertItem(held, nullptr, 1, 1);
  TTestClause& clause = *held;
  AddPlain(&doc, 1, 401, &clause);
  AddPlain(&doc, 2, 401, &clause);
  clause.SetColumnDepth(1, 4);
  doc.SetDepthClause(&clause, 2);
  std::vector<char> steps;
  static std::vector<char>* sSteps = nullptr;
  sSteps = &steps;
  gGramDocHooks.addUndoStep = [](TGramDoc*, char letter) { sSteps->push_back(letter); };
  doc.ChooseColumnDepth(10);
  EXPECT_EQ(steps, std::vector<char>{'C'});
  EXPECT_EQ(clause.GetColumnDepth(2), 9) << "the infinity entry";
  EXPECT_EQ(clause.GetColumnDepth(1), 4) << "a column with items keeps its depth";
  EXPECT_EQ(clause.GetColumnDepth(3), 9);
  EXPECT_EQ(clause.GetColumnDepth(16), 9);
  EXPECT_EQ(clause.GetDefaultDepth(), 9);
  doc.fDepthColumn = 1;
  EXPECT_EQ(doc.DepthMenuCheckedEntry(), 5) << "the column's depth 4 is entry 5";
  const std::vector<std::string> entries = DepthMenuEntries();
  ASSERT_EQ(entries.size(), 10u);
  EXPECT_EQ(entries.front(), "0");
  EXPECT_EQ(entries.back(), std::string(1, static_cast<char>(0xB0)));

  // Once the clause is gone the button's choice touches nothing.
  doc.DeleteItem(held);
  steps.clear();
  EXPECT_EQ(doc.LiveDepthClause(), nullptr);
  EXPECT_EQ(doc.DepthMenuCheckedEntry(), 0);
  doc.ChooseColumnDepth(3);
  EXPECT_TRUE(steps.empty()) << "no undo step for a clause that is gone";
}

TEST_F(GramCoreTest, DigitsAndDeleteActOnTheSelection) {
  TTestGramDoc doc(kGramGreek);
  TTestGram* a = AddPlain(&doc, 1);
  TTestGram* b = AddPlain(&doc, 1);
  AddPlain(&doc, 2);
  const int16_t topA = Top(a);
  const int before = doc.fContentChanges;
  doc.DoTyping(u'3', u"3", false, false);
  EXPECT_EQ(doc.fContentChanges, before) << "nothing selected: the digit is typed as text";
  a->fSelected = true;
  doc.DoTyping(u'3', u"3", false, false);
  EXPECT_EQ(doc.fContentChanges, before + 1) << "a digit with a selection marks the content changed";
  std::vector<char> steps;
  static std::vector<char>* sSteps = nullptr;
  sSteps = &steps;
  gGramDocHooks.addUndoStep = [](TGramDoc*, char letter) { sSteps->push_back(letter); };
  EXPECT_TRUE(doc.DoDeleteKey());
  EXPECT_EQ(steps, std::vector<char>{'D'});
  EXPECT_EQ(doc.fElements->GetColumnList(1)->fCount, 1);
  EXPECT_EQ(Top(b), topA);
  EXPECT_FALSE(doc.DoDeleteKey()) << "nothing selected";
}

TEST_F(GramCoreTest, TheLinkedWindowLineJoinsNamesLikeASentence) {
  struct Case {
    std::vector<std::u16string> names;
    bool compact;
    std::u16string want;
  };
  const Case cases[] = {
      {{u"A"}, false, u"A"},
      {{u"A", u"B"}, false, u"A and B"},
      {{u"A", u"B", u"C"}, false, u"A, B, and C"},
      {{u"A", u"B", u"C"}, true, u"A, B, C"},
  };
  TTestGramDoc doc(kGramGreek);
  for (const Case& c : cases) {
    doc.fLinkedNames = c.names;
    doc.fLinkedCompact = c.compact;
    EXPECT_EQ(doc.LinkedLineText(), c.want);
  }
  doc.fLinkedNames = {u"A", u"B"};
  doc.fLinkedCompact = false;
  doc.LayoutLinkedWindows();
  EXPECT_EQ(doc.fLinkedRects[0].left, 42);
  EXPECT_EQ(doc.fLinkedRects[1].left, 42 + 6 + 5 * 6) << "after the name and \" and \"";
  EXPECT_EQ(doc.fLinkedRects[0].bottom, 700 - 14);
  EXPECT_EQ(doc.fLinkedWidth, 2 * (6 + 30)) << "the separator after the last name counts";
}

TEST_F(GramCoreTest, AtMostTenSearchWindowsAreListed) {
  std::vector<std::unique_ptr<TTestGramDoc>> others;
  static std::vector<TEntryDoc*> sDocs;
  sDocs.clear();
  struct TRefers : TEntryDoc {
    explicit TRefers(int16_t kind) : TEntryDoc(nullptr, kind, "Test", 12, 0, true) {}
    bool EntryRefersToDoc(const std::u16string&, TWindow*, bool& found, bool) override {
      found = false;
      return true;
    }
  };
  std::vector<std::unique_ptr<TRefers>> docs;
  for (int i = 0; i < 11; ++i) {
    docs.push_back(std::make_unique<TRefers>(kEntrySearchTab));
    docs.back()->SetName(u"S" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
    sDocs.push_back(docs.back().get());
  }
  auto notes = std::make_unique<TRefers>(kEntryNotes);
  sDocs.insert(sDocs.begin(), notes.get());
  gGramDocHooks.allDocuments = []() { return sDocs; };
  TTestGramDoc doc(kGramGreek);
  doc.UpdateLinkedWindows();
  EXPECT_EQ(doc.fLinkedCount, 10);
  ASSERT_EQ(doc.fLinkedNames.size(), 10u);
  EXPECT_EQ(doc.fLinkedNames.front(), u"Sa") << "only search-like windows are listed";
  EXPECT_EQ(doc.fLinkedNames.back(), u"Sj");
}

TEST_F(GramCoreTest, ABusyHitGraphLeavesTheLinkedLineUnmeasured) {
  static std::vector<TEntryDoc*> sDocs;
  struct TRefers : TEntryDoc {
    TRefers() : TEntryDoc(nullptr, kEntrySearchTab, "Test", 12, 0, true) {}
    bool EntryRefersToDoc(const std::u16string&, TWindow*, bool& found, bool) override {
      found = false;
      return true;
    }
  };
  TRefers first, second;
  first.SetName(u"First");
  second.SetName(u"Second");
  sDocs = {&first};
  gGramDocHooks.allDocuments = []() { return sDocs; };
  TTestGramDoc doc(kGramGreek);
  const int16_t oneName = doc.fLinkedWidth;
  ASSERT_GT(oneName, 0);
  const Rect firstRect = doc.fLinkedRects[0];

  sDocs = {&first, &second};
  gHitGraphBusy = true;
  doc.UpdateLinkedWindows();
  gHitGraphBusy = false;
  EXPECT_EQ(doc.fLinkedCount, 2) << "the names are still gathered";
  EXPECT_EQ(doc.fLinkedWidth, oneName) << "but the line is not measured while the graph is busy";
  EXPECT_EQ(doc.fLinkedRects[1].right, 0);

  // An installed hook answers in place of the flag.
  gGramDocHooks.hitGraphBusy = []() { return true; };
  doc.UpdateLinkedWindows();
  EXPECT_EQ(doc.fLinkedWidth, oneName);
  gGramDocHooks.hitGraphBusy = nullptr;

  doc.UpdateLinkedWindows();
  EXPECT_GT(doc.fLinkedWidth, oneName);
  EXPECT_EQ(doc.fLinkedRects[0].left, firstRect.left);
  EXPECT_GT(doc.fLinkedRects[1].left, firstRect.right);
}

TEST_F(GramCoreTest, AnEmptyRunAsksForACommandSearchOnAQualifyingText) {
  using Text = TGramDocHooks::TInstalledText;
  static std::vector<Text> sTexts;
  static std::string sOpened;
  gGramDocHooks.installedTexts = []() { return sTexts; };
  gGramDocHooks.openCommandSearch = [](TGramDoc*, const std::string& name) {
    sOpened = name;
    return true;
  };
  gGramDocHooks.syntaxTextCode = [](int16_t kind) -> std::string { return kind == 3 ? "ETC" : "TEL"; };

  sTexts = {Text{"LXX", 2, 0, 0, 0}, Text{"GNT", 2, 1, 1, 0}};
  TTestGramDoc greek(kGramGreek);
  EXPECT_FALSE(greek.FixAndRetry());
  EXPECT_TRUE(Alerted("7002/21"));
  ASSERT_FALSE(fAlerts.fShown.empty());

  sTexts.push_back(Text{"NA", 2, 1, 0, 0});
  sOpened.clear();
  EXPECT_TRUE(greek.FixAndRetry());
  EXPECT_EQ(sOpened, "NA");

  sTexts = {Text{"TEL", 3, 1, 0, 0}, Text{"ETCBC4", 3, 1, 0, 0}};
  TTestGramDoc hebrew(kGramHebrew);
  hebrew.fSyntaxKind = kSyntaxEtcbc;
  EXPECT_TRUE(hebrew.FixAndRetry());
  EXPECT_EQ(sOpened, "ETCBC4") << "a name that begins with the database's text code";
  hebrew.fSearchTextName = "Chosen";
  EXPECT_TRUE(hebrew.FixAndRetry());
  EXPECT_EQ(sOpened, "Chosen");
}

TEST_F(GramCoreTest, ForeignSyntaxItemsGoWhenTheDatabaseChanges) {
  TTestGramDoc doc(kGramHebrew);
  doc.fSyntaxKind = kSyntaxEtcbc;
  TTestGram* syntax = AddPlain(&doc, 1, 540);
  AddPlain(&doc, 1, 401);
  doc.fSyntaxKind = kSyntaxAF;
  TTestGram* af = AddPlain(&doc, 2, 511);
  ASSERT_EQ(syntax->fSyntaxKind, kSyntaxEtcbc);
  doc.ChangeSyntaxDatabase(kSyntaxAF);
  EXPECT_EQ(doc.fElements->GetColumnList(1)->fCount, 1);
  EXPECT_EQ(doc.fElements->GetColumnList(1)->GetGramObject(1)->fKind, 401);
  EXPECT_EQ(doc.fElements->GetColumnList(2)->GetGramObject(1), af);
  EXPECT_EQ(doc.fPalette->fSyntaxKind, kSyntaxAF);
}

TEST_F(GramCoreTest, PaletteDropsRecordAnUndoStepOnlyInsideTheColumnArea) {
  TTestGramDoc doc(kGramGreek);
  static std::vector<char> sSteps;
  static size_t sSelected = 0;
  sSteps.clear();
  gGramDocHooks.addUndoStep = [](TGramDoc*, char letter) { sSteps.push_back(letter); };
  gGramDocHooks.setUndoSelection = [](TGramDoc*, const std::vector<TGramObject*>& items) { sSelected = items.size(); };
  gGramDocHooks.newOther = [](TGramDoc* d, TGramObject* group, TGramObject* container, int16_t itemNumber,
                              int16_t column, int16_t row) -> TGramObject* {
    Rect frame;
    GetNewItemFrame(d, group, container, column, row, frame);
    return new TTestGram(d, static_cast<int16_t>(400 + itemNumber), frame, false, group);
  };
  doc.fPalette->fDragGroup = 400;
  doc.fPalette->fDragIndex = 5;
  EXPECT_FALSE(doc.DropFromPalette(Point{300, 60})) << "over the palette strip";
  EXPECT_FALSE(doc.DropFromPalette(Point{690, 400})) << "over the bottom bar";
  EXPECT_TRUE(sSteps.empty());
  EXPECT_TRUE(doc.DropFromPalette(Point{I(doc.GetElementsTop(true) + 5), 400}));
  EXPECT_EQ(sSteps, std::vector<char>{'R'});
  EXPECT_EQ(sSelected, 1u);
  EXPECT_EQ(doc.fWindowChanges, 1);
  ASSERT_EQ(doc.fElements->GetColumnList(3)->fCount, 1);
  EXPECT_EQ(doc.fElements->GetColumnList(3)->GetGramObject(1)->fKind, 405);
}

TEST_F(GramCoreTest, DragsNearTheColumnAreasEdgesScrollFasterTheDeeperTheyGo) {
  TTestGramDoc doc(kGramGreek);
  Rect area;
  doc.GetContentBounds(area);
  EXPECT_EQ(area.left, 137);
  EXPECT_EQ(area.top, 45);
  EXPECT_EQ(area.bottom, 700 - 51);
  const std::pair<int16_t, int32_t> cases[] = {
      {I(area.top), -1}, {I(area.top + 5), -2}, {I(area.top + 9), -2}, {I(area.top + 10), 0},
      {I(area.bottom - 1), 1}, {I(area.bottom - 10), 2}, {I(area.bottom - 11), 0}, {I(area.bottom), 0}};
  for (auto [v, want] : cases) EXPECT_EQ(doc.AutoScrollSteps(Point{v, 400}), want) << v;
  EXPECT_EQ(doc.AutoScrollSteps(Point{I(area.top), 100}), 0) << "beside the column area";
  doc.fVertBarMax = 10;
  EXPECT_TRUE(doc.AutoScroll(Point{I(area.bottom - 1), 400}));
  EXPECT_EQ(doc.fVertScroll, 16);
  EXPECT_TRUE(doc.AutoScroll(Point{I(area.top + 1), 400}));
  EXPECT_EQ(doc.fVertScroll, 0);
  EXPECT_FALSE(doc.AutoScroll(Point{I(area.top + 1), 400})) << "at the top nothing scrolls: the timer stops";
}

TEST_F(GramCoreTest, TheSyntaxPopupNamesTheDatabaseAndChoosingOneRebuildsThePalette) {
  TTestGramDoc doc(kGramHebrew);
  doc.ChooseSyntaxDatabase("ETCBC");
  EXPECT_EQ(doc.fSyntaxKind, kSyntaxEtcbc);
  EXPECT_EQ(doc.fSyntaxPopupText, "ETCBC");
  EXPECT_EQ(doc.fPalette->fSyntaxKind, kSyntaxEtcbc);
  doc.ChooseSyntaxDatabase("K-W");
  EXPECT_EQ(doc.fSyntaxKind, kSyntaxAF);
  doc.ChooseSyntaxDatabase("anything else");
  EXPECT_EQ(doc.fSyntaxKind, kSyntaxTellwick);
  EXPECT_EQ(doc.fSyntaxPopupText, "Tellwick");
  EXPECT_TRUE(doc.ShowsSyntaxControls());
  EXPECT_FALSE(TTestGramDoc(kGramGreek).ShowsSyntaxControls());
  EXPECT_EQ(doc.DragCursor(Point{300, 400}, true), 209);
  EXPECT_EQ(doc.DragCursor(Point{300, 400}, false), 201);
  EXPECT_EQ(doc.DragCursor(Point{300, 1190}, false), 134) << "over the palette strip of a Hebrew window";
}

TEST_F(GramCoreTest, NewGramDocUsesTheInstalledMakerOnly) {
  EXPECT_EQ(NewGramDoc(1, nullptr, nullptr, false, false, false), nullptr);
  gramtest::TGramDocMakerScope maker;
  std::unique_ptr<TGramDoc> doc(NewGramDoc(3, nullptr, nullptr, false, false, false));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->fGramKind, 3);
  EXPECT_TRUE(doc->fNewWindow);
  EXPECT_EQ(doc->GetDocKind(), 2);
}

}  // namespace
