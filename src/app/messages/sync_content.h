#pragma once
// The sync's user content: the link state and the sync dialog on request,
// files the sync brings installed as notes files or user tools, and two
// copies of a user file merged, notes conflicts resolved by the newer note
// or left to the user in the sync dialog.

#include <cstdint>
#include <string>

#include "foundation/obj.h"

class TDictionary;
class TDocument;
class TFile;

// One run merging two notes files, stepped until it ends.
class TNotesMergeRun {
 public:
  virtual ~TNotesMergeRun() = default;
  // keepTo: after a conflict, keep the to-note (else take the from-note).
  virtual void Step(bool keepTo, bool& conflict, bool& error) = 0;
  // The times of the pending conflict's two notes; false when none.
  virtual bool ConflictTimes(double& toTime, double& fromTime) = 0;
};

struct TSyncContentHooks {
  // The sync items of an open preferences window and the minute timer.
  void (*refreshSyncLinkState)() = nullptr;
  // The installed notes file (10) or user tool (11) of that name, and its folder.
  bool (*findInstalled)(int32_t type, const std::u16string& name, std::u16string& folderPath) = nullptr;
  void (*addNotesFile)(TFile* file) = nullptr;
  void (*openUserToolFile)(TFile* file) = nullptr;
  // The merges of highlights (14), stacks (20), papers (21) and bookmark settings (7).
  void (*mergeFiles)(int32_t type, TFile* first, TFile* second, double priorSyncTime) = nullptr;
  // A merge run: the second file's notes are the to-notes; nil after an error.
  TNotesMergeRun* (*makeNotesMerge)(TFile* first, TFile* second, double priorSyncTime) = nullptr;
  // The sync dialog (nil when none could be made) takes the run and owns it
  // from here, to ask the user.
  void (*askConflict)(TDocument* dialog, TNotesMergeRun* run, double priorSyncTime) = nullptr;
};
extern TSyncContentHooks gSyncContentHooks;

// Messages 32, 33, 99 and 101; handled is false for other messages.
TActionResult HandleSyncContentMessage(EActionType kind, TDictionary* params, TDictionary*& answer, bool& handled);

// Steps the run to its end, each conflict resolved for the newer note (the
// from-note on equal times). Answers false after an error.
bool MergeNotesAutomatically(TNotesMergeRun& run);
