#pragma once
// Start-up registration of the text windows' document and view classes.

// The book-name (16) and tool-table (13) windows: their document classes by
// type code and their view classes by view kind; the note editor's view
// (kind 50). Once at start-up.
void InstallTextWindows();
