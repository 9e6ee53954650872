#pragma once
// Dictionaries as JSON text (preference files, sync records, web-page
// messages) and the small XML property lists that describe a module folder.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class TDictionary;
class TFile;
class TLongIntArray;
class TObjectArray;
class TStrArray;
namespace pugi {
class xml_document;
}

// Member order follows the keys' order.
using TJSONValue = nlohmann::ordered_json;

// Deeper nesting is refused on reading and left out on writing.
inline constexpr int kMaxJSONDepth = 256;

// The dictionaries as a JSON array of objects on one line without white space.
// A nil array, or a failure, leaves text unchanged. flag is not consulted.
void DictArrayToJSONText(const TObjectArray* dicts, bool flag, std::string& text);
// One dictionary as a JSON object (see the value table in the .cpp).
TJSONValue DictToJSONObject(const TDictionary* dict);
// The dictionary as compact JSON object text.
std::string DictToJSONText(const TDictionary* dict);

// Parses JSON text. A top-level object gives a new array with one dictionary,
// a top-level array the dictionaries among its elements (the rest is freed).
// On a parse error dicts is left as it is, error gets the reason and the
// answer is false. dicts should be nil on entry: it is overwritten.
bool ParseJSONToDictionaries(const std::string& text, TObjectArray*& dicts, std::string& error);
// A new dictionary (always made) filled from a JSON object.
void JSONObjectToDictionary(const TJSONValue& object, TDictionary*& dict);
// Converts an array: all strings (or empty) give strs, all numbers (or
// Booleans, as 1 and 0) give nums; nested arrays and objects go to objs as
// their own conversions and new dictionaries. The variables start nil.
void JSONArrayToArrays(const TJSONValue& array, TStrArray*& strs, TLongIntArray*& nums,
                       TObjectArray*& objs);

// The dictionary of the folder's "ExtraInfo.plist", else of its "Info.plist";
// nil when neither exists, the XML is damaged, or nothing usable is in it.
TDictionary* ReadModuleInfoPlist(TFile* folder);
TDictionary* ReadModuleInfoPlistAt(const std::string& folderPath);
// Parses property-list text; nil (with the reason in error) when damaged.
TDictionary* ParsePlistText(const std::string& text, std::string& error);
// Walks the "dict" that is the root element's first child; dict stays nil
// when no usable entry is found.
void PlistDocumentToDictionary(const pugi::xml_document& doc, TDictionary*& dict);
