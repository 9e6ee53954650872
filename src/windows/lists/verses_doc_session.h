#pragma once
// Verse lists and text browsers in session and workspace files: each writes
// the code of its kind with the name of its text, and is read back by its
// own class on that text (on its successor when the text was renamed, on a
// stand-in of its name when it is gone).

// Registers the verse-list and text-browser record writers and openers with
// the sessions.
void InstallVerseListSessionRecords();
