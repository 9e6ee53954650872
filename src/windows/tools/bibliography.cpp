#include "windows/tools/bibliography.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "modules/entry/module_entry.h"
#include "modules/text/proto_version.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/module_files.h"
#include "framework/services/module_titles.h"
#include "platform/files/file.h"
#include "platform/files/file_types.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "app/messages/query_messages.h"
#include "app/core/app_core.h"

namespace fs = std::filesystem;

namespace {

constexpr int16_t kFileNamesList = 10402;
constexpr int16_t kKnownStylesList = 10403;
constexpr int16_t kKindWordsList = 404;
constexpr int16_t kStyleLabelsList = 405;
constexpr size_t kMaxTextSize = 10000000;
constexpr char kVolumeTitleTag[] = "<V TITLE>";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

std::string Normalized(std::string s) {
  NormalizeMacText(s, false);
  return s;
}

// The program data folder's copy of a shipped file, brought up to date
// with the shipped one first (copied through a temporary file).
std::string DataFileBroughtUpToDate(const std::string& name) {
  const fs::path data = fs::path(GetQuorvandelAppSupportFolderPath()) / name;
  const fs::path shipped = fs::path(GetResourcesFolderPath()) / name;
  std::error_code ec;
  if (fs::exists(shipped, ec) &&
      (!fs::exists(data, ec) || fs::last_write_time(data, ec) < fs::last_write_time(shipped, ec))) {
    fs::create_directories(data.parent_path(), ec);
    const fs::path temp = data.string() + ".tmp";
    if (fs::copy_file(shipped, temp, fs::copy_options::overwrite_existing, ec)) {
      fs::rename(temp, data, ec);
      if (ec) fs::remove(temp, ec);
    }
  }
  return data.string();
}

void LoadBibliographyFile(int16_t index, std::string& text) {
  text.clear();
  const std::string name = BibliographyFileName(index);
  if (name.empty()) return;
  if (!TBibliography::ReadTextFileToCharArray(DataFileBroughtUpToDate(name), text)) text.clear();
}

}  // namespace

std::string BibliographyFileName(int16_t index) {
  std::string name;
  GetListStringMac(kFileNamesList, index, name);
  return name;
}

std::mutex& BibliographyLock() {
  static std::mutex lock;
  return lock;
}

TBibliography* gBibliography = nullptr;

// ---- texts -----------------------------------------------------------------------

bool TBibliography::StartsWithHeader(const std::string& text) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  int tabs = 0;
  for (char c : text) {
    if (IsLineEnd(c)) break;
    if (c == '\t' && ++tabs >= 2) return false;
  }
  return true;
}

bool TBibliography::ReadTextFileToCharArray(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || text.size() + size > kMaxTextSize) return false;
  std::string bytes(static_cast<size_t>(size), '\0');
  if (size > 0 && !in.read(bytes.data(), static_cast<std::streamsize>(size))) return false;
  // A file appended to others loses only a header line; any other first
  // line is an entry.
  if (!text.empty() && StartsWithHeader(bytes)) {
    size_t end = 0;
    while (end < bytes.size() && !IsLineEnd(bytes[end])) ++end;
    while (end < bytes.size() && IsLineEnd(bytes[end])) ++end;
    bytes.erase(0, end);
  }
  while (bytes.size() > 1 && IsLineEnd(bytes.back())) bytes.pop_back();
  text += bytes;
  return true;
}

void TBibliography::BuildLineStarts(const std::string& text, int32_t from, int16_t& header,
                                    std::vector<int32_t>& starts) {
  const int32_t size = static_cast<int32_t>(text.size());
  int32_t at = std::max(from, 0);
  if (at >= size) return;
  if (at == 0 && StartsWithHeader(text)) {
    int32_t end = 0;
    while (end < size && !IsLineEnd(text[static_cast<size_t>(end)])) ++end;
    std::string count;
    int32_t next = 0;
    GetField(2, text, next, count, end, 0);
    int32_t value = 0;
    StringToNum(count, value);
    header = static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
    at = end;
  } else if (!IsLineEnd(text[static_cast<size_t>(at)])) {
    starts.push_back(at);
  }
  for (int32_t i = at; i < size; ++i)
    if (IsLineEnd(text[static_cast<size_t>(i)]) && i + 1 < size) starts.push_back(i + 1);
}

void TBibliography::GetField(int32_t n, const std::string& text, int32_t& next, std::string& value, int32_t end,
                             int32_t start) {
  value.clear();
  end = std::clamp<int32_t>(end, 0, static_cast<int32_t>(text.size()));
  start = std::clamp<int32_t>(start, 0, end);
  int32_t at = start;
  for (int32_t tab = 1; tab < n; ++tab) {
    while (at < end && text[static_cast<size_t>(at)] != '\t') ++at;
    if (at >= end) {
      next = end + 1;
      return;
    }
    ++at;
  }
  int32_t stop = at;
  while (stop < end && text[static_cast<size_t>(stop)] != '\t') ++stop;
  value.assign(text, static_cast<size_t>(at), static_cast<size_t>(stop - at));
  next = stop < end ? stop + 1 : end + 1;
}

std::string TBibliography::GetEntryText(int32_t entry, const std::string& text, const std::vector<int32_t>& starts) {
  if (starts.empty()) return {};
  entry = std::clamp<int32_t>(entry, 1, static_cast<int32_t>(starts.size()));
  const size_t from = static_cast<size_t>(starts[static_cast<size_t>(entry - 1)]);
  size_t to = entry < static_cast<int32_t>(starts.size()) ? static_cast<size_t>(starts[static_cast<size_t>(entry)])
                                                          : text.size();
  to = std::min(to, text.size());
  if (from >= to) return {};
  if (entry < static_cast<int32_t>(starts.size()) && IsLineEnd(text[to - 1])) --to;
  return text.substr(from, to - from);
}

void TBibliography::GetEntryField(int32_t entry, int32_t field, std::string& value, const std::string& text,
                                  const std::vector<int32_t>& starts) {
  const std::string line = GetEntryText(entry, text, starts);
  int32_t next = 0;
  GetField(field, line, next, value, static_cast<int32_t>(line.size()), 0);
}

void TBibliography::IndexKeys(const std::string& text, const std::vector<int32_t>& starts, int32_t fromEntry,
                              TKeyIndex& index) {
  for (int32_t e = std::max(fromEntry, 1); e <= static_cast<int32_t>(starts.size()); ++e) {
    const size_t from = static_cast<size_t>(starts[static_cast<size_t>(e - 1)]);
    size_t to = from;
    while (to < text.size() && text[to] != '\t' && !IsLineEnd(text[to])) ++to;
    if (to > from) index[text.substr(from, to - from)].push_back(e);
  }
}

// ---- construction -----------------------------------------------------------------

TBibliography::TBibliography(bool load) {
  if (load) LoadBibliographyFile(1, fEntriesText);
  LoadBibliographyFile(2, fStylesText);
  BuildLineStarts(fEntriesText, 0, fNumEntriesHeader, fEntryStarts);
  BuildLineStarts(fStylesText, 0, fNumStylesHeader, fStyleStarts);
  IndexKeys(fEntriesText, fEntryStarts, 1, fEntryKeys);
  BuildSourceKindList();
}

TBibliography::~TBibliography() = default;

void TBibliography::SetTexts(const std::string& entries, const std::string& styles) {
  fEntriesText = entries;
  fStylesText = styles;
  fEntryStarts.clear();
  fStyleStarts.clear();
  fNumEntriesHeader = fNumStylesHeader = 0;
  BuildLineStarts(fEntriesText, 0, fNumEntriesHeader, fEntryStarts);
  BuildLineStarts(fStylesText, 0, fNumStylesHeader, fStyleStarts);
  fEntryKeys.clear();
  IndexKeys(fEntriesText, fEntryStarts, 1, fEntryKeys);
  BuildSourceKindList();
}

void TBibliography::BuildSourceKindList() {
  fStyleNames.clear();
  fStyleLabels.clear();
  for (int32_t e = 1; e <= GetNumStyleEntries(); ++e) {
    std::string name, kindField;
    GetEntryField(e, 1, name, fStylesText, fStyleStarts);
    GetEntryField(e, 3, kindField, fStylesText, fStyleStarts);
    if (name.empty()) continue;
    int16_t known = 0;
    for (int16_t j = 1; j <= 6 && known == 0; ++j) {
      std::string style;
      GetListStringMac(kKnownStylesList, j, style);
      if (!style.empty() && Normalized(style) == Normalized(name)) known = j;
    }
    const char kind = kindField.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(kindField[0])));
    const int16_t kindIndex = kind == 'B' ? 1 : kind == 'F' ? 2 : kind == 'I' ? 3 : 0;
    std::string full = name;
    std::u16string label;
    if (kindIndex > 0) {
      std::string word;
      GetListStringMac(kKindWordsList, kindIndex, word);
      full += " " + word;
      GetLocalizedListString(3, kKindWordsList, kindIndex, label);
    }
    std::u16string display = MacRomanToUStr(full);
    if (known > 0) {
      std::u16string form;
      GetLocalizedListString(3, kStyleLabelsList, known, form);
      const size_t at = form.find(u"%@");
      if (at != std::u16string::npos) form.replace(at, 2, label);
      if (!form.empty()) display = form;
    }
    const std::string key = Normalized(full);
    const bool present = std::any_of(fStyleNames.begin(), fStyleNames.end(),
                                     [&](const std::string& s) { return Normalized(s) == key; });
    if (present) continue;
    fStyleNames.push_back(full);
    fStyleLabels.push_back(display);
  }
}

// ---- look-up -----------------------------------------------------------------------

bool TBibliography::ModuleFolder(const std::string& name, std::string& folder) const {
  for (int16_t kind : {kLoadedTools, kLoadedTexts}) {
    TProtoModule* module = nullptr;
    bool notFound = true;
    std::string path;
    if (FindLoadedModule(kind, name, module, notFound) && module != nullptr && module->fFromFile != nullptr) {
      path = UStrToAnsi(TFileFullPath(module->fFromFile));
    } else {
      // Asked of every kind in turn: a kind that lacks the module is no fault
      // to tell the user about (the path look-up alerts when it misses).
      int32_t index = 0;
      FindModuleIndex(GetModuleNameListOfKind(kind), name, false, index);
      if (index == 0) continue;
      std::u16string stored;
      GetModuleFolderPath(kind, name, index, notFound, stored);
      if (notFound) continue;
      // The library stores the path relative to its root folder, in its own
      // form; the file opened from it gives the real folder.
      bool error = false;
      TFile* file = nullptr;
      if (LocateModuleFileOK(kind, MacRomanToUStr(name), stored, error, file, true, index) && file != nullptr)
        path = UStrToAnsi(TFileFullPath(file));
      DisposeTFile(file);
    }
    if (path.empty()) continue;
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) continue;
    folder = parent.string() + "/";
    return true;
  }
  return false;
}

bool TBibliography::AddModuleEntries(const std::string& name) {
  std::lock_guard<std::mutex> hold(BibliographyLock());
  return AddModuleEntriesLocked(name);
}

bool TBibliography::AddModuleEntriesLocked(const std::string& name) {
  std::string folder;
  if (name.empty() || !ModuleFolder(name, folder)) return false;
  const std::string file = BibliographyFileName(1);
  if (file.empty()) return false;
  const std::string path = folder + file;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  ++fModuleFileReads;
  const int32_t oldSize = static_cast<int32_t>(fAddedText.size());
  if (!ReadTextFileToCharArray(path, fAddedText)) return false;
  int16_t header = 0;
  const int32_t firstNew = GetNumAddedEntries() + 1;
  BuildLineStarts(fAddedText, oldSize, header, fAddedStarts);
  IndexKeys(fAddedText, fAddedStarts, firstNew, fAddedKeys);
  if (oldSize == 0) fNumAddedHeader = header;
  fAddedModules.push_back(name);
  return true;
}

void TBibliography::GetSectionTitle(TProtoVersion* module, int32_t paragraph, int32_t level, int16_t& language,
                                    std::string& title, bool convert) {
  title.clear();
  language = 1;
  auto* tool = dynamic_cast<THelpsVersion*>(module);
  if (tool == nullptr || tool->fArticleCount < 1) return;
  const bool levels = tool->fHasArticleLevels && tool->fArticleLevel != nullptr;
  auto levelOf = [&](int32_t a) -> int32_t {
    return levels && a >= 1 && a <= tool->fArticleLevel->Count() ? tool->fArticleLevel->Get(a) : level;
  };
  int32_t article = std::clamp<int32_t>(tool->FindArticle(paragraph), 1, tool->fArticleCount);
  while (levels && article > 1 && levelOf(article) > level) --article;
  bool err = false;
  GetArticleTitle(tool, article, title, err, language);
  while (title.empty() && !err && levelOf(article) == level && article > 1) {
    --article;
    GetArticleTitle(tool, article, title, err, language);
  }
  if (!convert) return;
  if (tool->IsUnicode()) {
    for (const char* dash : {"\xE2\x80\x93", "\xE2\x80\x94"}) {
      for (size_t at = title.find(dash); at != std::string::npos; at = title.find(dash, at + 1))
        title.replace(at, 3, "-");
    }
  } else {
    std::replace(title.begin(), title.end(), static_cast<char>(0xD0), '-');
    std::replace(title.begin(), title.end(), static_cast<char>(0xD1), '-');
  }
}

int32_t TBibliography::SearchSource(const std::string& text, const std::vector<int32_t>& starts,
                                    const TKeyIndex& keys, int32_t after, const std::string& key,
                                    TProtoVersion* module, const TPassageRange& range, bool& titlesFetched,
                                    std::string& title0, std::string& title1) {
  auto it = keys.find(key);
  if (key.empty() || it == keys.end()) return 0;
  const std::vector<int32_t>& candidates = it->second;
  for (auto c = std::upper_bound(candidates.begin(), candidates.end(), std::max(after, 0)); c != candidates.end();
       ++c) {
    const int32_t e = *c;
    const std::string line = GetEntryText(e, text, starts);
    std::string first, third;
    int32_t next = 0;
    GetField(1, line, next, first, static_cast<int32_t>(line.size()), 0);
    if (first != key) continue;
    if (module == nullptr) return e;
    GetField(3, line, next, third, static_cast<int32_t>(line.size()), 0);
    if (Normalized(third.substr(0, 9)) != kVolumeTitleTag) return e;
    if (!titlesFetched) {
      titlesFetched = true;
      int16_t language = 0;
      GetSectionTitle(module, range.firstPara, 0, language, title0, true);
      GetSectionTitle(module, range.firstPara, 1, language, title1, true);
      title0 = Normalized(title0);
      title1 = Normalized(title1);
    }
    const std::string volume = Normalized(third.substr(9));
    if (title0.rfind(volume, 0) == 0 || title1.rfind(volume, 0) == 0) return e;
  }
  return 0;
}

bool TBibliography::FindEntry(TProtoVersion* module, const std::string& key, std::string& entry, int32_t& position,
                              int32_t& phase, const TPassageRange& range) {
  std::lock_guard<std::mutex> hold(BibliographyLock());
  entry.clear();
  const std::string name = module != nullptr ? module->GetModuleName() : key;
  bool titlesFetched = false;
  std::string title0, title1;
  int32_t after = position;
  for (int32_t source = std::max(phase, 1); source <= 3; ++source, after = 0) {
    const std::string* text = &fAddedText;
    const std::vector<int32_t>* starts = &fAddedStarts;
    const TKeyIndex* keys = &fAddedKeys;
    if (source == 2) {
      if (std::find(fAddedModules.begin(), fAddedModules.end(), name) != fAddedModules.end()) continue;
      const int32_t before = GetNumAddedEntries();
      if (!AddModuleEntriesLocked(name)) continue;
      after = std::max(after, before);
    } else if (source == 3) {
      text = &fEntriesText;
      starts = &fEntryStarts;
      keys = &fEntryKeys;
    }
    const int32_t found = SearchSource(*text, *starts, *keys, after, name, module, range, titlesFetched, title0, title1);
    if (found == 0) continue;
    entry = GetEntryText(found, *text, *starts);
    phase = source == 2 ? 1 : source;
    position = found == static_cast<int32_t>(starts->size()) ? 0 : found;
    return true;
  }
  position = 0;
  return false;
}

// ---- the program's instance -------------------------------------------------------------

void MakeBibliography() {
  if (gBibliography != nullptr) return;
  gBibliography = new TBibliography(true);
  WriteDebugLog("Bibliography made: " + std::to_string(gBibliography->GetNumEntries()) + " entries, " +
                std::to_string(gBibliography->fStyleNames.size()) + " citation styles");
}

void FreeBibliography() {
  delete gBibliography;
  gBibliography = nullptr;
}

void BibliographyUnitStartUp() {
  WriteDebugLog("p450 INITIALIZATION");
  BibliographyLock();
}

void BibliographyUnitShutDown() { WriteDebugLog("p450 FINALIZATION"); }

namespace {

bool FirstEntryOf(TProtoVersion* module, std::string& entry) {
  if (gBibliography == nullptr || module == nullptr) return false;
  int32_t position = 0, phase = 0;
  return gBibliography->FindEntry(module, module->GetModuleName(), entry, position, phase, TPassageRange{}) &&
         !entry.empty();
}

}  // namespace

void InstallBibliographyHooks() {
  gAppLayerHooks.makeBibliography = &MakeBibliography;
  SetToolBibliographyProc([](const TProtoVersion* tool, std::string& text) {
    return FirstEntryOf(const_cast<TProtoVersion*>(tool), text);
  });
  gQueryMessageHooks.bibliography = [](TObj* module, int32_t, std::string& entry) {
    return FirstEntryOf(dynamic_cast<TProtoVersion*>(module), entry);
  };
}
