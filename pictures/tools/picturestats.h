#pragma once

class QImage;

// What a colouring page offers a child: outlines, ground and closed regions.
struct PictureStats
{
    // Regions smaller than this are specks between lines, not areas to colour.
    static constexpr int kMinRegion = 40;

    int blackPixels = 0;        // exactly RGB(0,0,0)
    int colouredPixels = 0;     // any pixel whose red, green and blue differ
    int closedRegions = 0;      // 4-connected non-black areas of kMinRegion or more not touching the border
    double largestClosedFraction = 0; // the largest closed region as a share of the picture
    bool whiteCorners = false;  // the four corner pixels are pure white
};

// Measures a rendered picture.
PictureStats measurePicture(const QImage &image);
