#pragma once
// TDiagramPane: the sentence diagrams of the window's verse and of up to four
// verses before it, read from the text's diagram file and stacked verse under
// verse, labelled with their references. It scrolls and zooms the drawing,
// answers the diagram word under the mouse and tells other panes where a word
// of the text sits.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/rect_record.h"
#include "panes/graphic/graphic_pane.h"

class TDictionary;
class TDiagram;
class TRender;
class TProtoVersion;
class TObjectList;
class TTextObject;

// The space a verse without a diagram takes.
inline constexpr int32_t kEmptyDiagramHeight = 64;
inline constexpr int32_t kMaxDiagramContextLines = 4;

class TDiagramPane : public TGraphicPane {
 public:
  explicit TDiagramPane(TProtoPaneDoc* doc);
  // Frees the objects of both lists, then the lists.
  ~TDiagramPane() override;
  std::string ClassName() const override { return "TDiagramPane"; }

  // Has the text open its diagram file when it has none yet.
  void InitDiagramPane(TProtoVersion* text, bool secondGroup, bool load, double position, double widthShare,
                       double heightShare);

  int32_t GetPaneKind() override { return kDiagramPane; }
  void PlacePane(double& sharePosition, bool lastInRow, bool split) override;
  TProtoModule* GetDatabase() override;
  int32_t CurrentUnitHeight() override;

  // The text's diagram file (nil: none).
  TDiagram* DiagramFile() const;
  // Lays the verse lines out when needed for a content height.
  void LayOutDiagrams(int32_t contentHeight);
  // The top of the current verse's line, scaled, plus the vertical offset.
  int32_t DiagramTopOffset() const;
  // Where the layout's (0, 0) lies in the view: the view's top left moved
  // by the horizontal offset and the top offset.
  Point DiagramOrigin() const;
  // The view's bounds in its own coordinates (all of the plane without one).
  void VisibleArea(Rect& r) const;
  // Marks every hit path stale when the origin or the zoom moved since the
  // paths were built, then rebuilds the stale ones.
  void RefreshHitPaths();
  // The verse labels to draw: the index (verse plus 32767) and the label
  // position relative to the view's top.
  struct Label {
    int32_t index;
    int32_t y;
  };
  std::vector<Label> VerseLabels();
  // The line (0: the first laid-out line) that holds an unscaled y.
  int32_t LineOfTop(int32_t top) const;
  // The linked word of the second list under the point (view coordinates),
  // the innermost one inside groups; nil: none.
  TTextObject* LinkedWordAt(Point p);
  // Hover: fills the results for the word under the point (view coordinates).
  void HoverDiagramWord(TDictionary* results, Point p);
  // The rectangle (view coordinates) of the occurrence-th word of that form
  // in the verse's line.
  bool FindRelatedWord(const std::string& form, int32_t verse, int32_t occurrence, Rect& r);

  int32_t fContextLines = 0;
  std::unique_ptr<TObjectList> fFirstList;
  std::unique_ptr<TObjectList> fSecondList;
  std::vector<int32_t> fLineBottoms;

 private:
  int32_t ScaledRound(int32_t y) const;
  bool HoldsVerse(TDiagram* file, int32_t verse, int32_t& entry) const;
  // Reads one verse's two groups below top; false, with nothing added, when
  // the verse's data cannot be read or is damaged.
  bool BuildVerse(TDiagram* file, int32_t entry, int32_t top, int32_t& bottom);
  void FreeObjects();

  // The origin and zoom the hit paths were last built for.
  Point fPathOrigin{};
  float fPathZoom = 0;
};

class TDiagramPaneView : public TGraphicPaneView {
 public:
  using TGraphicPaneView::TGraphicPaneView;
  std::string ClassName() const override { return "TDiagramPaneView"; }
  TDiagramPane* DiagramPane();

  void Draw(bool& drawn) override;
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;
  void MouseMovedIn(const QuorvaEvent& event, Point p) override;
  // Without a details text: the diagram word under the last mouse point.
  void UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary* results) override;
  bool BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                        TDictionary* options) override;
  void DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber, TMenu* menu,
                            TMenuRefArray* subMenus, TDictionary* options) override;
  bool GetRelatedWords(int16_t wordNumber, TObj* text, int32_t verse, int32_t occurrence, TObj* module,
                       TBWRectArray*& rects) override;

  // The last point the mouse moved to (view coordinates).
  Point fHoverPoint{};
};

// The rectangles of a word of a verse in a diagram pane (nothing for other
// kinds); the cross highlighting's graphic hook can take it.
bool FindDiagramWordRects(TProtoPane* pane, int32_t word, const std::string& form, int32_t occurrence,
                          int32_t verse, std::vector<BWRect>& rects);

// Lets the diagram objects of diagram panes ask their pane for its drawing
// origin, visible area and redraws. Called by InstallGraphicPaneHooks.
void InstallDiagramPaneServices();
