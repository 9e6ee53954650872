#include "highlights/hilite_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "foundation/debug_log.h"
#include "foundation/number_format.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/services/alert_routing.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_merge.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/text/string_lists.h"
#include "platform/windows/cursors.h"
#include "settings/files/general_settings.h"

namespace fs = std::filesystem;

TColorHilite* gColorHilite = nullptr;
namespace {
// Counts the closings, so a holder of the open file can tell it was replaced.
uint32_t gHighlightFileGeneration = 0;
}  // namespace

namespace {

TLocateHiliteFileHook gLocateHook = nullptr;
TFreshHiliteStartHook gFreshStartHook = nullptr;

constexpr int16_t kFileNamesList = 10451;
constexpr int16_t kDefaultHiliteFileItem = 19;
constexpr int16_t kGeneralAlertList = 7500;
constexpr int16_t kNameTakenAlert = 114;
constexpr int16_t kNotMacRomanAlert = 255;
constexpr int16_t kNotMacRomanDetail = 159;
constexpr int16_t kMenuStringsList = 9000;
constexpr int16_t kNewFileEntry = 23;
const std::u16string kHiliteExtension = u".hlt";

std::string FolderPath() { return NativePath(gHighlightFilesFolder); }

std::u16string CurrentSettingName() { return AnsiToUStr(GetStrSetting(kSettingCurrentHiliteFile)); }

void StoreSettingName(const std::u16string& name) {
  SetStrSetting(kSettingCurrentHiliteFile, UStrToAnsi(name));
  SaveGeneralSettings(true);
}

std::u16string DefaultFileName() {
  std::u16string name;
  GetListString(kFileNamesList, kDefaultHiliteFileItem, name);
  return name;
}

std::string PathInFolder(const std::u16string& name) {
  return (fs::path(FolderPath()) / fs::path(NativePath(name))).string();
}

// True when path names the file gColorHilite has open.
bool IsOpenHighlightFile(const std::string& path) {
  if (gColorHilite == nullptr) return false;
  std::error_code ec;
  if (fs::equivalent(path, gColorHilite->GetPath(), ec)) return true;
  return EqualUStrLoose(UStrFromNativePath(fs::path(path).filename().string()),
                        UStrFromNativePath(fs::path(gColorHilite->GetPath()).filename().string()));
}

void DumpValue(const std::string& text, double value) {
  WriteDebugLog(text + "   " + std::to_string(static_cast<int64_t>(value)));
}

}  // namespace

std::u16string HighlightNameWithoutExtension(const std::u16string& name) {
  if (name.size() >= kHiliteExtension.size() &&
      EqualUStr(name.substr(name.size() - kHiliteExtension.size()), kHiliteExtension, true, false))
    return name.substr(0, name.size() - kHiliteExtension.size());
  return name;
}

void SetLocateHiliteFileHook(TLocateHiliteFileHook hook) { gLocateHook = hook; }
void SetFreshHiliteStartHook(TFreshHiliteStartHook hook) { gFreshStartHook = hook; }

int32_t ReadHighlightFileVersion(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char bytes[4] = {};
  if (!in.read(reinterpret_cast<char*>(bytes), 4)) return 4;
  return static_cast<int32_t>((uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
                              uint32_t{bytes[3]});
}

void CloseHighlightFile() {
  delete gColorHilite;
  gColorHilite = nullptr;
  ++gHighlightFileGeneration;
}

uint32_t HighlightFileGeneration() { return gHighlightFileGeneration; }

void OpenHighlightFile(bool ask) {
  // A first start has no highlights folder yet; the default file is made in it.
  if (!FolderPath().empty()) {
    std::error_code ec;
    fs::create_directories(FolderPath(), ec);
  }
  if (ask && (gFreshStartHook == nullptr || !gFreshStartHook())) LocateMissingHighlightFile();
  EnsureReadableHighlightFile();
  CloseHighlightFile();
  gColorHilite = new TColorHilite(CurrentSettingName());
  bool changed = false;
  RepairToolHilites(*gColorHilite, changed);
  if (IsControlKeyDown() && IsAltKeyDown()) {
    const bool wasOn = IsDebugLogOn();
    if (!wasOn) TurnOnOptionalDebugInfo();
    DumpHighlightFile(*gColorHilite);
    if (!wasOn) FinishDebugLog();
  }
  EmptyHiliteMenu();
}

void SelectHighlightFile(const std::u16string& name) {
  StoreSettingName(name + kHiliteExtension);
  CloseHighlightFile();
  OpenHighlightFile(false);
  if (TApplication* app = TheApplication()) app->RedrawHighlights(0);
}

void ListHighlightFiles(std::vector<std::u16string>& names, bool withoutExtension) {
  names.clear();
  std::error_code ec;
  for (fs::directory_iterator it(FolderPath(), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::u16string name = UStrFromNativePath(it->path().filename().string());
    if (HighlightNameWithoutExtension(name) == name) continue;
    names.push_back(withoutExtension ? HighlightNameWithoutExtension(name) : name);
  }
  std::sort(names.begin(), names.end(),
            [](const std::u16string& a, const std::u16string& b) { return CompareUStrFlags(a, b, 1) < 0; });
}

void GetHighlightFileMenuEntries(const std::u16string& currentText, bool namesOnly,
                                 std::vector<std::u16string>& entries, int32_t& checked) {
  ListHighlightFiles(entries, true);
  checked = 0;
  for (size_t i = 0; i < entries.size() && checked == 0; ++i)
    if (currentText.empty() ? !entries[i].empty() : entries[i] == currentText) checked = static_cast<int32_t>(i + 1);
  if (namesOnly) return;
  std::u16string newEntry;
  GetListString(kMenuStringsList, kNewFileEntry, newEntry);
  entries.push_back(u"-");
  entries.push_back(newEntry);
}

void EnsureReadableHighlightFile() {
  const std::u16string current = CurrentSettingName();
  if (current.empty() || ReadHighlightFileVersion(PathInFolder(current)) <= TColorHilite::GetMaxFormatVersion())
    return;
  std::vector<std::u16string> files;
  ListHighlightFiles(files, false);
  std::u16string chosen;
  for (const std::u16string& name : files) {
    if (EqualUStr(name, current, true, false)) continue;
    const int32_t version = ReadHighlightFileVersion(PathInFolder(name));
    if (version == TColorHilite::GetMaxFormatVersion()) {
      chosen = name;
      break;
    }
    if (version < TColorHilite::GetMaxFormatVersion()) chosen = name;
  }
  if (chosen.empty()) {
    // No readable file: a new one under a free name beside the current one.
    const std::u16string base = HighlightNameWithoutExtension(current);
    for (int32_t n = 1; n <= 99 && chosen.empty(); ++n) {
      const std::u16string candidate = base + NumToUStr(n) + kHiliteExtension;
      std::error_code ec;
      if (!fs::exists(PathInFolder(candidate), ec)) chosen = candidate;
    }
  }
  if (!chosen.empty()) StoreSettingName(chosen);
}

void LocateMissingHighlightFile() {
  const std::u16string current = CurrentSettingName();
  std::error_code ec;
  if (!current.empty() && fs::exists(PathInFolder(current), ec)) return;
  std::u16string name;
  if (!current.empty() && gLocateHook != nullptr) {
    const std::u16string chosen = gLocateHook(current);
    if (!chosen.empty()) {
      const std::string from = NativePath(chosen);
      name = UStrFromNativePath(fs::path(from).filename().string());
      const std::string to = PathInFolder(name);
      // The located file is copied in when the folder has none of that name.
      if (!fs::exists(to, ec) && !fs::copy_file(from, to, ec)) name.clear();
    }
  }
  if (name.empty()) name = DefaultFileName() + kHiliteExtension;
  if (name != current) StoreSettingName(name);
}

bool AcceptNewHighlightFileName(std::u16string& name) {
  if (name.size() > static_cast<size_t>(kMaxHiliteFileNameLength)) name.resize(kMaxHiliteFileNameLength);
  if (!CanConvertToMacRoman(name)) {
    ShowAlert2DetailW(kGeneralAlertList, kNotMacRomanAlert, kNotMacRomanDetail, name, u"");
    return false;
  }
  std::vector<std::u16string> names;
  ListHighlightFiles(names, true);
  for (const std::u16string& existing : names) {
    if (EqualUStrLoose(existing, name)) {
      ShowAlertW(kGeneralAlertList, kNameTakenAlert, name);
      return false;
    }
  }
  return true;
}

bool DeleteHighlightFile(TFile* file) {
  if (file == nullptr) return false;
  const std::string path = NativePath(TFileFullPath(file));
  std::error_code ec;
  if (!fs::exists(path, ec)) return false;
  // The program reads and rewrites its open file whole: deleting it under the
  // program would lose every highlight at the next write.
  bool removed = false;
  if (!IsOpenHighlightFile(path)) {
    CloseTFile(file, true);
    removed = fs::remove(path, ec);
  }
  if (!removed)
    std::fprintf(stderr, "Warning: Could not delete highlight file named: %s\n",
                 fs::path(path).filename().string().c_str());
  return removed;
}

bool DeleteHighlightFileByName(const std::u16string& name) {
  // Only a file of the highlight folder itself.
  const std::string native = NativePath(name);
  if (native.empty() || fs::path(native).filename().string() != native || native == "." || native == "..")
    return false;
  TFile file;
  InitTFile(&file, UStrFromNativePath(PathInFolder(name)));
  return DeleteHighlightFile(&file);
}

void DumpHighlightFile(const TColorHilite& hl) {
  if (!IsDebugLogOn()) return;
  WriteDebugLog("************");
  WriteDebugLog("   Hilite Information for: " + fs::path(hl.GetPath()).stem().string());
  DumpValue("Number of styles: ", hl.fNumStyles);
  for (int32_t n = 1; n <= hl.fNumStyles; ++n) {
    const THiliteStyle* style = hl.fTheStyles->GetStyle(n);
    if (style == nullptr) continue;
    DumpValue("  Style index: ", n);
    DumpValue("  Absolute Number: ", style->absStyleNum);
    WriteDebugLogU(u"  Name: " + style->name);
    DumpValue("  color: ", style->color);
    DumpValue("  intensity: ", style->intensity);
    DumpValue("  vPattern: ", style->vPattern);
    DumpValue("  hPattern: ", style->hPattern);
    DumpValue("  lastModTime: ", style->lastModTime);
  }
  DumpValue("Number of corpuses: ", hl.GetNumCorpora());
  for (const auto& rec : hl.fCorpusInfo) {
    DumpValue("  corpusNum: ", rec->fHiliteInfo.corpus);
    DumpValue("  numTexts: ", rec->fHiliteInfo.numTexts);
    DumpValue("  numPointers: ", rec->fHiliteInfo.numVerses);
    DumpValue("  numHilite: ", rec->fHiliteInfo.numHilites);
    for (int32_t i = 1; i <= static_cast<int32_t>(rec->fTheTexts.Count()); ++i)
      WriteDebugLog("    Text " + std::to_string(i) + " = " + rec->fTheTexts.Get(i));
    for (int32_t i = 1; i <= rec->fAbsRefList.fCount; ++i) {
      int16_t book = 0, verse = 0;
      rec->fAbsRefList.fPairs.GetPair(i, book, verse);
      WriteDebugLog("    Verse: ");
      DumpValue("     Book " + std::to_string(i) + " = ", book);
      DumpValue("     VerseNum " + std::to_string(i) + " = ", verse);
    }
    for (int32_t i = 1; i <= rec->fVersePtrs.Count(); ++i)
      DumpValue("    Pointer " + std::to_string(i) + " = ", rec->fVersePtrs.Get(i));
    for (int32_t i = 1; i <= rec->fVerseTimeStamps.Count(); ++i)
      DumpValue("    Timestamp " + std::to_string(i) + " = ", rec->fVerseTimeStamps.Get(i));
    for (int32_t r = 1; r <= rec->fVerseHiliteInfo.GetHiliteCount(); ++r) {
      int32_t text = 0, start = 0, stop = 0, style = 0;
      rec->fVerseHiliteInfo.GetHilite(r, text, start, stop, style);
      DumpValue("    textIndex: ", text);
      DumpValue("    startChar: ", start);
      DumpValue("    stopChar: ", stop);
      DumpValue("    absStyleNum: ", style);
    }
  }
  DumpValue("Number of tools: ", hl.GetNumTools());
  for (const auto& rec : hl.fToolInfo) {
    WriteDebugLog("  toolName: " + rec->fHiliteInfo.toolName);
    DumpValue("  numPointers: ", rec->fHiliteInfo.numParagraphs);
    DumpValue("  numHilite: ", rec->fHiliteInfo.numHilites);
    for (int32_t i = 1; i <= rec->fParagraphs.Count(); ++i) {
      DumpValue("    Paragraph " + std::to_string(i) + " = ", rec->fParagraphs.Get(i));
      DumpValue("    ToolPtr " + std::to_string(i) + " = ", rec->fToolPtrs.Get(i));
      DumpValue("    Timestamp " + std::to_string(i) + " = ", rec->fTimeStamps.Get(i));
    }
    for (int32_t r = 1; r <= rec->fToolHiliteInfo.GetHiliteCount(); ++r) {
      TToolHiliteArray::TItem v{};
      rec->fToolHiliteInfo.GetHiliteValues(r, v);
      DumpValue("    Hilite Number: ", r);
      DumpValue("      absParagraphNum: ", v[0]);
      DumpValue("      startChar: ", v[1]);
      DumpValue("      stopChar: ", v[2]);
      DumpValue("      absStyleNum: ", v[3]);
      DumpValue("      articleNum: ", v[4]);
      DumpValue("      nRelParagraph: ", v[5]);
    }
  }
  WriteDebugLog("************");
}
