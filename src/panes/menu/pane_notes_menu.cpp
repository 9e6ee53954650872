#include "panes/menu/pane_notes_menu.h"

#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "modules/text/proto_version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "panes/menu/pane_context_menu.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"

namespace {

std::u16string Decimal(int32_t n) { return AnsiToUStr(std::to_string(n)); }

std::u16string NoteVerseLabel(TProtoPane* pane, int32_t verse) {
  std::string text;
  if (pane->fModule != nullptr && verse > 0 && verse <= INT16_MAX)
    pane->fModule->GetVerseRefText(static_cast<int16_t>(verse), text);
  return text.empty() ? Decimal(verse) : AnsiToUStr(text);
}

std::u16string NotesListText(int16_t index, const std::u16string& first = {}, const std::u16string& second = {}) {
  std::u16string text;
  DoGetListStringWithParams(kStringsMenus, kNotesMarginMenuList, index, first, second, text);
  return text;
}

// The records of what each position does: opening a verse's notes (in
// one file, or all with an empty name) or adding a note in a file.
struct TNotesMenuRecords {
  TDictionary* open = nullptr;
  TDictionary* add = nullptr;
};

void Record(TDictionary* records, int16_t position, int32_t verse, const std::u16string& file) {
  SetDictionaryUnicodeString(records, Decimal(position), file);
  SetDictionaryLongInt(records, Decimal(position) + u".verse", verse);
}

int16_t Append(TMenu* menu, const std::u16string& text, bool indent, bool grey) {
  AppendMenuItem(menu, text.empty() ? u" " : text);
  const auto position = static_cast<int16_t>(menu->CountItems());
  if (indent) IndentMenuItem(menu, position);
  if (grey) DisableMenuItemByNum(menu, position);
  return position;
}

// One verse's block; answers its mode (0 no note, 1 one file, 2 several).
int32_t AppendVerseBlock(TProtoPane* pane, TMenu* menu, int32_t verse, bool severalVerses,
                         const TNotesMenuRecords& records) {
  std::vector<std::u16string> withNote, canAdd;
  if (gPaneMenuServices.verseNotesFiles != nullptr) gPaneMenuServices.verseNotesFiles(pane, verse, withNote, canAdd);
  int32_t mode = 0;
  if (withNote.size() >= 2) {
    mode = 2;
    Record(records.open, Append(menu, NotesListText(severalVerses ? 4 : 3), false, false), verse, u"");
    for (const std::u16string& file : withNote) Record(records.open, Append(menu, file, true, false), verse, file);
    AppendSeparator(menu);
    Record(records.open, Append(menu, NotesListText(7), false, false), verse, u"");
    AppendSeparator(menu);
    Append(menu, NotesListText(severalVerses ? 6 : 5), false, true);
    for (const std::u16string& file : withNote) Record(records.add, Append(menu, file, true, false), verse, file);
  } else if (withNote.size() == 1) {
    mode = 1;
    const std::u16string& file = withNote.front();
    Append(menu, NotesListText(2, NoteVerseLabel(pane, verse), file), false, true);
    Record(records.open, Append(menu, NotesListText(3), true, false), verse, file);
    Record(records.add, Append(menu, NotesListText(5), true, false), verse, file);
  }
  if (!canAdd.empty()) {
    Append(menu, NotesListText(1), false, true);
    for (const std::u16string& file : canAdd) Record(records.add, Append(menu, file, true, false), verse, file);
  }
  AppendSeparator(menu);
  return mode;
}

void ReleaseEntries(TDictionary* options) {
  RemoveDictionaryKeyAndContents(options, kUserNotesInfoKey);
  RemoveDictionaryKeyAndContents(options, kNotesForAddKey);
  RemoveDictionaryKeyAndContents(options, kNotesDivisionsKey);
}

}  // namespace

bool AppendNotesMarginEntries(TProtoPaneView* view, TMenu* menu, Point p, TDictionary* options) {
  TProtoPane* pane = view != nullptr ? view->GetPane() : nullptr;
  if (pane == nullptr || menu == nullptr || options == nullptr) return false;
  const int32_t kind = pane->GetPaneKind();
  if (kind < kTextPane || kind > kHorizToolPane) return false;
  TObj* notes = nullptr;
  TLongIntArray verses;
  Rect marker{};
  if (!FindNotesMarkerAt(view, false, notes, p, verses, marker) || verses.Count() == 0) return false;
  TNotesMenuRecords records{new TDictionary(), new TDictionary()};
  SetDictionarySubDictionary(options, kUserNotesInfoKey, records.open);
  SetDictionarySubDictionary(options, kNotesForAddKey, records.add);
  auto* divisions = new TLongIntArray();
  SetDictionaryIntArrayRef(options, kNotesDivisionsKey, divisions);
  const bool several = verses.Count() > 1;
  for (int32_t n = 1; n <= verses.Count(); ++n) {
    const int32_t verse = verses.Get(n);
    const int32_t mode = AppendVerseBlock(pane, menu, verse, several, records);
    SetDictionaryLongInt(options, kMarkNumNotesKey + Decimal(verse), mode);
    divisions->Add(menu->CountItems());
  }
  return true;
}

bool DoNotesMarginChoice(TProtoPaneView* view, int16_t position, TDictionary* options) {
  TProtoPane* pane = view != nullptr ? view->GetPane() : nullptr;
  TDictionary* open = nullptr;
  TDictionary* add = nullptr;
  if (options == nullptr || !GetDictionarySubDictionaryOK(options, kUserNotesInfoKey, open) ||
      !GetDictionarySubDictionaryOK(options, kNotesForAddKey, add))
    return false;
  std::u16string file;
  int32_t verse = 0;
  bool done = false;
  if (pane != nullptr && GetDictionaryUnicodeStringOK(open, Decimal(position), file) &&
      GetDictionaryLongIntOK(open, Decimal(position) + u".verse", verse)) {
    if (gPaneMenuServices.openVerseNotes != nullptr) gPaneMenuServices.openVerseNotes(pane, verse, file);
    done = true;
  } else if (pane != nullptr && GetDictionaryUnicodeStringOK(add, Decimal(position), file) &&
             GetDictionaryLongIntOK(add, Decimal(position) + u".verse", verse)) {
    pane->fClickPosition = verse;
    TDictionary params;
    SetDictionaryPointer(&params, u"generic.document TDocument", static_cast<TDocument*>(pane->GetDoc()));
    SetDictionaryString(&params, u"module.name Str", UStrToAnsi(file));
    if (TApplication* app = TheApplication()) app->HandleActionResponseWithObject(knOpenEditUserNotes, &params);
    done = true;
  }
  ReleaseEntries(options);
  return done;
}
