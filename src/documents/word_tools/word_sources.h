#pragma once
// What the word tools need of the modules layer, which sits above the
// documents layer: a word list and a module seen through small interfaces,
// and the shared lists and look-ups the application core installs as hooks.
// A nil hook answers the neutral value (no module, no list).

#include <cstdint>
#include <string>

#include "foundation/obj.h"

// Word-list kinds of a text module.
enum : int16_t {
  kPickInflectedList = 1,  // part type 1
  kPickKeyList = 2,        // part types 2/4: key numbers of an untagged text
  kPickLexicalList = 3,    // part types 3/5
  kPickSixthList = 6,      // part type 6
};

// One word list as the pick list reads it; rows are 1-based.
class TPickWordList : public TObj {
 public:
  virtual int32_t GetCount() = 0;
  // Word n in display form through the list's index map; raw leaves out the
  // display capitalisation.
  virtual void GetWord(int32_t index, bool raw, std::string& text) = 0;
  // index: the word's row, or the row where it would stand.
  virtual bool FindWord(const std::string& word, int32_t& index) = 0;
  virtual bool NeedsTypedPreparation() { return false; }
  virtual void PrepareTypedText(std::string& text) {}
  virtual void NormalizeWord(std::string& text) {}
  virtual bool IsUtf8() { return false; }
  // A scripture list of a tool searches with its own flags and can ask that
  // the current row stay.
  virtual bool IsScriptureList() { return false; }
  virtual bool FindScriptureRow(const std::string& word, int32_t& index, bool& keepRow) {
    keepRow = false;
    return FindWord(word, index);
  }
  std::string ClassName() const override { return "TPickWordList"; }
};

// The module whose lists are shown.
class TPickModule : public TObj {
 public:
  virtual std::string GetName() = 0;
  virtual int16_t GetLanguage() = 0;
  // Greek texts whose effective language is the second Greek answer 10.
  virtual int16_t GetEffectiveLanguage() { return GetLanguage(); }
  virtual bool IsTagged() { return false; }
  virtual bool IsUnicode() { return false; }
  virtual bool IsTool() { return false; }
  virtual bool IsParallel() { return false; }
  virtual bool HasPartType(int16_t partType) { return false; }
  virtual int16_t GetCorpus() { return 0; }
  // The font of the module's display settings (Unicode texts).
  virtual std::string GetDisplayFont() { return {}; }
  // Nil when the module has no such list.
  virtual TPickWordList* GetWordList(int16_t kind) = 0;
  // Field lists of tools and parallels; loaded on first use, nil on failure.
  virtual TPickWordList* GetFieldList(int16_t field) { return nullptr; }
  virtual int16_t GetFieldLanguage(int16_t field) { return 1; }
  virtual std::u16string GetFieldName(int16_t field) { return {}; }
  // Key lists 1 (key strings) and 4 (parallel to them).
  virtual TPickWordList* GetKeyList(int16_t n) { return nullptr; }
  virtual bool HasGloss() { return false; }
  virtual bool GetGloss(const std::string& lexicalForm, std::string& gloss) { return false; }
  // The key number whose key entries hold the text; its row in the key list.
  virtual bool FindKeyNumberByLemma(const std::string& text, int32_t& row) { return false; }
  std::string ClassName() const override { return "TPickModule"; }
};

struct TWordToolHooks {
  // Opens (or finds open) the text module of that name; not owned.
  TPickModule* (*openTextModule)(const std::string& name) = nullptr;
  // The form list of the shared Greek (2) or Hebrew (3) roots module.
  TPickWordList* (*rootsList)(int16_t language) = nullptr;
  // The shared list of key-number headwords that have verses.
  TPickWordList* (*headwordList)(TPickModule* module) = nullptr;
  // The value list of a row of the first syntax database's tags; 0 = none.
  int16_t (*syntaxValueList)(int16_t partOfSpeech, int16_t row) = nullptr;
};
extern TWordToolHooks gWordToolHooks;
