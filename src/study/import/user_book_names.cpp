#include "study/import/user_book_names.h"

#include "atlas/text_lines.h"

namespace {

bool IsBadNameChar(char c) {
  static const std::string bad = "\t !\"'(),-.:;<>?[]";
  return bad.find(c) != std::string::npos;
}

}  // namespace

void ReadUserBookNames(TFile* file, const TImportBase& base, const std::vector<int16_t>& bookNumbers,
                       const TBookNamesQuestion& goOn, std::vector<std::string>& names, bool& failed) {
  names.clear();
  TReadText reader(file);
  if (reader.fError) {
    failed = true;
    return;
  }
  std::vector<std::string> found;
  int16_t problem = 0;
  std::string insert;
  bool endOfFile = false;
  while (!reader.fError && !endOfFile && found.size() <= bookNumbers.size()) {
    std::string line;
    reader.ReadTextLine(line, endOfFile);
    if (line.empty()) continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      problem = 7;
      insert = line;
      break;
    }
    const std::string abbreviation = line.substr(0, tab);
    const std::string name = line.substr(tab + 1);
    const size_t index = found.size();
    if (index >= bookNumbers.size() || FindImportBook(base, abbreviation) != bookNumbers[index]) {
      problem = 9;
      insert = abbreviation;
      break;
    }
    for (char c : name)
      if (IsBadNameChar(c)) {
        problem = 11;
        insert = name;
        break;
      }
    if (problem != 0) break;
    found.push_back(name);
  }
  if (reader.fError) {
    failed = true;
    return;
  }
  if (problem == 0 && found.size() != bookNumbers.size()) problem = 13;
  if (problem != 0) {
    if (!goOn || !goOn(problem, problem == 13 ? std::string() : insert)) failed = true;
    return;
  }
  names = std::move(found);
}
