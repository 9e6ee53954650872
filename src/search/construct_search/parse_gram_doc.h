#pragma once
// TParseGramDoc: the construct window the program opens, which a search tab
// can run as a search of its own entry (a bracketed command naming it).

#include <cstdint>

#include "search/construct/gram_doc.h"

struct TConstructError;
struct TConstructTarget;

// What a search tab gives a construct it runs: its searching document, text
// and run. The search tab installs it; false when the tab cannot search.
using TConstructTargetHook = bool (*)(TEntryDoc* tab, TConstructTarget& target);
extern TConstructTargetHook gConstructTargetHook;
// Told the option mode a construct raised for the tab (inner constructs, 516 items).
using TConstructOptionModeHook = void (*)(TEntryDoc* tab, int16_t mode);
extern TConstructOptionModeHook gConstructOptionModeHook;

class TParseGramDoc : public TGramDoc {
 public:
  TParseGramDoc(int16_t kind, TDocument* source, TObj* module, bool recycling, bool useGivenModule,
                bool restoring);
  std::string ClassName() const override { return "TParseGramDoc"; }

  // The construct's tree for the tab, nil with failed set.
  TObj* RunAsSubSearch(bool flag, TEntryDoc* other, bool& failed) override;
  // Opens a copy of the window: the same kind, settings, entry, columns and links.
  void Duplicate() override;
  bool CanDuplicate() override { return true; }
  // The copy Duplicate shows (the caller places it); nil when none could be made.
  TGramDoc* MakeCopy();
  void GetHelpTopic(int16_t& topic) override;

  // Shows a construct's error once per run: the first one as an alert,
  // later ones (and quiet runs) only beep.
  void ReportConstructError(const TConstructError& err, TConstructTarget& target);

  int16_t fNestDepth = 0;
};

// Makes construct windows the engine can run (start-up installs it as the
// construct window maker).
void InstallParseGramDocMaker();
