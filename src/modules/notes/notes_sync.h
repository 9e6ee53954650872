#pragma once
// Bringing two copies of one notes file together after they changed apart:
// the local file (to) and the other device's copy (from). A note changed on
// one side since the prior sync wins; a note missing on one side and unchanged
// since then was deleted there and goes on the other side too; a note changed
// on both sides stops the run until the user picks a side. Both files are
// archived before anything is changed, so a deletion can always be undone.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "modules/notes/notes_file.h"

class TNewUserNotes;
class TProtoUserNotes;
class TUserNotes;

// Which from-notes the first pass copied into the to file (they are newer
// than the prior sync on both sides, but are no conflict). One flag per note,
// for every group of the from file however many there are.
struct NotesCopiedFlags {
  std::map<int32_t, std::vector<bool>> fText;  // by corpus
  std::map<std::string, std::vector<bool>> fTool;  // by tool name
};

// A note time counts as changed when it is past the prior sync; a time that
// is no number is taken as changed, so that it never leads to a deletion.
bool NoteChangedSince(double noteTime, double priorSyncTime);

void DoInitialSync(TNewUserNotes& from, TNewUserNotes& to, NotesCopiedFlags& flags, bool& error,
                   double priorSyncTime);
void CheckNotesForConflict(bool fresh, TNewUserNotes& from, TNewUserNotes& to, bool& error, bool& conflict,
                           NotesCopiedFlags& flags, int32_t& fromNote, int32_t& toNote, int32_t& toGroup,
                           double priorSyncTime);
void CheckNotesForConflictForTool(bool fresh, TNewUserNotes& from, TNewUserNotes& to, bool& error,
                                  bool& conflict, NotesCopiedFlags& flags, int32_t& fromNote, int32_t& toNote,
                                  int32_t& toGroup, double priorSyncTime);

// One step of the sync of two files of the older format (one corpus each).
// Fresh (toNote 0): the font tables learn each other's fonts, the from-notes
// whose verse the to file lacks are copied (changed since the prior sync) or
// deleted (unchanged: the to side deleted them); copied holds one flag per
// from-note for the copies. Resumed: the winner's note (the from side with
// useFrom) replaces the loser's. Then the to-notes below the starting point,
// last first: a verse only here is copied (changed) or deleted (unchanged); a
// verse on both sides changed on one side goes to the other; changed on both
// is a conflict (toNote and fromNote say which) unless the fresh pass copied
// it or both hold the same note.
void SyncOldUserNotes(TUserNotes& to, TUserNotes& from, bool useFrom, bool& error, bool& conflict,
                      std::vector<bool>& copied, int32_t& fromNote, int32_t& toNote, double priorSyncTime);

class TUserNotesSync : public TObj {
 public:
  // Opens both files (each by its format; both must be of one format) and
  // archives a copy of each into archiveFolder; error when a file cannot be
  // read, the formats differ, a copy cannot be archived, or the prior sync
  // time is no finite number.
  TUserNotesSync(const std::string& toPath, bool& error, double priorSyncTime, const std::string& fromPath,
                 const std::string& archiveFolder);
  ~TUserNotesSync() override;
  std::string ClassName() const override { return "TUserNotesSync"; }

  // One step of the run; the first with keepTo false, after a conflict with the
  // side chosen (keepTo true keeps the local note).
  void Step(bool keepTo, bool& conflict, bool& error);
  // The pending conflict's two notes and times; false when there is none.
  bool GetConflict(TNoteTextInfoRec* toNote, TNoteTextInfoRec* fromNote, double& toTime, double& fromTime) const;
  // Picks the newer note of the pending conflict (the from note on equal times) and steps on.
  void ResolveAutomatically(bool& conflict, bool& error);

  std::unique_ptr<TProtoUserNotes> fToNotes;
  std::unique_ptr<TProtoUserNotes> fFromNotes;
  int32_t fToNote = 0;
  int32_t fFromNote = 0;
  int32_t fToCorpusGroup = 0;
  int32_t fToToolGroup = 0;
  double fPriorSyncTime = 0;
  NotesCopiedFlags fCopiedFlags;
  // The copied flags of a run over old files (one per from-note).
  std::vector<bool> fOldCopied;

 private:
  void StepNew(bool keepTo, bool& conflict, bool& error);
  void Finish(bool& error);
  bool IsNewFormat() const;
  // Set once both files are open and archived; a refused run changes nothing.
  bool fReady = false;
};
