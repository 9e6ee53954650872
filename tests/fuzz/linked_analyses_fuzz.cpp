// Feeds arbitrary bytes to the reader of the analysis windows older files
// saved after a search window's record, in both byte orders and with and
// without the concordance flag. Whatever the bytes, the reader ends inside
// them; a workspace is begun before it ends or is dropped, never twice at
// once; an item opened outside a workspace is never a drop. Build with
// -fsanitize=fuzzer,address,undefined (QVN_BUILD_FUZZ); run by hand:
//   ./linked_analyses_fuzz -max_len=8192 corpus/linked_analyses_fuzz/

#include <cstdint>
#include <cstring>
#include <memory>

#include "documents/zones/workspace_records.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/scratch_file.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/linked_analyses.h"

namespace {

class TCheckingOpener : public TLinkedAnalysisOpener {
 public:
  void BeginWorkspace(const TWorkspaceSaveRec& window, const TWorkspaceExtraSaveRec*) override {
    if (fInWorkspace || window.tabWindowVersionNumber > kLinkedWorkspaceVersion) __builtin_trap();
    fInWorkspace = true;
  }
  void EndWorkspace(int32_t) override {
    if (!fInWorkspace) __builtin_trap();
    fInWorkspace = false;
  }
  void DropWorkspace() override {
    if (!fInWorkspace) __builtin_trap();
    fInWorkspace = false;
  }
  void NewerWorkspace() override { ++fNewer; }
  void OpenAnalysis(int32_t code, const TRecord&, std::unique_ptr<TGraphPoints> kept, const Rect&) override {
    if (code < kLinkedStatCode || code > kLinkedGraphCode) __builtin_trap();
    if (kept != nullptr && (code != kLinkedGraphCode || kept->fNumPlots < 1 || kept->fNumPlots > kGraphMaxPlots))
      __builtin_trap();
  }
  bool fInWorkspace = false;
  int fNewer = 0;
};

void ReadOne(const TByteBuffer& bytes, bool swap, bool concordance) {
  TScratchFile scratch("linked-analyses-fuzz", swap);
  if (scratch.fFile == nullptr || !scratch.Fill(bytes, 0)) return;
  TCheckingOpener opener;
  bool accepted = true;
  bool error = false;
  ReadLinkedAnalyses(scratch.fFile, concordance, accepted, error, opener);
  bool posError = false;
  const int64_t at = GetTFilePos(scratch.fFile, posError);
  if (at < 0 || at > bytes.GetSize()) __builtin_trap();
  if (opener.fNewer > 1 || (opener.fNewer == 1) == accepted) __builtin_trap();
  // A list read to its end closes the workspace it opened.
  if (!error && opener.fInWorkspace) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  TByteBuffer bytes(static_cast<int32_t>(size));
  if (size > 0) std::memcpy(bytes.GetData(), data, size);
  for (bool swap : {false, true})
    for (bool concordance : {false, true}) ReadOne(bytes, swap, concordance);
  return 0;
}
