#include "host/scene/NodeNames.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

constexpr std::size_t kMinNumberDigits = 3;
constexpr std::size_t kMaxIntDigits = 10;

bool isDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

std::wstring numbered(const std::wstring& stem, int64_t n) {
    wchar_t number[24];
    std::swprintf(number, 24, L"%03lld", static_cast<long long>(n));
    return stem + number;
}

}  // namespace

void NumberRuns::insert(int64_t n) {
    auto next = runs_.upper_bound(n);
    if (next != runs_.begin() && std::prev(next)->second >= n)
        return;
    int64_t first = n, last = n;
    if (next != runs_.end() && next->first == n + 1) {
        last = next->second;
        next = runs_.erase(next);
    }
    if (next != runs_.begin() && std::prev(next)->second == n - 1) {
        std::prev(next)->second = last;
        return;
    }
    runs_.emplace(first, last);
}

void NumberRuns::erase(int64_t n) {
    auto next = runs_.upper_bound(n);
    if (next == runs_.begin())
        return;
    auto run = std::prev(next);
    const int64_t first = run->first, last = run->second;
    if (last < n)
        return;
    runs_.erase(run);
    if (first < n)
        runs_.emplace(first, n - 1);
    if (n < last)
        runs_.emplace(n + 1, last);
}

int64_t NumberRuns::firstFreeAfter(int64_t after) const {
    const int64_t n = after + 1;
    auto next = runs_.upper_bound(n);
    if (next == runs_.begin())
        return n;
    auto run = std::prev(next);
    // Runs are maximal, so the value after one is free.
    return run->second >= n ? run->second + 1 : n;
}

void NodeNames::add(INode* node, const std::wstring& name) {
    std::vector<INode*>& nodes = byName_[name];
    nodes.push_back(node);
    if (nodes.size() == 1)
        countNumbers(name, true);
}

void NodeNames::remove(INode* node, const std::wstring& name) {
    auto it = byName_.find(name);
    if (it == byName_.end())
        return;
    std::vector<INode*>& nodes = it->second;
    auto at = std::find(nodes.begin(), nodes.end(), node);
    if (at == nodes.end())
        return;
    nodes.erase(at);
    if (!nodes.empty())
        return;
    byName_.erase(it);
    countNumbers(name, false);
}

std::span<INode* const> NodeNames::named(const std::wstring& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end())
        return {};
    return it->second;
}

// A name ending in digits is stem + number for every split that leaves a number as
// freeNumbered writes it: exactly three digits, or more without a leading zero.
void NodeNames::countNumbers(const std::wstring& name, bool taken) {
    std::size_t digits = name.size();
    while (digits > 0 && isDigit(name[digits - 1]))
        --digits;
    for (std::size_t split = digits; split + kMinNumberDigits <= name.size(); ++split) {
        const std::size_t length = name.size() - split;
        if (length > kMaxIntDigits || (length > kMinNumberDigits && name[split] == L'0'))
            continue;
        const long long n = std::stoll(name.substr(split));
        if (n > INT_MAX)
            continue;
        const std::wstring stem = name.substr(0, split);
        if (taken) {
            numbered_[stem].insert(n);
            continue;
        }
        auto runs = numbered_.find(stem);
        if (runs == numbered_.end())
            continue;
        runs->second.erase(n);
        if (runs->second.empty())
            numbered_.erase(runs);
    }
}

std::wstring NodeNames::freeNumbered(const std::wstring& stem, int after) const {
    int64_t n = static_cast<int64_t>(after) + 1;
    // Numbers below zero are written with a sign and so never counted above; few ask for them.
    for (; n < 0; ++n)
        if (!byName_.contains(numbered(stem, n)))
            return numbered(stem, n);
    auto runs = numbered_.find(stem);
    if (runs != numbered_.end())
        n = runs->second.firstFreeAfter(n - 1);
    return numbered(stem, n);
}
