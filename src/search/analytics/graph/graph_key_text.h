#pragma once
// Search texts run on other modules than the one they were written for: the
// legacy bytes of an entry turned into Unicode, a leading "=" dropped, and a
// key number rewritten into the module's own numbering (the module's key
// entry that lists the key).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TStrArray;
class TTextChars;

// The key texts of the module a search text is run on.
struct TModuleKeyTexts {
  bool toolModule = false;
  // The module's numbering of keys (UsesGKKeyNumbers of its name).
  bool gkNumbering = false;
  // Entries "G25, G26" of the Greek and Hebrew key tables, from 1.
  const TStrArray* greekTable = nullptr;
  const TStrArray* hebrewTable = nullptr;
  // The module's combined key list: the Greek entries, then the Hebrew.
  const TStrArray* combinedKeys = nullptr;
  // A combining mark of the Hebrew entries (written after its letter).
  std::function<bool(unsigned char)> isCombining;
};

// The buffer's text from the legacy bytes of the language into UTF-8, in
// newBuffer (made when missing), which becomes the buffer.
void ConvertLegacySearchText(int16_t language, TTextChars*& buffer, std::unique_ptr<TTextChars>& newBuffer);
// A text that starts with "=" loses it, in newBuffer, which becomes the
// buffer; any other text stays.
void DropLeadingEquals(TTextChars*& buffer, std::unique_ptr<TTextChars>& newBuffer);
// The first entry of the table with a part (entries are split at ", ") that
// is one of the keys, ignoring case; Hebrew entries have a combining mark
// put before the letter it follows first. False when no entry has one.
bool FindKeyEntry(const TModuleKeyTexts& module, const TStrArray& keys, bool hebrew, int32_t& index);
// When the key occurs in the buffer's text and the module numbers keys
// otherwise than the search did (mode 1: the search's keys are not in that
// numbering; tool modules always qualify), its first occurrence becomes the
// module's key text in newBuffer, which becomes the buffer.
void TranslateKeyNumber(int16_t mode, const TStrArray& keyList, const std::string& key,
                        std::unique_ptr<TTextChars>& newBuffer, TTextChars*& buffer, const TModuleKeyTexts& module);
