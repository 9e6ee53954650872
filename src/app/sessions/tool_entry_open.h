#pragma once
// Opening a module at an entry a link or command names: a text is searched,
// a tool or user tool looked up in the named field (or each field in turn),
// a parallel opened at its column and user notes at their entry. The
// windows belong to later layers, which install the hooks; without them
// nothing opens and the user is told nothing was found.

#include <cstdint>
#include <string>
#include <vector>

class TDocument;
class TProtoModule;
class TProtoUserNotes;

struct TToolEntryHooks {
  // The names of a tool's fields, or of a parallel's columns, in order.
  void (*fieldNames)(TProtoModule* module, std::vector<std::u16string>& names) = nullptr;
  // A text's language and whether it carries tags (header flag bit 0).
  void (*textFacts)(TProtoModule* text, int16_t& language, bool& tagged) = nullptr;
  // The word in the module's own spelling.
  std::u16string (*convertWord)(TProtoModule* module, const std::u16string& word) = nullptr;
  TDocument* (*openParallelColumn)(TProtoModule* parallel, int32_t column, const std::u16string& text) = nullptr;
  // Opens the user notes at the entry of the text (target: the module the
  // notes are read against, nil for none).
  TDocument* (*openNotesEntry)(TProtoUserNotes* notes, const std::u16string& text, TProtoModule* target) = nullptr;
  // The loaded user notes at a 1-based index.
  TProtoUserNotes* (*loadedNotes)(int32_t index) = nullptr;
  // The entry text of a position of a document: a tool article's title, or
  // the reference of a verse; parallelModule the pane's module of a parallel.
  bool (*entryTextAt)(TDocument* document, int32_t position, std::u16string& text, TProtoModule*& parallelModule) =
      nullptr;
  // Editing a user tool: the whole document's module, or the article of its
  // first hit (an editor already showing it comes forward).
  bool (*activeTextIsPaneText)(TDocument* document) = nullptr;
  void (*editWholeModule)(TDocument* document) = nullptr;
  void (*editFirstHitArticle)(TDocument* document) = nullptr;
};
extern TToolEntryHooks gToolEntryHooks;

// What OpenToolEntry is asked to do.
struct TToolEntryRequest {
  TDocument* source = nullptr;
  std::string moduleName;  // MacRoman
  std::u16string word;
  std::u16string fieldName;
  bool alerts = true;
  bool convert = false;
};

// Opens the module at the entry; answers the first document made (nil when
// nothing was found, the user having been told when alerts are on).
TDocument* OpenToolEntry(const TToolEntryRequest& request);

// The user tool's edit command on a document.
void EditUserToolEntry(TDocument* document);

// Alerts of the entry opening.
constexpr int16_t kEntryAlertList = 7500;
constexpr int16_t kMissingModuleAlert = 129;
constexpr int16_t kMissingFieldAlert = 130;
constexpr int16_t kNothingFoundList = 7011;
constexpr int16_t kNothingConvertedAlert = 11;
constexpr int16_t kNothingFoundAlert = 17;
