#pragma once
// The text a grammatical database or a word map belongs to, opened in a
// search window with the data's pane.

#include <string>

class TDocument;
class TTextHeader;

// The base text a syntax or diagram database names in its header (the name
// may carry an extension; a name ending in "diagram" is a diagram database).
bool GetDataModuleBaseText(const std::string& name, std::string& baseText, TTextHeader& header, bool& isDiagram);
// Nil when the name is neither a known database nor a loaded word map.
TDocument* OpenTextOfDataFile(const std::string& dataFile);
