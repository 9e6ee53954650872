#include "search/analytics/statistics_tally.h"

bool IsIntertextLexType(ESortType type) { return type >= kIntertextLex1 && type <= kIntertextLexExtra32; }
bool IsIntertextWordType(ESortType type) { return type >= kIntertextWord1 && type <= kIntertextWordExtra32; }
int32_t IntertextColumnOf(ESortType type) {
  if (IsIntertextLexType(type)) return type - 1100;
  if (IsIntertextWordType(type)) return type - 1200;
  return 0;
}
void FillTallySettings(TTallySettings&, TProtoVersion*, const TStatisticsDisplayRec&, bool, double, int16_t) {}
int32_t GetEntryKey(ESortType, const TWdHitStatInfo&) { return 0; }
void GetTagAttribute(ESortType, int32_t, bool, int32_t& value, const TProtoWordList*, bool, bool) { value = 0; }
void GetTagAttributeCached(TWdHitStatInfo&, ESortType, int32_t, bool& changed, int32_t& value, const TTallySettings&) {
  changed = false;
  value = 0;
}
TTallyEntries::~TTallyEntries() { Clear(); }
void TTallyEntries::InsertCopy(const TWdHitStatInfo&, int32_t) {}
void TTallyEntries::Clear() { fEntries.clear(); }
void CopyHitStat(const TWdHitStatInfo& from, TWdHitStatInfo& to) { to = from; }
void CompareTallyEntries(const TTallySettings&, const TSortTypeArray&, bool, TWdHitStatInfo&, int32_t,
                         TWdHitStatInfo&, int32_t, bool& equal, bool& goesAfter) {
  equal = true;
  goesAfter = false;
}
void CompareTallyEntriesByType(ESortType, bool, const TWdHitStatInfo&, const TWdHitStatInfo&, bool& equal,
                               bool& goesAfter) {
  equal = true;
  goesAfter = false;
}
int32_t InsertTallyEntry(TWdHitStatInfo&, TTallyEntries&, const TTallySettings&, const TSortTypeArray&,
                         std::vector<int32_t>*, const TTallyInsert&) {
  return 0;
}
int32_t GetWholeModuleCount(const TTallySettings&, ESortType, const TWdHitStatInfo&) { return 0; }
bool SameElementKeys(const TTallySettings&, const TSortTypeArray&, TWdHitStatInfo&, TWdHitStatInfo&, bool) {
  return true;
}
void SumKeyGroup(TStatisticsTally&, const TSortTypeArray&, int32_t& total, int32_t& nextIndex, int32_t lastIndex,
                 int32_t, bool, bool) {
  total = 0;
  nextIndex = lastIndex + 1;
}
void TStatisticsTally::TallyWordHits(const TStatWords&) {}
void TStatisticsTally::GroupTally() {}
int32_t TStatisticsTally::GetModuleCount(int32_t) const { return 0; }
int32_t TStatisticsTally::GetLevelCount(int32_t, int32_t) const { return 0; }
bool HasMissingAlignment(const TStatInfo&) { return false; }
bool HasMissingSyntax(const TStatInfo&) { return false; }
void DropKnownIntertextColumns(const TStatInfo&, std::vector<std::string>&) {}
bool RerunSearchForExtraData(TSearchDoc&, const std::vector<std::string>&, bool, bool) { return false; }
bool CheckExtraSearchData(TSearchDoc&, const TStatisticsDisplayRec&, const std::vector<std::string>&) {
  return false;
}
