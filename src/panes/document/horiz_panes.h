#pragma once
// The panes beside the text panes of a text window that follow the leading
// text's verse instead of keeping a verse list of their own: a tool pane
// that shows the tool paragraph covering the verse (with zoom buttons for a
// diagram under the mouse), and a notes pane that shows the verse's note or
// the nearest one before it, through a list of the verses (or tool entries)
// that have notes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panes/document/text_pane.h"

class TProtoUserNotes;
class TProtoRefList;
class TDiagramViewer;
class TPaneDisplayRec;

// The zoom buttons of a tool pane beside a text.
inline constexpr int16_t kDiagramZoomInItem = 551;
inline constexpr int16_t kDiagramZoomOutItem = 552;
inline constexpr int16_t kDiagramZoomInIcon = 1134;
inline constexpr int16_t kDiagramZoomOutIcon = 1135;
// The mouse tracking kind while a diagram is dragged in a tool pane.
inline constexpr int16_t kDiagramDragTracking = 28;
// Recently used list kinds.
inline constexpr int16_t kRecentToolKind = 2;
inline constexpr int16_t kRecentNotesKind = 5;
// List items at or above this are no verse (headings, breaks).
inline constexpr int64_t kFirstNonVerseRef = 32767;

// What these panes need from the tool, notes and window parts built beside
// them. Each may stay nil: the pane then does without.
struct THorizPaneHooks {
  // The display entries of the tool paragraph that holds the verse of the
  // text (found through the tool's Scripture list): first, and with
  // wantLast the last.
  bool (*toolEntriesForVerse)(TProtoVersion* tool, TProtoVersion* text, int32_t verse, bool wantLast,
                              int32_t& first, int32_t& last) = nullptr;
  // For a notes pane over a tool window: the note at or after the tool
  // position of the list entry, and where it would stand in the sorted notes.
  bool (*noteAtToolEntry)(TProtoUserNotes* notes, TProtoVersion* tool, int64_t entry, int32_t& position) = nullptr;
  // Opens a notes file by name; nil when it cannot be opened (nil hook:
  // the module cache).
  TProtoUserNotes* (*openNotes)(const std::string& name) = nullptr;
  // The tool display record a document keeps for its tool panes (nil: the
  // tool's own).
  const TPaneDisplayRec* (*documentToolDisplay)(TProtoPaneDoc* doc) = nullptr;
  // The name that the tool's deepest outline level with one gives the entry.
  bool (*toolOutlineName)(TProtoVersion* tool, int32_t entry, std::string& name) = nullptr;
  // Whether notes standardize their fonts (then a size step moves their font
  // size, else their size offset).
  bool (*notesStandardizeFonts)() = nullptr;
};
extern THorizPaneHooks gHorizPaneHooks;

// The tool's entries for a verse (a relative reference) of a text: the first
// display entry of the article that covers the verse (its own, else the one
// before it), and with wantLast, when the verse has an entry of its own, the
// article's last entry. False when the tool cannot place the verse.
bool ToolEntriesForVerse(TProtoVersion* tool, TProtoVersion* text, int32_t verse, bool wantLast, int32_t& first,
                         int32_t& last);
// Fills the hooks of gHorizPaneHooks that the tool modules answer.
void InstallHorizPaneHooks();

// A size step within lo..hi: false (and nothing changed) when it would leave
// the range.
bool StepWithinRange(int16_t& value, bool smaller, int16_t lo, int16_t hi);

class THorizPane : public TPane {
 public:
  THorizPane(TProtoPaneDoc* doc, int32_t kind);
  std::string ClassName() const override { return "THorizPane"; }

  // The set-up: the text pane's, without the recently used texts, then the
  // position taken from the document's current verse.
  void InitHoriz(TProtoVersion* module, double widthShare, double heightShare, bool secondGroup,
                 int16_t thirdSize);

  int32_t GetCurrentIndex() override { return fCurrentEntry; }
  int32_t GetTextIndex() override { return fTextIndex; }
  // Follows the leading text: reset renews the unit count; a changed (or
  // forced) text index is mapped to the entry that covers it.
  void UpdatePosition(bool reset, bool force, bool map, int32_t verse, int32_t unitCount, int32_t entry) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;

  // The main module of the document (its own, else its list's).
  TProtoVersion* DocumentModule() const;
  // Item n of the document's list (0 outside it).
  int64_t DocumentRef(int32_t n) const;

  int32_t fCurrentEntry = 0;
  int32_t fTextIndex = 0;

 protected:
  // The unit count after a reset.
  virtual int32_t ResetUnitCount() { return 0; }
  // After a size step: back to the entry, the document told.
  void AfterSizeStep();
};

class THorizHelpsPane : public THorizPane {
 public:
  explicit THorizHelpsPane(TProtoPaneDoc* doc);
  ~THorizHelpsPane() override;
  std::string ClassName() const override { return "THorizHelpsPane"; }

  void Init(TProtoVersion* tool, double widthShare, double heightShare, bool secondGroup, int16_t thirdSize);

  int32_t GetPaneKind() override { return kHorizToolPane; }
  void LoadDisplaySettings(bool fromDocument) override;
  void GetDisplaySource(TObj*& displayList, TDisplaySourceRec& source) override;
  void AddFontNames(TStrArray* names) override;
  // The tool's title, with the outline name of the entry shown as detail.
  void GetPaneTitle(std::string& name, std::string& title, std::string& detail) override;
  void SetModule(const std::string& moduleName, const QuorvaEvent* event) override;
  void FindEntryForVerse(int32_t verse, int32_t& entry, int32_t& last, bool flag) override;
  void StepSize(bool smaller) override;
  // Paragraph highlights of the tool, as in a tool window.
  bool HiliteSelection(int16_t style) override;
  bool GetHiliteAt(int32_t unit, int32_t& set, int32_t& entry) override;
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;

  // Zooms the diagram under the mouse by n steps; true when its scale changed.
  bool ZoomDiagram(int32_t n);
  // The diagram under the mouse, or none; its viewer clears it when freed.
  TDiagramViewer* fDiagram = nullptr;

 protected:
  int32_t ResetUnitCount() override;
};

class THorizNotesPane : public THorizPane {
 public:
  explicit THorizNotesPane(TProtoPaneDoc* doc);
  ~THorizNotesPane() override;
  std::string ClassName() const override { return "THorizNotesPane"; }

  void Init(TProtoUserNotes* notes, double widthShare, double heightShare, bool secondGroup, int16_t thirdSize);

  int32_t GetPaneKind() override { return kHorizNotesPane; }
  void LoadDisplaySettings(bool fromDocument) override;
  // The notes file, and for a file of the current form the group of the
  // document's main module.
  void GetDisplaySource(TObj*& displayList, TDisplaySourceRec& source) override;
  void SetModule(const std::string& moduleName, const QuorvaEvent* event) override;
  void FindEntryForVerse(int32_t verse, int32_t& entry, int32_t& second, bool flag) override;
  void StepSize(bool smaller) override;
  void GetModuleName(std::string& name) override;
  void GetRefList(TProtoRefList*& list) override { list = fNotesRefList.get(); }
  void GetUserNotes(TObj*& notes) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  // A notes file without notes for the window's module shows nothing, and
  // that is no failure: the pane stays for the first note.
  bool ScrollToUnit(int32_t unit, bool map, bool rebuild, bool flag, bool notify) override;

  // Lists the verses (or tool entries) with notes in the group of the
  // document's main module; the unit count follows, and the current entry
  // is lowered to it. Answers the count (0 without a group).
  int32_t RebuildNotesList();
  // The notes list's items.
  std::vector<int64_t> NotesListItems() const;

  TProtoUserNotes* fNotesModule = nullptr;  // borrowed from the module cache
  std::unique_ptr<TProtoRefList> fNotesRefList;

 protected:
  int32_t ResetUnitCount() override { return RebuildNotesList(); }
};

// Makes the pane of kind 3 or 4; nil for other kinds. The document runs Init.
TProtoPane* MakeHorizPaneOfKind(TProtoPaneDoc* doc, int32_t kind);
