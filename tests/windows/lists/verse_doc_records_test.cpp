// The saved records of the verse-list and reference-list windows: golden
// header bytes in both byte orders for every save version, and the display
// record in the layout its version names.

#include "windows/lists/verse_doc_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/data/byte_buffer.h"
#include "settings/records/pane_display_rec.h"

namespace {

std::string Bytes(const TByteBuffer& b, int32_t from, int32_t count) {
  return std::string(reinterpret_cast<const char*>(b.GetData()) + from, static_cast<size_t>(count));
}

template <class Rec>
std::string Write(const Rec& rec, int32_t version, bool swap) {
  int32_t size = 0;
  rec.WriteToBufferVersion(nullptr, version, size, swap);
  TByteBuffer buffer(size);
  int32_t pos = 0;
  rec.WriteToBufferVersion(&buffer, version, pos, swap);
  EXPECT_EQ(pos, size);
  return Bytes(buffer, 0, pos);
}

// Reads the record from the bytes; answers where reading stopped.
template <class Rec>
int32_t Read(Rec& rec, const std::string& bytes, int32_t version, bool swap) {
  TByteBuffer buffer(static_cast<int32_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), buffer.GetData());
  int32_t pos = 0;
  rec.ReadFromBufferVersion(&buffer, version, pos, swap);
  return pos;
}

std::string DisplayBytes(const TVerseDisplayRec& display, int32_t version, bool swap) {
  int32_t size = 0;
  display.WriteToBufferVersion(nullptr, version, size, swap);
  TByteBuffer b(size);
  int32_t pos = 0;
  display.WriteToBufferVersion(&b, version, pos, swap);
  return Bytes(b, 0, pos);
}

// Integers as the file stores them: big-endian when swapped.
std::string I16(int16_t v, bool big) {
  std::string s(2, '\0');
  s[big ? 1 : 0] = static_cast<char>(v & 0xFF);
  s[big ? 0 : 1] = static_cast<char>((v >> 8) & 0xFF);
  return s;
}
std::string I32(int32_t v, bool big) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return big ? std::string(s.rbegin(), s.rend()) : s;
}
std::string I64(int64_t v, bool big) {
  std::string s;
  for (int i = 0; i < 8; ++i) s += static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF);
  return big ? std::string(s.rbegin(), s.rend()) : s;
}
std::string Z(size_t n) { return std::string(n, '\0'); }

void Fill(TVerseDocRec& rec) {
  rec.fPaneCount = 3;
  rec.fShowAll = true;
  rec.fRecycling = false;
  rec.fPosition = 0x01020304;
  rec.fOldPosition = -5;
  rec.fSplit = 2;
  rec.fAutoName = true;
  rec.fCompare = true;
  rec.fPaneFlag = true;
  rec.fLinkID = 0x1122334455667788LL;
  rec.fDisplay->size = 17;
}

TEST(VerseDocRec, HeaderBytesOfEveryVersionInBothByteOrders) {
  TVerseDocRec rec;
  Fill(rec);
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    const std::string head = I16(3, big) + std::string("\x01\x00", 2) + I32(0x01020304, big) + I32(-5, big) + I16(2, big) +
                             std::string("\x01\x01", 2) + Z(2) + "\x01" + Z(1) + I64(0x1122334455667788LL, big);
    ASSERT_EQ(head.size(), 28u);
    for (int32_t version = 0; version <= 4; ++version) {
      SCOPED_TRACE(version);
      const std::string b = Write(rec, version, big);
      if (version <= 3) {
        // Older form: 16 reserved bytes, then the display in its first layout.
        const std::string display = DisplayBytes(*rec.fDisplay, 1, big);
        ASSERT_EQ(static_cast<int32_t>(b.size()), static_cast<int32_t>(44 + display.size()));
        EXPECT_EQ(b.substr(0, 44), head + Z(16));
        EXPECT_EQ(b.substr(44), display);
      } else {
        const std::string display = DisplayBytes(*rec.fDisplay, TVerseDisplayRec::CurrentVersion(), big);
        ASSERT_EQ(static_cast<int32_t>(b.size()), static_cast<int32_t>(62 + display.size()));
        EXPECT_EQ(b.substr(0, 62), head + Z(32) + I16(static_cast<int16_t>(TVerseDisplayRec::CurrentVersion()), big));
        EXPECT_EQ(b.substr(62), display);
      }
      // Read back in the same version.
      TVerseDocRec back;
      EXPECT_EQ(Read(back, b, version, big), static_cast<int32_t>(b.size()));
      EXPECT_EQ(back.fPaneCount, 3);
      EXPECT_TRUE(back.fShowAll);
      EXPECT_EQ(back.fPosition, 0x01020304);
      EXPECT_EQ(back.fSplit, 2);
      EXPECT_TRUE(back.fAutoName && back.fCompare && back.fPaneFlag);
      EXPECT_EQ(back.fDisplay->size, 17);
      // Up to version 2 the link identifier is the old 32-bit field, sign-extended.
      EXPECT_EQ(back.LinkIDForVersion(version), version <= 2 ? -5 : 0x1122334455667788LL);
    }
  }
}

TEST(ReferenceDocRec, HeaderBytesOfEveryVersionInBothByteOrders) {
  TReferenceDocRec rec;
  rec.fPaneCount = 2;
  rec.fStyleRunCount = 4;
  rec.fSplit = 1;
  rec.fDescriptionFlag = true;
  rec.fCompare = false;
  rec.fPosition = 77;
  rec.fPaneFlag = true;
  rec.fDisplay->size = 19;
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    const std::string lead = I16(2, big) + I16(4, big) + I16(1, big) + std::string("\x01\x00", 2) + I32(77, big);
    for (int32_t version = 0; version <= 4; ++version) {
      SCOPED_TRACE(version);
      rec.fLinkID = version <= 2 ? -9 : 0x0102030405060708LL;
      const std::string b = Write(rec, version, big);
      std::string head;
      int32_t displayVersion = 1;
      if (version <= 2) {
        head = lead + I32(-9, big) + Z(2) + "\x01" + Z(1) + Z(28);
      } else {
        head = lead + Z(4) + Z(2) + "\x01" + Z(1) + I64(0x0102030405060708LL, big) + Z(32);
        if (version == 4) {
          displayVersion = TVerseDisplayRec::CurrentVersion();
          head += I16(static_cast<int16_t>(displayVersion), big);
        }
      }
      const std::string display = DisplayBytes(*rec.fDisplay, displayVersion, big);
      ASSERT_EQ(static_cast<int32_t>(b.size()), static_cast<int32_t>(head.size() + display.size()));
      EXPECT_EQ(b.substr(0, head.size()), head);
      EXPECT_EQ(b.substr(head.size()), display);

      TReferenceDocRec back;
      EXPECT_EQ(Read(back, b, version, big), static_cast<int32_t>(b.size()));
      EXPECT_EQ(back.fLinkID, rec.fLinkID);
      EXPECT_EQ(back.fStyleRunCount, 4);
      EXPECT_EQ(back.fPosition, 77);
      EXPECT_TRUE(back.fDescriptionFlag && back.fPaneFlag);
      EXPECT_EQ(back.fDisplay->size, 19);
    }
  }
}

}  // namespace
