#include "documents/export/selection_verses.h"

#include <algorithm>
#include <vector>

#include "documents/export/single_verse.h"
#include "foundation/typed_arrays.h"
#include "foundation/utf8_chars.h"
#include "platform/services/alert_utils.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"

namespace {

bool ElementIsUTF8(const TBooleanArray* list, int32_t element) {
  return list != nullptr && element >= 1 && element <= list->Count() && list->Get(element);
}

// The bytes [from, to) of a fragment with their runs, as a fragment of its own.
std::unique_ptr<TSingleVerse> Piece(const TSingleVerse& v, int32_t from, int32_t to, bool utf8) {
  auto piece = std::make_unique<TSingleVerse>();
  piece->fHasUTF8Chars = utf8;
  piece->AppendString(v.fChars.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
  for (int32_t r = 1; r <= v.RunCount(); ++r) {
    const int32_t a = std::max(r == 1 ? 0 : v.Run(r)->stStartChar, from);
    const int32_t b = std::min(v.RunEnd(r), to);
    if (b > a) piece->ApplyRunStyle(a - from, b - from, *v.Run(r));
  }
  return piece;
}

}  // namespace

void TMultiFillText::Assign(const TMultiText& other) {
  TMultiText::Assign(other);
  if (const auto* fill = dynamic_cast<const TMultiFillText*>(&other)) fFillValue = fill->fFillValue;
}

void BuildVerseFromSelection(TUserTextGrp* group, std::unique_ptr<TSingleVerse>& fragment, bool& stop,
                             int32_t flags) {
  stop = false;
  if (group == nullptr) return;
  TMultiText* row = nullptr;
  group->CreateTextElement(row);
  std::unique_ptr<TMultiText> owned(row);
  auto* element = dynamic_cast<TMultiFillText*>(row);
  if (element == nullptr) return;
  if (!fragment) fragment = std::make_unique<TSingleVerse>();
  TSingleVerse& v = *fragment;
  if ((flags & kBuildAsTransliteration) == 0) v.fIsRightToLeft = group->IsRightToLeft();
  const TBooleanArray* utf8List = element->GetElemValue();

  const int32_t first = group->fSelStartVerse;
  const int32_t last = group->fSelEndVerse;
  std::vector<int32_t> ends;
  for (int32_t n = first; n <= last && !stop; ++n) {
    const int32_t start = v.fNumChars;
    bool error = false;
    element->BuildVerse(n, v, stop, error, flags, false, 0);
    if (!error) {
      if (n == last && group->fSelEndOffset != kElementEndOffset) {
        const int32_t keep = start + std::max(0, group->fSelEndOffset);
        if (v.fNumChars > keep) v.TruncateChars(v.fNumChars - keep);
      }
      if (n == first && group->fSelStartOffset > 0) v.DeleteChars(group->fSelStartOffset, start);
    }
    ends.push_back(v.fNumChars);
  }
  v.NormalizeRuns();
  if (utf8List == nullptr) return;

  bool anyUTF8 = false, anyLegacy = false;
  for (int32_t n = first; n < first + static_cast<int32_t>(ends.size()); ++n) {
    if (ElementIsUTF8(utf8List, n)) anyUTF8 = true;
    else anyLegacy = true;
  }
  if (!anyUTF8) return;
  if (!anyLegacy) {
    v.fHasUTF8Chars = true;
    return;
  }
  // Mixed encodings: each element's piece is brought to UTF-8 on its own.
  auto rebuilt = std::make_unique<TSingleVerse>();
  rebuilt->fHasUTF8Chars = true;
  rebuilt->fIsRightToLeft = v.fIsRightToLeft;
  int32_t from = 0;
  for (size_t i = 0; i < ends.size(); ++i) {
    const int32_t to = std::clamp(ends[i], from, v.fNumChars);
    const bool utf8 = ElementIsUTF8(utf8List, first + static_cast<int32_t>(i));
    std::unique_ptr<TSingleVerse> piece = Piece(v, from, to, utf8);
    if (!utf8) piece->ConvertToUTF8();
    rebuilt->AppendVerse(*piece, false);
    from = to;
  }
  fragment = std::move(rebuilt);
}

bool GetSelectionSearchText(TUserTextGrp* group, bool quiet, std::string& text) {
  text.clear();
  if (group == nullptr) return false;
  if (group->fSelStartVerse != group->fSelEndVerse) {
    if (!quiet) ShowListAlertMac(kSelectionSearchAlertList, kSearchSpansElements, std::string());
    return false;
  }
  int32_t start = std::max(0, group->fSelStartOffset);
  int32_t end = group->fSelEndOffset;
  if (end != kElementEndOffset && end - start >= kSearchTextLimit) {
    if (!quiet) ShowListAlertMac(kSelectionSearchAlertList, kSearchTooLong, std::to_string(kSearchTextLimit));
    return false;
  }
  TMultiText* row = nullptr;
  group->CreateTextElement(row);
  std::unique_ptr<TMultiText> owned(row);
  auto* element = dynamic_cast<TMultiFillText*>(row);
  TSingleVerse v;
  bool stop = false, error = false;
  if (element != nullptr) element->BuildVerse(group->fSelStartVerse, v, stop, error, 0, false, 0);
  end = std::min(end == kElementEndOffset ? v.fNumChars : end, v.fNumChars);
  start = std::min(start, end);
  if (end - start >= kSearchTextLimit) {
    if (!quiet) ShowListAlertMac(kSelectionSearchAlertList, kSearchTooLong, std::to_string(kSearchTextLimit));
    return false;
  }
  const bool utf8 = v.fHasUTF8Chars ||
                    (element != nullptr && ElementIsUTF8(element->GetElemValue(), group->fSelStartVerse));
  // A caret on a CJK character takes that one character: such text has no
  // blanks to end a word.
  int32_t lead = start;
  while (utf8 && lead > 0 && lead < v.fNumChars && (static_cast<uint8_t>(v.fChars[static_cast<size_t>(lead)]) & 0xC0) == 0x80)
    --lead;
  if (start == end && utf8 && lead + 3 <= v.fNumChars && IsCJKCharAt(v.fChars, lead + 1)) {
    start = lead;
    end = lead + 3;
  } else if (start == end && element != nullptr && element->Text(1) != nullptr) {
    // A caret: the word around it.
    TText* t = element->Text(1);
    t->SetSelection(0, t->fLength);
    v.CopyToText(*t, false);
    t->WordBounds(start, start, end, false);
  }
  for (int32_t p = start; p < end; ++p) {
    // Notes (superscript runs) leave only their blanks.
    int32_t runFirst = 1, runLast = 1;
    v.FindRunRange(p, p + 1, runFirst, runLast);
    const TStyleInfoRec* run = v.Run(runFirst);
    const char c = v.fChars[static_cast<size_t>(p)];
    if (run != nullptr && run->stSuperScript > 0 && c != ' ') continue;
    text += c;
  }
  if (text.empty()) {
    if (!quiet) ShowListAlertMac(kSelectionSearchAlertList, kSearchNothingSelected, std::string());
    return false;
  }
  return true;
}
