#pragma once
// Elements of tool, notes and search-all panes: the units are display entries
// (paragraphs) of a tool, or notes, grouped into elements of consecutive
// entries; an element reads the entries' characters, style runs and links,
// hides or recolours page numbers, and turns the links into the picture,
// resource and span lists of its text. Beside the element classes, the rules
// that group entries, the page-number treatment and the link sorting are
// plain routines.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/notes/notes_records.h"
#include "panes/core/pane_text_elements.h"
#include "panes/notes/note_positions.h"
#include "panes/panetext/text_pictures.h"

class TDiagramDataRec;
class TDisplayList;
class THelpStyleArray;
class THyperArray;
class TLongIntArray;
class TProtoPane;
class TProtoPaneDoc;
class TProtoUserNotes;
class TProtoVersion;
class TSingleVerse;
class TUserTextGrp;

// An element ends after this many entries, or once its text passes this
// many characters (the first entry is always taken).
inline constexpr int32_t kMaxToolElementEntries = 10;
inline constexpr int32_t kMaxToolElementChars = 1000;
// An entry whose outline level lies below this stands alone.
inline constexpr int32_t kStandAloneToolLevel = -29999;
// The search-all window takes one entry per element.
inline constexpr int16_t kSearchAllDocKind = 15;
inline constexpr int16_t kUserNotesDocKind = 9;

// What the grouping reads of a tool's entries (units from 1).
class TToolGroupSource {
 public:
  virtual ~TToolGroupSource() = default;
  virtual int32_t UnitCount() = 0;
  virtual int32_t EntryLevel(int32_t unit) = 0;
  virtual int32_t EntryBreakValue(int32_t unit) = 0;
  virtual bool EntryUnicode(int32_t unit) = 0;
  virtual int32_t EntryLength(int32_t unit) = 0;
};

struct TToolGroupRules {
  bool tabTables = false;     // levels are read only with tab tables
  bool extendedList = false;  // break values only with the extended display list
  bool oneEntryEach = false;  // the search-all window
};

// Whether an element must not hold both of two neighbouring entries.
bool ToolEntriesBreakBetween(TToolGroupSource& source, const TToolGroupRules& rules, int32_t before, int32_t after);
// The first entry of the element that holds unit: walking back while no
// break, no more than 10 entries and no more than 1000 characters.
int32_t LocateToolElementStart(TToolGroupSource& source, const TToolGroupRules& rules, int32_t unit);
// Whether an element of entries first..last, whose text is `length`
// characters, takes the next entry.
bool ToolElementTakesNext(TToolGroupSource& source, const TToolGroupRules& rules, int32_t first, int32_t last,
                          int32_t length);
// The last entry of the element that starts at first.
int32_t ToolElementEnd(TToolGroupSource& source, const TToolGroupRules& rules, int32_t first);

// Page numbers: the runs of the page-number colour code (runs 1..runCount
// of a text of `length` bytes). Hiding clears their characters (with the
// separators around them) to byte 0 and records the returns removed;
// recolouring gives them the custom colour code.
void HidePageNumberRuns(TCharArray& text, int32_t length, const THelpStyleArray& runs, int32_t runCount,
                        int32_t pageColor, TLongIntArray& removedLines);
void RecolorPageNumberRuns(THelpStyleArray& runs, int32_t runCount, int32_t pageColor, int32_t customColor);

// A text's links sorted into its three lists.
struct TToolPictureLink {
  int32_t typeIndex = 0;
  int32_t numRange = 0;
  int32_t kind = 0;  // |link kind| mod 2000; 1 for the two picture kinds
  bool firstPicture = false;
  bool secondPicture = false;
};
struct TToolResourceLink {
  int32_t typeIndex = 0;
  int32_t numRange = 0;
};
struct TToolSpanLink {
  int32_t start = 0;
  int32_t numRange = 0;
  int32_t typeIndex = 0;
};
struct TToolLinkLists {
  std::vector<TToolPictureLink> pictures;
  std::vector<TToolResourceLink> resources;
  std::vector<TToolSpanLink> spans;
};
bool IsRangeLinkKind(int32_t kind);
void SortToolLinks(const THyperArray& hypers, TToolLinkLists& lists);
// The link covering a character: range kinds, 996, 997 and 999 with a
// number range include their stop, others do not. index is 1-based.
bool FindToolLinkAt(const THyperArray& hypers, int32_t position, int16_t& kind, int32_t& index);

// The element of tool panes.
class THelpsPaneTextElem : public TPaneProtoTextElem {
 public:
  THelpsPaneTextElem(const TRowSetup& setup, TProtoPane* pane, bool extendedList, bool tabTables,
                     TUserTextGrp* paneText, TProtoPaneDoc* document);
  ~THelpsPaneTextElem() override;
  std::string ClassName() const override { return "THelpsPaneTextElem"; }
  void Assign(const TMultiText& other) override;

  virtual void GetDisplaySource(TDisplayList*& displayList);
  virtual bool ShowsHits();
  virtual int32_t GetUnitEntry(int32_t unit);
  virtual int32_t GetUnitCount();
  // The outline levels of an entry and its neighbour; false without tab tables.
  virtual bool ReadEntryLevels(int32_t unit, int32_t& level, int32_t& previousLevel);
  virtual void ApplyHypers(const THyperArray& hypers, bool& error);
  // The notes file a horizontal notes pane shows; nil for other panes.
  virtual TProtoUserNotes* GetNotesModule();
  // The module whose notes the pane shows (the module of its reference list).
  TProtoVersion* GetNotesMainModule();
  // The pane module's colour code of page numbers (the colour of the tool's
  // first page marker); 0: none.
  virtual int32_t PageNumberColorCode();
  // How the pane shows page numbers ("tooldisplay.hidepagenumbers" and
  // "tooldisplay.custompagenumbercolor"); nothing without a pane.
  virtual void GetPageNumberDisplay(bool& hide, int32_t& customColor);

  bool FindHyperAt(int32_t position, int16_t& kind, int32_t& range, int32_t& record, int32_t& start,
                   int32_t& stop) override;
  void MapUnitIndex(int32_t& unit) override;
  void InitBuildRec(TObj* paneText, int32_t unit, VsBuildRec& rec) override;
  void FreeBuildRec(VsBuildRec& rec, bool all) override;
  void ReadUnitText(VsBuildRec& rec, int32_t unit, bool& error) override;
  void LocateUnit(VsBuildRec& rec, bool& error) override;
  void LoadUnit(VsBuildRec& rec, bool flag, bool& error) override;
  void FillUnits(VsBuildRec& rec, int32_t unit, bool option, bool& error) override;
  void FinishBuild(VsBuildRec& rec) override;
  bool HasHyperAt(int32_t position) override;
  // The hits take the pane's hits face and colour, or those of a default
  // display record without a pane.
  void MarkHits(TBoldHit* hits, TBoldHit* secondHits) override;
  // One entry, styled, for copying: the unit itself without a pane or with
  // entireList, else the entry the pane shows for it.
  void BuildVerse(int32_t unit, TSingleVerse& fragment, bool& stop, bool& error, int32_t flags, bool clear,
                  int32_t entireList) override;

  TProtoPaneDoc* fDocument = nullptr;  // not owned
  TUserTextGrp* fPaneText = nullptr;   // not owned
  std::unique_ptr<THyperArray> fUnitHypers;
  std::unique_ptr<THelpStyleArray> fUnitStyles;
  int32_t fUnitStyleCount = 0;
  std::unique_ptr<TLongIntArray> fRemovedLines;         // of the unit being read
  std::unique_ptr<TLongIntArray> fElementRemovedLines;  // the same in the element's text
  std::unique_ptr<TLongIntArray> fDiagramLines;  // only with the extended display list
  // Per paragraph of the element's text the diagram shown there (1-based
  // into fDiagramData, 0 none), and the diagrams of its entries.
  std::vector<std::unique_ptr<TDiagramDataRec>> fDiagramData;
  TToolLinkLists fLinkLists;
  std::unique_ptr<TBoldHit> fHits;  // the hits of the element's entries, in its text
  // Style runs of the notes in the element's text, and of the note being read.
  std::vector<TNewNotesStyleRec> fNoteStyles;
  std::vector<TNewNotesStyleRec> fUnitNoteStyles;
  bool fUsesNoteStyles = false;  // the notes are of the current format
  bool fHasNoteRuns = false;     // the element's runs are fNoteStyles
  bool fHasExtendedList = false;
  bool fHasTabTables = false;
  bool fUnitUnicode = false;

 protected:
  TToolGroupRules GroupRules();
  void ClearDiagramData();
  // Reads the diagram of the entry just loaded, whose text starts at start.
  void LoadEntryDiagram(const VsBuildRec& rec, int32_t start, bool& error);
  // Reads the note of a notes pane's entry (a verse's note index, or a tool
  // place) with its label in front.
  void ReadNoteUnit(VsBuildRec& rec, TProtoUserNotes& notes, int32_t entry, int32_t place, bool& error);
  int32_t fUnitEntry = 0;            // of the unit last read
  TDisplayList* fDisplay = nullptr;  // during a build
  bool fUnitIsEntry = false;         // while one entry is built for copying
};

// The horizontal tool pane beside a text: unit n is display entry n.
class THorizHelpsTextElem : public THelpsPaneTextElem {
 public:
  using THelpsPaneTextElem::THelpsPaneTextElem;
  std::string ClassName() const override { return "THorizHelpsTextElem"; }
  bool ShowsHits() override { return false; }
  int32_t GetUnitEntry(int32_t unit) override { return unit - 32767; }
  void MapUnitIndex(int32_t& unit) override {}
  int32_t GetUnitCount() override;
};

// The horizontal notes pane: unit n is item n of the pane's reference list.
class THorizNotesTextElem : public THorizHelpsTextElem {
 public:
  using THorizHelpsTextElem::THorizHelpsTextElem;
  std::string ClassName() const override { return "THorizNotesTextElem"; }
  bool ShowsHits() override { return THelpsPaneTextElem::ShowsHits(); }
  int32_t GetUnitEntry(int32_t unit) override;
  int32_t GetUnitCount() override;
  // A verse becomes its note's index in the notes file (0 without one); a
  // tool place stays.
  void MapUnitIndex(int32_t& unit) override;
};

// The notes pane's element with the pictures embedded in current-format
// notes: after the text is built, the picture links become the text's
// picture records and the notes' picture bytes the row's picture table.
class THorizPictNotesTextElem : public THorizNotesTextElem, public TNotePictureRow {
 public:
  using THorizNotesTextElem::THorizNotesTextElem;
  std::string ClassName() const override { return "THorizPictNotesTextElem"; }
  void BuildText(int32_t unit, bool keepStart, bool option, bool& error) override;
  void Assign(const TMultiText& other) override;
  const TNotePictureTable* GetNotePictures() const override { return &fPictures; }

  TRowLinkTable fLinkTable;
  TNotePictureTable fPictures;
};

// Where a note of a tool stands: the tool paragraph its header names, the
// article holding it and the character offset within the paragraph; false
// when the note or its article cannot be found.
bool GetToolNotePosition(const TProtoUserNotes& notes, const TProtoVersion* tool, int32_t note, int32_t& paragraph,
                         int32_t& article, int32_t& offset);

// The element a horizontal notes pane's text makes (the application's
// notes text element): a picture notes element without the extended display
// list or tab tables.
TMultiText* CreateNotesTextElement(const TRowSetup& setup, TProtoPane* pane, TUserTextGrp* paneText);
