#include "modules/wordmaps/word_map_list.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_set>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "modules/text/version.h"
#include "modules/wordmaps/word_map.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"

namespace {

constexpr double kRescanSeconds = 30.0;
const std::string kWordMapExtension = ".awmap";

struct TWordMapState {
  std::mutex lock;
  std::vector<std::string> fileList;  // sorted, the names to load
  std::vector<std::u16string> loadedNames;
  std::vector<std::shared_ptr<TWordMap>> loadedMaps;  // parallel to loadedNames
  double lastScan = 0;
  TWordMapListSavedHook savedHook = nullptr;
};

TWordMapState& State() {
  static TWordMapState state;
  return state;
}

constexpr int32_t kListOrder = kStrIgnoreCase | kStrIgnoreDiacritics;

bool Loaded(const TWordMapState& state, const std::u16string& name) {
  return std::find(state.loadedNames.begin(), state.loadedNames.end(), name) != state.loadedNames.end();
}

std::vector<std::shared_ptr<TWordMap>> EnsuredSnapshot() {
  EnsureWordMapsLoaded();
  return GetLoadedWordMaps();
}

}  // namespace

TRegisterWordMapHook gRegisterWordMapHook = nullptr;

void SetWordMapFileList(const std::vector<std::string>& names) {
  std::vector<std::string> sorted = names;
  std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    return TStrArray::CompareItems(a, b, kListOrder) < 0;
  });
  TWordMapState& state = State();
  std::lock_guard<std::mutex> lock(state.lock);
  state.fileList = std::move(sorted);
  state.lastScan = 0;
}

std::vector<std::string> GetWordMapFileList() {
  TWordMapState& state = State();
  std::lock_guard<std::mutex> lock(state.lock);
  return state.fileList;
}

void SetWordMapListSavedHook(TWordMapListSavedHook hook) {
  TWordMapState& state = State();
  std::lock_guard<std::mutex> lock(state.lock);
  state.savedHook = hook;
}

void EnsureWordMapsLoaded() {
  TWordMapState& state = State();
  std::vector<std::string> toLoad;
  {
    std::lock_guard<std::mutex> lock(state.lock);
    double now = GetAbsoluteTime();
    if (now - state.lastScan <= kRescanSeconds) return;
    state.lastScan = now;
    for (const std::string& name : state.fileList) {
      if (!Loaded(state, MacRomanToUStr(name))) toLoad.push_back(name);
    }
  }
  // Files are read (and a refused one alerted) without the lock held.
  for (const std::string& name : toLoad) LoadWordMapFile(name);
}

bool LoadWordMapFile(const std::string& fileName) {
  TWordMapState& state = State();
  const std::u16string name = MacRomanToUStr(fileName);
  {
    std::lock_guard<std::mutex> lock(state.lock);
    if (Loaded(state, name)) return true;
  }
  int16_t code = 0;
  TFile* file = nullptr;
  if (!GetFileFromFullPathMacOK(GetTextModulesFolderPath() + fileName, code, file) || code != 0 ||
      file == nullptr) {
    if (file != nullptr) DisposeTFile(file);
    return false;
  }
  bool error = false;
  OpenTFileReadOnly(file, error);
  std::shared_ptr<TWordMap> map;
  if (!error) {
    CloseTFile(file, false);
    map = std::make_shared<TWordMap>(file, error);
  }
  DisposeTFile(file);
  if (error) return false;
  std::lock_guard<std::mutex> lock(state.lock);
  // Another thread may have loaded it meanwhile.
  if (Loaded(state, name)) return true;
  state.loadedNames.push_back(name);
  state.loadedMaps.push_back(std::move(map));
  return true;
}

void RegisterWordMapFile(const std::string& fileName) {
  std::string name = fileName;
  if (name.size() < kWordMapExtension.size() ||
      name.compare(name.size() - kWordMapExtension.size(), kWordMapExtension.size(), kWordMapExtension) != 0) {
    name += kWordMapExtension;
  }
  TWordMapState& state = State();
  std::shared_ptr<TWordMap> dropped;  // freed after the lock is let go
  TWordMapListSavedHook saved = nullptr;
  std::vector<std::string> list;
  {
    std::lock_guard<std::mutex> lock(state.lock);
    bool listed = std::any_of(state.fileList.begin(), state.fileList.end(), [&](const std::string& item) {
      return TStrArray::EqualItems(item, name, kListOrder);
    });
    if (!listed) {
      auto at = std::lower_bound(state.fileList.begin(), state.fileList.end(), name,
                                 [](const std::string& a, const std::string& b) {
                                   return TStrArray::CompareItems(a, b, kListOrder) < 0;
                                 });
      state.fileList.insert(at, name);
      saved = state.savedHook;
      list = state.fileList;
    }
    const std::u16string wide = MacRomanToUStr(name);
    auto it = std::find(state.loadedNames.begin(), state.loadedNames.end(), wide);
    if (it != state.loadedNames.end()) {
      size_t index = static_cast<size_t>(it - state.loadedNames.begin());
      dropped = std::move(state.loadedMaps[index]);
      state.loadedMaps.erase(state.loadedMaps.begin() + index);
      state.loadedNames.erase(it);
    }
    state.lastScan = 0;
  }
  if (saved != nullptr) saved(list);
}

bool WordMapExistsForTexts(const TVersion* textA, const TVersion* textB) {
  if (textA == nullptr || textB == nullptr) return false;
  return WordMapExistsForNames(textA->GetModuleName(), textB->GetModuleName());
}

bool WordMapExistsForNames(const std::string& nameA, const std::string& nameB) {
  for (const auto& map : EnsuredSnapshot()) {
    int32_t indexA = 0, indexB = 0;
    if (map->FindTextNames(nameA, nameB, indexB, indexA)) return true;
  }
  return false;
}

bool GetWordMapPartnerNames(const std::string& name, std::vector<std::string>& partners) {
  partners.clear();
  bool any = false;
  for (const auto& map : EnsuredSnapshot()) {
    if (map->GetPartnerNames(name, partners)) any = true;
  }
  return any;
}

std::vector<std::string> GetWordMapTextNames(const std::vector<std::shared_ptr<TWordMap>>& maps) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const auto& map : maps) {
    if (map == nullptr) continue;
    for (const std::string& name : map->TextNames()) {
      if (seen.insert(name).second) names.push_back(name);
    }
  }
  return names;
}

std::shared_ptr<TWordMap> FindWordMapVerse(TVersion* textA, TVersion* textB, int32_t verse,
                                           std::vector<int32_t>& wordsB, std::vector<int32_t>& wordsA) {
  wordsA.clear();
  wordsB.clear();
  if (textA == nullptr || textB == nullptr) return nullptr;
  for (const auto& map : EnsuredSnapshot()) {
    int32_t indexA = 0, indexB = 0;
    if (!map->FindTextNames(textA->GetModuleName(), textB->GetModuleName(), indexB, indexA)) continue;
    map->GetVersePair(indexA, indexB, wordsB, wordsA, textB, verse);
    if (!wordsA.empty() && !wordsB.empty()) return map;
  }
  wordsA.clear();
  wordsB.clear();
  return nullptr;
}

bool MapWordBetweenTexts(TVersion* textA, TVersion* textB, int32_t wordNumber, bool& found,
                         std::vector<int32_t>& positions, const std::vector<int32_t>& codesB,
                         const std::vector<int32_t>& codesA, int32_t verse) {
  found = false;
  positions.clear();
  for (const auto& map : EnsuredSnapshot()) {
    if (map->MapWord(textA, textB, found, positions, codesB, codesA, verse, wordNumber)) return true;
  }
  return false;
}

std::vector<std::shared_ptr<TWordMap>> GetLoadedWordMaps() {
  TWordMapState& state = State();
  std::lock_guard<std::mutex> lock(state.lock);
  return state.loadedMaps;
}

std::shared_ptr<TWordMap> GetWordMap(int32_t n) {
  TWordMapState& state = State();
  std::lock_guard<std::mutex> lock(state.lock);
  if (n < 1 || n > static_cast<int32_t>(state.loadedMaps.size())) return nullptr;
  return state.loadedMaps[n - 1];
}

void FreeWordMaps() {
  TWordMapState& state = State();
  std::vector<std::shared_ptr<TWordMap>> maps;
  {
    std::lock_guard<std::mutex> lock(state.lock);
    maps.swap(state.loadedMaps);
    state.loadedNames.clear();
    state.lastScan = 0;
  }
}

bool ReadGroupVerseOfTexts(const std::string& firstTextName, const std::string& groupTextName, int32_t verse,
                           TGroupVerse& out, int32_t& book);

void WordMapsStartUp() {
  gRegisterWordMapHook = RegisterWordMapFile;
  SetGroupVerseReader(ReadGroupVerseOfTexts);
}
