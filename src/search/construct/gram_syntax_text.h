#pragma once
// Titles and search terms of syntax items, and the tables that decide which
// class a syntax kind makes in each database. Portable and free of the item
// classes: the items hand their fields in and store what comes back. Titles
// come back as MacRoman (the items convert them for display); terms are 8-bit.

#include <cstdint>
#include <string>

#include "search/construct/gram_syntax_records.h"

// Syntax database kinds of a construct window.
inline constexpr int16_t kTellwickSyntax = 0;
inline constexpr int16_t kETCBCSyntax = 3;
inline constexpr int16_t kAFSyntax = 4;

inline constexpr int16_t kSyntaxFamily = 500;
inline constexpr int16_t kTellwickRangeCode = 16;
inline constexpr int16_t kETCBCRangeCode = 41;
inline constexpr int16_t kCountedElementCode = 13;
inline constexpr int16_t kAFTextElementKind = 506;
inline constexpr uint8_t kMacNonBreakingSpace = 0xCA;
inline constexpr uint8_t kMacInfinity = 0xB0;
inline constexpr uint8_t kMacBullet = 0xA5;

// String lists the syntax items read.
inline constexpr int16_t kSyntaxNameList = 5507;
inline constexpr int16_t kSyntaxSuffixList = 5508;
inline constexpr int16_t kETCBCClauseList = 5600;
inline constexpr int16_t kETCBCTermList = 5601;
inline constexpr int16_t kETCBCUnitList = 5602;
inline constexpr int16_t kETCBCRelationList = 5603;
inline constexpr int16_t kETCBCTypeList = 5604;
inline constexpr int16_t kETCBCPhraseList = 5605;
inline constexpr int16_t kETCBCSubphraseList = 5606;
inline constexpr int16_t kAFKindList = 3003;
inline constexpr int16_t kAFElementList = 3500;

// What a syntax kind makes in a database.
enum class ESyntaxClass { kNone, kElement, kAFElement, kClause, kAFClause };
struct TSyntaxKindMapping {
  ESyntaxClass itemClass = ESyntaxClass::kNone;
  int16_t clauseKind = 0;  // clause kind, or AF kind of an AF clause
};
TSyntaxKindMapping MapSyntaxKind(int16_t databaseKind, int16_t kind);
// Whether kind is a syntax container in a window of that database kind.
bool IsSyntaxContainerKind(int16_t databaseKind, int16_t kind);
// Whether a family-500 variant places a clause (the palette numbering).
bool IsClausePlacementVariant(int16_t databaseKind, int16_t variant);
int16_t RangeElementCode(int16_t databaseKind);
// The construct file version an element needs.
int16_t SyntaxElementRequiredVersion(int16_t kind);

// Entry n of list as MacRoman; entry 0 is empty.
std::string SyntaxListText(int16_t list, int16_t entry);
std::string UpperMac(std::string text);
std::string WithoutAccents(std::string text);
std::string TwoDigits(int32_t value);

struct TSyntaxClauseFields {
  int16_t clauseKind = 1;
  int16_t function = 0;
  int16_t segments = 0;
  int16_t status = 0;
  int16_t type = 0;
  int16_t relation = 0;
  int16_t speech = 0;
  int16_t typeGroup = 0;
  int16_t defaultDepth = 0;
  bool limitDepth = false;
  bool antecedent = false;
  TDepthBytes depths{};
};

struct TAFSyntaxFields {
  int16_t afKind = 1;
  int16_t category = 0;
  int16_t licensing = 0;
  int16_t licensingType = 0;
  int16_t form = 0;
  int16_t gramGroup = 0;
  int16_t semRoleGroup = 0;
  int16_t semRole = 0;
  int16_t phraseLabel = 0;
  int16_t prepBody = 0;
  int16_t phraseSemantic = 0;
  int16_t defaultDepth = 0;
  bool limitDepth = false;
  TDepthBytes depths{};
};

struct TAFTextFields {
  int16_t genreGroup = 0;
  int16_t genre = 0;
  int16_t speech = 0;
  int16_t source = 0;
  int16_t subsource = 0;
};

// Element titles; the database kind is the window's current one.
std::string SyntaxElementTitle(int16_t databaseKind, int16_t code, int16_t variant);
// The bracket term of an element that is not a range element.
std::string SyntaxElementTerm(int16_t databaseKind, int16_t code, int16_t variant, const std::string& title);
std::u16string AFElementTitle(int16_t code);
std::string AFElementTerm(int16_t code);
std::string AFTextElementTitle(const TAFTextFields& fields);
std::string AFTextElementTerm(const TAFTextFields& fields);
// 46 plus 14 for every blank of the title (non-breaking spaces do not count).
int16_t AFTextElementHeight(const std::string& title);

// Clause titles and terms; the database kind is the one the clause was made in.
std::string SyntaxClauseTitle(int16_t databaseKind, const TSyntaxClauseFields& fields);
std::string SyntaxClauseTerm(int16_t databaseKind, const TSyntaxClauseFields& fields);
std::string AFSyntaxTitle(const TAFSyntaxFields& fields);
std::string AFSyntaxTerm(const TAFSyntaxFields& fields);
// "_" and the first digit of each of the 16 depths.
std::string DepthDigits(const TDepthBytes& depths);
// The default depth of a new clause from the setting "phrasedefaultdepth".
int16_t DefaultDepthFromSetting(int32_t setting);
