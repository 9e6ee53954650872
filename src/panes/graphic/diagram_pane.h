#pragma once
// TDiagramPane: the sentence diagrams of the window's verse and of up to four
// verses before it, stacked verse under verse and labelled with their
// references. It scrolls and zooms the drawing, answers the diagram word
// under the mouse and tells other panes where a word of the text sits.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/rect_record.h"
#include "panes/graphic/graphic_pane.h"

class TDictionary;
class TRender;
class TProtoVersion;

// Diagram object types the pane looks at.
inline constexpr int16_t kDiagramTextObject = 10;
inline constexpr int16_t kDiagramGroupObject = 100;
// The space a verse without a diagram takes.
inline constexpr int32_t kEmptyDiagramHeight = 64;
inline constexpr int32_t kMaxDiagramContextLines = 4;

// One diagram object as the pane needs it: its type, geometry, and for text
// objects the inflected form and whether it links to a word. The diagram
// kinds derive from it and compute their geometry and draw themselves.
class TDiagramObject : public TObj {
 public:
  std::string ClassName() const override { return "TDiagramObject"; }
  virtual void Prepare() { fPrepared = true; }
  virtual void Draw(TRender* render, Point origin) {}
  // Children of a group (both sub-lists), searched and prepared with it.
  virtual std::vector<TDiagramObject*> Children() { return {}; }

  int16_t fType = 0;
  bool fPrepared = false;
  bool fWordLink = false;
  Rect fRect{};
  std::string fForm;
};

// A list of diagram objects; it owns them and frees them when emptied.
class TObjectList {
 public:
  void Add(TDiagramObject* object) { fItems.emplace_back(object); }
  void Empty() { fItems.clear(); }
  int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
  TDiagramObject* At(int32_t index) const { return fItems[static_cast<size_t>(index)].get(); }

 private:
  std::vector<std::unique_ptr<TDiagramObject>> fItems;
};

// Preparing and clearing geometry, into groups.
void ClearDiagramPrepared(TObjectList& list);
void PrepareDiagramObjects(TObjectList& list);
// Draws the list back to front at the origin.
void DrawDiagramObjects(TObjectList& list, TRender* render, Point origin);
// The text object with a word link under the point (nil: none).
TDiagramObject* FindDiagramWordAt(TObjectList& list, Point p);

// The diagram database of a text and its records. The database readers and
// the diagram objects belong to later parts, which install these; until
// then a text has no diagram database and the pane shows nothing.
struct TDiagramServices {
  // The text's loaded diagram database (nil: none loaded).
  TProtoVersion* (*database)(TProtoVersion* text) = nullptr;
  // Has the text load its diagram database.
  void (*loadDatabase)(TProtoVersion* text) = nullptr;
  // Whether the database's verse index holds the verse.
  bool (*holdsVerse)(TProtoVersion* database, int32_t verse) = nullptr;
  // Reads a verse's record bytes.
  bool (*readVerse)(TProtoVersion* database, int32_t verse, std::vector<uint8_t>& bytes) = nullptr;
  // Builds the verse's first group of records into first and the following
  // group into second at the top, widening the extents; false on failure.
  bool (*buildObjects)(TObjectList& first, TObjectList& second, TGraphicPane* pane,
                       const std::vector<uint8_t>& bytes, int32_t top, int32_t& lowExtent,
                       int32_t& highExtent) = nullptr;
};
extern TDiagramServices gDiagramServices;

class TDiagramPane : public TGraphicPane {
 public:
  explicit TDiagramPane(TProtoPaneDoc* doc);
  ~TDiagramPane() override;
  std::string ClassName() const override { return "TDiagramPane"; }

  void InitDiagramPane(TProtoVersion* text, bool secondGroup, bool load, double position, double widthShare,
                       double heightShare);

  int32_t GetPaneKind() override { return kDiagramPane; }
  void PlacePane(double& sharePosition, bool lastInRow, bool split) override;
  TProtoVersion* GetDatabase() override;
  int32_t CurrentUnitHeight() override;

  // Lays the verse lines out when needed for a content height.
  void LayOutDiagrams(int32_t contentHeight);
  // The top of the current verse's line, scaled, plus the vertical offset.
  int32_t DiagramTopOffset() const;
  // The verse labels to draw: the index (verse plus 32767) and the label
  // position relative to the view's top.
  struct Label {
    int32_t index;
    int32_t y;
  };
  std::vector<Label> VerseLabels();
  // The line (0: the first laid-out line) that holds an unscaled y.
  int32_t LineOfTop(int32_t top) const;
  // Hover: fills the results for the word under the (unscaled) point.
  void HoverDiagramWord(TDictionary* results, Point p);
  // The rectangle (view coordinates) of the occurrence-th word of that form
  // in the verse's line.
  bool FindRelatedWord(const std::string& form, int32_t verse, int32_t occurrence, Rect& r);

  int32_t fContextLines = 0;
  TObjectList fFirstList;
  TObjectList fSecondList;
  std::vector<int32_t> fLineBottoms;

 private:
  int32_t ScaledRound(int32_t y) const;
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
