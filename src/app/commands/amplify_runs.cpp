#include "app/commands/amplify_runs.h"

#include "app/menus/search_entry_insertion.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/records/tutorial_events.h"
#include "text/user/text_chars.h"

TAmplifyWindowHooks gAmplifyWindowHooks;

namespace {

const TAmplifyWindowHooks& AmplifyHooks() { return gAmplifyWindowHooks; }

constexpr int32_t kWindowMemoryKB = 100000;
constexpr int16_t kSearchDocKind = 1;
constexpr int16_t kToolSearchWindowKind = 6;
constexpr int16_t kUserToolWindowKind = 17;
constexpr int16_t kTextBrowserKind = 23;
constexpr int16_t kVersesKind = 1;
constexpr int16_t kHebrewHeader = 3;

bool MemoryFor(const std::string& module) {
  return AmplifyHooks().memoryAvailable == nullptr || AmplifyHooks().memoryAvailable(module, kWindowMemoryKB);
}

TWindow* WindowOfDocument(TDocument* document) { return document != nullptr ? document->GetWindow() : nullptr; }

void RestoreZoom(TWindow* window) {
  if (window != nullptr && AmplifyHooks().restoreZoomedPane != nullptr) AmplifyHooks().restoreZoomedPane(window);
}

bool IsPaneDocument(TDocument* document) { return document != nullptr && document->IsProtoPaneDoc(); }

bool DocumentHasTextPanes(TDocument* document) { return document != nullptr && document->HasTextPanes(); }

int16_t HeaderLanguage(const std::string& tool) {
  return AmplifyHooks().toolHeaderLanguage != nullptr ? AmplifyHooks().toolHeaderLanguage(tool) : 0;
}

void Add(std::vector<TDocument*>* list, TDocument* document) {
  if (list != nullptr && document != nullptr) list->push_back(document);
}

int32_t WordCount(const std::u16string& text) {
  int32_t words = 0;
  bool inWord = false;
  for (char16_t c : text) {
    const bool blank = c == u' ' || c == u'\t';
    if (!blank && !inWord) ++words;
    inWord = !blank;
  }
  return words;
}

// The search, and when it finds nothing a proximity search of the words and
// then the text cut before its first search command. Answers whether the
// window was left changed.
bool FallbackRun(TAmplifySearchWindow& window, const std::u16string& text, TDocument* source, bool flag) {
  const int16_t sourceKind = source != nullptr ? source->GetDocKind() : 0;
  const bool autoContext =
      AmplifyHooks().setAutoContext != nullptr && (sourceKind == 1 || sourceKind == 5 || sourceKind == 8);
  if (autoContext) AmplifyHooks().setAutoContext(source, GetBoolSetting(kSettingAddAutoContext));
  bool changed = window.Run(flag);
  const int32_t distance = ProximityDistance(WordCount(text));
  if (changed && distance > 0 && AmplifyHooks().proximityText != nullptr) {
    window.PlaceText(AmplifyHooks().proximityText(text, distance, window.SearchKind()), nullptr);
    changed = window.Run(flag);
  }
  std::u16string cut = text;
  if (changed && CutBeforeSearchCommand(cut, SearchCommandName(1))) {
    window.PlaceText(cut, nullptr);
    changed = window.Run(flag);
  }
  if (autoContext) AmplifyHooks().setAutoContext(source, false);
  return changed;
}

enum class ERecycled { kNone, kUnchanged, kChanged };

// The recycling search windows take the request; recycling ends cleared when
// a run failed.
ERecycled OfferToSearchWindows(TDocument* source, const TSearchRequest& request, bool typeThree, bool fallback,
                               const std::u16string& text, TTextChars* buffer, std::vector<TDocument*>* list,
                               bool& recycling) {
  std::vector<TAmplifySearchWindow*> windows;
  if (AmplifyHooks().searchWindows != nullptr) AmplifyHooks().searchWindows(windows);
  ERecycled last = ERecycled::kNone;
  bool fronted = false;
  for (TAmplifySearchWindow* window : windows) {
    if (window == nullptr || window->Document() == source || !SearchWindowTakes(window->Facts(), request)) continue;
    Add(list, window->Document());
    const bool sameAlready = !window->Changed() && window->EntryText() == text &&
                             (window->Facts().searchType == 3) == typeThree;
    if (!text.empty() && !sameAlready) {
      window->PlaceText(text, nullptr);
      if (typeThree) window->SetSearchType(3);
      const bool mode = window->TextMode();
      if (buffer != nullptr) window->SetTextMode(buffer->fUserFlag1);
      const bool flag = buffer != nullptr && buffer->fUserFlag2;
      const bool changed = fallback ? FallbackRun(*window, text, source, flag) : window->Run(flag);
      if (buffer != nullptr) window->SetTextMode(mode);
      recycling = !changed;
    }
    last = window->Changed() ? ERecycled::kChanged : ERecycled::kUnchanged;
    if (!fronted && recycling && !window->Changed() && window->OnScreen()) {
      window->BringToFront();
      fronted = true;
    }
    if (!recycling) break;
  }
  return last;
}

}  // namespace

std::u16string BufferText(const TTextChars& buffer) { return MacRomanToUStr(buffer.GetText()); }

void SetBufferText(TTextChars& buffer, const std::u16string& text) {
  buffer.Clear();
  buffer.Append(UStrToMacRoman(text));
}

void AmplifyToText(TDocument* source, const std::string& module, bool& ok, bool typeThree, bool fallback,
                   std::vector<TDocument*>* list, int16_t searchField, const std::u16string& searchText,
                   TTextChars* buffer) {
  RestoreZoom(WindowOfDocument(source));
  TSearchRequest request;
  request.module = module;
  request.callerWindow = WindowOfDocument(source);
  request.limitToCaller = request.callerWindow != nullptr && request.callerWindow->IsWorkspace() && SameWindowOnly();
  if (source != nullptr && source->GetDocKind() == kSearchDocKind && AmplifyHooks().searchWindows != nullptr) {
    std::vector<TAmplifySearchWindow*> windows;
    AmplifyHooks().searchWindows(windows);
    for (TAmplifySearchWindow* w : windows) {
      if (w == nullptr || w->Document() != source) continue;
      std::u16string entry = w->EntryText();
      while (!entry.empty() && entry.back() == u' ') entry.pop_back();
      while (!entry.empty() && entry.front() == u' ') entry.erase(entry.begin());
      request.sourceIsEmptyVerseSearch = w->Facts().searchType == kVersesKind && (entry.empty() || entry == u"*");
    }
  }

  bool recycling = true;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    ok = true;
    recycling = true;
    request.searchField = searchField;
    const std::u16string text = buffer != nullptr ? BufferText(*buffer) : searchText;
    const ERecycled last =
        OfferToSearchWindows(source, request, typeThree, fallback, text, buffer, list, recycling);
    if (!recycling || last == ERecycled::kUnchanged) break;
    if (!MemoryFor(module) || AmplifyHooks().newSearchWindow == nullptr) break;

    const int16_t field = searchField == 0 ? 1 : searchField;
    TAmplifySearchWindow* window =
        AmplifyHooks().newSearchWindow(module, field, buffer != nullptr ? buffer->fUserFlag1 : true);
    if (window == nullptr) break;
    window->PlaceText(text, IsPaneDocument(source) ? source : nullptr);
    bool changed = false;
    if (buffer != nullptr) {
      changed = window->Run(buffer->fUserFlag2);
    } else {
      changed = fallback ? FallbackRun(*window, text, source, false) : window->Run(false);
    }

    const bool retry = buffer != nullptr && attempt == 1 && changed && RetriesAsVerseSearch(text);
    if (buffer != nullptr) ok = !changed;
    if (!changed) {
      if (buffer != nullptr && GetBoolSetting(kSettingAddInfoPaneToSearch) && !IsPaneDocument(source)) {
        window->AddInfoPane();
      }
      window->Present(buffer != nullptr);
      Add(list, window->Document());
    } else {
      window->Remove();
    }
    if (!retry) break;
    if (searchField != 8) {
      searchField = 8;
      SetBufferText(*buffer, VerseSearchRetryText(text));
    }
  }
  if (ok) ok = recycling;
  NotifyTutorial("amplify", module, nullptr, nullptr, 0);
}

void AmplifyToTool(TDocument* source, TWindow* frontWindow, const std::string& tool, bool& ok, bool userTool,
                   std::vector<TDocument*>* list, int32_t field, TTextChars* second, TTextChars* text) {
  RestoreZoom(frontWindow);
  const int16_t kind = userTool ? kUserToolWindowKind : kToolSearchWindowKind;
  const bool limit = frontWindow != nullptr && frontWindow->IsWorkspace() && SameWindowOnly();
  bool taken = false;
  if (text != nullptr && AmplifyHooks().toolWindows != nullptr) {
    std::vector<TAmplifyToolWindow*> windows;
    AmplifyHooks().toolWindows(windows);
    bool fronted = false;
    for (TAmplifyToolWindow* window : windows) {
      if (window == nullptr || window->Document() == source || !window->Recycling() || window->Kind() != kind ||
          window->Tool() != tool || window->Field() != field || (limit && window->Window() != frontWindow)) {
        continue;
      }
      taken = true;
      Add(list, window->Document());
      window->SetChanged(true);
      if (window->LookUp(text, second)) ok = false;
      if (!fronted && ok && window->OnScreen()) {
        window->BringToFront();
        fronted = true;
      }
    }
  }
  if (!taken && MemoryFor(tool) && AmplifyHooks().newToolWindow != nullptr) {
    TAmplifyToolWindow* window = AmplifyHooks().newToolWindow(tool, userTool, field, text, second, false);
    if (window != nullptr && window->Changed()) {
      window->Remove();
    } else if (window != nullptr) {
      const bool scripture = AmplifyHooks().isScriptureField != nullptr && AmplifyHooks().isScriptureField(tool, field);
      if (DocumentHasTextPanes(source) && HeaderLanguage(tool) == kHebrewHeader && scripture) window->LinkTo(source);
      window->Present(text != nullptr);
      Add(list, window->Document());
    }
  }
  NotifyTutorial("amplify", tool, nullptr, nullptr, 0);
}

void LookUpInTool(TDocument* source, const std::string& tool, bool& ok, bool alsoVerses, int32_t field,
                  TTextChars* text) {
  TWindow* sourceWindow = WindowOfDocument(source);
  RestoreZoom(sourceWindow);
  const bool limit = SameWindowOnly();
  TAmplifyToolWindow* used = nullptr;
  if (text != nullptr && AmplifyHooks().toolWindows != nullptr) {
    std::vector<TAmplifyToolWindow*> windows;
    AmplifyHooks().toolWindows(windows);
    for (TAmplifyToolWindow* window : windows) {
      if (window == nullptr || window->Document() == source || !window->Recycling() ||
          window->Kind() != kToolSearchWindowKind || window->Tool() != tool || window->Field() != field ||
          (limit && window->Window() != sourceWindow)) {
        continue;
      }
      used = window;
      window->SetChanged(true);
      if (window->LookUp(text, nullptr)) ok = false;
    }
  }
  bool made = false;
  if (used == nullptr && MemoryFor(tool) && AmplifyHooks().newToolWindow != nullptr) {
    TAmplifyToolWindow* window = AmplifyHooks().newToolWindow(tool, false, field, text, nullptr, true);
    if (window != nullptr) {
      ok = !window->Changed();
      if (ok) {
        if (DocumentHasTextPanes(source) && HeaderLanguage(tool) == kHebrewHeader) window->LinkTo(source);
        used = window;
        made = true;
      } else {
        window->Remove();
      }
    }
  }
  if (used == nullptr) return;
  // Only a new window is staggered (when it came with a text).
  used->Present(made && text != nullptr);

  if (!alsoVerses || AmplifyHooks().verseListFor == nullptr) return;
  bool isNew = false;
  TAmplifyVerseList* verses = AmplifyHooks().verseListFor(used, source, isNew);
  if (verses == nullptr) return;
  const int32_t scripture = AmplifyHooks().lastScriptureField != nullptr ? AmplifyHooks().lastScriptureField(tool) : 0;
  const int32_t count = scripture > 0 ? verses->Fill(used, scripture) : 0;
  if (isNew && count == 0) {
    verses->Remove();
  } else {
    verses->Present();
  }
}

TDocument* OpenWordStudy(const std::string& module, const std::u16string& word, std::vector<TDocument*>* list,
                         TWindow* window) {
  const bool marked = AmplifyHooks().moduleTaggedOrKeyed != nullptr && AmplifyHooks().moduleTaggedOrKeyed(module);
  const std::u16string searched = marked || word.empty() ? word : u"+" + word;
  TDocument* study = window != nullptr && AmplifyHooks().findWordStudy != nullptr
                         ? AmplifyHooks().findWordStudy(window, module)
                         : nullptr;
  if (study != nullptr) {
    if (AmplifyHooks().rerunWordStudy != nullptr) AmplifyHooks().rerunWordStudy(study, searched);
    if (TWindow* own = study->GetWindow(); own != nullptr && own->IsVisible()) own->Select();
  } else if (AmplifyHooks().newWordStudy != nullptr) {
    study = AmplifyHooks().newWordStudy(module, searched);
  }
  Add(list, study);
  return study;
}

void ScrollTextBrowser(TDocument* document, int32_t position, bool flag) {
  if (document == nullptr || document->GetDocKind() != kTextBrowserKind || AmplifyHooks().moveTextBrowser == nullptr) {
    return;
  }
  AmplifyHooks().moveTextBrowser(document, position, flag);
}
