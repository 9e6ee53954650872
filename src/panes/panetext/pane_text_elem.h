#pragma once
// The verse elements of a text pane: one element holds one verse when verses
// stand on lines of their own, or one paragraph of consecutive verses when
// they run on. A build reads each verse's words (or its stored display text),
// puts the label in front of or behind it, converts paragraph marks, adds the
// module's style runs, headings, titles and phrasing, and hands characters,
// style runs and line values to the element's text.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panes/core/pane_text_elements.h"
#include "panes/core/verse_marker.h"

class TDictionary;
class TDisplayList;
class TPaneDisplayRec;
class TPaneText;
class TProtoRefList;
class TVersion;
class TUserBibleContents;

// A style run of a unit or of the element (the fields of a stored style run).
struct TVerseRun {
  int32_t start = 0;
  int32_t fontCode = 0;
  int32_t size = 12;
  int32_t superScript = 0;
  int32_t colorCode = 0;
  int32_t face = 0;
  int32_t smallCaps = 0;
};

// A verse label placed in the element text.
struct TLabelPosition {
  int32_t position = 0;
  int32_t length = 0;
};

// A stretch of a unit that is not the verse's own text (unit-relative).
struct TUnitPiece {
  int32_t start = 0;
  int32_t length = 0;
  ESkipType kind = kSkipTypeUnspecified;
};

// The separators between verses by verse display mode.
enum : int16_t {
  kVerseDisplayRunOn = 0,
  kVerseDisplayRunOnBlank = 1,
  kVerseDisplayParagraphLines = 2,
  kVerseDisplayLines = 3,
  kVerseDisplayBlankLines = 4,
  kVerseDisplayLinesToo = 5,
  kVerseDisplayRefsOnly = 6,
};
// Reference display modes the build tells apart.
enum : int16_t {
  kRefDisplayOwnLine = 1,
  kRefDisplayBehind = 3,
  kRefDisplayNone = 5,
  kRefDisplayChapterStart = 6,
};

// Keys (list 11000) of a module's book-title tables: pairs of book name
// and title, for its own and for its native book names.
inline constexpr int16_t kBookTitlesKey = 27;
inline constexpr int16_t kNativeBookTitlesKey = 28;
// The title a module's table gives a book name (compared blind to case and
// accents); false without a table or a match.
bool FindModuleBookTitle(const TDictionary* info, bool native, const std::string& name, bool utf8,
                         std::string& title);

// A run-on element stops being one paragraph past this many characters.
inline constexpr int32_t kRunOnElementLimit = 30000;
// More verses missing in a row than this end a run-on paragraph.
inline constexpr int16_t kMissingRunLimit = 50;

// The state of one verse build, held by the template's record.
class TVerseBuildState : public TObj {
 public:
  std::string ClassName() const override { return "TVerseBuildState"; }

  TVersion* text = nullptr;
  TProtoRefList* refList = nullptr;
  TPaneDisplayRec* display = nullptr;
  TDisplayList* displaySource = nullptr;  // nil: the text is made from word codes
  // An imported Bible keeps each verse's characters beside its word codes,
  // which hold no punctuation: the verse is shown from those characters.
  const TUserBibleContents* storedVerses = nullptr;
  int32_t firstUnit = 0;  // asked for
  int32_t unit = 0;
  int32_t verse = 0;
  int32_t nextVerse = 0;
  int32_t readVerse = 0;
  int32_t lastFoundVerse = 0;
  int32_t paraMarkCode = 0;
  int16_t missingRun = 0;
  int16_t extraLines = 0;
  int16_t verseMode = 2;
  int16_t refMode = 2;
  // The verse's codes and the code after them.
  TLongIntArray words;
  int32_t wordCount = 0;
  std::string unitText;
  int32_t labelStart = 0;
  int32_t labelLength = 0;
  int32_t labelCoreLength = 0;
  // Where the first paragraph mark became a line break (-1: none).
  int32_t paraBreakAt = -1;
  std::string elemText;
  std::string separator;
  std::vector<TVerseRun> unitRuns;
  std::vector<int32_t> unitLines;
  std::vector<TUnitPiece> unitPieces;
  std::unique_ptr<TSaveWdPos> wordStarts;
  std::unique_ptr<TBoldHit> hits;
  std::unique_ptr<TBoldHit> headingHits;
  // Ranges barred without the hits' look (element positions once placed),
  // and the hits' markers.
  std::unique_ptr<TBoldHit> bars;
  std::vector<TVerseMarker> markers;
  bool hasParaMarks = false;
  bool verseExists = false;
  bool refsOnly = false;
  bool runOn = false;
  bool paraBlankLine = false;
  bool showsHits = false;
  bool utf8 = false;
  // Break flags of the unit being loaded.
  bool newLine = true;
  bool nextStartsParagraph = false;
  bool startedByFlags = false;
};

// The interlinear rows under each line of the pane's verses: none unless the
// pane's rows are switched on and its text can show them; then one per row
// switched on that the text serves, and one per extra text.
int16_t InterlinearRowCount(TProtoPane* pane, const TVersion* text);

class TPaneTextElem : public TPaneProtoTextElem {
 public:
  TPaneTextElem(const TRowSetup& setup, TProtoPane* pane, bool tabTables, TPaneText* paneText);
  ~TPaneTextElem() override;
  std::string ClassName() const override { return "TPaneTextElem"; }
  void Assign(const TMultiText& other) override;

  void InitBuildRec(TObj* paneText, int32_t unit, VsBuildRec& rec) override;
  void FreeBuildRec(VsBuildRec& rec, bool all) override;
  void LocateUnit(VsBuildRec& rec, bool& error) override;
  void FillUnits(VsBuildRec& rec, int32_t unit, bool oneUnit, bool& error) override;
  void ReadUnitText(VsBuildRec& rec, int32_t unit, bool& error) override;
  void LoadUnit(VsBuildRec& rec, bool flag, bool& error) override;
  void FinishBuild(VsBuildRec& rec) override;
  void MarkHits(TBoldHit* hits, TBoldHit* headingHits) override;
  // One unit as a styled fragment for copying and export, built aside from
  // the element's own text; a non-zero last argument takes the unit as
  // verse n of the whole module.
  void BuildVerse(int32_t unit, TSingleVerse& fragment, bool& stop, bool& error, int32_t flags, bool clear,
                  int32_t entireList) override;

  // Headings, book titles and phrasing breaks that join a unit's characters
  // (inserted_headings.cpp), in the order a build calls them.
  void InsertPhrasing(TVerseBuildState& state);
  void AdjustRaisedRuns(TVerseBuildState& state);
  void InsertSectionHeadings(TVerseBuildState& state);
  void InsertBookTitle(TVerseBuildState& state);

  // The verse of unit n of the list (n - 32767 for a list of the whole module).
  static int32_t ListVerse(const TProtoRefList* list, int32_t n);
  // The verse display mode this build uses: the pane text's own fallback
  // when a run-on paragraph grew too long, else the display record's.
  int16_t VerseDisplayMode() const;

  int16_t fLanguage = 1;
  bool fHasNativeBookNames = false;
  TPaneText* fPaneTextGroup = nullptr;  // not owned
  // What a build leaves behind besides the text: the labels, the value of
  // each line and the element's style runs.
  std::vector<TLabelPosition> fLabels;
  std::vector<int32_t> fLineValues;
  std::vector<TVerseRun> fElemRuns;
  // Hits marked by the last build (element positions), and the ranges it
  // barred without marking their words.
  std::unique_ptr<TBoldHit> fMarkedHits;
  std::unique_ptr<TBoldHit> fMarkedBars;
  std::vector<TVerseMarker> fMarkedMarkers;
  // The last BuildVerse adjusted its copy (blanks between words, brackets out).
  bool fCopyAdjusted = false;

 private:
  static TVerseBuildState& State(VsBuildRec& rec);
  // The build's settings from the pane, its module and its document (hits
  // when asked for and the document shows them in the pane).
  void InitState(TVerseBuildState& state, int32_t unit, bool withHits);
  // Reads the verse of state.verse: conversion, missing count, words.
  void ReadVerse(TVerseBuildState& state, bool& error);
  // Whether the converted verse starts a paragraph (run-on modes).
  bool StartsParagraph(TVerseBuildState& state, int32_t readVerse, bool exists, int32_t firstCode,
                       int32_t secondCode, bool& byFlags) const;
  void ConvertParagraphMarks(TVerseBuildState& state);
  void AppendSeparator(TVerseBuildState& state);
  void ReadDisplayStyles(TVerseBuildState& state, bool& error);
  void ApplyElementStyles(TVerseBuildState& state);
  void ResetElement(TVerseBuildState& state, VsBuildRec& rec);
  // A right-to-left copy with blanks before the listed word starts and the
  // bracket marks out ("*" for one standing between blanks); moved maps
  // each old position to its new one.
  void AdjustHebrewCopy(TVerseBuildState& state, std::vector<int32_t>& moved) const;
};
