#pragma once

// Marks what the library exports to the plug-in modules; everything else stays hidden.
#define KX_SHATTER_API __attribute__((visibility("default")))
