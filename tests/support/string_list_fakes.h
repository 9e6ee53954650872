#pragma once
// In-memory string lists and a translation table for tests: set fTexts or
// fMap, point the program's globals at them.

#include <map>
#include <string>
#include <utility>

#include "platform/text/string_lists.h"

// Texts by (list, index); counts every lookup.
class TMapStrResource : public TProtoStrResource {
 public:
  void FindListString(int16_t listId, int16_t index, std::string& text, bool& found) override {
    ++fCalls;
    auto it = fTexts.find({listId, index});
    found = it != fTexts.end();
    text = found ? it->second : std::string();
  }
  std::map<std::pair<int16_t, int16_t>, std::string> fTexts;
  int fCalls = 0;
};

// Translations by key; counts every lookup.
class TMapStrings : public TProtoStrings {
 public:
  void Localize(const std::u16string& key, std::u16string& translation, bool& found) override {
    ++fLookups;
    auto it = fMap.find(key);
    found = it != fMap.end();
    if (found) translation = it->second;
  }
  std::map<std::u16string, std::u16string> fMap;
  int fLookups = 0;
};
