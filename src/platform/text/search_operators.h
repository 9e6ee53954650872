#pragma once
// The operator scanner of search entries: one bracketed word ("<AND>",
// "[RANGE]", a syntax tag with a depth suffix) becomes an operator record whose
// 64-bit code says what the word is (0: not recognised). The words come from
// string lists, so they are localised; only the numbering is fixed.
//
// Also the small types that share the unit: the syntax-depth array, the
// operator record array and the column-type array of list columns.

#include <cstdint>
#include <string>

#include "foundation/proto_array.h"
#include "foundation/typed_arrays.h"

class TCharArray;
class TStrArray;

// String lists of the scanner's vocabularies.
inline constexpr int16_t kOperatorNamesList = 10800;      // 1-23 operators and commands
inline constexpr int16_t kSyntaxTagsList = 5507;          // kind 0: 1-2 prefixes, 3-16 names
inline constexpr int16_t kSyntax3PrefixesList = 5602;     // kind 3: 1-4 prefixes
inline constexpr int16_t kSyntax3TagsList = 5605;         // kind 3: 1-30 names, 31 whole tag
inline constexpr int16_t kSyntax4TagsList = 3500;         // kind 4: names up to the first gap

inline constexpr int32_t kOperatorNameCount = 23;
// Entries 1-7 are operators ("<...>"), 8-23 commands ("[...]").
inline constexpr int32_t kLastOperatorName = 7;
// The code of a word that names an installed text module.
inline constexpr int64_t kTextModuleOperatorCode = 18;
// Subtracted from every code of syntax kind 4.
inline constexpr int64_t kSyntax4CodeBase = 100000000000000LL;

inline constexpr int32_t kSyntaxDepthLevels = 16;

// One signed 16-bit depth per syntax level, always 16 of them.
class TSyntaxDepth : public TIntArray {
 public:
  explicit TSyntaxDepth(int16_t fill = 0);
  // Clears the array and appends the value 16 times.
  void Reset(int16_t value);
};

class TOperatorRec : public TObj {
 public:
  TOperatorRec();
  ~TOperatorRec() override;

  // Code 0 and 16 zero depths.
  void Clear();
  // The other's code and depths; the depth array stays this record's own.
  void Assign(const TOperatorRec& other);
  std::string ClassName() const override { return "TOperatorRec"; }

  int64_t fCode = 0;
  TSyntaxDepth* fDepth = nullptr;  // owned
};

// Operator records; the holder frees them before the array.
class TOperatorRecArray : public TObjectArray {
 public:
  using TObjectArray::TObjectArray;
  TOperatorRec* Get(int32_t index) const { return static_cast<TOperatorRec*>(TObjectArray::Get(index)); }
};

enum EColumnType : int32_t {
  kUnknownType = 0,
  kStrColumn = 1,
  kCheckboxColumn = 2,
  kMixedCheckboxColumn = 3,
  kIsActiveColumn = 4,
  kDateColumn = 5,
  kUStrColumn = 6,
  kUFileNameStringColumn = 7,
};

// One column type per list column; reading outside 1..count gives kUnknownType.
class TColumnTypeArray : public TTypedArray<EColumnType> {
 public:
  TColumnTypeArray() : TTypedArray<EColumnType>(10) {}
};

// The 23 operator and command names with their brackets ("<AND>", "[RANGE]");
// empty for a "-" entry. Made and filled by the program's start-up (nil until
// then).
extern TStrArray* gOperatorNames;
// Fills the names from list 10800 (entry n wrapped in "<" ">" for n up to 7,
// else in "[" "]"; "-" stays empty). Creates the array when nil.
void LoadOperatorNames();
// Frees the names (shut-down, tests).
void FreeOperatorNames();

// The installed-text-module test of the scanner (exact name). The library
// layer installs it; without it no word names a text module.
using TInstalledTextModuleTest = bool (*)(const std::string& name);
extern TInstalledTextModuleTest gIsInstalledTextModuleHook;

// Removes one leading "<" or "[", then one trailing ">" or "]", then the
// blanks at both ends.
void CleanOperatorText(std::string& text);

// A new record (the caller frees it) for the cleaned word. syntaxKind 0, 3
// and 4 match syntax tags; any other kind operators and commands. Only kind 3
// reads on in source (the whole entry) from position up to the next "]" and
// leaves position there. skip matters only to kind 4, which yields 0 unless it
// is 0.
TOperatorRec* ScanOperator(const std::string& text, int16_t syntaxKind, int16_t skip,
                           const TCharArray* source, int16_t& position);

// Entry 22 of gOperatorNames without its brackets.
void GetOperatorName22(std::string& text);
