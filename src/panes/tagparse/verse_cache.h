#pragma once
// What the verse cache and the details by module kind share with the other
// details writers.

class TProtoVersion;
class TVersion;

// Fonts of the details: the program's system font name and the
// transliteration font.
inline constexpr const char* kDetailsSystemFont = "System";
inline constexpr const char* kTransliterationFont = "Olvanis";

// The module as a Bible text, nil for any other kind.
TVersion* TextOf(TProtoVersion* module);
