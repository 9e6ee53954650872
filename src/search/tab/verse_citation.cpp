#include "search/tab/verse_citation.h"

#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "modules/text/display_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "text/user/text_chars.h"
#include "windows/search/verse_ref_text.h"

TCitationSettings CurrentCitationSettings() {
  TCitationSettings s;
  s.splitDiscontiguous = GetBoolSetting(kSettingCitSplitDiscontiguous);
  s.includeTextAbbrev = GetBoolSetting(kSettingCitIncludeTextAbbrev);
  s.suppressPoetry = GetBoolSetting(kSettingCitSuppressPoetry);
  s.open = GetStrSetting(kSettingCitMkCitationRef1);
  s.close = GetStrSetting(kSettingCitMkCitationRef2);
  s.linkToVerse = GetBoolSetting(kSettingCitIncludeLocationUrl);
  return s;
}

std::vector<std::pair<int32_t, int32_t>> CitationRuns(const TProtoRefList& list, int32_t first, int32_t last,
                                                      bool split) {
  std::vector<std::pair<int32_t, int32_t>> runs;
  if (first < 1 || last < first) return runs;
  if (!split) return {{first, last}};
  int32_t start = first;
  for (int32_t n = first + 1; n <= last; ++n) {
    if (list.RefAt(n) != list.RefAt(n - 1) + 1) {
      runs.push_back({start, n - 1});
      start = n;
    }
  }
  runs.push_back({start, last});
  return runs;
}

bool BuildCitedVerseRuns(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                         const TCitationSettings& settings, bool fullBookNames, std::vector<TCitedRun>& runs) {
  runs.clear();
  if (text.fDisplayList == nullptr) return false;
  for (const auto& [from, to] : CitationRuns(list, first, last, settings.splitDiscontiguous)) {
    TCitedRun run;
    run.firstRef = list.RefAt(from);
    for (int32_t n = from; n <= to; ++n) {
      TCharArray chars;
      const int64_t index = list.RefAt(n) + 32767;
      bool err = text.fTextList != nullptr && (index < 1 || index > text.fTextList->fVerseCount);
      int32_t length = 0;
      if (!err) text.fDisplayList->ReadEntryText(list.RefAt(n), chars, err, length);
      // A verse that cannot be read ends the copy with nothing copied.
      if (err) {
        runs.clear();
        return false;
      }
      std::string verse = chars.GetStr(0, std::min(length, chars.GetSize()));
      if (settings.suppressPoetry)
        for (char& c : verse)
          if (c == '\t' || c == '\r' || c == '\n') c = ' ';
      if (!run.verses.empty()) run.verses += ' ';
      run.verses += verse;
    }
    TTextChars reference(false, false);
    BuildVerseRefText(from, to, list, text, false, false, fullBookNames, reference);
    run.reference = reference.GetText();
    if (settings.includeTextAbbrev) run.abbreviation = text.GetModuleName();
    runs.push_back(std::move(run));
  }
  return true;
}

bool BuildCitedVersesText(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                          const TCitationSettings& settings, std::string& out) {
  out.clear();
  std::vector<TCitedRun> runs;
  if (!BuildCitedVerseRuns(text, list, first, last, settings, false, runs)) return false;
  for (const TCitedRun& run : runs) {
    if (!out.empty()) out += "\r\r";
    const std::string cite = run.abbreviation.empty() ? run.reference : run.abbreviation + " " + run.reference;
    out += run.verses + "\r" + settings.open + cite + settings.close;
  }
  return true;
}
