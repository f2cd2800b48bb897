/*
 * Recognises a drawn stroke by bringing it and the stored templates into one common form and
 * picking the template with the smallest mean point distance. Templates pass through normalizePath
 * when they are added, strokes when recognize is called, so both sides must be prepared under the
 * same settings. Matching then runs from recognize through distanceAtBestAngle, which either
 * compares the points directly or searches a range of angles. The rotation flag and the angle
 * range are shared state that changes preparation and search together, and setRotationInvariance
 * keeps the two and the stored templates in step.
 */
#include "GUI/GeometricRecognizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "GUI/SampleGestures.h"

namespace FingerRecognizer {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// The half diagonal is worked out from a literal 250 and has to change together with _squareSize:
// 0.5 * sqrt(125000) is about 176.8, and recognize divides by it. An angle range of 0 goes with
// rotation invariance being off. _anglePrecision is in degrees, like _angleRange.
GeometricRecognizer::GeometricRecognizer()
    : _halfDiagonal(0.5 * std::sqrt(250.0 * 250.0 + 250.0 * 250.0)),
      _angleRange(0.0),
      _anglePrecision(2.0),
      _goldenRatio(0.5 * (-1.0 + std::sqrt(5.0))),
      _numPointsInGesture(128),
      _squareSize(250),
      _shouldIgnoreRotation(false) {}

// Templates are appended, so the order here decides which one wins a tie in recognize.
void GeometricRecognizer::loadTemplates() {
    SampleGestures samples;
    addTemplate(INPUT_KIND_UP_TO_DOWN_LINE, samples.getGestureUpToDownLine());
    addTemplate(INPUT_KIND_DOWN_TO_UP_LINE, samples.getGestureDownToUpLine());
    addTemplate(INPUT_KIND_CIRCLE, samples.getGestureCircle());
    addTemplate(INPUT_KIND_CIRCLE_R, samples.getGestureCircleR());
    addTemplate(INPUT_KIND_SWIPE_RIGHT, samples.getSwipeRight());
}

// Both forms are kept because setRotationInvariance has to start again from the raw points. Kinds
// are not checked for duplicates, so several templates may share one kind.
void GeometricRecognizer::addTemplate(E_INPUT_KIND kind, const Path2D& points) {
    _templates.emplace_back(kind, points, normalizePath(points));
}

RecognitionResult GeometricRecognizer::recognize(const Path2D& points) const {
    RecognitionResult result;  // (NONE, 0)
    // An empty stroke has no first point to resample from.
    if (_templates.empty() || points.empty()) return result;

    const Path2D path = normalizePath(points);
    double bestDistance = std::numeric_limits<double>::max();
    const GestureTemplate* best = nullptr;
    for (const GestureTemplate& t : _templates) {
        const double d = distanceAtBestAngle(path, t);
        // A NaN distance, which an empty template path gives, fails this test too, so such a
        // template can never be chosen.
        if (d < bestDistance) {  // strictly: on a tie the earlier template stays
            bestDistance = d;
            best = &t;
        }
    }
    // Reached when no distance passed the test above, for example when every template path is
    // empty. The kind is still INPUT_KIND_NONE, so callers have to look at the kind and not at the
    // score alone.
    if (!best) {
        result.score = 1.0;
        return result;
    }
    result.kind = best->kind;
    // A mean distance of 17.7 gives about 0.9, and one of 353.6 gives about -1. The score is not
    // clamped.
    result.score = 1.0 - bestDistance / _halfDiagonal;
    return result;
}

// The order matters. Rotation comes before scaling, because unequal x and y factors change the
// angles. Translation comes last, because scaling multiplies the raw coordinates and so moves the
// centroid.
Path2D GeometricRecognizer::normalizePath(const Path2D& points) const {
    Path2D path = resample(points);
    if (_shouldIgnoreRotation) path = rotateToZero(std::move(path));
    path = scaleToSquare(std::move(path));
    return translateToOrigin(std::move(path));
}

Path2D GeometricRecognizer::resample(const Path2D& points) const {
    Path2D out;
    if (points.empty()) return out;
    // 128 points have 127 gaps between them, hence the minus one.
    const double interval = pathLength(points) / static_cast<double>(_numPointsInGesture - 1);
    out.reserve(static_cast<size_t>(_numPointsInGesture));
    out.push_back(points.front());
    if (points.size() == 1) return out;
    // A stroke that never left its first point would divide by a zero step below; it is the
    // first point and the same point again, which is what scaling makes of it anyway.
    if (!(interval > 0)) {
        out.push_back(points.front());
        return out;
    }
    double accumulated = 0;
    Point2D from = points.front();
    for (size_t i = 1; i < points.size();) {
        const Point2D& to = points[i];
        const double d = getDistance(from, to);
        // Accumulated stays below interval between rounds, so this branch is only entered with d
        // above 0 and the division is sound. With interval 10 and a first segment of 25, points
        // fall at 10 and 20 and 5 is carried over; on a next segment of 8, t is (10 - 5) / 8 =
        // 0.625. The index does not advance here, since one long segment can yield many points.
        if (accumulated + d >= interval) {
            const double t = (interval - accumulated) / d;
            const Point2D q(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y));
            out.push_back(q);
            // The next step measures from q towards the same point.
            from = q;
            accumulated = 0;
        } else {
            accumulated += d;
            from = to;
            ++i;
        }
    }
    // Rounding can leave the sum just short of the last interval, so the end point is missed and
    // 127 points result. The stroke's own last point then completes the list.
    if (out.size() == static_cast<size_t>(_numPointsInGesture - 1)) out.push_back(points.back());
    return out;
}

Path2D GeometricRecognizer::rotateToZero(Path2D points) const {
    if (points.empty()) return points;
    const Point2D c = centroid(points);
    // The angle of the line from the first point to the centroid. For a first point (0, 0) and a
    // centroid (0, 10) it is 90 degrees, and turning by -90 puts the centroid straight along +x
    // from the first point.
    const double rotation = std::atan2(c.y - points.front().y, c.x - points.front().x);
    return rotateBy(std::move(points), -rotation);
}

Path2D GeometricRecognizer::rotateBy(Path2D points, double rotation) const {
    const Point2D c = centroid(points);
    const double cosine = std::cos(rotation);
    const double sine = std::sin(rotation);
    for (Point2D& p : points) {
        const double dx = p.x - c.x;
        const double dy = p.y - c.y;
        p = Point2D(dx * cosine - dy * sine + c.x, dx * sine + dy * cosine + c.y);
    }
    return points;
}

Path2D GeometricRecognizer::scaleToSquare(Path2D points) const {
    const RectangleP box = boundingBox(points);
    const double size = static_cast<double>(_squareSize);
    // A straight stroke turned to zero keeps a height of about 1e-13 from rounding.
    const double flat = kFlatTolerance * std::max({box.width, box.height, 1.0});
    const bool flatX = box.width <= flat;
    const bool flatY = box.height <= flat;
    for (Point2D& p : points) {
        p.x = flatX ? 0 : p.x * (size / box.width);
        p.y = flatY ? 0 : p.y * (size / box.height);
    }
    return points;
}

Path2D GeometricRecognizer::translateToOrigin(Path2D points) const {
    const Point2D c = centroid(points);
    for (Point2D& p : points) {
        p.x -= c.x;
        p.y -= c.y;
    }
    return points;
}

double GeometricRecognizer::pathLength(const Path2D& points) const {
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += getDistance(points[i - 1], points[i]);
    return length;
}

RectangleP GeometricRecognizer::boundingBox(const Path2D& points) const {
    RectangleP box;
    if (points.empty()) return box;
    double minX = std::numeric_limits<double>::max(), minY = minX;
    // lowest() is needed because min() of a double is the smallest positive value, which would
    // give a wrong maximum for a path with only negative coordinates.
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (const Point2D& p : points) {
        if (p.x < minX) minX = p.x;
        if (p.x > maxX) maxX = p.x;
        if (p.y < minY) minY = p.y;
        if (p.y > maxY) maxY = p.y;
    }
    box.left = minX;
    box.top = minY;
    box.width = maxX - minX;
    box.height = maxY - minY;
    return box;
}

// The mean of the points, not of the line between them, so unevenly spaced input pulls it towards
// the denser part. Resampling first evens this out.
Point2D GeometricRecognizer::centroid(const Path2D& points) const {
    if (points.empty()) return Point2D();
    double x = 0, y = 0;
    for (const Point2D& p : points) {
        x += p.x;
        y += p.y;
    }
    const double n = static_cast<double>(points.size());
    return Point2D(x / n, y / n);
}

double GeometricRecognizer::getDistance(const Point2D& p1, const Point2D& p2) const {
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    return std::sqrt(dx * dx + dy * dy);
}

double GeometricRecognizer::pathDistance(const Path2D& pts1, const Path2D& pts2) const {
    // Resampling can end one point short of the other list on rounding; compare only the
    // points both have instead of reading past the shorter one.
    const size_t n = std::min(pts1.size(), pts2.size());
    // NaN rather than 0, since 0 would read as a perfect match.
    if (n == 0) return std::numeric_limits<double>::quiet_NaN();
    double distance = 0;
    for (size_t i = 0; i < n; ++i) distance += getDistance(pts1[i], pts2[i]);
    return distance / static_cast<double>(n);
}

double GeometricRecognizer::distanceAtAngle(const Path2D& points, const GestureTemplate& aTemplate,
                                            double rotation) const {
    return rotatedDistance(points, centroid(points), aTemplate.points, rotation * kPi / 180.0);
}

// The centroid is passed in so that a search over many angles computes it only once.
double GeometricRecognizer::rotatedDistance(const Path2D& points, const Point2D& c, const Path2D& other,
                                            double radians) const {
    // Each point is turned about c as it is compared, with the same steps rotateBy takes, so
    // the result is what a turned copy would give without making one.
    const size_t n = std::min(points.size(), other.size());
    if (n == 0) return std::numeric_limits<double>::quiet_NaN();
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    double distance = 0;
    for (size_t i = 0; i < n; ++i) {
        const double dx = points[i].x - c.x;
        const double dy = points[i].y - c.y;
        const Point2D turned(dx * cosine - dy * sine + c.x, dx * sine + dy * cosine + c.y);
        distance += getDistance(turned, other[i]);
    }
    return distance / static_cast<double>(n);
}

// Golden-section search: each round drops the part of the range beyond the worse probe. Because
// phi * phi equals 1 - phi, the surviving probe already stands where the smaller range needs one,
// so a round costs one new evaluation.
double GeometricRecognizer::distanceAtBestAngle(const Path2D& points, const GestureTemplate& aTemplate) const {
    // Nothing to search: both probes of the search would stand at angle 0.
    if (!(_angleRange > 0)) return pathDistance(points, aTemplate.points);
    const Point2D c = centroid(points);
    const auto at = [&](double degrees) { return rotatedDistance(points, c, aTemplate.points, degrees * kPi / 180.0); };
    double startRange = -_angleRange;
    double endRange = _angleRange;
    const double phi = _goldenRatio;
    double x1 = phi * startRange + (1.0 - phi) * endRange;
    double f1 = at(x1);
    double x2 = (1.0 - phi) * startRange + phi * endRange;
    double f2 = at(x2);
    // The range shrinks by 0.618 a round, so from 90 degrees it takes 8 rounds to get to 2 or
    // below.
    while (std::fabs(endRange - startRange) > _anglePrecision) {
        // From -45 to 45 the probes stand at about -10.6 and 10.6. If the lower one is better, the
        // end moves to 10.6, the old x1 becomes x2, and the new x1 is about -23.7. The value must
        // be moved along with its probe, before x1 is overwritten.
        if (f1 < f2) {
            endRange = x2;
            x2 = x1;
            f2 = f1;
            x1 = phi * startRange + (1.0 - phi) * endRange;
            f1 = at(x1);
        } else {
            startRange = x1;
            x1 = x2;
            f1 = f2;
            x2 = (1.0 - phi) * startRange + phi * endRange;
            f2 = at(x2);
        }
    }
    return f1 < f2 ? f1 : f2;
}

void GeometricRecognizer::setRotationInvariance(bool ignoreRotation) {
    _shouldIgnoreRotation = ignoreRotation;
    _angleRange = ignoreRotation ? 45.0 : 0.0;
    // Templates prepared the other way would be compared with paths prepared this way.
    for (GestureTemplate& t : _templates) t.points = normalizePath(t.sourcePoints);
}

}  // namespace FingerRecognizer
