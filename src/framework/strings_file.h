#pragma once
// ".strings" files of the Resources folder: the numbered string lists
// ("MyLocalizable.strings", "Internal.strings") and the per-language
// translation tables ("<language>.lproj/General.strings" ...).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/text/string_resource.h"

class TFile;

// Where the ".strings" files are read from: the folder set here (tests, a
// portable layout) or, while none is set, the Resources folder beside the
// program (GetResourcesFolderPath). Empty clears it.
void SetStringsResourcesFolder(const std::string& path);
std::string GetStringsResourcesFolder();
// Path of a file in the Resources folder or, with a language, in its
// "<language>.lproj" subfolder. Empty when the language or name could leave
// the folder (separators, "..", control characters).
std::string ResourceFilePath(const std::string& language, const std::string& fileName);
// Reads a resource file whole; false with a reason in error when it is missing,
// unreadable or implausibly large.
bool ReadWholeResourceFile(const std::string& language, const std::string& fileName,
                           std::string& bytes, std::string& error);

// Opens a file of the Resources folder (or of its "<language>.lproj"
// subfolder) for reading; nil when it is missing or cannot be opened.
TFile* OpenResourceFile(const std::string& language, const std::string& fileName);
// The whole open file; size 0 and no bytes on a read error.
void ReadWholeResourceFile(TFile* file, int64_t& size, std::string& bytes);

// The decimal number at the start of a text (after blanks, with an optional
// sign), clamped to 32 bits; 0 without digits. overflow tells of the clamp.
int32_t DecimalPrefix(std::string_view text, bool* overflow = nullptr);

// Walks the key and value pairs of ".strings" text. Quoted texts are handed
// over as stored (escapes kept). Answers false with a reason when the text
// ends inside a quoted text or comment; the pairs before it were delivered.
using TStringsPairSink = std::function<void(std::string_view key, std::string_view value)>;
bool ParseStringsText(std::string_view bytes, const TStringsPairSink& onPair, std::string& error);

// Decodes a quoted text of a translation table to UTF-16. Bytes below 128
// stand for themselves; well-formed UTF-8 sequences decode (four-byte ones to
// a surrogate pair); any other byte is the character of the same number.
std::u16string DecodeStringsFileText(std::string_view bytes);

// One numbered list: its number and pairs (index, text number; 0 = no text).
struct TStrResourceRec {
  int32_t fListId = 0;
  std::vector<std::pair<int32_t, int32_t>> fEntries;
};

// Numbered string lists read from one ".strings" file. All texts share one
// buffer; text n runs from end offset n-1 (or 0) to end offset n.
class TStrResource : public TProtoStrResource {
 public:
  TStrResource() = default;
  // Reads the file of that name in the Resources folder; a missing or damaged
  // file leaves the lists empty or partly filled, the reason in fLoadError.
  explicit TStrResource(const std::string& fileName);

  // Parses ".strings" text into the lists; false when the text was damaged.
  bool LoadFromBytes(std::string_view bytes);

  void FindListString(int16_t listId, int16_t index, std::string& text, bool& found) override;

  // Key "list_index": adds the pair (index, 0) to its list; false without "_".
  bool AddNewSNameOK(std::string_view key, bool& error);
  // Stores a value as the text of the pair AddNewSNameOK just added.
  void AddNewSText(std::string_view value, int32_t& capacity, bool& error);

  int32_t fTotalLength = 0;
  std::vector<TStrResourceRec> fRecords;
  std::vector<int32_t> fEndOffsets;
  std::string fBuffer;
  std::string fLoadError;

 private:
  std::unordered_map<int32_t, size_t> fRecordOfList;
  TStrResourceRec* fLastRecord = nullptr;
};

// File name of a translation-table kind ("General.strings" ...); empty for a
// kind without a table.
std::string StringsFileNameForKind(int16_t kind);

// A translation table: keys in ascending order with their values.
class TStrings : public TProtoStrings {
 public:
  TStrings() = default;
  // Creates the table and loads the named file for the language ("" = the
  // file directly in the Resources folder).
  static TStrings* CreateForLanguage(const std::string& language, const std::string& fileName);

  void LoadStrings(const std::string& language, const std::string& fileName);
  // Parses ".strings" text into the table; false when the text was damaged.
  bool LoadStringsFromBytes(std::string_view bytes);

  void LoadLanguage(const std::string& language, int16_t kind) override;
  void Localize(const std::u16string& key, std::u16string& translation, bool& found) override;
  void Unlocalize(const std::u16string& text, std::u16string& key, bool& found) override;

  void AddEntry(const std::u16string& key, const std::u16string& value);
  // Binary search; position is 1-based: the key's place, or where it belongs.
  bool FindKey(const std::u16string& key, int32_t& position) const;

  std::string fLoadError;
};

// Identity table, used for English where no table file is needed.
class TDumbStrings : public TProtoStrings {
 public:
  void Localize(const std::u16string& key, std::u16string& translation, bool& found) override;
  void Unlocalize(const std::u16string& text, std::u16string& key, bool& found) override;
};

// Start-up: the two list resources, the interface language (the stored one,
// else the user's locale) and the translation tables of that language, plus
// empty tables for other languages. Shut-down frees them all.
void StartStringResources(const std::string& storedLanguage);
void StopStringResources();
