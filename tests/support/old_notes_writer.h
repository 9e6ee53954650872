#pragma once
// Older-format notes files written byte by byte, for the tests that read,
// convert or edit them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One note of an old-format file: its verse, text, one style run in fontCode
// (size 12, colour 1) and its date.
struct TOldNoteSpec {
  int16_t book = 1;
  int16_t verse = 1;
  std::string text;
  double date = 0;
  int16_t fontCode = -1;
};
struct TOldFileSpec {
  int16_t corpus = 0;
  std::vector<TOldNoteSpec> notes;
  std::vector<std::pair<int32_t, std::string>> fonts;
  bool hasFonts = true;
  bool hasDates = true;
};
// The bytes of an old-format notes file, spelled out field by field (big-endian).
std::vector<uint8_t> OldNotesBytes(const TOldFileSpec& spec);
bool WriteBytesFile(const std::string& path, const std::vector<uint8_t>& bytes);
