#pragma once
// The optional book-names file of a user-Bible import: one line per imported
// book, "abbreviation<TAB>name", in the order of the text.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "study/import/user_bible_import.h"

class TFile;

constexpr int16_t kBookNamesQuestionList = 152;

// Asked on the first problem (entry 7, 9, 11 or 13 of the question list, with
// the line, abbreviation or name): true goes on without the names.
using TBookNamesQuestion = std::function<bool(int16_t entry, const std::string& insert)>;

// names is filled only when the whole file is sound. failed when the file
// cannot be read or the user declines to go on.
void ReadUserBookNames(TFile* file, const TImportBase& base, const std::vector<int16_t>& bookNumbers,
                       const TBookNamesQuestion& goOn, std::vector<std::string>& names, bool& failed);
