#pragma once

// Marks what the host library exports to the plug-in modules; everything else stays hidden.
#define HOST_API __attribute__((visibility("default")))
