#include "text/user/user_text_utils.h"

#include <algorithm>
#include <cmath>

#include "foundation/text_sizes_colours.h"
#include "platform/data/style_records.h"
#include "platform/windows/view.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/user_document.h"
#include "text/user/user_text.h"

void RedrawUserText(TUserText* text) {
  if (text == nullptr) return;
  if (text->fView != nullptr) {
    text->fView->Invalidate();
  } else if (text->fDocument != nullptr) {
    BWRect r;
    if (text->fText != nullptr)
      r = text->fText->fViewRect;
    else
      text->GetBounds(r);
    auto clamp16 = [](float v) { return static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L)); };
    text->fDocument->InvalRect(Rect{clamp16(r.top), clamp16(r.left), clamp16(r.bottom), clamp16(r.right)});
  }
  text->InvalidateView();
}

void SetUserTextView(TUserText* text, TQuorvaView* view) {
  if (text == nullptr) return;
  text->fView = view;
  if (text->fText != nullptr && view != nullptr) text->fText->fRender = view->GetRender();
}

TRender* GetTextRender(TText* text) {
  if (text == nullptr) return nullptr;
  if (text->fRender != nullptr) return text->fRender;
  return text->fDocument != nullptr ? text->fDocument->GetRender() : nullptr;
}

bool IsLTRDigit(uint8_t byte, const TText* text) {
  if (text != nullptr && text->fRightToLeft) return false;
  return byte >= '0' && byte <= '9';
}

int32_t ElementAtPointInRow(TUserTextGrp* group, int32_t row, const Point& p) {
  if (group == nullptr || group->Row(row) == nullptr) return 0;
  const PointF at{static_cast<float>(p.h), static_cast<float>(p.v)};
  int32_t element = 0, offset = 0;
  group->CharToVerse(row, CharAtPointOf(*group->Row(row)->Text(1), at), element, offset);
  return element;
}

void StepTextSize(TText* text, int16_t steps) {
  if (text == nullptr) return;
  for (int32_t n = 1; n <= static_cast<int32_t>(text->fStyles.size()); ++n) {
    TStyleElem* style = text->Style(n);
    if (style == nullptr) continue;
    int32_t step = 0, size = 0;
    GetStepForFontSize(style->stSize, step);
    GetFontSizeForStep(std::clamp(step + steps, 1, 19), size);
    style->stSize = static_cast<int16_t>(size);
  }
  text->InvalidateAll();
}

void GetDefaultScriptFont(int16_t language, std::string& fontName, int16_t& size, bool& rightToLeft) {
  struct Entry {
    int16_t language;
    const char* font;
    int16_t size;
    bool rtl;
  };
  static constexpr Entry kFonts[] = {{2, "Corvessa", 16, false}, {3, "Tamberin", 24, true},
                                     {4, "Olvanis", 14, false},  {6, "Qubrith", 24, true},
                                     {7, "Fennari", 30, true},   {8, "Tobrenn", 24, true},
                                     {10, "Orthane", 16, false}};
  for (const Entry& e : kFonts) {
    if (e.language == language) {
      fontName = e.font;
      size = e.size;
      rightToLeft = e.rtl;
      return;
    }
  }
  fontName = "System";  // the interface font
  size = 14;
  rightToLeft = false;
}

void MirrorBracketAt(int32_t position, std::string& buffer) {
  if (position < 0 || position >= static_cast<int32_t>(buffer.size())) return;
  if (position > 0 && buffer[static_cast<size_t>(position - 1)] == '.') return;
  char& c = buffer[static_cast<size_t>(position)];
  switch (c) {
    case '(': c = ')'; break;
    case ')': c = '('; break;
    case '{': c = '}'; break;
    case '}': c = '{'; break;
    default: break;
  }
}

void MirrorRightToLeftBrackets(std::string& buffer, int16_t count, const TText* text) {
  const int32_t limit = std::min<int32_t>(count, static_cast<int32_t>(buffer.size()));
  if (text == nullptr) {
    for (int32_t p = 0; p < limit; ++p) MirrorBracketAt(p, buffer);
    return;
  }
  int32_t start = 0;
  for (const TRunPair& run : text->fRuns) {
    const int32_t end = std::max(run.fEnd, 0);
    const TStyleElem* style = text->Style(run.fStyle);
    if (style != nullptr && style->stRev)
      for (int32_t p = start; p < std::min(end, limit); ++p) MirrorBracketAt(p, buffer);
    start = end;
  }
}
