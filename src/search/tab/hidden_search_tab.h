#pragma once
// Search tabs without widgets for workers: a sub-search of another text (an
// inter-text item) runs a whole search of that text on the worker that asked
// for it. The document holds the entry, the options, the result and the hit
// positions, and nothing of the window.

#include <functional>
#include <memory>
#include <string>

class THiddenSearchDoc;
class TVersion;

// Opens a text by name on the calling thread (a worker opens its own
// instance); nil when it cannot be had.
using THiddenTextOpener = std::function<TVersion*(const std::string& name)>;

// A hidden search tab on text (not owned; it outlives the document).
std::unique_ptr<THiddenSearchDoc> MakeHiddenSearchTab(TVersion* text);

// Answers the workers' requests for hidden search documents of type 1 with
// hidden search tabs; without an opener the text is opened by name.
void InstallHiddenSearchTabs(THiddenTextOpener opener = {});
void RemoveHiddenSearchTabs();
