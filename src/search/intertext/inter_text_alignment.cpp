#include "search/intertext/inter_text_alignment.h"

#include <algorithm>

#include "foundation/typed_arrays.h"

int32_t ChooseMappingKind(const TMappingTexts& t) {
  if (t.wordMapLinks) return kMapWordMap;
  const bool hebrewGreek =
      (t.thisLanguage == 3 && t.otherLanguage == 2) || (t.thisLanguage == 2 && t.otherLanguage == 3);
  if (hebrewGreek && t.interlinearAvailable && t.interlinearCoversBoth) return kMapInterlinear;
  if (t.thisTagged && t.otherTagged && t.thisLanguage == t.otherLanguage) return kMapProportional;
  return kMapNone;
}

bool ProportionalAlignmentRefused(int32_t thisCount, int32_t otherCount) {
  const int32_t d = thisCount - otherCount;
  if (d <= 0) return otherCount > 0 && static_cast<double>(d) / otherCount < -kMaxLengthDifference;
  return thisCount <= 0 || static_cast<double>(d) / thisCount > kMaxLengthDifference;
}

int32_t StepBackOverEndMarkers(int32_t p, int16_t otherLanguage, const std::function<bool(int32_t)>& isEndMarker) {
  if (otherLanguage != 1 && otherLanguage != 2) return p;
  bool stepped = false;
  if (p > 1 && isEndMarker(p - 1)) {
    p -= 1;
    stepped = true;
  } else if (p > 2 && isEndMarker(p - 2)) {
    p -= 2;
    stepped = true;
  }
  if (stepped)
    while (p > 2 && isEndMarker(p - 2)) p -= 2;
  return p;
}

void AddMappedPositions(TInterTextResults& results, int32_t source, int32_t verseOffset,
                        const std::vector<int32_t>& positions, const TCountRange& countRange) {
  if (results.mapped == nullptr || results.sources == nullptr) return;
  const size_t n = std::min(positions.size(), static_cast<size_t>(kMaxWordMapPositions));
  if (n == 0 || !countRange.Holds(static_cast<int32_t>(n))) return;
  for (size_t i = 0; i < n; ++i) results.mapped->Add(positions[i] + verseOffset);
  results.sources->Add(source);
  results.mapped->Add(0);
}

int32_t WordAtByte(const std::vector<int32_t>& wordStarts, int32_t byte) {
  const auto it = std::upper_bound(wordStarts.begin(), wordStarts.end(), byte);
  return static_cast<int32_t>(it - wordStarts.begin());
}

void BuildProportionalAlignment(std::vector<TAlignmentRow>& table, const std::vector<TCompareSegment>& segments,
                                const std::vector<int32_t>& otherWordStarts,
                                const std::function<bool(int32_t)>& isNonWord) {
  table.clear();
  auto positionOf = [&](const TCompareSegment& s) {
    int32_t pos = WordAtByte(otherWordStarts, s.otherFirst);
    if (pos > 1 && isNonWord(pos)) --pos;
    return pos;
  };
  for (const TCompareSegment& s : segments) {
    if (s.difference) continue;
    TAlignmentRow row;
    row.position = positionOf(s);
    if (s.thisFirst <= s.thisLast) {
      row.first = s.thisFirst;
      row.last = s.thisLast;
    }
    table.push_back(row);
  }
  // Every further word the segment covers in the other verse shares its row.
  const size_t made = table.size();
  for (const TCompareSegment& s : segments) {
    if (s.difference || s.thisFirst > s.thisLast) continue;
    const int32_t pos = positionOf(s);
    const auto row = std::find_if(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(made),
                                  [&](const TAlignmentRow& r) { return r.position == pos; });
    if (row == table.begin() + static_cast<std::ptrdiff_t>(made)) continue;
    const TAlignmentRow copy = *row;
    const int32_t lastWord = WordAtByte(otherWordStarts, s.otherLast);
    for (int32_t w = pos + 1; w <= lastWord; ++w) table.push_back({w, copy.first, copy.last});
  }
}

bool AlignedPositions(const std::vector<TAlignmentRow>& table, int32_t source,
                      const std::vector<int32_t>& thisWordStarts, std::vector<int32_t>& positions, int32_t& rows) {
  positions.clear();
  rows = 0;
  const auto row = std::find_if(table.begin(), table.end(), [&](const TAlignmentRow& r) { return r.position == source; });
  if (row == table.end()) return false;
  rows = static_cast<int32_t>(std::count_if(table.begin(), table.end(), [&](const TAlignmentRow& r) {
    return r.first == row->first && r.last == row->last;
  }));
  if (row->first < 0) return true;
  for (size_t w = 0; w < thisWordStarts.size(); ++w) {
    const int32_t start = thisWordStarts[w];
    if (start >= row->first && start <= row->last) positions.push_back(static_cast<int32_t>(w) + 1);
  }
  return true;
}

namespace {

// "n" or "n-m"; numbers from 32768 on count as 32766.
bool ReadLimitRange(const std::string& text, int32_t& from, int32_t& to) {
  auto number = [](const std::string& s, int32_t& value) {
    if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    value = std::stoi(s);
    if (value >= 32768) value = 32766;
    return value >= 1;
  };
  const size_t dash = text.find('-');
  if (dash == std::string::npos) {
    if (!number(text, from)) return false;
    to = from;
    return true;
  }
  return number(text.substr(0, dash), from) && number(text.substr(dash + 1), to);
}

}  // namespace

int16_t ReadInterTextArgument(std::string& argument, TInterTextLimits& limits,
                              const std::function<bool(const std::string&)>& isInterTextName) {
  limits = {};
  if (!argument.empty() && (argument[0] == '#' || argument[0] == '=')) {
    const size_t blank = argument.find(' ');
    const std::string prefix = blank != std::string::npos ? argument.substr(0, blank)
                                                          : argument.substr(0, argument.size() - 1);
    std::string first;
    std::string second;
    const size_t equals = prefix.find('=');
    if (prefix[0] == '#') first = prefix.substr(1, equals == std::string::npos ? std::string::npos : equals - 1);
    if (equals != std::string::npos) {
      if (prefix.compare(equals, 2, "=#") != 0) return 197;
      second = prefix.substr(equals + 2);
      if (!ReadLimitRange(second, limits.secondFrom, limits.secondTo)) return 197;
    }
    if (prefix[0] == '#' && !ReadLimitRange(first, limits.firstFrom, limits.firstTo)) return 197;
    argument = blank != std::string::npos ? argument.substr(blank + 1) : argument.substr(argument.size() - 1);
  }
  size_t a = 0;
  while (a < argument.size() && argument[a] == ' ') ++a;
  argument.erase(0, a);
  while (!argument.empty() && argument.back() == ' ') argument.pop_back();
  if (argument.empty()) return 194;
  for (size_t open = argument.find('['); open != std::string::npos; open = argument.find('[', open + 1)) {
    size_t p = open + 1;
    while (p < argument.size() && argument[p] == ' ') ++p;
    std::string name;
    while (p < argument.size() && std::string("+.]=>").find(argument[p]) == std::string::npos &&
           argument[p] != ' ')
      name += argument[p++];
    if (!name.empty() && isInterTextName && isInterTextName(name)) return 196;
  }
  return 0;
}

void MapVerseEntry(int32_t& kind, int16_t otherLanguage, const TCountRange& countRange,
                   const TCountRange& spreadRange, const TVersePairWords& pair, const std::vector<int32_t>& sources,
                   int32_t verseOffset, const TMappingServices& services, std::vector<TAlignmentRow>& table,
                   TInterTextResults& results) {
  if (kind == kMapProportional) {
    if (ProportionalAlignmentRefused(static_cast<int32_t>(pair.thisWordStarts.size()), pair.otherWordCount)) {
      kind = kMapNone;
    } else {
      const auto segments = services.compare ? services.compare() : std::vector<TCompareSegment>();
      BuildProportionalAlignment(table, segments, pair.otherWordStarts,
                                 pair.isNonWord ? pair.isNonWord : [](int32_t) { return false; });
    }
  }
  const auto noMarker = [](int32_t) { return false; };
  std::vector<int32_t> positions;
  for (int32_t hit : sources) {
    const int32_t p = StepBackOverEndMarkers(hit, otherLanguage, pair.isEndMarker ? pair.isEndMarker : noMarker);
    int32_t spread = 0;
    bool general = kind == kMapNone;
    positions.clear();
    if (kind == kMapInterlinear || kind == kMapWordMap) {
      if (services.mapped) positions = services.mapped(p, spread);
      if (positions.size() > static_cast<size_t>(kMaxWordMapPositions)) positions.resize(kMaxWordMapPositions);
    } else if (kind == kMapProportional) {
      if (!AlignedPositions(table, p, pair.thisWordStarts, positions, spread)) general = true;
    }
    if (general) {
      positions.clear();
      if (services.general) positions = services.general(p, spread);
    }
    if (positions.empty()) continue;
    if (!spreadRange.Holds(spread)) continue;
    AddMappedPositions(results, p, verseOffset, positions, countRange);
  }
}
