// The external link report: the checks of one link, the walk over a tool's
// entries, the file and the worker that writes it.

#include "windows/tools/external_link_report.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "documents/dialog_kinds/progress_dialogs.h"
#include "foundation/char_array.h"
#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/string_access.h"
#include "framework/services/help_records.h"
#include "modules/entry/module_entry.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/tool_fields.h"
#include "modules/utilities/module_choice.h"
#include "modules/utilities/tool_entry.h"
#include "platform/text/text_services.h"
#include "text/user/error_record.h"

namespace fs = std::filesystem;

namespace {

std::string TrimTargetBlanks(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
  while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
  return text.substr(first, last - first);
}

// An operator or a bracket command: its search may fail for reasons of its own.
bool Tolerated(const std::string& target, bool allErrors) {
  return !allErrors && target.find_first_of("<[") != std::string::npos;
}

// The first count bytes, not cutting a UTF-8 sequence.
std::string Head(const std::string& text, size_t count) {
  if (text.size() <= count) return text;
  size_t end = count;
  while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// The field named by the link's field word (case and diacritics ignored);
// field 1 for an empty word; 0 when none.
int32_t FieldOfWord(THelpsVersion& tool, const std::string& word) {
  if (word.empty()) return 1;
  for (int32_t n = 1; n <= tool.GetNumFields(); ++n) {
    const THelpWdListInfo* info = tool.fFields ? tool.fFields->GetInfo(n) : nullptr;
    if (info != nullptr && EqualStr(info->wdGroupName, word, true, true)) return n;
  }
  return 0;
}

// The error of one link; empty when it leads somewhere.
std::string CheckLink(int32_t kind, TProtoModule* module, const std::string& field, const std::string& target,
                      bool allErrors) {
  if (module == nullptr) return "Module Not Found";
  if (kind == kLinkModuleText) {
    auto* text = dynamic_cast<TVersion*>(module);
    if (text == nullptr) return "Module Not Found";
    if (EqualStr(field, "W", true, true)) return CheckWordLink(*text, target, allErrors) ? "" : "Word search failed";
    if (EqualStr(field, "V", true, true)) return CheckVerseLink(*text, target) ? "" : "Verse search failed";
    return "Field Not Found";
  }
  if (kind == kLinkModuleTool || kind == kLinkModuleUserTool) {
    auto* tool = dynamic_cast<THelpsVersion*>(module);
    if (tool == nullptr) return "Module Not Found";
    const int32_t n = FieldOfWord(*tool, field);
    if (n == 0) return "Field Not Found";
    return CheckToolLink(*tool, n, target, allErrors) ? "" : "Tools search failed";
  }
  // Links to other kinds of modules are not tested.
  return "";
}

}  // namespace

bool OpenLinkModule(const std::string& name, const std::string& field, const std::string& target, int32_t& kind,
                    TProtoModule*& module) {
  kind = 0;
  module = nullptr;
  TProtoUserNotes* notes = nullptr;
  int16_t found = 0;
  if (!OpenModuleByCode(name, field, target, notes, module, found)) return false;
  kind = found;
  // Notes are kept by the worker's list as well; the report does not test them.
  return module != nullptr || notes != nullptr;
}

bool LinkReportFileNameOK(const std::string& toolName) {
  if (toolName.empty() || toolName == "." || toolName == "..") return false;
  if (toolName.find("..") != std::string::npos) return false;
  for (char c : toolName) {
    const auto b = static_cast<uint8_t>(c);
    if (c == '/' || c == '\\' || c == ':' || b < 0x20 || b == 0x7F) return false;
  }
  return true;
}

std::string LinkReportFileName(const std::string& toolName) { return toolName + " External Link Report"; }

bool CheckWordLink(TVersion& text, const std::string& target, bool allErrors) {
  std::string word = TrimTargetBlanks(target);
  TWordList* list = nullptr;
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') {
    word = word.substr(1, word.size() - 2);
    list = text.fTextWords.get();
  } else {
    list = text.fLexicalForms ? text.fLexicalForms.get() : text.fTextWords.get();
  }
  bool exact = false;
  if (!word.empty() && word.front() == '=') {
    word.erase(0, 1);
    exact = !text.IsUnicode();
  }
  bool found = false;
  if (list != nullptr && !word.empty()) {
    bool err = false;
    list->EnsureLoaded(err);
    if (!err) {
      TWdGroup group;
      int32_t index = 0;
      list->SearchPattern(!exact, false, word, &group, index, found, err);
      if (err) found = false;
    }
  }
  return found || Tolerated(target, allErrors);
}

bool CheckVerseLink(TVersion& text, const std::string& target) {
  std::string references = target;
  TVsGroupArray ranges;
  TError error(nullptr, 0, false);
  bool err = false;
  text.ParseReferences(references, ranges, err, false, false, error);
  return !err && ranges.GetRangeCount() > 0;
}

bool CheckToolLink(THelpsVersion& tool, int32_t field, const std::string& target, bool allErrors) {
  int32_t first = 0, last = 0;
  const bool found = FindToolEntry(TrimTargetBlanks(target), field, &tool, last, first);
  return found || Tolerated(target, allErrors);
}

int32_t WriteExternalLinkReport(THelpsVersion& tool, bool allErrors, const TLinkModuleGetter& getter,
                                const std::atomic<bool>* cancel, const std::function<void(float)>& progress,
                                std::string& report) {
  report.clear();
  int32_t bad = 0;
  THelpsDisplayList* list = tool.fDisplayList.get();
  const int32_t count = list != nullptr ? list->GetEntryCount() : 0;
  std::string lastName;
  bool haveLast = false;
  int32_t lastKind = 0;
  TProtoModule* lastModule = nullptr;
  bool err = false;
  for (int32_t b = 1; b <= count && !err; ++b) {
    if (progress) progress(static_cast<float>(b) / static_cast<float>(count));
    if (cancel != nullptr && cancel->load()) continue;
    const int64_t ref = int64_t{b} - kRelativeEntryBase;
    THyperArray* raw = nullptr;
    list->ReadEntryHypers(raw, ref, err);
    std::unique_ptr<THyperArray> hypers(raw);
    if (err) break;
    if (hypers == nullptr || hypers->GetCount() == 0) continue;
    TCharArray chars;
    int32_t length = 0;
    list->ReadEntryText(ref, chars, err, length);
    if (err) break;
    std::string text;
    text.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i) text.push_back(static_cast<char>(chars.GetByte(i)));
    bool entryFailed = false;
    for (int32_t h = 1; h <= hypers->GetCount(); ++h) {
      const int32_t type = hypers->GetHyperType(h);
      if (type != kExternalLinkType && type != -kExternalLinkType) continue;
      std::string name, field, target, error;
      if (!GetToolLinkTarget(hypers->GetNumRange(h), &tool, name, field, target)) {
        error = "Module Not Found";
      } else {
        if (!haveLast || name != lastName) {
          lastName = name;
          haveLast = true;
          lastKind = 0;
          lastModule = nullptr;
          if (!getter || !getter(name, field, target, lastKind, lastModule)) lastModule = nullptr;
        }
        error = CheckLink(lastKind, lastModule, field, target, allErrors);
      }
      if (error.empty()) continue;
      ++bad;
      if (!entryFailed) {
        std::string shown = text;
        while (!shown.empty() && shown.back() == '\r') shown.pop_back();
        report += "Error in article " + std::to_string(tool.FindArticle(b)) + ", paragraph " + std::to_string(b) +
                  ":\r\"" + Head(shown, 100) + "\"\r";
        entryFailed = true;
      }
      report += error + ": " + name + " - " + field + " - " + target + "\r";
    }
    if (entryFailed) report += "\r\r";
  }
  report += "\rNumber of bad links: " + std::to_string(bad);
  return bad;
}

bool SaveLinkReport(const std::string& folder, const std::string& toolName, const std::string& report) {
  if (!LinkReportFileNameOK(toolName) || folder.empty()) return false;
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path path = fs::path(folder) / LinkReportFileName(toolName);
  fs::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(report.data(), static_cast<std::streamsize>(report.size()));
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

void OutputDebugLinksThread(TThreadData* data) {
  auto* job = dynamic_cast<TOutputDebugLinksThreadData*>(data);
  if (job == nullptr) {
    if (data != nullptr) data->SetProgress(-1);
    return;
  }
  // The worker's own copy, kept in its manager's list and freed with it.
  auto* tool = dynamic_cast<THelpsVersion*>(
      OpenModule(job->fUserTool ? kLoadedUserTools : kLoadedTools, job->fToolName, 0));
  if (tool == nullptr || !tool->fDisplayList) {
    // The window hears of it when the job ends (no count).
    WriteDebugLog("The link report could not open \"" + job->fToolName + "\" again");
    job->SetProgress(-1);
    return;
  }
  std::string report;
  const TLinkModuleGetter getter = job->fGetter ? job->fGetter : TLinkModuleGetter(&OpenLinkModule);
  const int32_t bad = WriteExternalLinkReport(*tool, job->fAllErrors, getter, &job->fStopRequested,
                                              [job](float p) { job->SetProgress(p); }, report);
  if (SaveLinkReport(job->fFolder, job->fToolName, report)) {
    job->fBadLinks.store(bad);
    WriteDebugLog("External link report of " + job->fToolName + " written: " + std::to_string(bad) + " bad links");
  } else
    WriteDebugLog("The link report of \"" + job->fToolName + "\" could not be written");
  job->SetProgress(-1);
}

namespace {

// Tells its holder when it goes (it frees itself once the job ended).
class TLinkReportManager : public TThreadManagerProgressBar {
 public:
  ~TLinkReportManager() override {
    if (fRun != nullptr) fRun->fManager = nullptr;
  }
  std::string ClassName() const override { return "TLinkReportManager"; }
  TLinkReportRun* fRun = nullptr;
};

}  // namespace

TLinkReportRun::~TLinkReportRun() {
  if (auto* manager = dynamic_cast<TLinkReportManager*>(fManager)) {
    manager->fRun = nullptr;
    // Asks the worker to stop and joins it.
    if (manager->fThreadData != nullptr) manager->fThreadData->SetStopRequested(true);
    manager->CloseProgressWindows();
    delete manager;
  }
  fManager = nullptr;
}

std::unique_ptr<TLinkReportRun> StartExternalLinkReport(THelpsVersion* tool, bool allErrors, TDocument* owner,
                                                        TLinkModuleGetter getter) {
  if (tool == nullptr) return nullptr;
  const std::string name = tool->GetModuleName();
  if (!LinkReportFileNameOK(name)) {
    WriteDebugLog("No link report for a tool named \"" + name + "\": the name cannot name a file");
    ErrorBeep();
    return nullptr;
  }
  auto* job = new TOutputDebugLinksThreadData();
  job->fModule = tool;
  job->fAllErrors = allErrors;
  job->fToolName = name;
  job->fUserTool = tool->IsUserModule();
  job->fFolder = GetQuorvandelAppSupportFolderPath();
  job->fGetter = std::move(getter);
  job->fProgressKind = kLinkReportTitleIndex;
  auto run = std::make_unique<TLinkReportRun>();
  auto* manager = new TLinkReportManager();
  manager->fRun = run.get();
  run->fManager = manager;
  StartThreadWithProgress(&OutputDebugLinksThread, kLinkReportPollMs, job, owner, "DoDebugActionOK " + name,
                          manager);
  return run;
}
