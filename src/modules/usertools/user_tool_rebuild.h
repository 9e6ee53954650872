#pragma once
// Rebuilding a user tool keeps the articles outside the edited range as they
// are: their words, references and titles go into the new lists, their
// concordance positions move with the article shift, and their paragraphs
// are copied into the new display list with their links renumbered.

#include <cstdint>

#include "modules/usertools/user_tool_build.h"

class TProtoWordList;
class TWdListArray;
class TUserVersion;

// The new word list of a field, made when missing: a reference list for a
// scripture field, a Unicode word list for a Unicode tool, else a list of the
// field's language. Nil (err set) for a field the list does not have.
TProtoWordList* GetNewFieldList(TUserVersion* tool, TWdListArray& fields, int32_t field, bool& err);

// Enters the words, references and titles of articles first..last into the
// new fields (made when missing) and the build's title list.
void CollectFieldWords(TUserVersion* tool, TWdListArray& fields, FieldInfoRec& info, bool& err, int32_t last,
                       int32_t first);
// Counts (counting) or stores the concordance hits of articles first..last
// in the new fields' units (MakeImportConcordUnits makes them once the words
// are collected; a field without a unit is passed over), each article moved
// by shift;
// the filling pass also records each moved article's title.
void AddFieldWordsToConcord(TUserVersion* tool, bool counting, TWdListArray& fields, bool& err, int32_t shift,
                            int32_t last, int32_t first, FieldInfoRec& info, TConcordUnits& units);
// Copies the paragraphs of articles first..last into the build: text, word
// starts, styles, attributes and links (addresses into the new URL table,
// references into the new scripture list, pictures with both their parts).
void CopyDisplayEntries(TUserVersion* tool, UserToolBuildRec& build, TWdListArray& fields, bool& err, int32_t last,
                        int32_t first);
