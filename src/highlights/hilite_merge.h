#pragma once
// Folding a synced copy of a highlight file into the local one, unit by unit
// by time stamps against the last sync, and repairing tool highlights whose
// paragraph numbers went out of range.

#include <cstdint>

class TColorHilite;
class TFile;
class THiliteToolInfoRec;
class THiliteVerseInfoRec;
class TLongIntArray;

// Merges the other copy into the local file and writes it; the local file is
// kept beside itself first. error: a file could not be read whole, kept or
// written (the local file is then as it was). lastSync on the absolute-time scale.
void MergeHiliteFiles(TFile* localFile, TFile* otherFile, bool& error, double lastSync);
// The merge in memory: styles, corpora, tools (pen strokes are not merged).
void MergeHiliteObjects(TColorHilite& local, TColorHilite& other, double lastSync);
// Adds every verse (paragraph) of from to into; a unit both hold keeps from's
// records first. Style numbers found in oldStyles take the value at the same
// place of newStyles; text indexes follow the names.
void FoldHiliteCorpus(THiliteVerseInfoRec& into, const THiliteVerseInfoRec& from, const TLongIntArray& oldStyles,
                      const TLongIntArray& newStyles);
void FoldHiliteTool(THiliteToolInfoRec& into, const THiliteToolInfoRec& from, const TLongIntArray& oldStyles,
                    const TLongIntArray& newStyles);
// Checks and repairs every tool group; writes the file when entry pointers
// changed. changed: anything was repaired.
void RepairToolHilites(TColorHilite& hilite, bool& changed);

inline constexpr int32_t kMaxValidParagraph = 1999999;
inline bool IsValidParagraphNum(int32_t n) { return n >= 1 && n <= kMaxValidParagraph; }
