#include "host/ui/ColorManager.h"

namespace {

// A dark theme: grey windows with light text; every other id is the window colour.
class ThemeColors : public IColorManager {
public:
    COLORREF GetColor(int id) override {
        return id == kColorWindowText ? RGB(220, 220, 220) : RGB(68, 68, 68);
    }
};

}  // namespace

IColorManager::~IColorManager() = default;

IColorManager* ColorMan() {
    static ThemeColors colors;
    return &colors;
}
