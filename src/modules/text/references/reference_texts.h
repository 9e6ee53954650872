#pragma once
// The texts that name a verse or a book of a text module (references beside
// verses, in citations and hit lists), the labels a module's folder may
// override, the program's standard book lists, and the conversion of verse
// indexes between a module's own numbering and the standard numbering.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TProtoVersion;

// Books of the standard lists (1-based).
constexpr int32_t kStandardBookCount = 90;
// Books of the standard verse numbering.
constexpr int32_t kStandardNumberedBooks = 66;

// The standard abbreviations and names by standard book number (slot 0 unused).
struct TStandardBookLists {
  std::array<std::string, kStandardBookCount + 1> abbrevs;
  std::array<std::string, kStandardBookCount + 1> names;
};
// Read from the string lists on first use; readers keep the lists they got
// even when they are replaced meanwhile.
std::shared_ptr<const TStandardBookLists> GetStandardBookLists();
// Reads the lists again (start-up, a new interface language) and swaps them in.
void ReloadStandardBookLists();

// The book's abbreviation in references: the standard one when the user asks
// for standard abbreviations and the text is a mapped corpus-0 text, else the
// module's own.
void GetRefBookAbbrev(int32_t book, const TProtoVersion* module, std::string& text);

// The values under the three footnote keys of the module's entry in the
// program's module information list; empty when absent.
void GetModuleInfoStrings(const TProtoVersion* module, std::string& first, std::string& second,
                          std::string& third);

// Between the module's verse index and the standard verse index (the first
// slot of Genesis being -32766). Not ok gives 0.
void ModuleToStandardVerse(int32_t& verse, const TProtoVersion* module, bool& ok);
void StandardToModuleVerse(int32_t& verse, const TProtoVersion* module, bool& ok);
// A book-relative value (canonical book * 32767 + standard verse in book):
// the canonical book, the module's book for it (0 when none), and the verse
// in book left in value.
void SplitBookRelative(const TProtoVersion* module, int32_t& value, int32_t& book,
                       int32_t& canonicalBook);

// The standard verse index of the first slot of a canonical book (1-66).
int32_t StandardIndexBeforeBook(int32_t canonicalBook);
