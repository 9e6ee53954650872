// RIS records (the tagged format of reference managers) from the
// bibliography entries of a module.

#include <algorithm>
#include <string>

#include "foundation/text_convert.h"
#include "platform/text/text_services.h"
#include "windows/tools/bibliography.h"

namespace {

std::string FoldedUpper(std::string s) {
  NormalizeMacText(s, false);
  return s;
}

std::string RISType(const std::string& sourceType) {
  const std::string t = FoldedUpper(sourceType);
  if (t == "JOURNAL") return "JOUR";
  if (t == "EDITED") return "EDBOOK";
  if (t == "MVTITLE") return "CHAP";
  return "BOOK";
}

void WriteNames(const std::string& tag, const std::string& value, std::string& output, int32_t& position) {
  size_t at = 0;
  while (at <= value.size()) {
    size_t end = value.find(';', at);
    if (end == std::string::npos) end = value.size();
    std::string name = value.substr(at, end - at);
    size_t lead = 0;
    while (lead < name.size() && name[lead] == ' ') ++lead;
    name.erase(0, lead);
    if (!name.empty()) TBibliography::WriteRISLine(tag + name, output, position);
    at = end + 1;
  }
}

// The lines of one tagged field.
void WriteField(const std::string& field, const std::string& type, std::string& output, int32_t& position) {
  const size_t close = field.find('>');
  if (close == std::string::npos || close < 1) return;
  const std::string tag = FoldedUpper(field.substr(1, close - 1));
  std::string value = field.substr(close + 1);
  while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
  size_t lead = 0;
  while (lead < value.size() && value[lead] == ' ') ++lead;
  value.erase(0, lead);
  if (tag.empty() || value.empty()) return;
  auto line = [&](const char* risTag) { TBibliography::WriteRISLine(risTag + value, output, position); };
  switch (tag[0]) {
    case 'A':
      WriteNames("AU  - ", value, output, position);
      if (type == "EDBOOK") WriteNames("ED  - ", value, output, position);
      return;
    case 'C':
      return line("CY  - ");
    case 'E':
      if (tag == "EDITOR") return WriteNames("ED  - ", value, output, position);
      return line("ET  - ");
    case 'M':
      return line("T1  - ");
    case 'N':
      return line("NV  - ");
    case 'P':
      return line("PB  - ");
    case 'S':
      if (tag == "SERIES TITLE") return line(type == "JOUR" ? "JA  - " : "T3  - ");
      return;
    case 'T':
      if (tag == "TITLE") return line("T1  - ");
      return WriteNames("AU  - ", value, output, position);
    case 'V':
      if (tag == "VOLUME") return line("VL  - ");
      return;
    case 'Y':
      return line("PY  - ");
    default:
      return;
  }
}

}  // namespace

void TBibliography::WriteRISLine(const std::string& line, std::string& output, int32_t& position) {
  output.resize(static_cast<size_t>(std::max<int32_t>(position, 0)));
  if (position > 0) output += "\r\n";
  output += MacRomanToUTF8(line);
  position = static_cast<int32_t>(output.size());
}

void TBibliography::WriteRISRecord(const std::string& entry, const std::string& moduleName,
                                   const std::atomic<bool>* cancel, int32_t& position, std::string& output) {
  const int32_t end = static_cast<int32_t>(entry.size());
  std::string value;
  int32_t next = 0;
  GetField(1, entry, next, value, end, 0);
  std::string sourceType;
  GetField(1, entry, next, sourceType, end, next);
  const std::string type = RISType(sourceType);
  WriteRISLine("TY  - " + type, output, position);
  WriteRISLine("ST  - " + moduleName, output, position);
  while (next <= end && (cancel == nullptr || !cancel->load())) {
    GetField(1, entry, next, value, end, next);
    WriteField(value, type, output, position);
  }
  WriteRISLine("ER  - ", output, position);
}

void TBibliography::ExportModuleRIS(const std::u16string& name, std::string& output, int32_t& position,
                                    const std::atomic<bool>* cancel) {
  // Keys are MacRoman, like the entries they are compared with.
  const std::string key = UStrToMacRoman(name);
  int32_t at = 0, phase = 0, firstPhase = 0;
  do {
    std::string entry;
    if (!FindEntry(nullptr, key, entry, at, phase, TPassageRange{})) break;
    if (firstPhase == 0) firstPhase = phase;
    if (phase == firstPhase) WriteRISRecord(entry, key, cancel, position, output);
  } while (at != 0 && (cancel == nullptr || !cancel->load()));
}
