#pragma once
// The messages that open or change documents and windows of classes the
// sender cannot reach. The entry checks the arguments as each message wants
// them and calls the service of the later layer that installed it; a
// message whose service is missing does nothing.

#include <cstdint>
#include <string>

#include "foundation/obj.h"

class TDictionary;
class TDocument;
class TFile;
class TWindow;

struct TDocumentMessageHooks {
  // The language code of a text window's module (0 when unknown).
  int16_t (*textLanguage)(TDocument* document) = nullptr;
  void (*newConstructWindow)(TDocument* front, int32_t constructKind) = nullptr;
  // The amplify test: the document's selection can be amplified.
  bool (*canAmplify)(TDocument* document) = nullptr;
  void (*openTimelineEvent)(TDocument* document) = nullptr;
  void (*newTimelineWindow)() = nullptr;
  void (*amplifyToModule)(int32_t moduleType, const std::string& nameMac, const std::u16string& name,
                          TDocument* document) = nullptr;
  // Index of the document's info pane (0 when none) and its pane count.
  int32_t (*infoPaneIndex)(TDocument* document) = nullptr;
  int32_t (*paneCount)(TDocument* document) = nullptr;
  void (*closePaneLater)(TDocument* document, int32_t pane) = nullptr;
  void (*addInfoPane)(TDocument* document) = nullptr;
  void (*processURL)(const std::string& url) = nullptr;
  void (*openLinkURL)(const std::u16string& url, bool webTab) = nullptr;
  void (*openPreferences)(int32_t ditlId) = nullptr;
  void (*runTutorial)(const std::u16string& name) = nullptr;
  void (*checkTutorialAction)(const std::string& action, const std::string& detail, TObj* data, TObj* extra,
                              void* model, int32_t value, bool flag) = nullptr;
  void (*importUserText)(int16_t a, int16_t b, int16_t c) = nullptr;
  // Puts the reference text into a text window's entry and goes there.
  void (*goToReference)(TDocument* document, const std::string& reference) = nullptr;
  // The reference text, in the naming of a text window's module, of a verse
  // given in the standard versification; false when there is none.
  bool (*standardReferenceText)(TDocument* document, int32_t book, int32_t chapter, int32_t verse,
                                std::string& reference) = nullptr;
  // Notes files of the library: whether one of that name is installed, and
  // installing one (false when it failed).
  bool (*notesFileInstalled)(const std::u16string& name) = nullptr;
  bool (*installNotesFile)(TFile* file) = nullptr;
  void (*addWorkspaceToFavorites)(TFile* file) = nullptr;
  void (*openNotesEditor)(TDocument* document, const std::string& notesName) = nullptr;
  // Records the places of the pending documents and saves them.
  void (*updatePlaces)() = nullptr;
  void (*hypertextParallelWindow)(TDocument* document, TObj* module, TObj* chars, int32_t wordGroup) = nullptr;
  void (*showVerses)(TObj* module, TObj* refList) = nullptr;
  // Starts a new notes file for the document (nil: none given).
  void (*newNotesFile)(TDocument* document) = nullptr;
  void (*removeUserTool)(const std::string& name) = nullptr;
  void (*openDailyReading)(int32_t toolNumber, const std::string& text) = nullptr;
  void (*tutorialAlertStep)() = nullptr;
  void (*moveModulesToFolder)(TObj* modules, int32_t moduleType, const std::string& path) = nullptr;
  void (*addFolderOrDivider)(int32_t moduleType, const std::string& path, const std::string& item) = nullptr;
  bool (*isUserToolModule)(TObj* module) = nullptr;
  void (*convertUserTool)(TObj* module, int32_t number) = nullptr;
};
extern TDocumentMessageHooks gDocumentMessageHooks;

// The alert naming a module or notes file that is installed already.
constexpr int16_t kModuleInstalledAlertList = 7500;
constexpr int16_t kModuleInstalledAlert = 2;
// The sync kind of user notes.
constexpr int32_t kSyncUserNotes = 4;

// The alert of a document that takes no info pane.
constexpr int16_t kInfoPaneAlertList = 7003;
constexpr int16_t kInfoPaneAlertIndex = 64;

// Answers the message when it is one of these; handled tells whether it was.
TActionResult HandleDocumentMessage(EActionType kind, const TActionArgs& args, TDictionary* params, bool& handled);
