/*
 * Builds the template strokes as fresh point lists. The order of the points carries the drawing
 * direction, so the two opposite strokes are derived by reversing the downward line and the
 * circle, and an edit to either changes its counterpart too.
 */
#include "GUI/SampleGestures.h"

#include <cstddef>

namespace FingerRecognizer {

namespace {

// The original stroke reversed, leaving out its first point.
Path2D reversedWithoutFirst(const Path2D& path) {
    Path2D out;
    // Stopping at i = 1 leaves out path[0]: A, B, C gives C, B. Paths of zero or one point give an
    // empty list, and the unsigned index never wraps.
    for (std::size_t i = path.size(); i > 1; --i) out.push_back(path[i - 1]);
    return out;
}

}  // namespace

Path2D SampleGestures::getGestureUpToDownLine() {
    Path2D path;
    for (int y = 0; y <= 14; ++y) path.emplace_back(0, y);
    return path;
}

Path2D SampleGestures::getGestureDownToUpLine() { return reversedWithoutFirst(getGestureUpToDownLine()); }

Path2D SampleGestures::getGestureCircle() {
    // The loop is nearly closed: it ends at (126, 139), beside its start at (127, 141).
    static const int kPoints[][2] = {
        {127, 141}, {124, 140}, {120, 139}, {118, 139}, {116, 139}, {111, 140}, {109, 141}, {104, 144}, {100, 147},
        {96, 152},  {93, 157},  {90, 163},  {87, 169},  {85, 175},  {83, 181},  {82, 190},  {82, 195},  {83, 200},
        {84, 205},  {88, 213},  {91, 216},  {96, 219},  {103, 222}, {108, 224}, {111, 224}, {120, 224}, {133, 223},
        {142, 222}, {152, 218}, {160, 214}, {167, 210}, {173, 204}, {178, 198}, {179, 196}, {182, 188}, {182, 177},
        {178, 167}, {170, 150}, {163, 138}, {152, 130}, {143, 129}, {140, 131}, {129, 136}, {126, 139},
    };
    Path2D path;
    for (const auto& p : kPoints) path.emplace_back(p[0], p[1]);
    return path;
}

Path2D SampleGestures::getGestureCircleR() { return reversedWithoutFirst(getGestureCircle()); }

Path2D SampleGestures::getSwipeRight() {
    Path2D path;
    // Counts by part: 13 points for 80 to 200, the repeated 200, 8 for 210 to 280, then 20 back
    // from 270 to 80, 42 in all.
    for (int x = 80; x <= 200; x += 10) path.emplace_back(x, 0);
    path.emplace_back(200, 0);
    for (int x = 210; x <= 280; x += 10) path.emplace_back(x, 0);
    for (int x = 270; x >= 80; x -= 10) path.emplace_back(x, 0);
    return path;
}

}  // namespace FingerRecognizer
