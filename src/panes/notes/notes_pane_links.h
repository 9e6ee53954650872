#pragma once
// Following links shown in tool and notes panes: the verse reference a note
// link stands for (a link of numbers alone reads with the links before it,
// "John 3:16" then "17" opens John 3:17), tool entries in brackets and web
// addresses; adding a notes file to the user's library; the notes panes of a
// text window (found, added and refreshed after a note changed) and the notes
// menu's start when the user has no notes file yet.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TDictionary;
class TDocument;
struct TNoteDetailsCache;
struct TRowLinkTable;
class TProtoPane;
class TProtoPaneDoc;
class TProtoUserNotes;
class TProtoVersion;
class TUserTextGrp;
struct TReferencePreferences;

// ---- references in note links -----------------------------------------------------

// The text module a reference reads in (its name), empty when none does;
// error on a parse error.
using TReferenceFinder = std::function<std::string(const std::string& text, bool& error)>;

struct TNoteReference {
  std::string moduleName;
  std::string reference;
  bool found = false;
  bool error = false;
};

// Reads link `index` (1-based) of the note's link texts, going back over the
// links before it while the joined text reads in no module, holds no letter
// and no error came. A link read together with earlier ones gets their book
// and (for a verse alone) their chapter.
TNoteReference ParseNoteReferenceWith(const std::vector<std::string>& links, int32_t index,
                                      const TReferenceFinder& find, bool european);
// The same with the given module and the default text as the finders, the
// links converted to MacRoman when the notes store UTF-8, and the user's
// verse notation.
TNoteReference ParseNoteReference(const std::vector<std::string>& links, int32_t index, TProtoVersion* module,
                                  bool utf8, const TReferencePreferences& preferences);
// The reference with the earlier links' book and chapter: the book part is
// joined's text before its first blank (from its third character on when it
// starts with a digit); own is the link's own text.
std::string RebuildNoteReference(const std::string& joined, const std::string& own, bool european);

// ---- what following a link asks of the application --------------------------------

struct TNotesLinkHooks {
  // Opens a text at a reference (the application's text opening).
  std::function<void(const std::string& moduleName, const std::string& reference)> openTextAtReference;
  // Opens a tool's entry named in brackets ("[tool entry]").
  std::function<void(const std::string& moduleName, const std::string& reference, const std::string& extra)>
      openToolEntry;
  // Opens an address.
  std::function<void(const std::string& address)> openAddress;
};
extern TNotesLinkHooks gNotesLinkHooks;
// The defaults: the pane application and the link opener.
void InstallNotesLinkHooks();

// Splits "[module reference|extra]" into its parts; false when it is not
// bracketed.
bool SplitBracketedLink(const std::string& text, std::string& moduleName, std::string& reference,
                        std::string& extra);
// Follows one classified link text: a bracket opens the tool entry, an
// address the link opener (UTF-8 or MacRoman as the notes store), anything
// else the reference read with the links before it. False when nothing opened.
bool FollowNoteLinkText(const std::vector<std::string>& links, int32_t index, TProtoVersion* module, bool utf8,
                        const TReferencePreferences& preferences);

// The instant details of link `link` of a notes row (its note at position):
// read with the links before it as the details read references, in the
// preferred texts, the pane's text and the default text. The same link under
// the mouse again shows nothing new unless forced or expanded changed; true
// when something was shown.
bool ShowRowLinkDetails(const TRowLinkTable& row, int32_t link, int32_t position, TProtoVersion* paneText,
                        const TReferencePreferences& preferences, bool expanded, bool force,
                        TNoteDetailsCache& cache, TDictionary* results);

// Link codes of notes panes: a special link (tool entry, address or
// reference segment) and a picture stored in a tool.
inline constexpr int32_t kSpecialNoteLinkCode = 998;
inline constexpr int32_t kPictureNoteLinkCode = 2000;
// Opens the picture of a row's link (the tool pictures built beside);
// nil: pictures do not open.
extern bool (*gOpenLinkedPictureHook)(TProtoPane* pane, int32_t link);
// Follows link `link` of a row of a tool or notes pane: a special link by
// its kind, a picture through its hook, any other link as the reference it
// reads with the links before it, in the document's text. False when nothing
// opened.
bool FollowPaneTextLink(TProtoPane* pane, const TRowLinkTable& row, int32_t link, int32_t code);

// The first pane of the document whose pane text is the text, among tool
// panes, tool panes beside a text and notes panes; FindToolPaneOfText leaves
// the notes panes out.
TProtoPane* FindPaneOfText(TProtoPaneDoc* doc, const TUserTextGrp* text);
TProtoPane* FindToolPaneOfText(TProtoPaneDoc* doc, const TUserTextGrp* text);

// ---- the notes library ------------------------------------------------------------

// What installing a notes file needs from the library and the user.
struct TNotesLibraryHooks {
  // The notes folder.
  std::function<std::string()> notesFolder;
  // The names (without extension) of the library's notes files.
  std::function<std::vector<std::string>()> notesNames;
  // Whether the user has notes files other than the sample.
  std::function<bool()> hasOwnNotesFiles;
  // The question before preparing a file of the older form: the front text's
  // name and corpus (0: unknown) and the file name; false: declined.
  std::function<bool(const std::string& textName, int32_t corpus, const std::string& fileName)> confirmOldForm;
  // The front text's corpus (0 when none is shown) and name.
  std::function<int32_t(std::string& textName)> frontTextCorpus;
  // Prepares a new file of the older form for the corpus; false on failure.
  std::function<bool(const std::string& path, int32_t corpus)> prepareOldForm;
  // Adds the library entry: the name and the file's path as the library
  // stores it, from the notes folder's own name on ("User Notes\a.zazorovo").
  std::function<void(const std::string& name, const std::string& storedPath)> addLibraryEntry;
  // Takes that entry out of the library again.
  std::function<void(const std::string& name, const std::string& storedPath)> removeLibraryEntry;
  // Opens the installed file; false when it cannot be opened.
  std::function<bool(const std::string& name)> openNotes;
  std::function<void()> rebuildNotesLists;
  std::function<void()> refreshLibrary;
  // Alert (7500, 2) with the name.
  std::function<void(const std::string& name)> nameInUse;
  std::function<void(int32_t kinds)> markSyncNeeded;
};
extern TNotesLibraryHooks gNotesLibraryHooks;

// The program's answers to these: its notes folder and library, its
// questions and alerts (start-up installs them with the notes panes).
void InstallNotesLibraryHooks();

// The extension of notes files of the current form.
inline constexpr const char* kNotesFileExtension = "zazorovo";

// Adds the file at path to the notes library. setUp: a fresh file to be
// prepared (created: whether it was made just now). A file outside the notes
// folder is copied in; a file already there under its name keeps it, and the
// copy takes the first free numbered name ("name 2", "name 3" ...). The copy
// is written to a temporary file and renamed, so a failure leaves nothing
// half-written. installedName: the name the library lists. userTold: set when
// the failure was already told to the user or chosen by them (a name in use,
// the older form declined).
void InstallUserNotesFile(const std::string& path, bool setUp, bool created, bool& error,
                          std::string* installedName = nullptr, bool* userTold = nullptr);

// Makes and installs a new notes file of the name chosen for it (the name
// dialog's, MacRoman-writable) and, when the owner is still an open pane
// document, shows the file in a notes pane beside its text. False (nothing
// left behind in the library, and an alert says why) when the name is taken
// or the file could not be made, installed or opened; a file of that name
// that was in the notes folder before is taken as it is and never removed.
bool CreateUserNotesFile(const std::u16string& name, TDocument* owner);

// ---- notes panes of a text window --------------------------------------------------

struct TNotesPaneHooks {
  // Whether Shift is held (a notes pane added while it is held is added
  // without its option flag).
  std::function<bool()> shiftHeld;
  // The setting that stops notes panes opening beside an edited note.
  std::function<bool()> suppressParallel;
  // Whether the library holds any notes file.
  std::function<bool()> hasNotesFiles;
  // Starts a new notes file for the document (the name dialog).
  std::function<bool(TDocument* owner)> beginNewNotesFile;
};
extern TNotesPaneHooks gNotesPaneHooks;

// The document's pane whose module name is the notes name; when there is
// none a notes pane is added beside the text in reference, tool search and
// verse-list windows, and in search tabs unless fromSearch. Nil when none.
TProtoPane* FindOrAddNotesPane(TProtoPaneDoc* doc, const std::string& notesName, bool fromSearch);
// Rebuilds every notes pane of the notes file and scrolls it to the note of
// the verse (byVerse) or of its leading text; true when one showed it.
bool RefreshNotesPanes(TProtoPaneDoc* doc, TProtoUserNotes* notes, int32_t verse, bool byVerse);
// The notes menu's choice of a notes pane: with no notes file yet a new one
// is started (true when its dialog went on); otherwise the named file's pane
// is found or added (true when there is one).
bool OpenNotesPaneOrStartNew(TProtoPaneDoc* doc, const std::string& notesName);

// Kind of the notes lists in the library refresh.
inline constexpr int32_t kLibraryNotesKind = 5;
// The defaults of the hooks above from the program's own services (the
// default text, the new-notes dialog, the stored setting, sync and library
// refresh); the library's folder and entries stay for the library to install.
void InstallNotesPaneHooks();
