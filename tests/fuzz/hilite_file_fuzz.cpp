// Feeds arbitrary bytes to the highlight-file reader, walks every entry the
// way a pane looks its highlights up, saves what was read and reads the save
// again: a saved file must read whole, with all that was read before, and
// reading and saving it again must come to the same bytes. Build with -fsanitize=fuzzer,address,undefined (QVN_BUILD_FUZZ); run by hand:
//   ./hilite_file_fuzz -max_len=8192 corpus/hilite_file_fuzz/

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/text_convert.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_data.h"
#include "platform/files/file.h"
#include "settings/files/settings_folders.h"

namespace {

void NoSync() {}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An entry's records lie inside the group's records: the look-ups and the
// erasers of a pane walk first..last and delete from it.
void CheckRange(int32_t first, int32_t last, int32_t records) {
  if (first < 1 || last > records || last < first - 1) __builtin_trap();
}

// Every look-up a pane makes over the whole range of every entry; each found
// record lies past the one before.
void WalkEntries(TColorHilite& hl) {
  for (int32_t c = 1; c <= hl.GetNumCorpora(); ++c) {
    THiliteVerseInfoRec* rec = hl.GetCorpusInfo(c);
    for (int32_t n = 1; n <= rec->GetNumVerses(); ++n) {
      int32_t first = 0, last = 0;
      rec->GetHiliteRange(n, first, last);
      CheckRange(first, last, rec->fVerseHiliteInfo.GetHiliteCount());
      for (int32_t t = 1; t <= static_cast<int32_t>(rec->fTheTexts.Count()); ++t) {
        const std::string name = rec->fTheTexts.Get(t);
        bool found = true;
        for (int32_t at = 0; found;) {
          const int32_t before = at;
          rec->FindHiliteInRange(name, n, found, at, true, false, before, 32767, 0);
          if (found && (at <= before || at > last)) __builtin_trap();
        }
      }
      bool found = true;
      for (int32_t at = 0; found;) {
        const int32_t before = at;
        rec->FindHiliteInRange("", n, found, at, true, true, before, 32767, 0);
        if (found && (at <= before || at > last)) __builtin_trap();
      }
    }
  }
  for (int32_t t = 1; t <= hl.GetNumTools(); ++t) {
    THiliteToolInfoRec* rec = hl.GetToolInfo(t);
    for (int32_t n = 1; n <= rec->GetNumParagraphs(); ++n) {
      int32_t first = 0, last = 0, index = 0;
      rec->GetHiliteRange(n, first, last);
      CheckRange(first, last, rec->fToolHiliteInfo.GetHiliteCount());
      rec->FindParagraph(rec->fParagraphs.Get(n), index);
      bool found = true;
      for (int32_t at = 0; found;) {
        const int32_t before = at;
        rec->FindHiliteInRange(n, INT32_MIN, INT32_MAX, before, at, found);
        if (found && (at <= before || at > last)) __builtin_trap();
      }
    }
  }
  for (int32_t p = 1; p <= hl.GetNumPenInfos(); ++p) {
    THilitePenInfoRec* rec = hl.GetPenInfoRec(p);
    for (int32_t n = 1; n <= rec->GetNumRefs(); ++n) {
      int32_t first = 0, last = 0, book = 0, verse = 0, index = 0;
      rec->GetHiliteRange(n, first, last);
      CheckRange(first, last, rec->fPenHiliteInfo.GetHiliteCount());
      rec->fPenRefs.GetPairAt(n, book, verse);
      rec->fPenRefs.FindPair(book, verse, index);
      TPenHiliteData stroke;
      for (int32_t r = first; r <= last; ++r) rec->fPenHiliteInfo.GetPenHilite(r, stroke);
    }
  }
}

// How much the object holds: styles, and per group its units, pointers,
// stamps and records.
std::vector<int32_t> Counts(const TColorHilite& hl) {
  std::vector<int32_t> v = {hl.fNumStyles, hl.GetNumCorpora(), hl.GetNumTools(), hl.GetNumPenInfos()};
  for (const auto& rec : hl.fCorpusInfo)
    v.insert(v.end(), {static_cast<int32_t>(rec->fTheTexts.Count()), rec->GetNumVerses(), rec->fVersePtrs.Count(),
                       rec->fVerseTimeStamps.Count(), rec->fVerseHiliteInfo.GetHiliteCount()});
  for (const auto& rec : hl.fToolInfo)
    v.insert(v.end(), {rec->fParagraphs.Count(), rec->fToolPtrs.Count(), rec->fTimeStamps.Count(),
                       rec->fToolHiliteInfo.GetHiliteCount()});
  for (int32_t p = 1; p <= hl.GetNumPenInfos(); ++p) {
    const THilitePenInfoRec* rec = hl.GetPenInfoRec(p);
    v.insert(v.end(), {rec->GetNumRefs(), rec->fPenPtrs.Count(), rec->fPenTimeStamps.Count(),
                       rec->fPenHiliteInfo.GetHiliteCount()});
  }
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    // TMPDIR may name a memory file system: the savers sync every file.
    std::string pattern = (std::filesystem::temp_directory_path() / "qvn-hilite-fuzz-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    const std::string folder = (made != nullptr ? pattern : std::filesystem::temp_directory_path().string()) + "/";
    SetPathOverride(folder);
    gHighlightFilesFolder = UStrFromNativePath(folder);
    SetHiliteSyncHook(&NoSync);
    // The first object makes the file: its path is where every input goes.
    TColorHilite first(u"Fuzz");
    return first.GetPath();
  }();
  if (path.empty()) return 0;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::vector<int32_t> counts;
  std::string saved;
  {
    TColorHilite hl(u"Fuzz");
    WalkEntries(hl);
    counts = Counts(hl);
    bool error = false;
    hl.WriteFile(error);
    if (error) return 0;
    saved = Slurp(path);
  }
  // What was saved reads whole with everything the first object held. Reading
  // mends styles (names, ranges, revision), so the bytes may change once; the
  // save of that is read and saved to the same bytes.
  {
    TColorHilite again(u"Fuzz");
    if (again.IsDamaged() || Counts(again) != counts) __builtin_trap();
    WalkEntries(again);
    bool error = false;
    again.WriteFile(error);
    if (error) __builtin_trap();
    saved = Slurp(path);
  }
  TColorHilite third(u"Fuzz");
  if (third.IsDamaged() || Counts(third) != counts) __builtin_trap();
  bool error = false;
  third.WriteFile(error);
  if (error || Slurp(path) != saved) __builtin_trap();
  return 0;
}
