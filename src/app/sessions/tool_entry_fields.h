#pragma once
// Which field of a module a tool entry opens at: the search field of a text
// (by the field name a link gives) and the field or parallel column of a
// tool whose name matches, and the alert text of a field that is not there.

#include <cstdint>
#include <string>
#include <vector>

// The search field of a text for a link's field name: 1 for the text's
// special field (string 3 of list 9015 for an English text without tags,
// string 4 for a tagged Hebrew text), "W" or the plain word field (string 1
// of list 9015); 8 for any other name. special tells whether the name was
// the special field.
int16_t TextSearchFieldFor(const std::u16string& fieldName, int16_t language, bool tagged, bool& special);

// The 1-based field whose name is the given one, ignoring case and
// diacritics, also with each straight apostrophe read as the typographic
// one; 0 when none.
int32_t FindEntryField(const std::vector<std::u16string>& fields, const std::u16string& name);

// The insert of the missing-field alert: “field” in “title”.
std::u16string MissingFieldInsert(const std::u16string& field, const std::u16string& title);
