// The evaluators' stack: a chain of nodes on the heap. Popped nodes are not
// freed; the caller releases the heap to the HeapMark it took before parsing.
#pragma once
#include "platform/machine/heap.h"
#include "platform/machine/memory.h"

namespace exact {

template <class T>
struct HeapStackNode {
  T value;
  platform::FarPtr next;
};

// False when the heap has no room for the node.
template <class T>
bool PushHeapStack(platform::FarPtr& top, const T& value) {
  const platform::FarPtr node = platform::Allocate(sizeof(HeapStackNode<T>));
  if (node.IsNull()) return false;
  platform::Store(node, HeapStackNode<T>{value, top});
  top = node;
  return true;
}

// False when the stack is empty.
template <class T>
bool PopHeapStack(platform::FarPtr& top, T& value) {
  if (top.IsNull()) return false;
  const auto node = platform::Load<HeapStackNode<T>>(top);
  value = node.value;
  top = node.next;
  return true;
}

}  // namespace exact
