#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "foundation/debug_log.h"
#include "foundation/threads.h"
#include "framework/modules/obj_cache.h"
#include "framework/modules/proto_module.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "support/temp_path_override.h"

namespace {

class TCountedModule : public TProtoModule {
 public:
  explicit TCountedModule(int* deaths) : fDeaths(deaths) {}
  ~TCountedModule() override { ++*fDeaths; }
  int* fDeaths;
};

size_t CountOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ModuleKey, FoldsCaseBlanksAndAccentsAndDropsTheRest) {
  struct Case {
    const char* name;
    const char* key;
  };
  const Case cases[] = {
      {"Genesis", "genesis"},
      {"GENESIS", "genesis"},
      {"King James 1769", "king_james_1769"},
      {"NA-28_x", "na-28_x"},
      {"Gen\x8Fse", "genese"},       // MacRoman e grave
      {"Gen\xC3\xA8se", "genese"},   // the same title in UTF-8
      {"\x87\x96\x84", "ann"},       // MacRoman a acute, n tilde, N tilde
      {"Fran\x8D" "ais", "franais"}, // c cedilla is no vowel: dropped
      {"A & B", "a__b"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MakeModuleKey(c.name), c.key);
  }
}

TEST(ObjCache, AddReplaceDropAndFreeWithTheCache) {
  int deaths = 0;
  auto* cache = new TModuleCache();
  auto* first = new TCountedModule(&deaths);
  first->SetModuleName("Genesis");
  ASSERT_TRUE(cache->AddModule("Genesis", first));
  EXPECT_EQ(first->fOwningCache, cache);
  EXPECT_EQ(first->fCacheKey, "genesis");

  // The same object again: nothing changes, nothing is freed.
  cache->Add("GENESIS", first);
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(cache->Count(), 1);
  // Names differing in case or accent find it.
  EXPECT_EQ(cache->FindModule("genesis"), first);
  EXPECT_EQ(cache->FindModule("G\x8Enesis"), first);  // MacRoman e acute

  // A new object under the taken key frees the old one once; the old one's
  // destructor leaves the new entry alone.
  auto* second = new TCountedModule(&deaths);
  cache->Add("genesis", second);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(cache->Count(), 1);
  EXPECT_EQ(cache->FindModule("Genesis"), second);

  // The owner's release leaves a cached module to the cache.
  TProtoModule* held = second;
  ReleaseModule(held);
  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(cache->FindModule("Genesis"), second);

  // Freeing a held object drops its entry.
  auto* third = new TCountedModule(&deaths);
  cache->Add("Exodus", third);
  delete third;
  EXPECT_EQ(deaths, 2);
  TCachedObj* found = nullptr;
  EXPECT_FALSE(cache->Lookup("Exodus", found));
  EXPECT_EQ(found, nullptr);

  // A released object is the caller's again.
  auto* fourth = new TCountedModule(&deaths);
  cache->Add("Leviticus", fourth);
  EXPECT_TRUE(cache->Release(fourth));
  EXPECT_FALSE(cache->Release(fourth));
  EXPECT_EQ(fourth->fOwningCache, nullptr);

  delete cache;  // frees what it still holds
  EXPECT_EQ(deaths, 3);
  TProtoModule* mine = fourth;
  ReleaseModule(mine);
  EXPECT_EQ(deaths, 4);
}

TEST(ObjCache, PlainCacheUsesKeysAsGivenAndIgnoresStrangeClearData) {
  int deaths = 0;
  TObjCache cache;
  auto* module = new TCountedModule(&deaths);
  cache.Add("Genesis", module);
  EXPECT_EQ(cache.Lookup("genesis"), nullptr);
  EXPECT_EQ(cache.Lookup("Genesis"), module);
  TObj plain;
  cache.HandleActionResponse(knClearData, {&plain});
  cache.HandleActionResponse(knClearData, {module, module});
  cache.HandleActionResponse(knClearData, {int32_t{1}});
  EXPECT_EQ(cache.Count(), 1);
  cache.Add("x", nullptr);
  EXPECT_EQ(cache.Count(), 1);

  // Moving to another key or another cache leaves one entry and one owner.
  cache.Add("Exodus", module);
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_EQ(cache.Lookup("Exodus"), module);
  {
    TObjCache other;
    other.Add("Moved", module);
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(module->fOwningCache, &other);
  }
  EXPECT_EQ(deaths, 1);  // freed once, by the cache that held it last
}

TEST(ProtoModule, FreeingTwiceIsAnErrorNotSilence) {
  int deaths = 0;
  TProtoModule* module = new TCountedModule(&deaths);
  TProtoModule* copy = module;
  EXPECT_TRUE(IsLiveModule(module));
  ReleaseModule(module);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(IsLiveModule(copy));
  EXPECT_THROW(ReleaseModule(copy), std::logic_error);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(copy, nullptr);
  TProtoModule* none = nullptr;
  ReleaseModule(none);  // nil is fine
}

TEST(ProtoModule, ModulesMadeOnAWorkerNeverEnterTheSharedCache) {
  int deaths = 0;
  TModuleCache cache;
  TProtoModule* made = nullptr;
  std::thread worker([&] {
    RegisterThreadName("Module worker");
    made = new TCountedModule(&deaths);
    made->SetModuleName("Exodus");
    UnregisterThreadName(GetCurrentThreadID());
  });
  worker.join();
  EXPECT_FALSE(cache.AddModule("Exodus", made));
  EXPECT_EQ(cache.Count(), 0);
  EXPECT_EQ(made->fOwningCache, nullptr);
  ReleaseModule(made);
  EXPECT_EQ(deaths, 1);
}

TEST(ProtoModule, NamesFilesErrorsAndDescription) {
  TTempPathOverride over;
  TurnOnOptionalDebugInfo();

  auto* file = new TFile();
  InitTFile(file, u"/data/texts/Gen\u00e8se.atext");
  TProtoModule* fromFile = new TProtoModule(file);
  EXPECT_EQ(fromFile->fModuleName, "Gen\xC3\xA8se");
  EXPECT_EQ(fromFile->GetFromFile(), file);
  EXPECT_EQ(fromFile->fCreationThread, GetThreadSlot());
  auto* other = new TFile();
  InitTFile(other, u"/data/texts/Exodus.atext");
  fromFile->SetFromFile(other);  // the first file goes with a log line
  EXPECT_EQ(fromFile->fModuleName, "Exodus");
  fromFile->SetFromFile(nullptr);  // the module lets go of (frees) its file
  EXPECT_EQ(fromFile->GetFromFile(), nullptr);
  fromFile->SetModuleName("");

  TProtoModule* broken = TProtoModule::CreateWithError("Broken", emFileError);
  EXPECT_TRUE(broken->HasLoadError());
  EXPECT_FALSE(fromFile->HasLoadError());
  EXPECT_FALSE(broken->IsToolModule() || broken->IsParallelModule() || broken->IsUserModule());
  const std::u16string text = broken->ToUString(u"");
  EXPECT_NE(text.find(u"TProtoModule\tfModuleName: Broken\r\tcreation thread: "), std::u16string::npos) << std::string(text.begin(), text.end());
  EXPECT_NE(text.find(u"\tcreation thread: "), std::u16string::npos);
  ReleaseModule(broken);
  ReleaseModule(fromFile);

  const std::string log = ReadWholeFile(GetDebugLogPath());
  EXPECT_NE(log.find("Error loading \"Broken\". errType = emFileError"), std::string::npos);
  EXPECT_NE(log.find("TProtoModule fFromFile was already assigned /data/texts/Gen\xC3\xA8se.atext"),
            std::string::npos);
  EXPECT_NE(log.find("TProtoModule.fFromFile was set to NIL"), std::string::npos);
  EXPECT_NE(log.find("TProtoModule.fModuleName was set to an empty string"), std::string::npos);
  EXPECT_NE(log.find("Broken (TProtoModule "), std::string::npos);
  EXPECT_EQ(ModuleErrorName(static_cast<EModuleErrorType>(99)), "99");
}

TEST(ProtoModule, ForeignThreadAccessIsReportedOncePerRunAndMainThreadFreeIsQuiet) {
  TTempPathOverride over;
  TurnOnOptionalDebugInfo();

  auto* fileA = new TFile();
  InitTFile(fileA, u"/m/Alpha.atool");
  auto* fileB = new TFile();
  InitTFile(fileB, u"/m/Beta.atool");
  TProtoModule* alpha = nullptr;
  TProtoModule* beta = nullptr;
  std::thread maker([&] {
    RegisterThreadName("Maker");
    alpha = new TProtoModule(fileA);
    beta = new TProtoModule(fileB);
    UnregisterThreadName(GetCurrentThreadID());
  });
  maker.join();
  // The last name reported is kept for the whole run: fresh names per run.
  static int run = 0;
  const std::string alphaName = "Alpha" + std::to_string(++run);
  const std::string betaName = "Beta" + std::to_string(run);
  alpha->SetModuleName(alphaName);
  beta->SetModuleName(betaName);

  // The main thread reads them: Alpha twice (one report), Beta, Alpha again.
  EXPECT_EQ(alpha->GetFromFile(), fileA);
  EXPECT_EQ(alpha->GetFromFile(), fileA);
  EXPECT_EQ(beta->GetFromFile(), fileB);
  EXPECT_EQ(alpha->GetFromFile(), fileA);
  ReleaseModule(alpha);  // made on a worker, freed on the main thread
  ReleaseModule(beta);

  const std::string log = ReadWholeFile(GetDebugLogPath());
  EXPECT_EQ(CountOf(log, "Module \"" + alphaName + "\" was created in thread \""), 2u);
  EXPECT_EQ(CountOf(log, "Module \"" + betaName + "\" was created in thread \""), 1u);
  EXPECT_EQ(CountOf(log, "Access backtrace: "), 3u);
  EXPECT_NE(log.find(alphaName + " (TProtoModule "), std::string::npos);
  EXPECT_EQ(log.find("Warning: modules should not be freed"), std::string::npos);
}

TEST(ProtoModule, FreedOnAnotherWorkerIsWarnedWithBothStacks) {
  TTempPathOverride over;
  TurnOnOptionalDebugInfo();
  TProtoModule* module = new TProtoModule();
  module->SetModuleName("Gamma");
  std::thread freer([&] {
    RegisterThreadName("Freer");
    ReleaseModule(module);
    UnregisterThreadName(GetCurrentThreadID());
  });
  freer.join();
  const std::string log = ReadWholeFile(GetDebugLogPath());
  EXPECT_NE(log.find("Warning: modules should not be freed in a different thread from where they were "
                     "created, but \"Gamma\" was created in thread \""),
            std::string::npos);
  EXPECT_NE(log.find("Creation backtrace: "), std::string::npos);
  EXPECT_NE(log.find("Destroy backtrace: "), std::string::npos);
}

TEST(ProtoModuleDependant, NeedsAModule) {
  class TIndexList : public TProtoModuleDependant {
   public:
    using TProtoModuleDependant::TProtoModuleDependant;
    std::string ClassName() const override { return "TIndexList"; }
  };
  int deaths = 0;
  TProtoModule* module = new TCountedModule(&deaths);
  TIndexList list(module);
  EXPECT_EQ(list.GetModule(), module);
  EXPECT_EQ(list.GetModuleFile(), nullptr);
  try {
    list.SetModule(nullptr);
    ADD_FAILURE() << "a nil module was taken";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "TIndexList requires a valid TProtoModule reference");
  }
  EXPECT_EQ(list.GetModule(), module);
  EXPECT_THROW(TProtoModuleDependant(nullptr), std::invalid_argument);
  list.fModule = nullptr;
  EXPECT_EQ(list.GetModuleFile(), nullptr);
  ReleaseModule(module);
}

}  // namespace
