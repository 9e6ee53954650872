#pragma once
// The interlinear of a text pane: under each word of a tagged text stands a
// column with one item per row (the word, its dictionary form, a
// transliteration, the parsing, the lemma, a gloss, the words of other
// versions...). This file turns a pane's interlinear settings into rows,
// builds a unit's columns from the verse data, keeps the built infos of the
// pane text and answers the pane text's four interlinear actions. Fitting,
// spreading and drawing the columns is interlinear_layout.

#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"
#include "modules/interlinear/verse_word_info.h"
#include "panes/panetext/interlinear_layout.h"

class TColumnArray;
class TDictionary;
class TFile;
class TIInfoArray;
class TInterlinearColumn;
class TInterlinearInfo;
class TInterlinearSaveRec;
class TRender;
class TSyntaxArray;
struct TInterlinearLookup;
class TVersion;

inline constexpr int32_t kInterlinearRowSlots = 11;
inline constexpr int32_t kMaxListedInterlinearRows = 8;

// The four interlinear actions of a pane text.
enum : int16_t {
  kInterlinearDraw = 1,
  kInterlinearBuild = 2,
  kInterlinearRelayout = 3,
  kInterlinearDrop = 4,
};

// Row codes below 0; listed modules are 1..8.
enum : int32_t {
  kRowWordAsWritten = -1,
  kRowFirstTag = -2,
  kRowTagTransliterated = -3,
  kRowKeyWord = -4,
  kRowKeyWordTransliterated = -5,
  kRowParsing = -6,
  kRowLemma = -7,
  kRowGloss = -8,
  kRowSyntax = -9,
};

// What the row list depends on besides the settings.
struct TInterlinearRowContext {
  // A tagged source-language text whose name does not begin with "LXX".
  bool sourceLanguageTagged = false;
  bool secondTagStream = false;
  // Per listed module (1-based at index n - 1): the pane has it open in its
  // slot, or it names the combined Hebrew-Greek database.
  std::vector<bool> listedOpen;
  std::vector<bool> listedIsDatabase;
};

struct TInterlinearRows {
  int32_t count = 0;
  std::array<int32_t, kMaxInterlinearRows> codes{};
  bool needsTaggedData = false;
  bool textRow = false;  // the text row reserves a slot
};

void BuildInterlinearRows(const TInterlinearSaveRec& set, const TInterlinearRowContext& context,
                          TInterlinearRows& rows);
// The slot (1-based) that listed module n reads from.
int32_t InterlinearSlotOfListedRow(int32_t n, const TInterlinearRows& rows);
// A unit's label gets a column of row labels only when it is long enough.
bool WantsLabelColumn(int32_t refLength, int32_t labelOffset);
// The label of a row: a localised row name, or the listed module's name.
void InterlinearRowLabel(int32_t code, const std::string& moduleName, std::u16string& label);

// Stores an item as row `row` of a column (the items grow to it): one line,
// the 16-bit text when given, else the 8-bit one.
void SetColumnItem(TInterlinearColumn& column, int32_t row, int16_t script, int16_t sizeAdjust,
                   const std::string& text, const std::u16string* utext);

// The bytes [start - 1, stop - 1) of a verse (a word-map range, start >= 1);
// empty when the range does not lie in the verse.
std::string VerseBytesOfRange(const std::string& bytes, int32_t start, int32_t stop);

// The infos a pane text keeps: a new one fills the first hole, else goes at
// the end; the columns are copied.
TInterlinearInfo* StoreInterlinearInfo(TIInfoArray& infos, int32_t unit, int32_t verse, const TColumnArray& columns);
// The info of a unit (and verse, when verse is not 0).
TInterlinearInfo* FindInterlinearInfo(const TIInfoArray& infos, int32_t unit, int32_t verse);
// Frees the infos of units start..end (every one when start or end is below 1).
void DropInterlinearInfos(TIInfoArray& infos, int32_t start, int32_t end);
void MarkInterlinearInfosForLayout(TIInfoArray& infos);

// Where a unit stands in the pane text.
struct TInterlinearUnitPlace {
  int32_t numChars = 0;
  int32_t refLength = 0;
  int32_t labelOffset = 0;
  TInterlinearLocalText* text = nullptr;  // the unit's laid-out text (borrowed)
};

// What the interlinear asks of the pane text it serves.
class TInterlinearHost {
 public:
  virtual ~TInterlinearHost() = default;
  virtual TIInfoArray& InterlinearInfos() = 0;
  // The pane's module; nil when the pane has none.
  virtual TVersion* InterlinearModule() = 0;
  virtual const TInterlinearSaveRec* InterlinearSettings() = 0;
  // The module open in row slot 1..11; nil for an empty slot.
  virtual TVersion* InterlinearSlotModule(int32_t slot) = 0;
  // The unit's verse in the module's versification; false when it does not
  // convert or the pane's text lacks it.
  virtual bool UnitToVerse(int32_t unit, int32_t& verse) = 0;
  // False when no row of the pane text holds the unit.
  virtual bool UnitPlace(int32_t unit, TInterlinearUnitPlace& place) = 0;
  virtual void UnitRangeInView(bool rightToLeft, int32_t& first, int32_t& last) = 0;
  virtual void SelectionUnitRange(int32_t& first, int32_t& last) = 0;
  virtual int32_t UnitCount() = 0;
  virtual void GetTextBounds(BWRect& r) = 0;
  virtual std::string PaneFontName() = 0;
  virtual int32_t PaneTextSize() = 0;
  virtual RGBColor PaneTextColor() = 0;
  // False when the pane document gives no background of its own.
  virtual bool PaneBackground(RGBColor& color) = 0;
  // The pane framework counts the text as a source-language text.
  virtual bool IsSourceLanguageText() = 0;
  virtual void ExtendRowsTo(int32_t unit) {}
  virtual void DropRowsOutOfView() {}
  // Drops every row; RestartRowsAt gives an empty text a row from the unit.
  virtual void DropAllRows() {}
  virtual bool HasRows() { return true; }
  virtual void RestartRowsAt(int32_t unit) {}
};

// The word-map range of a word in a slot's verse (14.103 builds the maps):
// start >= 1 a counterpart's bytes, -1 none, 0 no record. Nil: no maps.
using TInterlinearWordRangeProc = void (*)(TVersion* text, TVersion* slotModule, int32_t verse, int32_t word,
                                           int32_t& start, int32_t& stop);
void SetInterlinearWordRangeProc(TInterlinearWordRangeProc proc);

// One word of the verse being built.
struct TInterlinearWord {
  int32_t number = 0;
  int32_t position = 0;  // 0-based in the verse's bytes
  int32_t length = 0;
  std::string text;
  std::string firstTag;
  std::string secondTag;
  std::string keyText;  // the key entry's tag text ("parsing lemma")
  int32_t matchCount = 0;
  // A key-numbered text's word found in a key module (slot 1 or 2): the
  // module and the found word as its verse writes it.
  TVersion* keyModule = nullptr;
  std::string keyWord;
};

// The working state of one interlinear action.
class TInterlinearFillRec : public TObj {
 public:
  // The module is the host's, else fallback; moduleMissing is set when a
  // host was given whose pane has no module.
  TInterlinearFillRec(TInterlinearHost* host, bool& moduleMissing, TVersion* fallback, TRender* render);
  ~TInterlinearFillRec() override;
  std::string ClassName() const override { return "TInterlinearFillRec"; }

  // The unit's verse; false when it cannot be set.
  bool SetUnit(int32_t unit);
  // Reads the verse's words, word ends, bytes and style runs.
  bool ReadVerse();
  // Word n (1-based) of the verse; false when it yields nothing.
  bool ReadWordAt(int32_t n, TInterlinearWord& word) const;

  int32_t fVerse = 0;
  int32_t fMainWordCount = 0;
  int32_t fWordCount = 0;
  TInterlinearHost* fHost = nullptr;  // not owned
  TRender* fRender = nullptr;         // not owned
  TVersion* fModule = nullptr;        // not owned
  TVerseWordInfo fWords;
  std::vector<std::string> fTagWords;      // entry i for word i + 1
  std::vector<std::string> fLexicalWords;  // likewise
  std::array<TVerseWordInfo, kInterlinearRowSlots> fSlots;
  std::array<TVersion*, kInterlinearRowSlots> fSlotModules{};
  std::unique_ptr<TSyntaxArray> fSyntax;  // the verse's syntax words, with the syntax row
  // The combined Hebrew-Greek database, read for rows that list it.
  std::unique_ptr<TInterlinearLookup> fDatabase;
  std::array<bool, kMaxListedInterlinearRows + 1> fDatabaseRows{};
  bool fDatabaseVerse = false;
  int32_t fSyntaxCount = 0;
  int16_t fSyntaxKind = 0;
  bool fTagged = false;
  bool fSecondTagStream = false;
  bool fHasSyntax = false;
  bool fRightToLeft = false;
};

// Builds the columns of one unit into columns (cleared first); false with
// missing set when the verse cannot be read. Without noLayout every column
// is fitted and the overlaps resolved.
bool BuildUnitColumns(TInterlinearFillRec& fill, int32_t unit, bool noLayout, const TInterlinearRows& rows,
                      TInterlinearLayoutRec& layout, TColumnArray& columns, bool& missing);
// The item of one row for a word.
void FillRowItem(TInterlinearFillRec& fill, const TInterlinearWord& word, int32_t code, int32_t slot,
                 TInterlinearColumn& column, int32_t row);

// The interlinear's size step for a module and the pane's text size.
int32_t InterlinearSizeStep(int32_t paneTextSize, int16_t language, bool printing);

// The pane text's interlinear actions (kinds above).
void DoInterlinearAction(TInterlinearHost& host, int16_t kind, TDictionary* params);
