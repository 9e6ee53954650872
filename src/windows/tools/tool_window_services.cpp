#include "windows/tools/tool_window_services.h"

#include <algorithm>

#include "modules/text/ref_list.h"
#include "modules/tools/article_paragraphs.h"
#include "panes/text/run_styles.h"
#include "platform/drawing/bitmap_render.h"
#include "platform/drawing/view_units.h"
#include "platform/windows/cursors.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "platform/images/pictures.h"
#include "modules/tools/tool_refs.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "text/user/error_record.h"
#include "windows/tools/helps_main_doc.h"
#include "windows/tools/tool_hit_forms.h"

namespace {

constexpr int16_t kToolSearchErrorList = 7000;
constexpr int16_t kBrowserLanguageList = 9550;
constexpr int32_t kLastVersePosition = 32766;

std::vector<int64_t> HitValues(const THelpsRefList& hits) {
  std::vector<int64_t> values;
  values.reserve(static_cast<size_t>(std::max(hits.fCount, 0)));
  for (int32_t n = 1; n <= hits.fCount; ++n) values.push_back(hits.Item(n));
  return values;
}

void StoreWide(THelpsRefList& hits, const std::vector<int64_t>& values, int32_t factor) {
  hits.UseWideItems();
  hits.fToolValue = factor;
  hits.SetItems(values);
}

}  // namespace

int16_t GetToolScope(THelpsMainDoc* window) { return window != nullptr ? window->fScope : 1; }

std::vector<int64_t> PrepareHitPositions(THelpsRefList& hits, int32_t factor, bool& error) {
  error = false;
  return HitValues(hits);
}

void ConvertHitsToUnits(THelpsMainDoc* window, THelpsRefList& hits) {
  if (window == nullptr || window->fTool == nullptr) return;
  bool error = false;
  const std::vector<int64_t> values = PrepareHitPositions(hits, 0, error);
  if (error) return;
  std::vector<int64_t> converted;
  ConvertArticleHitsToUnits(ToolHitTables(window->fTool), values, converted);
  StoreWide(hits, converted, 0);
}

void ConvertHitsToSections(THelpsMainDoc* window, THelpsRefList& hits) {
  if (window == nullptr || window->fTool == nullptr) return;
  bool error = false;
  const std::vector<int64_t> values = PrepareHitPositions(hits, static_cast<int32_t>(kSectionFactor), error);
  if (error) return;
  std::vector<int64_t> converted;
  ConvertArticleHitsToSections(ToolHitTables(window->fTool), values, converted);
  StoreWide(hits, converted, static_cast<int32_t>(kSectionFactor));
}

void ConvertSectionHitsToUnits(THelpsMainDoc* window, THelpsRefList& hits) {
  if (window == nullptr || window->fTool == nullptr) return;
  std::vector<int64_t> values = HitValues(hits);
  ConvertSectionHitsToUnitForm(ToolHitTables(window->fTool), values);
  StoreWide(hits, values, 0);
}

void SetToolSearchError(THelpsMainDoc* window, int16_t index, int16_t second, const std::string& insert) {
  if (window == nullptr || window->fError == nullptr) return;
  window->fError->Reset(nullptr, 0, false);
  window->fError->Post(kToolSearchErrorList, index, -1, -1, second, insert);
  window->fError->fDetailIndex = second;
  window->ShowEntryError(false);
}

void ReportNoToolHits(THelpsMainDoc* window) {
  if (window == nullptr || window->fTool == nullptr) return;
  const std::string name = window->fTool->GetModuleName();
  if (window->fRanges != nullptr && window->fRanges->HasRanges())
    SetToolSearchError(window, 107, 108, name);
  else
    SetToolSearchError(window, 39, 0, name);
  window->fRunFlags[0] = false;
}

void ScrollToolWindowTo(int32_t position, TProtoModule* module, THelpsMainDoc* window) {
  if (position > kLastVersePosition || window == nullptr || window->fTool == nullptr) return;
  THelpsVersion* tool = window->fTool;
  TProtoRefList* list = window->fRefList.get();
  const int32_t count = list != nullptr ? list->GetCount() : 0;
  if (count < 1 || tool->fArticleStart == nullptr) return;
  // The verse in the tool's versification, through its first field's
  // Scripture list, names the article.
  bool found = false;
  int32_t article = 0;
  if (!PlaceVerseInTool(static_cast<int16_t>(position), dynamic_cast<TProtoVersion*>(module), tool, found,
                        article) ||
      article < 1 || article > tool->fArticleStart->Count())
    return;
  // The list holds units in ascending order: the article's place is the
  // first entry at or after its first unit, whether that lies before the
  // current entry or after it.
  const int64_t first = tool->fArticleStart->Get(article);
  int32_t low = 1, high = count;
  while (low < high) {
    const int32_t mid = low + (high - low) / 2;
    if (list->GetRef(mid, true) < first)
      low = mid + 1;
    else
      high = mid;
  }
  if (low != window->GetCurrentVerse()) window->ScrollToPosition(low, true, false, true, false);
}

int16_t MakePictureDragData(TDragRef drag, int32_t number, THelpsDisplayList* list,
                            std::unique_ptr<TQuorvaPic>& picture, THelpsMainDoc* window) {
  picture.reset();
  if (list == nullptr || window == nullptr) return -1;
  bool error = false;
  picture = list->ReadPicture(number, error, true);
  if (error || picture == nullptr) {
    picture.reset();
    return -1;
  }
  picture->PutOnDrag(drag, kToolPictureDragKind, error);
  return error ? -1 : 0;
}

bool MakePictureDragImage(TDragRef drag, int32_t number, TRender* render, std::unique_ptr<TQuorvaPic>& picture,
                          bool readAgain, Point point, THelpsDisplayList* list, TPictureDragImage* image) {
  (void)drag;
  std::unique_ptr<TQuorvaPic> again;
  if (readAgain && list != nullptr) {
    bool error = false;
    again = list->ReadPicture(number, error, false);
    if (error) again.reset();
  }
  TQuorvaPic* shown = readAgain ? again.get() : picture.get();
  bool built = false;
  if (shown != nullptr && shown->HasSizedImage()) {
    const Rect bounds = shown->GetBounds();
    const int16_t width = static_cast<int16_t>(bounds.right - bounds.left);
    const int16_t height = static_cast<int16_t>(bounds.bottom - bounds.top);
    // The pointer holds the picture by its middle.
    const float left = static_cast<float>(point.h - width / 2), top = static_cast<float>(point.v - height / 2);
    const BWRect centred{left, left + width, top, top + height};
    TBitMapRender offscreen;
    bool failed = false;
    offscreen.Setup(render, Rect{0, 0, height, width}, failed);
    if (!failed) {
      const float opacity = shown->fOpacity;
      shown->fOpacity = kToolPictureDragOpacity;
      shown->Draw(Rect{0, 0, height, width}, &offscreen);
      shown->fOpacity = opacity;
      built = offscreen.BuildDragCursors(render, point, centred, false);
      if (built && image != nullptr) {
        image->bitmap = offscreen.CopyBitmap();
        image->hotSpot = DragHotSpot(point, centred, render != nullptr ? render->GetScaleFactor() : gLastScaleFactor);
      }
    }
  }
  again.reset();
  picture.reset();
  return built;
}

bool HitPictureLink(TUserTextGrp* text, TRender* render, Point& origin, bool& isRangeLink, int32_t& number,
                    int16_t& kind, PointF point) {
  (void)render;
  origin = Point{};
  isRangeLink = false;
  number = 0;
  kind = 0;
  if (IsAltKeyDown() || text == nullptr) return false;
  int32_t range = 0, record = 0, start = 0;
  if (!FindHyperAtPoint(point, text, false, kind, range, record, start)) return false;
  origin = Point{static_cast<int16_t>(point.v), static_cast<int16_t>(point.h)};
  isRangeLink = IsRangeHyperKind(kind);
  if (!isRangeLink) return false;
  // A picture link's number range is the picture's number in the tool.
  number = range;
  return true;
}

int16_t SearchCommandMenuEntry(int16_t code) {
  if (code >= 1 && code <= 7) return static_cast<int16_t>(code + 1);
  if (code >= 9 && code <= 21) return code;
  return 0;
}

void FillBrowserLanguageMenu(TMenu* menu) {
  if (menu == nullptr) return;
  for (int16_t n = 1; n <= 3; ++n) {
    std::u16string text;
    GetListString(kBrowserLanguageList, n, text);
    AppendMenuItem(menu, text);
  }
}
