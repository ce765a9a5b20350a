/*
 * Builds square bitmaps at 1, 1.5 and 2 times an image's width, bundled for display scaling.
 */
#include "ui/controls/Images.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/vector.h>

wxBitmapBundle ScaledBundle(const wxImage& image)
{
    wxVector<wxBitmap> sizes;
    for (int scaledTwice : {2, 3, 4})
    {
        // Multiplied before halving: 16 gives 16, 24 and 32.
        const int side = image.GetWidth() * scaledTwice / 2;
        sizes.push_back(wxBitmap(image.Scale(side, side, wxIMAGE_QUALITY_BICUBIC)));
    }
    return wxBitmapBundle::FromBitmaps(sizes);
}
