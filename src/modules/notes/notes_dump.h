#pragma once
// The debug-log listing of a notes file: per group its totals, links, URLs and
// picture offsets, and per note its place, slices, time and link problems.
// It writes only while the debug log is on and never changes the file.

class TNewUserNotes;

void DumpNotesFile(const TNewUserNotes& notes);
