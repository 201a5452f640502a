#include "shatter/clusters/KindContext.h"

namespace Kalvex::Shatter {

void KindContext::progress(int percent, bool escHint) const {
    if (!showPrompt)
        return;
    std::wstring text = L"Clustering process..." + std::to_wstring(percent) + L"%";
    if (escHint)
        text += L" [Hold Esc to cancel the process]";
    if (text == shown_)
        return;
    shown_ = text;
    showPrompt(text);
}

}  // namespace Kalvex::Shatter
