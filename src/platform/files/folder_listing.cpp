#include "platform/files/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"
#include "platform/files/platform_services.h"

namespace {

struct TEntry {
  std::u16string name;
  bool isFolder;  // a real folder: links to folders do not count
};

// The entries of a folder in name order, without "." and "..".
std::vector<TEntry> ReadFolder(const std::u16string& path) {
  std::vector<TEntry> entries;
  const std::string native = NativePath(path);
  DIR* dir = opendir(native.c_str());
  if (dir == nullptr) return entries;
  while (struct dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    const std::string full = native + "/" + name;
    if (lstat(full.c_str(), &st) != 0) continue;
    bool isFolder = S_ISDIR(st.st_mode);
    if (S_ISLNK(st.st_mode)) {
      // A link counts as a file when it leads to one; a link to a folder is left out.
      struct stat target;
      if (stat(full.c_str(), &target) != 0 || S_ISDIR(target.st_mode)) continue;
    }
    entries.push_back({UStrFromNativePath(name), isFolder});
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const TEntry& a, const TEntry& b) { return a.name < b.name; });
  return entries;
}

std::u16string ListingPathTrimmed(std::u16string path) {
  while (path.size() > 1 && path.back() == u'/') path.pop_back();
  return path;
}

std::u16string StripFromLastDot(const std::u16string& name) {
  size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos ? name : name.substr(0, dot);
}

bool GlobMatch(const std::u16string& name, size_t n, const std::u16string& pattern, size_t p) {
  // Iterative match with one backtrack point for the last "*".
  size_t starP = std::u16string::npos;
  size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u16string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

std::u16string KindExtension(int32_t kind) {
  std::u16string ext;
  GetExtensionOfFileType(kind, ext);
  return ext;
}

// The patterns a walking mode looks for.
std::vector<std::u16string> WalkPatterns(int16_t mode, const std::u16string& pattern, int32_t kind) {
  const std::u16string ext = KindExtension(kind);
  const std::u16string kindPattern = ext.empty() ? u"*" : u"*." + ext;
  switch (mode) {
    case kWalkPattern:
    case kWalkPatternIntoBundles:
      return {pattern};
    case kWalkKind:
    case kWalkKindIntoBundles:
      return {kindPattern};
    case kWalkBaseAnyExtension:
      return {StripFromLastDot(pattern) + u".*"};
    case kWalkPatternKind:
      return {pattern + kindPattern};
    case kWalkModules:
      return {u"*.atool", u"*.atext"};
    case kWalkDataFiles:
      return {u"*.Qvn*",   u"*.apref",   u"*.quorva", u"*.amap",  u"*.adata",
              u"*.aroots", u"*.agloss",  u"*.abiblio", u"*.syntax", u"*.diagram",
              u"*.ainter", u"*.hlt",     u"*.zazorovo", u"*.amytool", u"*.awmap"};
    case kWalkDocuments:
      return {u"*.txt", u"*.pict", u"*.jpg", u"*.png", u"*.pdf", u"*.rtf"};
    default:
      return {};
  }
}

std::u16string RelativeTo(const std::u16string& folderPath, const std::u16string& rootPath) {
  return folderPath.size() >= rootPath.size() ? folderPath.substr(rootPath.size())
                                              : std::u16string();
}

}  // namespace

bool NameMatchesPattern(const std::u16string& name, const std::u16string& pattern) {
  if (pattern == u"*.*" || pattern == u"*") return true;
  if (pattern == u"*.") return name.find(u'.') == std::u16string::npos;
  return GlobMatch(FoldCaseUStr(name), 0, FoldCaseUStr(pattern), 0);
}

void ListFilesByPatterns(const std::u16string& folderPath, const std::u16string& pattern,
                         bool foldersOnly, TUStrArray& names, const std::u16string& rootPath,
                         bool withoutExt, bool skipBundles) {
  size_t dot = pattern.rfind(u'.');
  const std::u16string suffix = dot == std::u16string::npos ? std::u16string() : pattern.substr(dot);
  const std::vector<TEntry> entries = ReadFolder(folderPath);
  const std::u16string relFolder = RelativeTo(folderPath, rootPath);
  for (const TEntry& entry : entries) {
    if (!entry.isFolder || entry.name.front() == u'.') continue;
    const bool bundle = skipBundles && IsModuleBundleUName(entry.name);
    if (!suffix.empty() && suffix != u"." && entry.name.find(u'.') != std::u16string::npos &&
        UStrEndsWith(entry.name, suffix, false)) {
      std::u16string item = relFolder + u"/" + entry.name;
      if (withoutExt) item.resize(item.size() - suffix.size());
      names.Add(item);
    } else if (!bundle) {
      ListFilesByPatterns(folderPath + u"/" + entry.name, pattern, foldersOnly, names, rootPath,
                          withoutExt, skipBundles);
    }
  }
  if (foldersOnly) return;
  for (const TEntry& entry : entries) {
    if (entry.isFolder || entry.name.front() == u'.' || !NameMatchesPattern(entry.name, pattern)) {
      continue;
    }
    std::u16string item = relFolder + u"/" + entry.name;
    if (withoutExt) item = StripFromLastDot(item);
    if (item.front() != u'/') item = u"/" + item;
    names.Add(item);
  }
}

bool ListSubfoldersRecursive(const std::u16string& folderPath, const std::u16string& rootPath,
                             TUStrArray& names) {
  bool any = false;
  for (const TEntry& entry : ReadFolder(folderPath)) {
    if (!entry.isFolder || entry.name.front() == u'.') continue;
    const std::u16string path = folderPath + u"/" + entry.name;
    names.Add(RelativeTo(path, rootPath) + u"/");
    any = true;
    ListSubfoldersRecursive(path, rootPath, names);
  }
  return any;
}

void GetFileNamesInFolder(const TFile* folder, int16_t mode, const std::u16string& pattern,
                          int32_t kind, TUStrArray& names, bool withoutExt) {
  std::u16string path;
  if (!GetTFilePath(folder, path) || path.empty()) return;
  path = ListingPathTrimmed(path);
  if (mode >= kWalkPattern && mode <= kWalkPatternIntoBundles) {
    const bool skipBundles = mode <= kWalkDocuments;
    for (const std::u16string& p : WalkPatterns(mode, pattern, kind)) {
      ListFilesByPatterns(path, p, false, names, path, withoutExt, skipBundles);
    }
    return;
  }
  if (mode == kWalkSubfolders) {
    ListSubfoldersRecursive(path, path, names);
    return;
  }
  const std::u16string ext = KindExtension(kind);
  const std::u16string kindPattern = ext.empty() ? u"*.*" : u"*." + ext;
  std::u16string search;
  switch (mode) {
    case kSearchPattern:
      search = pattern;
      break;
    case kSearchKind:
      search = kindPattern;
      break;
    case kSearchPrefix:
      search = pattern + u"*";
      break;
    case kSearchAnyExtension:
      search = pattern + u".*";
      break;
    case kSearchPatternKind:
      search = pattern + (ext.empty() ? u"*" : u"*." + ext);
      break;
    case kSearchNoExtension:
      search = u"*.";
      break;
    default:
      return;  // finds nothing
  }
  for (const TEntry& entry : ReadFolder(path)) {
    if (entry.isFolder || !NameMatchesPattern(entry.name, search)) continue;
    const std::u16string name = withoutExt ? StripFromLastDot(entry.name) : entry.name;
    if (!name.empty()) names.Add(name);
  }
}

void GetFileNamesInFolderMac(const TFile* folder, int16_t mode, const std::u16string& pattern,
                             int32_t kind, TStrArray& names, bool withoutExt) {
  TUStrArray found;
  GetFileNamesInFolder(folder, mode, pattern, kind, found, withoutExt);
  for (int32_t i = 1; i <= found.GetCount(); ++i) names.Add(UStrToMacRoman(found.Get(i)));
}

void GetFileNamesOfKindInFolder(const TFile* folder, int32_t kind, TUStrArray& names,
                                bool withoutExt) {
  GetFileNamesInFolder(folder, kSearchKind, u"", kind, names, withoutExt);
}

void GetFileNamesOfKindInFolderMac(const TFile* folder, int32_t kind, TStrArray& names,
                                   bool withoutExt) {
  GetFileNamesInFolderMac(folder, kSearchKind, u"", kind, names, withoutExt);
}
