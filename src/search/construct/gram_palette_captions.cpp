#include "search/construct/gram_palette_captions.h"

#include "search/construct/gram_palette.h"

namespace {

constexpr int16_t kCaptionWidth = 110;
// The group panels reach 7 above their first button.
constexpr int16_t kPanelMargin = 7;

bool IsEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

Rect GramCaptionAnchor(const TGramPalette& palette, int16_t item, int16_t constructKind) {
  switch (item) {
    case 11:
      return palette.ButtonRect(1, 1);
    case 12:
      // In Hebrew windows the first tag sits in the right half; the second
      // starts the column.
      if (palette.EntryCount(2) > 0) return palette.ButtonRect(2, constructKind == 3 ? 2 : 1);
      return palette.ButtonRect(3, 1);
    case 13:
      return palette.ButtonRect(4, 6);
    case 14:
      for (int32_t section = 5; section <= kPaletteSections; ++section) {
        const Rect r = palette.ButtonRect(section, 1);
        if (!IsEmpty(r)) return r;
      }
      return Rect{};
    default:
      return Rect{};
  }
}

Rect GramCaptionRect(const TGramPalette* palette, int16_t item, int16_t constructKind, int32_t vertScroll) {
  const Rect anchor = palette != nullptr ? GramCaptionAnchor(*palette, item, constructKind) : Rect{};
  if (IsEmpty(anchor)) {
    const auto top = static_cast<int16_t>(vertScroll + 6);
    return Rect{top, 4, static_cast<int16_t>(top + kGramCaptionHeight), static_cast<int16_t>(4 + kCaptionWidth)};
  }
  const auto bottom = static_cast<int16_t>(anchor.top - kPanelMargin - vertScroll);
  return Rect{static_cast<int16_t>(bottom - kGramCaptionHeight), anchor.left, bottom,
              static_cast<int16_t>(anchor.left + kCaptionWidth)};
}

bool GramCaptionShown(int16_t item, const Rect& caption, int16_t stripTop, int16_t stripBottom, bool syntaxAvailable) {
  if (item == 14 && !syntaxAvailable) return false;
  return caption.top >= stripTop && caption.bottom <= stripBottom;
}
