#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/box.hpp"
#include "support/node_pool.hpp"

namespace {

using support::Box;
namespace pool = support::node_pool;

struct Node {
  std::string text;
  std::optional<Box<Node>> child;
  bool operator==(const Node&) const = default;
};

// A chain of `depth` nodes named after their depth.
Node chain(int depth) {
  Node top{"0", std::nullopt};
  Node* at = &top;
  for (int i = 1; i < depth; ++i) {
    at->child.emplace(Node{std::to_string(i), std::nullopt});
    at = &**at->child;
  }
  return top;
}

TEST(Box, CopiesAreDeepAndAssignmentFromOwnPartKeepsThePart) {
  Box<Node> a(chain(4));
  Box<Node> b = a;
  (*b->child)->text = "changed";
  EXPECT_EQ((*a->child)->text, "1");
  EXPECT_NE(*a, *b);

  // The new value is made from a part of the old one: the old one may only go after.
  a = **a->child;
  EXPECT_EQ(a->text, "1");
  EXPECT_EQ((*(*a->child)->child)->text, "3");
  Box<Node> inner = std::move(*(*b->child)->child);
  b = std::move(inner);
  EXPECT_EQ(b->text, "2");
  EXPECT_FALSE(inner.holds());
  EXPECT_EQ((*b->child)->text, "3");
}

TEST(Box, MadeInPlaceTakesAPooledBlockAndHoldsTheDefaultValue) {
  // A size no other test here uses, so that its free list is not at its bound.
  struct Record {
    Record() {} // provided: members keep their own initial values and nothing else is set
    std::string text = "initial";
    int count = 7;
    char spare[250];
  };
  const void* released = nullptr;
  {
    Box<Record> first(std::in_place);
    first->text = std::string(64, 'x'); // a heap text, released with the record
    released = &*first;
  }
  Box<Record> made(std::in_place);
  EXPECT_EQ(&*made, released);
  EXPECT_EQ(made->text, "initial");
  EXPECT_EQ(made->count, 7);
  made->text = "changed";
  Box<Record> copy = made;
  copy->text = "copy";
  EXPECT_EQ(made->text, "changed");
}

TEST(NodePool, ReleasedBlocksAreReusedAndTheListsStayBounded) {
  struct Block {
    char bytes[40];
  };
  const std::size_t many = pool::capacity_of(pool::class_of(sizeof(Block))) + 100;
  {
    std::vector<Box<Block>> boxes;
    for (std::size_t i = 0; i < many; ++i) boxes.emplace_back(Block{});
  }
  EXPECT_EQ(pool::pooled(sizeof(Block)), pool::capacity_of(pool::class_of(sizeof(Block))));

  // The next node of the size takes a kept block.
  Box<Block> again(Block{});
  EXPECT_EQ(pool::pooled(sizeof(Block)), pool::capacity_of(pool::class_of(sizeof(Block))) - 1);

  // Sizes past the largest pooled one are never kept.
  struct Large {
    char bytes[pool::kLargestPooled + 1];
  };
  { Box<Large> large(Large{}); }
  EXPECT_EQ(pool::pooled(sizeof(Large)), 0u);
}

std::atomic<std::uint32_t> kept_after_thread_end{12345};

// Held by a thread-local made before the thread's first release, so it is destroyed after the
// thread's lists have been emptied.
struct LateHolder {
  std::optional<Box<Node>> node;
  ~LateHolder() {
    node.reset();
    kept_after_thread_end = pool::pooled(sizeof(Node));
  }
};

TEST(NodePool, TreesMayBeReleasedOnAnotherThreadAndAfterItsListsAreEmptied) {
  std::vector<Box<Node>> made;
  for (int i = 0; i < 50; ++i) made.emplace_back(chain(3));
  std::thread other([moved = std::move(made)]() mutable {
    thread_local LateHolder late;
    late.node.emplace(chain(2));
    moved.clear(); // released here, kept by this thread
    EXPECT_GT(pool::pooled(sizeof(Node)), 0u);
  });
  other.join();
  // The late node went back to the allocator, not into the emptied lists.
  EXPECT_EQ(kept_after_thread_end.load(), 0u);
}

} // namespace
