#pragma once

#include "host/HostApi.h"
#include "host/win32/WinTypes.h"

// The colours of the host's user-interface theme, by the colour manager's ids.
inline constexpr int kColorWindow = 5;
inline constexpr int kColorWindowText = 8;

class HOST_API IColorManager {
public:
    virtual ~IColorManager();
    virtual COLORREF GetColor(int id) = 0;
};

HOST_API IColorManager* ColorMan();
