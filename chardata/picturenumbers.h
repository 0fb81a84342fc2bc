// The numbers of the decomposition pictures (resources ":/MYWBGIF<n>").
//
// Picture n of 1..kCommonCount shows record n of the common table (wb.dat);
// pictures kFirstOutsidePicture..kLastOutsidePicture show the level-2
// characters outside that table, in the order of their codes. No other number
// has a picture. The build reads these lines to list the picture set, so keep
// each constant a plain number or a sum of the ones above it.
#pragma once

namespace tyvarel {

constexpr int kCommonCount = 2436;          // characters of the common table
constexpr int kOutsideCount = 72;           // level-2 characters outside it
constexpr int kFirstOutsidePicture = 3000;  // the first of their pictures
constexpr int kLastOutsidePicture = kFirstOutsidePicture + kOutsideCount - 1;
constexpr int kPictureCount = kCommonCount + kOutsideCount;

constexpr bool IsPictureNumber(int n) {
    return (n >= 1 && n <= kCommonCount) || (n >= kFirstOutsidePicture && n <= kLastOutsidePicture);
}

}  // namespace tyvarel
