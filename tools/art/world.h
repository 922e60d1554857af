// The world map's projection and coastlines, shared by the map picture and its documentation.
#pragma once

#include <utility>
#include <vector>

namespace art {

struct LonLat {
  double lon, lat;
};

// The world map's projection is 3240 x 2160 (the map is shown at twice that, in tiles): 9 px per degree of longitude
// from -180, 12 px per degree of latitude from 80 north, 240 px down.
inline std::pair<double, double> MapPixel(double lon, double lat) { return {(lon + 180) * 9, 240 + (80 - lat) * 12}; }

// Simplified coastlines, one closed outline per land mass.
const std::vector<std::vector<LonLat>>& WorldLands();
// The Antarctic ice along the bottom edge.
const std::vector<LonLat>& WorldIce();

}  // namespace art
