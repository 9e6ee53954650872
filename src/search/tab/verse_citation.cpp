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

bool BuildCitedVersesText(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                          const TCitationSettings& settings, std::string& out) {
  out.clear();
  if (text.fDisplayList == nullptr) return false;
  std::string result;
  for (const auto& [from, to] : CitationRuns(list, first, last, settings.splitDiscontiguous)) {
    std::string verses;
    for (int32_t n = from; n <= to; ++n) {
      TCharArray chars;
      const int64_t index = list.RefAt(n) + 32767;
      bool err = text.fTextList != nullptr && (index < 1 || index > text.fTextList->fVerseCount);
      int32_t length = 0;
      if (!err) text.fDisplayList->ReadEntryText(list.RefAt(n), chars, err, length);
      // A verse that cannot be read ends the copy with nothing copied.
      if (err) return false;
      std::string verse = chars.GetStr(0, std::min(length, chars.GetSize()));
      if (settings.suppressPoetry)
        for (char& c : verse)
          if (c == '\t' || c == '\r' || c == '\n') c = ' ';
      if (!verses.empty()) verses += ' ';
      verses += verse;
    }
    TTextChars reference(false, false);
    BuildVerseRefText(from, to, list, text, false, false, false, reference);
    std::string cite = reference.GetText();
    if (settings.includeTextAbbrev) cite = text.GetModuleName() + " " + cite;
    if (!result.empty()) result += "\r\r";
    result += verses + "\r" + settings.open + cite + settings.close;
  }
  out = result;
  return true;
}
