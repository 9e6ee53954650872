#pragma once
// The text a grammatical database or a word map belongs to, opened in a
// search window with the data's pane.

#include <string>

class TDocument;
class TSortedStringArray;
class TTextHeader;
struct SettingRec;

// The two tagged Greek New Testament texts that diagram databases are made
// on: a diagram of the older one is shown on the newer one when that is
// installed. Text module names (MacRoman).
extern const SettingRec kSettingDiagramOlderGreekText;
extern const SettingRec kSettingDiagramNewerGreekText;

// A diagram database's base text once the newer text has taken the older
// one's place: the newer name when baseText is the older one (ignoring case)
// and the newer one is among the installed texts; baseText otherwise.
std::string DiagramBaseText(const std::string& baseText, const std::string& older, const std::string& newer,
                            const TSortedStringArray* installedTexts);

// The base text a syntax or diagram database names in its header (the name
// may carry an extension; a name ending in "diagram" is a diagram database),
// for a diagram database after the newer Greek text took the older's place.
bool GetDataModuleBaseText(const std::string& name, std::string& baseText, TTextHeader& header, bool& isDiagram);
// Nil when the name is neither a known database nor a loaded word map.
TDocument* OpenTextOfDataFile(const std::string& dataFile);
