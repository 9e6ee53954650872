#pragma once
// TTextChars: the byte buffer generated texts (search results, verse lists,
// reports, entries) are assembled in before they go to a TText in one piece.
// The main buffer grows in steps of 500 bytes; a second, exact-size buffer can
// be filled alongside and swapped to the front.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"

class TCharArray;
class TText;

class TTextChars : public TObj {
 public:
  static constexpr int32_t kGrowStep = 500;

  TTextChars(bool flag1, bool flag2);
  ~TTextChars() override;
  std::string ClassName() const override { return "TTextChars"; }

  void Clear();
  // The bytes at the end (Append) or at position 0 (Prepend). The whole
  // string is added, however long; false (and nothing added) when the buffer
  // cannot grow that far.
  bool Append(const std::string& bytes);
  bool Prepend(const std::string& bytes);
  // count bytes of source from sourcePos; nothing for a count below 1.
  bool AppendChars(const TCharArray& source, int32_t count, int32_t sourcePos);
  bool AppendSecond(const std::string& bytes);
  // The whole text of the TText becomes the buffer's content.
  void ApplyTo(TText* text, bool redraw) const;
  void ApplySecondTo(TText* text, bool redraw) const;
  void SwapBuffers();
  void GetText(std::string& out) const;
  std::string GetText() const;

  int32_t fLength = 0;
  int32_t fLength2 = 0;
  int32_t fCapacity = kGrowStep;
  std::unique_ptr<TCharArray> fChars;
  std::unique_ptr<TCharArray> fChars2;  // nil until used
  // The tool field a lookup text is meant for; 0: any field.
  int32_t fFieldNumber = 0;
  int16_t fUserValue1 = 0;
  int16_t fUserValue2 = 0;
  bool fUserFlag1 = false;
  bool fUserFlag2 = false;
  bool fUserFlag3 = false;
  bool fUserFlag4 = false;
  bool fUserFlag5 = false;

 private:
  // Grows the capacity in steps until it holds newLength; false when the
  // buffer cannot take that size.
  bool MakeRoom(int64_t newLength);
};
