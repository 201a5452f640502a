#include "host/ui/ImageList.h"

#include "host/win32/Resources.h"

namespace {

const res::Bitmap* bitmapOf(HBITMAP b) {
    return reinterpret_cast<const res::Bitmap*>(b);
}

// A mask pixel that is black lets the image's pixel show; white ones are transparent.
constexpr uint32_t kMaskOpaque = 0x000000;

}  // namespace

int ImageList::Add(HBITMAP image, HBITMAP mask) {
    const res::Bitmap* img = bitmapOf(image);
    const res::Bitmap* msk = bitmapOf(mask);
    if (!img || img->height != cy_ || cx_ <= 0 || img->width < cx_)
        return -1;
    if (msk && (msk->width != img->width || msk->height != img->height))
        return -1;
    int first = Count();
    for (int cell = 0; cell < img->width / cx_; ++cell) {
        Cell c;
        c.pixels.resize(static_cast<size_t>(cx_) * cy_);
        c.shows.resize(c.pixels.size(), true);
        for (int y = 0; y < cy_; ++y)
            for (int x = 0; x < cx_; ++x) {
                size_t from = static_cast<size_t>(y) * img->width + cell * cx_ + x;
                size_t to = static_cast<size_t>(y) * cx_ + x;
                c.pixels[to] = img->pixels[from];
                if (msk && (flags_ & ILC_MASK))
                    c.shows[to] = msk->pixels[from] == kMaskOpaque;
            }
        cells_.push_back(std::move(c));
    }
    return first;
}

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
    return cx > 0 && cy > 0 ? new ImageList(cx, cy, flags) : nullptr;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
    return list ? list->Add(image, mask) : -1;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    delete list;
    return list ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
    return list ? list->Count() : 0;
}
