#include "modules/imports/user_tool_merge.h"

#include <initializer_list>
#include <memory>

#include "documents/dialog_kinds/progress_dialogs.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/tool_fields.h"
#include "modules/usertools/user_tool_build.h"
#include "modules/usertools/user_tool_rebuild.h"
#include "modules/usertools/user_version.h"
#include "modules/utilities/import_build.h"

namespace {

void ShowMergeProgress(TProgressDlg* progress, int32_t percent, bool& error) {
  if (!error && progress != nullptr && !progress->ShowProgressOK(percent, 100, true)) error = true;
}

}  // namespace

int64_t UserToolMergeTextBytes(const TUserVersion* target, const TUserVersion* source) {
  int64_t bytes = 0;
  for (const TUserVersion* tool : {target, source}) {
    if (tool == nullptr) continue;
    bytes += tool->fDisplayList ? int64_t{tool->fDisplayList->fTextByteCount} : tool->fFileSize;
  }
  return bytes;
}

void MergeUserToolModules(TUserVersion* target, TUserVersion* source, TFile*& oldContents, bool& error,
                          TProgressDlg* progress) {
  if (error || target == nullptr || source == nullptr || target == source) {
    error = true;
    return;
  }
  std::unique_ptr<TWdListArray> fields;
  TConcordUnits units{};
  FieldInfoRec info;
  UserToolBuildRec build;
  PrepareUserToolBuild(target, fields, units, error, nullptr, 0, info, build);
  const int32_t targetArticles = target->fArticleCount;
  const int32_t sourceArticles = source->fArticleCount;
  if (!error) CollectFieldWords(target, *fields, info, error, targetArticles, 1);
  ShowMergeProgress(progress, 12, error);
  if (!error) CollectFieldWords(source, *fields, info, error, sourceArticles, 1);
  if (!error) MakeImportConcordUnits(fields->Count(), kUserToolPositionsPerArticle, *fields, units);
  ShowMergeProgress(progress, 25, error);
  for (bool counting : {true, false}) {
    if (!error) AddFieldWordsToConcord(target, counting, *fields, error, 0, targetArticles, 1, info, units);
    ShowMergeProgress(progress, counting ? 33 : 62, error);
    if (!error)
      AddFieldWordsToConcord(source, counting, *fields, error, targetArticles, sourceArticles, 1, info, units);
    ShowMergeProgress(progress, counting ? 50 : 75, error);
    if (counting && !error) {
      for (THelpsConcordUnit* unit : units) {
        if (unit == nullptr) continue;
        unit->ComputeStarts();
        unit->ResetCounts();
      }
    }
  }
  if (!error) CopyDisplayEntries(target, build, *fields, error, targetArticles, 1);
  ShowMergeProgress(progress, 83, error);
  if (!error) CopyDisplayEntries(source, build, *fields, error, sourceArticles, 1);
  ShowMergeProgress(progress, 100, error);
  if (!error) WriteUserToolFile(target, *fields, build, error, oldContents, info, units);
  FreeUserToolBuild(info, build, units, fields);
}
