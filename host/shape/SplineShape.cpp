#include "host/shape/SplineShape.h"

ShapeObject::~ShapeObject() = default;

ReferenceTarget* SplineShape::Clone(RemapDir& remap) {
    auto* copy = new SplineShape();
    copy->shape = shape;
    BaseClone(this, copy, remap);
    return copy;
}
