#pragma once
// TAlignmentPaneView: the view of the alignment pane. It draws the pane's
// verse alignments one under another, underlines the row label under the
// mouse, selects word pieces with a marquee, opens a row's text from its
// label and finds the words aligned with a word of another pane.

#include <cstdint>
#include <string>

#include "panes/graphic/graphic_pane.h"
#include "panes/menu/pane_context_menu.h"

class TAlignmentPane;
class TLongIntArray;
class TSingleVerse;
class TVersion;

inline constexpr int16_t kAlignmentMarqueeTracking = 95;
inline constexpr int32_t kAlignmentNoHover = 2147483647;

class TAlignmentPaneView : public TGraphicPaneView {
 public:
  using TGraphicPaneView::TGraphicPaneView;
  std::string ClassName() const override { return "TAlignmentPaneView"; }
  TAlignmentPane* AlignmentPane() const;

  void Draw(bool& drawn) override;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;
  void TripleClick(const QuorvaEvent& event, int16_t itemNumber, Point p) override;
  void UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary* results) override;
  bool TrackHover(HoverHitRec& hit) override;
  bool BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                        TDictionary* options) override;
  void DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber, TMenu* menu,
                            TMenuRefArray* subMenus, TDictionary* options) override;
  bool GetRelatedWords(int16_t wordNumber, TObj* text, int32_t verse, int32_t occurrence, TObj* module,
                       TBWRectArray*& rects) override;

  // The top of the first verse alignment (the view's top less the pane's
  // vertical offset) and the view's horizontal edges.
  float VersesTop() const;
  // Selects the pieces a marquee (view coordinates) covers; true when any is.
  bool SelectMarquee(const BWRect& marquee);
  // A row label's text opened in a new text pane (the document scrolled to
  // the verse's entry first); false when the point is on no row label.
  bool OpenRowLabelText(PointF p);
  // The word under the point (its number, verse in the main text and text),
  // or the verse label as word 0 of the main text; false on neither.
  bool FindClickedWord(PointF p, int32_t& word, int32_t& verse, TVersion*& text);
  // With the HoverPick lookups on, the clicked word or verse label becomes
  // the pane text and the document looks it up; false when nothing was.
  bool LookUpClickedWord(const QuorvaEvent& event, PointF p);

  // The verse (place in the pane's list) whose row label is underlined, that
  // label's line within the verse and its row.
  int32_t fHoverVerse = kAlignmentNoHover;
  int32_t fHoverLine = 0;
  int32_t fHoverRow = 0;
  // Where the marquee started (view coordinates).
  PointF fMarqueeStart{};
  // The text the last right-click menu was made for, and the user-file
  // folder pop-ups' counts around it.
  TVersion* fMenuText = nullptr;
  int32_t fSubmenuStart = 0;
  int32_t fSubmenuStop = 0;

 private:
  void DrawVerse(TRender* render, int32_t n, float top);
  void InvalidateRowLabel(int32_t verse, int32_t line, int32_t row);
};

// The words of the text that the pane's word maps align with the word in
// that verse of the text (the first map that answers), at most 256; the word
// alone when none does.
void GetAlignmentRelatedWords(TAlignmentPane* pane, TVersion* text, int32_t verse, int32_t word,
                              TLongIntArray& related);

// The details refilled behind a header: the text's name in brackets and a
// blank line, in the system font at the details size.
void PutAlignmentDetailsHeader(TSingleVerse& fragment, const std::string& name);

// What the right-click menu's text is, for decoding a choice of its copy
// submenu: its last entry and whether the roots entry is the fourth.
struct TAlignmentMenuText {
  std::u16string name;
  bool tagged = false;
  bool untaggedEnglish = false;  // language 1, not tagged
  bool hebrewTagged = false;
  bool rootsLoaded = false;
  int16_t copyEntries = 0;
};
// The pending command of a choice of the menu (2400) or its submenus; the
// item's text is the entry chosen. restoreZoom is false for items 9 and 12.
TPaneMenuChoice DecodeAlignmentMenuChoice(int16_t menuNumber, int16_t item, const std::u16string& itemText,
                                          const TAlignmentMenuText& text, int32_t submenuStart, int32_t submenuStop);
