#pragma once
// A small bound class for tests and benchmarks: `test.Node` over TestNode,
// an engine node that counts its live instances. Registered like a real
// binding: class record, prototype, type record, makers and finalize hooks.

#include "2d/Node.h"
#include "js/TypeDecls.h"

class TestNode : public mirel2d::Node {
 public:
  static TestNode* create();
  TestNode();
  ~TestNode() override;
  static int live;
};

// The registration callback: defines the global `test` with class `Node`.
void register_test_classes(JSContext* cx, JS::HandleObject global);
