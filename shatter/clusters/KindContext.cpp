#include "shatter/clusters/KindContext.h"

#include "shatter/stages/Progress.h"

namespace Kalvex::Shatter {

void KindContext::progress(int percent, bool escHint) const {
    if (!showPrompt)
        return;
    std::wstring text = L"Clustering process..." + std::to_wstring(percent) + L"%";
    if (escHint)
        text += std::wstring(L" ") + kEscHint;
    if (text == shown_)
        return;
    shown_ = text;
    showPrompt(text);
}

}  // namespace Kalvex::Shatter
