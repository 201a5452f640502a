/*
 * Builds the prompt text first, then compares it with the last one shown.
 */
#include "shatter/clusters/KindContext.h"

#include "shatter/stages/Progress.h"

namespace Kalvex::Shatter {

void KindContext::progress(int percent, bool escHint) const {
    // With no hook set, no text is built or remembered.
    if (!showPrompt)
        return;
    const std::wstring text = progressPrompt(kClusteringPrompt, percent, escHint);
    if (text == shown_)
        return;
    shown_ = text;
    showPrompt(text);
}

}  // namespace Kalvex::Shatter
