// Word, tag and other items and connectors inside a construct window: their
// terms, records, copies and which dialog each opens.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/text_sizes_colours.h"
#include "modules/text/references/error_version.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/style_records.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_connectors.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_info_rec.h"
#include "search/construct/gram_item_editors.h"
#include "search/construct/gram_item_records.h"
#include "search/construct/gram_items.h"
#include "settings/records/pane_display_rec.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

struct EditorCall {
  std::string dialog;
  int16_t mode = -1;
  int16_t title = -1;
  bool newItem = false;
  bool equalBounds = false;
};
std::vector<EditorCall> gCalls;

void FakeRange(TGramObject*, int16_t mode, int16_t title, const std::string&, bool newItem, bool equal, bool) {
  gCalls.push_back({"range", mode, title, newItem, equal});
}
void FakeTag(TGramObject*, bool newItem) { gCalls.push_back({"tag", -1, -1, newItem, false}); }
void FakeHits(TGramObject*, bool newItem) { gCalls.push_back({"hits", -1, -1, newItem, false}); }
void FakeText(TGramObject*, bool newItem) { gCalls.push_back({"text", -1, -1, newItem, false}); }
void FakeAgree(TGramObject*, bool simple, bool newItem) {
  gCalls.push_back({simple ? "agreeKeyNumbers" : "agree", -1, -1, newItem, false});
}

class GramItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = gLocalizableStrResource;
    fSavedInternal = gInternalStrResource;
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    for (int16_t i = 1; i <= 3; ++i) fLists.fTexts[{5500, i}] = "conn" + std::to_string(i);
    for (int16_t i = 1; i <= 4; ++i) fLists.fTexts[{5503, i}] = "Word" + std::to_string(i);
    for (int16_t i = 1; i <= 5; ++i) fLists.fTexts[{5505, i}] = "Other" + std::to_string(i) + ".";
    fLists.fTexts[{5000, 3}] = "case";
    fLists.fTexts[{5000, 4}] = "thirteen char";
    fLists.fTexts[{6000, 3}] = "stem";
    // The window installs the real dialogs once; the fakes go over them.
    InstallConstructItemMakers();
    fSavedEditors = gGramItemEditors;
    gGramItemEditors = TGramItemEditors{};
    gGramItemEditors.rangeDialog = FakeRange;
    gGramItemEditors.tagDialog = FakeTag;
    gGramItemEditors.hitsDialog = FakeHits;
    gGramItemEditors.textFunctionDialog = FakeText;
    gGramItemEditors.agreeDialog = FakeAgree;
    gCalls.clear();
  }
  void TearDown() override {
    fDoc.reset();
    gGramItemEditors = fSavedEditors;
    gLocalizableStrResource = fSaved;
    gInternalStrResource = fSavedInternal;
  }
  TGramDoc* Doc(int16_t kind) {
    fDoc = std::make_unique<TGramDoc>(kind, nullptr, nullptr, false, false, true);
    return fDoc.get();
  }
  static std::string Term(TGramObject* item, bool join = false, bool* f1 = nullptr, bool* f2 = nullptr) {
    std::string term;
    int16_t offset = 0;
    bool flag1 = false, flag2 = false, error = false;
    item->AppendSearchText(term, offset, join, false, true, flag1, flag2, error);
    if (f1 != nullptr) *f1 = flag1;
    if (f2 != nullptr) *f2 = flag2;
    return error ? "<error>" : term;
  }

  TMapStrResource fLists;
  TProtoStrResource* fSaved = nullptr;
  TProtoStrResource* fSavedInternal = nullptr;
  TGramItemEditors fSavedEditors;
  std::unique_ptr<TGramDoc> fDoc;
};

TEST_F(GramItemsTest, TagTermsCarryTheTitleAndTheTypedText) {
  TGramDoc* doc = Doc(kGramGreek);
  TTagGram tag(doc, nullptr, nullptr, 203, 1, 1, true);
  EXPECT_EQ(tag.fTitle, u"CASE");
  ASSERT_NE(tag.fText, nullptr);
  tag.SetText("nom, gen");
  EXPECT_EQ(Term(&tag), "[CASE (nom, gen)]");
  tag.fNegated = true;
  EXPECT_EQ(Term(&tag), "-[CASE (nom, gen)]");
  EXPECT_EQ(Term(&tag, true), ",[CASE (nom, gen)]");
  EXPECT_EQ(tag.GetRequiredVersion(), 0);
  tag.SetText("(nom");
  EXPECT_EQ(Term(&tag), "<error>");
}

TEST_F(GramItemsTest, TagTitlesAreCutShorterInsideAGroup) {
  TGramDoc* doc = Doc(kGramGreek);
  TTagGram loose(doc, nullptr, nullptr, 204, 1, 1, true);
  EXPECT_EQ(loose.fTitle, u"THIRTEEN CHA");
  TInterGram group(doc, Point{60, 300}, nullptr, 1, true);
  TTagGram member(doc, &group, nullptr, 204, 1, 1, true);
  EXPECT_EQ(member.fTitle, u"THIRTEEN C");
  member.fGroup = nullptr;
}

TEST_F(GramItemsTest, ATagWithoutTextIsFinishedWhenDropped) {
  TGramDoc* doc = Doc(kGramGreek);
  TTagGram six(doc, nullptr, nullptr, 206, 1, 1, false);
  EXPECT_EQ(six.fText, nullptr);
  EXPECT_TRUE(gCalls.empty()) << "no dialog for a tag without text";
  TTagGram three(doc, nullptr, nullptr, 203, 1, 1, false);
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0].dialog, "tag");
  EXPECT_TRUE(gCalls[0].newItem);
}

TEST_F(GramItemsTest, WordTermsAndResultFlags) {
  TGramDoc* doc = Doc(kGramGreek);
  TWordGram plus(doc, nullptr, nullptr, 303, 1, 1, 2, nullptr, false, true, false, true);
  plus.SetText("a, b");
  EXPECT_EQ(Term(&plus), "(+a, +b)");
  plus.fNegated = true;
  EXPECT_EQ(Term(&plus), "-(+a, +b)");
  TWordGram plain(doc, nullptr, nullptr, 302, 1, 1, 2, nullptr, false, false, false, true);
  plain.SetText("logos");
  bool f1 = false, f2 = true;
  EXPECT_EQ(Term(&plain, false, &f1, &f2), "logos");
  EXPECT_TRUE(f1);
  EXPECT_FALSE(f2);
  EXPECT_TRUE(plain.IsWordItem());
}

TEST_F(GramItemsTest, OtherItemsPrefixTheirTitles) {
  TGramDoc* doc = Doc(kGramGreek);
  THitGram hits(doc, nullptr, nullptr, 1, 1, true);
  EXPECT_EQ(hits.fTitle, u"Other2") << "the final full stop goes";
  hits.SetText("=t Search 2");
  EXPECT_EQ(Term(&hits), "[Other2 =t Search 2]");
  TCountGram count(doc, nullptr, nullptr, 1, 1, true);
  count.SetText("2 - 7=t");
  count.fNegated = true;
  EXPECT_EQ(Term(&count), "-[Other4 2 - 7=t]");
  TPlaceGram place(doc, nullptr, nullptr, 1, 1, true);
  EXPECT_TRUE(place.fIsPlace);
  place.SetText("-2");
  EXPECT_EQ(Term(&place), "-2");
  TProtoGram list(doc, nullptr, nullptr, 401, 1, 1, 1, 2, true);
  list.SetText("abc");
  EXPECT_EQ(Term(&list), "(a, b, c)");
}

TEST_F(GramItemsTest, EachItemOpensItsDialog) {
  TGramDoc* doc = Doc(kGramGreek);
  TProtoGram list(doc, nullptr, nullptr, 401, 1, 1, 1, 2, false);
  THitGram hits(doc, nullptr, nullptr, 1, 1, false);
  TTextGram text(doc, nullptr, nullptr, 1, 1, 1, false);
  TCountGram count(doc, nullptr, nullptr, 1, 1, false);
  TPlaceGram place(doc, nullptr, nullptr, 1, 1, false);
  TAgreeGram agree(doc, Point{60, 300}, 1, nullptr, false);
  ASSERT_EQ(gCalls.size(), 6u);
  EXPECT_EQ(gCalls[0].dialog, "range");
  EXPECT_EQ(gCalls[0].mode, kRangeDialogCharacters);
  EXPECT_EQ(gCalls[0].title, 108);
  EXPECT_EQ(gCalls[1].dialog, "hits");
  EXPECT_EQ(gCalls[2].dialog, "text");
  EXPECT_EQ(gCalls[3].mode, kRangeDialogCount);
  EXPECT_EQ(gCalls[3].title, 0);
  EXPECT_EQ(gCalls[4].mode, kRangeDialogPlace);
  EXPECT_EQ(gCalls[4].title, 10);
  EXPECT_EQ(gCalls[5].dialog, "agree");
  gCalls.clear();
  count.Edit(false);
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_FALSE(gCalls[0].newItem);
}

TEST_F(GramItemsTest, TextFunctionKeepsItsHitRangeThroughRecordsAndCopies) {
  TGramDoc* doc = Doc(kGramGreek);
  TTextGram item(doc, nullptr, nullptr, 1, 1, 2, true);
  // A module name that leaves no room for the range in the record's name.
  const std::string name = "AVeryLongModuleNameOf27Bytes";
  item.SetFunction(name, {2, 5, 1, 3});
  EXPECT_EQ(item.fTitle, u"AVeryLongModuleNameOf27Bytes #2-5=#1-3");
  item.SetText("logos");
  TByteBuffer buffer;
  int32_t pos = 0;
  item.WriteItem(&buffer, false, pos);
  ASSERT_EQ(pos, kGramInfoRecSize + kWordInfoRecSize);

  TTextGram back(doc, nullptr, nullptr, 1, 1, 2, true);
  int32_t at = kGramInfoRecSize;
  bool error = false;
  back.ReadItemData(nullptr, &buffer, at, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(at, pos);
  EXPECT_EQ(back.fHitRange, (THitRange{2, 5, 1, 3}));
  EXPECT_EQ(back.fTitle, item.fTitle);

  TTextGram copy(doc, nullptr, nullptr, 1, 1, 2, true);
  item.CopyItemData(&copy);
  EXPECT_EQ(copy.fHitRange, item.fHitRange);
  EXPECT_EQ(copy.fTitle, item.fTitle);
}

TVersion* gStyledModule = nullptr;

// A text function's text takes its module's display font and the interface's
// text colour (black would vanish in a dark theme).
TEST_F(GramItemsTest, TextFunctionTextIsStyledForItsModule) {
  TTempPathOverride temp;
  TVersionError module("NA28", emFileError);
  ASSERT_NE(module.fVerseDisplay, nullptr);
  module.fVerseDisplay->font = "Gentium Plus";
  gStyledModule = &module;
  const TGramDocHooks savedHooks = gGramDocHooks;
  gGramDocHooks.openTextModule = [](const std::string& name) -> TObj* {
    return name == "NA28" ? gStyledModule : nullptr;
  };
  TGramDoc* doc = Doc(kGramGreek);
  TTextGram item(doc, nullptr, nullptr, 1, 1, 2, true);
  item.SetFunction("NA28", {0, 0, 0, 0});
  item.ApplyModuleStyle(item.fText);
  RGBColor ink{};
  GetThemeBkgrColor(12, true, ink);
  TStyleElem style;
  item.fText->fText->GetStyleAtSelection(style);
  EXPECT_EQ(style.stFontName, "Gentium Plus");
  EXPECT_EQ(std::make_tuple(style.stColor.red, style.stColor.green, style.stColor.blue),
            std::make_tuple(ink.red, ink.green, ink.blue));

  // A module that does not open leaves the script's font.
  item.SetFunction("GONE", {0, 0, 0, 0});
  item.ApplyModuleStyle(item.fText);
  item.fText->fText->GetStyleAtSelection(style);
  EXPECT_NE(style.stFontName, "Gentium Plus");
  gGramDocHooks = savedHooks;
  gStyledModule = nullptr;
}

TEST_F(GramItemsTest, TypingIntoATextFunctionKeepsItsModulesDirection) {
  TGramDoc* doc = Doc(kGramHebrew);
  auto* item = new TTextGram(doc, nullptr, nullptr, 1, 1, 3, true);
  doc->fElements->AddItem(item, 1, 1);
  ASSERT_NE(item->fText, nullptr);
  doc->SetActiveText(item->fText);
  ASSERT_EQ(doc->fEditedItem, item);
  // Typing left the field in the wrong direction; the next key sets it back.
  item->fText->fText->fRightToLeft = false;
  doc->AfterKeyTyped(u'x');
  EXPECT_TRUE(item->fText->fText->fRightToLeft);
}

TEST_F(GramItemsTest, TextFunctionReadsTheRangeFromAnOlderTitle) {
  TGramDoc* doc = Doc(kGramGreek);
  TWordInfoRec rec;
  rec.fTextName = "NA28 #2-5";
  TByteBuffer buffer;
  buffer.SetSize(kWordInfoRecSize);
  int32_t pos = 0;
  rec.WriteToBuffer(&buffer, pos, false);
  TTextGram item(doc, nullptr, nullptr, 1, 1, 2, true);
  pos = 0;
  bool error = false;
  item.ReadItemData(nullptr, &buffer, pos, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(item.fHitRange, (THitRange{2, 5, 0, 0}));
  EXPECT_EQ(item.fTitle, u"NA28 #2-5");
  EXPECT_EQ(item.GetModuleWord(), "NA28");

  // A record cut short is an error, not a half-read item.
  TByteBuffer shortBuffer;
  shortBuffer.SetSize(20);
  pos = 0;
  item.ReadItemData(nullptr, &shortBuffer, pos, error);
  EXPECT_TRUE(error);
}

TEST_F(GramItemsTest, WordItemsStoreTheirTextName) {
  TGramDoc* doc = Doc(kGramGreek);
  TWordGram word(doc, nullptr, nullptr, 301, 1, 1, 2, nullptr, true, false, false, true);
  word.fTextName = "NA28";
  TByteBuffer buffer;
  int32_t pos = 0;
  word.WriteItem(&buffer, false, pos);
  ASSERT_EQ(pos, kGramInfoRecSize + kWordInfoRecSize);
  EXPECT_EQ(buffer.GetByte(kGramInfoRecSize), 4);
  TWordGram back(doc, nullptr, nullptr, 301, 1, 1, 2, nullptr, true, false, false, true);
  int32_t at = kGramInfoRecSize;
  bool error = false;
  back.ReadItemData(nullptr, &buffer, at, error);
  EXPECT_FALSE(error) << "script 2 opens no module";
  EXPECT_EQ(back.fTextName, "NA28");
  TWordGram copy(doc, nullptr, nullptr, 304, 1, 1, 2, nullptr, false, false, true, true);
  word.CopyItemData(&copy);
  EXPECT_EQ(copy.fTextName, "NA28");
  EXPECT_TRUE(copy.fFirstFlag);
  EXPECT_FALSE(copy.fFourthFlag);
}

TEST_F(GramItemsTest, APlainWordItemReadsWhenItsTextIsNotInstalled) {
  // A simple window's word items are script 1; their text is looked up
  // only for its encoding, so a removed text must not lose the construct.
  TGramDoc* doc = Doc(kGramSimple);
  TWordGram word(doc, nullptr, nullptr, 302, 1, 1, 1, nullptr, false, false, false, true);
  word.fTextName = "NOTINSTALLED";
  TByteBuffer buffer;
  int32_t pos = 0;
  word.WriteItem(&buffer, false, pos);
  TWordGram back(doc, nullptr, nullptr, 302, 1, 1, 1, nullptr, false, false, false, true);
  int32_t at = kGramInfoRecSize;
  bool error = false;
  back.ReadItemData(nullptr, &buffer, at, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(at, kGramInfoRecSize + kWordInfoRecSize);
  EXPECT_EQ(back.fTextName, "NOTINSTALLED");
  TByteBuffer again;
  int32_t pos2 = 0;
  back.WriteItem(&again, false, pos2);
  ASSERT_EQ(pos2, pos);
  for (int32_t i = kGramInfoRecSize; i < pos; ++i) EXPECT_EQ(again.GetByte(i), buffer.GetByte(i)) << "byte " << i;

  // A record cut short is still refused.
  TByteBuffer cut;
  cut.SetSize(kGramInfoRecSize + 10);
  at = kGramInfoRecSize;
  error = false;
  back.ReadItemData(nullptr, &cut, at, error);
  EXPECT_TRUE(error);
}

TEST_F(GramItemsTest, ConnectorRecordsAndSpans) {
  TGramDoc* doc = Doc(kGramGreek);
  TWithinGram within(doc, Point{60, 300}, 2, 3, nullptr, true, true);
  EXPECT_EQ(within.fFirstColumn, 2);
  EXPECT_EQ(within.fLastColumn, 3);
  EXPECT_EQ(within.fBoxWidth, 80);
  EXPECT_TRUE(within.IsConnector());
  TByteBuffer buffer;
  int32_t pos = 0;
  within.WriteItem(&buffer, true, pos);
  ASSERT_EQ(pos, kGramInfoRecSize + kConnectInfoRecSize);
  EXPECT_EQ(buffer.GetInt16(kGramInfoRecSize, true), 2);
  EXPECT_EQ(buffer.GetInt16(kGramInfoRecSize + 2, true), 3);

  // Columns the window does not have are refused.
  for (int16_t bad : {int16_t{0}, int16_t{-1}, int16_t{31}}) {
    SCOPED_TRACE(bad);
    TByteBuffer rec(kConnectInfoRecSize);
    rec.PutInt16(0, 1, false);
    rec.PutInt16(2, bad, false);
    TConnectGram* loaded = TConnectGram::CreateLoaded(doc, within.fFrame, kWithinGramKind, 1, nullptr, true);
    int32_t at = 0;
    bool error = false;
    loaded->ReadItemData(nullptr, &rec, at, error);
    EXPECT_TRUE(error);
    delete loaded;
  }
  EXPECT_EQ(TConnectGram::CreateLoaded(doc, within.fFrame, 104, 1, nullptr, true), nullptr);
}

TEST_F(GramItemsTest, WithinAndAgreementDialogs) {
  TGramDoc* doc = Doc(kGramSimple);
  TWithinGram within(doc, Point{60, 300}, 1, 2, nullptr, true, false);
  TAgreeGram agree(doc, Point{60, 300}, 1, nullptr, false);
  ASSERT_EQ(gCalls.size(), 2u);
  EXPECT_EQ(gCalls[0].mode, kRangeDialogWithin);
  EXPECT_EQ(gCalls[0].title, 11);
  EXPECT_TRUE(gCalls[0].equalBounds);
  EXPECT_EQ(gCalls[1].dialog, "agreeKeyNumbers");
}

TEST_F(GramItemsTest, InterGroupHeightFollowsItsMembers) {
  TGramDoc* doc = Doc(kGramGreek);
  auto* group = new TInterGram(doc, Point{60, 300}, nullptr, 1, true);
  group->TextHeightChanged();
  EXPECT_EQ(group->fFrame.bottom - group->fFrame.top, kEmptyInterHeight);
  auto* member = new TTagGram(doc, group, nullptr, 203, 1, 1, true);
  group->InsertMember(member, 5);
  EXPECT_EQ(group->GetMembers()->fCount, 1);
  group->TextHeightChanged();
  EXPECT_EQ(group->fFrame.bottom, member->fFrame.bottom + 15);
  // Negating a member row, or the group outside its rows.
  group->ToggleMemberNegation(1);
  EXPECT_TRUE(member->fNegated);
  group->ToggleMemberNegation(2);
  EXPECT_TRUE(group->fNegated);
  delete group;
}

}  // namespace
