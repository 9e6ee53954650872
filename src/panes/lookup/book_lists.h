#pragma once
// The book numbers of every installed text, read from the module files without
// opening the modules and kept for the program's life. An entry is dropped when
// its module is installed, updated or removed, so the next ask reads the file
// again.

#include <cstdint>
#include <mutex>
#include <string>

#include "foundation/obj.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"

class TFile;
class TIntArray;
class TProtoVersion;

// Book counts beyond this refuse the file.
inline constexpr int32_t kMaxBookListCount = 1500;

class TBookListCache : public TObj {
 public:
  TBookListCache();
  ~TBookListCache() override;

  // True when the name is cached; list receives a copy of its books (left
  // empty for a name whose list could not be read) and loaded tells which.
  bool GetBookList(const std::string& name, TIntArray& list, bool& loaded) const;
  // Enters the name with its list (taken over; nil for a failed read),
  // replacing an older entry of that name.
  void Add(const std::string& name, TIntArray* list);
  void Forget(const std::string& name);
  void Clear();
  int32_t Count() const;

 private:
  void ForgetLocked(const std::string& name);

  mutable std::mutex fLock;
  TSortedStringArray fNames;
  TObjectArray fLists;  // parallel to fNames; owns its lists
};

// The program-wide cache, made on first use.
TBookListCache& BookListCache();

// The book numbers stored in a text-module file (either layout), in the file's
// byte order; nil when the file is short, its book count lies outside
// 0..1500, or a new-layout book address is not above 0. The caller owns the list.
TIntArray* ReadBookList(TFile* file);

// The book numbers of an open text (its versification's canonical books).
TIntArray* CopyBookListOf(const TProtoVersion* text);

// Reads the module's book list (from the open text, else from its installed
// file) and caches it, nil on failure; true when a list was obtained.
bool LoadBookList(const std::string& name);
// The cached list, loading it on first ask; false (list empty) when none.
bool GetModuleBookList(const std::string& name, TIntArray& list);

// The installer calls this when a module is installed, updated or removed:
// the next ask reads the module's file again.
void ForgetModuleBookList(const std::string& name);
// The same for every text at once, when the text library's lists are refreshed.
void ForgetAllBookLists();

// The distinct corpus numbers (book div divisor, above 0) of the books, in
// order of first appearance; nothing when the divisor is 0 or below.
void CollectCorpora(const TIntArray& books, int32_t corpusDivisor, TIntArray& corpora);
// The same for a text: its cached books divided by its book-number base.
void CollectCorporaOf(const TProtoVersion* text, TIntArray& corpora);

// True at the first book both lists hold.
bool BookListsShareABook(const TIntArray& first, const TIntArray& second);
// The same for two installed texts by name; false when either has no list.
bool TextsShareABook(const std::string& first, const std::string& second);
