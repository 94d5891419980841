#pragma once
// What keeps a polygon of a level file from being a shape: a point given twice, all points on
// one line, or edges that cross or touch. Checked in map pixels, before any rounding.

#include <string>
#include <vector>

struct MapPoint {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const MapPoint&) const = default;
};

// An empty text for a simple polygon of at least three points, else what is wrong with it.
std::string PolygonFault(const std::vector<MapPoint>& points);
