#pragma once
// The lexicon tool of the expanded details over an opened tool module, and
// the installer that gives the expanded details their tool-layer services
// (tool choice, lexicons, hit counts) and the manager its outline tool.

#include <memory>
#include <string>

#include "panes/tagparse/expanded_details.h"

class THelpsVersion;
class TTagParseManager;

// A lexicon over a tool module (not owned; the loaded tools keep it).
std::unique_ptr<TLexiconTool> MakeLexiconTool(THelpsVersion* tool);
// The lexicon of an installed tool by name; nil when it does not open.
std::unique_ptr<TLexiconTool> OpenLexiconTool(const std::string& name);
// The tool is in the library's tool list and opens.
bool IsInstalledLexicon(const std::string& name);
// The next lookup tool for the manager's cached pane (its document's
// lookup-tool choice); start and keyFallback carry over between calls.
bool ChooseDetailsLookupTool(TTagParseManager& manager, bool reference, bool hebrewKey, bool preferLanguage,
                             int16_t& start, bool& keyFallback, std::string& tool);

// Installs the services above in gExpandedDetailsOps and the outline-tool
// services of the manager. Called at start-up beside the details writers.
void InstallLexiconServices();
