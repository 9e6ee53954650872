#pragma once
// Running a user-Bible import without dialogs: the import record the name
// dialog fills, and the pipeline from the source file to the registered
// module file. Registration, the comments dialog and the windows that show
// the text are reached through hooks, so tests and tools can drive it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "study/import/user_bible_import.h"
#include "study/import/user_book_names.h"

class TVersion;
class TVersionInfoRec;

// What the name dialog asks for the import that runs on event 64535.
struct TNewUserFileRequest {
  int16_t kind = 0;
  int16_t language = 1;  // 7 when the Arabic box is ticked
  int32_t fileSize = 0;
  std::string followedText;  // empty: the built-in versification
  std::string newName;       // MacRoman, like every module name
  std::string sourcePath;
  std::string bookNamesPath;  // empty: none
};

extern TNewUserFileRequest gNewUserFileRequest;
// Title and about text of the last import, offered again at the next.
extern std::string gUserBibleTitle;
extern std::string gUserBibleAbout;

void SaveImportRec(const std::string& name, const std::string& followedText, const std::string& bookNamesPath,
                   bool arabic);
void ResetImportRec();

enum class EUserBibleAnswer { kOK, kCancel };

struct TUserBibleHooks {
  // Adds the text to the library; false when that failed.
  std::function<bool(const TVersionInfoRec& header, const std::string& path)> registerText;
  std::function<void(const std::string& moduleName)> unregisterText;
  // A text of the new name: fileExists tells that the user-Bible file is
  // there. True goes on (replacing it); false stops the import with every
  // file as it was.
  std::function<bool(const std::string& moduleName, bool fileExists)> checkName;
  // Windows that show the text close before its file changes.
  std::function<void(const std::string& moduleName)> closeTextWindows;
  std::function<void(const std::string& moduleName)> textChanged;
  // The written text in a window of its own, where the user reads it.
  std::function<void(const std::string& moduleName)> showText;
  // The comments dialog: title and about text in and out.
  std::function<EUserBibleAnswer(std::string& title, std::string& about)> askComments;
  // A problem in the book-names file: true goes on without the names.
  TBookNamesQuestion askBookNames;
  // The text a new Bible follows, by name (GetTextModule when unset); nil when it cannot be opened.
  std::function<TVersion*(const std::string& name)> openText;
  // The progress bar, in percent; false stops the import as cancelled.
  std::function<bool(int32_t percent)> progress;
  // Each refusal or caution of the passes, in order (ShowImportAlert in the program).
  std::function<void(const TImportAlert& alert)> showAlert;
};

// Shows an import alert of list 7001 with its detail text, caution for 26 and 52.
void ShowImportAlert(const TImportAlert& alert);

struct TUserBibleImportResult {
  bool ok = false;
  bool cancelled = false;
  std::string modulePath;
  std::vector<TImportAlert> alerts;
};

// An import whose passes ran, waiting for the comments dialog.
class TPendingUserBible {
 public:
  TPendingUserBible();
  ~TPendingUserBible();
  // Unregisters a text this import registered and deletes a file it made.
  void Undo();
  // The result, with the alerts handed to the alert hook.
  TUserBibleImportResult& Done(bool ok);

  TNewUserFileRequest fRequest;
  TUserBibleHooks fHooks;
  TImportBase fBase;
  TImportContext fContext;
  const TVersion* fFollowed = nullptr;
  int16_t fCorpus = 0;
  std::string fPath;
  bool fExisted = false;
  bool fRegistered = false;
  TUserBibleImportResult fResult;
};

// Checks the name and the source, registers a new text and runs the passes;
// nil (with result filled) when the import stopped.
std::unique_ptr<TPendingUserBible> StartUserBibleImport(const TNewUserFileRequest& request, const std::string& folder,
                                                        const TImportBase& builtInBase, const TUserBibleHooks& hooks,
                                                        TUserBibleImportResult& result);
// The comments dialog closed: OK writes the module beside the old one and
// swaps it in; Cancel (or a failure) leaves the old file and undoes a new text.
TUserBibleImportResult FinishUserBibleImport(TPendingUserBible& pending, bool ok, const std::string& title,
                                             const std::string& about);
// What the comments dialog shows first: the last import's title (else the
// name) and about text.
void DefaultUserBibleComments(const std::string& name, std::string& title, std::string& about);

// Imports the request's source into folder/<name>.qvn2. A cancelled or
// failed import leaves a previous module file byte for byte; a text this
// import registered is unregistered and its file deleted.
TUserBibleImportResult ImportUserBibleFile(const TNewUserFileRequest& request, const std::string& folder,
                                           const TImportBase& base, const TUserBibleHooks& hooks);
