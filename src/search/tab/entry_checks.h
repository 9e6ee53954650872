#pragma once
// What a search entry must pass before the parser sees it: quotes,
// parentheses, angle and square brackets and braces pair up (the first fault
// goes into the error record with its characters), right-to-left entries get
// their brackets mirrored and their underscore joins resolved. Also the
// warning about chains of "followed by" operators.

#include <cstdint>
#include <string>

class TError;
class TProtoVersion;
class TText;

// The entry may be searched; on false the error record holds list 7000, the
// message (and its detail) and the range to mark. escape: the entry is typed
// in the module's own script, so "." makes the next character a letter.
// text: the entry's styled text (its right-to-left runs), or nil.
bool CheckEntryBeforeSearch(TProtoVersion* module, std::string& entry, bool rightToLeft, bool escape,
                            const TText* text, TError& error);
// The delimiter walk alone.
bool ScanEntryDelimiters(const std::string& entry, bool escape, TError& error);
// In a right-to-left entry an "_" joins two words only when the joined word
// exists in the module; other joins become blanks.
void ResolveUnderscoreJoins(TProtoVersion* module, std::string& entry);
// Cuts trailing blanks.
void TrimEntryEnd(std::string& entry);
// Whether two bracketed "F" operators (with no other bracketed operator
// but "N" ones between) or a "P"/"W" after more than one of them ask for
// the chain warning.
bool OperatorChainNeedsWarning(const std::string& entry);
