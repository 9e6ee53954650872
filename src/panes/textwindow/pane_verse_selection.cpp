#include "panes/textwindow/pane_verse_selection.h"

#include <algorithm>
#include <string>

#include "app/commands/citation_copy.h"
#include "modules/text/ref_list.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/panetext/pane_text.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "text/user/text_rows.h"

namespace {

bool SelectionIsEmpty(const TUserTextGrp& text) {
  if (!text.fHasSelection) return true;
  if (text.fSelStartVerse != text.fSelEndVerse) return text.fSelStartVerse > text.fSelEndVerse;
  return text.fSelStartOffset >= text.fSelEndOffset;
}

}  // namespace

bool ShownVerseChars(const TUserTextGrp& text, int32_t verse, std::string& chars) {
  for (int32_t r = 1; r <= text.RowCount(); ++r) {
    TMultiText* row = text.Row(r);
    if (row == nullptr || row->fIndex == nullptr || verse < row->fFirstVerse) continue;
    const int32_t index = verse - row->fFirstVerse + 1;
    const int32_t count = row->fIndex->GetPairCount();
    if (index > std::max(count, 1)) continue;
    TText* t = row->Text(1);
    if (t == nullptr) return false;
    const int32_t start = count == 0 ? 0 : row->fIndex->VerseStartChar(index);
    const int32_t end = index < count ? row->fIndex->VerseStartChar(index + 1) : t->fLength;
    if (start < 0 || end < start || end > t->fLength) return false;
    chars = t->GetTextRange(start, end - start);
    return true;
  }
  return false;
}

namespace {

// Whether the part from..to of the verse (to < 0: its end) is blanks and
// returns only; a verse not on show is taken as holding text.
bool PartIsBlank(const TUserTextGrp& text, int32_t verse, int32_t from, int32_t to) {
  std::string chars;
  if (!ShownVerseChars(text, verse, chars)) return false;
  const auto size = static_cast<int32_t>(chars.size());
  const int32_t first = std::clamp(from, 0, size);
  const int32_t last = to < 0 ? size : std::clamp(to, first, size);
  for (int32_t i = first; i < last; ++i) {
    const char c = chars[static_cast<size_t>(i)];
    if (c != ' ' && c != '\r' && c != '\t') return false;
  }
  return true;
}

}  // namespace

TPaneText* SelectedPaneText(TDocument* document) {
  auto* doc = dynamic_cast<TProtoPaneDoc*>(document);
  if (doc == nullptr || doc->GetCurrentPane() == nullptr) return nullptr;
  auto* text = dynamic_cast<TPaneText*>(doc->GetCurrentPane()->GetPaneText());
  if (text == nullptr || doc->GetMainUserText() != text || SelectionIsEmpty(*text)) return nullptr;
  return text;
}

bool PaneVerseSelection(TDocument* document, TVerseSelection& selection) {
  auto* doc = dynamic_cast<TProtoPaneDoc*>(document);
  if (doc == nullptr) return false;
  auto* list = dynamic_cast<TProtoRefList*>(doc->GetRefList());
  if (list == nullptr) return false;
  selection = TVerseSelection{};
  selection.verseCount = list->GetCount();
  TUserText* active = doc->GetMainUserText();
  selection.entryBoxHolds = active != nullptr && active == doc->fEntryText.get();
  if (selection.entryBoxHolds) return true;
  TPaneText* text = SelectedPaneText(document);
  // Nothing selected in the pane: the copy finds no verses.
  if (text == nullptr) return true;
  selection.first = text->fSelStartVerse;
  selection.last = text->fSelEndVerse;
  selection.endOffset = text->fSelEndOffset;
  if (selection.last > selection.first) {
    selection.firstPartBlank = PartIsBlank(*text, selection.first, text->fSelStartOffset, -1);
    selection.lastPartBlank = PartIsBlank(*text, selection.last, 0, text->fSelEndOffset);
  }
  return true;
}

int16_t CurrentPaneKindOf(TDocument* document) {
  auto* doc = dynamic_cast<TProtoPaneDoc*>(document);
  if (doc == nullptr || doc->GetCurrentPane() == nullptr) return 0;
  return static_cast<int16_t>(doc->GetCurrentPane()->GetPaneKind());
}

void InstallPaneVerseSelection() {
  gCitationCopyHooks.verseSelection = &PaneVerseSelection;
  gCitationCopyHooks.currentPaneKind = &CurrentPaneKindOf;
}

void RemovePaneVerseSelection() {
  gCitationCopyHooks.verseSelection = nullptr;
  gCitationCopyHooks.currentPaneKind = nullptr;
}
