// The syntax dialogs on their own item lists: what they show for an item,
// what OK writes back, what Cancel undoes, and the elements they replace.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/menus/document_menus.h"
#include "app/menus/search_entry_insertion.h"
#include "framework/documents/window.h"
#include "search/construct/gram_syntax_dialog_fixture.h"
#include "search/construct/gram_syntax_insert.h"

using gramtest::TTestGramDoc;
using namespace syntaxdlgtest;

namespace {

TEST_F(SyntaxDialogTest, TellwickPhraseDialogShowsAndStoresTheOtherFunctions) {
  TTestGramDoc* doc = NewDoc(kGramGreek, 0);
  TSyntaxClause* clause = Clause(doc, 502, 2);
  clause->fFunction = 7;
  clause->fSegments = 3;
  TSyntaxDlg* d = OpenSyntaxDlg(clause, false);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->fDitlId, kTellwickPhraseDitl);
  EXPECT_EQ(Value(d, 10), 1) << "otherPhraseRadio";
  EXPECT_EQ(Value(d, 11), 2);
  EXPECT_EQ(Value(d, 16), 1);
  EXPECT_EQ(Value(d, 18), 3) << "depth 2";
  EXPECT_EQ(Value(d, 19), 1) << "limitDepthCheck shows the inverse";
  EXPECT_EQ(Value(d, 20), 1);
  // Turning the limit check off limits the depth.
  SetItemValue(d->ItemView(), 19, 0);
  const int changes = doc->fContentChanges;
  Ok(d);
  EXPECT_EQ(clause->fFunction, 7);
  EXPECT_EQ(clause->fSegments, 3);
  EXPECT_TRUE(clause->fLimitDepth);
  EXPECT_EQ(gUndoLetters, "C") << "an existing clause records its step";
  EXPECT_GT(doc->fContentChanges, changes);

  // Another radio disables the popup; OK takes the radio's function.
  TSyntaxDlg* again = OpenSyntaxDlg(clause, true);
  Choose(again, 5, 10, 7);
  Ok(again);
  EXPECT_EQ(clause->fFunction, 3);
  EXPECT_EQ(gUndoLetters, "C") << "a new clause records none";
}

TEST_F(SyntaxDialogTest, TellwickClauseSpeechOnlyCountsForIndependentClauses) {
  TTestGramDoc* doc = NewDoc(kGramGreek, 0);
  TSyntaxClause* clause = Clause(doc, 501, 1);
  clause->fStatus = 2;
  clause->fSpeech = 3;
  TSyntaxDlg* d = OpenSyntaxDlg(clause, false);
  EXPECT_EQ(d->fDitlId, kTellwickClauseDitl);
  EXPECT_EQ(Value(d, 21), 1);
  Choose(d, 5, 7, 7);
  Ok(d);
  EXPECT_EQ(clause->fStatus, 3);
  EXPECT_EQ(clause->fSpeech, 1);
}

TEST_F(SyntaxDialogTest, ETCBCPhraseDialogMapsFunctionsToRadiosAndPopup) {
  TTestGramDoc* doc = NewDoc(kGramHebrew, 3);
  TSyntaxClause* clause = Clause(doc, 503, 2);
  struct Case {
    int16_t function, radio, popup;
  };
  const Case cases[] = {{30, 11, 25}, {16, 10, 0}, {3, 11, 1}, {0, 5, 0}, {26, 6, 0}, {21, 11, 17}, {1, 9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    clause->fFunction = c.function;
    TSyntaxDlg* d = OpenSyntaxDlg(clause, false);
    EXPECT_EQ(d->fDitlId, kETCBCPhraseDitl);
    EXPECT_EQ(Value(d, c.radio), 1);
    if (c.popup != 0) EXPECT_EQ(Value(d, 12), c.popup);
    clause->fFunction = -5;
    Ok(d);
    EXPECT_EQ(clause->fFunction, c.function) << "OK without changes stores it again";
  }
}

TEST_F(SyntaxDialogTest, CancelRemovesANewClauseAndOnlyDeselectsAnExistingOne) {
  TTestGramDoc* doc = NewDoc(kGramHebrew, 3);
  TSyntaxClause* kept = Clause(doc, 502, 1, 1);
  kept->fStatus = 1;
  kept->fSelected = true;
  TSyntaxDlg* d = OpenSyntaxDlg(kept, false);
  EXPECT_EQ(d->fDitlId, kETCBCClauseDitl);
  Choose(d, 5, 7, 7);
  Cancel(d);
  EXPECT_EQ(At(doc, 1), kept);
  EXPECT_EQ(kept->fStatus, 1);
  EXPECT_FALSE(kept->fSelected);
  EXPECT_EQ(gUndoLetters, "");

  TSyntaxClause* fresh = Clause(doc, 501, 4, 2);
  Cancel(OpenSyntaxDlg(fresh, true));
  EXPECT_EQ(At(doc, 2), nullptr);
  EXPECT_FALSE(doc->fElements->GetColumnList(2)->fHoldsClause);
}

TEST_F(SyntaxDialogTest, ElementDialogTurnsElementsIntoClausesOfTheirOwnDatabase) {
  TTestGramDoc* doc = NewDoc(kGramGreek, 0);
  {
    TSyntaxElementDlg* d = OpenSyntaxElementDlg(Element(doc, 504, 1));
    EXPECT_EQ(Value(d, 5), 1);
    Cancel(d);
    EXPECT_EQ(At(doc, 1), nullptr) << "a cancelled new element goes again";
  }
  {
    TSyntaxElementDlg* d = OpenSyntaxElementDlg(Element(doc, 505, 1));
    Choose(d, 5, 8, 6);
    Ok(d);
    auto* phrase = dynamic_cast<TSyntaxClause*>(At(doc, 1));
    ASSERT_NE(phrase, nullptr);
    EXPECT_EQ(phrase->fKind, 502);
    EXPECT_EQ(phrase->fClauseKind, 2);
    EXPECT_EQ(phrase->fFunction, 4);
  }
  {
    TSyntaxElementDlg* d = OpenSyntaxElementDlg(Element(doc, 505, 3));
    Choose(d, 5, 8, 7);
    Ok(d);
    auto* clause = dynamic_cast<TSyntaxClause*>(At(doc, 3));
    ASSERT_NE(clause, nullptr);
    EXPECT_EQ(clause->fKind, 501);
    EXPECT_EQ(clause->fStatus, 3);
    EXPECT_EQ(clause->fType, 2);
  }
  {
    TSyntaxElementDlg* d = OpenSyntaxElementDlg(Element(doc, 506, 5));
    Choose(d, 5, 8, 8);
    Ok(d);
    auto* range = dynamic_cast<TSyntaxGram*>(At(doc, 5));
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->fKind, 516);
    EXPECT_EQ(range->Text(), "e6");
  }
  // ETCBC clauses and phrases take that database's kinds, so a copy or a
  // saved construct reads them back as the same clause kind.
  TTestGramDoc* etcbc = NewDoc(kGramHebrew, 3);
  struct Case {
    int16_t radio, kind, clauseKind;
  };
  const Case cases[] = {{6, 503, 2}, {7, 502, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    TSyntaxElementDlg* d = OpenSyntaxElementDlg(Element(etcbc, 526, 1));
    Choose(d, 5, 8, c.radio);
    Ok(d);
    auto* made = dynamic_cast<TSyntaxClause*>(At(etcbc, 1));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->fKind, c.kind);
    EXPECT_EQ(MapSyntaxKind(3, made->fKind).clauseKind, c.clauseKind);
    EXPECT_EQ(made->fClauseKind, c.clauseKind);
    if (c.radio == 7) EXPECT_EQ(made->fRelation, 5);
    if (c.radio == 6) EXPECT_EQ(made->fFunction, 16);
    etcbc->DeleteItem(made);
  }
}

TEST_F(SyntaxDialogTest, CompoundDialogStoresTheVariant) {
  TTestGramDoc* doc = NewDoc(kGramGreek, 0);
  TSyntaxGram* element = Element(doc, 505);
  TSyntaxCompoundDlg* d = OpenSyntaxCompoundDlg(element, false);
  EXPECT_EQ(d->fDitlId, kCompoundDitl);
  EXPECT_EQ(Value(d, 5), 1);
  CheckRadioItem(d->ItemView(), 5, 7, 0);
  Ok(d);
  EXPECT_EQ(element->fVariant, 1) << "nothing on stores all";
  EXPECT_EQ(gUndoLetters, "C");
  TSyntaxCompoundDlg* counted = OpenSyntaxCompoundDlg(Element(doc, 513, 2), true);
  EXPECT_EQ(counted->fDitlId, kCountedCompoundDitl);
  Choose(counted, 5, 7, 7);
  Ok(counted);
  EXPECT_EQ(dynamic_cast<TSyntaxGram*>(At(doc, 2))->fVariant, 3);
  EXPECT_EQ(dynamic_cast<TSyntaxGram*>(At(doc, 2))->fTitle, u"3 N13s");
}

TEST_F(SyntaxDialogTest, ETCBCPairAndPredicateDialogsChangeTheKind) {
  TTestGramDoc* doc = NewDoc(kGramHebrew, 3);
  TSyntaxGram* element = Element(doc, 519);
  TETCBCElementDlg* d = OpenETCBCElementDlg(element);
  EXPECT_EQ(Value(d, 6), 1) << "ssRadio";
  EXPECT_TRUE(d->fWasSs);
  const int before = doc->fContentChanges;
  Ok(d);
  EXPECT_EQ(element->fKind, 519);
  EXPECT_EQ(doc->fContentChanges, before) << "no change, no mark";
  d = OpenETCBCElementDlg(element);
  Choose(d, 5, 6, 5);
  Ok(d);
  EXPECT_EQ(element->fKind, 518);
  EXPECT_EQ(element->fElementCode, 18);
  EXPECT_EQ(element->fTitle, u"F8");
  EXPECT_EQ(gUndoLetters, "") << "these dialogs record no step";

  TSyntaxGram* predicate = Element(doc, 530, 2);
  TETCBCPredicateDlg* p = OpenETCBCPredicateDlg(predicate);
  EXPECT_EQ(Value(p, 8), 1) << "predicateRadio3";
  const int unchanged = doc->fContentChanges;
  Ok(p);
  EXPECT_GT(doc->fContentChanges, unchanged) << "OK marks the window even without a change";
  p = OpenETCBCPredicateDlg(predicate);
  Choose(p, 5, 10, 10);
  Cancel(p);
  EXPECT_EQ(predicate->fKind, 530);
  p = OpenETCBCPredicateDlg(predicate);
  Choose(p, 5, 10, 10);
  Ok(p);
  EXPECT_EQ(predicate->fKind, 532);
  EXPECT_EQ(predicate->fElementCode, 32);
}

TEST_F(SyntaxDialogTest, AFPhraseDialogEnablesItsPopupsByPhraseKind) {
  TTestGramDoc* doc = NewDoc(kGramHebrew, 4);
  auto* clause = new TAFSyntax(doc, doc->fElements.get(), 505, 1, 5, 0, Column(doc, 1), true);
  clause->fPhraseLabel = 1;  // "v2", the first section
  clause->fLicensing = 0;
  clause->fLicensingType = 2;
  TAFSyntaxDlg* d = OpenAFSyntaxDlg(clause, false);
  EXPECT_EQ(d->fDitlId, kAFPhraseDitl);
  Choose(d, 5, 13, 11);  // preposition
  EXPECT_EQ(Value(d, 15), 1) << "a label of another section falls back to any";
  Choose(d, 5, 13, 8);  // substantive
  SetItemValue(d->ItemView(), 15, 5);  // "a1"
  Choose(d, 5, 13, 5);  // all phrases keep the label
  EXPECT_EQ(Value(d, 15), 5);
  SetItemValue(d->ItemView(), 22, 3);
  Ok(d);
  EXPECT_EQ(clause->fCategory, 0);
  EXPECT_EQ(clause->fPhraseLabel, 4);
  EXPECT_EQ(clause->fLicensingType, 0) << "licensing at any";

  // No radio on stores category 0, not -1.
  d = OpenAFSyntaxDlg(clause, false);
  CheckRadioItem(d->ItemView(), 5, 13, 0);
  Ok(d);
  EXPECT_EQ(clause->fCategory, 0);
  EXPECT_EQ(AFSyntaxTerm(clause->Fields()).substr(0, 4), "[500");
}

TEST_F(SyntaxDialogTest, SRCICCheckBoxAllowsSubClauseHits) {
  TTestGramDoc* doc = NewDoc(kGramHebrew, 4);
  auto* clause = new TAFSyntax(doc, doc->fElements.get(), 504, 1, 4, 2, Column(doc, 1), true);
  clause->fLimitDepth = true;
  TAFSyntaxDlg* d = OpenAFSyntaxDlg(clause, true);
  EXPECT_EQ(d->fDitlId, kAFSRCICDitl);
  EXPECT_EQ(Value(d, 7), 1);
  EXPECT_EQ(Value(d, 20), 0);
  SetItemValue(d->ItemView(), 20, 1);
  const int changes = d->fContentChanged ? 1 : 0;
  d->DoItemHit(20, QuorvaEvent{});
  EXPECT_TRUE(d->fContentChanged || changes == 1);
  Ok(d);
  EXPECT_FALSE(clause->fLimitDepth);
  EXPECT_EQ(clause->fCategory, 2);
}

TEST_F(SyntaxDialogTest, AFElementBecomesItsConstituentClause) {
  TTestGramDoc* doc = NewDoc(kGramHebrew, 4);
  auto* element = Put(doc, new TAFSyntaxGram(doc, nullptr, nullptr, 514, 1, 1, true), 1);
  TAFSyntaxElementDlg* d = OpenAFSyntaxElementDlg(element);
  Choose(d, 5, 6, 6);
  Ok(d);
  auto* clause = dynamic_cast<TAFSyntax*>(At(doc, 1));
  ASSERT_NE(clause, nullptr);
  EXPECT_EQ(clause->fKind, 504);
  EXPECT_EQ(clause->fAFKind, 4);
  EXPECT_EQ(clause->fCategory, 3);
  EXPECT_EQ(clause->fGramGroup, 7);
  // Codes without a constituent keep the element.
  auto* other = Put(doc, new TAFSyntaxGram(doc, nullptr, nullptr, 521, 2, 1, true), 2);
  d = OpenAFSyntaxElementDlg(other);
  Choose(d, 5, 6, 6);
  Ok(d);
  EXPECT_EQ(At(doc, 2), other);
}

TEST_F(SyntaxDialogTest, AFTextDialogStoresAttributesOrBuildsACommand) {
  fLists.fTexts[{3500, 10}] = "t\xC3\xA9xt";
  fLists.fTexts[{3161, 1}] = "prose";
  fLists.fTexts[{3181, 2}] = "speech";
  EXPECT_EQ(AFTextAttributeCommand({2, 1, 3, 1, 1}), "[TEXT prose speech]");
  TTestGramDoc* doc = NewDoc(kGramHebrew, 4);
  auto* text = Put(doc, new TAFSyntaxGram(doc, nullptr, nullptr, 506, 1, 1, true), 1);
  text->fSpeech = 1;
  TAFSyntaxTextElementDlg* d = OpenAFSyntaxTextElementDlg(text, nullptr, false);
  EXPECT_EQ(d->fOwner, doc);
  EXPECT_EQ(Value(d, 7), 2);
  SetItemValue(d->ItemView(), 4, 2);
  Ok(d);
  EXPECT_EQ(text->fGenreGroup, 1);
  EXPECT_EQ(text->fSpeech, 1);
  EXPECT_EQ(gUndoLetters, "C");
  EXPECT_EQ(text->fFrame.bottom - text->fFrame.top, 46) << "one word, no blank";

  // Opened from a window without an item, the dialog types its command
  // into that window's entry.
  TTestGramDoc* search = NewDoc(kGramHebrew, 4);
  TAFSyntaxTextElementDlg* command = OpenAFSyntaxTextElementDlg(nullptr, search, true);
  EXPECT_EQ(command->fOwner, search);
  SetItemValue(command->ItemView(), 4, 2);
  SetItemValue(command->ItemView(), 7, 3);
  Ok(command);
  EXPECT_NE(search->EntryBytes().find("[TEXT prose speech]"), std::string::npos) << search->EntryBytes();
}

TEST_F(SyntaxDialogTest, TheDialogsEnableWhatTheirChoicesAllow) {
  // Tellwick phrase: the other-function popup follows its radio.
  TTestGramDoc* greek = NewDoc(kGramGreek, 0);
  TSyntaxClause* phrase = Clause(greek, 502, 2);
  phrase->fFunction = 2;
  TSyntaxDlg* d = (OpenSyntaxDlg(phrase, false));
  ASSERT_EQ(d->fDitlId, kTellwickPhraseDitl);
  EXPECT_EQ(Enabled(d, {11}), "11-");
  Choose(d, 5, 10, 10);
  EXPECT_EQ(Enabled(d, {11}), "11+");
  Choose(d, 5, 10, 5);
  EXPECT_EQ(Enabled(d, {11}), "11-");
  Cancel(d);
  phrase->fFunction = 8;
  d = (OpenSyntaxDlg(phrase, false));
  EXPECT_EQ(Enabled(d, {11}), "11+") << "an other function opens with its popup";
  Cancel(d);

  // Tellwick clause: speech only for independent clauses (status 2).
  TSyntaxClause* clause = Clause(greek, 501, 1, 2);
  struct StatusCase {
    int16_t status;
    const char* want;
  };
  for (const StatusCase& c : {StatusCase{0, "19- 20- 21-"}, StatusCase{1, "19- 20- 21-"},
                              StatusCase{2, "19+ 20+ 21+"}, StatusCase{3, "19- 20- 21-"}}) {
    SCOPED_TRACE(c.status);
    clause->fStatus = c.status;
    d = (OpenSyntaxDlg(clause, false));
    ASSERT_EQ(d->fDitlId, kTellwickClauseDitl);
    EXPECT_EQ(Enabled(d, {19, 20, 21}), c.want);
    Cancel(d);
  }
  d = (OpenSyntaxDlg(clause, false));
  for (const StatusCase& c : {StatusCase{6, "19+ 20+ 21+"}, StatusCase{7, "19- 20- 21-"},
                              StatusCase{6, "19+ 20+ 21+"}, StatusCase{5, "19- 20- 21-"}}) {
    SCOPED_TRACE(c.status);
    Choose(d, 5, 7, c.status);
    EXPECT_EQ(Enabled(d, {19, 20, 21}), c.want);
  }
  Cancel(d);

  // ETCBC phrase: the popup of the other functions follows radio 11.
  TTestGramDoc* etcbc = NewDoc(kGramHebrew, 3);
  TSyntaxClause* etcbcPhrase = Clause(etcbc, 503, 2);
  for (const auto& [function, want] : {std::pair<int16_t, const char*>{30, "12+"}, {16, "12-"}, {0, "12-"}}) {
    SCOPED_TRACE(function);
    etcbcPhrase->fFunction = function;
    d = (OpenSyntaxDlg(etcbcPhrase, false));
    ASSERT_EQ(d->fDitlId, kETCBCPhraseDitl);
    EXPECT_EQ(Enabled(d, {12}), want);
    Cancel(d);
  }
  d = (OpenSyntaxDlg(etcbcPhrase, false));
  Choose(d, 5, 11, 11);
  EXPECT_EQ(Enabled(d, {12}), "12+");
  Choose(d, 5, 11, 7);
  EXPECT_EQ(Enabled(d, {12}), "12-");
  Cancel(d);
}

TEST_F(SyntaxDialogTest, TheElementDialogOffersAClauseOnlyForElementsThatMayBecomeOne) {
  struct Case {
    int16_t database, kind;
    const char* want;
  };
  const Case cases[] = {
      {0, 504, "7-"}, {0, 508, "7-"}, {0, 505, "7+"}, {0, 513, "7+"},
      {3, 511, "7+"}, {3, 512, "7+"}, {3, 526, "7+"}, {3, 536, "7+"}, {3, 540, "7+"}, {3, 513, "7-"}, {3, 530, "7-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.database << "/" << c.kind);
    TTestGramDoc* doc = NewDoc(kGramHebrew, c.database);
    TSyntaxElementDlg* d = (OpenSyntaxElementDlg(Element(doc, c.kind)));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Enabled(d, {7}), c.want);
    d->DoItemHit(2, QuorvaEvent{});
  }
}

TEST_F(SyntaxDialogTest, AFDialogsEnableLicensingTypeAndPhrasePopupsByTheirChoices) {
  TTestGramDoc* doc = NewDoc(kGramHebrew, 4);
  // Licensing type follows licensing in every layout that has both.
  struct LicenseCase {
    int16_t kind, afKind, license, licenseType;
  };
  for (const LicenseCase& c : {LicenseCase{501, 1, 20, 21}, LicenseCase{502, 2, 11, 12}, LicenseCase{505, 5, 21, 22}}) {
    SCOPED_TRACE(c.afKind);
    auto* clause = new TAFSyntax(doc, doc->fElements.get(), c.kind, 1, c.afKind, 0, Column(doc, 1), true);
    clause->fLicensing = 0;
    TAFSyntaxDlg* d = (OpenAFSyntaxDlg(clause, false));
    const std::string off = std::to_string(c.licenseType) + "-";
    const std::string on = std::to_string(c.licenseType) + "+";
    EXPECT_EQ(Enabled(d, {c.licenseType}), off) << "licensing at any";
    SetItemValue(d->ItemView(), c.license, 2);
    d->DoItemHit(c.license, QuorvaEvent{});
    EXPECT_EQ(Enabled(d, {c.licenseType}), on);
    SetItemValue(d->ItemView(), c.license, 1);
    d->DoItemHit(c.license, QuorvaEvent{});
    EXPECT_EQ(Enabled(d, {c.licenseType}), off);
    Cancel(d);
    clause->fLicensing = 1;
    d = (OpenAFSyntaxDlg(clause, false));
    EXPECT_EQ(Enabled(d, {c.licenseType}), on) << "a stored licensing opens its type";
    Cancel(d);
    doc->DeleteItem(clause);
  }

  // The phrase layout: preposition body for prepositional phrases only,
  // semantics for substantive and prepositional ones.
  auto* phrase = new TAFSyntax(doc, doc->fElements.get(), 505, 1, 5, 0, Column(doc, 1), true);
  struct PhraseCase {
    int16_t category;
    const char* want;
  };
  for (const PhraseCase& c : {PhraseCase{0, "17- 19-"}, PhraseCase{3, "17- 19+"}, PhraseCase{6, "17+ 19+"},
                              PhraseCase{1, "17- 19-"}}) {
    SCOPED_TRACE(c.category);
    phrase->fCategory = c.category;
    TAFSyntaxDlg* d = (OpenAFSyntaxDlg(phrase, false));
    EXPECT_EQ(Enabled(d, {17, 19}), c.want) << "when opened";
    Cancel(d);
  }
  TAFSyntaxDlg* d = (OpenAFSyntaxDlg(phrase, false));
  for (const PhraseCase& c : {PhraseCase{11, "17+ 19+"}, PhraseCase{8, "17- 19+"}, PhraseCase{5, "17- 19-"},
                              PhraseCase{13, "17- 19-"}}) {
    SCOPED_TRACE(c.category);
    Choose(d, 5, 13, c.category);
    EXPECT_EQ(Enabled(d, {17, 19}), c.want) << "after choosing radio " << c.category;
  }
  Cancel(d);
}

TEST_F(SyntaxDialogTest, DepthControlsAndTheirLabelsAreSetInSmallType) {
  struct Case {
    int16_t database, kind, clauseKind, afKind, ditl, label, depth, check;
  };
  const Case cases[] = {
      {0, 502, 2, 0, kTellwickPhraseDitl, 17, 18, 19}, {0, 501, 1, 0, kTellwickClauseDitl, 22, 23, 24},
      {3, 501, 1, 0, kETCBCClauseDitl, 24, 25, 26},    {3, 503, 2, 0, kETCBCPhraseDitl, 13, 14, 15},
      {3, 502, 3, 0, kETCBCSubphraseDitl, 17, 18, 19}, {3, 504, 4, 0, kETCBCSentenceDitl, 4, 5, 6},
      {4, 501, 0, 1, kAFDiscourseDitl, 22, 23, 24},    {4, 502, 0, 2, kAFDiscourseReadyDitl, 13, 14, 15},
      {4, 503, 0, 3, kAFNonSRCICDitl, 13, 14, 15},     {4, 504, 0, 4, kAFSRCICDitl, 18, 19, 20},
      {4, 505, 0, 5, kAFPhraseDitl, 23, 24, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ditl);
    TTestGramDoc* doc = NewDoc(kGramHebrew, c.database);
    TDialogDoc* d = nullptr;
    if (c.database == 4) {
      d = OpenAFSyntaxDlg(new TAFSyntax(doc, doc->fElements.get(), c.kind, 1, c.afKind, 0, Column(doc, 1), true),
                          false);
    } else {
      d = OpenSyntaxDlg(Clause(doc, c.kind, c.clauseKind), false);
    }
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->fDitlId, c.ditl);
    TStaticTextItemInfo label;
    TPopupMenuItemInfo depth;
    depth.fSmall = false;
    TCheckBoxItemInfo check;
    d->AdjustItemInfo(c.label, &label);
    d->AdjustItemInfo(c.depth, &depth);
    d->AdjustItemInfo(c.check, &check);
    EXPECT_TRUE(label.fVariant2 && label.fSmall) << "the label before the depth popup";
    EXPECT_TRUE(depth.fSmall) << depth.fName;
    EXPECT_TRUE(check.fSmall) << check.fName;
    // Popups that are not the depth popup keep their layout's size.
    TPopupMenuItemInfo other;
    other.fSmall = false;
    d->AdjustItemInfo(static_cast<int16_t>(c.depth - 2), &other);
    EXPECT_FALSE(other.fSmall);
    Cancel(d);
  }
}

TEST_F(SyntaxDialogTest, TheTagMenusSyntaxElementsTypeTheirNamesOrOpenTheTextDialog) {
  const auto savedHooks = gEntryInsertionHooks;
  const auto savedKind = gSyntaxDatabaseKindProc;
  gEntryInsertionHooks = TEntryInsertionHooks{};
  gSyntaxDatabaseKindProc = nullptr;
  InstallSyntaxElementInsertion();
  ASSERT_NE(gEntryInsertionHooks.syntaxItem, nullptr);
  struct Case {
    const char* module;
    int16_t position;
    const char* typed;
  };
  const Case cases[] = {
      {"BHS", 1, "[N3]"},        // the Tellwick section starts at the list's third name
      {"HebSyntaxE", 1, "[F1]"},  // ETCBC
      {"HebSyntaxE", 30, "[F30]"},
      {"HebSyntax2", 2, "[ROLE2]"},  // AF
  };
  const int16_t lead = static_cast<int16_t>(TagMenuLastFixedItem() + 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.module << " " << c.position);
    TTestGramDoc* search = NewDoc(kGramHebrew, 0);
    gEntryInsertionHooks.syntaxItem(search, nullptr, static_cast<int16_t>(lead + c.position), c.module);
    std::string typed = search->EntryBytes();
    typed.erase(0, typed.find_first_not_of(' '));
    typed.erase(typed.find_last_not_of(' ') + 1);
    EXPECT_EQ(typed, c.typed) << "the entry sets the text off with blanks";
  }

  // The AF text element opens its dialog on the search window and types
  // nothing itself.
  TTestGramDoc* search = NewDoc(kGramHebrew, 0);
  gEntryInsertionHooks.syntaxItem(search, nullptr, static_cast<int16_t>(lead + kAFTextElementPosition), "HebSyntax2");
  EXPECT_EQ(search->EntryBytes(), "");
  TAFSyntaxTextElementDlg* opened = nullptr;
  TDocumentList* all = nullptr;
  GetAllDocuments(all);
  for (int32_t i = 1; all != nullptr && i <= all->Count(); ++i)
    if (auto* d = dynamic_cast<TAFSyntaxTextElementDlg*>(all->GetDoc(i))) opened = d;
  delete all;
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->fOwner, search);
  EXPECT_EQ(opened->fElement, nullptr);
  EXPECT_TRUE(opened->fNewItem);

  // Positions outside the section type nothing.
  TTestGramDoc* quiet = NewDoc(kGramHebrew, 0);
  gEntryInsertionHooks.syntaxItem(quiet, nullptr, lead, "HebSyntaxE");
  EXPECT_EQ(quiet->EntryBytes(), "");
  gEntryInsertionHooks = savedHooks;
  gSyntaxDatabaseKindProc = savedKind;
}

TEST(SyntaxDialogTableTest, SectionsAndTables) {
  EXPECT_EQ(PopupSections({"a", "b", "", "c", "", "d"}), (std::vector<int16_t>{1, 1, 2, 2, 3, 3}));
  EXPECT_EQ(ETCBCOtherPhraseCodes().size(), 25u);
  EXPECT_EQ(ETCBCOtherPhrasePosition(30), 25);
  EXPECT_EQ(ETCBCOtherPhrasePosition(17), 14);
  EXPECT_EQ(ETCBCOtherPhrasePosition(16), 0);
  EXPECT_EQ(AFConstituentForCode(5).gramGroup, 8);
  EXPECT_EQ(AFConstituentForCode(10).afKind, 0);
  EXPECT_EQ(ClauseFromElement(0, 503, false).type, 4);
  EXPECT_EQ(ClauseFromElement(0, 507, false).type, 5);
  EXPECT_EQ(ClauseFromElement(3, 512, false).relation, 3);
  EXPECT_EQ(ClauseFromElement(3, 540, false).relation, 8);
}

}  // namespace

namespace {

TEST_F(SyntaxDialogTest, PaletteEntriesMakeTheItemsOfTheWindowsDatabase) {
  struct Case {
    int16_t database, itemNumber, kind;
    const char* className;
  };
  const Case cases[] = {
      {0, 2, 502, "TSyntaxClause"},  {0, 13, 513, "TSyntaxGram"},   {3, 1, 501, "TSyntaxClause"},
      {3, 5, 536, "TSyntaxGram"},    {3, 30, 540, "TSyntaxGram"},   {4, 10, 503, "TAFSyntax"},
      {4, 2, 511, "TAFSyntaxGram"},  {4, 9, 517, "TAFSyntaxGram"},  {4, 12, 519, "TAFSyntaxGram"},
      {4, 14, 506, "TAFSyntaxGram"}, {4, 15, 510, "TAFSyntaxGram"}, {4, 7, 515, "TAFSyntaxGram"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.database << "/" << c.itemNumber);
    TTestGramDoc* doc = NewDoc(kGramHebrew, c.database);
    ASSERT_NE(gGramDocHooks.newSyntax, nullptr);
    TGramObject* item = gGramDocHooks.newSyntax(doc, nullptr, nullptr, c.itemNumber, 2, 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->fKind, c.kind);
    EXPECT_EQ(item->ClassName(), c.className);
    if (item->PlacesItself()) {
      EXPECT_EQ(At(doc, 2), item) << "a clause opens its column";
    } else {
      Column(doc, 2)->InsertItem(item, nullptr, 2, 1);
    }
    EXPECT_GT(doc->fContentChanges, 0);
  }
  EXPECT_EQ(NewPaletteSyntaxItem(NewDoc(kGramHebrew, 1), nullptr, nullptr, 1, 1, 1), nullptr);
}

}  // namespace
