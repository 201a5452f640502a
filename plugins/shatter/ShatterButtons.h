#pragma once

#include <vector>

#include "host/ui/ImageList.h"

// Gives the custom buttons of a rollout their images and colours, building the image lists they
// draw from into images; the rollout destroys those with its dialog.
void StyleRolloutButtons(int map, HWND dialog, std::vector<HIMAGELIST>& images);

// Destroys the image lists of a rollout and forgets them.
void DestroyImageLists(std::vector<HIMAGELIST>& images);
