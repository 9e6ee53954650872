#include "search/intertext/inter_text_records.h"

TInterTextArrayRec::TInterTextArrayRec() = default;
TInterTextArrayRec::~TInterTextArrayRec() = default;

TLongIntArray& TInterTextArrayRec::ItemPart(int16_t part, int16_t criterion) {
  const size_t b = criterion < 1 || criterion > kMaxInterTextCriteria ? 1 : static_cast<size_t>(criterion);
  auto& slot = part == 0 ? fItemPart0[b] : part == 1 ? fItemPart1[b] : fItemPart2[b];
  if (slot == nullptr) slot = std::make_unique<TLongIntArray>();
  return *slot;
}

TWordMapParseInfo::TWordMapParseInfo(const std::vector<std::string>& names, TMappedTextOpener opener)
    : fOpener(std::move(opener)) {
  try {
    for (size_t i = 1; i <= static_cast<size_t>(kMaxMappedTexts); ++i) {
      const std::string name = i <= names.size() ? names[i - 1] : std::string();
      if (name.empty() || !fOpener.open) continue;
      TProtoVersion* module = fOpener.open(name);
      if (module == nullptr) continue;
      TMappedTextEntry& entry = fTexts[i];
      entry.fModule = module;
      entry.fMapA = std::make_unique<TIntArray>();
      entry.fMapB = std::make_unique<TIntArray>();
      entry.fPart2Words = std::make_unique<TLongIntArray>();
      entry.fPart0Words = std::make_unique<TLongIntArray>();
      entry.fPart1Words = std::make_unique<TLongIntArray>();
    }
    fVerseWords = std::make_unique<TLongIntArray>();
  } catch (...) {
    // Hand back what was opened before passing the failure on.
    for (auto& entry : fTexts)
      if (entry.fModule != nullptr && fOpener.release) fOpener.release(entry.fModule);
    throw;
  }
}

TWordMapParseInfo::~TWordMapParseInfo() {
  for (auto& entry : fTexts)
    if (entry.fModule != nullptr && fOpener.release) fOpener.release(entry.fModule);
}
