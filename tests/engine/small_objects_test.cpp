// The engine's storage for small objects: cells by size, handed out again once freed, and the
// objects of a scene made on one thread and freed on another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/small_objects.h"
#include "engine/sprite.h"

namespace {

using engine::SizeClassHeap;

struct SizeCase {
  const char* name;
  std::size_t asked;  // bytes asked for
  std::size_t cell;   // bytes the cell holds: the next step of 16
};

class SizeClassHeapTest : public ::testing::TestWithParam<SizeCase> {};

// Cells of one size, all written at once: each is aligned, none overlaps another, and a whole
// block's worth takes one block.
TEST_P(SizeClassHeapTest, CellsAreAlignedAndApart) {
  const SizeCase& c = GetParam();
  SizeClassHeap heap;
  const std::size_t perBlock = SizeClassHeap::kBlockBytes / c.cell;
  std::vector<unsigned char*> cells;
  for (std::size_t i = 0; i < perBlock; ++i) {
    auto* p = static_cast<unsigned char*>(heap.allocate(c.asked));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % SizeClassHeap::kStep, 0u);
    std::memset(p, static_cast<int>(i % 251), c.asked);
    cells.push_back(p);
  }
  EXPECT_EQ(heap.blocks(), 1u);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto expected = static_cast<unsigned char>(i % 251);
    ASSERT_TRUE(std::all_of(cells[i], cells[i] + c.asked, [&](unsigned char b) { return b == expected; }))
        << "cell " << i << " was written over";
  }
  std::vector<unsigned char*> sorted = cells;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    EXPECT_GE(sorted[i] - sorted[i - 1], static_cast<std::ptrdiff_t>(c.cell));
  }
  ASSERT_NE(heap.allocate(c.asked), nullptr);
  EXPECT_EQ(heap.blocks(), 2u) << "one cell more than a block holds";
}

// Freed cells wait for the next objects of their size, which take them before any new memory.
TEST_P(SizeClassHeapTest, FreedCellsAreHandedOutAgain) {
  const SizeCase& c = GetParam();
  SizeClassHeap heap;
  std::vector<void*> first;
  for (int i = 0; i < 300; ++i) first.push_back(heap.allocate(c.asked));
  const std::size_t blocks = heap.blocks();
  for (void* p : first) heap.free(p, c.asked);
  EXPECT_EQ(heap.waiting(c.asked), first.size());
  EXPECT_EQ(heap.waiting(c.cell), first.size()) << "the same size class";
  std::set<void*> again;
  for (std::size_t i = 0; i < first.size(); ++i) again.insert(heap.allocate(c.cell));
  EXPECT_EQ(again, std::set<void*>(first.begin(), first.end()));
  EXPECT_EQ(heap.blocks(), blocks);
  EXPECT_EQ(heap.waiting(c.asked), 0u);
}

const SizeCase kSizes[] = {
    {"OneByte", 1, 16},          {"OneStep", 16, 16},          {"JustOverAStep", 17, 32},
    {"ANode", 536, 544},         {"TheLargest", SizeClassHeap::kLargest, SizeClassHeap::kLargest},
};
INSTANTIATE_TEST_SUITE_P(Sizes, SizeClassHeapTest, ::testing::ValuesIn(kSizes),
                         [](const auto& row) { return std::string(row.param.name); });

// Each size keeps to its cells and its blocks, so that the nodes of one kind lie side by side.
TEST(SizeClassHeap, SizesKeepToTheirOwnCells) {
  SizeClassHeap heap;
  void* small = heap.allocate(24);
  heap.free(small, 24);
  EXPECT_EQ(heap.waiting(24), 1u);
  EXPECT_EQ(heap.waiting(48), 0u);
  EXPECT_NE(heap.allocate(48), small) << "a cell of 32 bytes given for 48";
  EXPECT_EQ(heap.blocks(), 2u) << "each size is carved from blocks of its own";
  EXPECT_EQ(heap.allocate(20), small);
  EXPECT_EQ(heap.blocks(), 2u);
  EXPECT_EQ(heap.allocate(SizeClassHeap::kLargest + 1), nullptr) << "larger objects are not this heap's";
  EXPECT_NE(heap.allocate(0), nullptr);
}

// A node owned by the caller alone.
engine::RefPtr<engine::Sprite> adopt(engine::Sprite* s) {
  engine::RefPtr<engine::Sprite> p(s);
  s->release();
  return p;
}

// Nodes made on one thread and freed on another, then the storage used again on both: each
// thread's frees and objects stay sound wherever the memory came from.
TEST(SmallObjects, MadeOnOneThreadFreedOnAnother) {
  std::vector<engine::RefPtr<engine::Sprite>> made;
  std::thread([&] {
    for (int i = 0; i < 2000; ++i) {
      made.push_back(adopt(new engine::Sprite()));
      made.back()->setTag(i);
    }
  }).join();
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(made[static_cast<std::size_t>(i)]->getTag(), i);
  made.clear();  // freed here, on another thread than their own
  std::vector<engine::RefPtr<engine::Sprite>> again;
  for (int i = 0; i < 2000; ++i) {
    again.push_back(adopt(new engine::Sprite()));
    again.back()->setTag(-i);
  }
  std::thread([&] {
    for (int i = 0; i < 500; ++i) again[static_cast<std::size_t>(i)].reset();
    for (int i = 0; i < 500; ++i) made.push_back(adopt(new engine::Sprite()));
  }).join();
  for (int i = 500; i < 2000; ++i) ASSERT_EQ(again[static_cast<std::size_t>(i)]->getTag(), -i);
  made.clear();
  again.clear();
}

}  // namespace
