#pragma once
// What the tag menus need to know of the front window: whether tags can go
// into it, and the language and module of its text.

#include <cstdint>
#include <string>

class TDocument;

struct TFrontTextHooks {
  // The current text of a search or pane document is its entry box.
  bool (*entryBoxIsCurrent)(TDocument* document) = nullptr;
  // A search window's text module: name, language, tagged flag.
  bool (*searchModule)(TDocument* document, std::string& name, int16_t& language, bool& tagged) = nullptr;
  // The kind of search a search-all window runs.
  int16_t (*searchAllKind)(TDocument* document) = nullptr;
};
extern TFrontTextHooks gFrontTextHooks;

// The language a search-all kind stands for: 2 and 3 themselves, 4 gives 6,
// 5 to 7 give 100 to 102, any other 1.
int16_t GetSearchAllLanguage(int16_t kind);

// blocked: tags cannot go into the front document.
void GetFrontTextInfo(TDocument* front, bool& blocked, bool& tagged, std::string& moduleName, int16_t& language);
