// Tagging the scripture references of a page of growing size: one reference
// in every paragraph, some that no text reads, and plain words between them.
// The work should grow linearly with the page's bytes.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "foundation/char_array.h"
#include "framework/strings_file.h"
#include "modules/text/version.h"
#include "modules/tools/scripture_tagging.h"
#include "platform/text/string_lists.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

void BM_TagScriptureInPage(benchmark::State& state) {
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TStrResource local("MyLocalizable.strings");
  TStrResource internal("Internal.strings");
  SetStringsResourcesFolder("");
  TProtoStrResource* savedLocal = gLocalizableStrResource;
  TProtoStrResource* savedInternal = gInternalStrResource;
  gLocalizableStrResource = &local;
  gInternalStrResource = &internal;

  TTempPathOverride temp;
  TTextModuleSpec spec = MakeOneWordTextSpec("v");
  spec.moduleName = "BNCH";
  const std::string path = temp.Path() + "BNCH.qvt";
  bool err = !WriteTextModule(spec).WriteFile(path);
  std::unique_ptr<TVersion> text;
  if (!err) text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  if (err || !text) {
    state.SkipWithError("the text did not open");
  } else {
    std::string page;
    const std::string paragraph =
        "<p class=\"body\">As Genesis 1:2 says, and not Matthew 5:3, the words run on in 2 Kings.</p>\n";
    while (page.size() < static_cast<size_t>(state.range(0))) page += paragraph;
    for (auto _ : state) {
      TCharArray chars(page);
      int32_t length = chars.GetSize();
      bool changed = false;
      TagScriptureReferences(text.get(), nullptr, nullptr, changed, true, true, length, chars);
      benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
    state.SetComplexityN(static_cast<int64_t>(page.size()));
  }
  gLocalizableStrResource = savedLocal;
  gInternalStrResource = savedInternal;
}
BENCHMARK(BM_TagScriptureInPage)
    ->Arg(16 << 10)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
