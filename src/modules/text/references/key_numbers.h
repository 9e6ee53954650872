#pragma once
// Key-number lookups over the program's three key tables (gloss-module files
// in the Resources folder): from a headword to its key numbers, from a key
// number to the verses where it occurs, and the list of headwords that have
// verses.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class TGloss;
class TLongIntArray;
class TProtoRefList;
class TProtoVersion;
class TUnicodeWordList;
class TUStrArray;

// The tables; a table whose file was missing or unreadable is nil.
struct TKeyTables {
  TKeyTables();
  ~TKeyTables();
  std::unique_ptr<TGloss> fThird;    // kept for other parts of the program
  std::unique_ptr<TGloss> fVerses;   // key -> "32768-32770,32800"
  std::unique_ptr<TGloss> fEntries;  // key -> "headword<tab>qualifier"
  // The headwords that have verses, built once on first ask.
  std::once_flag fHeadwordsBuilt;
  std::unique_ptr<TUnicodeWordList> fHeadwords;
};

// The tables, read from the Resources folder on first use (in the order
// third, verses, entries; a missing file leaves it and the later ones nil).
// Readers keep the tables they got.
std::shared_ptr<TKeyTables> LoadKeyTables();
// Puts other tables in place (nil forgets them, so the next use reads the files).
void ReplaceKeyTables(std::shared_ptr<TKeyTables> tables);

// Adds every verse of the key that the list's text has.
void AddVersesOfKey(int32_t key, TProtoRefList& list);

// The entries whose headword begins with the name; a name ending in one of
// the program's qualifiers in parentheses also asks for that qualifier.
// keys holds key numbers with withVersesOnly, else entry numbers.
void FindKeyEntries(std::u16string& name, bool withVersesOnly, TLongIntArray& keys, bool& exact,
                    TUStrArray& headwords);

// Entry n of the key entry table as stored (MacRoman, "headword<tab>qualifier"
// and what follows a second tab); false outside the table or without it.
bool GetKeyEntryText(int32_t entry, std::string& text);

// The shared list of headwords that have verses; nil without tables.
TUnicodeWordList* GetKeyHeadwordList(const TProtoVersion* text);
