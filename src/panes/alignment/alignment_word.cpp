#include "panes/alignment/alignment_word.h"

#include <atomic>
#include <memory>

#include "documents/core/target_document.h"
#include "foundation/rect_record.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/alignment/alignment_pane.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane_doc.h"
#include "platform/windows/view.h"
#include "settings/records/pane_display_rec.h"
#include "text/layout/text_object.h"
#include "text/scripts/script_codes.h"
#include "text/user/text_group.h"

namespace {

std::atomic<TAlignmentPaneTextMaker> gPaneTextMaker{nullptr};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The loaded element's own text (its label included) from the row holding it.
bool ElementText(TUserTextGrp* group, int32_t element, std::string& text) {
  for (int32_t n = 1; n <= group->RowCount(); ++n) {
    TMultiText* row = group->Row(n);
    const int32_t index = element - row->fFirstVerse + 1;
    if (index < 1 || index > row->fVerseCount || row->fTextCount < 1) continue;
    const TText* first = row->Text(1);
    const int32_t pairs = row->fIndex->GetPairCount();
    const int32_t start = pairs >= index ? row->fIndex->VerseStartChar(index) : 0;
    const int32_t end = index < pairs ? row->fIndex->VerseStartChar(index + 1) : first->fLength;
    if (start < 0 || end < start || end > first->fLength) return false;
    text = first->GetTextRange(start, end - start);
    return true;
  }
  return false;
}

}  // namespace

void SetAlignmentPaneTextMaker(TAlignmentPaneTextMaker maker) { gPaneTextMaker = maker; }

bool FindVerseWordSpan(const std::string& verseText, int32_t word, int32_t& start, int32_t& end) {
  start = end = 0;
  if (word < 1) return false;
  const auto size = static_cast<int32_t>(verseText.size());
  int32_t at = 0;
  for (int32_t n = 1;; ++n) {
    while (at < size && IsBlank(verseText[static_cast<size_t>(at)])) ++at;
    if (at >= size) return false;
    start = at;
    while (at < size && !IsBlank(verseText[static_cast<size_t>(at)])) ++at;
    end = at;
    if (n == word) return true;
  }
}

bool FindAlignmentEntry(TAlignmentPane* pane, TVersion* text, int32_t verse, int32_t& textVerse, int32_t& entry) {
  textVerse = verse;
  entry = 0;
  if (pane == nullptr || text == nullptr || pane->fMainText == nullptr) return false;
  bool ok = true;
  if (text != pane->fMainText) TVersion::ConvertVerseBetweenTexts(pane->fMainText, text, textVerse, ok);
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  if (!ok || list == nullptr) return false;
  int32_t listVerse = textVerse;
  if (auto* listText = dynamic_cast<TVersion*>(list->fModule); listText != nullptr && listText != text)
    TVersion::ConvertVerseBetweenTexts(text, listText, listVerse, ok);
  return ok && list->FindRef(entry, listVerse) && entry >= 1;
}

bool SelectAlignmentWord(TAlignmentPane* pane, int32_t firstWord, int32_t lastWord, TVersion* text, int32_t verse) {
  if (pane == nullptr) return false;
  if (pane->fClickedText != nullptr) TObj::Free(pane->fClickedText);
  pane->fClickedText = nullptr;
  const TAlignmentPaneTextMaker maker = gPaneTextMaker.load();
  if (maker == nullptr || text == nullptr || pane->fMainText == nullptr || firstWord < 0 ||
      (lastWord < 1 && !(firstWord == 0 && lastWord == 0)) || lastWord < firstWord)
    return false;
  pane->fModule = text;

  int32_t textVerse = 0, entry = 0;
  if (!FindAlignmentEntry(pane, text, verse, textVerse, entry)) return false;

  std::unique_ptr<TUserTextGrp> group(maker(pane, text));
  if (group == nullptr) return false;
  std::string fontName;
  int16_t pointSize = 12;
  RGBColor color;
  GetPaneFontInfo(pane, fontName, pointSize, color);
  Rect viewBounds{};
  TQuorvaView* view = pane->GetView();
  if (view != nullptr) view->GetBounds(viewBounds);
  BWRect bounds;
  bounds.left = static_cast<float>(viewBounds.left);
  bounds.right = static_cast<float>(viewBounds.right);
  bounds.top = static_cast<float>(viewBounds.top);
  bounds.bottom = static_cast<float>(viewBounds.bottom);
  const bool rightToLeft = IsRightToLeftScript(text->fLang);
  group->Init(dynamic_cast<TUserDocument*>(pane->GetDoc()), view, bounds, fontName, pointSize, color,
              rightToLeft);
  if (!group->LoadRowsFrom(entry)) return false;

  // The element starts with the verse label; the words follow it.
  std::string elementText;
  if (!ElementText(group.get(), entry, elementText)) return false;
  int32_t labelWidth = 0;
  std::string label;
  if (pane->GetDisplayRec() != nullptr)
    text->MakeVerseLabel(static_cast<int16_t>(textVerse), false, true, *pane->GetDisplayRec(), labelWidth, label);
  const auto labelLength = static_cast<int32_t>(label.size());
  if (labelLength > static_cast<int32_t>(elementText.size())) return false;
  const std::string words = elementText.substr(static_cast<size_t>(labelLength));
  int32_t start = 0, end = 0, lastStart = 0;
  int32_t lastEnd = static_cast<int32_t>(words.size());
  if (lastWord > 0 && !FindVerseWordSpan(words, lastWord, lastStart, lastEnd)) return false;
  if (firstWord >= 1 && !FindVerseWordSpan(words, firstWord, start, end)) return false;
  const int32_t selStart = firstWord == 0 ? 0 : labelLength + start;

  group->fSelStartVerse = group->fSelEndVerse = entry;
  group->fFixedVerse = entry;
  group->fSelStartOffset = group->fFixedOffset = selStart;
  group->fSelEndOffset = labelLength + lastEnd;
  group->fHasSelection = true;
  group->MirrorSelection();
  pane->fClickedText = group.release();
  return true;
}
