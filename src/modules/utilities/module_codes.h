#pragma once
// Module names that outlive their modules (saved sessions, links, settings,
// the user's files): the current name of a retired module name, the module
// that a code names through the module information list, and the default
// text.

#include <string>

class TVersion;

// Replaces a retired name (or code) by the name of the module that lists it,
// compared ignoring case and accents. False leaves the name.
bool GetSubstituteModuleName(std::string& name);

// Through the module information list: the module that answers to the code.
// A text matches only when the entry text (unless the field is "W") is a
// reference in it; a module whose further code is the name is tried as a
// tool, matching when the entry text is an entry of the field named (field
// 1 without a name). On a match the name becomes the module's name.
bool FindModuleForCode(std::string& name, const std::string& fieldName, const std::string& entryText,
                       bool& isUserTool, bool& isText);

// The "defaultsearchtext" setting when it names an installed text, else the
// first text of the library (empty when there is none).
void GetDefaultTextName(std::string& name);
// The default text, else the first installed text that opens; nil when none.
TVersion* GetDefaultTextModule();

// The installed text opens and the reference parses into verses in it.
bool TextHoldsReference(const std::string& textName, const std::string& reference);

// The key-numbered English Bible kept beside the loaded texts: the first
// installed of the program's keyed texts, opened directly from its file (in
// no loaded list). Tried once; KeyedText is nil when none could be opened.
void OpenDefaultKeyedText();
TVersion* KeyedText();
bool KeyedTextTried();
// Frees it; the next OpenDefaultKeyedText tries again.
void ReleaseKeyedText();

// Lets the module open entry try the successor of a retired name.
void InstallModuleNameSubstitution();
