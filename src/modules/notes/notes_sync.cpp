#include "modules/notes/notes_sync.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "foundation/debug_log.h"
#include "modules/notes/notes_dump.h"
#include "modules/notes/notes_merge.h"
#include "modules/notes/notes_open.h"
#include "modules/notes/old_notes.h"
#include "modules/notes/user_notes.h"
#include "platform/services/dates.h"

namespace {

void LogValue(const std::string& text, double value) {
  if (!IsDebugLogOn()) return;
  WriteDebugLog(text + "   " + std::to_string(static_cast<long long>(value)));
}

int32_t VerseInsertPos(const TNewUserNoteInfo& g, NoteBookVerse v) {
  return static_cast<int32_t>(std::lower_bound(g.fVerseList.begin(), g.fVerseList.end(), v) - g.fVerseList.begin()) + 1;
}

bool Flag(const std::vector<bool>* flags, int32_t n) {
  return flags != nullptr && n >= 1 && n <= static_cast<int32_t>(flags->size()) && (*flags)[static_cast<size_t>(n - 1)];
}

void InsertFlag(std::vector<bool>* flags, int32_t n) {
  if (flags != nullptr && n >= 1 && n <= static_cast<int32_t>(flags->size()) + 1)
    flags->insert(flags->begin() + (n - 1), false);
}

bool SameNotes(const TNewUserNotes& a, int32_t ga, int32_t na, const TNewUserNotes& b, int32_t gb, int32_t nb,
               bool isTool) {
  TNoteTextInfoRec x;
  TNoteTextInfoRec y;
  return a.ReadNote(ga, na, isTool, x) && b.ReadNote(gb, nb, isTool, y) && NotesEqual(x, y);
}

// Drops the groups a run emptied and writes the file when any went.
void DropEmptyGroupsAfterRun(TNewUserNotes& notes, bool& error) {
  notes.fKeepEmptyGroups = false;
  NotesFileImage image = notes.GetImage();
  const size_t before = image.fTextGroups.size() + image.fToolGroups.size();
  DropEmptyNotesGroups(image);
  if (image.fTextGroups.size() + image.fToolGroups.size() != before) notes.ReplaceImage(std::move(image), error);
}

}  // namespace

bool NoteChangedSince(double noteTime, double priorSyncTime) {
  return std::isnan(noteTime) || noteTime > priorSyncTime;
}

void DoInitialSync(TNewUserNotes& from, TNewUserNotes& to, NotesCopiedFlags& flags, bool& error,
                   double priorSyncTime) {
  LogValue("DoInitialSync   numCorpus = ", from.GroupCount(false));
  for (int32_t fg = from.GroupCount(false); fg >= 1 && !error; --fg) {
    const int32_t corpus = from.GetGroup(fg, false)->fCorpus;
    std::vector<bool>& copied = flags.fText[corpus];
    copied.assign(static_cast<size_t>(from.GetGroup(fg, false)->NoteCount()), false);
    int32_t tg = 0;
    const bool found = to.FindCorpusGroup(corpus, tg);
    if (!found) {
      WriteDebugLog("AddNewNotesCorpus");
      tg = to.AddCorpusGroup(corpus);
    }
    for (int32_t n = from.GetGroup(fg, false)->NoteCount(); n >= 1 && !error; --n) {
      const TNewUserNoteInfo& fromGroup = *from.GetGroup(fg, false);
      const NoteBookVerse verse = fromGroup.fVerseList[static_cast<size_t>(n - 1)];
      const TNewUserNoteInfo& toGroup = *to.GetGroup(tg, false);
      if (toGroup.IndexOfVerse(verse) > 0) continue;  // the conflict check handles it
      if (NoteChangedSince(fromGroup.fHeaders[static_cast<size_t>(n - 1)].modTime, priorSyncTime)) {
        LogValue("AddEntireNewNote   iVerse = ", n);
        AddEntireNewNote(from, to, fg, error, false, VerseInsertPos(toGroup, verse), n, tg);
        if (!error) copied[static_cast<size_t>(n - 1)] = true;
      } else if (found) {
        // Unchanged here and gone there: it was deleted on the local side.
        LogValue("DeleteEntireNewNote   iVerse = ", n);
        DeleteEntireNewNote(from, fg, n, error, true, false);
        if (!error) copied.erase(copied.begin() + (n - 1));
      }
    }
  }
  for (int32_t fg = from.GroupCount(true); fg >= 1 && !error; --fg) {
    const std::string name = from.GetGroup(fg, true)->fToolName;
    std::vector<bool>& copied = flags.fTool[name];
    if (copied.empty()) copied.assign(static_cast<size_t>(from.GetGroup(fg, true)->NoteCount()), false);
    WriteDebugLog("Syncing tool notes - " + name);
    int32_t tg = 0;
    const bool found = to.FindToolGroup(name, tg);
    if (!found) {
      WriteDebugLog("Adding new tool notes - " + name);
      tg = to.AddToolGroup(name);
    }
    for (int32_t n = from.GetGroup(fg, true)->NoteCount(); n >= 1 && !error; --n) {
      const TNewNotesHeaderRec h = from.GetGroup(fg, true)->fHeaders[static_cast<size_t>(n - 1)];
      int32_t insertPos = 0;
      if (FindNoteInHeaders(*to.GetGroup(tg, true), h.bkNum, h.vsNum, h.charNum, insertPos)) continue;
      if (NoteChangedSince(h.modTime, priorSyncTime)) {
        LogValue("AddEntireNewNote   bkNum = ", h.bkNum);
        AddEntireNewNote(from, to, fg, error, true, insertPos, n, tg);
        if (!error) copied[static_cast<size_t>(n - 1)] = true;
      } else if (found) {
        LogValue("DeleteEntireNewNote   bkNum = ", h.bkNum);
        DeleteEntireNewNote(from, fg, n, error, true, true);
        if (!error) copied.erase(copied.begin() + (n - 1));
      }
    }
  }
  WriteDebugLog("DoInitialSync - Done");
}

namespace {

// The walk shared by text and tool groups.
void CheckGroups(bool isTool, bool fresh, TNewUserNotes& from, TNewUserNotes& to, bool& error, bool& conflict,
                 NotesCopiedFlags& flags, int32_t& fromNote, int32_t& toNote, int32_t& toGroup,
                 double priorSyncTime) {
  conflict = false;
  const int32_t resumeNote = fresh ? 0 : toNote;
  int32_t g = fresh ? to.GroupCount(isTool) : toGroup;
  for (bool first = true; g >= 1 && !error && !conflict; --g, first = false) {
    toGroup = g;
    const TNewUserNoteInfo* toG = to.GetGroup(g, isTool);
    if (toG == nullptr) continue;
    int32_t fg = 0;
    const bool found = isTool ? from.FindToolGroup(toG->fToolName, fg) : from.FindCorpusGroup(toG->fCorpus, fg);
    if (!found) continue;
    std::vector<bool>* copied = nullptr;
    if (isTool) {
      auto it = flags.fTool.find(toG->fToolName);
      if (it != flags.fTool.end()) copied = &it->second;
    } else {
      auto it = flags.fText.find(toG->fCorpus);
      if (it != flags.fText.end()) copied = &it->second;
    }
    const int32_t start = first && !fresh ? resumeNote - 1 : toG->NoteCount();
    for (int32_t n = start; n >= 1 && !error && !conflict; --n) {
      const TNewUserNoteInfo& tg = *to.GetGroup(g, isTool);
      const TNewUserNoteInfo& fromG = *from.GetGroup(fg, isTool);
      const TNewNotesHeaderRec& th = tg.fHeaders[static_cast<size_t>(n - 1)];
      const bool toChanged = NoteChangedSince(th.modTime, priorSyncTime);
      int32_t fn = 0;
      bool both = false;
      if (isTool) {
        both = FindNoteInHeaders(fromG, th.bkNum, th.vsNum, th.charNum, fn);
      } else {
        const NoteBookVerse verse = tg.fVerseList[static_cast<size_t>(n - 1)];
        fn = fromG.IndexOfVerse(verse);
        both = fn > 0;
        if (!both) fn = VerseInsertPos(fromG, verse);
      }
      if (!both) {
        if (toChanged) {
          LogValue("AddEntireNewNote     bkNum = ", th.bkNum);
          AddEntireNewNote(to, from, g, error, isTool, fn, n, fg);
          if (!error) InsertFlag(copied, fn);
        } else {
          LogValue("DeleteEntireNewNote     bkNum = ", th.bkNum);
          DeleteEntireNewNote(to, g, n, error, true, isTool);
        }
        continue;
      }
      const bool fromChanged = NoteChangedSince(fromG.fHeaders[static_cast<size_t>(fn - 1)].modTime, priorSyncTime);
      if (toChanged && fromChanged) {
        if (Flag(copied, fn) || SameNotes(to, g, n, from, fg, fn, isTool)) continue;
        conflict = true;
        toNote = n;
        fromNote = fn;
        return;
      }
      if (fromChanged) ReplaceNewNote(from, to, fg, error, isTool, n, fn, g);
      else if (toChanged) ReplaceNewNote(to, from, g, error, isTool, fn, n, fg);
    }
  }
  if (!error) {
    toNote = 0;
    fromNote = 0;
    toGroup = 0;
  }
}

}  // namespace

void CheckNotesForConflict(bool fresh, TNewUserNotes& from, TNewUserNotes& to, bool& error, bool& conflict,
                           NotesCopiedFlags& flags, int32_t& fromNote, int32_t& toNote, int32_t& toGroup,
                           double priorSyncTime) {
  CheckGroups(false, fresh, from, to, error, conflict, flags, fromNote, toNote, toGroup, priorSyncTime);
}

void CheckNotesForConflictForTool(bool fresh, TNewUserNotes& from, TNewUserNotes& to, bool& error,
                                  bool& conflict, NotesCopiedFlags& flags, int32_t& fromNote, int32_t& toNote,
                                  int32_t& toGroup, double priorSyncTime) {
  CheckGroups(true, fresh, from, to, error, conflict, flags, fromNote, toNote, toGroup, priorSyncTime);
}

TUserNotesSync::TUserNotesSync(const std::string& toPath, bool& error, double priorSyncTime,
                               const std::string& fromPath, const std::string& archiveFolder)
    : fPriorSyncTime(priorSyncTime) {
  if (error) return;
  // A time that is no number would make every note look unchanged, and unchanged
  // notes missing on one side are deleted.
  if (!std::isfinite(priorSyncTime)) {
    WriteDebugLog("TUserNotesSync refused: the prior sync time is no number");
    error = true;
    return;
  }
  fToNotes = MakeUserNotesForFile(toPath, error);
  if (!error && fToNotes->fIsNewFormat) {
    std::string when;
    ConvertDoubleTimeToString(true, true, when, priorSyncTime);
    WriteDebugLog("TUserNotesSync.ITUserNotesSync  priorSyncTime = " + when);
    DumpNotesFile(static_cast<const TNewUserNotes&>(*fToNotes));
  }
  fFromNotes = MakeUserNotesForFile(fromPath, error);
  if (error) return;
  if (fFromNotes->fIsNewFormat) DumpNotesFile(static_cast<const TNewUserNotes&>(*fFromNotes));
  if (fToNotes->fIsNewFormat != fFromNotes->fIsNewFormat) {
    WriteDebugLog("TUserNotesSync refused: the notes files are of different formats");
    error = true;
    return;
  }
  if (!ArchiveNotesFile(toPath, archiveFolder, true) || !ArchiveNotesFile(fromPath, archiveFolder, true)) {
    WriteDebugLog("TUserNotesSync refused: the notes files could not be archived");
    error = true;
    return;
  }
  if (IsNewFormat()) {
    static_cast<TNewUserNotes&>(*fToNotes).fKeepEmptyGroups = true;
    static_cast<TNewUserNotes&>(*fFromNotes).fKeepEmptyGroups = true;
  } else {
    // The copies just archived are the backups of the old files' first rewrite.
    static_cast<TUserNotes&>(*fToNotes).fArchived = true;
    static_cast<TUserNotes&>(*fFromNotes).fArchived = true;
  }
  fReady = true;
}

bool TUserNotesSync::IsNewFormat() const { return fToNotes && fToNotes->fIsNewFormat; }

TUserNotesSync::~TUserNotesSync() {
  if (!fReady || !IsNewFormat()) return;
  DumpNotesFile(static_cast<const TNewUserNotes&>(*fToNotes));
  DumpNotesFile(static_cast<const TNewUserNotes&>(*fFromNotes));
}

void TUserNotesSync::Step(bool keepTo, bool& conflict, bool& error) {
  conflict = false;
  error = false;
  if (!fReady) {
    error = true;
    return;
  }
  if (IsNewFormat()) {
    StepNew(keepTo, conflict, error);
    return;
  }
  int32_t fromNote = fFromNote;
  int32_t toNote = fToNote;
  SyncOldUserNotes(static_cast<TUserNotes&>(*fToNotes), static_cast<TUserNotes&>(*fFromNotes), !keepTo, error,
                   conflict, fOldCopied, fromNote, toNote, fPriorSyncTime);
  if (error) return;
  fToNote = toNote;
  fFromNote = fromNote;
  if (!conflict) fOldCopied.clear();
}

void TUserNotesSync::StepNew(bool keepTo, bool& conflict, bool& error) {
  TNewUserNotes& to = static_cast<TNewUserNotes&>(*fToNotes);
  TNewUserNotes& from = static_cast<TNewUserNotes&>(*fFromNotes);
  LogValue("TNewUserNotes.SyncUserNotes   currentIndex = ", fToNote);
  const bool fresh = fToNote == 0;
  if (!fresh) {
    const bool isTool = fToToolGroup > 0;
    const int32_t toGroup = isTool ? fToToolGroup : fToCorpusGroup;
    const TNewUserNoteInfo* tg = to.GetGroup(toGroup, isTool);
    int32_t fg = 0;
    if (tg != nullptr && (isTool ? from.FindToolGroup(tg->fToolName, fg) : from.FindCorpusGroup(tg->fCorpus, fg))) {
      if (keepTo) ReplaceNewNote(to, from, toGroup, error, isTool, fFromNote, fToNote, fg);
      else ReplaceNewNote(from, to, fg, error, isTool, fToNote, fFromNote, toGroup);
    }
  } else {
    fFromNote = 0;
    fToCorpusGroup = 0;
    fToToolGroup = 0;
    fCopiedFlags = NotesCopiedFlags();
    DoInitialSync(from, to, fCopiedFlags, error, fPriorSyncTime);
    DumpNotesFile(to);
    DumpNotesFile(from);
  }
  int32_t fromNote = fFromNote;
  int32_t toNote = fToNote;
  bool toolFresh = fresh;
  if (!error && (fresh || fToToolGroup == 0)) {
    CheckNotesForConflict(fresh, from, to, error, conflict, fCopiedFlags, fromNote, toNote, fToCorpusGroup,
                          fPriorSyncTime);
    if (!conflict) toolFresh = true;
  }
  if (!error && !conflict)
    CheckNotesForConflictForTool(toolFresh, from, to, error, conflict, fCopiedFlags, fromNote, toNote,
                                 fToToolGroup, fPriorSyncTime);
  if (error) return;
  fToNote = toNote;
  if (conflict) {
    fFromNote = fromNote;
    return;
  }
  WriteDebugLog("TNewUserNotes.SyncUserNotes  Cleanup");
  fCopiedFlags = NotesCopiedFlags();
  Finish(error);
}

void TUserNotesSync::Finish(bool& error) {
  DropEmptyGroupsAfterRun(static_cast<TNewUserNotes&>(*fToNotes), error);
  DropEmptyGroupsAfterRun(static_cast<TNewUserNotes&>(*fFromNotes), error);
}

bool TUserNotesSync::GetConflict(TNoteTextInfoRec* toNote, TNoteTextInfoRec* fromNote, double& toTime,
                                 double& fromTime) const {
  if (fToNote == 0 || !fToNotes || !fFromNotes) return false;
  if (!IsNewFormat()) {
    if (toNote != nullptr) fToNotes->ReadNote(0, fToNote, false, *toNote);
    if (fromNote != nullptr) fFromNotes->ReadNote(0, fFromNote, false, *fromNote);
    toTime = fToNotes->GetNoteDate(0, fToNote, false);
    fromTime = fFromNotes->GetNoteDate(0, fFromNote, false);
    return true;
  }
  const auto& newTo = static_cast<const TNewUserNotes&>(*fToNotes);
  const auto& newFrom = static_cast<const TNewUserNotes&>(*fFromNotes);
  const bool isTool = fToToolGroup > 0;
  const int32_t toGroup = isTool ? fToToolGroup : fToCorpusGroup;
  const TNewUserNoteInfo* tg = newTo.GetGroup(toGroup, isTool);
  int32_t fg = 0;
  if (tg == nullptr ||
      !(isTool ? newFrom.FindToolGroup(tg->fToolName, fg) : newFrom.FindCorpusGroup(tg->fCorpus, fg)))
    return false;
  if (toNote != nullptr) fToNotes->ReadNote(toGroup, fToNote, isTool, *toNote);
  if (fromNote != nullptr) fFromNotes->ReadNote(fg, fFromNote, isTool, *fromNote);
  toTime = fToNotes->GetNoteDate(toGroup, fToNote, isTool);
  fromTime = fFromNotes->GetNoteDate(fg, fFromNote, isTool);
  return true;
}

void TUserNotesSync::ResolveAutomatically(bool& conflict, bool& error) {
  WriteDebugLog("User Notes conflict!  Resolving automatically.");
  double toTime = 0;
  double fromTime = 0;
  if (!GetConflict(nullptr, nullptr, toTime, fromTime)) {
    error = true;
    return;
  }
  Step(toTime > fromTime, conflict, error);
}
