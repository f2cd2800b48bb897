#pragma once
// The built-in template strokes, in view coordinates (y grows downward), before normalising.
// Each call builds a new list.

#include "GUI/GeometricRecognizer.h"

namespace FingerRecognizer {

class SampleGestures {
public:
    // 15 points (0,0) .. (0,14): a vertical line drawn downward.
    Path2D getGestureUpToDownLine();
    // The downward line reversed without its first point: (0,14) .. (0,1), 14 points.
    Path2D getGestureDownToUpLine();
    // 44 points starting near the top, anticlockwise as the player sees it.
    Path2D getGestureCircle();
    // The circle reversed without its first point: 43 points.
    Path2D getGestureCircleR();
    // 42 points on y = 0: right from 80 to 280 (200 twice), then back to 80.
    Path2D getSwipeRight();
};

}  // namespace FingerRecognizer
