#pragma once
// THelpsPane: the pane of a tool window, showing the tool's articles through
// the tool text elements. It adds the option popup of tool panes (display
// modes, blanks on and off, zoom, tool commands), the zoom buttons of a
// diagram shown in the text, paragraph highlights and the notes files that
// hold notes on the shown paragraph. Also where a Scripture link of a tool
// is read: the texts it opens in, and the nearest earlier verse a text has
// when it lacks the link's own verse.

#include <cstdint>
#include <string>

#include "panes/core/proto_pane.h"

class TDictionary;
class TMenu;
class TSingleVerse;
class TProtoDiagramViewer;
class TVersion;

// The zoom buttons of a diagram in the pane's text, their icons and width.
enum : int16_t {
  kToolPaneZoomInItem = 551,
  kToolPaneZoomOutItem = 552,
  kToolPaneZoomInIcon = 1134,
  kToolPaneZoomOutIcon = 1135,
  kToolPaneZoomButtonWidth = 20,
};
// The option popup's list and the display modes' submenu and names.
inline constexpr int16_t kToolOptionList = 9646;
inline constexpr int16_t kDisplayModeMenu = 1124;
inline constexpr int16_t kDisplayModeNameList = 9020;
// Option popup entries.
enum : int16_t {
  kToolOptionDisplayMode = 1,
  kToolOptionBlanks = 2,
  kToolOptionZoomPane = 4,
  kToolOptionTimer = 5,
  kToolOptionCommand = 7,
  kToolOptionToolInfo = 8,
  kToolOptionShowBlanksText = 11,
  kToolOptionUnzoomText = 10,
};

// What the pane reaches beyond the pane layer; each may stay nil.
struct TToolPaneHooks {
  // Whether the tool has a blanks store yet (it is made when blanks are first
  // drawn or edited). Nil: none.
  bool (*hasBlanksStore)(TProtoVersion* tool) = nullptr;
  // Whether a running tutorial forbids the blanks entry; the zoom locks.
  bool (*tutorialForbidsBlanks)() = nullptr;
  bool (*zoomLocked)(TProtoPaneDoc* doc) = nullptr;
  // Whether the window shows one pane zoomed.
  bool (*windowZoomed)(TProtoPaneDoc* doc) = nullptr;
  // Shows the tool's information.
  void (*showToolInfo)(TProtoVersion* tool) = nullptr;
};
extern TToolPaneHooks gToolPaneHooks;

class THelpsPane : public TProtoPane {
 public:
  explicit THelpsPane(TProtoPaneDoc* doc);
  ~THelpsPane() override;
  std::string ClassName() const override { return "THelpsPane"; }

  // The module and proportions as any pane, the display settings when
  // asked, the pane text and the zoom buttons (hidden).
  void Init(TProtoVersion* tool, bool reloadDisplay, double widthShare, double heightShare);

  int32_t GetPaneKind() override { return kToolPane; }
  // A copy of the window's display record (fromDocument) or of the tool's.
  void LoadDisplaySettings(bool fromDocument) override;
  void GetDisplaySource(TObj*& displayList, TDisplaySourceRec& source) override;
  bool HiliteSelection(int16_t style) override;
  bool GetHiliteAt(int32_t unit, int32_t& set, int32_t& entry) override;
  void FindUserNotesAt(int32_t unit, TObj* text, TStrArray*& names) override;

  TControlItemInfo* GetItemInfo(int16_t item) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void SetZoomButtonsHidden(bool hidden);

  // A choice in the option popup: its entry number and text (a display
  // mode's name picks that mode).
  void ChooseOption(int16_t entry, const std::string& text);

  // The diagram shown in the pane's text; nil when there is none.
  TProtoDiagramViewer* fDiagram = nullptr;
};

// The window's display mode for an option popup entry's text: the entry of
// list 9020 (1 to 4) it names, ignoring case and diacritics; 0 when none.
int16_t DisplayModeOfOptionText(const std::string& text);

// A verse looked up in a text: the verse index when the text has it.
using TVerseLookup = bool (*)(const TVersion* text, int16_t corpus, int32_t book, int32_t verse, int32_t& index);
// Where a Scripture link (book, verse in the book, span of further verses)
// is read: the first text, else the second; while neither has it, the verse
// steps back one at a time in the first text (the span growing, so the range
// keeps its last verse) until the first text has one. Answers the text it
// was found in (nil: nowhere) with its verse index, verse and span.
const TVersion* FindScriptureLinkVerse(const TVersion* first, const TVersion* second, int16_t corpus, int32_t book,
                                       int32_t& verse, int32_t& span, int32_t& index,
                                       TVerseLookup lookup = nullptr);

// The mouse wheel over a diagram in a tool pane or horizontal tool pane of the
// document (p in the document view's coordinates): the first such pane under
// the point whose tool has diagrams zooms the diagram there by delta. The
// pane's view keeps its last hit test and reuses it while the mouse moves 3
// pixels or less. handled: a diagram was zoomed.
void ZoomDiagramAtPoint(TProtoPaneDoc* doc, int32_t delta, bool& handled, Point p);

// The Scripture-link step of a tool pane's instant details: the link's verse
// (book, verse in the book, span of further verses) read as above, the two
// texts exchanged for an expanded request. The details get the verses from
// the text it was found in (the range label first) and the result its name
// and verse reference; the details type is 5. False when no text has it.
bool ShowScriptureLinkDetails(TVersion* first, TVersion* second, bool expanded, int32_t book, int32_t verse,
                              int32_t span, const std::string& fontName, TDictionary* result, TSingleVerse& details);
inline constexpr int32_t kScriptureLinkDetailsType = 5;

// Makes a tool pane for kind 2; nil for any other kind.
TProtoPane* MakeToolPaneOfKind(TProtoPaneDoc* doc, int32_t kind);
