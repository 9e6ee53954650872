#include "panes/navigation/goto_steps.h"

#include <algorithm>

#include "platform/files/file.h"
#include "platform/files/file_fields.h"

int32_t NavigationRecordKind(int16_t docKind) {
  switch (docKind) {
    case 1: return 1;
    case 5: return 2;
    case 6: return 3;
    case 8: return 5;
    case 9: return 6;
    case 17: return 11;
    case 23: return 26;
    default: return 0;
  }
}

void WriteNavigationRecordHead(TFile* file, int32_t kind, const std::string& moduleName, bool& error) {
  if (error) return;
  if (file == nullptr) {
    error = true;
    return;
  }
  WriteTFileInt32(file, kind, -1, true, GetTFileSwap(file), error);
  if (!error) WriteTFilePString(file, moduleName, -1, kNavigationNameFieldSize, true, error);
}

void ReadNavigationRecordHead(TFile* file, int32_t& kind, std::string& moduleName, bool& error) {
  kind = 0;
  moduleName.clear();
  if (error) return;
  // A session cut inside the head must not be read past its end.
  if (file == nullptr || !TFileHoldsBytes(file, -1, 4 + kNavigationNameFieldSize)) {
    error = true;
    return;
  }
  int32_t stored = 0;
  ReadTFileInt32(file, stored, -1, false, GetTFileSwap(file), error);
  std::string name;
  if (!error) ReadTFileStr(file, name, -1, kNavigationNameFieldSize, false, error);
  if (error) return;
  const auto length = static_cast<uint8_t>(name.empty() ? 0 : name[0]);
  // Kinds from a newer program and length bytes past the field are not ours.
  if (stored < 0 || stored > kLastNavigationRecordKind || length > kNavigationNameFieldSize - 1) {
    error = true;
    return;
  }
  kind = stored;
  moduleName = name.substr(1, length);
}

bool CompleteGoToText(const std::string& referenceText, const std::string& typed, bool european,
                      std::string& completed, int32_t& prefixLength) {
  completed = typed;
  prefixLength = 0;
  if (typed.empty() || referenceText.empty()) return false;
  for (char c : typed)
    if (!((c >= '0' && c <= '9') || c == ' ' || c == ',' || c == '.' || c == ':')) return false;
  std::string reference = referenceText;
  // "1 Sam 3:4": a book name that begins with a digit and a blank.
  if (reference.find(' ') == 1) reference.erase(1, 1);
  const char separator = european ? ',' : '.';
  std::string prefix;
  if (typed[0] == ':' || typed[0] == separator) {
    const size_t last = reference.find_last_of(std::string(":") + separator);
    if (last == std::string::npos) return false;
    prefix = reference.substr(0, last);
  } else {
    const size_t blank = reference.find(' ');
    if (blank == std::string::npos) return false;
    prefix = reference.substr(0, blank + 1);
  }
  completed = prefix + typed;
  prefixLength = static_cast<int32_t>(prefix.size());
  return true;
}

int32_t StepOverUnits(int32_t position, int32_t count, bool up, bool byTen,
                      const std::function<int32_t(int32_t)>& unitAt) {
  if (count <= 0) return 0;
  const int32_t direction = up ? -1 : 1;
  const int32_t changes = byTen ? (up ? 11 : 10) : 1;
  position = std::clamp(position, 1, count);
  // From inside a unit the previous step lands on the unit's own start.
  if (!byTen && up && position > 1) --position;
  bool haveUnit = false;
  int32_t unit = 0;
  int32_t seen = 0;
  while (position + direction >= 1 && position + direction <= count) {
    const int32_t here = unitAt(position);
    if (!haveUnit || here != unit) {
      ++seen;
      unit = here;
      haveUnit = true;
    }
    if (seen > changes) {
      if (up) ++position;
      break;
    }
    position += direction;
  }
  return std::clamp(position, 1, count);
}

int32_t StepHitIndex(const int64_t* hits, int32_t count, int64_t place, bool previous, bool byTen) {
  if (hits == nullptr || count <= 0) return 0;
  const int64_t* found = std::lower_bound(hits, hits + count, place);
  int32_t index = 0;
  if (found != hits + count) {
    index = static_cast<int32_t>(found - hits) + 1;
    if (*found != place && !previous) --index;
  } else {
    index = previous ? count + 1 : count;
  }
  const int32_t start = index;
  const int32_t step = byTen ? 10 : 1;
  index = std::clamp(index + (previous ? -step : step), 1, count);
  return index == start ? 0 : index;
}
