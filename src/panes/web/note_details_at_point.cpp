#include "panes/web/note_details_at_point.h"

#include <algorithm>

#include "documents/export/single_verse.h"
#include "modules/notes/notes_file.h"
#include "modules/notes/notes_records.h"
#include "modules/notes/user_notes.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/horiz_pane_views.h"
#include "panes/document/horiz_panes.h"
#include "panes/tagparse/link_targets.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "panes/web/note_links.h"
#include "platform/data/dictionary.h"
#include "platform/fonts/system_font.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"
#include "text/user/user_text.h"

namespace {

constexpr int16_t kToolWindowKind = 6;

TNoteDetailsCache gNoteDetailsCache;

// Where the verses of a note link go while its details are being shown.
struct TNoteVerseTarget {
  TSingleVerse* verse = nullptr;
  TDictionary* results = nullptr;
};
TNoteVerseTarget gNoteVerseTarget;

bool FillNoteLinkVerses(TProtoVersion* text, const TVsGroupArray& ranges) {
  if (gNoteVerseTarget.verse == nullptr) return false;
  std::string font;
  GetSystemFontName(font);
  bool nothingShown = true;
  return FillInstantDetailsVerses(dynamic_cast<TVersion*>(text), 0, 0, nothingShown, gNoteVerseTarget.results,
                                  *gNoteVerseTarget.verse, &ranges, font);
}

void ClearDetails(TObj* details, TDictionary* results) {
  if (auto* verse = dynamic_cast<TSingleVerse*>(details)) verse->Clear();
  if (results != nullptr) SetDictionaryBoolean(results, kDetailsDidUpdateKey, true);
  gNoteDetailsCache.Reset();
}

// The row, unit and offset in the unit under the point of the pane's text.
bool FindNotePositionAtPoint(TProtoPane* pane, PointF p, int32_t& rowIndex, int32_t& unit, int32_t& offset,
                             int32_t& unitStart) {
  TUserTextGrp* group = pane != nullptr ? pane->GetPaneText() : nullptr;
  if (group == nullptr) return false;
  for (int32_t r = 1; r <= group->RowCount(); ++r) {
    TMultiText* row = group->Row(r);
    TText* text = row != nullptr ? row->Text(1) : nullptr;
    if (text == nullptr) continue;
    if (text->fDestRect.top + static_cast<float>(row->fHeight) <= p.v) continue;
    if (p.v < text->fDestRect.top || row->fVerseCount < 1) return false;
    bool pastEnd = false;
    const int32_t position = text->PointToChar(p, false, pastEnd);
    group->CharToVerse(r, position, unit, offset);
    unitStart = position - offset;
    rowIndex = r;
    return unit != 0;
  }
  return false;
}

}  // namespace

bool NoteKeyForVerse(TProtoPane* pane, TProtoUserNotes* notes, TProtoVersion* module, int32_t& notePosition,
                     int32_t& key, int32_t unit) {
  notePosition = unit;
  key = unit;
  if (pane == nullptr) return false;
  TProtoPaneDoc* doc = pane->GetDoc();
  if (doc == nullptr || doc->GetDocKind() != kToolWindowKind) {
    TProtoRefList* list = nullptr;
    pane->GetRefList(list);
    if (list == nullptr && doc != nullptr) list = dynamic_cast<TProtoRefList*>(doc->GetRefList());
    if (list != nullptr) key = static_cast<int32_t>(list->GetRef(unit, true));
  }
  int32_t note = 0;
  if (notes != nullptr && module != nullptr && notes->FindNoteIndex(module, key, note, true, 0)) notePosition = note;
  return true;
}

std::vector<std::string> NoteLinkTextsAt(const std::vector<NoteHyperRec>& links, const std::string& rowChars,
                                         int32_t unitStart, int32_t offset) {
  const int32_t at = FindLinkAtCharacter(links, offset);
  std::vector<std::string> texts;
  if (at < 1) return texts;
  for (int32_t n = 1; n <= at; ++n) {
    const NoteHyperRec& link = links[static_cast<size_t>(n - 1)];
    const int64_t start = static_cast<int64_t>(unitStart) + link.startChar;
    const int64_t length =
        std::min<int64_t>(std::max<int64_t>(link.stopChar - link.startChar, 0), static_cast<int64_t>(kMaxLinkTextBytes));
    // A cut or stale note reads only what the row holds.
    if (start < 0 || start >= static_cast<int64_t>(rowChars.size())) {
      texts.emplace_back();
      continue;
    }
    texts.push_back(rowChars.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
  }
  return texts;
}

bool ShowNoteDetailsAtPoint(THorizNotesPane* pane, TProtoVersion* mainModule, TProtoUserNotes* notes,
                            TObj* details, bool expanded, bool force, PointF p, TDictionary* results) {
  int32_t rowIndex = 0, unit = 0, offset = 0, unitStart = 0;
  int32_t notePosition = 0, key = 0;
  if (notes == nullptr || mainModule == nullptr ||
      !FindNotePositionAtPoint(pane, p, rowIndex, unit, offset, unitStart) ||
      !NoteKeyForVerse(pane, notes, mainModule, notePosition, key, unit)) {
    ClearDetails(details, results);
    return false;
  }
  const bool isTool = mainModule->IsToolModule();
  int32_t group = 0;
  TNoteTextInfoRec content;
  if (!notes->FindGroup(isTool ? 0 : mainModule->fCorpus, isTool ? mainModule->GetModuleName() : std::string(), group,
                        isTool) ||
      !notes->ReadNote(group, notePosition, isTool, content)) {
    ClearDetails(details, results);
    return false;
  }
  TMultiText* row = pane->GetPaneText()->Row(rowIndex);
  const std::string rowChars = row != nullptr && row->Text(1) != nullptr ? row->Text(1)->GetText() : std::string();
  const std::vector<std::string> links = NoteLinkTextsAt(content.hyperlinks, rowChars, unitStart, offset);
  if (links.empty()) {
    ClearDetails(details, results);
    return false;
  }
  const auto index = static_cast<int32_t>(links.size());
  if (!gNoteDetailsCache.NeedsUpdate(notePosition, index, expanded, force)) return true;
  if (auto* verse = dynamic_cast<TSingleVerse*>(details)) verse->Clear();
  const TReferencePreferences preferences{"-", ""};
  TProtoVersion* paneText = isTool ? nullptr : mainModule;
  const TNoteVerseTarget previous = gNoteVerseTarget;
  gNoteVerseTarget = {dynamic_cast<TSingleVerse*>(details), results};
  const TNoteLinkDetails shown = ShowNoteLinkDetails(links, index, paneText, preferences, expanded, results);
  gNoteVerseTarget = previous;
  if (!shown.shown) {
    ClearDetails(details, results);
    return false;
  }
  gNoteDetailsCache.Remember(notePosition, index, expanded);
  return true;
}

void InstallNoteDetailsAtPoint() {
  if (gNoteLinkHooks.fillVerses == nullptr) gNoteLinkHooks.fillVerses = FillNoteLinkVerses;
  gHorizPaneViewHooks.showNoteDetailsAtPoint = [](THorizNotesPane* pane, TProtoVersion* mainModule,
                                                  TProtoUserNotes* notes, TObj* details, bool expanded, bool force,
                                                  PointF p, TDictionary* results) {
    return ShowNoteDetailsAtPoint(pane, mainModule, notes, details, expanded, force, p, results);
  };
}
