#pragma once
// The session record codes and the document openers by code. The document
// classes live in later layers: each registers the opener of its code (which
// reads what the application stores before the document's own record, finds
// the module, makes the document and lets it read its record) and the writer
// of its document kind. The application installs the workspace records of
// the document layer so that workspace groups go through these tables.

#include <cstdint>
#include <functional>
#include <string>

class TByteBuffer;
class TDocument;
class TFile;
class TWorkspace;

enum ESessionRecordCode : int32_t {
  kSessionWorkspaceStart = -1,
  kSessionWorkspaceEnd = -2,
  kSessionZoneTree = -4,
  kSessionZoneEnd = -5,
  kSessionLibraryWindow = 21,
  kSessionInstantDetails = 22,
  // Codes from here on end the records (the end marker is one of them).
  kSessionRecordsEnd = 200,
};

// The newest workspace layout this program writes and reads.
constexpr int32_t kNewestSessionLayout = 5;

enum class ESessionRecordKind {
  kDocument,      // one document and its records
  kShowWindow,    // the library or instant-details window, no data
  kFrame,         // a workspace, zone tree or zone end code
  kNewer,         // a code a newer version wrote
  kEnd,           // the end of the records
};
ESessionRecordKind ClassifySessionRecord(int32_t code);
// Whether a document restored from the code joins the reopened documents
// (the ones whose searches run again); some do only for a library item.
bool SessionCodeJoinsReopened(int32_t code, bool forLibrary);

enum class ESessionOpenMode {
  kSkip,         // step over the record only
  kIntoWorkspace,  // the document lands in the workspace's forced zone
  kOwnWindow,    // the document opens in a window of its own
};

struct TSessionOpenRequest {
  ESessionOpenMode fMode = ESessionOpenMode::kSkip;
  TWorkspace* fInto = nullptr;
  // The restored window takes the session file as its own.
  bool fAdopt = false;
  TFile* fFile = nullptr;
  int32_t fGroupVersion = 0;
};
// The session file's name without its extension: the alerts of a window
// being restored name it.
std::string SessionFileTitle(const TSessionOpenRequest& request);

// Reads the record at pos (at its 32-bit code) and moves past it. False when
// the record is damaged or its module is missing (an error of that
// document); ok false when the document refuses its record (written by a
// newer version). made is the new document (nil when skipping).
using TSessionDocumentOpener = std::function<bool(int32_t code, TByteBuffer& buffer, int32_t& pos, bool swap,
                                                  const TSessionOpenRequest& request, bool& ok, TDocument*& made)>;
void SetSessionDocumentOpener(int32_t code, TSessionDocumentOpener opener);
const TSessionDocumentOpener* GetSessionDocumentOpener(int32_t code);

// Writes the document's record beginning with its session code.
using TSessionDocumentWriter =
    std::function<void(TDocument* document, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error)>;
void SetSessionDocumentWriter(int16_t docKind, TSessionDocumentWriter writer);
void ClearSessionDocumentTables();

// Points the document layer's workspace records at the tables above. The
// request of a read in progress (mode, adopt flag, group version) is passed
// through SetSessionOpenContext; ok false from an opener counts as a failure.
void InstallSessionDocumentRecords();
// The name of a document that had no record to write in the last write
// through the installed writer (the save then fails); empty when none.
const std::u16string& DocumentWithoutSessionRecord();
void ForgetDocumentWithoutSessionRecord();
void SetSessionOpenContext(const TSessionOpenRequest* request);
// The last document an opener made through the installed reader, and whether
// it refused its record.
TDocument* LastOpenedSessionDocument();
bool LastSessionOpenRefused();

// A module name as the application stores it before a document: a 32-byte
// field of a length byte and up to 31 MacRoman characters. False when the
// field does not fit in the buffer or its length is impossible.
bool ReadSessionModuleName(TByteBuffer& buffer, int32_t& pos, std::string& name);
void WriteSessionModuleName(TByteBuffer& buffer, int32_t& pos, const std::string& name);
