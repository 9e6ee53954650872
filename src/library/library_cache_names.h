#pragma once
// What the library cache gathers of one module: the title stored in its
// file, its information strings and the keys by which its books can be
// typed (abbreviations, names, other names) with the name each stands for.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/library_cache.h"

class TProtoVersion;
class TStrArray;

// For each book: (abbreviation or untreated name, title-cased name); the
// name as its own key when it differs from that key; an other name that is
// neither as (other, other). Then the pairs are sorted. abbrevs and others
// may be nil.
void AddBookKeys(const TStrArray& names, const TStrArray* abbrevs, const TStrArray* others, TStrArray& keys,
                 TStrArray& values);
// Sorts keys (accents folded, case kept) and moves each value with its key.
void SortKeyValuePairs(TStrArray& keys, TStrArray& values);
// The index of an equal key, or the insertion index, in sorted keys.
int32_t FindKeyInsertPosition(const TStrArray& keys, const std::string& key);

// The pairs of an open text.
void GetLoadedTextBookKeys(const TProtoVersion& text, TStrArray& keys, TStrArray& values);
// The module's information strings (sorted, ignoring case and diacritics);
// nil when it has none.
std::unique_ptr<TStrArray> ReadInfoStrings(const TProtoVersion& module);

// What a text (kind 1) or tool (kind 2) gives its cache record. A module
// nobody has open is opened from its file for this (its own reader checks
// the book blocks) and let go again. The stored title falls back to the
// name when the module cannot be read.
void GetModuleBookNames(int16_t kind, const std::string& name, std::string& storedTitle,
                        std::unique_ptr<TStrArray>& infoStrings, std::unique_ptr<TStrArray>& entryKeys,
                        std::unique_ptr<TStrArray>& entryNames);

// The module's bibliography entries, in the order the bibliography finds them.
std::vector<std::string> ModuleBibliographyEntries(const std::string& name);
// The fill's record maker: one record per item, with the module's texts for
// texts and tools, the name alone for the other items; a tool gets one record
// per bibliography entry (author and publisher from it), the first with the
// lists.
void MakeLibraryCacheRecords(const TLibraryCacheItem& item, const TThreadData& job,
                             std::vector<std::unique_ptr<TLibraryCacheRec>>& records);
