#pragma once
// Tool and user-tool windows in session and workspace files: the window
// writes its code with the name of its tool, its entry and its own state,
// and is read back on that tool (a user tool's among the user tools); a
// record whose tool is no longer installed is refused as the error of that
// window.

#include <string>

// The session file a tool window is being read from, by its name without
// the extension (empty outside a read): the window's alerts name it.
std::string ToolWindowRecordFileTitle();

// Registers the tool-window record writers and openers with the sessions.
void InstallToolWindowSessionRecords();
