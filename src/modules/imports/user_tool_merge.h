#pragma once
// Merging one user tool into another: the target is built anew from the
// contents of both (the source's articles follow the target's) and written in
// place of the target's file.

class TFile;
class TProgressDlg;
class TUserVersion;

#include <cstdint>

// The bytes of the articles' text in both tools, what a merge holds in
// memory several times over; a tool whose text cannot be read counts with its
// whole file.
int64_t UserToolMergeTextBytes(const TUserVersion* target, const TUserVersion* source);

// oldContents receives the target's former file for the caller to delete
// after re-opening the target. Nothing is written after a failure or a cancel
// in the dialog (which the caller opens with the merge message; nil: none).
void MergeUserToolModules(TUserVersion* target, TUserVersion* source, TFile*& oldContents, bool& error,
                          TProgressDlg* progress);
