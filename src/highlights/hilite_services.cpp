#include "highlights/hilite_services.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "app/sessions/user_file_merges.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_files.h"
#include "highlights/hilite_merge.h"

namespace {

bool IsCurrentFile(const std::u16string& name) {
  return EqualUStr(HighlightNameWithoutExtension(name), HighlightNameWithoutExtension(AnsiToUStr(GetStrSetting(kSettingCurrentHiliteFile))),
                   true, false);
}

int32_t MapStyle(const std::map<int32_t, int32_t>& changed, int32_t style) {
  const auto it = changed.find(style);
  return it != changed.end() ? it->second : style;
}

// Source styles join the target (equal looks share the target's style), and
// every source record takes its style's number in the target.
void FoldStyles(TColorHilite& source, TColorHilite& target) {
  std::vector<THiliteStyleInfo> from, into;
  for (int32_t n = 1; n <= source.fNumStyles; ++n)
    from.push_back({source.fTheStyles->GetStyle(n)->absStyleNum, source.fTheStyles->GetStyle(n)->lastModTime});
  for (int32_t n = 1; n <= target.fNumStyles; ++n)
    into.push_back({target.fTheStyles->GetStyle(n)->absStyleNum, target.fTheStyles->GetStyle(n)->lastModTime});
  auto styleOf = [](const TColorHilite& hl, int32_t abs) -> const THiliteStyle* {
    for (int32_t n = 1; n <= hl.fNumStyles; ++n)
      if (hl.fTheStyles->GetStyle(n)->absStyleNum == abs) return hl.fTheStyles->GetStyle(n);
    return nullptr;
  };
  const std::map<int32_t, int32_t> changed = MergeHighlightStyles(
      from, into, [&](int32_t s, int32_t t) { return styleOf(source, s)->HasSameLook(styleOf(target, t)); });
  for (int32_t n = 1; n <= source.fNumStyles; ++n) {
    const THiliteStyle* style = source.fTheStyles->GetStyle(n);
    const int32_t abs = MapStyle(changed, style->absStyleNum);
    if (styleOf(target, abs) != nullptr) continue;
    auto* copy = static_cast<THiliteStyle*>(style->Clone());
    copy->absStyleNum = abs;
    target.fTheStyles->Add(copy);
    target.fNumStyles = target.fTheStyles->Count();
    target.fMaxAbsoluteStyleNum = std::max(target.fMaxAbsoluteStyleNum, abs);
  }
  for (const auto& corpus : source.fCorpusInfo)
    for (int32_t r = 1; r <= corpus->fVerseHiliteInfo.GetHiliteCount(); ++r)
      corpus->fVerseHiliteInfo.SetAbsStyleNum(r, MapStyle(changed, corpus->fVerseHiliteInfo.GetAbsStyleNum(r)));
  for (const auto& tool : source.fToolInfo)
    for (int32_t r = 1; r <= tool->fToolHiliteInfo.GetHiliteCount(); ++r)
      tool->fToolHiliteInfo.SetAbsStyleNum(r, MapStyle(changed, tool->fToolHiliteInfo.GetAbsStyleNum(r)));
}

// Every verse and paragraph of the source is added to the target's.
bool FoldHighlightFile(const std::u16string& sourceName, const std::u16string& targetName) {
  // The open file is written whole on every change: let go of it while its file changes.
  const bool targetOpen = gColorHilite != nullptr && IsCurrentFile(targetName);
  if (targetOpen) CloseHighlightFile();
  bool error = false;
  {
    TColorHilite source(sourceName);
    TColorHilite target(targetName);
    if (source.IsDamaged() || target.IsDamaged()) {
      WriteDebugLog("Highlight files not folded: one could not be read whole");
      error = true;
    } else {
      FoldStyles(source, target);
      for (const auto& corpus : source.fCorpusInfo) {
        int32_t index = 0;
        target.FindCorpus(corpus->fHiliteInfo.corpus, true, index);
        THiliteVerseInfoRec* into = target.GetCorpusInfo(index);
        if (into == nullptr) {
          WriteDebugLog("Highlight files not folded: the target holds the most corpora it can");
          error = true;
          break;
        }
        FoldHiliteCorpus(*into, *corpus, TLongIntArray(), TLongIntArray());
      }
      for (const auto& tool : source.fToolInfo) {
        if (error) break;
        int32_t index = 0;
        target.FindToolInfo(tool->fHiliteInfo.toolName, true, index);
        FoldHiliteTool(*target.GetToolInfo(index), *tool, TLongIntArray(), TLongIntArray());
      }
      if (!error) target.WriteFile(error);
    }
  }
  if (targetOpen) OpenHighlightFile(false);
  return !error;
}

}  // namespace

void InstallHighlightServices() {
  gHighlightMergeSteps.mergeAndWrite = &FoldHighlightFile;
  gHighlightMergeSteps.isCurrentFile = &IsCurrentFile;
  gHighlightMergeSteps.makeCurrentFile = [](const std::u16string& name) { SelectHighlightFile(HighlightNameWithoutExtension(name)); };
  gHighlightMergeSteps.deleteFile = [](const std::u16string& name) { return DeleteHighlightFileByName(name); };
}
