#include "highlights/hilite_merge.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numeric>
#include <system_error>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "highlights/color_hilite.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/text/string_lists.h"
#include "settings/files/log_file.h"

namespace fs = std::filesystem;

namespace {

// ---- Deciding by time stamps -------------------------------------------------------------

// Changed since the sync; a NaN time is never later.
bool Later(double time, double than) { return time > than; }

bool OtherWins(double localTime, double otherTime, double lastSync) {
  const bool localChanged = Later(localTime, lastSync);
  const bool otherChanged = Later(otherTime, lastSync);
  return (localChanged && otherChanged && Later(otherTime, localTime)) || (otherChanged && !localChanged);
}

void Newest(double& newest, double time) {
  if (Later(time, newest)) newest = time;
}

// The latest change the copy records anywhere. A copy whose latest change
// lies before the last sync has seen nothing since: what it lacks was never
// deleted there, it only was not there yet.
double NewestChange(const TColorHilite& hl) {
  double newest = -INFINITY;
  for (int32_t n = 1; n <= hl.fNumStyles; ++n)
    if (const THiliteStyle* style = hl.fTheStyles->GetStyle(n)) Newest(newest, style->lastModTime);
  for (const auto& corpus : hl.fCorpusInfo)
    for (int32_t i = 1; i <= corpus->fVerseTimeStamps.Count(); ++i) Newest(newest, corpus->fVerseTimeStamps.Get(i));
  for (const auto& tool : hl.fToolInfo)
    for (int32_t i = 1; i <= tool->fTimeStamps.Count(); ++i) Newest(newest, tool->fTimeStamps.Get(i));
  return newest;
}

int32_t FindStyleIndex(const TColorHilite& hl, int32_t absStyleNum) {
  for (int32_t n = 1; n <= hl.fNumStyles; ++n) {
    const THiliteStyle* style = hl.fTheStyles->GetStyle(n);
    if (style != nullptr && style->absStyleNum == absStyleNum) return n;
  }
  return 0;
}

void RemoveStyleAt(TColorHilite& hl, int32_t n) {
  hl.fTheStyles->DeleteAndFreeRange(n, 1);
  hl.fNumStyles = hl.fTheStyles->Count();
}

void MergeStyles(TColorHilite& local, TColorHilite& other, double lastSync, bool otherIsNewer, bool localIsNewer) {
  for (int32_t n = local.fNumStyles; n >= 1; --n) {
    THiliteStyle* mine = local.fTheStyles->GetStyle(n);
    const int32_t at = FindStyleIndex(other, mine->absStyleNum);
    if (at != 0) {
      const THiliteStyle* theirs = other.fTheStyles->GetStyle(at);
      if (OtherWins(mine->lastModTime, theirs->lastModTime, lastSync)) {
        local.fTheStyles->Put(static_cast<THiliteStyle*>(theirs->Clone()), n);
        TObj::Free(mine);
      }
    } else if (!Later(mine->lastModTime, lastSync) && otherIsNewer) {
      // Deleted on the other side since the sync.
      RemoveStyleHilites(local, mine->absStyleNum);
      RemoveStyleAt(local, n);
    }
  }
  for (int32_t n = other.fNumStyles; n >= 1; --n) {
    const THiliteStyle* theirs = other.fTheStyles->GetStyle(n);
    if (FindStyleIndex(local, theirs->absStyleNum) != 0 || Later(theirs->lastModTime, lastSync) || !localIsNewer)
      continue;
    // Deleted here since the sync: none of its highlights come over.
    RemoveStyleHilites(other, theirs->absStyleNum);
    RemoveStyleAt(other, n);
  }
  for (int32_t n = 1; n <= other.fNumStyles; ++n) {
    const THiliteStyle* theirs = other.fTheStyles->GetStyle(n);
    if (FindStyleIndex(local, theirs->absStyleNum) != 0 || !Later(theirs->lastModTime, lastSync)) continue;
    auto* copy = static_cast<THiliteStyle*>(theirs->Clone());
    local.fTheStyles->Insert(copy, std::min(n, local.fNumStyles + 1));
    local.fNumStyles = local.fTheStyles->Count();
  }
  local.fMaxAbsoluteStyleNum = std::max(local.fMaxAbsoluteStyleNum, other.fMaxAbsoluteStyleNum);
}

std::unique_ptr<THiliteVerseInfoRec> CopyCorpus(const THiliteVerseInfoRec& from) {
  auto rec = std::make_unique<THiliteVerseInfoRec>();
  rec->fHiliteInfo.corpus = from.fHiliteInfo.corpus;
  rec->fAbsRefList.Assign(from.fAbsRefList);
  for (int32_t i = 1; i <= static_cast<int32_t>(from.fTheTexts.Count()); ++i) rec->fTheTexts.Add(from.fTheTexts.Get(i));
  rec->fVersePtrs.Assign(from.fVersePtrs);
  rec->fVerseTimeStamps.Assign(from.fVerseTimeStamps);
  rec->fVerseHiliteInfo.Assign(from.fVerseHiliteInfo);
  rec->SyncCounts();
  return rec;
}

std::unique_ptr<THiliteToolInfoRec> CopyTool(const THiliteToolInfoRec& from) {
  auto rec = std::make_unique<THiliteToolInfoRec>();
  rec->fHiliteInfo.toolName = from.fHiliteInfo.toolName;
  rec->fParagraphs.Assign(from.fParagraphs);
  rec->fToolPtrs.Assign(from.fToolPtrs);
  rec->fTimeStamps.Assign(from.fTimeStamps);
  rec->fToolHiliteInfo.Assign(from.fToolHiliteInfo);
  rec->SyncCounts();
  return rec;
}

// Which entries of a unit survive: kLocal, kOther or both (a fold).
enum : int { kNeither = 0, kLocal = 1, kOther = 2 };

// Walks the units of both sides in ascending order; decide(n, m) (0 for the
// side without the unit) says which entries the merged group keeps. One pass:
// the groups are rebuilt, not edited entry by entry.
template <class KeyL, class KeyO, class Decide, class Keep>
void WalkEntries(int32_t localCount, int32_t otherCount, KeyL localKey, KeyO otherKey, Decide&& decide, Keep&& keep) {
  int32_t n = 1, m = 1;
  while (n <= localCount || m <= otherCount) {
    const bool localOnly = m > otherCount || (n <= localCount && localKey(n) < otherKey(m));
    const bool otherOnly = n > localCount || (m <= otherCount && otherKey(m) < localKey(n));
    const int32_t ln = otherOnly ? 0 : n++;
    const int32_t om = localOnly ? 0 : m++;
    const int which = decide(ln, om);
    if (which != kNeither) keep(which, ln, om);
  }
}

// The sync rule for one unit.
auto SyncDecision(const TDoubleArray& localStamps, const TDoubleArray& otherStamps, double lastSync,
                  bool otherIsNewer) {
  return [&localStamps, &otherStamps, lastSync, otherIsNewer](int32_t n, int32_t m) {
    // Absent there: cleared there only when that copy has changed since the sync.
    if (m == 0) return Later(localStamps.Get(n), lastSync) || !otherIsNewer ? kLocal : kNeither;
    if (n == 0) return Later(otherStamps.Get(m), lastSync) ? kOther : kNeither;
    return OtherWins(localStamps.Get(n), otherStamps.Get(m), lastSync) ? kOther : kLocal;
  };
}

int64_t VerseKey(const THiliteVerseInfoRec& rec, int32_t n) {
  int16_t book = 0, verse = 0;
  rec.fAbsRefList.fPairs.GetPair(n, book, verse);
  return (static_cast<int64_t>(book) << 16) + static_cast<uint16_t>(verse);
}

// Rebuilds local's entries from both sides; a unit kept from both holds the
// other's records first and takes the other's stamp.
template <class Decide>
void RebuildCorpus(THiliteVerseInfoRec& local, const THiliteVerseInfoRec& other, const TLongIntArray* oldStyles,
                   const TLongIntArray* newStyles, Decide&& decide) {
  // The other's text indexes in the local numbering.
  TLongIntArray oldTexts, newTexts;
  for (int32_t i = 1; i <= static_cast<int32_t>(other.fTheTexts.Count()); ++i) {
    int32_t alt = 0, index = 0;
    local.FindTextIndex(other.fTheTexts.Get(i), true, alt, index);
    oldTexts.Add(i);
    newTexts.Add(index);
  }
  THiliteVerseInfoRec out;
  auto copyRecords = [&](const THiliteVerseInfoRec& from, int32_t n, bool map) {
    int32_t first = 0, last = 0;
    from.GetHiliteRange(n, first, last);
    for (int32_t r = first; r <= last; ++r) {
      TVerseHiliteArray::TItem v{};
      from.fVerseHiliteInfo.GetHiliteValues(r, v);
      if (map) {
        v[0] = MapHiliteValue(v[0], &oldTexts, &newTexts);
        v[3] = MapHiliteValue(v[3], oldStyles, newStyles);
      }
      out.fVerseHiliteInfo.SetHiliteValues(v, out.fVerseHiliteInfo.GetHiliteCount() + 1);
    }
  };
  WalkEntries(
      local.GetNumVerses(), other.GetNumVerses(), [&](int32_t n) { return VerseKey(local, n); },
      [&](int32_t m) { return VerseKey(other, m); }, decide, [&](int which, int32_t n, int32_t m) {
        const bool fromOther = (which & kOther) != 0;
        const THiliteVerseInfoRec& key = fromOther ? other : local;
        int16_t book = 0, verse = 0;
        key.fAbsRefList.fPairs.GetPair(fromOther ? m : n, book, verse);
        out.fAbsRefList.InsertAt(out.fAbsRefList.fCount + 1, TRefListInfoRec(book, verse));
        out.fVersePtrs.Add(out.fVerseHiliteInfo.GetHiliteCount() + 1);
        out.fVerseTimeStamps.Add(fromOther ? other.fVerseTimeStamps.Get(m) : local.fVerseTimeStamps.Get(n));
        if (fromOther) copyRecords(other, m, true);
        if ((which & kLocal) != 0) copyRecords(local, n, false);
      });
  local.fAbsRefList.Assign(out.fAbsRefList);
  local.fVersePtrs.Assign(out.fVersePtrs);
  local.fVerseTimeStamps.Assign(out.fVerseTimeStamps);
  local.fVerseHiliteInfo.Assign(out.fVerseHiliteInfo);
  local.SyncCounts();
}

template <class Decide>
void RebuildTool(THiliteToolInfoRec& local, const THiliteToolInfoRec& other, const TLongIntArray* oldStyles,
                 const TLongIntArray* newStyles, Decide&& decide) {
  THiliteToolInfoRec out;
  auto copyRecords = [&](const THiliteToolInfoRec& from, int32_t n, bool map) {
    int32_t first = 0, last = 0;
    from.GetHiliteRange(n, first, last);
    for (int32_t r = first; r <= last; ++r) {
      TToolHiliteArray::TItem v{};
      from.fToolHiliteInfo.GetHiliteValues(r, v);
      if (map) v[3] = MapHiliteValue(v[3], oldStyles, newStyles);
      out.fToolHiliteInfo.SetHiliteValues(v, out.fToolHiliteInfo.GetHiliteCount() + 1);
    }
  };
  WalkEntries(
      local.GetNumParagraphs(), other.GetNumParagraphs(), [&](int32_t n) { return local.fParagraphs.Get(n); },
      [&](int32_t m) { return other.fParagraphs.Get(m); }, decide, [&](int which, int32_t n, int32_t m) {
        const bool fromOther = (which & kOther) != 0;
        out.fParagraphs.Add(fromOther ? other.fParagraphs.Get(m) : local.fParagraphs.Get(n));
        out.fToolPtrs.Add(out.fToolHiliteInfo.GetHiliteCount() + 1);
        out.fTimeStamps.Add(fromOther ? other.fTimeStamps.Get(m) : local.fTimeStamps.Get(n));
        if (fromOther) copyRecords(other, m, true);
        if ((which & kLocal) != 0) copyRecords(local, n, false);
      });
  local.fParagraphs.Assign(out.fParagraphs);
  local.fToolPtrs.Assign(out.fToolPtrs);
  local.fTimeStamps.Assign(out.fTimeStamps);
  local.fToolHiliteInfo.Assign(out.fToolHiliteInfo);
  local.SyncCounts();
}

void MergeCorpus(THiliteVerseInfoRec& local, const THiliteVerseInfoRec& other, double lastSync, bool otherIsNewer) {
  RebuildCorpus(local, other, nullptr, nullptr,
                SyncDecision(local.fVerseTimeStamps, other.fVerseTimeStamps, lastSync, otherIsNewer));
}

void MergeTool(THiliteToolInfoRec& local, const THiliteToolInfoRec& other, double lastSync, bool otherIsNewer) {
  RebuildTool(local, other, nullptr, nullptr, SyncDecision(local.fTimeStamps, other.fTimeStamps, lastSync, otherIsNewer));
}

int FoldDecision(int32_t n, int32_t m) { return (n != 0 ? kLocal : 0) | (m != 0 ? kOther : 0); }

// Opens a lent file for the merge; a closed file is opened and closed again.
std::unique_ptr<TColorHilite> OpenForMerge(TFile* file, bool& error) {
  if (error || file == nullptr) {
    error = true;
    return nullptr;
  }
  const bool wasOpen = IsTFileOpen(file);
  if (!wasOpen) OpenTFile(file, error);
  if (error) return nullptr;
  auto hl = std::make_unique<TColorHilite>(u"", file);
  if (!wasOpen) CloseTFile(file, true);
  // A copy read only in part would look as if its missing units were deleted.
  if (hl->IsDamaged()) error = true;
  return hl;
}

// ---- Repair ------------------------------------------------------------------------------

constexpr int16_t kRepairLogList = 10455;
constexpr int16_t kRepairLogNameItem = 11;
constexpr int16_t kRepairedParagraphItem = 17;
constexpr int16_t kRebuiltEntriesItem = 18;
constexpr int16_t kRebuiltPointersItem = 19;

class TRepairLog {
 public:
  explicit TRepairLog(const std::string& hiliteName) : fHiliteName(AnsiToUStr(hiliteName)) {}
  ~TRepairLog() {
    if (fLog) fLog->Close();
  }
  void Write(int16_t item, const std::string& toolName, int32_t number = 0) {
    std::u16string text;
    GetListString(kRepairLogList, item, text);
    Replace(text, AnsiToUStr(toolName));
    Replace(text, NumToUStrPlain(number));
    if (!Open()) return;
    bool error = false;
    fLog->AppendLine(u"\r" + text, false, error);
  }

 private:
  static std::u16string NumToUStrPlain(int32_t n) { return AnsiToUStr(std::to_string(n)); }
  static void Replace(std::u16string& text, const std::u16string& with) {
    const size_t at = text.find(u"%@");
    if (at != std::u16string::npos) text.replace(at, 2, with);
  }
  bool Open() {
    if (fLog || fFailed) return !fFailed;
    std::u16string name;
    GetListString(kRepairLogList, kRepairLogNameItem, name);
    Replace(name, fHiliteName);
    const std::string folder = GetDocumentsFolderPath() + "Quorvandel Logs/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    TFile folderFile;
    folderFile.fIsFolder = true;
    InitTFile(&folderFile, AnsiToUStr(folder));
    bool error = name.empty();
    if (!error) fLog = std::make_unique<TLogFile>(&folderFile, error, UStrToMacRoman(name));
    if (error) {
      fLog.reset();
      fFailed = true;
    }
    return !fFailed;
  }

  std::u16string fHiliteName;
  std::unique_ptr<TLogFile> fLog;
  bool fFailed = false;
};

// Paragraph numbers of the records, in record order.
std::vector<int32_t> RecordParagraphs(const THiliteToolInfoRec& tool) {
  std::vector<int32_t> out;
  for (int32_t r = 1; r <= tool.fToolHiliteInfo.GetHiliteCount(); ++r)
    out.push_back(tool.fToolHiliteInfo.GetAbsParagraphNum(r));
  return out;
}

// 1-based index of the first record after `after` whose paragraph is value; 0 when none.
int32_t FirstRecordWith(const std::vector<int32_t>& paragraphs, int32_t value, int32_t after) {
  for (size_t r = static_cast<size_t>(std::max(after, 0)); r < paragraphs.size(); ++r)
    if (paragraphs[r] == value) return static_cast<int32_t>(r + 1);
  return 0;
}

// Entries rebuilt from the records' paragraph numbers.
bool RebuildToolEntries(THiliteToolInfoRec& tool) {
  std::vector<int32_t> all, valid;
  int32_t lastValid = 0;
  for (int32_t p : RecordParagraphs(tool)) {
    if (p == lastValid) continue;
    all.push_back(p);
    if (IsValidParagraphNum(p)) {
      valid.push_back(p);
      lastValid = p;
    }
  }
  const int32_t entries = tool.GetNumParagraphs();
  if (entries == static_cast<int32_t>(valid.size()) || entries == static_cast<int32_t>(all.size())) {
    bool changed = false;
    for (size_t k = 0; k < valid.size() && static_cast<int32_t>(k) < entries; ++k) {
      changed = changed || tool.fParagraphs.Get(static_cast<int32_t>(k + 1)) != valid[k];
      tool.fParagraphs.Put(valid[k], static_cast<int32_t>(k + 1));
    }
    return changed;
  }
  for (int32_t r = tool.fToolHiliteInfo.GetHiliteCount(); r >= 1; --r)
    if (!IsValidParagraphNum(tool.fToolHiliteInfo.GetAbsParagraphNum(r))) tool.fToolHiliteInfo.DeleteHilite(r);
  const std::vector<int32_t> paragraphs = RecordParagraphs(tool);
  tool.fParagraphs.Clear();
  tool.fToolPtrs.Clear();
  tool.fTimeStamps.Clear();
  const double now = GetAbsoluteTime();
  for (int32_t p : valid) {
    const int32_t first = FirstRecordWith(paragraphs, p, 0);
    tool.fParagraphs.Add(p);
    tool.fToolPtrs.Add(first != 0 ? first : static_cast<int32_t>(paragraphs.size()));
    tool.fTimeStamps.Add(now);
  }
  tool.SyncCounts();
  return true;
}

// A paragraph number for record r (1-based) from its neighbours; 0 when none.
int32_t ParagraphFromNeighbours(const THiliteToolInfoRec& tool, const std::vector<int32_t>& paragraphs, int32_t r) {
  const int32_t count = static_cast<int32_t>(paragraphs.size());
  const int32_t entries = tool.GetNumParagraphs();
  auto entryOf = [&](int32_t record) {
    for (int32_t e = entries; e >= 1; --e)
      if (tool.fToolPtrs.Get(e) <= record) return e;
    return 0;
  };
  auto para = [&](int32_t record) { return paragraphs[static_cast<size_t>(record - 1)]; };
  if (r == 1 && count >= 2) {
    const int32_t e = entryOf(2);
    if ((e == 2 && IsValidParagraphNum(tool.fParagraphs.Get(1))) || e == 1) return tool.fParagraphs.Get(1);
    return 0;
  }
  if (r == count && count >= 2) {
    const int32_t e = entryOf(count - 1);
    if ((e == entries - 1 && IsValidParagraphNum(tool.fParagraphs.Get(entries))) || e == entries)
      return tool.fParagraphs.Get(entries);
    return 0;
  }
  if (r <= 1 || r >= count) return 0;
  if (para(r - 1) == para(r + 1)) return para(r - 1);
  for (int32_t i = 1; i + 2 <= entries; ++i)
    if (tool.fParagraphs.Get(i) == para(r - 1) && tool.fParagraphs.Get(i + 2) == para(r + 1))
      return tool.fParagraphs.Get(i + 1);
  return 0;
}

// Repairs one tool; answers whether the file needs writing.
bool RepairTool(THiliteToolInfoRec& tool, int32_t firstStyle, TRepairLog& log, bool& changed) {
  const std::string& name = tool.fHiliteInfo.toolName;
  const int32_t entries = tool.GetNumParagraphs();
  bool repaired = false, rebuild = false;
  std::vector<int32_t> paragraphs = RecordParagraphs(tool);
  for (int32_t n = 1; n <= entries; ++n) {
    if (IsValidParagraphNum(tool.fParagraphs.Get(n))) continue;
    const int32_t after = n > 1 ? FirstRecordWith(paragraphs, tool.fParagraphs.Get(n - 1), 0) : 0;
    int32_t found = 0;
    if (n < entries) {
      const int32_t next = FirstRecordWith(paragraphs, tool.fParagraphs.Get(n + 1), after);
      if (next > 1) found = paragraphs[static_cast<size_t>(next - 2)];
    } else if (after >= 1 && after < static_cast<int32_t>(paragraphs.size())) {
      found = paragraphs[static_cast<size_t>(after)];
    }
    if (IsValidParagraphNum(found)) {
      tool.fParagraphs.Put(found, n);
      log.Write(kRepairedParagraphItem, name, found);
      repaired = true;
    } else {
      rebuild = true;
    }
  }
  if (rebuild) {
    repaired = RebuildToolEntries(tool) || repaired;
    if (repaired) log.Write(kRebuiltEntriesItem, name);
    paragraphs = RecordParagraphs(tool);
  }
  for (int32_t r = 1; r <= static_cast<int32_t>(paragraphs.size()); ++r) {
    if (IsValidParagraphNum(paragraphs[static_cast<size_t>(r - 1)])) continue;
    const int32_t p = ParagraphFromNeighbours(tool, paragraphs, r);
    if (!IsValidParagraphNum(p)) continue;
    TToolHiliteArray::TItem v{};
    tool.fToolHiliteInfo.GetHiliteValues(r, v);
    v[0] = p;
    const bool startBad = !IsValidParagraphNum(v[1]) && v[1] != 0;
    if (startBad) v[1] = IsValidParagraphNum(v[2]) ? v[2] - 1 : 1;
    if (!IsValidParagraphNum(v[2])) v[2] = v[1] + 1;
    if (v[3] == 0) v[3] = firstStyle;
    tool.fToolHiliteInfo.SetHiliteValues(v, r);
    paragraphs[static_cast<size_t>(r - 1)] = p;
    log.Write(kRepairedParagraphItem, name, p);
    repaired = true;
  }
  const int32_t count = tool.fToolHiliteInfo.GetHiliteCount();
  bool badPointer = false;
  for (int32_t n = 1; n <= tool.GetNumParagraphs(); ++n) {
    const int32_t ptr = tool.fToolPtrs.Get(n);
    if (ptr < 1 || ptr > count || ptr > kMaxValidParagraph) badPointer = true;
  }
  if (!repaired && !badPointer) return false;
  if (repaired) {
    // Entries ascending, each keeping its own time stamp.
    std::vector<int32_t> order(static_cast<size_t>(tool.GetNumParagraphs()));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return tool.fParagraphs.Get(a) < tool.fParagraphs.Get(b); });
    TLongIntArray sortedParas;
    TDoubleArray sortedStamps;
    for (int32_t i : order) {
      sortedParas.Add(tool.fParagraphs.Get(i));
      sortedStamps.Add(tool.fTimeStamps.Get(i));
    }
    tool.fParagraphs.Assign(sortedParas);
    tool.fTimeStamps.Assign(sortedStamps);
    // Records by paragraph, keeping their order within one.
    std::vector<TToolHiliteArray::TItem> records(static_cast<size_t>(count));
    for (int32_t r = 1; r <= count; ++r) tool.fToolHiliteInfo.GetHiliteValues(r, records[static_cast<size_t>(r - 1)]);
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a[0] < b[0]; });
    for (int32_t r = 1; r <= count; ++r) tool.fToolHiliteInfo.SetHiliteValues(records[static_cast<size_t>(r - 1)], r);
    changed = true;
  }
  // Pointers from the records: each new paragraph number starts the next entry.
  bool pointerChanged = false;
  int32_t entry = 0, previous = 0;
  for (int32_t r = 1; r <= count && entry < tool.GetNumParagraphs(); ++r) {
    const int32_t p = tool.fToolHiliteInfo.GetAbsParagraphNum(r);
    if (r > 1 && p == previous) continue;
    previous = p;
    ++entry;
    if (tool.fToolPtrs.Get(entry) != r) {
      tool.fToolPtrs.Put(r, entry);
      pointerChanged = true;
    }
  }
  if (pointerChanged && !repaired) log.Write(kRebuiltPointersItem, name);
  tool.SyncCounts();
  // Repaired numbers are written too, not only moved pointers.
  return pointerChanged || repaired;
}

}  // namespace

void MergeHiliteObjects(TColorHilite& local, TColorHilite& other, double lastSync) {
  const bool otherIsNewer = Later(NewestChange(other), lastSync);
  const bool localIsNewer = Later(NewestChange(local), lastSync);
  MergeStyles(local, other, lastSync, otherIsNewer, localIsNewer);
  for (const auto& theirs : other.fCorpusInfo) {
    int32_t index = 0;
    local.FindCorpus(theirs->fHiliteInfo.corpus, false, index);
    if (index != 0) {
      MergeCorpus(*local.GetCorpusInfo(index), *theirs, lastSync, otherIsNewer);
    } else if (local.GetNumCorpora() < kMaxHiliteCorpora) {
      local.fCorpusInfo.push_back(CopyCorpus(*theirs));
    } else {
      WriteDebugLog("Highlight merge: corpus " + std::to_string(theirs->fHiliteInfo.corpus) +
                    " not taken, the file holds the most corpora it can");
    }
  }
  for (const auto& theirs : other.fToolInfo) {
    int32_t index = 0;
    local.FindToolInfo(theirs->fHiliteInfo.toolName, false, index);
    if (index != 0)
      MergeTool(*local.GetToolInfo(index), *theirs, lastSync, otherIsNewer);
    else
      local.fToolInfo.push_back(CopyTool(*theirs));
  }
}

void MergeHiliteFiles(TFile* localFile, TFile* otherFile, bool& error, double lastSync) {
  error = false;
  std::unique_ptr<TColorHilite> local = OpenForMerge(localFile, error);
  std::unique_ptr<TColorHilite> other = OpenForMerge(otherFile, error);
  if (error) return;
  // The merge may delete units by the other side's word: keep what was here.
  std::error_code ec;
  const std::string path = local->GetPath();
  fs::copy_file(path, path + ".before-merge", fs::copy_options::overwrite_existing, ec);
  if (ec) {
    WriteDebugLog("Highlight merge: no copy of the local file could be kept; nothing merged");
    error = true;
    return;
  }
  MergeHiliteObjects(*local, *other, lastSync);
  local->WriteFile(error);
}

void FoldHiliteCorpus(THiliteVerseInfoRec& into, const THiliteVerseInfoRec& from, const TLongIntArray& oldStyles,
                      const TLongIntArray& newStyles) {
  RebuildCorpus(into, from, &oldStyles, &newStyles, &FoldDecision);
}

void FoldHiliteTool(THiliteToolInfoRec& into, const THiliteToolInfoRec& from, const TLongIntArray& oldStyles,
                    const TLongIntArray& newStyles) {
  RebuildTool(into, from, &oldStyles, &newStyles, &FoldDecision);
}

void RepairToolHilites(TColorHilite& hilite, bool& changed) {
  changed = false;
  TRepairLog log(fs::path(hilite.GetPath()).stem().string());
  const THiliteStyle* first = hilite.fTheStyles->GetStyle(1);
  const int32_t firstStyle = first != nullptr ? first->absStyleNum : 1;
  bool write = false;
  for (const auto& tool : hilite.fToolInfo) write = RepairTool(*tool, firstStyle, log, changed) || write;
  if (write) {
    changed = true;
    bool error = false;
    hilite.WriteFile(error);
  }
}
