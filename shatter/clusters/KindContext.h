#pragma once

#include <string>

namespace Kalvex::Shatter {

// What a clustering kind needs beyond its settings: the lattice it groups, and how it shows its
// progress and learns that the user cancelled. Both hooks may be left empty.
struct KindContext {
    int numElements = 0;        // element ids lie below it
    bool tetraLattice = false;  // kinds finish with border smoothing on a tetrahedral lattice
    // Polled between units of work on the calling thread; a kind that sees true stops and
    // reports the cancel to its caller.
    bool (*cancelPoll)() = nullptr;
    void (*showPrompt)(const std::wstring& text) = nullptr;

    bool cancelled() const { return cancelPoll && cancelPoll(); }
    // "Clustering process...N%", with the Esc hint for the kinds that poll Esc. A text equal to
    // the one shown is not written again.
    void progress(int percent, bool escHint) const;

private:
    mutable std::wstring shown_;
};

}  // namespace Kalvex::Shatter
