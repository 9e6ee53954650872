#include "app/startup/delivered_content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/app_core.h"
#include "app/my_prog.h"
#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "framework/target/interface_language.h"
#include "platform/services/alert_utils.h"
#include "platform/text/string_lists.h"

namespace fs = std::filesystem;

namespace {

constexpr int16_t kFolderNamesList = 10453;
constexpr int16_t kFileNamesList = 10451;
constexpr int16_t kPatternsList = 500;

// The per-position transformation of the scrambled lists.
uint8_t Mask(size_t position) { return static_cast<uint8_t>(0x5A + 7 * position); }

std::string DeliveredListText(int16_t list, int16_t index) {
  std::string text;
  bool found = false;
  GetListStringUTF8(list, index, found, text);
  return found ? text : std::string();
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string AsciiLower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string WithoutModuleExtension(const std::string& name) {
  const std::string lower = AsciiLower(name);
  for (const char* ext : {".atext", ".atool", ".qvn2", ".quorva"}) {
    const std::string e = ext;
    if (lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0) {
      return name.substr(0, name.size() - e.size());
    }
  }
  return name;
}

bool HasExtension(const std::string& name, const std::string& ext) {
  const std::string lower = AsciiLower(name);
  return lower.size() >= ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0;
}

// The delivered file of an install kind in the Resources folder; empty when missing.
std::string DeliveredPath(int16_t kind, const std::string& name) {
  fs::path folder = GetResourcesFolderPath();
  std::string fileName = name;
  switch (kind) {
    case 1:
    case 2: {
      const std::string sub = DeliveredListText(kFolderNamesList, kind == 1 ? 2 : 3);
      if (sub.empty()) return {};
      folder = folder / DeliveredListText(kFileNamesList, 20) / sub;
      const char* ext = kind == 1 ? ".atext" : ".atool";
      if (!HasExtension(fileName, ext) && !HasExtension(fileName, ".qvn2")) fileName += ext;
      break;
    }
    case 8: folder /= DeliveredListText(400, 101); break;
    case 10:
    case 11: folder /= DeliveredListText(kFolderNamesList, 20); break;
    case 16: folder /= DeliveredListText(kFolderNamesList, 16); break;
    case 17: folder /= DeliveredListText(kFolderNamesList, 21); break;
    default: break;
  }
  std::error_code ec;
  const fs::path path = folder / fileName;
  return fs::is_regular_file(path, ec) ? path.string() : std::string();
}

std::vector<std::string> SortedFiles(const fs::path& folder, const std::string& extension) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    if (extension.empty() || HasExtension(name, extension)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return AsciiLower(a) < AsciiLower(b); });
  return names;
}

}  // namespace

std::vector<std::string> DecodeScrambledNames(const std::string& bytes) {
  std::vector<std::string> names;
  size_t at = 0;
  while (at + 2 <= bytes.size()) {
    const char first = static_cast<char>(static_cast<uint8_t>(bytes[at]) ^ Mask(0));
    const size_t length = static_cast<uint8_t>(bytes[at + 1]) ^ Mask(1);
    // A length that runs past the end means a damaged list: keep what was whole.
    if (length == 0 || at + 1 + length > bytes.size()) break;
    std::string name(1, first);
    for (size_t i = 2; i <= length; ++i) {
      name += static_cast<char>(static_cast<uint8_t>(bytes[at + i]) ^ Mask(i));
    }
    names.push_back(name);
    at += 1 + length;
  }
  return names;
}

std::string EncodeScrambledNames(const std::vector<std::string>& names) {
  std::string bytes;
  for (const std::string& name : names) {
    if (name.empty() || name.size() > 255) continue;
    bytes += static_cast<char>(static_cast<uint8_t>(name[0]) ^ Mask(0));
    bytes += static_cast<char>(static_cast<uint8_t>(name.size()) ^ Mask(1));
    for (size_t i = 2; i <= name.size(); ++i) {
      bytes += static_cast<char>(static_cast<uint8_t>(name[i - 1]) ^ Mask(i));
    }
  }
  return bytes;
}

bool MatchesNamePattern(const std::string& name, const std::string& pattern) {
  const std::string n = AsciiLower(name), p = AsciiLower(pattern);
  if (p.empty()) return false;
  size_t star = p.find('*');
  if (star == std::string::npos) return n == p;
  const std::string head = p.substr(0, star), tail = p.substr(star + 1);
  return n.size() >= head.size() + tail.size() && n.compare(0, head.size(), head) == 0 &&
         n.compare(n.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsNotYetInstalled(const std::string& name) {
  if (gAppLayerHooks.isInstalled == nullptr) return true;
  return !gAppLayerHooks.isInstalled(WithoutModuleExtension(name));
}

void InstallDeliveredFile(int16_t kind, const std::string& name) {
  const std::string path = DeliveredPath(kind, name);
  if (path.empty()) return;
  if (gAppLayerHooks.installDeliveredFile != nullptr) gAppLayerHooks.installDeliveredFile(kind, path);
}

void RegisterProgramFonts(bool install) {
  const std::string folder = ProgramFontsFolder();
  if (folder.empty()) return;
  std::vector<std::string> fonts = SortedFiles(folder, "");
  for (size_t i = 0; i < fonts.size(); ++i) {
    if (install) InstallDeliveredFile(16, fonts[i]);
    RegisterFontInSystem(fonts[i], folder, i + 1 == fonts.size());
  }
}

void InstallProgramFonts() { RegisterProgramFonts(true); }

void InstallDeliveredModuleLists() {
  const fs::path resources = GetResourcesFolderPath();
  const int16_t kinds[2] = {1, 2};
  const int16_t entries[2] = {18, 19};
  for (int i = 0; i < 2; ++i) {
    const std::string listName = DeliveredListText(kFolderNamesList, entries[i]);
    if (listName.empty()) continue;
    for (const std::string& name : DecodeScrambledNames(ReadAll(resources / listName))) {
      if (IsNotYetInstalled(name)) InstallDeliveredFile(kinds[i], name);
    }
  }
}

void InstallDefaultModules() {
  if (gAppLayerHooks.defaultModuleNames != nullptr) {
    std::string text, tool;
    gAppLayerHooks.defaultModuleNames(text, tool);
    if (!text.empty()) InstallDeliveredFile(10, text);
    if (!tool.empty()) InstallDeliveredFile(11, tool);
  }
  const std::string extra = DeliveredListText(10400, 36);
  if (!extra.empty()) InstallDeliveredFile(23, extra);
}

std::vector<std::string> DefaultWorkspaceOrder(std::vector<std::string> names, const std::string& first) {
  std::vector<std::string> order;
  auto same = [](const std::string& a, const std::string& b) { return AsciiLower(a) == AsciiLower(b); };
  for (auto it = names.begin(); it != names.end(); ++it) {
    if (same(*it, first)) {
      order.push_back(*it);
      names.erase(it);
      break;
    }
  }
  for (const std::string& name : names) {
    // The retired default is delivered for older installations only.
    if (!same(name, "English Bible Study.quorva")) order.push_back(name);
  }
  return order;
}

void InstallDefaultWorkspaces() {
  const std::string sub = DeliveredListText(kFolderNamesList, 21);
  if (sub.empty()) return;
  const fs::path folder = fs::path(GetResourcesFolderPath()) / sub;
  std::string first = "English Study.quorva";
  if (gAppLayerHooks.partnerWorkspace != nullptr) {
    const std::string partner = gAppLayerHooks.partnerWorkspace();
    if (!partner.empty()) first = partner;
  }
  for (const std::string& name : DefaultWorkspaceOrder(SortedFiles(folder, ".quorva"), first)) {
    InstallDeliveredFile(17, name);
  }
}

void RemoveRedundantSyntaxFiles() {
  const std::string syntaxFolder = DeliveredListText(400, 101);
  const std::string suffix = DeliveredListText(10400, 4);
  if (syntaxFolder.empty() || suffix.empty()) return;
  // Older and newer editions of the Hebrew Bible and of the Greek New Testament.
  static const char* const kPairs[2][2] = {{"QHB", "QHB2"}, {"QGNT", "QGNT2"}};
  const fs::path folder = fs::path(gDataFolderPath) / syntaxFolder;
  std::error_code ec;
  for (const auto& pair : kPairs) {
    const fs::path older = folder / (std::string(pair[0]) + suffix);
    const fs::path newer = folder / (std::string(pair[1]) + suffix);
    if (fs::exists(older, ec) && fs::exists(newer, ec)) fs::remove(older, ec);
  }
}

std::string FindInstallCandidate(const std::string& name, const std::vector<std::string>& files) {
  const std::string wanted = AsciiLower(WithoutModuleExtension(name));
  for (const std::string& file : files) {
    const std::string lower = AsciiLower(file);
    const bool module = HasExtension(lower, ".atext") || HasExtension(lower, ".atool") || HasExtension(lower, ".qvn1");
    if (!module) continue;
    if (lower.substr(0, lower.rfind('.')) == wanted) return file;
  }
  return std::string();
}

void InstallNamedFile(const std::string& name, const std::string& dataFolder,
                      const std::vector<std::string>& candidates) {
  if (!IsNotYetInstalled(name)) return;
  const std::string file = FindInstallCandidate(name, candidates);
  if (file.empty()) return;
  const std::string path = (fs::path(dataFolder) / file).string();
  const std::string lower = AsciiLower(file);
  if (HasExtension(lower, ".atext") || HasExtension(lower, ".atool")) {
    if (gAppLayerHooks.openModuleFile != nullptr) gAppLayerHooks.openModuleFile(path, 12);
  } else if (gAppLayerHooks.installNamedFile != nullptr) {
    gAppLayerHooks.installNamedFile(path);
  }
}

void TMyProg::CheckFileInstall() {
  WriteDebugLog("TMyProg.CheckFileInstall BEGIN");
  std::error_code ec;
  if (gDataFolderPath.empty() || !fs::is_directory(gDataFolderPath, ec)) {
    ShowListAlertCore(0, 400, 72, 73, u"", u"");
  } else {
    const std::string plainPattern = DeliveredListText(kPatternsList, 31);
    const std::string scrambledPattern = DeliveredListText(kPatternsList, 87);
    const std::vector<std::string> files = SortedFiles(gDataFolderPath, "");
    for (const std::string& file : files) {
      const fs::path path = fs::path(gDataFolderPath) / file;
      std::vector<std::string> names;
      if (MatchesNamePattern(file, plainPattern)) {
        std::istringstream lines(ReadAll(path));
        std::string line;
        while (std::getline(lines, line)) {
          if (!line.empty() && line.back() == '\r') line.pop_back();
          if (!line.empty()) names.push_back(line);
        }
      } else if (MatchesNamePattern(file, scrambledPattern)) {
        names = DecodeScrambledNames(ReadAll(path));
      } else {
        continue;
      }
      for (const std::string& name : names) InstallNamedFile(name, gDataFolderPath, files);
      fs::remove(path, ec);
    }
  }
  WriteDebugLog("TMyProg.CheckFileInstall END");
}
