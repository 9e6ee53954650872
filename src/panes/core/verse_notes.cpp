#include "panes/core/verse_notes.h"

#include <algorithm>

#include "app/core/proto_prog.h"
#include "platform/files/file_names.h"
#include "foundation/string_arrays.h"
#include "framework/application/application.h"
#include "modules/notes/user_notes.h"
#include "modules/tools/loaded_modules.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "platform/services/alert_utils.h"
#include "platform/windows/cursors.h"
#include "text/layout/text_object.h"
#include "text/user/text_rows.h"

TOpenNotesEntryHook gOpenNotesEntryHook = nullptr;

namespace {

TProtoUserNotes* OpenNotesFile(int32_t n) {
  TLoadedModulesList* list = GetLoadedModulesList(kLoadedUserNotes);
  return list != nullptr ? dynamic_cast<TProtoUserNotes*>(list->GetModule(n)) : nullptr;
}

int32_t OpenNotesFileCount() {
  TLoadedModulesList* list = GetLoadedModulesList(kLoadedUserNotes);
  return list != nullptr ? list->GetCount() : 0;
}

bool HasNote(const TProtoUserNotes* notes, const TProtoModule* module, int32_t verse, int32_t& note) {
  note = 0;
  return notes != nullptr && notes->FindNoteIndex(module, verse, note, true, 0);
}

std::string NotesFileName(const TProtoUserNotes* notes) {
  return notes->fFromFile != nullptr ? GetTFileNameNoExtMac(notes->fFromFile) : std::string();
}

void OpenNotesEntryInApp(int32_t notesIndex, TDocument* document, int32_t position, TProtoModule* module) {
  if (auto* prog = dynamic_cast<TProtoProg*>(TheApplication()))
    prog->OpenUserToolEntry(notesIndex, document, position, module);
}

}  // namespace

int32_t GetOpenNotesFileCount() { return OpenNotesFileCount(); }
TProtoUserNotes* GetOpenNotesFile(int32_t n) { return OpenNotesFile(n); }

void InstallPaneVerseNotesHooks() { gOpenNotesEntryHook = OpenNotesEntryInApp; }

bool FindVerseNotes(const TProtoModule* module, int32_t verse, int32_t& noteIndex, TProtoUserNotes*& notesFile,
                    bool& several) {
  noteIndex = 0;
  notesFile = nullptr;
  several = false;
  int32_t hits = 0;
  for (int32_t n = 1; n <= OpenNotesFileCount() && hits < 2; ++n) {
    TProtoUserNotes* notes = OpenNotesFile(n);
    int32_t note = 0;
    if (!HasNote(notes, module, verse, note)) continue;
    ++hits;
    noteIndex = note;
    notesFile = notes;
  }
  several = hits >= 2;
  return hits > 0;
}

bool GetVerseNoteFileName(int32_t fileIndex, int32_t verse, const TProtoModule* module, std::string& name) {
  name.clear();
  TProtoUserNotes* notes = OpenNotesFile(fileIndex);
  int32_t note = 0;
  if (!HasNote(notes, module, verse, note)) return false;
  name = NotesFileName(notes);
  return true;
}

void OpenVerseNotes(TProtoModule* module, int32_t unitToShow, int32_t reference, const std::string& fileName,
                    TProtoPaneDoc* doc, bool& stopped) {
  stopped = false;
  int16_t docKind = doc != nullptr ? doc->GetDocKind() : 0;
  bool tool = module != nullptr && module->IsToolModule();
  bool newWindow = IsControlKeyDown() || doc == nullptr || (docKind == kEntryTool && !tool) ||
                   (tool && docKind != kEntryTool) || docKind == kEntryParallel;
  TApplication* app = TheApplication();
  for (int32_t n = 1; n <= OpenNotesFileCount(); ++n) {
    TProtoUserNotes* notes = OpenNotesFile(n);
    int32_t note = 0;
    if (!HasNote(notes, module, reference, note)) continue;
    std::string name = NotesFileName(notes);
    if (!fileName.empty() && !TStrArray::EqualItems(name, fileName, kStrIgnoreCase | kStrIgnoreDiacritics)) continue;
    if (newWindow) {
      if (app != nullptr && app->fWindows.GetCount() >= kMaxNotesWindows) {
        ShowListAlert(7003, 26, u"40");
        stopped = true;
        break;
      }
      if (gOpenNotesEntryHook != nullptr) gOpenNotesEntryHook(n, doc, reference, module);
      continue;
    }
    // One horizontal notes pane per notes file.
    bool present = false;
    for (int32_t p = 1; p <= doc->GetPaneCount() && !present; ++p) {
      TProtoPane* pane = doc->GetPane(p);
      if (pane == nullptr || pane->GetPaneKind() != kHorizNotesPane) continue;
      std::string paneName;
      pane->GetModuleName(paneName);
      present = !paneName.empty() && TStrArray::EqualItems(paneName, name, kStrIgnoreCase | kStrIgnoreDiacritics);
    }
    if (present) continue;
    TProtoPane* added = nullptr;
    bool ok = false;
    doc->AddPaneByName(name, kHorizNotesPane, added, !IsShiftKeyDown(), true, ok);
  }
  if (!newWindow && !stopped && doc != nullptr) doc->ScrollToPosition(unitToShow, true, false, false, true);
}

int32_t GetVerseFirstLine(int32_t verse, TMultiText* row) {
  if (row == nullptr || row->fIndex == nullptr) return 0;
  int32_t element = verse - row->fFirstVerse + 1;
  if (element < 1 || element > row->fIndex->GetPairCount()) return 0;
  TText* text = row->Text(1);
  if (text == nullptr) return 0;
  int32_t at = row->fIndex->VerseStartChar(element);
  // Past the verse label pieces the verse begins with.
  int32_t first = 0, last = -1;
  row->fIndex->VerseSkipSpan(element, first, last);
  for (int32_t n = first; n >= 1 && n <= last; ++n) {
    if (row->fIndex->fSkipTypes->GetItem(n) != kSkipTypeRef) continue;
    int32_t start = 0, length = 0;
    row->fIndex->fSkipRanges->GetRange(n, start, length);
    if (start == at) at = start + length;
  }
  return text->LineOfChar(std::min(at, text->fLength));
}
