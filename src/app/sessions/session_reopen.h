#pragma once
// Reading a session file back: its workspace windows with their zones and
// documents, the windows of documents saved outside a workspace, the links
// between entry documents, and the searches of the restored documents run
// again. Every count and position read is checked against the file first.

#include <cstdint>
#include <string>
#include <vector>

class TDocument;
class TFile;
class TWindow;

// Windows the application shows on request while a session is read (nil
// hooks do nothing).
struct TSessionWindowHooks {
  void (*showLibraryWindow)() = nullptr;
  void (*showInstantDetails)() = nullptr;
  // The library places the documents restored for one of its items (nil:
  // they stay where the read put them).
  void (*placeInLibrary)(const std::vector<TDocument*>& documents) = nullptr;
};
extern TSessionWindowHooks gSessionWindowHooks;

struct TSessionReopenResult {
  // The workspace windows made, in file order.
  std::vector<TWindow*> fWorkspaces;
  // Every document restored (whichever joins the reopened list).
  std::vector<TDocument*> fReopened;
  // A record or layout of a newer version was met (reported once).
  bool fNewer = false;
  // Why the read stopped, for the debug log.
  std::string fProblem;
};

// Reads the whole session file. adopt: the restored windows take the file as
// their own (opening a saved workspace). forLibrary: the caller places the
// documents itself, so no search runs and no window comes to the front.
// error is set when the file could not be read or a record was damaged;
// windows finished before the damage stay open. showProgress: a progress
// dialog comes up once re-running the searches takes longer than 90 ticks;
// Cancel there stops the searches still to run.
void ReopenSessionFile(TFile* file, bool adopt, bool forLibrary, bool& error, TSessionReopenResult& result,
                       bool showProgress = false);

// The tick count (1/60 s) the progress dialog's delay is measured in; tests
// step it themselves.
extern uint32_t (*gSessionReopenTicks)();
// Ticks of restoring before the progress dialog comes up.
constexpr uint32_t kSessionProgressDelay = 90;

// A file object for the favourite workspace at the 1-based index of the
// known workspace paths (relative paths lie in the data folder); nil when the
// index is outside the list.
TFile* FavoriteWorkspaceFile(int32_t index);
// Every favourite workspace as a full path, in list order.
std::vector<std::u16string> FavoriteWorkspacePaths();

// True while a session is being read; finished windows are not brought to
// the front then.
bool IsReopeningSession();

// The title of a window restored from an adopted file: a window still
// titled with the untitled name (alone or numbered) takes the file's name,
// from the second such window on with the count appended. Empty when the
// window keeps its title; counter counts the windows renamed so far.
std::u16string AdoptedWindowTitle(const std::u16string& title, const std::u16string& untitled,
                                  const std::u16string& fileStem, int32_t& counter);
