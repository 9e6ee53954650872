// Feeds arbitrary bytes to the search-entry parser as a search tab's entry:
// operators, groups, commands, quotes, distances and word reading must end
// with a tree or an error, never a read outside the entry.
// Configure with clang and -DQVN_BUILD_FUZZ=ON (the parser's libraries then
// carry coverage too), build search_entry_fuzz and run it by hand:
//   ./search_entry_fuzz -max_len=512 corpus/

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/char_array.h"
#include "foundation/string_arrays.h"
#include "platform/text/search_operators.h"
#include "search/entry_parser.h"
#include "search/parse_unit.h"
#include "search/search_context.h"

namespace {

class TFuzzDoc : public TSearchDocument {
 public:
  TFuzzDoc() : fError(nullptr, 0, false) {}
  TError& GetError() override { return fError; }
  int16_t GetScope() const override { return fScope; }
  TError fError;
  int16_t fScope = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool named = [] {
    // The names as shipped, without the string files.
    gOperatorNames = new TStrArray();
    const char* names[] = {"<AND>", "<OR>", "<NOT>", "<XOR>", "<FOLLOWED BY>", "<PRECEDED BY>", "<WITHIN>", "",
                           "[SEARCH]", "[VERSES]", "[WORDS]", "[PHRASES]", "[PARTIAL]", "[TOOL]", "[RANGE]",
                           "[FREQUENCY]", "[KEY]", "[TEXT]", "[DATA]", "[HIGHLIGHT]", "[POSITION]", "[TAG]",
                           "[MORPH]"};
    for (int32_t n = 1; n <= 23; ++n) gOperatorNames->Put(names[n - 1], n);
    return true;
  }();
  (void)named;
  const std::string entry(reinterpret_cast<const char*>(data), size);
  TCharArray chars(entry);
  for (int16_t scope : {0, 1}) {
    TFuzzDoc doc;
    doc.fScope = scope;
    TSearchRun run;
    TGetParse parser(&doc, nullptr, nullptr, &chars, 0, 0, 0, false, false, run);
    bool cancelled = false;
    parser.Parse(cancelled);
    std::unique_ptr<TParseUnit> root = parser.TakeRoot();
  }
  return 0;
}
