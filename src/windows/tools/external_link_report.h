#pragma once
// The developer's report of a tool's links into other modules that lead
// nowhere. It runs on a worker under a thread manager with its own copy of
// the tool; the modules the links name are opened on that worker as well
// (kept in the manager's own list, freed with it), never taken from the
// main thread's lists. The report is a text file in the program's data
// folder, lines ending in CR.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/jobs/thread_jobs.h"

class TDocument;
class THelpsVersion;
class TProtoModule;
class TVersion;

// The progress window's title (list 400).
inline constexpr int16_t kLinkReportTitleIndex = 174;
inline constexpr int32_t kLinkReportPollMs = 100;
// Hyperlink types of links into other modules.
inline constexpr int32_t kExternalLinkType = 999;

// What the kinds of a link's module mean to the report.
inline constexpr int32_t kLinkModuleText = 1;
inline constexpr int32_t kLinkModuleTool = 2;
inline constexpr int32_t kLinkModuleUserTool = 4;

// The module a link names (module name, field word, target text): its kind
// and the module; false when there is none. Called on the worker.
using TLinkModuleGetter = std::function<bool(const std::string& name, const std::string& field,
                                             const std::string& target, int32_t& kind, TProtoModule*& module)>;
// The program's getter: the installed lists and the module information list,
// the module opened through the thread-aware module entry.
bool OpenLinkModule(const std::string& name, const std::string& field, const std::string& target, int32_t& kind,
                    TProtoModule*& module);

// The file's name: the tool's name and " External Link Report". False for a
// tool name that could leave the folder or is no plain file name: empty,
// "." or "..", path separators, control characters.
bool LinkReportFileNameOK(const std::string& toolName);
std::string LinkReportFileName(const std::string& toolName);

// The checks of one link; true when the link leads somewhere. A target with
// "<" or "[" (an operator or bracket command) whose search fails counts as
// good unless allErrors.
bool CheckWordLink(TVersion& text, const std::string& target, bool allErrors);
bool CheckVerseLink(TVersion& text, const std::string& target);
bool CheckToolLink(THelpsVersion& tool, int32_t field, const std::string& target, bool allErrors);

// Walks the tool's display entries and writes the report text. cancel (may
// be nil) is read before each entry: a cancelled walk skips the remaining
// entries but still ends with the summary. progress (may be empty) gets
// entry / count. Answers the number of bad links.
int32_t WriteExternalLinkReport(THelpsVersion& tool, bool allErrors, const TLinkModuleGetter& getter,
                                const std::atomic<bool>* cancel, const std::function<void(float)>& progress,
                                std::string& report);

// Writes the report through a temporary file beside it; false on failure
// (the old file, when there is one, stays).
bool SaveLinkReport(const std::string& folder, const std::string& toolName, const std::string& report);

// The job record of the worker.
class TOutputDebugLinksThreadData : public TThreadData {
 public:
  std::string ClassName() const override { return "TOutputDebugLinksThreadData"; }

  // The window's tool: only its name and kind are read, on the main thread.
  THelpsVersion* fModule = nullptr;
  bool fAllErrors = false;
  // Filled on the main thread before the worker starts.
  std::string fToolName;
  bool fUserTool = false;
  std::string fFolder;
  // Tests replace the module getter; empty uses OpenLinkModule.
  TLinkModuleGetter fGetter;
  // What the worker did: the count of bad links, -1 when no report was written.
  std::atomic<int32_t> fBadLinks{-1};
};

// The thread body: opens the tool again on the worker, writes the report,
// ends the job.
void OutputDebugLinksThread(TThreadData* data);

// Holds a running report for its window: freeing it stops the worker and
// joins it; a report that ended frees its manager by itself.
class TLinkReportRun : public TObj {
 public:
  ~TLinkReportRun() override;
  std::string ClassName() const override { return "TLinkReportRun"; }
  bool IsRunning() const { return fManager != nullptr; }
  TProtoThreadManager* Manager() const { return fManager; }

  TProtoThreadManager* fManager = nullptr;
};

// Starts the report of the tool on a named worker with its progress window
// (owner's sheet), polled every 100 ms. Nil when the tool's name cannot name
// a file (the error sound plays).
std::unique_ptr<TLinkReportRun> StartExternalLinkReport(THelpsVersion* tool, bool allErrors, TDocument* owner,
                                                        TLinkModuleGetter getter = {});
