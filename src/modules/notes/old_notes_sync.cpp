// The sync of two notes files of the older format. Every copy, replacement
// and deletion writes the changed file whole at once, so a run that stops at
// a conflict leaves both files consistent.

#include <algorithm>

#include "foundation/debug_log.h"
#include "modules/notes/notes_sync.h"
#include "modules/notes/old_notes.h"

namespace {

int32_t IndexOfVerse(const TUserNotes& notes, NoteBookVerse v) {
  const auto it = std::lower_bound(notes.fVerseList.begin(), notes.fVerseList.end(), v);
  return it != notes.fVerseList.end() && *it == v ? static_cast<int32_t>(it - notes.fVerseList.begin()) + 1 : 0;
}

int32_t InsertPosition(const TUserNotes& notes, NoteBookVerse v) {
  return static_cast<int32_t>(std::lower_bound(notes.fVerseList.begin(), notes.fVerseList.end(), v) -
                              notes.fVerseList.begin()) +
         1;
}

// The note of one file with its table font codes turned into the other's
// (fonts the other lacks join its table).
OldNote NoteForFile(const TUserNotes& from, int32_t n, TUserNotes& to) {
  OldNote note = from.fNotes[static_cast<size_t>(n - 1)];
  for (OldNoteStyleRec& s : note.styles) {
    if (s.fontCode <= 0) continue;
    const std::string name = from.fFonts.GetNotesFontName(s.fontCode);
    if (name.empty()) continue;
    int32_t code = to.fFonts.FindNotesFontCode(name);
    if (code == 0) {
      code = s.fontCode;
      to.fFonts.AddNotesFont(code, name);
    }
    s.fontCode = static_cast<int16_t>(code);
  }
  return note;
}

void CopyOldNote(const TUserNotes& from, int32_t n, TUserNotes& to, bool& error, int32_t& insertedAt) {
  insertedAt = 0;
  if (error) return;
  const NoteBookVerse v = from.fVerseList[static_cast<size_t>(n - 1)];
  const int32_t at = InsertPosition(to, v);
  const TUserNotesFonts fontsBefore = to.fFonts;
  TOldNoteChange change;
  change.note = NoteForFile(from, n, to);
  change.isNew = true;
  to.fVerseList.insert(to.fVerseList.begin() + (at - 1), v);
  to.WriteOldNoteChange(at, change, error);
  if (error) {
    to.fVerseList.erase(to.fVerseList.begin() + (at - 1));
    to.fFonts = fontsBefore;
    return;
  }
  insertedAt = at;
}

void DeleteOldNote(TUserNotes& notes, int32_t n, bool& error) {
  if (error) return;
  const NoteBookVerse v = notes.fVerseList[static_cast<size_t>(n - 1)];
  notes.fVerseList.erase(notes.fVerseList.begin() + (n - 1));
  TOldNoteChange change;
  change.isDelete = true;
  notes.WriteOldNoteChange(n, change, error);
  if (error) notes.fVerseList.insert(notes.fVerseList.begin() + (n - 1), v);
}

// The winner's note takes the loser's place, in one write.
void ReplaceOldNote(const TUserNotes& winner, int32_t w, TUserNotes& loser, int32_t l, bool& error) {
  if (error) return;
  const TUserNotesFonts fontsBefore = loser.fFonts;
  TOldNoteChange change;
  change.note = NoteForFile(winner, w, loser);
  loser.WriteOldNoteChange(l, change, error);
  if (error) loser.fFonts = fontsBefore;
}

bool SameOldNotes(const TUserNotes& a, int32_t na, const TUserNotes& b, int32_t nb) {
  TNoteTextInfoRec x;
  TNoteTextInfoRec y;
  return a.ReadNote(0, na, false, x) && b.ReadNote(0, nb, false, y) && NotesEqual(x, y);
}

bool Copied(const std::vector<bool>& copied, int32_t n) {
  return n >= 1 && n <= static_cast<int32_t>(copied.size()) && copied[static_cast<size_t>(n - 1)];
}

}  // namespace

void SyncOldUserNotes(TUserNotes& to, TUserNotes& from, bool useFrom, bool& error, bool& conflict,
                      std::vector<bool>& copied, int32_t& fromNote, int32_t& toNote, double priorSyncTime) {
  conflict = false;
  error = false;
  int32_t start = 0;
  if (toNote == 0) {
    fromNote = 0;
    for (size_t i = 0; i < from.fFonts.names.size(); ++i) {
      int32_t code = from.fFonts.codes[i];
      to.fFonts.AddNotesFont(code, from.fFonts.names[i]);
    }
    for (size_t i = 0; i < to.fFonts.names.size(); ++i) {
      int32_t code = to.fFonts.codes[i];
      from.fFonts.AddNotesFont(code, to.fFonts.names[i]);
    }
    copied.assign(from.fNotes.size(), false);
    for (int32_t n = static_cast<int32_t>(from.fNotes.size()); n >= 1 && !error; --n) {
      if (IndexOfVerse(to, from.fVerseList[static_cast<size_t>(n - 1)]) > 0) continue;
      if (NoteChangedSince(from.GetNoteDate(0, n, false), priorSyncTime)) {
        int32_t at = 0;
        CopyOldNote(from, n, to, error, at);
        if (!error) copied[static_cast<size_t>(n - 1)] = true;
      } else {
        // Unchanged here and gone there: the to side deleted it.
        DeleteOldNote(from, n, error);
        if (!error) copied.erase(copied.begin() + (n - 1));
      }
    }
    start = static_cast<int32_t>(to.fNotes.size());
  } else {
    if (toNote > static_cast<int32_t>(to.fNotes.size()) || fromNote < 1 ||
        fromNote > static_cast<int32_t>(from.fNotes.size())) {
      error = true;
      return;
    }
    if (useFrom) ReplaceOldNote(from, fromNote, to, toNote, error);
    else ReplaceOldNote(to, toNote, from, fromNote, error);
    start = toNote - 1;
  }
  int32_t conflictTo = 0;
  int32_t conflictFrom = 0;
  for (int32_t n = start; n >= 1 && !error && !conflict; --n) {
    const NoteBookVerse v = to.fVerseList[static_cast<size_t>(n - 1)];
    const bool toChanged = NoteChangedSince(to.GetNoteDate(0, n, false), priorSyncTime);
    const int32_t c = IndexOfVerse(from, v);
    if (c == 0) {
      if (toChanged) {
        int32_t at = 0;
        CopyOldNote(to, n, from, error, at);
        if (!error && at <= static_cast<int32_t>(copied.size()) + 1) copied.insert(copied.begin() + (at - 1), false);
      } else {
        DeleteOldNote(to, n, error);
      }
      continue;
    }
    const bool fromChanged = NoteChangedSince(from.GetNoteDate(0, c, false), priorSyncTime);
    if (toChanged && fromChanged) {
      if (Copied(copied, c) || SameOldNotes(to, n, from, c)) continue;
      conflict = true;
      conflictTo = n;
      conflictFrom = c;
    } else if (fromChanged) {
      ReplaceOldNote(from, c, to, n, error);
    } else if (toChanged) {
      ReplaceOldNote(to, n, from, c, error);
    }
  }
  if (error) return;
  toNote = conflict ? conflictTo : 0;
  fromNote = conflict ? conflictFrom : 0;
}
