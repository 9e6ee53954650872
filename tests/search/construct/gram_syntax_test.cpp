// Syntax elements and clauses in a construct window: geometry, terms, the
// placement check, column shifting, duplication, and saving and reading
// constructs of each syntax database.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/text/search_operators.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_info_rec.h"
#include "search/construct/gram_item_editors.h"
#include "search/construct/gram_syntax.h"
#include "framework/strings_file.h"
#include "support/gram_test_doc.h"
#include "support/string_list_fakes.h"

using gramtest::TTestGramDoc;

namespace {

class SyntaxItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = gLocalizableStrResource;
    gLocalizableStrResource = &fLists;
    auto& t = fLists.fTexts;
    t[{5507, 1}] = "clause";
    t[{5507, 2}] = "phrase";
    t[{5507, 5}] = "predicate";
    t[{5507, 16}] = "range";
    t[{5508, 1}] = "any";
    t[{5605, 5}] = "Subj";
    t[{5605, 31}] = "Any";
    t[{5601, 1}] = "sentence";
    t[{5601, 3}] = "phrase";
    t[{3003, 5}] = "phrase";
    InstallSyntaxItems();
  }
  void TearDown() override {
    fDocs.clear();
    gLocalizableStrResource = fSaved;
  }

  TTestGramDoc* NewDoc(int16_t windowKind, int16_t database) {
    fDocs.push_back(std::make_unique<TTestGramDoc>(windowKind));
    TTestGramDoc* doc = fDocs.back().get();
    doc->fSyntaxKind = database;
    return doc;
  }
  static TColumnList* Column(TGramDoc* doc, int16_t column, TGramObject* container = nullptr) {
    TElements* elements = container != nullptr ? container->GetClauseElements() : doc->fElements.get();
    elements->EnsureColumns(doc, column);
    return elements->GetColumnList(column);
  }
  // A clause read from nothing: made as a construct reader makes it.
  static TSyntaxClause* Clause(TGramDoc* doc, int16_t column, int16_t kind, int16_t clauseKind,
                               TGramObject* container = nullptr) {
    TElements* elements = container != nullptr ? container->GetClauseElements() : doc->fElements.get();
    return new TSyntaxClause(doc, elements, kind, column, clauseKind, Column(doc, column, container), true);
  }
  static TSyntaxGram* Element(TGramDoc* doc, int16_t column, int16_t kind, TGramObject* container = nullptr) {
    TColumnList* list = Column(doc, column, container);
    const auto row = static_cast<int16_t>(list->fCount + 1);
    auto* element = new TSyntaxGram(doc, nullptr, container, kind, column, row, true);
    list->InsertItem(element, container, column, row);
    return element;
  }
  static std::string Term(TGramObject* item, int16_t* offset = nullptr) {
    std::string term;
    int16_t textOffset = 0;
    bool flag1 = false, flag2 = false, error = false;
    item->AppendSearchText(term, textOffset, false, false, true, flag1, flag2, error);
    if (offset != nullptr) *offset = textOffset;
    return error ? "error" : term;
  }
  static std::vector<uint8_t> Save(TGramDoc* doc) {
    TByteBuffer buffer;
    int32_t pos = 0;
    GramEnsureRoom(&buffer, pos, 2);
    BufPutInt16(&buffer, doc->fElements->fCount, false, pos);
    doc->fElements->Write(&buffer, false, pos);
    doc->fConnectors->Write(&buffer, false, pos);
    const uint8_t* data = buffer.GetData();
    return std::vector<uint8_t>(data, data + pos);
  }
  static bool Load(TGramDoc* doc, const std::vector<uint8_t>& bytes) {
    TByteBuffer buffer;
    buffer.SetSize(static_cast<int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), buffer.GetData());
    int32_t pos = 0;
    int16_t columns = 0;
    bool error = !BufGetInt16(&buffer, false, columns, pos);
    if (!error) doc->fElements->Read(columns, nullptr, &buffer, pos, error);
    if (!error) doc->fConnectors->Read(0, nullptr, nullptr, nullptr, &buffer, pos, error);
    return !error;
  }

  TMapStrResource fLists;
  TProtoStrResource* fSaved = nullptr;
  std::vector<std::unique_ptr<TTestGramDoc>> fDocs;
};

TEST_F(SyntaxItemTest, ANewClauseSpansTwoColumnsWithDefaultDepths) {
  TTestGramDoc* doc = NewDoc(kGramGreek, 0);
  TSyntaxClause* clause = Clause(doc, 1, 501, 1);
  EXPECT_EQ(clause->fFrame.right - clause->fFrame.left, 231);
  EXPECT_EQ(clause->fFrame.bottom - clause->fFrame.top, 30);
  EXPECT_EQ(clause->fAreaHeight, 100);
  EXPECT_EQ(clause->fDefaultDepth, 2) << "the setting's default 3, less one";
  EXPECT_TRUE(clause->fAntecedent);
  EXPECT_FALSE(clause->fLimitDepth);
  EXPECT_TRUE(doc->fElements->GetColumnList(1)->fHoldsClause);
  EXPECT_EQ(doc->fElements->GetColumnList(1)->GetGramObject(1), clause);
  const std::string term = Term(clause);
  EXPECT_EQ(term.substr(term.size() - 18), "_2222222222222222]") << term;

  // Hebrew windows grow clauses to the left of their column.
  TTestGramDoc* hebrew = NewDoc(kGramHebrew, 0);
  const Point origin = hebrew->GetItemOrigin(nullptr, nullptr, 1, 1);
  TSyntaxClause* rtl = Clause(hebrew, 1, 502, 2);
  EXPECT_EQ(rtl->fFrame.left, origin.h - 116);
  EXPECT_EQ(rtl->fFrame.right, origin.h + 115);
}

TEST_F(SyntaxItemTest, ElementTermsCarryTheirTitleAndNegation) {
  TTestGramDoc* doc = NewDoc(kGramGreek, 0);
  TSyntaxGram* predicate = Element(doc, 1, 505);
  EXPECT_EQ(predicate->fTitle, u"PREDICATE");
  EXPECT_EQ(predicate->fText, nullptr);
  EXPECT_EQ(Term(predicate), "[PREDICATE]");
  predicate->fNegated = true;
  EXPECT_EQ(Term(predicate), "-[PREDICATE]");

  // The range element wraps its typed text; the offset counts what went in
  // front of it.
  TSyntaxGram* range = Element(doc, 2, 516);
  ASSERT_NE(range->fText, nullptr);
  EXPECT_EQ(range->GetRequiredVersion(), 1);
  range->SetText("a, b");
  int16_t offset = 0;
  EXPECT_EQ(Term(range, &offset), "[RANGE (a, b)]");
  EXPECT_EQ(offset, 8);
  range->fNegated = true;
  EXPECT_EQ(Term(range, &offset), "-[RANGE (a, b)]");
  EXPECT_EQ(offset, 9);
  range->SetText("(a, b");
  EXPECT_EQ(Term(range), "error");

  // ETCBC windows name elements from the phrase functions; 541 is the range.
  TTestGramDoc* etcbc = NewDoc(kGramHebrew, 3);
  EXPECT_EQ(Term(Element(etcbc, 1, 515)), "[SUBJ]");
  EXPECT_NE(Element(etcbc, 2, 541)->fText, nullptr);
}

TEST_F(SyntaxItemTest, AnAFPhraseClauseGivesItsDefaultTerm) {
  TTestGramDoc* doc = NewDoc(kGramHebrew, 4);
  TColumnList* list = Column(doc, 1);
  auto* clause = new TAFSyntax(doc, doc->fElements.get(), 505, 1, 5, 0, list, true);
  EXPECT_EQ(Term(clause), "[50000000000020_2222222222222222]");
  EXPECT_EQ(clause->fTitle, u"PHRASE");
}

TEST_F(SyntaxItemTest, PlacementRefusesClausesInFullColumnsAndItemsInClauseColumns) {
  TTestGramDoc* doc = NewDoc(kGramGreek, 0);
  Element(doc, 1, 505);
  Clause(doc, 2, 501, 1);
  gramtest::TTestGroup group(doc, kInterGramKind, 3, 3, Rect{0, 0, 30, 100});
  struct Case {
    int16_t family, variant, column;
    TGramObject* group;
    bool want;
  };
  const Case cases[] = {
      {500, 1, 1, nullptr, false},  // a clause into a column with items
      {500, 2, 3, nullptr, true},   // a clause into an empty column
      {500, 1, 3, &group, false},   // a clause into a group
      {500, 5, 2, nullptr, false},  // an element into a clause's column
      {200, 3, 2, nullptr, false},
      {400, 6, 2, nullptr, true},   // the negation tool may go there
      {200, 3, 2, &group, true},    // inside a group the column does not count
      {500, 5, 1, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.family << "/" << c.variant << " column " << c.column);
    EXPECT_EQ(CanPlaceItem(doc, c.family, c.variant, false, c.column, nullptr, c.group), c.want);
  }
  // Variant 5 is a clause in an AF window only when it is 1, 4, 10 or 13.
  doc->fSyntaxKind = 4;
  EXPECT_TRUE(CanPlaceItem(doc, 500, 5, false, 1, nullptr, nullptr));
  EXPECT_FALSE(CanPlaceItem(doc, 500, 13, false, 1, nullptr, nullptr));
}

TEST_F(SyntaxItemTest, AnInnerClauseWidensItsOuterClauseAndMovesLaterColumns) {
  for (int16_t windowKind : {kGramGreek, kGramHebrew}) {
    SCOPED_TRACE(windowKind);
    const bool hebrew = windowKind == kGramHebrew;
    TTestGramDoc* doc = NewDoc(windowKind, 0);
    TSyntaxClause* outer = Clause(doc, 1, 501, 1);
    outer->fColumnCount = 4;
    outer->RefitWidth();
    TSyntaxGram* second = Element(doc, 2, 505, outer);
    TSyntaxGram* fourth = Element(doc, 4, 505, outer);
    TSyntaxGram* after = Element(doc, 2, 505);
    const Rect outerFrame = outer->fFrame;
    const int16_t secondLeft = second->fFrame.left;
    const int16_t fourthLeft = fourth->fFrame.left;
    const int16_t afterLeft = after->fFrame.left;
    TSyntaxClause* inner = Clause(doc, 3, 502, 2, outer);
    ASSERT_EQ(outer->fElements->GetColumnList(3)->GetGramObject(1), inner);
    EXPECT_EQ(inner->fFrame.right - inner->fFrame.left + 1, 232);
    // Later columns move away from the palette side by one column.
    const int16_t dh = hebrew ? -116 : 116;
    EXPECT_EQ(second->fFrame.left, secondLeft);
    EXPECT_EQ(fourth->fFrame.left, fourthLeft + dh);
    EXPECT_EQ(after->fFrame.left, afterLeft + dh);
    if (hebrew) {
      EXPECT_EQ(outer->fFrame.left, outerFrame.left + dh);
      EXPECT_EQ(outer->fFrame.right, outerFrame.right);
    } else {
      EXPECT_EQ(outer->fFrame.right, outerFrame.right + dh);
      EXPECT_EQ(outer->fFrame.left, outerFrame.left);
    }
  }
}

TEST_F(SyntaxItemTest, TypingADigitSetsEveryDepthOfASelectedClause) {
  TTestGramDoc* doc = NewDoc(kGramGreek, 0);
  gramtest::TGramHooksScope hooks;
  static std::string letters;
  letters.clear();
  gGramDocHooks.addUndoStep = [](TGramDoc*, char letter) { letters += letter; };
  TSyntaxClause* selected = Clause(doc, 1, 501, 1);
  TSyntaxClause* other = Clause(doc, 2, 502, 2);
  selected->fSelected = true;
  doc->fElements->SetTypedLevel(9);
  EXPECT_EQ(letters, "C");
  EXPECT_EQ(selected->fDefaultDepth, 9);
  EXPECT_EQ(Term(selected).substr(Term(selected).size() - 18), "_9999999999999999]");
  EXPECT_EQ(other->fDefaultDepth, 2);
}

TEST_F(SyntaxItemTest, FillingEmptyColumnDepthsKeepsThoseOfFilledColumns) {
  TTestGramDoc* doc = NewDoc(kGramGreek, 0);
  TSyntaxClause* clause = Clause(doc, 1, 501, 1);
  Element(doc, 2, 505, clause);
  for (int16_t n = 1; n <= 16; ++n) clause->SetColumnDepth(n, 7);
  clause->fDefaultDepth = 1;
  FillEmptyColumnDepths(clause);
  EXPECT_EQ(clause->GetColumnDepth(1), 1);
  EXPECT_EQ(clause->GetColumnDepth(2), 7);
  EXPECT_EQ(clause->GetColumnDepth(16), 1);
}

TEST_F(SyntaxItemTest, ConstructsOfEachDatabaseSaveReadAndSaveAgainByteForByte) {
  struct Case {
    int16_t windowKind, database;
  };
  for (const Case c : {Case{kGramGreek, 0}, Case{kGramHebrew, 3}, Case{kGramHebrew, 4}}) {
    SCOPED_TRACE(c.database);
    TTestGramDoc* doc = NewDoc(c.windowKind, c.database);
    if (c.database == 4) {
      auto* outer = new TAFSyntax(doc, doc->fElements.get(), 504, 1, 4, 3, Column(doc, 1), true);
      outer->fGramGroup = 7;
      outer->fLimitDepth = true;
      outer->SetColumnDepth(2, 5);
      auto* inner = new TAFSyntax(doc, outer->fElements.get(), 505, 2, 5, 0, Column(doc, 2, outer), true);
      inner->fPhraseLabel = 3;
      TColumnList* column = Column(doc, 1, inner);
      auto* text = new TAFSyntaxGram(doc, nullptr, inner, 506, 1, 1, true);
      column->InsertItem(text, inner, 1, 1);
      text->fGenre = 2;
      auto* element = new TAFSyntaxGram(doc, nullptr, nullptr, 514, 3, 1, true);
      Column(doc, 3)->InsertItem(element, nullptr, 3, 1);
    } else {
      TSyntaxClause* outer = Clause(doc, 1, 502, c.database == 3 ? 1 : 2);
      outer->fStatus = 2;
      outer->fSegments = 3;
      outer->SetColumnDepth(1, 9);
      TSyntaxClause* inner = Clause(doc, 2, c.database == 3 ? 504 : 501, c.database == 3 ? 3 : 1, outer);
      inner->fType = 2;
      Element(doc, 1, c.database == 3 ? 515 : 505, inner)->fVariant = 3;
      Element(doc, 3, c.database == 3 ? 541 : 516)->SetText("x");
    }
    const std::vector<uint8_t> first = Save(doc);
    TTestGramDoc* copy = NewDoc(c.windowKind, c.database);
    ASSERT_TRUE(Load(copy, first));
    EXPECT_EQ(Save(copy), first);
    TGramObject* outer = copy->fElements->GetColumnList(1)->GetGramObject(1);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(Term(outer), Term(doc->fElements->GetColumnList(1)->GetGramObject(1)));
  }
}

TEST_F(SyntaxItemTest, DamagedClauseRecordsStopTheReader) {
  TTestGramDoc* doc = NewDoc(kGramGreek, 0);
  Clause(doc, 1, 501, 1);
  const std::vector<uint8_t> good = Save(doc);
  ASSERT_TRUE(Load(NewDoc(kGramGreek, 0), good));
  // Little-endian: the window's column count, the column's item count, the
  // base record, then the clause record.
  const size_t record = 4 + kGramInfoRecSize;
  struct Case {
    const char* what;
    size_t at;
    uint8_t value;
  };
  const Case cases[] = {
      {"area height 0", record + 0, 0},
      {"area height negative", record + 1, 0x80},
      {"a huge column count in the file", record + 5, 0x7f},
      {"an AF kind in a Tellwick window", 4, 0x07},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = good;
    if (c.at == 4) {
      // Kind 507 read by an AF window makes nothing.
      bytes[4] = 0xFB;
      bytes[5] = 0x01;
      TTestGramDoc* af = NewDoc(kGramHebrew, 4);
      EXPECT_FALSE(Load(af, bytes));
      continue;
    }
    bytes[c.at] = c.value;
    TTestGramDoc* copy = NewDoc(kGramGreek, 0);
    EXPECT_FALSE(Load(copy, bytes));
  }
  // A record cut short keeps the constructor's values and reads nothing more.
  std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(record + 2));
  EXPECT_FALSE(Load(NewDoc(kGramGreek, 0), cut));
}

TEST_F(SyntaxItemTest, ClausesNestAtMostSixteenDeep) {
  for (int clauses : {16, 18}) {
    SCOPED_TRACE(clauses);
    TTestGramDoc* doc = NewDoc(kGramGreek, 0);
    TGramObject* container = nullptr;
    for (int depth = 0; depth < clauses; ++depth) container = Clause(doc, 1, 501, 1, container);
    EXPECT_EQ(Load(NewDoc(kGramGreek, 0), Save(doc)), clauses == 16);
  }
}

TEST_F(SyntaxItemTest, DuplicatingAClauseCopiesItsColumnsAtTheCopysPlace) {
  TTestGramDoc* doc = NewDoc(kGramGreek, 0);
  TSyntaxClause* clause = Clause(doc, 1, 502, 2);
  clause->fFunction = 4;
  TSyntaxGram* member = Element(doc, 2, 505, clause);
  member->fVariant = 2;
  TTestGramDoc* target = NewDoc(kGramGreek, 0);
  TDupContext context;
  context.fDoc = target;
  doc->fElements->DuplicateInto(target->fElements.get(), nullptr, nullptr, context);
  ASSERT_FALSE(context.fFailed);
  auto* copy = dynamic_cast<TSyntaxClause*>(target->fElements->GetColumnList(1)->GetGramObject(1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->fClauseKind, 2) << "from its kind number";
  EXPECT_EQ(copy->fFunction, 4);
  auto* copiedMember = dynamic_cast<TSyntaxGram*>(copy->fElements->GetColumnList(2)->GetGramObject(1));
  ASSERT_NE(copiedMember, nullptr);
  EXPECT_EQ(copiedMember->fVariant, 2);
  EXPECT_EQ(copiedMember->fFrame.left - copy->fFrame.left, member->fFrame.left - clause->fFrame.left);
  EXPECT_EQ(Term(copy), Term(clause));
}

TEST_F(SyntaxItemTest, AnAFTextElementGrowsWithItsTitleAndPushesItemsDown) {
  fLists.fTexts[{3161, 1}] = "narrative prose";
  fLists.fTexts[{3181, 2}] = "direct speech";
  TTestGramDoc* doc = NewDoc(kGramHebrew, 4);
  TColumnList* list = Column(doc, 1);
  auto* text = new TAFSyntaxGram(doc, nullptr, nullptr, 506, 1, 1, true);
  list->InsertItem(text, nullptr, 1, 1);
  auto* below = new TAFSyntaxGram(doc, nullptr, nullptr, 511, 1, 2, true);
  list->InsertItem(below, nullptr, 1, 2);
  EXPECT_EQ(text->fFrame.bottom - text->fFrame.top, 46);
  const int16_t belowTop = below->fFrame.top;
  text->fGenreGroup = 1;
  text->fSpeech = 2;
  text->SetDefaultTitle();
  EXPECT_EQ(text->fFrame.bottom - text->fFrame.top, 60);
  EXPECT_EQ(below->fFrame.top, belowTop + 14);
  EXPECT_EQ(Term(text), "[610002000]");
  EXPECT_EQ(Term(below), "[71]");
}

}  // namespace

namespace {

struct TRangeCall {
  int16_t mode = -1;
  int16_t title = 0;
  std::string text;
  bool newItem = false;
};
TRangeCall gRangeCall;

TEST_F(SyntaxItemTest, RangeElementsOpenTheRangeDialogOnTheirText) {
  const TGramItemEditors saved = gGramItemEditors;
  gGramItemEditors.rangeDialog = [](TGramObject*, int16_t mode, int16_t title, const std::string& text, bool newItem,
                                    bool, bool) { gRangeCall = {mode, title, text, newItem}; };
  TTestGramDoc* doc = NewDoc(kGramHebrew, 3);
  std::unique_ptr<TSyntaxGram> fresh(new TSyntaxGram(doc, nullptr, nullptr, 541, 1, 1, false));
  EXPECT_EQ(gRangeCall.mode, kRangeDialogText);
  EXPECT_EQ(gRangeCall.title, 222);
  EXPECT_TRUE(gRangeCall.newItem);
  fresh->SetText("lo");
  fresh->Edit(false);
  EXPECT_EQ(gRangeCall.text, "lo");
  EXPECT_FALSE(gRangeCall.newItem);
  gRangeCall = {};
  Element(NewDoc(kGramGreek, 0), 1, 514)->Edit(false);
  EXPECT_EQ(gRangeCall.mode, -1) << "code 14 opens nothing";
  gGramItemEditors = saved;
}

}  // namespace

namespace {

TEST_F(SyntaxItemTest, ClausesDrawTheirTitleAndADepthOverEachFilledColumn) {
  TTestGramDoc* doc = NewDoc(kGramGreek, 0);
  TSyntaxClause* clause = Clause(doc, 1, 501, 1);
  Element(doc, 1, 505, clause);
  Element(doc, 3, 505, clause);
  clause->fElements->EnsureColumns(doc, 3);
  clause->SetColumnDepth(1, 9);
  clause->SetColumnDepth(3, 4);
  doc->fTestRender.fDrawn.clear();
  clause->Draw(&doc->fTestRender, 0, nullptr, false);
  std::vector<std::u16string> labels;
  for (const auto& run : doc->fTestRender.fDrawn) {
    if (run.size == 13) labels.push_back(run.text);
  }
  EXPECT_EQ(labels, (std::vector<std::u16string>{u"\u221E", u"4"})) << "column 2 is empty";
  ASSERT_FALSE(doc->fTestRender.fDrawn.empty());
  EXPECT_EQ(doc->fTestRender.fDrawn.front().text, clause->fTitle);

  // An AF text element writes its title one word to a line under its heading.
  fLists.fTexts[{3150, 5}] = "TEXT";
  fLists.fTexts[{3161, 1}] = "narrative";
  fLists.fTexts[{3181, 2}] = "direct speech";
  TTestGramDoc* af = NewDoc(kGramHebrew, 4);
  auto* text = new TAFSyntaxGram(af, nullptr, nullptr, 506, 1, 1, true);
  Column(af, 1)->InsertItem(text, nullptr, 1, 1);
  text->fGenreGroup = 1;
  text->fSpeech = 2;
  text->SetDefaultTitle();
  af->fTestRender.fDrawn.clear();
  text->Draw(&af->fTestRender, 0, nullptr, false);
  std::vector<std::u16string> runs;
  for (const auto& run : af->fTestRender.fDrawn) runs.push_back(run.text);
  EXPECT_EQ(runs, (std::vector<std::u16string>{u"TEXT", u"narrative", u"direct\u00A0speech"}));
}

}  // namespace

namespace {

TEST_F(SyntaxItemTest, EveryDamagedByteIsReadSafely) {
  for (int16_t database : {0, 3, 4}) {
    SCOPED_TRACE(database);
    TTestGramDoc* doc = NewDoc(kGramHebrew, database);
    if (database == 4) {
      auto* outer = new TAFSyntax(doc, doc->fElements.get(), 504, 1, 4, 3, Column(doc, 1), true);
      new TAFSyntax(doc, outer->fElements.get(), 505, 2, 5, 0, Column(doc, 2, outer), true);
    } else {
      TSyntaxClause* outer = Clause(doc, 1, 502, 1);
      Element(doc, 1, database == 3 ? 541 : 516, Clause(doc, 2, 501, 1, outer))->SetText("x");
    }
    const std::vector<uint8_t> good = Save(doc);
    int loaded = 0;
    for (size_t at = 0; at < good.size(); ++at) {
      std::vector<uint8_t> bytes = good;
      bytes[at] = static_cast<uint8_t>(at % 2 == 0 ? 0xFF : bytes[at] ^ 0x41);
      TTestGramDoc copy(kGramHebrew);
      copy.fSyntaxKind = database;
      if (Load(&copy, bytes)) {
        ++loaded;
        Save(&copy);
      }
    }
    EXPECT_GT(loaded, 0);
  }
}

}  // namespace

namespace {

// The shipped string lists: the search reads back the terms syntax items give.
class SyntaxTermReadBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    fLocal = std::make_unique<TStrResource>("MyLocalizable.strings");
    fSaved = gLocalizableStrResource;
    gLocalizableStrResource = fLocal.get();
    InstallSyntaxItems();
  }
  void TearDown() override {
    gLocalizableStrResource = fSaved;
    SetStringsResourcesFolder("");
  }
  static int64_t Scan(const std::string& term, int16_t database, int16_t* firstDepth = nullptr) {
    std::string text = term;
    CleanOperatorText(text);
    int16_t position = 0;
    std::unique_ptr<TOperatorRec> rec(ScanOperator(text, database, 0, nullptr, position));
    if (firstDepth != nullptr) *firstDepth = rec->fDepth->Get(1);
    return rec->fCode;
  }
  std::unique_ptr<TStrResource> fLocal;
  TProtoStrResource* fSaved = nullptr;
};

TEST_F(SyntaxTermReadBackTest, ClauseAndElementTermsAreSearchCommands) {
  TTestGramDoc etcbc(kGramHebrew);
  etcbc.fSyntaxKind = 3;
  struct Case {
    int16_t kind, clauseKind;
    int64_t offset;
  };
  const Case cases[] = {{502, 1, -1000000000}, {503, 2, -20000}, {504, 3, -30000}, {501, 4, -40000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    etcbc.fElements->EnsureColumns(&etcbc, 1);
    auto* clause = new TSyntaxClause(&etcbc, etcbc.fElements.get(), c.kind, 1, c.clauseKind,
                                     etcbc.fElements->GetColumnList(1), true);
    clause->fFunction = 5;
    clause->SetColumnDepth(1, 7);
    std::string term;
    int16_t offset = 0;
    bool flag1 = false, flag2 = false, error = false;
    clause->AppendSearchText(term, offset, false, false, true, flag1, flag2, error);
    int16_t depth = 0;
    const int64_t code = Scan(term, 3, &depth);
    EXPECT_NE(code, 0) << term;
    EXPECT_LT(code - c.offset, 1000000000) << term;
    EXPECT_GE(code - c.offset, 0) << term;
    EXPECT_EQ(depth, 7);
    etcbc.DeleteItem(clause);
  }

  // Standard database: clauses by their numbered prefixes, elements by name
  // with the single and compound suffixes.
  TTestGramDoc tellwick(kGramGreek);
  tellwick.fElements->EnsureColumns(&tellwick, 2);
  auto* clause = new TSyntaxClause(&tellwick, tellwick.fElements.get(), 501, 1, 1, tellwick.fElements->GetColumnList(1),
                                   true);
  std::string term;
  int16_t offset = 0;
  bool flag1 = false, flag2 = false, error = false;
  clause->AppendSearchText(term, offset, false, false, true, flag1, flag2, error);
  EXPECT_EQ(Scan(term, 0), 11212 - 50000) << term;
  auto* element = new TSyntaxGram(&tellwick, nullptr, nullptr, 505, 2, 1, true);
  tellwick.fElements->GetColumnList(2)->InsertItem(element, nullptr, 2, 1);
  for (int16_t variant : {0, 2, 3}) {
    element->fVariant = variant;
    element->SetDefaultTitle();
    element->AppendSearchText(term, offset, false, false, true, flag1, flag2, error);
    EXPECT_EQ(Scan(term, 0), -5050 - (variant == 0 ? 0 : variant - 1)) << term;
  }
}

}  // namespace

namespace {

TEST_F(SyntaxItemTest, AClauseMovedToAnotherContainerIsDeletedFromThere) {
  TTestGramDoc* doc = NewDoc(kGramGreek, 0);
  TSyntaxClause* first = Clause(doc, 1, 501, 1);
  TSyntaxClause* second = Clause(doc, 2, 501, 1);
  TSyntaxClause* inner = Clause(doc, 1, 502, 2, first);
  doc->MoveItemTo(inner, first, second, 1, 1, 1, 1, nullptr);
  ASSERT_EQ(second->fElements->GetColumnList(1)->GetGramObject(1), inner);
  doc->DeleteItem(first);
  inner->fSelected = true;
  doc->fElements->DeleteSelected();
  EXPECT_EQ(second->fElements->GetColumnList(1)->fCount, 0);
  EXPECT_FALSE(second->fElements->GetColumnList(1)->fHoldsClause);
}

}  // namespace

namespace {

TEST_F(SyntaxItemTest, ARangeElementInsideAClauseDecidesTheFileVersion) {
  TTestGramDoc* doc = NewDoc(kGramGreek, 0);
  TSyntaxClause* outer = Clause(doc, 1, 501, 1);
  TSyntaxClause* inner = Clause(doc, 2, 502, 2, outer);
  Element(doc, 1, 505, inner);
  EXPECT_EQ(doc->fElements->GetRequiredVersion(), 0);
  Element(doc, 2, 516, inner);
  EXPECT_EQ(doc->fElements->GetRequiredVersion(), 1);
}

}  // namespace
