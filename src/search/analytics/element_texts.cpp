#include "search/analytics/element_texts.h"

TLabelModuleFinder gIntertextLabelModuleFinder = nullptr;

void FillAnalysisModuleRec(TProtoVersion*, int16_t, AnalysisModuleRec& rec) { rec = AnalysisModuleRec(); }
void GetElementText(const AnalysisModuleRec*, int32_t, ESortType, TElementText& out, bool, const TWdHitStatInfo*,
                    int16_t) {
  out = TElementText();
}
void GetTagDisplayText(const AnalysisModuleRec&, ESortType, int16_t, bool& empty, std::string&, bool, bool) {
  empty = true;
}
void SetSyntaxTextModule(const AnalysisModuleRec*) {}
int16_t GetSyntaxTextDatabaseKind() { return 0; }
void GetSyntaxCodeText(int32_t, std::string& text, bool) { text.clear(); }
void GetIntertextLabelText(const TWdHitStatInfo&, const TStatWords*, ESortType, bool& plain, bool& missing,
                           std::string& text, std::string& rawText, TLabelModuleFinder) {
  plain = true;
  missing = true;
  text.clear();
  rawText.clear();
}
void JoinWordTexts(int32_t, const int32_t*, const AnalysisModuleRec*, std::string& text, TProtoWordList*) {
  text.clear();
}
