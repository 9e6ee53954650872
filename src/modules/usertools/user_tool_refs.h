#pragma once
// The scripture-reference field of a user tool being built: its list of
// (book, verse of book) records in sorted order, filled from parsed
// references, and the concordance hits of those references.

#include <cstdint>

class TScriptureList;
class THelpsConcordUnit;
class TUserVersion;
struct ScriptureInfoRec;

// An empty reference list of the tool, held in memory (the caller owns it).
TScriptureList* NewUserToolScriptureList(TUserVersion* tool);

// The sorted place of a (book, verse of book) record: found with its index,
// else the index it would take, where insert puts it.
void FindScriptureRecord(TScriptureList& list, int16_t book, int16_t verse, bool insert, int32_t& index,
                         bool& found);

// The index of a verse of the tool's own table in the list; false when the
// verse lies outside the tool's books or the list lacks it.
bool FindScriptureVerse(const TUserVersion& tool, TScriptureList& list, int16_t verse, int32_t& index);

// Every verse of every range of the reference: without a unit, a verse not
// yet in the list is inserted at its sorted place; with a unit, a verse
// found in the list is counted or stored at position under its index.
// Verses outside the tool's books are skipped.
void AddScriptureRefs(TUserVersion* tool, const ScriptureInfoRec& info, TScriptureList& list, bool counting,
                      int32_t position, THelpsConcordUnit* unit);
