#pragma once
// A run of a text's verses described as JSON for the action protocol: per
// display unit the reference and every word with its style code, tag,
// lexical form, key number and footnote link, built from the same display
// entries, style runs and word lists the panes draw from.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "foundation/obj.h"

class THelpStyleArray;
class TIntArray;
class TVersion;

// What the words of one unit need beyond its characters: the details of
// word j (1-based) and the footnote paragraph a note word links to (0: none).
class TJsonWordDetails {
 public:
  virtual ~TJsonWordDetails() = default;
  virtual void GetDetails(int32_t j, std::string& key, std::string& tag, std::string& lex) = 0;
  virtual int32_t GetFootnoteLink(const std::string& word) = 0;
};

// The language of a style run's script font code 1..8; other codes keep the
// text's language.
int16_t FontCodeToLanguage(int32_t fontCode, int16_t textLanguage);

// The words array of one unit. chars: the entry's bytes; wordEnds: stored
// word ends (relative to the end of the text); language: the text's own;
// unicode: the bytes are UTF-8 already.
void BuildUnitWords(nlohmann::json& words, const std::string& ref, const std::string& chars,
                    const TIntArray& wordEnds, const THelpStyleArray& styles, int16_t language,
                    bool unicode, TJsonWordDetails& details);

// Opens a footnote tool module by name (the module caches keep it; nil when
// it cannot be opened); installed by the module-open layer. Without it no
// word links.
using TToolModuleOpener = TObj* (*)(const std::string& moduleName);
void SetJsonToolModuleOpener(TToolModuleOpener opener);

// Units first .. first + count - 1 (clipped to the display list); a new array
// owned by the caller. A unit that cannot be read has an empty words array.
nlohmann::json* CreateJsonRep(TVersion& text, int32_t first, int32_t count);

// The answer to knCreateJsonRep: with exactly two plain integers (first
// unit, count) a new JSON array as the result, otherwise 0.
TActionResult VerseJsonActionResponse(TVersion& text, const TActionArgs& args);
