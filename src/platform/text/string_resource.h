#pragma once
// Abstract sources of texts: numbered string lists and translation tables.
// The lower layers ask these bases; the application framework supplies the
// concrete classes that read the files shipped in the Resources folder.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/obj.h"

// A source of numbered string lists, addressed by (list number, 1-based index).
class TProtoStrResource : public TObj {
 public:
  // Answers the list string's bytes as stored; the base knows no lists.
  virtual void FindListString(int16_t listId, int16_t index, std::string& text, bool& found);
};

// The language a table holds before anything was loaded.
inline constexpr const char* kNoStringsLoaded = "NO STRINGS LOADED";

// A translation table from English keys to the texts of one language.
class TProtoStrings : public TObj {
 public:
  TProtoStrings() = default;
  ~TProtoStrings() override = default;

  // Makes the table hold the given language for the table kind (see
  // string_lists.h for the kinds). The base loads nothing.
  virtual void LoadLanguage(const std::string& language, int16_t kind);
  virtual void Localize(const std::u16string& key, std::u16string& translation, bool& found);
  virtual void Unlocalize(const std::u16string& text, std::u16string& key, bool& found);

  int32_t fWord = 0;
  std::string fLoadedLanguage = kNoStringsLoaded;
  // English keys and their translations, value n belonging to key n.
  // Empty in the base; concrete tables fill them.
  std::vector<std::u16string> fKeys;
  std::vector<std::u16string> fValues;
};
