#include "modules/tools/tool_answers.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/records/document_output.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"

namespace fs = std::filesystem;

namespace {

TAnswersFolderProc gAnswersFolderProc = nullptr;

bool ReadJsonFile(const std::string& path, nlohmann::json& value) {
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  value = nlohmann::json::parse(text, nullptr, false);
  return !value.is_discarded() && value.is_object();
}

bool IsInside(const fs::path& folder, const fs::path& path) {
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  const fs::path full = fs::weakly_canonical(path, ec);
  if (ec) return false;
  auto b = base.begin();
  auto f = full.begin();
  for (; b != base.end(); ++b, ++f) {
    if (f == full.end() || *b != *f) return false;
  }
  return f != full.end();
}

}  // namespace

void SetAnswersFolderProc(TAnswersFolderProc proc) { gAnswersFolderProc = proc; }

std::string SafeAnswersComponent(const std::string& name) {
  std::string clean;
  for (char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || c == '/' || c == '\\' || c == ':') {
      clean.push_back('_');
    } else {
      clean.push_back(c);
    }
  }
  size_t first = clean.find_first_not_of(". ");
  if (first == std::string::npos) return std::string();
  return clean.substr(first);
}

std::string AnswersFilePath(const std::string& folder, const std::string& toolName, const std::string& name) {
  if (folder.empty()) return std::string();
  const std::string tool = SafeAnswersComponent(toolName);
  const std::string file = SafeAnswersComponent(name);
  if (tool.empty() || file.empty()) return std::string();
  const fs::path path = fs::path(folder) / tool / (file + ".answers");
  if (!IsInside(folder, path)) return std::string();
  return path.string();
}

TToolBlanks::TToolBlanks(const std::string& toolName, const std::string& name, const std::string& toolFolder)
    : fAnswers(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
  const std::string folder = gAnswersFolderProc != nullptr ? gAnswersFolderProc() : std::string();
  fPath = AnswersFilePath(folder, toolName, name);
  if (fPath.empty() && !folder.empty()) {
    WriteDebugLog("TToolBlanks refused the answers name of " + toolName);
  }
  if (ReadJsonFile(fPath, *fAnswers)) return;
  *fAnswers = nlohmann::json::object();
  if (!toolFolder.empty()) {
    const std::string delivered = (fs::path(toolFolder) / "Resources" / "default.answers").string();
    if (ReadJsonFile(delivered, *fAnswers)) {
      WriteDebugLog("loaded answers from " + delivered);
    } else {
      *fAnswers = nlohmann::json::object();
    }
  }
  Save();
}

TToolBlanks::~TToolBlanks() = default;

bool TToolBlanks::GetAnswer(int32_t group, int32_t blank, std::string& text) const {
  text.clear();
  auto g = fAnswers->find(std::to_string(group));
  if (g == fAnswers->end() || !g->is_object()) return false;
  auto b = g->find(std::to_string(blank));
  if (b == g->end() || !b->is_string()) return false;
  text = b->get<std::string>();
  return true;
}

void TToolBlanks::SetAnswer(int32_t group, int32_t blank, bool save, const std::string& text) {
  const std::string k1 = std::to_string(group);
  const std::string k2 = std::to_string(blank);
  auto g = fAnswers->find(k1);
  if (g != fAnswers->end() && g->is_object()) {
    if (!g->contains(k2)) {
      (*g)[k2] = text;
    } else if (!text.empty()) {
      (*g)[k2] = text;
    } else {
      g->erase(k2);
    }
  } else {
    (*fAnswers)[k1] = nlohmann::json::object({{k2, text}});
  }
  if (save) Save();
}

void TToolBlanks::RemoveAnswer(int32_t group, int32_t blank, bool save) {
  auto g = fAnswers->find(std::to_string(group));
  if (g == fAnswers->end() || !g->is_object()) return;
  g->erase(std::to_string(blank));
  if (g->empty()) fAnswers->erase(g);
  if (save) Save();
}

namespace {

// A decimal number that fits 32 bits, nothing else.
bool DecimalKey(const std::string& key, int32_t& value) {
  if (key.empty() || key.size() > 11) return false;
  size_t i = key[0] == '-' ? 1 : 0;
  if (i == key.size()) return false;
  int64_t v = 0;
  for (; i < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return false;
    v = v * 10 + (key[i] - '0');
  }
  if (key[0] == '-') v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

}  // namespace

std::vector<int32_t> TToolBlanks::GetGroups() const {
  std::vector<int32_t> groups;
  for (auto it = fAnswers->begin(); it != fAnswers->end(); ++it) {
    int32_t n = 0;
    if (DecimalKey(it.key(), n) && it->is_object() && !it->empty()) groups.push_back(n);
  }
  std::sort(groups.begin(), groups.end());
  return groups;
}

std::vector<std::optional<std::string>> TToolBlanks::GetGroupAnswers(int32_t group) const {
  std::vector<std::pair<int32_t, std::optional<std::string>>> members;
  auto g = fAnswers->find(std::to_string(group));
  if (g != fAnswers->end() && g->is_object()) {
    for (auto it = g->begin(); it != g->end(); ++it) {
      int32_t n = 0;
      if (!DecimalKey(it.key(), n)) continue;
      members.emplace_back(n, it->is_string() ? std::optional<std::string>(it->get<std::string>()) : std::nullopt);
    }
  }
  std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::optional<std::string>> answers;
  for (auto& m : members) answers.push_back(std::move(m.second));
  return answers;
}

void TToolBlanks::Save() {
  if (fPath.empty()) return;
  std::error_code ec;
  const bool exists = fs::exists(fPath, ec);
  if (fAnswers->empty() && !exists) return;
  fs::create_directories(fs::path(fPath).parent_path(), ec);
  // An answer that is not valid UTF-8 is written with replacement characters
  // rather than lose the whole file.
  const std::string text = fAnswers->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  TFile file;
  InitTFile(&file, UStrFromNativePath(fPath));
  bool error = false;
  SaveThroughTemporaryFile(
      &file,
      [&text](TFile* out, bool& err) {
        if (!out->PosWriteFromBuffOK(text.data(), 0, static_cast<int64_t>(text.size()), false)) err = true;
      },
      error);
  if (error) WriteDebugLog("TToolBlanks could not save " + fPath);
}
