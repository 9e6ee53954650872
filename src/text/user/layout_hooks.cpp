#include "text/user/layout_hooks.h"

#include <algorithm>
#include <vector>

#include "framework/records/hyper_pict.h"
#include "framework/records/typed_lists.h"
#include "platform/text/string_utils.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

TTextDocumentHooks gTextDocumentHooks;

namespace {

const TStyleElem* StyleAt(const TText& text, int32_t position) {
  int32_t run = std::clamp(text.RunOfChar(position + 1), 1, text.fRunCount);
  if (run > static_cast<int32_t>(text.fRuns.size())) return nullptr;
  return text.Style(text.fRuns[static_cast<size_t>(run - 1)].fStyle);
}

int16_t ClampTo16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

TUserDocument* ElementDocument(const TText& text) {
  if (text.fDocument != nullptr) return text.fDocument;
  return text.fOwner != nullptr ? text.fOwner->fDocument : nullptr;
}

void ClearTextElements(TText& text) { SendClearData(text.fHyperPicts.get()); }

void ClearMarkedPositions(TText& text) {
  if (text.fHyperResources) text.fHyperResources->Clear();
}

int16_t GetElementExtent(TText& text, int32_t position, int16_t& height, bool& flag) {
  height = 0;
  flag = false;
  TUserDocument* document = ElementDocument(text);
  if (document == nullptr || gTextDocumentHooks.getHyperlinkInfo == nullptr) return 0;
  THyperPictRec* element = FindHyperPictAtPos(text.fHyperPicts.get(), position);
  if (element == nullptr) return 0;
  int16_t width = 0;
  gTextDocumentHooks.getHyperlinkInfo(document, text.fOwner, &text, element, width, height, flag);
  return width;
}

int16_t GetMarkHeight(const TText& text, int32_t position, int16_t& height) {
  const TStyleElem* s = StyleAt(text, position);
  height = s == nullptr ? 0 : ClampTo16(RoundHalfAway(s->stHeight * 1.2));
  return height;
}

int16_t GetMarkedPositionExtent(const TText& text, int32_t position, int16_t& height) {
  const THyperResourceArray* marks = text.fHyperResources.get();
  if (marks == nullptr) return 0;
  // Sorted by position: a binary search keeps layout linear.
  int32_t lo = 1, hi = marks->GetResourceCount() + 1;
  while (lo < hi) {
    int32_t mid = lo + (hi - lo) / 2;
    if (marks->GetCharPos(mid) < position) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo > marks->GetResourceCount() || marks->GetCharPos(lo) != position) return 0;
  int16_t markHeight = 0;
  int16_t width = GetMarkHeight(text, position, markHeight);
  height = std::max(height, markHeight);
  return width;
}

int16_t GetReservedExtent(const TText& text, int32_t position, int16_t limit, int16_t& height) {
  const TCurriculumBlankArray* blocks = text.fBlanks.get();
  if (blocks == nullptr || text.fDocument == nullptr || gTextDocumentHooks.allowsReservedBlocks == nullptr ||
      !gTextDocumentHooks.allowsReservedBlocks(text.fDocument))
    return 0;
  int32_t found = 0;
  for (int32_t n = 1; n <= blocks->GetItemCount() && found == 0; ++n)
    if (blocks->Get(3 * n - 2) == position) found = n;
  if (found == 0) return 0;
  int32_t kind = blocks->Get(3 * found - 1);
  int32_t lineCount = blocks->Get(3 * found);
  const TStyleElem* s = StyleAt(text, position);
  float ascent = 0, descent = 0, leading = 0;
  if (s != nullptr) gTextFontMetrics(s->stFontName, s->stFace, s->stSize > 0 ? s->stSize : 48, ascent, descent, leading);
  int32_t h = RoundHalfAway(ascent + descent + leading);
  int32_t w = RoundHalfAway(text.fViewRect.right - text.fViewRect.left);
  int32_t lines = std::max(lineCount, 0);
  int32_t entryHeight = height;
  int32_t newHeight = h;
  int32_t answer = 0;
  if (kind == 1) {
    answer = h * lines;
    answer = std::min(answer, limit == 0 ? w - h / 2 : static_cast<int32_t>(limit));
    answer = std::max(answer, 0);
  } else if (w - h >= 1) {
    answer = w - h;
    newHeight = h * (h * lines / (w - h) + 1);
  } else {
    // A frame no wider than a line is high leaves no room beside the block:
    // it takes no width and stands as tall as its lines.
    answer = 0;
    newHeight = h * lines;
  }
  height = ClampTo16(std::max(entryHeight, newHeight));
  return ClampTo16(answer);
}

bool IsHiddenMarkerRun(const TText& text, int32_t run) {
  if (run < 1 || run > static_cast<int32_t>(text.fRuns.size())) return false;
  int32_t length = text.fRuns[static_cast<size_t>(run - 1)].fEnd - text.RunStart(run);
  const TStyleElem* s = text.Style(text.fRuns[static_cast<size_t>(run - 1)].fStyle);
  return length == 1 && s != nullptr && s->stSize == 1;
}

bool RangeTouchesSelection(int32_t index, const TText& text) {
  if (!text.fMarkedRangeStarts || index < 1 || index > text.fMarkedRangeStarts->Count()) return false;
  int32_t p = text.fMarkedRangeStarts->Get(index);
  int32_t run = std::clamp(text.RunOfChar(p + 1), 1, static_cast<int32_t>(text.fRuns.size()));
  int32_t e = text.fRuns[static_cast<size_t>(run - 1)].fEnd;
  int32_t a = text.fSelStart, b = text.fSelEnd;
  return (p >= a && p < b) || (e >= a && e <= b) || (p < a && e > b);
}

void GetTextHorizontalExtent(const TText& text, int16_t& left, int16_t& right) {
  left = right = 0;
  int32_t frameLeft = RoundHalfAway(text.fDestRect.left), frameRight = RoundHalfAway(text.fDestRect.right);
  int32_t middle = (frameLeft + frameRight) / 2;
  std::vector<int32_t> alignments;
  if (text.fParaFormats && text.fParaCount > 0) {
    for (int32_t n = 1; n <= std::min(text.fParaCount, text.fParaFormats->Count()); ++n)
      alignments.push_back(text.fParaFormats->Get(n));
  } else {
    alignments.push_back(0);
  }
  int32_t l = 0, r = 0;
  int32_t first = alignments.front();
  l = r = first == -1 ? frameRight : first == 1 ? middle : frameLeft;
  for (int32_t a : alignments) {
    for (const TLinePos& line : text.fLines->fLines) {
      int32_t w = line.lineWidth;
      if (a == -1) {
        if (r - l < w) l = r - w;
      } else if (a == 1) {
        l = std::min(l, middle - w / 2);
        r = std::max(r, middle + w / 2);
      } else if (r - l < w) {
        r = l + w;
      }
    }
  }
  left = ClampTo16(l);
  right = ClampTo16(r);
}
