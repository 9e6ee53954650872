#pragma once
// Writes an alignment word-map file (the current format): per text and verse
// the mapping values of its words followed by the column of each element.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/module_writer.h"

struct TWordMapVerseSpec {
  int32_t verse = 0;               // the key the map stores
  std::vector<int32_t> values;     // one per word
  std::vector<int32_t> columns;    // one per element (as many as values)
};

struct TWordMapTextSpec {
  std::string name;
  std::vector<TWordMapVerseSpec> verses;  // ascending keys
  std::vector<std::pair<int32_t, std::string>> bookLabels;  // (book, label)
};

struct TWordMapSpec {
  std::string moduleName = "ALN";
  std::string title = "Aligned texts";
  std::string group;
  int16_t kind = 1;
  std::vector<TWordMapTextSpec> texts;
};

TModuleWriter WriteWordMapFile(const TWordMapSpec& spec);
