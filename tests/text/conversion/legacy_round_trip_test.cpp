// Every legacy byte of every script decodes to Unicode, and that Unicode
// encodes back to legacy bytes (with script runs) that decode to the same
// Unicode. A mismatch between a decoder table and its encoder shows up as the
// byte that fails. Bytes whose Unicode no legacy font holds come back as
// UTF-8, which decodes to the same text; they are listed so that a new gap
// shows too.

#include <gtest/gtest.h>

#include <set>

#include "../text_test_utils.h"
#include "text/scripts/script_codes.h"

using namespace textest;

namespace {

struct TOutcome {
  std::set<int> fallback;  // no legacy form: kept as UTF-8
  std::set<int> changed;   // came back as other Unicode
};

void RoundTrip(int16_t script, const std::string& legacy, int b, TOutcome& outcome) {
  std::string unicode = Decode(script, legacy);
  if (unicode.empty()) return;
  TEncoded e = EncodeRuns(AnsiToUStr(unicode));
  if (!e.ok) {
    outcome.fallback.insert(b);
    int16_t code = 0;
    std::string bytes;
    UnicodeToLegacyText(unicode, code, bytes);
    EXPECT_EQ(code, kScriptUTF8);
    EXPECT_EQ(Decode(code, bytes), unicode);
    return;
  }
  if (DecodeRuns(e) != unicode) outcome.changed.insert(b);
}

std::string Describe(const std::set<int>& bytes) {
  std::string s;
  for (int b : bytes) s += std::to_string(b) + " ";
  return s;
}

}  // namespace

TEST(LegacyRoundTripTest, EveryByteOfEveryScriptComesBack) {
  struct TScriptCase {
    int16_t script;
    const char* name;
    std::string carrier;  // a letter the mark bytes stand on
    // Bytes whose Unicode comes back as another character, each for a reason
    // the fonts fix: a glyph shared by two characters, or a neutral byte
    // whose glyph differs between fonts.
    std::set<int> changed;
  };
  const TScriptCase cases[] = {
      {kScriptLatin, "Latin", "", {}},
      // Tone marks share the transliteration font's corner glyphs; the lunate
      // capital sigma is written as sigma; a colon stays in the Greek run as
      // the ano teleia.
      {kScriptGreek, "Greek", "a", {0xC2, 0xF1, 0xEA, 0xF2}},
      // Paseq brings its own blank; a colon in a Hebrew run is sof pasuq.
      {kScriptHebrew, "Hebrew", "b", {0xD1, 0xD6}},
      {kScriptPaleoHebrew, "paleo-Hebrew", "b", {0xD1, 0xD6}},
      {kScriptTranslit, "transliteration", "a", {}},
      {kScriptManuscript, "manuscript", "", {}},
      {kScriptSyriac, "Syriac", "b", {}},
      // A hamza after a joining letter is drawn on its yeh seat.
      {kScriptArabic, "Arabic", "b", {'#'}},
      // A colon in an uncial run is the middle dot.
      {kScriptUncial, "uncial", "a", {0xF2}},
  };
  for (const TScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    TOutcome outcome;
    for (int b = 0x20; b <= 0xFF; ++b) {
      std::string byte(1, static_cast<char>(b));
      RoundTrip(c.script, byte, b, outcome);
      if (!c.carrier.empty()) RoundTrip(c.script, c.carrier + byte + " ", b, outcome);
    }
    EXPECT_EQ(Describe(outcome.changed), Describe(c.changed));
    // Letters always have a legacy form (the Greek font's 'V' is the ancora sign).
    for (int b : outcome.fallback) {
      if (c.script == kScriptGreek && b == 'V') continue;
      EXPECT_FALSE((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) << b;
    }
  }
}
