#include "panes/tagparse/program_links_dispatch.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "app/commands/selection_search.h"
#include "app/menus/search_entry_insertion.h"
#include "app/menus/tutorials_menu.h"
#include "app/messages/document_messages.h"
#include "app/sessions/session_reopen.h"
#include "foundation/crash_log.h"
#include "foundation/debug_log.h"
#include "foundation/lookup_tables.h"
#include "foundation/obj.h"
#include "foundation/record.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/string_edit.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/modules/module_icons.h"
#include "framework/services/alert_routing.h"
#include "framework/services/module_titles.h"
#include "framework/services/tutorial_entries.h"
#include "modules/utilities/module_codes.h"
#include "framework/target/proto_pane_application.h"
#include "framework/target/search_all.h"
#include "platform/data/dictionary.h"
#include "platform/data/registry.h"
#include "platform/services/program_links.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "platform/windows/cursors.h"
#include "text/user/text_chars.h"

TProgramLinkHooks gProgramLinkHooks;

namespace {

constexpr int16_t kWordNotFoundList = 7001;
constexpr int16_t kWordNotFoundAlert = 15;
constexpr int16_t kMissingProductList = 7500;
constexpr int16_t kMissingProductAlert = 129;
constexpr int16_t kMissingProductDetail = 198;
constexpr int16_t kMissingProductButtons = 20;
constexpr int16_t kWordsSearchCommand = 19;
constexpr int16_t kMenuStringsTable = 3;

void Underscores(std::string& text) { std::replace(text.begin(), text.end(), '_', ' '); }
void Underscores(std::u16string& text) { std::replace(text.begin(), text.end(), u'_', u' '); }

// A link word of list 10620; the built-in word when the list lacks it.
std::string LinkWord(int16_t index) {
  std::u16string word;
  GetListString(kLinkWordsList, index, word);
  if (!word.empty()) return UStrToAnsi(word);
  switch (index) {
    case kLinkWordStudy: return "word";
    case kLinkWordLookup: return "lookup";
    case kLinkWordDailyReading: return "dailyreading";
    case kLinkWordTimeline: return "timeline";
    case kLinkWordDatabase: return "database";
    default: return std::string();
  }
}

bool IsLinkWord(const std::string& text, int16_t index) { return EqualStrLoose(text, LinkWord(index)); }

// An answer of the application that should be an object of class T.
template <class T>
T* AnswerAs(TActionResult result) {
  if (result == 0 || result == reinterpret_cast<TActionResult>(gObjectTrue)) return nullptr;
  return dynamic_cast<T*>(reinterpret_cast<TObj*>(result));
}

TActionResult Send(EActionType kind, const TActionArgs& args) {
  return gApplication != nullptr ? gApplication->HandleActionResponse(kind, args) : 0;
}

// Sends a dictionary the dispatch made and frees it; answers what came back.
TActionResult SendDictionary(EActionType kind, TDictionary* dict) {
  std::unique_ptr<TDictionary> owned(dict);
  return Send(kind, TActionArgs{static_cast<TObj*>(dict)});
}

void SendScrollTo(TDocument* document, const std::string& scroll) {
  auto* dict = new TDictionary();
  SetDictionaryString(dict, u"url.scrollTo Str", scroll);
  SetDictionaryPointer(dict, u"generic.document TDocument", document);
  SendDictionary(knUpdateVerseRef, dict);
}

void ConvertQueryToText(const std::u16string& unicode, std::string& query, int16_t& language) {
  auto* dict = new TDictionary();
  SetDictionaryPointer(dict, u"utf.data DataPtr", unicode.data());
  SetDictionaryLongInt(dict, u"utf.numBytes LONGINT", static_cast<int32_t>(unicode.size() * 2));
  std::unique_ptr<TDictionary> answer(AnswerAs<TDictionary>(SendDictionary(knSimpleUnicodeToText, dict)));
  if (answer == nullptr) return;
  std::string text;
  if (GetDictionaryStringOK(answer.get(), u"utf.string Str", text)) query = text;
  int32_t script = 0;
  if (GetDictionaryLongIntOK(answer.get(), u"utf.language LONGINT", script)) language = static_cast<int16_t>(script);
}

bool IsUserFileName(const std::string& name) {
  if (gProgramLinkHooks.isUserFileName != nullptr) return gProgramLinkHooks.isUserFileName(name);
  for (int32_t kind : {kLinkUserNotes, kLinkUserTool}) {
    int32_t index = 0;
    FindModuleIndex(GetModuleNameList(kind), name, false, index);
    if (index > 0) return true;
  }
  return false;
}

std::string DefaultTextName() {
  std::string name;
  GetDefaultTextName(name);
  return name;
}

TDocument* OpenEntry(const std::string& module, const std::u16string& entry, const std::u16string& field,
                     const std::u16string& scroll) {
  TApplication* app = TheApplication();
  if (app == nullptr) return nullptr;
  intptr_t result = 0;
  app->OpenToolEntry(0, AnsiToUStr(module), result, entry, field, scroll);
  return reinterpret_cast<TDocument*>(result);
}

// The user agrees to what a link asks before a maintenance verb runs.
bool LinkConfirmed(int16_t question) { return ConfirmW(kLinkQuestionList, question, u""); }

void RaiseTestExceptionHere() {
  if (gProgramLinkHooks.raiseTestException != nullptr) {
    gProgramLinkHooks.raiseTestException();
    return;
  }
  throw EQuorvaDebugException("This is a test exception created by a program link");
}

void RaiseTestExceptionInThread() {
  if (gProgramLinkHooks.raiseTestExceptionInThread != nullptr) {
    gProgramLinkHooks.raiseTestExceptionInThread();
    return;
  }
  // Kept until the next one so that starting it never waits for it.
  static std::unique_ptr<TNamedThread> thread;
  thread = TestRaiseExceptionInThread();
}

void RunFilerLink(const std::string& link, const std::string& module, const std::string& query) {
  if (module != "custom") {
    WriteDebugLog(link);
    return;
  }
  if (query == "resetallopenmodules") {
    if (!LinkConfirmed(kLinkResetModulesQuestion)) return;
    if (TApplication* app = TheApplication()) app->ResetOpenModules();
  } else if (query == "enabledevelopermode" || query == "disabledevelopermode") {
    const bool enable = query == "enabledevelopermode";
    if (LinkConfirmed(enable ? kLinkDevModeOnQuestion : kLinkDevModeOffQuestion)) SetDevModeEnabled(enable);
  } else {
    WriteDebugLog(link);
  }
}

void RunDebugLink(const std::string& link, const std::string& module, const std::string& query) {
  if (module != "testexceptionhandling") {
    WriteDebugLog(link);
    return;
  }
  if (!LinkConfirmed(kLinkTestExceptionQuestion)) return;
  if (query == "threaded") {
    RaiseTestExceptionInThread();
  } else {
    RaiseTestExceptionHere();
  }
}

// Only an installed tutorial runs, under its installed name.
void RunTutorialLink(const std::string& link, const std::string& module) {
  std::u16string name = AnsiToUStr(module);
  Underscores(name);
  std::u16string installed;
  bool found = false;
  if (gProgramLinkHooks.findTutorial != nullptr) {
    found = gProgramLinkHooks.findTutorial(name, installed);
  } else if (const TTutorial* tutorial = FindTutorialByName(name)) {
    found = true;
    installed = tutorial->fName;
  }
  if (!found || installed.empty()) {
    WriteDebugLog(link);
    return;
  }
  Send(knRunTutorial, TActionArgs{installed});
}

void RunDailyReadingLink(std::string query) {
  Underscores(query);
  auto* dict = new TDictionary();
  SetDictionaryString(dict, u"utf.string Str", query);
  SendDictionary(knOpenDailyReading, dict);
}

// A favourite's name is its file name without folder and extension.
std::vector<std::u16string> FavoriteWorkspaceNames() {
  if (gProgramLinkHooks.favoriteWorkspaceNames != nullptr) return gProgramLinkHooks.favoriteWorkspaceNames();
  std::vector<std::u16string> names;
  for (std::u16string path : FavoriteWorkspacePaths()) {
    const size_t slash = path.find_last_of(u"/\\");
    if (slash != std::u16string::npos) path.erase(0, slash + 1);
    const size_t dot = path.rfind(u'.');
    if (dot != std::u16string::npos && dot > 0) path.erase(dot);
    names.push_back(path);
  }
  return names;
}

bool IsOpenWindowTitle(const std::u16string& title) {
  if (gProgramLinkHooks.isOpenWindowTitle != nullptr) return gProgramLinkHooks.isOpenWindowTitle(title);
  TApplication* app = TheApplication();
  return app != nullptr && app->fWindows.FindWindowByTitle(title, nullptr, true) != nullptr;
}

// The research kinds are the search choices: by language, or by a position
// of the research-kinds list (whose separators stand for none).
int32_t LanguageToResearchKind(int16_t language) {
  if (gProgramLinkHooks.languageToResearchKind != nullptr) return gProgramLinkHooks.languageToResearchKind(language);
  return LanguageCodeToSearchChoice(language);
}

int32_t ResearchKindOfListPosition(int32_t position) {
  if (gProgramLinkHooks.researchKindOfListPosition != nullptr)
    return gProgramLinkHooks.researchKindOfListPosition(position);
  return MenuItemToSearchChoice(static_cast<int16_t>(std::clamp(position, 0, 32767)));
}

bool ControlKeyDown() {
  return gProgramLinkHooks.controlKeyDown != nullptr ? gProgramLinkHooks.controlKeyDown() : IsControlKeyDown();
}

}  // namespace

void ConvertLinkUnderscores(const std::string& moduleName, std::string& text) {
  std::string upper = text;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const bool ugaritic = moduleName.size() >= 4 && EqualStrLoose(moduleName.substr(0, 4), "UGAR") &&
                        upper.find("UDB") != std::string::npos;
  if (!ugaritic) {
    Underscores(text);
    return;
  }
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // 1-based positions as the reference forms are described: "UDB12_3" and
  // "UDB 12_3" keep their underscore, "X UDB12_3" does not.
  const auto at = [&](const std::string& s, size_t position) { return s[position - 1]; };
  for (size_t i = 1; i <= text.size(); ++i) {
    if (at(text, i) != '_') continue;
    bool keep = false;
    if (i >= 5 && digit(at(text, i - 1))) {
      size_t j = i - 1;
      while (j > 3 && digit(at(upper, j))) --j;
      const size_t first = j == 3 ? 1 : j - 3;
      keep = upper.compare(first - 1, 3, "UDB") == 0;
    }
    if (!keep) text[i - 1] = ' ';
  }
}

bool GetExternalLinkModuleOK(const std::string& module, const std::string& params, const std::string& query,
                             TObj*& moduleObject, int32_t& kind) {
  moduleObject = nullptr;
  kind = 0;
  std::unique_ptr<TDataArray> answer(AnswerAs<TDataArray>(Send(knGetExternalLinkModule, TActionArgs{module, params, query})));
  if (answer == nullptr || answer->Count() < 2) return false;
  kind = answer->GetInt(1);
  moduleObject = answer->GetObject(2);
  return moduleObject != nullptr;
}

void OpenLinkedModule(std::string module, std::string params, bool read, std::string scroll, std::string query) {
  if (!IsUserFileName(module)) Underscores(module);
  if (!scroll.empty()) ConvertLinkUnderscores(module, scroll);
  TObj* moduleObject = nullptr;
  int32_t kind = 0;
  if (query.empty() && scroll.empty() && !GetExternalLinkModuleOK(module, params, query, moduleObject, kind)) {
    // A module that is no module is read as the query (a verse reference).
    query = module;
    module.clear();
  }
  if (module.empty()) module = DefaultTextName();
  const std::string shownName = module;
  bool ok = GetExternalLinkModuleOK(module, params, query, moduleObject, kind);
  if (!ok) {
    module = AnsiToMacRoman(module);
    ok = GetExternalLinkModuleOK(module, params, query, moduleObject, kind);
  }
  if (read) params = kind == kLinkText ? "Verses" : "";

  TDocument* document = nullptr;
  if (!query.empty()) {
    // The entry text came from the link: its underscores are blanks.
    ConvertLinkUnderscores(module, query);
    document = OpenEntry(shownName, AnsiToUStr(query), AnsiToUStr(params), AnsiToUStr(scroll));
  } else if (GetExternalLinkModuleOK(module, params, query, moduleObject, kind)) {
    int32_t item = kLinkedItemText;
    if (kind == kLinkTool) item = kLinkedItemTool;
    if (kind == kLinkUserTool) item = kLinkedItemUserTool;
    if (kind == kLinkUserNotes) item = kLinkedItemUserNotes;
    intptr_t result = 0;
    if (TApplication* app = TheApplication()) app->OpenLinkedItem(item, AnsiToUStr(shownName), result, u"");
    document = reinterpret_cast<TDocument*>(result);
  }
  if (!ok || document == nullptr || scroll.empty()) return;
  if (kind == kLinkText) {
    SendScrollTo(document, scroll);
  } else if (kind == kLinkTool || kind == kLinkUserTool) {
    int32_t position = 0;
    StringToNum(scroll, position);
    if (position > 0) document->ScrollToPosition(position, true, false, false, true);
  }
}

void OpenLinkedWorkspace(std::u16string name, std::string query) {
  const std::u16string extension = u"quorva";
  if (name.size() >= extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
    name.erase(name.size() >= 7 ? name.size() - 7 : 0);
  const std::vector<std::u16string> favorites = FavoriteWorkspaceNames();
  // The favourite's own name when the text names one (case and diacritics ignored).
  const auto favorite = [&](const std::u16string& n) {
    const std::string n8 = UStrToAnsi(n);
    return std::find_if(favorites.begin(), favorites.end(),
                        [&](const std::u16string& f) { return EqualStrLoose(UStrToAnsi(f), n8); });
  };
  auto found = favorite(name);
  if (found == favorites.end()) {
    Underscores(name);
    found = favorite(name);
  }
  // The name only ever picks an open window or a favourite: a link cannot
  // name a file.
  if (found != favorites.end()) {
    name = *found;
  } else if (!IsOpenWindowTitle(name)) {
    WriteDebugLog("Quorvandel link names no workspace: " + UStrToAnsi(name));
    return;
  }
  std::unique_ptr<TTextChars> buffer;
  if (!query.empty()) {
    buffer = std::make_unique<TTextChars>(false, false);
    buffer->Append(query);
  }
  TObj* object = buffer.get();
  if (TProtoPaneApplication* app = GetPaneApplication()) app->FindOpenDocument(name, object);
}

void OpenLinkedWordStudy(std::u16string word, std::string params) {
  if (word.empty()) {
    ErrorBeep();
    return;
  }
  if (!EqualStrLoose(params, LinkWord(kLinkWordLookup))) {
    std::u16string command = SearchCommandName(kWordsSearchCommand);
    if (!command.empty()) command.pop_back();
    const std::u16string search = command + u" " + AnsiToUStr(UStrToAnsi(word)) + u"]";
    OpenEntry(DefaultTextName(), search, u"Words", u"");
    return;
  }
  Underscores(word);
  std::vector<int32_t> entries;
  std::vector<std::u16string> headwords;
  bool exact = false;
  const bool listed = gProgramLinkHooks.findWordIndexEntries != nullptr &&
                      gProgramLinkHooks.findWordIndexEntries(word, entries, headwords, exact);
  if (listed && exact) {
    const std::string word8 = UStrToAnsi(word);
    for (size_t i = std::min(entries.size(), headwords.size()); i-- > 0;) {
      if (!EqualStrLoose(UStrToAnsi(headwords[i]), word8)) {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        headwords.erase(headwords.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  if (!listed || entries.empty()) {
    ShowAlertW(kWordNotFoundList, kWordNotFoundAlert, word);
    return;
  }
  std::string tool;
  std::u16string entry;
  if (gProgramLinkHooks.toolForIndexEntry != nullptr && gProgramLinkHooks.toolForIndexEntry(entries[0], tool, entry))
    OpenEntry(tool, entry, u"", u"");
}

void OpenLinkedDatabaseSearch(std::string database, std::string scroll) {
  Underscores(database);
  if (!scroll.empty()) ConvertLinkUnderscores(database, scroll);
  auto* dict = new TDictionary();
  SetDictionaryString(dict, u"externallink.module Str", database);
  std::unique_ptr<TDictionary> answer(AnswerAs<TDictionary>(SendDictionary(knOpenSearchDocWithDatabase, dict)));
  bool missing = true;
  void* document = answer != nullptr ? GetDictionaryPointer(answer.get(), u"generic.document TDocument", missing) : nullptr;
  if (!missing && document != nullptr) SendScrollTo(static_cast<TDocument*>(document), scroll);
}

int32_t GetResearchKindByName(const std::string& name) {
  std::vector<std::u16string> items;
  for (int16_t position = 1;; ++position) {
    std::u16string item;
    GetListString(kResearchKindsList, position, item);
    if (item.empty()) break;
    items.push_back(item);
  }
  for (int pass = 1; pass <= 2; ++pass) {
    for (size_t i = 0; i < items.size(); ++i) {
      std::u16string item = items[i];
      if (pass == 2) LocalizeString(items[i], kMenuStringsTable, item);
      if (EqualStrLoose(name, UStrToAnsi(item))) return ResearchKindOfListPosition(static_cast<int32_t>(i + 1));
    }
  }
  return 1;
}

void RunLinkedResearch(int16_t language, std::string module, std::string query, std::string params) {
  Underscores(module);
  Underscores(query);
  const std::vector<std::u16string> sets =
      gProgramLinkHooks.researchSetTitles != nullptr ? gProgramLinkHooks.researchSetTitles() : std::vector<std::u16string>();
  std::u16string setName = sets.empty() ? std::u16string() : sets.front();
  if (!module.empty()) {
    const auto match = std::find_if(sets.begin(), sets.end(),
                                    [&](const std::u16string& title) { return EqualStrLoose(module, UStrToAnsi(title)); });
    if (match != sets.end()) {
      setName = *match;
    } else if (query.empty()) {
      query = module;
    }
  }
  const int32_t kind = !params.empty() ? GetResearchKindByName(params) : LanguageToResearchKind(language);
  if (gProgramLinkHooks.runResearch != nullptr) {
    gProgramLinkHooks.runResearch(AnsiToUStr(query), setName, kind);
    return;
  }
  bool ok = true;
  RunSearchAll(nullptr, ok, nullptr, u"", AnsiToUStr(query), setName, static_cast<int16_t>(kind), 0);
}

void OpenLinkedAtlasPlace(std::string module, std::string params, std::string query) {
  (void)params;
  Underscores(module);
  Underscores(query);
  TApplication* app = TheApplication();
  const bool timeline = module == LinkWord(kLinkWordTimeline);
  bool available = false;
  if (timeline) {
    available = gProgramLinkHooks.timelineAvailable != nullptr
                    ? gProgramLinkHooks.timelineAvailable(false)
                    : Send(knIsTimelineInstalled, TActionArgs{}) == reinterpret_cast<TActionResult>(gObjectTrue);
    if (available && app != nullptr) app->OpenTimelineEvent(1, AnsiToUStr(query));
  } else {
    // Without the atlas's own check the installed-maps setting decides.
    available = (gProgramLinkHooks.atlasAvailable == nullptr || gProgramLinkHooks.atlasAvailable(false)) &&
                GetBoolSetting(kSettingHasMapsInstalled);
    if (available) {
      if (Send(knAtlasFilesInstalled, TActionArgs{module, true}) != reinterpret_cast<TActionResult>(gObjectTrue)) {
        // Not an installed map: the text names a place.
        if (query.empty()) query = module;
        module.clear();
      }
      if (app != nullptr) app->OpenAtlasPlace(0, AnsiToUStr(module), AnsiToUStr(query));
    }
  }
  if (available) return;
  const std::string product = timeline ? "Timeline" : "Quorvandel Bible Atlas";
  if (app != nullptr) app->fMissingModuleName = timeline ? "Timeline" : kAtlasStoreWord;
  ShowAlertButtonsDetailMac(nullptr, kMissingProductList, kMissingProductAlert, kMissingProductDetail,
                            kMissingProductButtons, product, "");
}

void ProcessProgramLink(std::string link) {
  std::string query, action, module, params, scroll;
  if (!GetQuorvaLinkParamsOK(link, query, action, module, params, scroll)) return;
  Underscores(params);
  int16_t language = 1;
  const std::u16string unicodeQuery = AnsiToUStr(query);
  if (!query.empty() && !EqualStrLoose(params, "Unicode")) ConvertQueryToText(unicodeQuery, query, language);
  LowerCaseASCII(action);

  if (TApplication* app = TheApplication()) app->fOpenInNewWindow = ControlKeyDown();
  // Cleared whatever the verb did, a test exception included.
  struct TClearNewWindow {
    ~TClearNewWindow() {
      if (TApplication* app = TheApplication()) app->fOpenInNewWindow = false;
    }
  } clearNewWindow;
  if (action == "read") {
    if (IsLinkWord(module, kLinkWordDailyReading)) {
      RunDailyReadingLink(query);
    } else {
      OpenLinkedModule(module, params, true, scroll, query);
    }
  } else if (action == "search") {
    OpenLinkedModule(module, params, false, scroll, query);
  } else if (action == "open") {
    OpenLinkedWorkspace(AnsiToUStr(module), query);
  } else if (action == "study") {
    if (IsLinkWord(module, kLinkWordStudy)) {
      OpenLinkedWordStudy(unicodeQuery, params);
    } else if (IsLinkWord(module, kLinkWordDatabase)) {
      OpenLinkedDatabaseSearch(query, scroll);
    }
  } else if (action == "research") {
    RunLinkedResearch(language, module, query, params);
  } else if (action == "locate") {
    OpenLinkedAtlasPlace(module, params, query);
  } else if (action == "tutor" || action == "tutorial") {
    RunTutorialLink(link, module);
  } else if (action == "filer") {
    RunFilerLink(link, module, query);
  } else if (action == "debug") {
    RunDebugLink(link, module, query);
  } else {
    WriteDebugLog("Quorvandel URL could not be parsed: \"" + link + "\"");
  }
}

void InstallProgramLinkHooks() {
  gDocumentMessageHooks.processURL = [](const std::string& url) { ProcessProgramLink(url); };
  // A link typed into a toolbar's search box.
  gOpenProgramLinkProc = [](const std::u16string& link) { ProcessProgramLink(UStrToAnsi(link)); };
}
