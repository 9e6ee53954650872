#pragma once
// What the info pane's fillers share on the worker: the job, its inputs, the
// worker's module cache, the document's text opened on the worker and the
// verse; the bookkeeping of used and contributing modules; and the look-ups
// of a tool's entries at the verse.

#include <cstdint>
#include <string>
#include <vector>

#include "panes/graphic/info_worker.h"

class THelpsVersion;
class TProtoModule;
class TScriptureList;
class TVersion;

struct TInfoFill {
  TInfoPaneThreadData& job;
  TInfoWorkerContext& context;
  const TInfoJobInputs& in;
  TVersion* text = nullptr;
  int32_t verse = 0;

  bool Cancelled() const { return job.Cancelled(); }
  // A module of kind 1 text, 2 tool or 3 parallel, from the worker's cache
  // or opened into it; nil when it does not open.
  TProtoModule* Open(int16_t kind, const std::string& name);
  // Adds to the pane's used-module list (once).
  void Use(const std::string& name);
  // In the used-module list or a section's contributing list (exact).
  bool Used(const std::string& name) const;
  void Contribute(int16_t section, const std::string& name);
};

// The text verse in the numbering of the tool's Scripture list; false when
// it does not convert.
bool InfoToolVerse(const TInfoFill& fill, THelpsVersion* tool, TScriptureList* list, int32_t& toolVerse);
// The Scripture list of field n (nil when the field is not Scripture).
TScriptureList* InfoScriptureList(THelpsVersion* tool, int32_t field);
// The tool's entries (articles, in order) at the verse through field n's
// index; false when the verse is not in the list or holds no entry.
bool InfoToolEntriesAtVerse(const TInfoFill& fill, THelpsVersion* tool, int32_t field, std::vector<int32_t>& entries);

// A name of a library list folded for comparing without case and diacritics.
std::string FoldInfoName(const std::string& name);

// Sections 7 to 10.
void FillCrossRefSection(TInfoFill& fill);
void FillTopicsSection(TInfoFill& fill);
void FillParallelsSection(TInfoFill& fill);
void FillWordListSection(TInfoFill& fill);
// The lexical form of word number (1-based in the text's lexical forms) and,
// in a key-numbered text, the key's text and its dictionary word from the
// Greek or Hebrew key list. False when the number names no form.
bool GetLexicalFormOfWord(const TVersion& text, int32_t number, std::string& form, std::string& keyText,
                          std::string& gloss);
