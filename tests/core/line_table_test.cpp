// The line table: entries that refer into a base (the source as read), the
// kinds it keeps beside its entries, and the removal of written entries.
#include "core/line_table.h"

#include <gtest/gtest.h>

#include <string>

#include "core/line_tests.h"

namespace tivoran {
namespace {

// A classifier as LineTable::Kind takes it, counting its calls.
int kindCalls = 0;
char CountedKind(std::string_view line) {
  ++kindCalls;
  return static_cast<char>(KindOfLine(line));
}

TEST(LineTable, EntriesInTheBaseReadAndChangeWithoutTouchingIt) {
  const std::string base = "first\r\nsecond\r\n";
  LineTable t(0);
  t.SetBase(base.data());
  t.PushBase(0, 7);
  t.PushBack("own\r\n");
  t.PushBase(7, 8);
  EXPECT_EQ(t[0], "first\r\n");
  EXPECT_EQ(t[1], "own\r\n");
  EXPECT_EQ(t[2], "second\r\n");

  t.Set(0, "1st");   // shorter: never written into the base
  t.Append(2, "+");  // moved to the table's own bytes, then extended
  t.Truncate(1, 3);
  EXPECT_EQ(t[0], "1st");
  EXPECT_EQ(t[1], "own");
  EXPECT_EQ(t[2], "second\r\n+");
  EXPECT_EQ(base, "first\r\nsecond\r\n");

  t.Insert(1, "new");
  t.PopBack();
  EXPECT_EQ(t.Stored(), 3);
  EXPECT_EQ(t[1], "new");
  EXPECT_EQ(t[2], "own");
}

TEST(LineTable, KeptKindsFollowTheirEntries) {
  kindCalls = 0;
  const int& calls = kindCalls;
  auto* kind = CountedKind;
  LineTable t(0);
  t.PushBack("text\r\n");
  t.PushBack("{1}{2}a\r\n");
  EXPECT_EQ(t.Kind(1, kind), 'M');
  EXPECT_EQ(t.Kind(1, kind), 'M');
  EXPECT_EQ(calls, 1);  // worked out once

  t.Insert(0, "00:00:01,000 --> 00:00:02,000\r\n");  // the kept kind moves up
  EXPECT_EQ(t.Kind(2, kind), 'M');
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(t.Kind(0, kind), 'R');

  t.Set(2, "plain\r\n");  // a changed entry is classified again
  EXPECT_EQ(t.Kind(2, kind), 'T');
  t.PopBack();
  t.PushBack("{5}{6}b\r\n");  // so is a new entry in a reused place
  EXPECT_EQ(t.Kind(2, kind), 'M');
  EXPECT_EQ(calls, 4);
}

// A table of lines in a base of two: a MicroDVD line at 0, a text at 9.
struct BaseKinds : ::testing::Test {
  const std::string base = "{1}{2}a\r\nplain\r\n";
  LineTable t{0};
  const int& calls = kindCalls;
  char (*kind)(std::string_view) = CountedKind;
  BaseKinds() {
    kindCalls = 0;
    t.SetBase(base.data());
  }
};

TEST_F(BaseKinds, KindsOfALargeTableSurviveGrowthAndCopies) {
  // Large enough for mapped blocks that grow in place, kinds included.
  constexpr int kLines = 300000;
  for (int i = 0; i < kLines; ++i) t.PushBase(i % 2 ? 9 : 0, i % 2 ? 7 : 9);
  for (int i = 0; i < kLines; i += 1000) EXPECT_EQ(t.Kind(i, kind), 'M');
  for (int i = 0; i < kLines; ++i) t.PushBase(9, 7);  // the index grows past its first block
  EXPECT_EQ(t.Kind(2 * kLines - 1, kind), 'T');
  EXPECT_EQ(t.Kind(kLines - 1, kind), 'T');
  const int before = calls;
  const LineTable copy = t;
  for (int i = 0; i < kLines; i += 1000) EXPECT_EQ(copy.Kind(i, kind), 'M');
  EXPECT_EQ(copy.Kind(2 * kLines - 1, kind), 'T');
  EXPECT_EQ(calls, before);  // the copy keeps what was worked out
  EXPECT_EQ(copy[2 * kLines - 1], "plain\r\n");
  EXPECT_EQ(copy[0], "{1}{2}a\r\n");
}

TEST_F(BaseKinds, KindsSetLineByLineAndTheTableReused) {
  constexpr int kLines = 200000;  // past the step by which kinds are cleared ahead
  t.Reserve(0, kLines);
  for (int i = 0; i < kLines; ++i) {
    t.PushBase(9, 7);
    t.SetKind(i, 'R');  // as a loader that read the line already
  }
  for (int i = 0; i < kLines; i += 997) EXPECT_EQ(t.Kind(i, kind), 'R');
  EXPECT_EQ(calls, 0);
  t.Set(5, "{3}{4}b\r\n");  // a changed entry is classified again
  EXPECT_EQ(t.Kind(5, kind), 'M');
  EXPECT_EQ(calls, 1);

  // Used again, the kinds of the last use are gone, those set anew kept.
  t.Clear();
  t.SetBase(base.data());
  for (int i = 0; i < kLines; ++i) t.PushBase(9, 7);
  t.SetKind(kLines - 1, 'S');
  for (int i = 0; i < kLines - 1; i += 997) EXPECT_EQ(t.Kind(i, kind), 'T');
  EXPECT_EQ(t.Kind(kLines - 1, kind), 'S');
  EXPECT_EQ(calls, 1 + (kLines - 2) / 997 + 1);
}

TEST(LineTable, WrittenEntriesLeaveTheRestInOrder) {
  LineTable t(1);
  for (const char* e : {"a", "bb", "ccc", "dddd"}) t.PushBack(e);
  EXPECT_EQ(t.Joined(1, 3), "abbccc");
  t.Set(2, "longer");  // moved to the end: no longer back to back
  EXPECT_EQ(t.Joined(1, 3), "");
  t.DropFront(2);
  EXPECT_EQ(t.Stored(), 2);
  EXPECT_EQ(t[1], "ccc");
  EXPECT_EQ(t[2], "dddd");
  EXPECT_EQ(t.Joined(1, 2), "cccdddd");
  t.DropFront(5);
  EXPECT_EQ(t.Stored(), 0);
  // Kept entries out of order take the other road.
  for (const char* e : {"a", "bb", "ccc"}) t.PushBack(e);
  t.Set(2, "moved");
  t.DropFront(1);
  EXPECT_EQ(t[1], "moved");
  EXPECT_EQ(t[2], "ccc");
  t.PushBack("d");
  EXPECT_EQ(t[3], "d");
}

}  // namespace
}  // namespace tivoran
