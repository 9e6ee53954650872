#include "platform/text/string_resource.h"

void TProtoStrResource::FindListString(int16_t, int16_t, std::string& text, bool& found) {
  found = false;
  text.clear();
}

void TProtoStrings::LoadLanguage(const std::string&, int16_t) {}

void TProtoStrings::Localize(const std::u16string&, std::u16string& translation, bool& found) {
  translation.clear();
  found = false;
}

void TProtoStrings::Unlocalize(const std::u16string&, std::u16string& key, bool& found) {
  key.clear();
  found = false;
}
