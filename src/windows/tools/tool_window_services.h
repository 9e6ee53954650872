#pragma once
// What the tool window offers the search engine and other windows: the
// search's scope, bringing hit lists into the form of the scope, the report
// of a search without hits, scrolling to a Scripture position and the entry
// of a search command in the insert-command menu.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/rect_record.h"

class TBitmapSource;
class TRender;
class TUserTextGrp;
class THelpsDisplayList;
class THelpsMainDoc;
class TQuorvaPic;
using TDragRef = intptr_t;
class THelpsRefList;
class TMenu;
class TProtoModule;

// The window's scope; 1 without a window.
int16_t GetToolScope(THelpsMainDoc* window);
// The hit list's positions as 64-bit values, ready for the converted form
// (its multiplier the factor: 0 unit form, 100000000 section form).
std::vector<int64_t> PrepareHitPositions(THelpsRefList& hits, int32_t factor, bool& error);
// Scope 2: article form to unit form.
void ConvertHitsToUnits(THelpsMainDoc* window, THelpsRefList& hits);
// Scope 3: article form to section form.
void ConvertHitsToSections(THelpsMainDoc* window, THelpsRefList& hits);
// Section form back to unit form.
void ConvertSectionHitsToUnits(THelpsMainDoc* window, THelpsRefList& hits);
// Shows (list 7000, index, second index) with the insert as the window's error.
void SetToolSearchError(THelpsMainDoc* window, int16_t index, int16_t second, const std::string& insert);
// The search found nothing (in the window's ranges, when it has some).
void ReportNoToolHits(THelpsMainDoc* window);
// Scrolls the window to the article of a verse of another module; positions
// above 32766 are no verses.
void ScrollToolWindowTo(int32_t position, TProtoModule* module, THelpsMainDoc* window);
// Drag kind of a picture dragged out of a tool's text.
inline constexpr int16_t kToolPictureDragKind = 2;
// Reads picture number of the tool's display list into picture (the one held
// before is released) and puts it on the drag for the window: 0, or -1 when
// the picture cannot be read or put.
int16_t MakePictureDragData(TDragRef drag, int32_t number, THelpsDisplayList* list,
                            std::unique_ptr<TQuorvaPic>& picture, THelpsMainDoc* window);
// What a drag shows under the pointer: the picture as drawn and the
// pointer's place in it, pixels.
struct TPictureDragImage {
  std::shared_ptr<TBitmapSource> bitmap;
  Point hotSpot{};
};
// Opacity of a dragged picture under the pointer.
inline constexpr float kToolPictureDragOpacity = 0.6f;
// Draws the picture (read anew from the display list with readAgain, else
// the one held) off-screen at kToolPictureDragOpacity, centred on the point,
// and builds the drag cursors from it; image, when given, takes the drawing.
// Both pictures are released and the variable cleared. False when there is
// no picture to draw.
bool MakePictureDragImage(TDragRef drag, int32_t number, TRender* render, std::unique_ptr<TQuorvaPic>& picture,
                          bool readAgain, Point point, THelpsDisplayList* list, TPictureDragImage* image = nullptr);
// The range link (a picture) of the pane text under the point, in the pane
// text's coordinates: its kind, its picture number and where it was hit.
// Nothing is looked for while Alt is held; false when no range link is there.
bool HitPictureLink(TUserTextGrp* text, TRender* render, Point& origin, bool& isRangeLink, int32_t& number,
                    int16_t& kind, PointF point);
// The entry of a search command in the insert-command menu; 0 for none.
int16_t SearchCommandMenuEntry(int16_t code);
// The contents browser's filter languages (list 9550).
void FillBrowserLanguageMenu(TMenu* menu);
