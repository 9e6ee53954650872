#pragma once
// TTextBrowserDoc: one passage of 1 to 9 verses of the main text shown in
// every text of a group that has the main text's corpus and holds the
// passage's book, one row per text. The rows stand in a clip area and scroll
// as a list; only the visible ones exist, and each text's row height is
// measured once per size step.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "windows/lists/verses_doc.h"
#include "windows/browser/text_browser_export.h"
#include "windows/browser/text_browser_groups.h"
#include "windows/browser/text_browser_layout.h"
#include "windows/browser/text_browser_rows.h"
#include "windows/browser/text_browser_scroll.h"
#include "windows/browser/text_browser_state.h"

class TFile;
class TSingleVerse;

inline constexpr int16_t kBrowserMainTextItem = 2;
inline constexpr int16_t kBrowserCompareItem = 90;
inline constexpr int16_t kBrowserGroupItem = 390;
inline constexpr int16_t kBrowserNumVersesItem = 392;
inline constexpr int16_t kBrowserBookPopupItem = 480;
inline constexpr int16_t kBrowserScrollItem = 1000;
inline constexpr int32_t kBrowserMaxVerses = 9;
// The write format that asks for RTF; the font of the written passage.
inline constexpr int16_t kBrowserRTFFormat = 2;
inline constexpr const char* kBrowserExportFont = "LatoPS-400/FMT";
inline constexpr int32_t kLastVerseBase = 32767;  // verse n has index n - 32767
// list 9000: the fixed text groups (all texts, then by language 1 to 3).
inline constexpr int16_t kTextGroupList = 9000;
inline constexpr int16_t kTextGroupIndexes[4] = {33, 71, 72, 73};

class TTextBrowserDoc : public TVersesDoc {
 public:
  // Without restoring the passage starts at the text's first verse and the
  // rows are built at once.
  // With an owner (a workspace's root model) the browser gets its view.
  TTextBrowserDoc(TProtoVersion* mainText, const std::string& groupName, bool recycling, bool restoring,
                  TQuorvaModel* owner = nullptr);
  ~TTextBrowserDoc() override;
  std::string ClassName() const override { return "TTextBrowserDoc"; }

  int16_t GetDocKind() override { return kEntryTextBrowser; }
  int32_t GetSaveVersion() override { return kTextBrowserSaveVersion; }
  // The passage, not a collection, makes the list; the main text changes
  // through UseMainText and ChangeMainText.
  std::unique_ptr<TRefList> MakeRefList(TProtoVersion* module) override { return TPaneDoc::MakeRefList(module); }
  void SetMainModule(TProtoVersion* newModule, TProtoVersion* oldModule) override {
    TPaneDoc::SetMainModule(newModule, oldModule);
  }
  bool ShowsVerseReference() override { return false; }
  int16_t GetMinWindowExtent(bool vertical) override { return vertical ? 250 : 385; }
  bool IsRecycling() override { return fState.fRecycling; }
  void SetRecycling(bool on) override { fState.fRecycling = on; }
  bool UsesModule(TObj* module, bool flag) override;
  // Rows are the browser's own: no pane is added.
  void AddPaneByIndex(int32_t moduleIndex, int32_t kind, TProtoPane*& pane, bool scroll, bool alert,
                      bool& ok) override;
  // Rows are not saved.
  void WritePaneInfo(TFile* file, bool& error) override {}
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  // 390: the fixed text groups and the library's; 392: "1" to "9".
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void FollowLinkedDoc(TEntryDoc* source, int32_t position) override;
  // A copy on the same main text with this one's group, passage, verse
  // count, top text and per-text sizes, handed to the window layer.
  void Duplicate() override;
  bool CanDuplicate() override { return true; }
  TTextBrowserDoc* MakeDuplicate(TQuorvaModel* owner = nullptr);
  void WriteDocState(TFile* file, bool& error) override;
  // A record written by a newer version or damaged alerts; the window then
  // stays as created (ok false).
  void ReadDocState(TFile* file, bool& ok, bool& error);

  // ---- the passage ----
  // The verse count asked for (1..9), shortened at the main text's end.
  int32_t GetPassageLength(int32_t verse);
  // The reference list becomes the passage from verse on.
  void SetStartVerse(int32_t verse);
  // Whether verse lies in another standard book than the last navigation's;
  // remembers the new book.
  bool NoteBookChange(int32_t verse);
  // Goes to verse without letting linked windows follow (the move came
  // from one of them or from the application).
  void GoToVerse(int32_t verse);
  void ScrollToVerse(int32_t verse, bool go);
  // One go-to bar step (401-406); beeps and changes nothing at the ends.
  bool StepPassage(EBrowserStep step, bool forward, bool shifted);
  void SetVerseCount(int32_t count);
  // The main text becomes text (also the reference list's text); another
  // corpus starts a new text list. Nothing for the same text or none.
  void UseMainText(TProtoVersion* text);
  // The main text chosen in the text popup: the passage carried into its
  // versification (another corpus starts at its first verse); a verse that
  // does not convert leaves no rows until the user navigates.
  void ChangeMainText(TProtoVersion* text);
  // The size buttons of text n's row (501 smaller, 502 larger): that text's
  // sizes are stored; with Alt every text with stored sizes moves one step
  // and texts without them follow the size offset.
  void ChangeTextSize(int32_t n, bool larger, bool allTexts);
  // Group 1 all texts, 2-4 by language, 6 on the library's groups; a group
  // without a text of the corpus alerts and changes nothing.
  bool ChooseGroup(int32_t choice, const std::string& name);

  // ---- the text list and the rows ----
  void Refresh(const TBrowserRefresh& how);
  void RebuildTextList(bool reset);
  // 0 outside 1..count.
  int32_t GetRowHeight(int32_t n);
  int32_t GetPageSize() const;
  // Pixels a scroll bar part asks for: 0/1 line, 2/3 page, 5 the thumb
  // moved from oldValue to newValue.
  int32_t GetScrollDelta(int16_t part, int32_t oldValue, int32_t newValue);
  void ScrollBy(int32_t d);
  int32_t ScrollValue();
  int32_t ScrollMaximum() const;
  const std::vector<TBrowserRowPlace>& Rows() const;
  int32_t TextCount() const { return static_cast<int32_t>(fState.fTextNames.size()); }
  void SetClipHeight(int32_t height);
  // The list area within the window's local bounds (below the header).
  TBrowserClipRect GetClipRect(const TBrowserClipRect& localBounds);
  // A click at y in the list area's coordinates. A click below the last
  // row while a row is current leaves no row current, drops the focus and
  // is handled; a remembered row that is not shown is forgotten, unhandled.
  bool ClickInList(int32_t y);

  // ---- the current row ----
  // Index in the text list of the current row's text (0: none).
  int32_t CurrentTextIndex() const;
  // Text n's row becomes the current one (0: none); the name is remembered
  // so the same text's row is current again after rows are rebuilt.
  void SetCurrentText(int32_t n);
  // Without toText: the row of the next (or previous) text, wrapping at the
  // ends, scrolled into view when its row is missing, above the clip area or
  // more than half below it; going back past the first text shows the last
  // one low in the window. With toText the pane document steps.
  void SelectNextPane(bool backward, bool toText) override;

  // ---- what the installed texts and the rows' views give ----
  // The installed texts in the order of the sorted name list.
  virtual std::vector<TBrowserCandidate> CollectCandidates();
  // The text library the group menu shows after the fixed groups.
  virtual std::vector<TBrowserLibraryEntry> LibraryEntries();
  // Height of text n's row at the size step (18 for a text without the
  // passage's verses, else at least 63); the view side lays a row out.
  virtual int32_t MeasureRow(int32_t n, int32_t sizeStep);
  // Whether a text holds at least one verse of the passage.
  virtual bool CanShowPassage(const std::string& textName);
  // Text n of the list as rows, copies and printouts show it: its name,
  // title and the passage's verses in its own versification.
  virtual TBrowserExportText RowText(int32_t n);

  // ---- copies, exports and printouts of the whole passage ----
  // The passage's citation in the main text, as the heading shows it.
  std::string PassageHeading();
  // Every text's passage as one text (what a copy or export takes when
  // nothing is selected); error when a text of the list did not open.
  TBrowserPassage BuildPassage(const TBrowserExportSettings& settings);
  std::vector<TBrowserExportText> AllRowTexts();
  // The passage as one styled verse; false when a text of the list did not
  // open.
  bool BuildPassageVerse(TSingleVerse& verse);
  // Whether the current row's text holds a selection.
  bool HasRowSelection();
  // With a selection in the current row the pane document writes it;
  // otherwise the whole passage: RTF for format 2, else UTF-16 with a
  // byte-order mark when it holds text beyond 8 bits, else 8-bit text. A
  // text that did not open writes nothing and sets error.
  void WriteToFile(TFile* file, int16_t format, bool& error) override;
  // The printout of every text, where the toolkit side prints it.
  void DoPrinting(bool selectionOnly, int32_t verseCount) override;

  // Lays a row out for its height; the view side sets it (without it rows
  // are 18 pixels for texts lacking the passage, else 63).
  std::function<int32_t(const TBrowserExportText& row, int32_t sizeStep)> fRowMeasure;

  TTextBrowserState fState;
  int16_t fCorpus = 0;
  int16_t fClipHeight = 400;
  int16_t fBookNumber = 0;
  // Refreshes that let linked windows follow (for the link mechanism).
  int32_t fFollowRequests = 0;
  // Counts the refreshes, so that the list area refills only after one.
  int32_t fRowsRevision = 0;

 private:
  TBrowserVerseLayout VerseLayout();
  void GoToStart(int32_t verse);
  void StoreRowPosition();
  // The list area shows the rows as they now are.
  void ShowRows();

  TRowHeightCache fHeights;
  std::unique_ptr<TBrowserRowList> fRows;
};

// The installed texts as the browser's list sees them; start-up installs
// the program's source, tests their own. Nil: no texts.
using TBrowserCandidatesProc = std::vector<TBrowserCandidate> (*)();
extern TBrowserCandidatesProc gBrowserCandidatesProc;
