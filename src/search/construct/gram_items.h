#pragma once
// The items that stand for one word position in a construct column: a
// grammatical tag, a word of a text module, and the character list with its
// relatives (hits and count conditions, text function, place holder).

#include <cstdint>
#include <string>

#include "search/construct/gram_item_rules.h"
#include "search/construct/gram_object.h"

class TObj;

class TTagGram : public TGramObject {
 public:
  TTagGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t column, int16_t row,
           bool loading);
  std::string ClassName() const override { return "TTagGram"; }

  void SetDefaultTitle() override;
  void GetTextArea(Rect& r) override;
  void Edit(bool newItem) override;
  void DrawOutline(TRender* render, bool firstPass) override {}
  void GetFrame(Rect& r) override;
  void AppendSearchText(std::string& term, int16_t& textOffset, bool join, bool plus, bool unicodeModule,
                        bool& flag1, bool& flag2, bool& error) override;
  int16_t GetRequiredVersion() override;

  int16_t TagKind() const { return static_cast<int16_t>(fKind - kTagGramBase); }

  bool fIsRangeTag = false;
  bool fHasText = false;
};

class TWordGram : public TGramObject {
 public:
  // module: the text the word is searched in, or nil (reading; the script
  // comes from the caller).
  TWordGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t column, int16_t row,
            int16_t script, TObj* module, bool first, bool plus, bool fourth, bool loading);
  std::string ClassName() const override { return "TWordGram"; }

  void SetDefaultTitle() override;
  void GetTextArea(Rect& r) override;
  void SetScript(int16_t script) override;
  void Edit(bool newItem) override;
  bool IsWordItem() override { return true; }
  void AppendSearchText(std::string& term, int16_t& textOffset, bool join, bool plus, bool unicodeModule,
                        bool& flag1, bool& flag2, bool& error) override;
  void WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) override;
  void ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) override;
  void CopyItemData(TGramObject* other) override;

  std::string fTextName;
  bool fFirstFlag = false;
  bool fPlusFlag = false;
  bool fFourthFlag = false;
};

class TProtoGram : public TGramObject {
 public:
  TProtoGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t column, int16_t row,
             int16_t subKind, int16_t script, bool loading);
  std::string ClassName() const override { return "TProtoGram"; }

  void SetDefaultTitle() override;
  void GetTextArea(Rect& r) override;
  void Edit(bool newItem) override;
  void AppendSearchText(std::string& term, int16_t& textOffset, bool join, bool plus, bool unicodeModule,
                        bool& flag1, bool& flag2, bool& error) override;

  int16_t fSubKind = 1;

 protected:
  // For the subclasses: the fields are set, FinishCreate is left to them.
  struct TDeferred {};
  TProtoGram(TDeferred, TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t column,
             int16_t row, int16_t subKind, int16_t script);
};

class THitGram : public TProtoGram {
 public:
  THitGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t column, int16_t row, bool loading);
  std::string ClassName() const override { return "THitGram"; }
};

class TCountGram : public TProtoGram {
 public:
  TCountGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t column, int16_t row, bool loading);
  std::string ClassName() const override { return "TCountGram"; }
};

class TPlaceGram : public TProtoGram {
 public:
  TPlaceGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t column, int16_t row, bool loading);
  std::string ClassName() const override { return "TPlaceGram"; }
};

class TTextGram : public TProtoGram {
 public:
  TTextGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t column, int16_t row, int16_t script,
            bool loading);
  std::string ClassName() const override { return "TTextGram"; }

  void SetDefaultTitle() override;
  void WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) override;
  void ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) override;
  void CopyItemData(TGramObject* other) override;

  // The module and hit range the text function dialog chose; the title is
  // made from them.
  void SetFunction(const std::string& moduleName, const THitRange& range);
  std::string GetModuleWord() const;
  void ApplyModuleStyle(TUserText* text);
  // Typed text takes the module's script and direction too.
  void AfterTextTyped() override { ApplyModuleStyle(fText); }

  std::string fModuleName;  // MacRoman
  THitRange fHitRange{};
};

// Makes the items of families 2 to 4 for the window and the reader.
void InstallGramItemMakers();
