// Syntax item records, titles, terms and the kind tables of the three syntax
// databases.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/byte_buffer.h"
#include "search/construct/gram_syntax_records.h"
#include "search/construct/gram_syntax_text.h"
#include "support/string_list_fakes.h"

namespace {

std::vector<uint8_t> Write(const TRecord& record, bool swap, int32_t size) {
  TByteBuffer buffer;
  buffer.SetSize(size);
  int32_t pos = 0;
  record.WriteToBuffer(&buffer, pos, swap);
  EXPECT_EQ(pos, size);
  const auto* data = static_cast<const uint8_t*>(buffer.GetData());
  return std::vector<uint8_t>(data, data + size);
}

// Big-endian golden bytes when swap, little-endian otherwise.
void Put16(std::vector<uint8_t>& bytes, size_t at, int16_t value, bool big) {
  const auto u = static_cast<uint16_t>(value);
  bytes[at + (big ? 0 : 1)] = static_cast<uint8_t>(u >> 8);
  bytes[at + (big ? 1 : 0)] = static_cast<uint8_t>(u & 0xFF);
}

TEST(SyntaxRecordTest, ElementRecordsMatchTheirGoldenBytesInBothOrders) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    TSyntaxItemRec element;
    element.fVariant = 3;
    std::vector<uint8_t> want(kSyntaxItemRecSize, 0);
    Put16(want, 0, 3, big);
    EXPECT_EQ(Write(element, big, kSyntaxItemRecSize), want);

    TAFSyntaxItemRec af;
    af.fGenreGroup = 1;
    af.fGenre = 2;
    af.fSpeech = 3;
    af.fSource = 4;
    af.fSubsource = 5;
    af.fElementCode = 0x0106;
    af.fIsTextElement = true;
    want.assign(kAFSyntaxItemRecSize, 0);
    for (int i = 0; i < 5; ++i) Put16(want, 2 * i, static_cast<int16_t>(i + 1), big);
    Put16(want, 10, 0x0106, big);
    want[12] = 1;
    EXPECT_EQ(Write(af, big, kAFSyntaxItemRecSize), want);
  }
}

TEST(SyntaxRecordTest, ClauseRecordsKeepTheirOwnFieldOrders) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    TSyntaxClauseRec clause;
    clause.fAreaHeight = 100;
    clause.fColumnCount = 3;
    clause.fElementColumns = 2;
    clause.fStatus = 4;
    clause.fFunction = 5;
    clause.fIsSubphrase = true;
    clause.fSpeech = 6;
    clause.fType = 7;
    clause.fLimitDepth = true;
    clause.fDefaultDepth = 2;
    clause.fSegments = 8;
    clause.fRelation = 9;
    clause.fTypeGroup = 10;
    clause.fAntecedent = true;
    for (int i = 0; i < kClauseDepthCount; ++i) clause.fDepths[i] = static_cast<int16_t>(i % 10);
    std::vector<uint8_t> want(kSyntaxClauseRecSize, 0);
    Put16(want, 0, 100, big);
    Put16(want, 2, 3, big);
    Put16(want, 4, 2, big);
    Put16(want, 6, 4, big);
    Put16(want, 8, 5, big);
    want[11] = 1;
    Put16(want, 12, 6, big);
    Put16(want, 14, 7, big);
    want[17] = 1;
    Put16(want, 18, 2, big);
    Put16(want, 20, 8, big);
    Put16(want, 22, 9, big);
    Put16(want, 24, 10, big);
    want[27] = 1;
    for (int i = 0; i < kClauseDepthCount; ++i) want[28 + i] = static_cast<uint8_t>(i % 10);
    EXPECT_EQ(Write(clause, big, kSyntaxClauseRecSize), want);

    TAFSyntaxRec af;
    int16_t* fields[] = {&af.fColumnCount, &af.fAreaHeight, &af.fDefaultDepth, &af.fElementColumns,
                         &af.fAFKind,      &af.fCategory,   &af.fLicensing,    &af.fLicensingType,
                         &af.fForm,        &af.fSemRoleGroup, &af.fGramGroup,  &af.fSemRole,
                         &af.fPhraseLabel, &af.fPrepBody,   &af.fPhraseSemantic};
    for (int i = 0; i < 15; ++i) *fields[i] = static_cast<int16_t>(0x100 + i);
    af.fLimitDepth = true;
    af.fDepths.fill(9);
    want.assign(kAFSyntaxRecSize, 0);
    for (int i = 0; i < 15; ++i) Put16(want, 2 * i, static_cast<int16_t>(0x100 + i), big);
    want[30] = 1;
    for (int i = 0; i < kClauseDepthCount; ++i) want[31 + i] = 9;
    EXPECT_EQ(Write(af, big, kAFSyntaxRecSize), want);
  }
}

TEST(SyntaxRecordTest, ShortOrDamagedRecordsKeepWhatTheyCouldNotRead) {
  // A depth byte above 127 leaves its entry alone.
  std::vector<uint8_t> bytes(kSyntaxClauseRecSize, 0);
  bytes[1] = 80;  // area height, little-endian
  bytes[28] = 200;
  bytes[29] = 5;
  TByteBuffer buffer;
  buffer.SetSize(static_cast<int32_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(buffer.GetData()));
  TSyntaxClauseRec clause;
  clause.fDepths.fill(2);
  int32_t pos = 0;
  clause.ReadFromBuffer(&buffer, pos, true);
  EXPECT_EQ(pos, kSyntaxClauseRecSize);
  EXPECT_EQ(clause.fAreaHeight, 80);
  EXPECT_EQ(clause.fDepths[0], 2);
  EXPECT_EQ(clause.fDepths[1], 5);

  // Cut after 20 bytes: the fields beyond keep their values, the position
  // still moves past the whole record.
  TByteBuffer shortBuffer;
  shortBuffer.SetSize(20);
  std::fill_n(static_cast<uint8_t*>(shortBuffer.GetData()), 20, 0);
  TAFSyntaxRec af;
  af.fAFKind = 4;
  af.fLimitDepth = true;
  af.fDepths.fill(7);
  pos = 0;
  af.ReadFromBuffer(&shortBuffer, pos, false);
  EXPECT_EQ(pos, kAFSyntaxRecSize);
  EXPECT_EQ(af.fAFKind, 0) << "read in full";
  EXPECT_EQ(af.fSemRole, 0);
  EXPECT_TRUE(af.fLimitDepth);
  EXPECT_EQ(af.fDepths[15], 7);
}

TEST(SyntaxKindTest, EachDatabaseMakesItsOwnClassesForAKind) {
  struct Case {
    int16_t database;
    int16_t kind;
    ESyntaxClass want;
    int16_t clauseKind;
  };
  const Case cases[] = {
      {0, 501, ESyntaxClass::kClause, 1},   {0, 502, ESyntaxClass::kClause, 2},
      {0, 503, ESyntaxClass::kElement, 0},  {0, 516, ESyntaxClass::kElement, 0},
      {3, 501, ESyntaxClass::kClause, 4},   {3, 502, ESyntaxClass::kClause, 1},
      {3, 503, ESyntaxClass::kClause, 2},   {3, 504, ESyntaxClass::kClause, 3},
      {3, 505, ESyntaxClass::kElement, 0},  {3, 541, ESyntaxClass::kElement, 0},
      {4, 501, ESyntaxClass::kAFClause, 1}, {4, 505, ESyntaxClass::kAFClause, 5},
      {4, 506, ESyntaxClass::kAFElement, 0}, {4, 507, ESyntaxClass::kNone, 0},
      {4, 510, ESyntaxClass::kNone, 0},     {4, 511, ESyntaxClass::kAFElement, 0},
      {1, 501, ESyntaxClass::kNone, 0},     {0, 500, ESyntaxClass::kNone, 0},
      {0, 401, ESyntaxClass::kNone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "database " << c.database << " kind " << c.kind);
    const TSyntaxKindMapping got = MapSyntaxKind(c.database, c.kind);
    EXPECT_EQ(got.itemClass, c.want);
    EXPECT_EQ(got.clauseKind, c.clauseKind);
  }
  EXPECT_TRUE(IsSyntaxContainerKind(3, 504));
  EXPECT_FALSE(IsSyntaxContainerKind(0, 503));
  EXPECT_TRUE(IsSyntaxContainerKind(4, 505));
  EXPECT_FALSE(IsSyntaxContainerKind(-1, 501));
  EXPECT_TRUE(IsClausePlacementVariant(4, 13));
  EXPECT_FALSE(IsClausePlacementVariant(4, 2));
  EXPECT_TRUE(IsClausePlacementVariant(7, 9)) << "an unknown database counts every variant";
  EXPECT_EQ(SyntaxElementRequiredVersion(516), 1);
  EXPECT_EQ(SyntaxElementRequiredVersion(541), 1);
  EXPECT_EQ(SyntaxElementRequiredVersion(515), 0);
  EXPECT_EQ(DefaultDepthFromSetting(3), 2);
  EXPECT_EQ(DefaultDepthFromSetting(0), 2);
  EXPECT_EQ(DefaultDepthFromSetting(1), 0);
}

class SyntaxTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = gLocalizableStrResource;
    gLocalizableStrResource = &fLists;
    auto& t = fLists.fTexts;
    t[{5507, 1}] = "clause";
    t[{5507, 2}] = "phrase";
    t[{5507, 5}] = "predicate";
    t[{5507, 8}] = "adjunct";
    t[{5507, 12}] = "vocative";
    t[{5507, 13}] = "verb";
    t[{5508, 1}] = "any";
    t[{5508, 3}] = "dependent";
    t[{5508, 7}] = "complement";
    t[{5508, 5}] = "no speech";
    t[{5508, 13}] = " (1)";
    t[{5508, 14}] = " (+)";
    t[{5508, 4}] = "in speech";
    t[{5600, 2}] = "main";
    t[{5600, 4}] = "ax";
    t[{5600, 6}] = "by";
    t[{5601, 1}] = "s\xC3\xA9ntence";  // e acute
    t[{5601, 2}] = "clause";
    t[{5601, 3}] = "phrase";
    t[{5601, 4}] = "subphrase";
    t[{5602, 1}] = "sentence";
    t[{5602, 3}] = "phr\xC3\xA0se";
    t[{5602, 4}] = "subphrase";
    t[{5603, 3}] = "adjunct rel";
    t[{5604, 7}] = "nominal";
    t[{5605, 5}] = "Subject";
    t[{5605, 20}] = "Predicate";
    t[{5606, 2}] = "regens";
    t[{5606, 6}] = "parallel";
    t[{5606, 7}] = "apposition";
    t[{5606, 9}] = "rectum";
    t[{3003, 5}] = "phr\xC3\xA0se";
    t[{3101, 3}] = "noun";
    t[{3031, 2}] = "licensed";
    t[{3141, 3}] = "third";
    t[{3161, 2}] = "poetic verse";
    t[{3181, 1}] = "direct speech";
    t[{3150, 3}] = "Yahwist";
    t[{3201, 4}] = "early part";
  }
  void TearDown() override { gLocalizableStrResource = fSaved; }

  TMapStrResource fLists;
  TProtoStrResource* fSaved = nullptr;
};

TEST_F(SyntaxTextTest, ElementTitlesAndTerms) {
  EXPECT_EQ(SyntaxElementTitle(0, 5, 0), "PREDICATE");
  EXPECT_EQ(SyntaxElementTitle(0, 5, 2), "PREDICATE (1)");
  EXPECT_EQ(SyntaxElementTitle(0, 5, 3), "PREDICATE (+)");
  EXPECT_EQ(SyntaxElementTitle(3, 15, 3), "SUBJECT") << "the ETCBC names ignore the variant";
  // The counted element names its count but searches by the plain name.
  const std::string counted = SyntaxElementTitle(0, 13, 3);
  EXPECT_EQ(counted, "3 VERBs");
  EXPECT_EQ(SyntaxElementTerm(0, 13, 3, counted), "[VERB (+)]");
  EXPECT_EQ(SyntaxElementTerm(3, 13, 3, "X"), "[X]");
  EXPECT_EQ(SyntaxElementTerm(0, 5, 2, "PREDICATE (1)"), "[PREDICATE (1)]");
  EXPECT_EQ(AFElementTerm(4), "[74]");
}

TEST_F(SyntaxTextTest, ClauseTitlesFollowTheirDatabase) {
  TSyntaxClauseFields phrase;
  phrase.clauseKind = 2;
  phrase.function = 7;
  phrase.segments = 1;
  EXPECT_EQ(SyntaxClauseTitle(0, phrase), "(adjunct phrase)");
  phrase.function = 9;
  phrase.segments = 3;
  EXPECT_EQ(SyntaxClauseTitle(0, phrase), "\xA5 vocative phrase");

  TSyntaxClauseFields clause;
  clause.status = 3;
  clause.type = 2;
  clause.speech = 3;
  EXPECT_EQ(SyntaxClauseTitle(0, clause), "complement dependent no speech");

  TSyntaxClauseFields etcbc;  // clause kind 1
  etcbc.status = 1;
  etcbc.type = 7;
  etcbc.relation = 3;
  etcbc.typeGroup = 3;
  etcbc.speech = 1;
  EXPECT_EQ(SyntaxClauseTitle(3, etcbc), "nominal adjunct rel axby in speech main");
  etcbc = {};
  EXPECT_EQ(SyntaxClauseTitle(3, etcbc), "clause") << "blanks trimmed";

  TSyntaxClauseFields etcbcPhrase;
  etcbcPhrase.clauseKind = 2;
  EXPECT_EQ(SyntaxClauseTitle(3, etcbcPhrase), " PHRASE") << "code 0 has no name, so the title opens with a blank";
  etcbcPhrase.function = 5;
  EXPECT_EQ(SyntaxClauseTitle(3, etcbcPhrase), "Subject PHRASE");

  TSyntaxClauseFields sub;
  sub.clauseKind = 3;
  sub.status = 6;
  sub.type = 1;
  EXPECT_EQ(SyntaxClauseTitle(3, sub), "parallel apposition subphrase");
  sub.type = 3;
  EXPECT_EQ(SyntaxClauseTitle(3, sub), "apposition subphrase");
  sub.status = 2;
  sub.type = 2;
  EXPECT_EQ(SyntaxClauseTitle(3, sub), "regens rectum subphrase");
  TSyntaxClauseFields sentence;
  sentence.clauseKind = 4;
  EXPECT_EQ(SyntaxClauseTitle(3, sentence), "SENTENCE");
}

TEST_F(SyntaxTextTest, ClauseTermsCarryDepthsAndFlags) {
  TSyntaxClauseFields f;
  f.defaultDepth = 2;
  f.depths.fill(2);
  f.antecedent = true;
  EXPECT_EQ(SyntaxClauseTerm(0, f), "[clause11212_2222222222222222]") << "raised to 1, antecedent flag 2";
  f.clauseKind = 2;
  f.segments = 2;
  f.function = 4;
  f.limitDepth = true;
  f.depths[0] = 9;
  EXPECT_EQ(SyntaxClauseTerm(0, f), "[phrase2423_9222222222222222]");

  struct Case {
    int16_t clauseKind;
    std::string want;
  };
  TSyntaxClauseFields e;
  e.status = 1;
  e.type = 7;
  e.relation = 12;
  e.typeGroup = 2;
  e.speech = 1;
  e.function = 5;
  e.defaultDepth = 3;
  e.limitDepth = true;
  e.depths.fill(3);
  const Case cases[] = {
      {1, "[CLAUSE207122131_3333333333333333]"},
      {2, "[PHRASE1531_3333333333333333]"},
      {3, "[SUBPHRASE2731_3333333333333333]"},
      {4, "[SENTENCE31_3333333333333333]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clauseKind);
    e.clauseKind = c.clauseKind;
    EXPECT_EQ(SyntaxClauseTerm(3, e), c.want);
  }
}

TEST_F(SyntaxTextTest, AFClauseTitlesAndTerms) {
  TAFSyntaxFields f;
  f.afKind = 5;
  f.defaultDepth = 2;
  f.depths.fill(2);
  EXPECT_EQ(AFSyntaxTerm(f), "[50000000000020_2222222222222222]");
  EXPECT_EQ(AFSyntaxTitle(f), "PHRASE");
  f.category = 3;
  f.licensing = 2;
  f.licensingType = 2;
  EXPECT_EQ(AFSyntaxTitle(f), "PHRASE noun licensed third");
  f.phraseLabel = 4;
  f.phraseSemantic = 11;
  EXPECT_EQ(AFSyntaxTerm(f), "[50304001102220_2222222222222222]");
  // Kinds 3 and 4 never carry a licensing type in the term.
  f.afKind = 4;
  f.gramGroup = 7;
  EXPECT_EQ(AFSyntaxTerm(f), "[40307000002020_2222222222222222]");
  f.licensing = 0;
  f.afKind = 2;
  EXPECT_EQ(AFSyntaxTerm(f), "[20300000000020_2222222222222222]");
}

TEST_F(SyntaxTextTest, AFTextElementTitleBindsItsPartsAndSetsTheHeight) {
  TAFTextFields f;
  EXPECT_EQ(AFTextElementTitle(f), "");
  EXPECT_EQ(AFTextElementHeight(""), 46);
  f.genreGroup = 2;
  f.speech = 1;
  const std::string title = AFTextElementTitle(f);
  EXPECT_EQ(title, "poetic\xCAverse direct\xCAspeech");
  EXPECT_EQ(AFTextElementHeight(title), 60) << "only the joining blank counts";
  // A source with a subsource ends in ":" and a non-breaking space, and the
  // subsource follows without a blank.
  f = {};
  f.source = 1;
  f.subsource = 4;
  EXPECT_EQ(AFTextElementTitle(f), "Yahwist:\xCA" "early\xCApart");
  EXPECT_EQ(AFTextElementTerm(f), "[600000104]");
  f = {3, 12, 1, 2, 0};
  EXPECT_EQ(AFTextElementTerm(f), "[631201200]");
}

}  // namespace
