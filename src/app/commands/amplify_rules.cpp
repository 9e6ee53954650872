#include "app/commands/amplify_rules.h"

#include <algorithm>

#include "framework/documents/document.h"
#include "framework/services/alert_routing.h"
#include "platform/text/text_services.h"

namespace {

constexpr int16_t kTimelineKind = 18;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

bool SearchWindowTakes(const TSearchCandidate& c, const TSearchRequest& r) {
  if (!c.recycling || c.module != r.module) return false;
  if (r.limitToCaller && c.window != r.callerWindow) return false;
  if (r.searchField >= 1 && r.searchField <= 7) return c.usesModuleLanguage && c.searchField == r.searchField;
  if (r.searchField >= 8) return c.searchType == 1;
  if (!c.usesModuleLanguage) return false;
  return !r.sourceIsEmptyVerseSearch || c.rangeChoice == 1;
}

bool RetriesAsVerseSearch(const std::u16string& text) {
  size_t i = 0;
  if (!text.empty() && (text[0] == u'(' || text[0] == u')')) i = 1;
  return i >= text.size() || (text[i] != u'"' && text[i] != u'+');
}

std::u16string VerseSearchRetryText(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u' ' && i + 1 < text.size() && text[i + 1] == u'*') {
      out += i > 0 && IsDigit(text[i - 1]) ? u":" : u". ";
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

int32_t ProximityDistance(int32_t words) {
  if (words < 3) return 0;
  if (words <= 5) return 1;
  if (words <= 8) return 2;
  return 3;
}

bool CutBeforeSearchCommand(std::u16string& text, const std::u16string& commandName) {
  if (commandName.empty()) return false;
  const size_t at = text.find(commandName);
  if (at == std::u16string::npos) return false;
  text.resize(at > 0 ? at - 1 : 0);
  return true;
}

EToolAmplify AmplifyByToolIndex(const std::vector<TAmplifyToolEntry>& tools, const std::string& name,
                                EToolAmplify (*ask)(const TAmplifyToolEntry& tool, void* data), void* data,
                                std::string& lastName, bool& started) {
  const auto greek = [](const TAmplifyToolEntry& t) { return !t.folderOrDivider && t.language == 2; };
  auto start = std::find_if(tools.begin(), tools.end(), [&](const TAmplifyToolEntry& t) { return t.name == name; });
  if (name.empty() || start == tools.end() || !greek(*start)) start = std::find_if(tools.begin(), tools.end(), greek);
  started = start != tools.end();
  if (!started) return kToolAmplifyNone;
  const size_t first = static_cast<size_t>(start - tools.begin());
  const size_t end = std::min(tools.size(), first + 21);
  for (size_t i = first; i < end; ++i) {
    if (tools[i].folderOrDivider) continue;
    lastName = tools[i].name;
    const EToolAmplify result = ask(tools[i], data);
    if (result != kToolAmplifyNone) return result;
  }
  return kToolAmplifyNone;
}

TAmplifyByIndexHooks gAmplifyByIndexHooks;

void AmplifyToModuleByIndex(TDocument* document, const std::string& toolName) {
  std::vector<TAmplifyToolEntry> tools;
  if (gAmplifyByIndexHooks.toolList != nullptr) gAmplifyByIndexHooks.toolList(tools);
  struct Ask {
    TDocument* document;
  } ask{document};
  const auto run = [](const TAmplifyToolEntry& tool, void* data) {
    const auto* a = static_cast<Ask*>(data);
    return gAmplifyByIndexHooks.amplifyWithTool != nullptr ? gAmplifyByIndexHooks.amplifyWithTool(a->document, tool.name)
                                                           : kToolAmplifyNone;
  };
  std::string lastName;
  bool started = false;
  const EToolAmplify result = AmplifyByToolIndex(tools, toolName, run, &ask, lastName, started);
  if (!started) {
    ErrorBeep();
    return;
  }
  if (result == kToolAmplifyNone && (document == nullptr || document->GetDocKind() != kTimelineKind)) {
    ShowAlertMac(7012, 30, lastName);
  }
}

TTextAmplifyHooks gTextAmplifyHooks;

ETextAmplifyRoutine TextAmplifyRoutineFor(int16_t docKind) {
  switch (docKind) {
    case 3:
    case 13:
    case 19: return kAmplifyEntryToText;
    case 10:
    case 18: return kAmplifyPlaceToText;
    default: return kAmplifySelectionToText;
  }
}

ENamedSearchRoutine NamedSearchRoutineFor(int16_t docKind) {
  switch (docKind) {
    case 3:
    case 13:
    case 16:
    case 19: return kNamedSearchFromEntry;
    case 10:
    case 18: return kNamedSearchFromPlace;
    case 22: return kNamedSearchFromWebPage;
    default: return kNamedSearchFromSelection;
  }
}

void AmplifyLanguageTexts(TDocument* document, int16_t language, bool shift, bool alt) {
  std::vector<TAmplifyToolEntry> texts;
  if (gTextAmplifyHooks.textList != nullptr) gTextAmplifyHooks.textList(texts);
  const ETextAmplifyRoutine routine = TextAmplifyRoutineFor(document != nullptr ? document->GetDocKind() : 0);
  bool handled = false;
  bool success = false;
  for (const TAmplifyToolEntry& text : texts) {
    if (text.folderOrDivider || text.language != language || gTextAmplifyHooks.amplifyToText == nullptr) continue;
    bool succeeded = false;
    gTextAmplifyHooks.amplifyToText(routine, document, text.name, shift, alt, handled, succeeded);
    success = success || succeeded;
    if (handled) return;
  }
  if (!success) ShowAlertMac(7000, 116, "");
}

void NamedSearch(TDocument* document, const std::u16string& entry, bool shift, bool alt) {
  if (gTextAmplifyHooks.namedSearch == nullptr) return;
  gTextAmplifyHooks.namedSearch(NamedSearchRoutineFor(document != nullptr ? document->GetDocKind() : 0), document,
                                entry, shift, alt);
}
