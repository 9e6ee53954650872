#pragma once
// The text window in sessions and workspaces. Its record is the navigation
// head (code and text name), the entry, the window's state (pane count and
// split, compare switch, position, display), the verses it lists and its
// panes; the session opener rebuilds the window from it.

#include <cstdint>

class TPaneDoc;
class TQuorvaModel;
class TProtoVersion;
class TWorkspace;

inline constexpr int32_t kTextWindowSessionCode = 2;
// The newest state layout this program writes and reads.
inline constexpr int32_t kTextWindowSaveVersion = 4;
// The state record before its display record.
inline constexpr int32_t kTextWindowStateSize = 62;

// Makes the window a record is restored into: in the workspace being read,
// else in the front workspace (a new one when there is none). Tests put
// their own windows here.
using TPlaceRestoredTextWindow = TPaneDoc* (*)(TProtoVersion* mainText, TWorkspace* into);
extern TPlaceRestoredTextWindow gPlaceRestoredTextWindow;

// Makes a window of kind 5 (a saved one before its state is read, or one
// for a workspace entry): the window layer's reference list once installed,
// else a plain text window.
using TMakeTextWindow = TPaneDoc* (*)(TQuorvaModel* owner, TProtoVersion* mainText);
extern TMakeTextWindow gMakeTextWindow;
TPaneDoc* MakeTextWindow(TQuorvaModel* owner, TProtoVersion* mainText);

// The opener of session code 2 and the writer of text windows (kind 5).
void InstallTextWindowSessionRecords();
