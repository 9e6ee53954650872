// Every string-list entry the program's code asks for by number is shipped:
// a missing one shows "Unknown error." in place of the message.
//
// The code is read as text: every routine whose parameters take a list and an
// index (and perhaps a detail index) is found by its declaration, and every
// call of such a routine whose list and index are numbers, constants
// defined with a number, or choices between them ("c ? 10 : 9"), names the
// entries that must exist.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/text/string_lists.h"

namespace {

namespace fs = std::filesystem;

struct TSourceFile {
  std::string path;
  std::vector<std::string> tokens;
  std::map<std::string, long> constants;
};

// Comments go, string and character literals become one placeholder token.
std::vector<std::string> Tokenize(const std::string& text) {
  std::vector<std::string> tokens;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const char c = text[i];
    if (c == '/' && i + 1 < n && text[i + 1] == '/') {
      while (i < n && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      const size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? n : end + 2;
    } else if (c == '"' || c == '\'') {
      // Raw strings do not hold list calls; skip to the closing quote.
      size_t j = i + 1;
      while (j < n && text[j] != c) j += text[j] == '\\' ? 2 : 1;
      tokens.emplace_back("\"\"");
      i = j + 1;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t j = i;
      while (j < n && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
      tokens.push_back(text.substr(i, j - i));
      i = j;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t j = i;
      while (j < n && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '\'' || text[j] == '.')) ++j;
      tokens.push_back(text.substr(i, j - i));
      i = j;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == ':' && i + 1 < n && text[i + 1] == ':') {
      tokens.emplace_back("::");
      i += 2;
    } else if (c == '-' && i + 1 < n && text[i + 1] == '>') {
      tokens.emplace_back("->");
      i += 2;
    } else {
      tokens.emplace_back(1, c);
      ++i;
    }
  }
  return tokens;
}

bool IsNumber(const std::string& t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool IsIntegerType(const std::string& t) {
  return t == "int16_t" || t == "int32_t" || t == "int" || t == "short" || t == "uint16_t";
}

// "constexpr int16_t kName = 7008;" and "const int kName = 22;".
void CollectConstants(TSourceFile& file) {
  const std::vector<std::string>& t = file.tokens;
  for (size_t i = 0; i + 5 < t.size(); ++i) {
    if (t[i] != "constexpr" && t[i] != "const") continue;
    size_t j = i + 1;
    if (t[j] == "std" && t[j + 1] == "::") j += 2;
    if (j + 4 >= t.size() || !IsIntegerType(t[j])) continue;
    const std::string& name = t[j + 1];
    if (name.size() < 2 || name[0] != 'k' || t[j + 2] != "=" || t[j + 4] != ";") continue;
    if (IsNumber(t[j + 3])) file.constants[name] = std::stol(t[j + 3]);
  }
}

// Splits the tokens after an opening parenthesis into top-level arguments;
// false when the call is not closed.
bool Arguments(const std::vector<std::string>& t, size_t open, std::vector<std::vector<std::string>>& args,
               size_t& close) {
  args.assign(1, {});
  int depth = 0;
  for (size_t i = open + 1; i < t.size(); ++i) {
    const std::string& s = t[i];
    if (s == "(" || s == "[" || s == "{") ++depth;
    if (s == ")" || s == "]" || s == "}") {
      if (depth == 0) {
        close = i;
        if (args.size() == 1 && args[0].empty()) args.clear();
        return true;
      }
      --depth;
    }
    if (s == "," && depth == 0) {
      args.emplace_back();
      continue;
    }
    args.back().push_back(s);
  }
  return false;
}

// Where a routine takes its list, index and detail index (-1 for none).
struct TListParams {
  int list = -1;
  int index = -1;
  int detail = -1;
  int count = 0;
  bool operator<(const TListParams& o) const {
    return std::tie(list, index, detail, count) < std::tie(o.list, o.index, o.detail, o.count);
  }
};

std::string ParamName(const std::vector<std::string>& param) {
  auto eq = std::find(param.begin(), param.end(), "=");
  for (auto it = eq; it != param.begin();) {
    --it;
    if (std::isalpha(static_cast<unsigned char>((*it)[0])) || (*it)[0] == '_') return *it;
  }
  return std::string();
}

bool HasIntegerType(const std::vector<std::string>& param) {
  return std::any_of(param.begin(), param.end(), IsIntegerType);
}

void CollectSignatures(const TSourceFile& file, std::map<std::string, std::set<TListParams>>& signatures) {
  static const std::set<std::string> kListNames = {"list", "listId", "listID", "alertList", "stringList"};
  static const std::set<std::string> kIndexNames = {"index", "alertIndex", "entry", "stringIndex"};
  static const std::set<std::string> kDetailNames = {"detail", "detailIndex"};
  const std::vector<std::string>& t = file.tokens;
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (!std::isupper(static_cast<unsigned char>(t[i][0])) || t[i + 1] != "(") continue;
    std::vector<std::vector<std::string>> params;
    size_t close = 0;
    if (!Arguments(t, i + 1, params, close) || close + 1 >= t.size()) continue;
    size_t after = close + 1;
    while (after < t.size() && (t[after] == "const" || t[after] == "override" || t[after] == "noexcept")) ++after;
    if (after >= t.size() || (t[after] != ";" && t[after] != "{")) continue;
    TListParams p;
    p.count = static_cast<int>(params.size());
    for (int k = 0; k < p.count; ++k) {
      if (!HasIntegerType(params[k])) continue;
      const std::string name = ParamName(params[k]);
      if (kListNames.count(name) != 0) {
        p.list = k;
      } else if (kIndexNames.count(name) != 0 && p.list >= 0 && p.index < 0) {
        p.index = k;
      } else if (kDetailNames.count(name) != 0 && p.index >= 0) {
        p.detail = k;
      }
    }
    if (p.list >= 0 && p.index == p.list + 1) signatures[t[i]].insert(p);
  }
}

struct TResolver {
  const TSourceFile& file;
  const std::map<std::string, std::set<long>>& shared;
  // A number, a constant of this file, or a constant with one value in the
  // whole program (the headers' constants); anything else is not read.
  bool Value(std::vector<std::string> arg, long& value) const {
    if (arg.size() >= 6 && arg[0] == "static_cast" && arg[1] == "<" && arg[3] == ">" && arg[4] == "(" &&
        arg.back() == ")") {
      arg = std::vector<std::string>(arg.begin() + 5, arg.end() - 1);
    }
    if (arg.size() != 1) return false;
    const std::string& a = arg[0];
    if (IsNumber(a)) {
      value = std::stol(a);
      return true;
    }
    if (auto it = file.constants.find(a); it != file.constants.end()) {
      value = it->second;
      return true;
    }
    if (auto it = shared.find(a); it != shared.end() && it->second.size() == 1) {
      value = *it->second.begin();
      return true;
    }
    return false;
  }
  // A value, or every value of a choice between values ("user ? 10 : 9",
  // nested choices too); false when any branch cannot be read.
  bool Values(const std::vector<std::string>& arg, std::vector<long>& values) const {
    int depth = 0;
    int open = 0;
    size_t question = std::string::npos;
    size_t colon = std::string::npos;
    for (size_t i = 0; i < arg.size() && colon == std::string::npos; ++i) {
      const std::string& a = arg[i];
      if (a == "(" || a == "[" || a == "{") {
        ++depth;
      } else if (a == ")" || a == "]" || a == "}") {
        --depth;
      } else if (depth == 0 && a == "?") {
        if (question == std::string::npos) question = i;
        ++open;
      } else if (depth == 0 && a == ":" && open > 0 && --open == 0) {
        colon = i;
      }
    }
    if (question == std::string::npos) {
      long value = 0;
      if (!Value(arg, value)) return false;
      values.push_back(value);
      return true;
    }
    if (colon == std::string::npos) return false;
    return Values({arg.begin() + static_cast<long>(question) + 1, arg.begin() + static_cast<long>(colon)}, values) &&
           Values({arg.begin() + static_cast<long>(colon) + 1, arg.end()}, values);
  }
};

std::set<std::pair<long, long>> ShippedEntries() {
  std::set<std::pair<long, long>> keys;
  // Lists from 10000 on are read from the internal file, the others from the
  // localizable one.
  for (const bool internal : {false, true}) {
    const char* name = internal ? "Internal.strings" : "MyLocalizable.strings";
    std::ifstream in(std::string(QVN_RESOURCES_DIR) + "/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::string line;
    while (std::getline(in, line)) {
      if (line.size() < 4 || line[0] != '"') continue;
      const size_t bar = line.find('_');
      const size_t quote = line.find('"', 1);
      if (bar == std::string::npos || quote == std::string::npos || bar > quote) continue;
      const std::string list = line.substr(1, bar - 1);
      const std::string index = line.substr(bar + 1, quote - bar - 1);
      if (!IsNumber(list) || !IsNumber(index)) continue;
      if ((std::stol(list) >= kFirstInternalList) == internal) keys.emplace(std::stol(list), std::stol(index));
    }
  }
  return keys;
}

TEST(ShippedStrings, EveryEntryTheCodeNamesIsShipped) {
  const fs::path source = fs::path(QVN_FIXTURES_DIR) / ".." / ".." / "src";
  ASSERT_TRUE(fs::is_directory(source)) << source;
  std::vector<TSourceFile> files;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    TSourceFile file;
    file.path = fs::relative(entry.path(), source).generic_string();
    file.tokens = Tokenize(text.str());
    CollectConstants(file);
    files.push_back(std::move(file));
  }
  std::map<std::string, std::set<long>> shared;
  std::map<std::string, std::set<TListParams>> signatures;
  for (const TSourceFile& file : files) {
    for (const auto& [name, value] : file.constants) shared[name].insert(value);
    CollectSignatures(file, signatures);
  }
  // The string routines themselves must be among them, or the scan reads nothing.
  for (const char* name : {"ShowAlertMac", "ListAlert", "GetListString", "AppendListMenuItem"})
    EXPECT_EQ(signatures.count(name), 1u) << name;

  const std::set<std::pair<long, long>> shipped = ShippedEntries();
  std::map<std::pair<long, long>, std::string> missing;
  size_t asked = 0;
  for (const TSourceFile& file : files) {
    const TResolver resolve{file, shared};
    const std::vector<std::string>& t = file.tokens;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
      // A menu made of a run of entries ("MakeListMenu(3701, 9301, 9, 11)")
      // needs every entry of the run.
      if (t[i] == "MakeListMenu" && t[i + 1] == "(") {
        std::vector<std::vector<std::string>> args;
        size_t close = 0;
        long list = 0, first = 0, last = 0;
        if (Arguments(t, i + 1, args, close) && args.size() == 4 && resolve.Value(args[1], list) &&
            resolve.Value(args[2], first) && resolve.Value(args[3], last)) {
          for (long index = first; index <= last; ++index, ++asked)
            if (shipped.count({list, index}) == 0) missing.emplace(std::make_pair(list, index), file.path);
        }
        continue;
      }
      auto sig = signatures.find(t[i]);
      if (sig == signatures.end() || t[i + 1] != "(") continue;
      std::vector<std::vector<std::string>> args;
      size_t close = 0;
      if (!Arguments(t, i + 1, args, close)) continue;
      for (const TListParams& p : sig->second) {
        if (static_cast<int>(args.size()) <= p.index || static_cast<int>(args.size()) > p.count) continue;
        std::vector<long> lists;
        std::vector<long> indexes;
        if (!resolve.Values(args[p.list], lists) || !resolve.Values(args[p.index], indexes)) continue;
        std::vector<long> details;
        if (p.detail >= 0 && p.detail < static_cast<int>(args.size()) && resolve.Values(args[p.detail], details))
          indexes.insert(indexes.end(), details.begin(), details.end());
        std::vector<std::pair<long, long>> wanted;
        for (const long list : lists)
          for (const long index : indexes)
            if (list > 0 && index > 0) wanted.emplace_back(list, index);
        for (const auto& key : wanted) {
          ++asked;
          if (shipped.count(key) == 0) missing.emplace(key, file.path);
        }
        break;
      }
    }
  }
  EXPECT_GT(asked, 400u) << "the scan found too few look-ups to be reading the code";
  for (const auto& [key, path] : missing) ADD_FAILURE() << key.first << "_" << key.second << " asked for in " << path;
}

}  // namespace
