#pragma once

#include <string>

#include "host/HostApi.h"
#include "host/scene/Texmap.h"

// Reads an image file (PNG, JPEG, BMP, TGA, GIF, PSD, HDR, PNM) as 8-bit RGB; false with a
// one-line reason when the file is missing or not a readable image.
HOST_API bool ReadImageFile(const std::string& path, ImageData& image, std::string* error);
