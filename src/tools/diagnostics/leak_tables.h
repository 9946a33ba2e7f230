// What the memory tracer knows of the live allocations.
#pragma once

#include "tools/diagnostics/stack_walker.h"

#include <boost/container_hash/hash.hpp>
#include <boost/unordered_map.hpp>

namespace YK::MemLeak {

using SymbolRec = tesk::CodePlace<256>;

/// A call stack, and the number of allocations that share it.
using StackRec = std::pair<const tesk::CallStack, unsigned>;

struct AllocRec {
    unsigned request;
    std::size_t size;
    tesk::FixedText<32> macro;
    StackRec* stack;
};

struct StackHash {
    std::size_t operator()(const tesk::CallStack& stack) const { return boost::hash_value(stack.slots); }
};

struct Tables {
    boost::unordered_map<int, AllocRec> allocations;
    boost::unordered_map<tesk::CallStack, unsigned, StackHash> stacks;
    boost::unordered_map<std::uint64_t, SymbolRec> symbols;
    bool isResolved = false; ///< whether `symbols` answers in place of the symbol library
};

/// Writes the report of `tables`. @return the bytes leaked.
std::size_t YkMemLeakReport(const Tables& tables);

} // namespace YK::MemLeak
