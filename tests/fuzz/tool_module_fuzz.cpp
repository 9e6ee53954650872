// Feeds arbitrary bytes to the tool-module reader: the tool opens, and its
// fields (words, Scripture lists, word positions) and display list (entry
// texts, styles, hyperlinks, link targets, diagrams, extra data) are read
// the way a tool pane and a tool search read them. Build with
// -fsanitize=fuzzer,address,undefined (QVN_BUILD_FUZZ); run by hand:
//   ./tool_module_fuzz -max_len=8192 corpus/tool_module_fuzz/

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <string>

#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "text/records/text_records.h"

namespace {

// Reads are capped so that a large count in a small file costs no more than
// a pane's first screen would.
constexpr int32_t kMostRead = 64;

void ReadFields(THelpsVersion& tool) {
  for (int32_t f = 1; f <= tool.GetNumFields(); ++f) {
    THelpWdListInfo* info = tool.fFields->GetInfo(f);
    if (info == nullptr) continue;
    if (TProtoWordList* words = info->wdGroupList) {
      bool err = false;
      words->EnsureLoaded(err);
      if (!err) {
        std::string word;
        for (int32_t n = 1; n <= std::min(words->GetCount(), kMostRead); ++n) {
          words->GetWord(n, true, false, word);
          int32_t index = 0;
          words->FindWord(word, index);
        }
        int32_t index = 0;
        words->FindWord("logos", index);
      }
    }
    if (THelpsIndexList* index = info->wdGroupIndex) {
      for (int32_t n = 1; n <= std::min(index->fWordCount, kMostRead); ++n) {
        THelpsRefList refs(&tool);
        index->ReadWordRefs(n, refs);
      }
    }
  }
}

void ReadDisplayList(THelpsVersion& tool) {
  THelpsDisplayList* list = tool.fDisplayList.get();
  if (list == nullptr) return;
  THyperArray* hypers = nullptr;
  for (int32_t entry = 1; entry <= std::min(list->GetEntryCount(), kMostRead); ++entry) {
    const int64_t ref = entry - kRelativeEntryBase;
    bool err = false;
    TCharArray text;
    int32_t length = 0;
    list->ReadEntryText(ref, text, err, length);
    err = false;
    THelpStyleArray styles;
    int32_t runs = 0;
    list->ReadEntryStyles(styles, ref, err, false, runs);
    err = false;
    list->ReadEntryHypers(hypers, ref, err);
    list->GetParagraphCode(entry);
    err = false;
    bool found = false;
    TDiagramDataRec diagram;
    list->ReadDiagram(diagram, entry, err, found);
    tool.FindArticle(entry);
    tool.GetFieldWordMap(entry);
  }
  delete hypers;
  std::string target;
  for (int32_t n = 1; n <= std::min(list->fLinkTargetCount, kMostRead); ++n) list->GetLinkTarget(n, target);
  for (int32_t n = 1; n <= std::min(list->fExtraCount, kMostRead); ++n) {
    TByteBuffer extra;
    bool err = false;
    list->ReadExtraData(extra, n, err);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    // TMPDIR may name a memory file system: the savers sync every file.
    std::string pattern = (std::filesystem::temp_directory_path() / "qvn-tool-fuzz-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    return (made != nullptr ? pattern : std::filesystem::temp_directory_path().string());
  }();
  const std::string path = folder + "/fuzz.tool";
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  auto* file = new TFile();
  file->fFolderPath = UStrFromNativePath(folder);
  file->fName = u"fuzz.tool";
  bool err = false;
  OpenTFileReadOnly(file, err);
  if (err) {
    DisposeTFile(file);
    return 0;
  }
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(file, err, false, 0);
  if (tool == nullptr || err) return 0;
  ReadFields(*tool);
  ReadDisplayList(*tool);
  for (int32_t w = 1; w <= kMostRead; ++w) tool->GetTitleFirstArticle(w);
  return 0;
}
