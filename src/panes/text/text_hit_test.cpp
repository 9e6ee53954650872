#include "panes/text/text_hit_test.h"

#include <algorithm>

#include "modules/text/proto_version.h"
#include "platform/data/style_records.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

bool gTextPosCacheEnabled = true;

namespace {

// What the last answer depended on besides the group, module and point.
struct TTextPosKey {
  TUserTextGrp* group = nullptr;
  TProtoVersion* module = nullptr;
  PointF point;
  int32_t rowCount = 0;
  int32_t firstUnit = 0;
  TText* text = nullptr;
  int64_t layoutGeneration = 0;
  int32_t length = 0;
  BWRect dest;
  bool operator==(const TTextPosKey& o) const {
    return group == o.group && module == o.module && point.h == o.point.h && point.v == o.point.v &&
           rowCount == o.rowCount && firstUnit == o.firstUnit && text == o.text &&
           layoutGeneration == o.layoutGeneration && length == o.length && dest.top == o.dest.top &&
           dest.left == o.dest.left && dest.bottom == o.dest.bottom && dest.right == o.dest.right;
  }
};

struct TTextPosCache {
  bool valid = false;
  TTextPosKey key;
  int32_t row = 0;
  int32_t position = 0;
  int64_t hits = 0;
};
TTextPosCache gCache;

int32_t RowUnderPoint(TUserTextGrp* group, const PointF& local) {
  int32_t row = 1;
  for (int32_t n = 2; n <= group->RowCount(); ++n)
    if (group->RowTop(n) <= local.v) row = n;
  return row;
}

TTextPosKey KeyOf(TUserTextGrp* group, TProtoVersion* module, const PointF& local, int32_t row) {
  TTextPosKey key;
  key.group = group;
  key.module = module;
  key.point = local;
  key.rowCount = group->RowCount();
  key.firstUnit = group->Row(1)->fFirstVerse;
  key.text = group->Row(row)->Text(1);
  if (key.text != nullptr) {
    key.layoutGeneration = key.text->LinesLaidOut();
    key.length = key.text->fLength;
    key.dest = key.text->fDestRect;
  }
  return key;
}

bool IsArabicUnicode(TProtoVersion* module) {
  return module != nullptr && module->IsUnicode() && module->UsesLanguage(7);
}

bool IsWordStop(uint8_t c) { return c == ' ' || c == ',' || c == '.' || c == 13; }

bool IsMarkedRun(TText* text, int32_t run) {
  const TStyleElem* style = text->Style(text->fRuns[static_cast<size_t>(run - 1)].fStyle);
  return style != nullptr && (style->stSuperScript > 0 || style->stFontName == "Scrivel");
}

uint8_t ByteAt(TText* text, int32_t p) {
  const std::string one = text->GetTextRange(p, 1);
  return one.empty() ? 0 : static_cast<uint8_t>(one[0]);
}

}  // namespace

int64_t TextPosCacheHits() { return gCache.hits; }

void ForgetTextPosCache() { gCache.valid = false; }

void FindTextPosAtPoint(TUserTextGrp* group, TProtoVersion* module, int32_t& row, const PointF& local,
                        int32_t& position) {
  row = 0;
  position = 0;
  if (group == nullptr || group->RowCount() == 0) return;
  row = RowUnderPoint(group, local);
  TText* text = group->Row(row)->Text(1);
  if (text == nullptr) return;
  text->UpdateLayout();
  const TTextPosKey key = KeyOf(group, module, local, row);
  if (gTextPosCacheEnabled && gCache.valid && gCache.key == key) {
    ++gCache.hits;
    row = gCache.row;
    position = gCache.position;
    return;
  }
  const bool joined = text->fJoinedScript;
  if (IsArabicUnicode(module)) text->fJoinedScript = true;
  bool pastEnd = false;
  position = text->PointToChar(local, false, pastEnd);
  text->fJoinedScript = joined;
  gCache.valid = !pastEnd;
  if (gCache.valid) {
    // The key after the hit test: it may have laid the text out.
    gCache.key = KeyOf(group, module, local, row);
    gCache.row = row;
    gCache.position = position;
  }
}

void GetWordRect(int32_t start, TText* text, BWRect& r, const std::string& word) {
  r = BWRect{};
  if (text == nullptr) return;
  const int32_t end = std::min(start + static_cast<int32_t>(word.size()), text->fLength);
  text->GetLineRangeRect(start, end, false, r);
}

bool FindMarkedWordInText(TUserTextGrp* group, TProtoVersion* module, int32_t& offset, int32_t& unit,
                          const PointF& local, std::string& word, BWRect* rect) {
  offset = 0;
  unit = 0;
  word.clear();
  int32_t rowIndex = 0, pos = 0;
  FindTextPosAtPoint(group, module, rowIndex, local, pos);
  if (rowIndex < 1) return false;
  TMultiText* row = group->Row(rowIndex);
  TText* text = row->Text(1);
  if (text == nullptr || pos >= text->fLength) return false;
  const int32_t pairs = row->fIndex->GetPairCount();
  if (pairs > 0) {
    int32_t index = 1;
    for (int32_t i = 2; i <= pairs; ++i)
      if (row->fIndex->VerseStartChar(i) <= pos) index = i;
    offset = pos - row->fIndex->VerseStartChar(index);
    if (offset < 0) return false;
    // Labels and other inserted stretches are not part of the verse's own text.
    int32_t firstSkip = 0, lastSkip = 0;
    row->fIndex->VerseSkipSpan(index, firstSkip, lastSkip);
    row->fIndex->RemoveSkipped(offset, firstSkip, lastSkip);
    unit = row->fFirstVerse + index - 1;
  } else {
    offset = pos;
    unit = row->fFirstVerse;
  }
  // The marked stretch around the character, within its paragraph.
  // The run holding the character (RunOfChar answers the run before a boundary).
  const int32_t run = text->RunOfChar(pos + 1);
  if (run < 1 || !IsMarkedRun(text, run)) return false;
  int32_t first = run, last = run;
  while (first > 1 && IsMarkedRun(text, first - 1)) --first;
  while (last < static_cast<int32_t>(text->fRuns.size()) && IsMarkedRun(text, last + 1)) ++last;
  int32_t stretchStart = text->RunStart(first);
  int32_t stretchEnd = text->fRuns[static_cast<size_t>(last - 1)].fEnd;
  if (IsWordStop(ByteAt(text, pos))) return false;
  int32_t start = pos, end = pos + 1;
  while (start > stretchStart && !IsWordStop(ByteAt(text, start - 1))) --start;
  while (end < stretchEnd && !IsWordStop(ByteAt(text, end))) ++end;
  if (text->LineOfChar(start) != text->LineOfChar(end - 1)) return false;
  word = text->GetTextRange(start, end - start);
  if (rect != nullptr) {
    BWRect r;
    GetWordRect(start, text, r, word);
    if (local.h < r.left - 2 || local.h > r.right + 2 || local.v < r.top - 2 || local.v > r.bottom + 2) {
      word.clear();
      return false;
    }
    *rect = r;
  }
  return !word.empty();
}
