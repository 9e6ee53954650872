#pragma once
// The search-entry parser: walks the entry byte by byte, hands terms to the
// term reader and bracketed items to the command reader, joins operands with
// the operators' functions (all of one precedence, grouping from the left)
// and runs a nested parser for each parenthesised group.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"

class TCharArray;
class TFunction;
class TOperatorRec;
class TParseBuild;
class TParseUnit;
class TProtoParseUnit;
class TProtoVersion;
class TSearchDocument;
struct TSearchRun;

inline constexpr int16_t kMaxOperators = 30;

class TGetParse : public TObj {
 public:
  TGetParse(TSearchDocument* doc, TSearchDocument* searchDoc, TProtoVersion* module, const TCharArray* entry,
            int16_t startPos, int16_t operatorCount, int16_t searchField, bool inQuotes, bool runFlag,
            TSearchRun& run);
  ~TGetParse() override;
  std::string ClassName() const override { return "TGetParse"; }

  // True when the entry is well-formed (the tree is in fRoot); false after an
  // error was put into the document's record. cancelled: the look-up ended
  // the search without a message.
  bool Parse(bool& cancelled);
  // The tree; the caller owns it from here.
  std::unique_ptr<TParseUnit> TakeRoot();

  TSearchDocument* fDoc = nullptr;
  TSearchDocument* fSearchDoc = nullptr;
  TProtoVersion* fModule = nullptr;
  const TCharArray* fEntry = nullptr;
  std::unique_ptr<TParseBuild> fBuild;
  int16_t fPos = 0;
  int16_t fLength = 0;
  int16_t fOperatorCount = 0;
  uint16_t fSearchField = 0;
  std::unique_ptr<TFunction> fPending;
  std::unique_ptr<TParseUnit> fRoot;
  std::unique_ptr<TParseUnit> fCurrent;
  bool fAtStart = true;
  bool fRunFlag = false;
  TSearchRun& fRun;
  // The entry was longer than the parser's positions can hold.
  bool fTooLong = false;

 private:
  uint8_t At(int32_t position) const;
  bool ReadOperator(TOperatorRec& command, bool& isOperator, bool& failed);
  bool AddOperator(int64_t code, int16_t opStart);
  bool ReadDistance(class TANDFunction& function, int16_t opStart);
  bool PushOperator();
  bool OpenGroup(bool& cancelled);
  bool ScanGroupIsTerm() const;
  bool ReadItem(TOperatorRec& command, bool& cancelled);
  bool ReadTerm(TOperatorRec& command, bool& cancelled);
  bool ReadRangeCommand();
  // The position command: the start or the end of the unit for a within operator.
  bool ReadContextCommand(int16_t start);
  // Another window's verses (command 10) in a search tab.
  bool ReadDocumentCommand(int64_t code);
  bool ReadConstructCommand();
  // The argument of a bracket command and the check of what follows it;
  // pos ends after the "]".
  bool ReadCommandArgument(int64_t code, int16_t& pos, int16_t& argStart, std::string& argument);
  // Another window's search as a unit (command 14).
  bool ReadWindowSearchCommand();
  // Entries of the data collection (command 19).
  bool ReadDataCommand();
  bool AddImplicitAnd();
  void EnsureUnit();
  bool CheckTerm();
  bool CheckTree(TProtoParseUnit* unit, bool allowContext);
  void SetTermRange(TProtoParseUnit* unit, int16_t start);
  // Shows the search document's error (or only beeps after the first one).
  void ShowSearchDocError(bool equalsFlag);
  void ParserError(int16_t index, int32_t start, int32_t end, const std::string& insert);
  std::string OperatorName(int64_t code) const;
};

// The name of a command or operator as shown in errors: "<AND>", "[RANGE]".
std::string CommandDisplayName(int64_t code);
