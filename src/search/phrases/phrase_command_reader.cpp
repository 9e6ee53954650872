#include "modules/text/version.h"
#include "search/phrases/phrase_commands.h"
#include "search/search_context.h"
#include "search/search_term.h"

TFindPhraseWindowHook gFindPhraseWindowHook = nullptr;

namespace {

std::string EntryText(const TParseBuild& build) {
  std::string text;
  for (int32_t i = 0; i < build.fEntryLength; ++i) text += static_cast<char>(build.At(i));
  return text;
}

TPhraseTextInfo InfoOf(const TParseBuild& build) {
  TPhraseTextInfo info;
  if (const TVersion* text = build.Text()) {
    info.language = text->fEffectiveLanguage;
    info.lexicalTagging = text->fHasLexicalForms;
    info.keyNumbers = text->fKeyNumbers;
  }
  return info;
}

}  // namespace

void ReadPartialPhraseCommand(TParseBuild& build, TWdSequence* term, int16_t& error, int16_t& position) {
  const std::string argument = ReadCommandArgument(EntryText(build), position);
  int16_t skipped = 0;
  error = ReadPartialPhraseArg(argument, skipped);
  if (error != 0 || term == nullptr) return;
  term->fMaxSkipped = skipped;
  term->fPartialPhrase = true;
}

void ReadInterTextPhraseCommand(TParseBuild& build, TWdSequence* term, int16_t& error, int16_t& position) {
  const std::string argument = ReadCommandArgument(EntryText(build), position);
  const TPhraseTextInfo self = InfoOf(build);
  TPhraseArgs args;
  error = ReadInterTextPhraseArgs(argument, self.lexicalTagging, args);
  if (error != 0) return;
  if (gFindPhraseWindowHook == nullptr) {
    error = kNotSearchableIndex;
    return;
  }
  TPhraseWindow* other = gFindPhraseWindowHook(build.fDocument, args.windowName);
  if (other == nullptr) {
    error = 74;
    return;
  }
  const bool searchTab = build.fDocument != nullptr && build.fDocument->GetDocKind() == kSearchTabKind;
  error = CheckPhraseWindows(searchTab, other->IsSearchWindow(), self, other->TextInfo(), args.kind);
  if (error != 0) return;
  if (other->NestedRuns() > 2) {
    error = 77;
    return;
  }
  if (!other->RunIfNeeded()) {
    error = -1;
    return;
  }
  if (term != nullptr) error = other->BuildPhraseTable(*term, args, build);
}
