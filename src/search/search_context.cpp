#include "search/search_context.h"

void PostSearchError(TSearchDocument* doc, int16_t index, int32_t start, int32_t end,
                     const std::string& insert, int32_t value) {
  if (doc == nullptr) return;
  TError& error = doc->GetError();
  error.Reset(nullptr, 0, false);
  error.Post(kSearchErrorList, index, static_cast<int16_t>(start), static_cast<int16_t>(end), value, insert);
}
