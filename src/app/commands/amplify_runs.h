#pragma once
// Amplifying into search windows, tool windows and word studies: which open
// recycling window takes a request, when a new one is made, how a failed
// search is retried, and what the caller learns. The windows themselves
// belong to the search and tool layers, which hand them over through the
// interfaces and hooks below; without them nothing opens.

#include <cstdint>
#include <string>
#include <vector>

#include "app/commands/amplify_rules.h"

class TDocument;
class TTextChars;
class TWindow;

// An open or new search window (document kind 1).
class TAmplifySearchWindow {
 public:
  virtual ~TAmplifySearchWindow() = default;
  virtual TDocument* Document() = 0;
  virtual TSearchCandidate Facts() const = 0;
  virtual std::u16string EntryText() const = 0;
  // The flag ContentChanged sets: the last run found nothing.
  virtual bool Changed() const = 0;
  // Places the text in the entry (source: the pane document it came from).
  virtual void PlaceText(const std::u16string& text, TDocument* source) = 0;
  virtual void SetSearchType(int16_t type) = 0;
  virtual void SetTextMode(bool mode) = 0;
  virtual bool TextMode() const = 0;
  // Runs the search in the entry; answers whether it left the window changed.
  virtual bool Run(bool flag) = 0;
  // The window's current search kind, for a proximity search of the text.
  virtual int16_t SearchKind() const = 0;
  virtual bool OnScreen() const = 0;
  virtual void BringToFront() = 0;
  virtual void AddInfoPane() = 0;
  // Staggered, shown and selected.
  virtual void Present(bool stagger) = 0;
  // Taken out of its window (a new window that found nothing).
  virtual void Remove() = 0;
};

// An open or new tool look-up window (kinds 6 and 17).
class TAmplifyToolWindow {
 public:
  virtual ~TAmplifyToolWindow() = default;
  virtual TDocument* Document() = 0;
  virtual bool Recycling() const = 0;
  virtual int16_t Kind() const = 0;
  virtual std::string Tool() const = 0;
  virtual int32_t Field() const = 0;
  virtual TWindow* Window() const = 0;
  virtual void SetChanged(bool changed) = 0;
  // Runs the look-up; answers whether it left the window changed.
  virtual bool LookUp(TTextChars* text, TTextChars* second) = 0;
  virtual bool Changed() const = 0;
  virtual bool OnScreen() const = 0;
  virtual void BringToFront() = 0;
  virtual void LinkTo(TDocument* source) = 0;
  virtual void Present(bool stagger) = 0;
  virtual void Remove() = 0;
};

// A verse list filled from a tool article's Scripture references.
class TAmplifyVerseList {
 public:
  virtual ~TAmplifyVerseList() = default;
  virtual TDocument* Document() = 0;
  // Fills the list from the references of the article in the field; answers
  // the verse count.
  virtual int32_t Fill(TAmplifyToolWindow* tool, int32_t field) = 0;
  virtual void Present() = 0;
  virtual void Remove() = 0;
};

struct TAmplifyWindowHooks {
  // The open search windows (kind 1).
  void (*searchWindows)(std::vector<TAmplifySearchWindow*>& out) = nullptr;
  TAmplifySearchWindow* (*newSearchWindow)(const std::string& module, int16_t searchField, bool textMode) = nullptr;
  // The open tool windows of kind 6 and 17.
  void (*toolWindows)(std::vector<TAmplifyToolWindow*>& out) = nullptr;
  TAmplifyToolWindow* (*newToolWindow)(const std::string& tool, bool userTool, int32_t field, TTextChars* text,
                                       TTextChars* second, bool recycling) = nullptr;
  // Whether a module may be opened with that much memory free (nil: yes).
  bool (*memoryAvailable)(const std::string& module, int32_t kilobytes) = nullptr;
  // The window's zoomed pane, restored first (nil: none is zoomed).
  void (*restoreZoomedPane)(TWindow* window) = nullptr;
  // Facts of a tool: its header language and whether the field holds Scripture.
  int16_t (*toolHeaderLanguage)(const std::string& tool) = nullptr;
  bool (*isScriptureField)(const std::string& tool, int32_t field) = nullptr;
  // The auto-context flag of a source search (kinds 1, 5 and 8).
  void (*setAutoContext)(TDocument* source, bool on) = nullptr;
  // The text as a proximity search with the distance, in the search kind.
  std::u16string (*proximityText)(const std::u16string& text, int32_t distance, int16_t searchKind) = nullptr;
  // The verse list for a tool's Scripture references: a recycling one on the
  // tool's linked text (or the library's first text), else a new one; nil
  // when no text is there. isNew tells which.
  TAmplifyVerseList* (*verseListFor)(TAmplifyToolWindow* tool, TDocument* source, bool& isNew) = nullptr;
  int32_t (*lastScriptureField)(const std::string& tool) = nullptr;
  // Word studies: an open one of the window on the module (nil: none), a new one.
  TDocument* (*findWordStudy)(TWindow* window, const std::string& module) = nullptr;
  void (*rerunWordStudy)(TDocument* study, const std::u16string& word) = nullptr;
  TDocument* (*newWordStudy)(const std::string& module, const std::u16string& word) = nullptr;
  // Header flag bits 0 (tagged) and 10 (key numbers) of a text module.
  bool (*moduleTaggedOrKeyed)(const std::string& module) = nullptr;
  // A text browser moves to a position.
  void (*moveTextBrowser)(TDocument* browser, int32_t position, bool flag) = nullptr;
};
extern TAmplifyWindowHooks gAmplifyWindowHooks;

// The text of a search buffer as UTF-16, and back.
std::u16string BufferText(const TTextChars& buffer);
void SetBufferText(TTextChars& buffer, const std::u16string& text);

// Searches the text in the module: recycling search windows take it, else a
// new one is made; a word search with a buffer that finds nothing is retried
// once as a verse search. ok ends true when a window shows a result.
void AmplifyToText(TDocument* source, const std::string& module, bool& ok, bool typeThree, bool fallback,
                   std::vector<TDocument*>* list, int16_t searchField, const std::u16string& searchText,
                   TTextChars* buffer);
// Looks the text up in a tool (a user tool with userTool) at the field.
void AmplifyToTool(TDocument* source, TWindow* frontWindow, const std::string& tool, bool& ok, bool userTool,
                   std::vector<TDocument*>* list, int32_t field, TTextChars* second, TTextChars* text);
// The same for tool search windows only; with alsoVerses the references of
// the article found fill a verse list.
void LookUpInTool(TDocument* source, const std::string& tool, bool& ok, bool alsoVerses, int32_t field,
                  TTextChars* text);
// A word study of the module for the word: the window's own one re-runs,
// else a new one. A module without tags or key numbers searches "+word".
TDocument* OpenWordStudy(const std::string& module, const std::u16string& word, std::vector<TDocument*>* list,
                         TWindow* window);
// Only text browsers (kind 23) move.
void ScrollTextBrowser(TDocument* document, int32_t position, bool flag);
