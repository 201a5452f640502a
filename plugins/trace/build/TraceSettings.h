#pragma once

#include "host/geom/Point3.h"

namespace trace {

// The parameters a build reads, as plain values at the build time.
struct TraceSettings {
    float width = 0.0f, length = 0.0f;
    bool enabled = true;
    bool autoUpdate = true;
    bool bitmapAutoReload = false;
    int mode = 0;  // 0 bitmap, 1 texture map
    int texmapWidth = 50, texmapHeight = 50;
    float texmapSize = 3.0f;

    Point3 color{0.0f, 0.0f, 0.0f};
    bool useColorThresholdH = false, useColorThresholdS = false;
    float colorThresholdH = 0.2f, colorThresholdS = 0.2f, colorThresholdV = 0.4f;

    bool relax = true;
    int relaxIterations = 2;
    bool removeInterior = false, fractureInterior = false, optimizeInterior = true;
    int fractureCount = 30, fractureCountVar = 30;
    bool removeExterior = false, optimizeExterior = true;
    int seed = 12345;
    float optimizeBias = 0.1f;
    bool optimizeAutoEdge = true, optimizeRemoveCollinear = true;

    bool extend = false;
    int extendMode = 0;  // 0 separate element, 1 attached to the exterior
    float extendTop = 0.0f, extendRight = 0.0f, extendBottom = 0.0f, extendLeft = 0.0f;

    bool shellInterior = false, shellExterior = false;
    float shellInteriorAmount = 0.0f, shellInteriorVar = 0.0f;
    float shellExteriorAmount = 0.0f, shellExteriorVar = 0.0f;
    bool shellLock = true;
    float shellMapSize = 10.0f;
    float offsetExterior = 0.0f, offsetExteriorVar = 0.0f;
    float offsetInterior = 0.0f, offsetInteriorVar = 0.0f;

    bool selectExteriorFront = false, selectExteriorSide = true, selectExteriorBack = false;
    bool selectInteriorFront = false, selectInteriorSide = true, selectInteriorBack = false;
};

// The combinations of parameters that decide which stages apply.
struct TraceSwitches {
    int extendSides = 0;
    int keptRegions = 0;
    int optimizeBits = 0;
    int presentRegions = 0;
    int shellBits = 0;
    int offsetShellBits = 0;
    int offsetBits = 0;
    int selectionPresence = 0;
    int selectionBits = 0;
    bool interiorKept = false;
    bool fractureActive = false;
};

TraceSwitches deriveSwitches(const TraceSettings& s);

// The extension amounts as the frame uses them: 0 for every side while extend is off.
struct ExtensionAmounts {
    float top = 0.0f, left = 0.0f, bottom = 0.0f, right = 0.0f;
    bool extended(int side) const;
    bool any() const { return top > 0.0f || left > 0.0f || bottom > 0.0f || right > 0.0f; }
};
ExtensionAmounts extensionAmounts(const TraceSettings& s);

}  // namespace trace
