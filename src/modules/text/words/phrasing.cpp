#include "modules/text/words/phrasing.h"

#include <filesystem>
#include <system_error>

#include "foundation/debug_log.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/utf8_chars.h"
#include "framework/modules/proto_module.h"
#include "modules/text/proto_version.h"
#include "platform/files/file.h"

std::string gPhrasingFolder;

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kTab = 9;

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string DefaultPhrasingPath(const std::string& moduleFilePath) {
  if (moduleFilePath.empty()) return {};
  std::filesystem::path folder = std::filesystem::path(moduleFilePath).parent_path();
  return (folder / "Resources" / "default.phrase").string();
}

// Drops the last UTF-8 character (not just its last byte).
void RemoveLastChar(std::string& text) {
  if (text.empty()) return;
  size_t i = text.size() - 1;
  while (i > 0 && (static_cast<uint8_t>(text[i]) & 0xC0) == 0x80) --i;
  text.erase(i);
}

std::string CharText(char16_t c) {
  std::string s;
  bool usedNext = false;
  CodeUnitToUTF8(c, 0, s, usedNext);
  return s;
}

}  // namespace

std::string PhrasingFilePath(const std::string& folder, const std::string& moduleName,
                             const std::string& phrasingName) {
  if (folder.empty() || !IsSafeModuleName(moduleName) || !IsSafeModuleName(phrasingName)) return {};
  return (std::filesystem::path(folder) / MacRomanToUTF8(moduleName) /
          (MacRomanToUTF8(phrasingName) + ".phrase"))
      .string();
}

TTextPhrasing::TTextPhrasing(const std::string& phrasingName, const std::string& moduleName,
                             const std::string& moduleFilePath)
    : fData(std::make_unique<TJsonValue>(TJsonValue::object())),
      fPath(PhrasingFilePath(gPhrasingFolder, moduleName, phrasingName)) {
  if (fPath.empty()) WriteDebugLog("phrasing not stored for unsafe module name " + moduleName);
  if (!fPath.empty() && ReadJSONFile(*fData, fPath, jtObject)) return;
  // A file that is there but unreadable is kept aside before the default
  // (or nothing) is written over it.
  if (FileExists(fPath) && !KeepCorruptCopy(fPath, "phrasing file could not be read")) {
    fPath.clear();
  }
  std::string defaultPath = DefaultPhrasingPath(moduleFilePath);
  *fData = TJsonValue::object();
  if (ReadJSONFile(*fData, defaultPath, jtObject)) {
    WriteDebugLog("loaded phrasing from " + defaultPath);
  } else {
    *fData = TJsonValue::object();
  }
  Save();
}

TTextPhrasing::TTextPhrasing(const std::string& phrasingName, const TProtoModule& module)
    : TTextPhrasing(phrasingName, module.GetModuleName(), [&module] {
        std::string path;
        if (module.GetFromFile() != nullptr) GetTFilePathUTF8(module.GetFromFile(), path);
        return path;
      }()) {}

TTextPhrasing::~TTextPhrasing() = default;

bool TTextPhrasing::Save() {
  if (fPath.empty()) return false;
  if (fData->empty() && !FileExists(fPath)) return true;
  return SaveJSONDataToFile(*fData, fPath);
}

bool TTextPhrasing::FindVerse(const std::string& key, TJsonValue*& array) {
  array = nullptr;
  std::string utf8 = MacRomanToUTF8(key);
  auto it = fData->find(utf8);
  if (it != fData->end() && it->is_array()) {
    array = &*it;
    return true;
  }
  size_t dot = utf8.find(". ");
  if (dot == std::string::npos) return false;
  std::string older = utf8;
  older.replace(dot, 2, " ");
  auto old = fData->find(older);
  if (old == fData->end() || !old->is_array()) return false;
  TJsonValue copy = *old;
  fData->erase(older);
  (*fData)[utf8] = std::move(copy);
  array = &(*fData)[utf8];
  return true;
}

void TTextPhrasing::TypeMark(char16_t c, const std::string& key, int32_t& kind, int32_t p) {
  kind = kMarkAdded;
  if (p < 0) return;
  TJsonValue* array = nullptr;
  if (FindVerse(key, array)) {
    size_t position = static_cast<size_t>(p);
    if (position < array->size()) {
      TJsonValue& item = (*array)[position];
      std::string text = item.is_string() ? item.get<std::string>() : std::string();
      if (c == kBackspace) {
        RemoveLastChar(text);
        kind = kMarkRemoved;
      } else {
        text += CharText(c);
      }
      item = text;
    } else if (c != kBackspace) {
      while (array->size() < position) array->push_back(nullptr);
      array->push_back(CharText(c));
    } else {
      return;
    }
  } else {
    if (c == kBackspace) return;
    if (c == kTab) kind = kMarkTabStarted;
    TJsonValue items = TJsonValue::array();
    for (int32_t i = 0; i < p; ++i) items.push_back(nullptr);
    items.push_back(CharText(c));
    (*fData)[MacRomanToUTF8(key)] = std::move(items);
  }
  Save();
}

void TTextPhrasing::ClearMarks(const std::string& key, int32_t first, int32_t last) {
  TJsonValue* array = nullptr;
  if (!FindVerse(key, array)) return;
  int32_t count = static_cast<int32_t>(array->size());
  if (last >= count) last = count - 1;
  for (int32_t i = std::max(first, 0); i <= last; ++i) (*array)[static_cast<size_t>(i)] = nullptr;
  bool anyMarks = false;
  for (const TJsonValue& item : *array) anyMarks = anyMarks || (item.is_string() && !item.get<std::string>().empty());
  if (!anyMarks) fData->erase(MacRomanToUTF8(key));
  Save();
}
