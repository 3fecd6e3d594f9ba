/*
 * Checks through reference counts that a clipping node holds its stencil, and a grid node its
 * grid, for just as long as it is set. An object made with new starts at 1, the test's own
 * reference, so 2 means the node holds one as well.
 */
#include <gtest/gtest.h>

#include "2d/ClippingNode.h"
#include "2d/NodeGrid.h"

using namespace mirel2d;

TEST(ClippingNodeTest, HoldsItsStencilWhileSet) {
  auto* first = new Node();
  auto* second = new Node();
  auto* clip = new ClippingNode();
  EXPECT_TRUE(clip->init(first));
  EXPECT_EQ(clip->getStencil(), first);
  EXPECT_EQ(first->getReferenceCount(), 2u);
  clip->setStencil(second);
  EXPECT_EQ(first->getReferenceCount(), 1u) << "the replaced stencil is given back";
  // The refusal must come before the current stencil is given up, which the next check confirms.
  EXPECT_FALSE(clip->init(nullptr)) << "a null stencil is refused";
  EXPECT_EQ(clip->getStencil(), second);
  clip->setAlphaThreshold(3.0f);
  EXPECT_EQ(clip->getAlphaThreshold(), 1.0f) << "thresholds stay within 0..1";
  clip->release();
  EXPECT_EQ(second->getReferenceCount(), 1u) << "a dying clipping node gives its stencil back";
  first->release();
  second->release();
}

TEST(NodeGridTest, HoldsItsGridUntilRemoved) {
  auto* grid = new Grid3D();
  auto* node = new NodeGrid();
  node->setGrid(grid);
  EXPECT_EQ(grid->getReferenceCount(), 2u);
  node->setGrid(nullptr);
  EXPECT_EQ(node->getGrid(), nullptr);
  EXPECT_EQ(grid->getReferenceCount(), 1u);
  // Set once more so that this time the node's death has to return the reference.
  node->setGrid(grid);
  node->release();
  EXPECT_EQ(grid->getReferenceCount(), 1u);
  grid->release();
}
