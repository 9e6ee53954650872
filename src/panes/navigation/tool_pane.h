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
class TStrArray;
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
  // The display font and the fonts of the tool's scripts.
  void AddFontNames(TStrArray* names) override;

  // The instant details of what lies under a point of a tool pane's text
  // (its text item's coordinates): a link of the tool, else the word, else
  // a linked object of a diagram; nothing there clears the details. Tool
  // panes of tool windows and beside texts both come here.
  static void ShowInstantDetails(TProtoPane* pane, bool force, TDictionary* request, TDictionary* result,
                                 TSingleVerse& details, PointF point);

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
inline constexpr const char16_t* kDetailsVerseReferenceKey = u"com.brackwyn.iQuorva.IDVerseReference";

// The texts a Scripture link of the pane's tool opens in, for the corpus of
// the link's list: the pane's two link texts when they are of the corpus,
// the library's texts of it (holding the reference, when one is given) for
// the missing ones. second is first when there is only one.
void FindLinkTextModules(int16_t corpus, TProtoPane* pane, const std::string* reference, std::string& second,
                         std::string& first);

// A link of a tool text as its hyperlink record has it: the kind, the number
// that goes with it (the unit of an entry link, the link table entry of
// kinds 998 and 999, the span of a Scripture link) and the type index (the
// Scripture list entry).
struct TToolHoverLink {
  int16_t kind = 0;
  int32_t range = 0;
  int32_t typeIndex = 0;
};
// What a tool link under the mouse is, by its kind.
enum class EToolHoverKind { kNone, kEntryLink, kScriptureLink, kOtherToolLink, kWebLink, kOwnEntry };
EToolHoverKind ClassifyToolHoverLink(int32_t kind, bool (*isScriptureField)(TProtoVersion*, int32_t),
                                     TProtoVersion* tool);
inline constexpr int32_t kOtherToolLinkDetailsType = 8;
inline constexpr int32_t kEntryLinkDetailsType = 6;
inline constexpr const char16_t* kDetailsModuleIndexKey = u"com.brackwyn.iQuorva.IDModuleIndex";

// The steps of the instant details; each is the program's own until a test
// puts its recorder in. A step answers whether it showed something.
struct TToolDetailsSteps {
  // Whether field n of the tool is a Scripture field.
  bool (*isScriptureField)(TProtoVersion* tool, int32_t field) = nullptr;
  // Entry `entry` of field `field`'s Scripture list, with span further verses.
  bool (*showScriptureLink)(TProtoPane* pane, int32_t field, int32_t entry, int32_t span, bool expanded,
                            TDictionary* result, TSingleVerse& details) = nullptr;
  // Link table entry n: another tool's entry, or a web address as text.
  bool (*showOtherToolLink)(TProtoPane* pane, int32_t n, TDictionary* result, TSingleVerse& details) = nullptr;
  bool (*showWebLink)(TProtoPane* pane, int32_t n, TDictionary* result, TSingleVerse& details) = nullptr;
  // The paragraphs from a unit of the pane's tool (negative: article -unit).
  bool (*showToolParagraphs)(TProtoPane* pane, int32_t unit, TDictionary* result, TSingleVerse& details) = nullptr;
  // A unit (negative: article -unit) built as an entry of the details.
  bool (*showEntryLink)(TProtoPane* pane, int32_t unit, TDictionary* result, TSingleVerse& details) = nullptr;
  // The word under the point shown as word details (unless it is the word
  // shown last); false when there is no word.
  bool (*showWordAtPoint)(TProtoPane* pane, PointF point, TDictionary* result, TSingleVerse& details) = nullptr;
  // The unit a linked object of a diagram under the point names.
  bool (*diagramLinkAtPoint)(TProtoPane* pane, PointF point, int32_t& unit) = nullptr;
};
extern TToolDetailsSteps gToolDetailsSteps;
// The program's own steps.
TToolDetailsSteps DefaultToolDetailsSteps();

// The details of a link found under the mouse (nil: none there), then the
// word and diagram fallbacks. The parse manager's last unit, expanded state
// and word decide whether anything is redone.
void ShowToolLinkDetails(TProtoPane* pane, const TToolHoverLink* link, bool force, bool expanded,
                         TDictionary* result, TSingleVerse& details, PointF point);

// Sets the horizontal tool panes' details to the tool pane's routine.
void InstallToolPaneDetails();

// Makes a tool pane for kind 2; nil for any other kind.
TProtoPane* MakeToolPaneOfKind(TProtoPaneDoc* doc, int32_t kind);
