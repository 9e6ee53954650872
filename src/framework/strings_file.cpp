#include "framework/strings_file.h"


#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/utf8_chars.h"
#include "platform/files/file.h"
#include "platform/text/string_lists.h"

namespace {

// Resource files are small texts; anything larger is not ours.
constexpr std::uintmax_t kMaxResourceFileSize = 64u * 1024u * 1024u;

std::mutex gResourcesFolderLock;
std::string gResourcesFolderOverride;

// A single path component of our own naming: no separators, no "." or "..",
// no control characters.
bool IsPlainComponent(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c < 32) return false;
  }
  return true;
}


// Replaces every non-overlapping occurrence, left to right.
void ReplaceEvery(std::string& text, std::string_view search, std::string_view replacement) {
  size_t pos = text.find(search);
  if (pos == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  while (pos != std::string::npos) {
    out.append(text, from, pos - from);
    out.append(replacement);
    from = pos + search.size();
    pos = text.find(search, from);
  }
  out.append(text, from, std::string::npos);
  text.swap(out);
}

}  // namespace

int32_t DecimalPrefix(std::string_view text, bool* overflow) {
  // Leading blanks, an optional sign and the digits that follow; 0 without digits.
  if (overflow != nullptr) *overflow = false;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT32_MAX) {
      value = INT32_MAX;
      if (overflow != nullptr) *overflow = true;
    }
  }
  return static_cast<int32_t>(negative ? -value : value);
}

void SetStringsResourcesFolder(const std::string& path) {
  std::lock_guard<std::mutex> lock(gResourcesFolderLock);
  gResourcesFolderOverride = path;
}

std::string GetStringsResourcesFolder() {
  {
    std::lock_guard<std::mutex> lock(gResourcesFolderLock);
    if (!gResourcesFolderOverride.empty()) return gResourcesFolderOverride;
  }
  return GetResourcesFolderPath();
}

std::string ResourceFilePath(const std::string& language, const std::string& fileName) {
  if (!IsPlainComponent(fileName)) return {};
  std::filesystem::path path(GetStringsResourcesFolder());
  if (!language.empty()) {
    if (!IsPlainComponent(language)) return {};
    path /= language + ".lproj";
  }
  path /= fileName;
  return path.string();
}

bool ReadWholeResourceFile(const std::string& language, const std::string& fileName,
                           std::string& bytes, std::string& error) {
  bytes.clear();
  error.clear();
  const std::string path = ResourceFilePath(language, fileName);
  if (path.empty()) {
    error = "Refused resource name \"" + language + "/" + fileName + "\"";
    return false;
  }
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "Cannot find resource file " + path + ": " + ec.message();
    return false;
  }
  if (size > kMaxResourceFileSize) {
    error = "Resource file " + path + " is too large (" + std::to_string(size) + " bytes)";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Cannot open resource file " + path;
    return false;
  }
  bytes.resize(static_cast<size_t>(size));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
    bytes.resize(static_cast<size_t>(in.gcount()));
    error = "Resource file " + path + " changed while being read";
    return false;
  }
  return true;
}

TFile* OpenResourceFile(const std::string& language, const std::string& fileName) {
  const std::string path = ResourceFilePath(language, fileName);
  if (path.empty()) return nullptr;
  const std::filesystem::path p(path);
  auto* file = new TFile();
  file->fName = UStrFromNativePath(p.filename().string());
  file->fFolderPath = UStrFromNativePath(p.parent_path().string());
  file->fParentPath = file->fFolderPath;
  bool error = false;
  OpenTFileReadOnly(file, error);
  if (error) DisposeTFile(file);
  return file;
}

void ReadWholeResourceFile(TFile* file, int64_t& size, std::string& bytes) {
  size = 0;
  bytes.clear();
  if (file == nullptr) return;
  bool error = false;
  const int64_t fileSize = GetTFileSize(file, error);
  if (error || fileSize <= 0 || static_cast<std::uintmax_t>(fileSize) > kMaxResourceFileSize) return;
  bytes.resize(static_cast<size_t>(fileSize));
  if (!file->PosReadToBuffOK(bytes.data(), 0, fileSize, false)) {
    bytes.clear();
    return;
  }
  size = fileSize;
}

bool ParseStringsText(std::string_view bytes, const TStringsPairSink& onPair, std::string& error) {
  error.clear();
  bool haveKey = false;
  bool valueMark = false;
  std::string_view key;
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    const char c = bytes[i];
    if (c == '"') {
      // Runs to the next unescaped quote; a backslash escapes the one
      // character after it, so a text ending in an escaped backslash closes.
      size_t end = i + 1;
      while (end < n && bytes[end] != '"') end += bytes[end] == '\\' ? 2 : 1;
      if (end >= n) {
        error = "quoted text opened at byte " + std::to_string(i) + " is never closed";
        return false;
      }
      std::string_view text = bytes.substr(i + 1, end - i - 1);
      if (valueMark) {
        if (haveKey) onPair(key, text);
        valueMark = false;
      } else {
        key = text;
        haveKey = true;
      }
      i = end + 1;
    } else if (c == '=') {
      valueMark = true;
      ++i;
    } else if (c == '/' && i + 1 < n && bytes[i + 1] == '*') {
      const size_t close = bytes.find("*/", i + 2);
      valueMark = false;
      if (close == std::string_view::npos) {
        error = "comment opened at byte " + std::to_string(i) + " is never closed";
        return false;
      }
      i = close + 2;
    } else {
      ++i;
    }
  }
  return true;
}

std::u16string DecodeStringsFileText(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    const size_t len = ValidUTF8SequenceLength(bytes, i);
    if (len <= 1) {
      // ASCII, or a byte that starts no valid sequence: taken as Latin-1.
      out.push_back(static_cast<char16_t>(b));
      ++i;
      continue;
    }
    char32_t cp = b & (0x7Fu >> len);
    for (size_t k = 1; k < len; ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3Fu);
    }
    AppendCodePointToUStr(cp, out);
    i += len;
  }
  return out;
}

// ---------------------------------------------------------------------------
// Numbered lists

TStrResource::TStrResource(const std::string& fileName) {
  std::string bytes;
  if (!ReadWholeResourceFile("", fileName, bytes, fLoadError)) {
    WriteDebugLog("String lists not read: " + fLoadError);
    return;
  }
  LoadFromBytes(bytes);
}

bool TStrResource::LoadFromBytes(std::string_view bytes) {
  int32_t capacity = static_cast<int32_t>(fBuffer.size());
  bool error = false;
  std::string parseError;
  const bool whole = ParseStringsText(
      bytes,
      [&](std::string_view key, std::string_view value) {
        if (error) return;
        if (AddNewSNameOK(key, error)) AddNewSText(value, capacity, error);
      },
      parseError);
  if (!whole) fLoadError = parseError;
  if (error && fLoadError.empty()) fLoadError = "string lists too large";
  if (!fLoadError.empty()) WriteDebugLog("Damaged string lists: " + fLoadError);
  return whole && !error;
}

bool TStrResource::AddNewSNameOK(std::string_view key, bool& error) {
  fLastRecord = nullptr;
  if (error) return false;
  const size_t underscore = key.find('_');
  if (underscore == std::string_view::npos) return false;
  const int32_t listId = DecimalPrefix(key.substr(0, underscore));
  const int32_t index = DecimalPrefix(key.substr(underscore + 1));
  auto it = fRecordOfList.find(listId);
  size_t at;
  if (it == fRecordOfList.end()) {
    at = fRecords.size();
    fRecords.push_back(TStrResourceRec{listId, {}});
    fRecordOfList.emplace(listId, at);
  } else {
    at = it->second;
  }
  fRecords[at].fEntries.emplace_back(index, 0);
  fLastRecord = &fRecords[at];
  return true;
}

void TStrResource::AddNewSText(std::string_view value, int32_t& capacity, bool& error) {
  if (error || fLastRecord == nullptr || fLastRecord->fEntries.empty()) return;
  // Offsets are 32-bit; a list file never comes near that.
  if (value.size() > static_cast<size_t>(INT32_MAX - fTotalLength)) {
    error = true;
    return;
  }
  const int32_t length = static_cast<int32_t>(value.size());
  if (fTotalLength + length > capacity) {
    while (fTotalLength + length > capacity) {
      if (capacity > INT32_MAX - 10000) {
        capacity = INT32_MAX;
        break;
      }
      capacity += 10000;
    }
    fBuffer.resize(static_cast<size_t>(capacity));
  }
  std::copy(value.begin(), value.end(), fBuffer.begin() + fTotalLength);
  fTotalLength += length;
  fEndOffsets.push_back(fTotalLength);
  fLastRecord->fEntries.back().second = static_cast<int32_t>(fEndOffsets.size());
}

void TStrResource::FindListString(int16_t listId, int16_t index, std::string& text, bool& found) {
  found = false;
  text.clear();
  auto it = fRecordOfList.find(listId);
  if (it == fRecordOfList.end()) return;
  const TStrResourceRec& rec = fRecords[it->second];
  int32_t n = 0;
  for (const auto& [entryIndex, textNumber] : rec.fEntries) {
    if (entryIndex == index) {
      n = textNumber;
      break;
    }
  }
  if (n <= 0 || static_cast<size_t>(n) > fEndOffsets.size()) return;
  const int32_t from = n == 1 ? 0 : fEndOffsets[static_cast<size_t>(n) - 2];
  const int32_t to = fEndOffsets[static_cast<size_t>(n) - 1];
  text.assign(fBuffer, static_cast<size_t>(from), static_cast<size_t>(to - from));
  found = true;
  if (!text.empty()) {
    ReplaceEvery(text, "\\\\", "\\");
    ReplaceEvery(text, "%%", "%");
  }
}

// ---------------------------------------------------------------------------
// Translation tables

std::string StringsFileNameForKind(int16_t kind) {
  static const char* const kNames[] = {
      nullptr,           "General",         "Controls",     "Menus",  "Help",
      "Atlas",           "Timeline",        "Tutorials",    "Outlines", "Parallels",
      "Greek Words",     "Hebrew Words",    "Topics"};
  if (kind < 1 || kind > 12) return {};
  return std::string(kNames[kind]) + ".strings";
}

TStrings* TStrings::CreateForLanguage(const std::string& language, const std::string& fileName) {
  auto* table = new TStrings();
  table->LoadStrings(language, fileName);
  return table;
}

void TStrings::LoadStrings(const std::string& language, const std::string& fileName) {
  fLoadedLanguage = language;
  fKeys.clear();
  fValues.clear();
  fLoadError.clear();
  std::string bytes;
  if (!ReadWholeResourceFile(language, fileName, bytes, fLoadError)) return;
  LoadStringsFromBytes(bytes);
}

bool TStrings::LoadStringsFromBytes(std::string_view bytes) {
  // Collect first and sort once: inserting one by one would be quadratic on
  // the large word tables.
  WriteDebugLog("TStrings.LoadStrings ConvertAllFileChars BEGIN ");
  std::vector<std::pair<std::u16string, std::u16string>> pairs;
  std::string parseError;
  const bool whole = ParseStringsText(
      bytes,
      [&](std::string_view key, std::string_view value) {
        pairs.emplace_back(DecodeStringsFileText(key), DecodeStringsFileText(value));
      },
      parseError);
  if (!whole) {
    fLoadError = parseError;
    WriteDebugLog("Damaged translation table (" + fLoadedLanguage + "): " + parseError);
  }
  for (size_t i = 0; i < fKeys.size(); ++i) pairs.emplace_back(fKeys[i], fValues[i]);
  // Later entries of a key go before earlier ones, as single insertions do.
  std::reverse(pairs.begin(), pairs.end());
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  fKeys.clear();
  fValues.clear();
  fKeys.reserve(pairs.size());
  fValues.reserve(pairs.size());
  for (auto& [key, value] : pairs) {
    fKeys.push_back(std::move(key));
    fValues.push_back(std::move(value));
  }
  WriteDebugLog("TStrings.LoadStrings ConvertAllFileChars END ");
  return whole;
}

void TStrings::LoadLanguage(const std::string& language, int16_t kind) {
  if (language == fLoadedLanguage) return;
  const std::string fileName = StringsFileNameForKind(kind);
  fKeys.clear();
  fValues.clear();
  if (fileName.empty()) return;
  LoadStrings(language, fileName);
}

bool TStrings::FindKey(const std::u16string& key, int32_t& position) const {
  int32_t low = 1;
  int32_t high = static_cast<int32_t>(fKeys.size());
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const int cmp = key.compare(fKeys[static_cast<size_t>(middle) - 1]);
    if (cmp == 0) {
      position = middle;
      return true;
    }
    if (cmp < 0) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  position = low;
  return false;
}

void TStrings::AddEntry(const std::u16string& key, const std::u16string& value) {
  int32_t position = 1;
  if (!fKeys.empty()) FindKey(key, position);
  fKeys.insert(fKeys.begin() + (position - 1), key);
  fValues.insert(fValues.begin() + (position - 1), value);
}

void TStrings::Localize(const std::u16string& key, std::u16string& translation, bool& found) {
  int32_t position = 0;
  found = FindKey(key, position);
  if (found) translation = fValues[static_cast<size_t>(position) - 1];
}

void TStrings::Unlocalize(const std::u16string& text, std::u16string& key, bool& found) {
  found = false;
  for (size_t i = 0; i < fValues.size(); ++i) {
    if (fValues[i] == text) {
      key = fKeys[i];
      found = true;
      return;
    }
  }
}

void TDumbStrings::Localize(const std::u16string& key, std::u16string& translation, bool& found) {
  translation = key;
  found = !key.empty();
}

void TDumbStrings::Unlocalize(const std::u16string& text, std::u16string& key, bool& found) {
  key = text;
  found = !text.empty();
}

// ---------------------------------------------------------------------------
// Start-up and shut-down

void StartStringResources(const std::string& storedLanguage) {
  StopStringResources();
  gLocalizableStrResource = new TStrResource("MyLocalizable.strings");
  gInternalStrResource = new TStrResource("Internal.strings");
  std::string language = storedLanguage;
  if (language.empty()) {
    uint32_t thread = 0, system = 0, user = 0;
    GetLocaleIDs(thread, system, user);
    GetLanguageCodeForLocale(user, language);
  }
  gInterfaceLanguage = language;
  const bool english = language == "en";
  for (int16_t kind = kStringsGeneral; kind <= kStringsTopics; ++kind) {
    // English needs no word tables: their keys are the texts.
    if (english && kind >= kStringsTutorials) {
      gCurrentStrings[kind] = new TDumbStrings();
    } else {
      gCurrentStrings[kind] = TStrings::CreateForLanguage(language, StringsFileNameForKind(kind));
    }
  }
  gCurrentStrings[kStringsModuleNames] = TStrings::CreateForLanguage("", "modNameDB.strings");
  for (int16_t kind = 1; kind <= kLastOtherLanguageKind; ++kind) gOtherStrings[kind] = new TStrings();
}

void StopStringResources() {
  delete gLocalizableStrResource;
  gLocalizableStrResource = nullptr;
  delete gInternalStrResource;
  gInternalStrResource = nullptr;
  for (TProtoStrings*& table : gCurrentStrings) {
    delete table;
    table = nullptr;
  }
  for (TProtoStrings*& table : gOtherStrings) {
    delete table;
    table = nullptr;
  }
}
