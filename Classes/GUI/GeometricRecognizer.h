#pragma once
// Single-stroke gesture matching ($1 unistroke): a drawn path is resampled to a fixed number
// of evenly spaced points, stretched into a 250 x 250 square, centred on its centroid and
// compared point by point with built-in template paths prepared the same way.
//
// Coordinates are the caller's; the touch layer passes view coordinates (y grows downward),
// which is the orientation the built-in templates are written in. The comparison follows the
// order of the points, so a stroke drawn the other way matches the reversed template.
// The recogniser is read-only once its templates are loaded. Game thread only.

#include <utility>
#include <vector>

// What a finished touch turned out to be. Taps come from the touch layer, the line, circle
// and swipe kinds from the templates.
enum E_INPUT_KIND {
    INPUT_KIND_CLICK = 0,
    INPUT_KIND_DOUBLE_CLICK = 1,
    INPUT_KIND_UP_TO_DOWN_LINE = 2,
    INPUT_KIND_DOWN_TO_UP_LINE = 3,
    INPUT_KIND_CIRCLE = 14,
    INPUT_KIND_CIRCLE_R = 15,
    INPUT_KIND_SWIPE_RIGHT = 33,
    INPUT_KIND_NONE = 34,
};

namespace FingerRecognizer {

// Also reachable as FingerRecognizer::E_INPUT_KIND.
using ::E_INPUT_KIND;

struct Point2D {
    Point2D() = default;
    Point2D(double px, double py) : x(px), y(py) {}
    double x = 0;
    double y = 0;
};

using Path2D = std::vector<Point2D>;

struct RectangleP {
    double left = 0, top = 0, width = 0, height = 0;
};

struct RecognitionResult {
    E_INPUT_KIND kind = INPUT_KIND_NONE;
    double score = 0;
};

struct GestureTemplate {
    GestureTemplate(E_INPUT_KIND k, Path2D source, Path2D normalised)
        : kind(k), points(std::move(normalised)), sourcePoints(std::move(source)) {}
    E_INPUT_KIND kind;
    Path2D points;        // normalised with the recogniser's current settings
    Path2D sourcePoints;  // as given, to prepare again when the settings change
};

class GeometricRecognizer {
public:
    GeometricRecognizer();
    virtual ~GeometricRecognizer() = default;

    // The five built-in templates, in the order: down line, up line, circle, reversed circle,
    // swipe right.
    void loadTemplates();
    // Normalises a copy of the points and keeps it under the kind.
    void addTemplate(E_INPUT_KIND kind, const Path2D& points);
    const std::vector<GestureTemplate>& getTemplates() const { return _templates; }

    // The closest template's kind and a score of 1 - mean distance / half diagonal (1 for an
    // exact match, negative beyond the half diagonal). No templates: (INPUT_KIND_NONE, 0).
    // An empty path matches nothing: (INPUT_KIND_NONE, 0). On equal distances the earlier
    // template wins.
    RecognitionResult recognize(const Path2D& points) const;

    // Resample, optionally rotate to zero, scale to the square, move the centroid to the origin.
    Path2D normalizePath(const Path2D& points) const;

    // ---- geometry ----
    // numPoints evenly spaced points along the path; a path of one point stays one point, a
    // path whose points all coincide gives its first point twice.
    Path2D resample(const Path2D& points) const;
    Path2D rotateToZero(Path2D points) const;
    // Radians, about the centroid.
    Path2D rotateBy(Path2D points, double rotation) const;
    // Non-uniform: x times 250 / width and y times 250 / height, applied to the coordinates as
    // they are. An axis whose extent is within rounding noise of zero (kFlatTolerance times the
    // larger extent, or times 1 for a smaller path) collapses to 0 rather than stretching the
    // noise over the square.
    Path2D scaleToSquare(Path2D points) const;
    static constexpr double kFlatTolerance = 1e-9;
    Path2D translateToOrigin(Path2D points) const;
    double pathLength(const Path2D& points) const;
    RectangleP boundingBox(const Path2D& points) const;
    Point2D centroid(const Path2D& points) const;
    double getDistance(const Point2D& p1, const Point2D& p2) const;
    // Mean distance of corresponding points, over the points both paths have.
    double pathDistance(const Path2D& pts1, const Path2D& pts2) const;
    // The path turned by `rotation` degrees about its centroid, against the template.
    double distanceAtAngle(const Path2D& points, const GestureTemplate& aTemplate, double rotation) const;
    // Golden-section search over +-angle range; with the range 0 the plain distance, unturned.
    double distanceAtBestAngle(const Path2D& points, const GestureTemplate& aTemplate) const;

    // On: paths are turned to a standard orientation and the search spans +-45 degrees. The
    // templates already added are prepared again, so the order of this call and the loading
    // does not matter.
    void setRotationInvariance(bool ignoreRotation);
    bool getRotationInvariance() const { return _shouldIgnoreRotation; }

    double getHalfDiagonal() const { return _halfDiagonal; }
    int getNumPoints() const { return _numPointsInGesture; }
    int getSquareSize() const { return _squareSize; }
    double getAngleRange() const { return _angleRange; }

private:
    // pathDistance of `points` turned by `radians` about `c` against `other`, turning each
    // point as it is compared.
    double rotatedDistance(const Path2D& points, const Point2D& c, const Path2D& other, double radians) const;

    double _halfDiagonal;
    double _angleRange;
    double _anglePrecision;
    double _goldenRatio;
    int _numPointsInGesture;
    int _squareSize;
    bool _shouldIgnoreRotation;
    std::vector<GestureTemplate> _templates;
};

}  // namespace FingerRecognizer
