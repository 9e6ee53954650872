#pragma once
// Archiving a user tool: a copy of its file is kept in the archive folder and
// the tool is turned into a read-only tool module that is installed and
// opened in its place; with it the closing of every document that uses a
// module and the removal of a loaded tool by name.
//
// The user's tool is never put at risk: the archive copy is made and checked
// first, the conversion works on a copy that only takes the new name once it
// is complete, and an older archive copy is never deleted.

#include <cstdint>
#include <string>

class TDocument;
class TFile;
class TObj;
class TProtoModule;
class TProtoVersion;

// Lists the archive texts come from.
inline constexpr int16_t kArchiveQuestionList = 151;
inline constexpr int16_t kCloseUsersQuestion = 41;
inline constexpr int16_t kCloseUsersRemovingQuestion = 42;
inline constexpr int16_t kArchiveNoteList = 400;
inline constexpr int16_t kArchiveNoteItem = 191;
inline constexpr int16_t kArchiveFolderNamesList = 10451;
inline constexpr int16_t kArchiveFolderItem = 46;
// Library item kind of an installed tool opened by name.
inline constexpr int32_t kOpenToolLinkKind = 11;

// What the archived tool's header carries.
inline constexpr int16_t kArchivedToolMinVersion = 104;
inline constexpr int16_t kArchivedToolDocClass = 1;
// Article levels (bit 1). Bit 0 is left as it was: on a tool it tells the
// reader to skip one more value after the header, and the archive block has
// none, so the note would be misread and the tool would not open.
inline constexpr int16_t kArchivedToolFlagBits = 0x0002;
// The longest name (MacRoman bytes) kept before the degree sign.
inline constexpr size_t kArchivedNameLength = 30;
inline constexpr uint8_t kMacRomanDegreeSign = 0xA1;
// Bytes the inserted block adds besides the note: its length, two 16-bit
// values and one 32-bit value.
inline constexpr int64_t kArchiveBlockExtra = 12;
inline constexpr int64_t kArchiveShiftBufferSize = 20000;

// The name (MacRoman) an archived tool takes: the user tool's name cut to 30
// bytes, then the degree sign.
std::string ArchivedToolName(const std::string& macName);
// Its file name on disk (UTF-8): the name with the degree sign as U+00B0
// and the extension "qvn2".
std::string ArchivedToolFileName(const std::string& macName);

// Whether an open document other than document uses the module and its
// window is not being closed.
bool ModuleUsedElsewhere(TObj* module, TDocument* document);
// Asks before closing the other documents that use the module; with a
// document given (and not removing) that document closes too. Answers
// whether the user agreed (no other user counts as yes).
bool CloseModuleUsers(TDocument* document, TProtoModule* module, bool removing);
// Closes the users of the loaded tool of that name (MacRoman) and removes it
// from the loaded tools; false when the user kept it.
bool RemoveLoadedToolByName(const std::string& name);

// The folder archive copies go to: the folder of list 10451 item 46 inside
// the parent of the folder that holds the user tool. Empty when there is no
// such parent.
std::string ToolArchiveFolder(const std::string& toolPath);
// Puts a copy (copy set) or the file itself into the archive folder, made
// when missing. A file of the same name already there moves to the first
// free numbered name; it is never deleted. A copy is checked against the
// original before it takes its name. False when nothing was archived.
bool MoveToolToArchive(const std::string& toolPath, bool copy);
// The application drops the user tool from its lists.
void NotifyUserToolRemoved(TProtoModule* module);

// At the file's position (right after the version header) reads the user
// tool's format record and inserts the archive block in its place, moving
// everything after it back; the file grows by the note's length + 12.
bool InsertArchiveNote(TFile* file, const std::string& note);
// Makes the archived tool beside the user tool's file: a copy is converted
// (header, archive note) and renamed to the archived name once complete. The
// user tool's own file is not touched. newName (MacRoman) and convertedPath
// are empty on failure.
bool ConvertToArchivedTool(const std::string& toolPath, std::string& newName, std::string& convertedPath);

// The deferred request of a tool window showing a user tool: asks and closes
// its users, converts a copy, archives a checked copy, installs the archived
// tool, then drops the user tool and opens the archived one. False when anything stopped it; the
// user tool's file is then as it was.
bool ArchiveUserTool(TDocument* toolWindow, TProtoVersion* tool);

// The tool window's archive request: recorded by the application (through
// the hook, nil: nothing happens) and carried out at its next event-loop turn.
extern void (*gUserToolArchiveRequestHook)(TDocument* toolWindow);
void RequestUserToolArchive(TDocument* toolWindow);
// Carries out a recorded request: the user tool of the window, when the
// window is still open and shows one, is archived. False otherwise.
bool RunUserToolArchiveRequest(TDocument* toolWindow);
