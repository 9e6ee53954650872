#include "search/construct/gram_session.h"

#include <memory>
#include <string>

#include "app/sessions/session_records.h"
#include "documents/workspace/workspace.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/scratch_file.h"
#include "search/construct/gram_app_hooks.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_file.h"

namespace {

// Reads the record after its code into the window; answers how far it read.
int64_t ReadInto(TGramDoc& doc, const TByteBuffer& buffer, int32_t at, bool swap, bool& accepted, bool& error) {
  TScratchFile file("quorvandel-construct", swap);
  if (!file.Fill(buffer, at)) {
    error = true;
    return 0;
  }
  ReadGramDocFromWorkspace(doc, file.fFile, accepted, error);
  return file.fFile->GetThreadPosition();
}

}  // namespace

void WriteConstructSessionRecord(TDocument* document, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error) {
  auto* doc = dynamic_cast<TGramDoc*>(document);
  if (doc == nullptr) {
    error = true;
    return;
  }
  // The record begins with its code, 0.
  WriteScratchRecord("quorvandel-construct", swap, buffer, pos, error,
                     [doc](TFile* file, bool& failed) { SaveGramDocToWorkspace(*doc, file, failed); });
}

bool OpenConstructSessionRecord(TByteBuffer& buffer, int32_t& pos, bool swap, const TSessionOpenRequest& request,
                                bool& ok, TDocument*& made) {
  made = nullptr;
  ok = true;
  if (pos < 0 || buffer.GetSize() - pos < 4) return false;
  const int32_t start = pos + 4;
  // Read first into a window of no workspace: a skipped, refused or damaged
  // record makes no window, and the record's length is only known once read.
  bool accepted = false;
  bool error = false;
  int64_t length = 0;
  {
    std::unique_ptr<TGramDoc> reader(NewGramDoc(kGramSimple, nullptr, nullptr, false, false, true));
    if (reader == nullptr) return false;
    length = ReadInto(*reader, buffer, start, swap, accepted, error);
  }
  if (error || length < 0 || length > buffer.GetSize() - start) return false;
  pos = start + static_cast<int32_t>(length);
  ok = accepted;
  if (request.fMode != ESessionOpenMode::kIntoWorkspace || request.fInto == nullptr || !accepted) return true;
  TGramDoc* doc = nullptr;
  {
    TGramDocOwnerScope owner(request.fInto->GetRootModel());
    doc = NewGramDoc(kGramSimple, nullptr, nullptr, false, false, true);
  }
  if (doc == nullptr) return false;
  doc->ResetMenuFlags(false);
  if (!request.fInto->AddDocument(doc)) {
    delete doc;
    return false;
  }
  doc->fWindow = request.fInto;
  ReadInto(*doc, buffer, start, swap, accepted, error);
  ShowConstructView(doc);
  made = doc;
  return !error;
}

void InstallConstructSessionRecords() {
  SetSessionDocumentOpener(kConstructSessionCode, [](int32_t, TByteBuffer& buffer, int32_t& pos, bool swap,
                                                     const TSessionOpenRequest& request, bool& ok, TDocument*& made) {
    return OpenConstructSessionRecord(buffer, pos, swap, request, ok, made);
  });
  SetSessionDocumentWriter(kGramDocKind, &WriteConstructSessionRecord);
}
