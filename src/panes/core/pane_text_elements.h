#pragma once
// The elements every pane text is made of: a styled text of consecutive units
// (verses, paragraphs, notes) with its links, paragraph indents, tab tables and
// style runs, and the build template whose steps the concrete pane texts fill
// in. Beside them three small lists: bold or coloured hit ranges, saved word
// positions and the verse references recorded while a text is built.

#include <cstdint>
#include <memory>
#include <string>

#include "documents/export/selection_verses.h"
#include "foundation/pair_arrays.h"
#include "foundation/rgb_color.h"
#include "foundation/typed_arrays.h"

class TByteBuffer;
class TCharArray;
class THelpStyleArray;
class THyperArray;
class TProtoPane;
class TSingleVerse;
class TTabTableArray;
class TText;

// Saved word positions.
class TSaveWdPos : public TObj {
 public:
  TSaveWdPos();
  std::string ClassName() const override { return "TSaveWdPos"; }
  void Clear() { fPositions->Truncate(0); }
  void Add(int16_t position) { fPositions->AddItem(position); }

  std::unique_ptr<TIntArray> fPositions;
};

// Character ranges drawn bold or coloured (search hits); range n is
// [start n, stop n), 1-based, in ascending order of start.
class TBoldHit : public TObj {
 public:
  TBoldHit();
  std::string ClassName() const override { return "TBoldHit"; }

  int32_t GetCount() const { return fStarts->Count(); }
  void Clear();
  // Only a range that begins after the previous one is taken.
  void AddHit(int32_t start, int32_t stop);
  // Appends a range even where it starts with the one before: bars over
  // the same words stack instead of merging.
  void AddBar(int32_t start, int32_t stop);
  // On the verse when given, else on the text.
  void ApplyFace(uint8_t face, TText* text, TSingleVerse* verse) const;
  void ApplyColor(const RGBColor& color, TText* text, TSingleVerse* verse) const;
  // Moves every range after index by delta; nothing for delta <= 0.
  void ShiftAfter(int32_t index, int32_t delta);
  bool Overlaps(int32_t start, int32_t stop) const;
  void GetHit(int32_t n, int32_t& start, int32_t& stop) const;

  std::unique_ptr<TLongIntArray> fStarts;
  std::unique_ptr<TLongIntArray> fStops;
};

// (character position in the built text, reference) pairs.
class TVsRefArray : public TLongPairArray {
 public:
  std::string ClassName() const override { return "TVsRefArray"; }
  int16_t GetCount() const { return static_cast<int16_t>(GetPairCount()); }
  void AddRef(int32_t position, int32_t reference) { AddPair(position, reference); }
  void GetRef(int32_t n, int32_t& position, int32_t& reference) const { GetPair(n, position, reference); }
};

// The module-owned indent table a unit is read with.
struct TUnitIndentTable {
  const TIntArray* levels = nullptr;          // 16-bit level per unit (1-based)
  const TTabTableArray* tabTables = nullptr;  // nil: none
  int32_t tabCount = 0;
};

// The state of one build, made empty at its start and released at its end.
struct VsBuildRec {
  VsBuildRec();
  ~VsBuildRec();
  void Release();

  int32_t firstUnit = 0;
  int16_t leadingBreaks = 0;
  int32_t continuesParagraph = 0;
  std::unique_ptr<TCharArray> unitText;
  int32_t unitLength = 0;
  int32_t unitRef = 0;
  int32_t unitExtent = 0;
  std::unique_ptr<TCharArray> builtText;
  int32_t builtLength = 0;
  const TUnitIndentTable* indentTable = nullptr;
  TBoldHit* hits = nullptr;
  TBoldHit* secondHits = nullptr;
  bool markHits = false;
  // What a concrete pane text keeps beside the fields above.
  TObj* extra = nullptr;
};

// Base of every pane text's elements: links and link data.
class TProtoTextElem : public TMultiFillText {
 public:
  TProtoTextElem(const TRowSetup& setup, TProtoPane* pane, bool linkData);
  ~TProtoTextElem() override;
  std::string ClassName() const override { return "TProtoTextElem"; }
  void Assign(const TMultiText& other) override;

  // The link at a character: kind 2000 includes its stop, others not; the
  // scan ends at the first record that is passed or matches.
  virtual bool FindHyperAt(int32_t position, int16_t& kind, int32_t& range, int32_t& record, int32_t& start,
                           int32_t& stop);
  virtual void BuildText(int32_t unit, bool keepStart, bool option, bool& error) {}
  virtual void MapUnitIndex(int32_t& unit) {}

  TProtoPane* fPane = nullptr;
  THyperArray* fHypers = nullptr;
  int32_t fLinkValue1 = 0;
  int32_t fLinkDataSize = 0;
  int32_t fLinkValue3 = 0;
  int32_t fLinkDataPos = 0;
  TLongIntArray* fLinkStarts = nullptr;
  TLongIntArray* fLinkStops = nullptr;
  TLongIntArray* fLinkKinds = nullptr;
  TCharArray* fLinkBytes = nullptr;
  TByteBuffer* fLinkData = nullptr;
};

// Right-to-left scripts among the run font codes.
bool RunFontCodeIsRightToLeft(int32_t fontCode);

// What one style run of a tool or note text gets.
struct TRunStyleChoice {
  std::string fontName;
  int16_t fontCode = 0;
  bool systemFont = false;
  bool rightToLeft = false;
  int16_t size = 12;
  RGBColor color;
  uint8_t face = 0;
  int16_t superScript = 0;
  bool smallCaps = false;
};
// The choice for a run record (start, font, size, superscript, colour, face,
// small caps) in a pane with this font, point size and text colour.
void ChooseRunStyle(const int32_t (&run)[7], const std::string& paneFont, int16_t panePointSize,
                    const RGBColor& paneColor, bool hideRed, bool rightToLeft, TRunStyleChoice& choice);

class TPaneProtoTextElem : public TProtoTextElem {
 public:
  TPaneProtoTextElem(const TRowSetup& setup, TProtoPane* pane, bool linkData, bool styledRuns, bool usesIndents);
  ~TPaneProtoTextElem() override;
  std::string ClassName() const override { return "TPaneProtoTextElem"; }
  void Assign(const TMultiText& other) override;
  // The build template: locate, fill, finish and mark hits; the record is
  // released also after a failure.
  void BuildText(int32_t unit, bool keepStart, bool option, bool& error) override;
  // The tab table of a tool that the first paragraph refers to.
  virtual void GetElementNumber(TIntArray& numbers);

  virtual void InitBuildRec(TObj* paneText, int32_t unit, VsBuildRec& rec) {}
  virtual void FreeBuildRec(VsBuildRec& rec, bool all) {}
  virtual void ReadUnitText(VsBuildRec& rec, int32_t unit, bool& error) {}
  virtual void LocateUnit(VsBuildRec& rec, bool& error) {}
  virtual void LoadUnit(VsBuildRec& rec, bool flag, bool& error) {}
  virtual void FillUnits(VsBuildRec& rec, int32_t unit, bool option, bool& error) {}
  virtual void FinishBuild(VsBuildRec& rec) {}
  virtual void MarkHits(TBoldHit* hits, TBoldHit* secondHits) {}
  virtual void GetFontInfo(std::string& fontName, std::string& paneFontName, int16_t& pointSize,
                           RGBColor& paneColor, RGBColor& color);
  virtual bool HasHyperAt(int32_t position) { return false; }

  // Unit text onto the built text; the built text grows in steps of 1024.
  static void AppendUnitText(VsBuildRec& rec);
  void LoadNextUnit(VsBuildRec& rec, bool flag, bool& error);
  void UpdateParaIndents(VsBuildRec& rec, int32_t unit, int16_t sizeStep, int16_t& breakCount, bool& error);
  void ApplyParaIndents(TSingleVerse* verse);
  void ApplyRunStyles(TSingleVerse* verse, int32_t runCount, const THelpStyleArray* runs, bool hideRed,
                      bool rightToLeft);

  int32_t fRunCount = 0;
  int32_t fRunCount2 = 0;
  THelpStyleArray* fRunStyles = nullptr;
  THelpStyleArray* fRunStyles2 = nullptr;
  int32_t fTabCount = 0;
  TTabTableArray* fTabTables = nullptr;
  TLongIntArray* fParaIndents = nullptr;
  TLongIntArray* fParaAux = nullptr;
  bool fUsesIndents = false;
  bool fOpenParagraph = false;
};
