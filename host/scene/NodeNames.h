#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class INode;

// Whole numbers kept as maximal runs of consecutive values, so that the first value missing
// after a given one is found without walking the values taken before it.
class NumberRuns {
public:
    void insert(int64_t n);
    void erase(int64_t n);
    bool empty() const { return runs_.empty(); }
    // The smallest value above after that is not held.
    int64_t firstFreeAfter(int64_t after) const;

private:
    std::map<int64_t, int64_t> runs_;  // first value of a run -> its last value
};

// The names a set of nodes go by, kept as nodes come, go and are renamed: finding a node by
// name or a free numbered name then walks no list of nodes, which keeps naming thousands of new
// nodes quick.
class NodeNames {
public:
    void add(INode* node, const std::wstring& name);
    void remove(INode* node, const std::wstring& name);
    // The nodes named name, in the order they took it.
    std::span<INode* const> named(const std::wstring& name) const;
    // stem followed by the first number after `after`, written with three digits at least, that
    // makes a name no node has.
    std::wstring freeNumbered(const std::wstring& stem, int after) const;

private:
    void countNumbers(const std::wstring& name, bool taken);

    std::unordered_map<std::wstring, std::vector<INode*>> byName_;
    // For each stem, the numbers n whose stem + n written as freeNumbered writes it is a name.
    std::unordered_map<std::wstring, NumberRuns> numbered_;
};
