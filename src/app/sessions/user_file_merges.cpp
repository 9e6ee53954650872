#include "app/sessions/user_file_merges.h"

#include <algorithm>

#include "app/core/proto_prog.h"
#include "app/sessions/user_text_merge.h"
#include "foundation/text_convert.h"
#include "modules/entry/module_entry.h"
#include "modules/notes/user_notes.h"
#include "framework/application/application.h"
#include "framework/services/alert_routing.h"

THighlightMergeSteps gHighlightMergeSteps;
TNotesMergeSteps gNotesMergeSteps;

namespace {

constexpr int16_t kQuestionList = 151;
constexpr int16_t kMergeHighlightsQuestion = 46;
constexpr int16_t kMergeNotesQuestion = 8;
constexpr int32_t kHighlightsSync = 1;
constexpr int32_t kUserNotesSync = 4;

std::u16string WithHighlightExtension(const std::u16string& name) {
  const std::u16string ext = u".hlt";
  return name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0 ? name
                                                                                                 : name + ext;
}

}  // namespace

std::map<int32_t, int32_t> MergeHighlightStyles(const std::vector<THiliteStyleInfo>& source,
                                                std::vector<THiliteStyleInfo>& target,
                                                const std::function<bool(int32_t, int32_t)>& equal) {
  std::map<int32_t, int32_t> changed;
  int32_t nextId = 1;
  for (const THiliteStyleInfo& t : target) nextId = std::max(nextId, t.fId + 1);
  const size_t originalCount = target.size();
  for (const THiliteStyleInfo& s : source) {
    bool matched = false;
    for (size_t i = 0; i < originalCount && !matched; ++i) {
      THiliteStyleInfo& t = target[i];
      if (!equal(s.fId, t.fId)) continue;
      matched = true;
      t.fModified = std::max(t.fModified, s.fModified);
      if (t.fId != s.fId) changed[s.fId] = t.fId;
    }
    if (matched) continue;
    THiliteStyleInfo added = s;
    // A source id already taken in the target gets a free one.
    const bool taken = std::any_of(target.begin(), target.end(), [&](const THiliteStyleInfo& t) { return t.fId == s.fId; });
    if (taken) {
      added.fId = nextId++;
      changed[s.fId] = added.fId;
    } else {
      nextId = std::max(nextId, s.fId + 1);
    }
    target.push_back(added);
  }
  return changed;
}

void RemapHighlightStyles(std::vector<int32_t>& styleIds, const std::map<int32_t, int32_t>& changed) {
  for (int32_t& id : styleIds) {
    auto found = changed.find(id);
    if (found != changed.end()) id = found->second;
  }
}

bool MergeHighlightFilesOK(const std::u16string& sourceName, const std::u16string& targetName) {
  if (AskQuestionW(kQuestionList, kMergeHighlightsQuestion, 0, sourceName, targetName) != 1) return false;
  const std::u16string source = WithHighlightExtension(sourceName);
  const std::u16string target = WithHighlightExtension(targetName);
  const THighlightMergeSteps& steps = gHighlightMergeSteps;
  if (!steps.mergeAndWrite || !steps.mergeAndWrite(source, target)) return false;
  if (steps.isCurrentFile && steps.isCurrentFile(source) && steps.makeCurrentFile) steps.makeCurrentFile(target);
  if (steps.deleteFile) steps.deleteFile(source);
  if (TApplication* app = TheApplication()) app->MarkSyncNeeded(kHighlightsSync);
  return true;
}

bool MergeNotesFilesOK(const std::u16string& source, const std::u16string& target) {
  const TNotesMergeSteps& steps = gNotesMergeSteps;
  if (!steps.archiveTarget || !steps.countGroups || !steps.mergeGroup || !steps.retireSource) return false;
  if (!steps.archiveTarget(target)) return false;
  const int32_t groups = steps.countGroups(source);
  bool ok = groups >= 0;
  for (int32_t group = 1; group <= groups && ok; ++group) ok = steps.mergeGroup(source, target, group);
  // A merge that stopped part-way keeps the source: the notes not yet merged
  // live only there.
  if (ok) ok = steps.retireSource(source);
  if (TApplication* app = TheApplication()) app->MarkSyncNeeded(kUserNotesSync);
  return ok;
}

void TProtoProg::MergeHighlightFiles(const std::u16string& source, const std::u16string& target) {
  MergeHighlightFilesOK(source, target);
}

void TProtoProg::MergeUserTools(const std::u16string& source, const std::u16string& target) {
  if (AskQuestionW(kQuestionList, kMergeNotesQuestion, 0, source, target) != 1) return;
  // Windows showing either notes close first (after a question of their own).
  constexpr int16_t kCloseNotesWindowsQuestion = 15;
  TProtoUserNotes* sourceNotes = GetUserNotesModule(UStrToMacRoman(source), 0);
  TProtoUserNotes* targetNotes = sourceNotes != nullptr ? GetUserNotesModule(UStrToMacRoman(target), 0) : nullptr;
  if (targetNotes != nullptr &&
      !CloseDocumentsUsingModules({sourceNotes, targetNotes}, kCloseNotesWindowsQuestion, source, target))
    return;
  MergeNotesFilesOK(source, target);
}
