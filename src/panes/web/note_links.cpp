#include "panes/web/note_links.h"

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "modules/entry/module_entry.h"
#include "modules/notes/notes_records.h"
#include "modules/text/version.h"
#include "modules/text/proto_version.h"
#include "platform/data/dictionary.h"
#include "modules/text/word_group.h"
#include "text/user/error_record.h"

TNoteLinkHooks gNoteLinkHooks;

namespace {

bool StartsWithLoose(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && EqualStrLoose(text.substr(0, prefix.size()), prefix);
}

bool European() { return GetBoolSetting(kSettingUseEuropeanVerseNotation); }

// A preferred name, or the default module for an empty name or "-".
TProtoVersion* PreferredText(const std::string& name, TProtoVersion* fallback) {
  if (name.empty() || name == "-") return fallback;
  return gNoteLinkHooks.openText != nullptr ? gNoteLinkHooks.openText(name) : GetTextModule(name, 0);
}

}  // namespace

void ClassifyLinkText(std::string& text, bool& bracketed, bool& address) {
  bracketed = false;
  address = false;
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
    bracketed = true;
  } else if (text.find("://") != std::string::npos) {
    address = true;
  } else if (text.size() >= 3 && text[1] == ':' && text[2] == '\\') {
    address = true;
  } else if (text.find(':') != std::string::npos && text.find('@') != std::string::npos) {
    address = true;
  } else if (StartsWithLoose(text, "www.")) {
    text.insert(0, "https://");
    address = true;
  } else if (StartsWithLoose(text, "logosres:")) {
    address = true;
  }
}

bool HasLetter(const std::string& text) {
  for (char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  }
  return false;
}

bool HasChapterVerseSeparator(const std::string& text, bool european) {
  return text.find(':') != std::string::npos || text.find(european ? ',' : '.') != std::string::npos;
}

bool HasChapterVerseSeparator(const std::string& text) { return HasChapterVerseSeparator(text, European()); }

void JoinReferenceTexts(const std::string& later, std::string& earlier, bool european) {
  const char* separator = HasChapterVerseSeparator(later, european) ? ";" : (european ? "." : ",");
  earlier += separator;
  earlier += ' ';
  earlier += later;
}

void JoinReferenceTexts(const std::string& later, std::string& earlier) {
  JoinReferenceTexts(later, earlier, European());
}

bool TextIsReference(TProtoVersion* module, const std::string& text, bool& error) {
  error = false;
  if (module == nullptr || module->fNumBooks <= 0) return false;
  TVsGroupArray ranges;
  TError record(nullptr, 0, false);
  record.fContinue = true;
  std::string prepared = text;
  module->ParseReferences(prepared, ranges, error, false, false, record);
  return ranges.GetRangeCount() > 0;
}

TProtoVersion* FindReferenceModule(const std::string& text, TProtoVersion* moduleA, TProtoVersion* moduleB,
                                   bool& error, const TReferencePreferences& preferences, bool swap) {
  error = false;
  const std::string& firstName = swap ? preferences.second : preferences.first;
  const std::string& secondName = swap ? preferences.first : preferences.second;
  TProtoVersion* tried = nullptr;
  for (TProtoVersion* candidate : {PreferredText(firstName, moduleB), PreferredText(secondName, moduleB)}) {
    tried = candidate;
    if (TextIsReference(candidate, text, error)) return candidate;
    if (error) return nullptr;
  }
  if (moduleA != nullptr && moduleA != tried) {
    if (TextIsReference(moduleA, text, error)) return moduleA;
    if (error) return nullptr;
  }
  if (TextIsReference(moduleB, text, error)) return moduleB;
  return nullptr;
}

TLinkChainResult ReadNoteLinkChain(const std::vector<std::string>& links, int32_t index,
                                   const TShowReferenceProc& tryShow) {
  TLinkChainResult result;
  if (index < 1 || index > static_cast<int32_t>(links.size())) return result;
  const bool european = European();
  std::string accumulated;
  for (int32_t at = index;; --at) {
    std::string text = links[static_cast<size_t>(at - 1)];
    if (text.size() > kMaxLinkTextBytes) text.resize(kMaxLinkTextBytes);
    if (!accumulated.empty()) JoinReferenceTexts(accumulated, text, european);
    accumulated = text;
    result.reference = text;
    result.firstLink = at;
    bool error = false;
    // The link alone shows all its ranges; once joined, the last one.
    result.shown = tryShow(text, at == index, error);
    result.error = error;
    if (at < 2 || result.shown || HasLetter(text) || error) break;
  }
  return result;
}

bool ShowReferenceDetails(TProtoVersion* module, const std::string& text, int32_t& count, bool& error,
                          bool allRanges) {
  count = 0;
  error = false;
  if (module == nullptr || module->fNumBooks <= 0) return false;
  TVsGroupArray ranges;
  TError record(nullptr, 0, false);
  record.fContinue = true;
  std::string prepared = text;
  module->ParseReferences(prepared, ranges, error, false, false, record);
  count = ranges.GetRangeCount();
  if (count == 0 || error || gNoteLinkHooks.fillVerses == nullptr) return false;
  if (allRanges) return gNoteLinkHooks.fillVerses(module, ranges);
  TVsGroupArray last;
  int16_t first = 0, end = 0;
  ranges.GetRange(count, first, end);
  last.AddRange(first, end);
  return gNoteLinkHooks.fillVerses(module, last);
}

TNoteLinkDetails ShowNoteLinkDetails(const std::vector<std::string>& links, int32_t index, TProtoVersion* paneText,
                                     const TReferencePreferences& preferences, bool swap, TDictionary* results) {
  TNoteLinkDetails details;
  TProtoVersion* fallback = gNoteLinkHooks.defaultText != nullptr ? gNoteLinkHooks.defaultText() : nullptr;
  const std::string& firstName = swap ? preferences.second : preferences.first;
  const std::string& secondName = swap ? preferences.first : preferences.second;
  const TLinkChainResult chain = ReadNoteLinkChain(links, index, [&](const std::string& text, bool all, bool& error) {
    SetDictionaryString(results, u"com.brackwyn.iQuorva.IDVerseReference", text);
    TProtoVersion* tried = nullptr;
    TProtoVersion* candidates[] = {PreferredText(firstName, fallback), PreferredText(secondName, fallback), paneText,
                                   fallback};
    for (size_t i = 0; i < 4; ++i) {
      TProtoVersion* module = candidates[i];
      if (module == nullptr || (i == 2 && module == tried)) continue;
      tried = module;
      int32_t count = 0;
      const bool shown = ShowReferenceDetails(module, text, count, error, all);
      // Numbers alone name no book: the parser's complaint only means that
      // the links before this one are needed.
      if (error && !HasLetter(text)) {
        error = false;
        return false;
      }
      if (shown) details.module = module;
      if (shown || error) return shown;
    }
    return false;
  });
  details.reference = chain.reference;
  details.shown = chain.shown;
  details.error = chain.error;
  if (details.module != nullptr) {
    SetDictionaryString(results, u"com.brackwyn.iQuorva.IDModuleName", details.module->GetModuleName());
  }
  return details;
}

int32_t FindLinkAtCharacter(const std::vector<NoteHyperRec>& links, int32_t character) {
  for (size_t i = 0; i < links.size(); ++i) {
    if (links[i].startChar <= character && character < links[i].stopChar) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

bool GetNoteLinkSegment(const std::string& linkChars, const std::vector<int32_t>& segmentStarts, int32_t segment,
                        const TReferencePreferences& preferences, bool swap, TNoteLinkSegment& result) {
  result = TNoteLinkSegment{};
  if (segment < 1 || segment > static_cast<int32_t>(segmentStarts.size())) return false;
  const int32_t size = static_cast<int32_t>(linkChars.size());
  const int32_t start = segmentStarts[static_cast<size_t>(segment - 1)];
  const int32_t end =
      segment < static_cast<int32_t>(segmentStarts.size()) ? segmentStarts[static_cast<size_t>(segment)] : size;
  if (start < 0 || start > size || end < start || end > size) return false;
  result.text = linkChars.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  if (result.text.size() > kMaxLinkTextBytes) result.text.resize(kMaxLinkTextBytes);
  if (result.text.empty()) return true;
  ClassifyLinkText(result.text, result.bracketed, result.address);
  if (result.bracketed || result.address) return true;
  TProtoVersion* fallback = gNoteLinkHooks.defaultText != nullptr ? gNoteLinkHooks.defaultText() : nullptr;
  bool error = false;
  result.module = FindReferenceModule(result.text, nullptr, fallback, error, preferences, swap);
  result.reference = result.module != nullptr && !error;
  return true;
}

