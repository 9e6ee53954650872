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
};
extern TLookUpHooks gLookUpHooks;

void SearchExternalWebSite(TDocument* document, int16_t site);
// mode 2: the reference tools; other modes: the tools of the text's language.
void LookUpInTools(TDocument* document, int16_t mode);
