#pragma once
// The syntax items of a construct: elements that stand in a column like any
// other item, and clauses, boxes that span columns of their container and hold
// columns and a connector row of their own. Three syntax databases are
// served: Tellwick (0) and ETCBC (3) with TSyntaxGram and TSyntaxClause, and
// AF (4) with TAFSyntaxGram and TAFSyntax.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "search/construct/gram_object.h"
#include "search/construct/gram_syntax_text.h"

class TColumnList;
class TElements;
class TSyntaxDepth;

// Alerts of list 7004 the placement check gives.
inline constexpr int16_t kColumnHasItemsAlert = 1;
inline constexpr int16_t kClauseInGroupAlert = 3;
inline constexpr int16_t kColumnHoldsClauseAlert = 8;

inline constexpr int16_t kNewClauseColumns = 2;
inline constexpr int16_t kNewClauseAreaHeight = 100;
inline constexpr int16_t kClauseHeadHeight = 30;
// Wider clauses would overflow the frame's 16-bit coordinates.
inline constexpr int16_t kMaxClauseColumns = 256;


class TSyntaxGram : public TGramObject {
 public:
  TSyntaxGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t column, int16_t row,
              bool loading);
  std::string ClassName() const override { return "TSyntaxGram"; }

  void SetDefaultTitle() override;
  void GetTextArea(Rect& r) override;
  void Edit(bool newItem) override;
  void GetFrame(Rect& r) override;
  void AppendSearchText(std::string& term, int16_t& textOffset, bool join, bool plus, bool unicodeModule,
                        bool& flag1, bool& flag2, bool& error) override;
  void WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) override;
  void ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) override;
  void CopyItemData(TGramObject* other) override;
  int16_t GetRequiredVersion() override { return SyntaxElementRequiredVersion(fKind); }

  // The range element of the window's current database (it has a text field).
  bool IsRangeElement() const;
  // The range dialog in its text mode, on the element's text.
  void OpenRangeDialog(bool newItem);
  // The element's kind and code change together (the ETCBC dialogs).
  void SetElementKind(int16_t kind);

  int16_t fElementCode = 0;
  int16_t fVariant = 0;
  // Only while the constructor runs: where the new element is being placed.
  int16_t fPlacingColumn = 0;
  TGramObject* fPlacingContainer = nullptr;
};

class TAFSyntaxGram : public TGramObject {
 public:
  TAFSyntaxGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t column, int16_t row,
                bool loading);
  std::string ClassName() const override { return "TAFSyntaxGram"; }

  void SetDefaultTitle() override;
  void Edit(bool newItem) override;
  void Draw(TRender* render, int16_t columnTop, const Rect* area, bool highlight) override;
  void GetFrame(Rect& r) override;
  void AppendSearchText(std::string& term, int16_t& textOffset, bool join, bool plus, bool unicodeModule,
                        bool& flag1, bool& flag2, bool& error) override;
  void WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) override;
  void ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) override;
  void CopyItemData(TGramObject* other) override;

  TAFTextFields TextFields() const;
  // The text element's height follows its title; the items below it move.
  void RefitTextElementHeight();

  int16_t fElementCode = 0;
  int16_t fGenreGroup = 0;
  int16_t fGenre = 0;
  int16_t fSpeech = 0;
  int16_t fSource = 0;
  int16_t fSubsource = 0;
  bool fIsTextElement = false;
};

// The clause box: its own columns and connector row, a depth per column.
class TProtoSyntaxClause : public TGramObject {
 public:
  ~TProtoSyntaxClause() override;
  std::string ClassName() const override { return "TProtoSyntaxClause"; }

  bool IsSelected() override;
  void CollectSelected(std::vector<TGramObject*>& list) override;
  void MoveBy(int16_t& dh, int16_t& dv, bool shift, bool snap, bool redraw) override;
  void FitTextHeight(int16_t& change) override { change = 0; }
  void Invalidate() override;
  void GetTextArea(Rect& r) override;
  void Draw(TRender* render, int16_t columnTop, const Rect* area, bool highlight) override;
  void GetFrame(Rect& r) override;
  void ClearVisited() override;
  bool HitTestText(Rect& r, TGramObject*& item, Point p) override;
  bool HitTest(Rect& r, TGramObject*& item, Point p) override;
  bool HitTestHandle(TGramObject*& item, Point p) override;
  void SelectInRect(const Rect& r) override;
  void Deselect(bool members) override;
  void DeleteIfSelected(TColumnList* list, int16_t row, int16_t column, TGramObject* target) override;
  void SetTypedLevel(int16_t value) override;
  void AddToDragOutline(TRegion* region, TPath* path, bool all) override;
  void Duplicate(TColumnList* list, TGramObject* container, TGramObject* group, TDupContext& context) override;
  void FindSelectedNotVisited(TGramObject*& item, TGramObject*& owner, int16_t& column, int16_t& row) override;
  // The highest its members need: a range element inside a clause still
  // decides the construct file's version.
  int16_t GetRequiredVersion() override;

  TElements* GetClauseElements() override { return fElements.get(); }
  TColumnList* GetClauseConnectors() override { return fConnectors.get(); }
  int16_t GetClauseColumnCount() override { return fColumnCount; }
  int16_t GetClauseAreaHeight() override { return fAreaHeight; }
  void GetClauseExtent(int16_t& left, int16_t& right) override;
  void SetColumnDepth(int16_t column, int16_t depth) override;
  int16_t GetColumnDepth(int16_t column) override;
  void SetDefaultDepth(int16_t depth) override { fDefaultDepth = depth; }
  int16_t GetDefaultDepth() override { return fDefaultDepth; }
  bool PlacesItself() override { return true; }

  // The frame's width follows the column count (to the left in Hebrew windows).
  void RefitWidth();
  TDepthBytes Depths() const;
  void SetDepths(const TDepthBytes& depths);
  // Reads the clause's columns and connector row after its record.
  void ReadMembers(int16_t columns, TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error);
  void WriteMembers(TByteBuffer* buffer, bool swap, int32_t& pos);
  // How many clauses hold this one.
  int NestingDepth();

  int16_t fColumnCount = kNewClauseColumns;
  int16_t fAreaHeight = kNewClauseAreaHeight;
  int16_t fDefaultDepth = 2;
  std::unique_ptr<TElements> fElements;
  std::unique_ptr<TColumnList> fConnectors;
  std::unique_ptr<TSyntaxDepth> fColumnDepths;
  bool fLimitDepth = false;
  bool fAntecedent = true;

 protected:
  // Steps before the base item is finished: lists, geometry, depths.
  TProtoSyntaxClause(TGramDoc* doc, TElements* containerElements, int16_t kind, int16_t column);
  // Finishes the item (a new clause opens its dialog) and places it at row 1
  // of the column list. Called last by the concrete constructors.
  void FinishClause(TColumnList* list, int16_t column, bool loading);

  // Where the clause is being placed; only while its constructor runs.
  TGramObject* fContainer = nullptr;
};

class TSyntaxClause : public TProtoSyntaxClause {
 public:
  TSyntaxClause(TGramDoc* doc, TElements* containerElements, int16_t kind, int16_t column, int16_t clauseKind,
                TColumnList* list, bool loading);
  std::string ClassName() const override { return "TSyntaxClause"; }

  void SetDefaultTitle() override;
  void Edit(bool newItem) override;
  void AppendSearchText(std::string& term, int16_t& textOffset, bool join, bool plus, bool unicodeModule,
                        bool& flag1, bool& flag2, bool& error) override;
  void WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) override;
  void ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) override;
  void CopyItemData(TGramObject* other) override;

  TSyntaxClauseFields Fields() const;

  int16_t fClauseKind = 1;
  int16_t fFunction = 0;
  int16_t fSegments = 0;
  int16_t fStatus = 0;
  int16_t fType = 0;
  int16_t fRelation = 0;
  int16_t fSpeech = 0;
  int16_t fTypeGroup = 0;
};

class TAFSyntax : public TProtoSyntaxClause {
 public:
  TAFSyntax(TGramDoc* doc, TElements* containerElements, int16_t kind, int16_t column, int16_t afKind,
            int16_t category, TColumnList* list, bool loading);
  std::string ClassName() const override { return "TAFSyntax"; }

  void SetDefaultTitle() override;
  void Edit(bool newItem) override;
  void AppendSearchText(std::string& term, int16_t& textOffset, bool join, bool plus, bool unicodeModule,
                        bool& flag1, bool& flag2, bool& error) override;
  void WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) override;
  void ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) override;
  void CopyItemData(TGramObject* other) override;

  TAFSyntaxFields Fields() const;

  int16_t fAFKind = 1;
  int16_t fCategory = 0;
  int16_t fLicensing = 0;
  int16_t fLicensingType = 0;
  int16_t fForm = 0;
  int16_t fGramGroup = 0;
  int16_t fSemRoleGroup = 0;
  int16_t fSemRole = 0;
  int16_t fPhraseLabel = 0;
  int16_t fPrepBody = 0;
  int16_t fPhraseSemantic = 0;
};

// Whether an item of the family code and variant may go into the column of
// the container (the window's columns without one); with alert, a refusal is
// shown as (7004, error).
bool CanPlaceItem(TGramDoc* doc, int16_t familyCode, int16_t variant, bool alert, int16_t column,
                  TGramObject* container, TGramObject* group);
// After clause grew by dh at its column: moves every later column, inside it
// and in every container around it, and widens the clauses around it.
void ShiftColumnsAfter(TGramDoc* doc, int16_t dh, TGramObject* clause, int16_t column);
// Re-places every connector of the clause's connector row (the window's
// without one), and of every clause inside it.
void RefreshConnectors(TGramDoc* doc, TGramObject* clause);
// The clause's horizontal extent on screen.
void GetClauseExtent(TGramObject* clause, int16_t& left, int16_t& right);
// Depths of columns that are missing or empty go back to the default depth.
void FillEmptyColumnDepths(TProtoSyntaxClause* clause);

// Makes the syntax item of kind in the window's database (nil when that
// database has no class for it). A clause places itself in list at column.
TGramObject* NewSyntaxItem(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t column,
                           int16_t row, TColumnList* list, bool loading);
// The palette's syntax entry itemNumber dropped at (column, row): a new item
// whose dialog opens at once; a clause places itself, other items are the
// caller's to insert.
TGramObject* NewPaletteSyntaxItem(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t itemNumber,
                                  int16_t column, int16_t row);
// Fills the syntax slots of the item makers and the clause hooks.
void InstallSyntaxItems();
