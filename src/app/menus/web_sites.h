#pragma once
// Looking a selected text up elsewhere: on the user's external web sites,
// and in the preferred tools of the text's language.

#include <cstdint>
#include <string>
#include <vector>

#include "settings/files/pref_file.h"

class TDocument;

// The link of the n-th site that is enabled (a missing flag counts as on)
// and named; false with fewer sites or without a link.
bool ExternalWebSiteLink(const TDictionaryList& sites, int16_t n, std::u16string& link);
// The names of those sites, in order (the amplify menu's submenu 211).
void ExternalWebSiteNames(std::vector<std::u16string>& names);
// The link with its first "%@" replaced by the text, percent-encoded as
// UTF-8 with blanks as "+"; a link without "%@" stays as it is.
std::u16string WebSearchLink(const std::u16string& link, const std::u16string& text);

// One installed tool as the look-up sees it.
struct TToolLookUpEntry {
  std::string name;
  int16_t type = 0;  // 0 Greek, 1 Hebrew, 2 English, 3 reference
  bool hidden = false;
};
inline constexpr int32_t kMaxToolLookUps = 15;
// The tools to try in order (1-based positions): from the preferred tool (the
// first tool when it names none) on, those of the type that are not hidden,
// at most 15.
std::vector<int32_t> ToolLookUpOrder(const std::vector<TToolLookUpEntry>& tools, const std::string& preferred,
                                     int16_t type);

// What the look-ups need of the library and pane layers; nil: nothing found.
struct TLookUpHooks {
  // The selected text of a document prepared for a web search; false when
  // there is none (the layer has alerted).
  bool (*webSearchText)(TDocument* document, std::u16string& text) = nullptr;
  bool (*externalWebSites)(TDictionaryList& sites) = nullptr;
  // The selection and its language (1 modern, 2 Greek, 3 and 8 Hebrew ...).
  bool (*selectedText)(TDocument* document, std::u16string& text, int16_t& language) = nullptr;
  bool (*installedTools)(std::vector<TToolLookUpEntry>& tools) = nullptr;
  // Opens the tool and looks the text up in it; true when found.
  bool (*lookUpInTool)(const std::string& toolName, const std::u16string& text, int16_t language) = nullptr;
  // The installed texts in library order (type 1, 2, 3 in the type field).
  bool (*installedTexts)(std::vector<TToolLookUpEntry>& texts) = nullptr;
  // The selected word of the document's current text pane (pane kind 1) and
  // its module; false when there is none.
  bool (*selectedWord)(TDocument* document, std::u16string& word, std::string& module) = nullptr;
  // A word study in the document's window (nil: a new one); an empty module
  // opens it without a text.
  void (*openWordStudy)(TDocument* document, const std::string& module, const std::u16string& word) = nullptr;
  // The construct search built from the syntax data of the selected words.
  void (*syntaxSearchOfSelection)(TDocument* document, int32_t value) = nullptr;
};
extern TLookUpHooks gLookUpHooks;

void SearchExternalWebSite(TDocument* document, int16_t site);
// mode 2: the reference tools; other modes: the tools of the text's language.
void LookUpInTools(TDocument* document, int16_t mode);

// The word-study text of a text type (2 or 3; any other type counts as 1):
// the first installed text of that type that is not hidden; empty when none.
std::string WordStudyTextForType(const std::vector<TToolLookUpEntry>& texts, int16_t type);
void OpenWordStudyForTextType(int16_t type);
void OpenWordStudyForSelection(TDocument* document, int16_t type);
// Without a document, without text panes or with the entry focused: the
// text-type form; otherwise the selection's.
void OpenWordStudyFromMenu(TDocument* document, int16_t type);
// Without a document: alert (7003, 56).
void SearchSyntaxOfSelection(TDocument* document, int32_t value);
