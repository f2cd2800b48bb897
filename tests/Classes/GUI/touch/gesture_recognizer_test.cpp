// The unistroke recogniser: strokes of every kind against the built-in templates, and the
// geometry steps whose edge cases decide what a stroke is compared by.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GUI/GeometricRecognizer.h"
#include "GUI/SampleGestures.h"

using FingerRecognizer::GeometricRecognizer;
using FingerRecognizer::Path2D;
using FingerRecognizer::Point2D;
using FingerRecognizer::SampleGestures;

namespace {

Path2D line(Point2D from, Point2D to, int points) {
    Path2D path;
    for (int i = 0; i < points; ++i) {
        const double t = static_cast<double>(i) / (points - 1);
        path.emplace_back(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y));
    }
    return path;
}

Path2D join(Path2D a, const Path2D& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Path2D reversed(Path2D path) { return Path2D(path.rbegin(), path.rend()); }

// A circle drawn as the player sees it (view coordinates, y down): starting at the top and
// going left first is anticlockwise on screen.
Path2D circle(double cx, double cy, double r, bool anticlockwise, int points) {
    Path2D path;
    for (int i = 0; i <= points; ++i) {
        const double a = 2 * 3.14159265358979 * i / points;
        const double dx = (anticlockwise ? -1 : 1) * std::sin(a);
        path.emplace_back(cx + r * dx, cy - r * std::cos(a));
    }
    return path;
}

// Turned by `degrees` about the origin.
Path2D turned(Path2D path, double degrees) {
    const double a = degrees * 3.14159265358979 / 180;
    for (Point2D& p : path) p = Point2D(p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a));
    return path;
}

Path2D shifted(Path2D path, double dx, double dy, double scale) {
    for (Point2D& p : path) p = Point2D(p.x * scale + dx, p.y * scale + dy);
    return path;
}

GeometricRecognizer loaded() {
    GeometricRecognizer r;
    r.loadTemplates();
    return r;
}

}  // namespace

struct StrokeCase {
    std::string name;
    Path2D stroke;
    E_INPUT_KIND kind;
    double minScore;  // the score must be above this
};

TEST(GestureRecognizer, StrokesOfEveryKind) {
    SampleGestures samples;
    const std::vector<StrokeCase> cases = {
        {"template down line", samples.getGestureUpToDownLine(), INPUT_KIND_UP_TO_DOWN_LINE, 0.999},
        {"template up line", samples.getGestureDownToUpLine(), INPUT_KIND_DOWN_TO_UP_LINE, 0.999},
        {"template circle", samples.getGestureCircle(), INPUT_KIND_CIRCLE, 0.999},
        {"template reversed circle", samples.getGestureCircleR(), INPUT_KIND_CIRCLE_R, 0.999},
        {"template swipe", samples.getSwipeRight(), INPUT_KIND_SWIPE_RIGHT, 0.999},
        // Drawn by a finger: other places, sizes and point counts.
        {"long downward line", line({400, 100}, {400, 520}, 40), INPUT_KIND_UP_TO_DOWN_LINE, 0.999},
        {"long upward line", line({300, 600}, {300, 50}, 25), INPUT_KIND_DOWN_TO_UP_LINE, 0.999},
        {"circle reversed in order", reversed(samples.getGestureCircle()), INPUT_KIND_CIRCLE_R, 0.95},
        {"big template circle elsewhere", shifted(samples.getGestureCircle(), 300, -40, 2.5), INPUT_KIND_CIRCLE, 0.999},
        {"drawn anticlockwise circle", circle(480, 320, 120, true, 60), INPUT_KIND_CIRCLE, 0.5},
        {"drawn clockwise circle", circle(480, 320, 120, false, 60), INPUT_KIND_CIRCLE_R, 0.5},
        {"swipe right and back", shifted(samples.getSwipeRight(), 100, 300, 1.5), INPUT_KIND_SWIPE_RIGHT, 0.999},
    };
    const GeometricRecognizer r = loaded();
    for (const StrokeCase& c : cases) {
        const auto result = r.recognize(c.stroke);
        EXPECT_EQ(result.kind, c.kind) << c.name;
        EXPECT_GT(result.score, c.minScore) << c.name;
        EXPECT_LE(result.score, 1.0 + 1e-9) << c.name;
    }
}

// What the touch layer turns into INPUT_KIND_NONE: strokes far from every template. The
// stretching to the square makes the templates lenient (a diagonal still scores about 0.64).
TEST(GestureRecognizer, StrokesThatMatchNothingScoreAtMostHalf) {
    Path2D spiral;
    for (int i = 0; i <= 120; ++i) spiral.emplace_back(i * std::cos(i * 0.2), i * std::sin(i * 0.2));
    const std::vector<std::pair<std::string, Path2D>> cases = {
        {"left then right", join(line({200, 0}, {0, 0}, 20), line({0, 0}, {200, 0}, 20))},
        {"diagonal there and back", join(line({200, 0}, {0, 200}, 20), line({0, 200}, {200, 0}, 20))},
        {"spiral", spiral},
    };
    const GeometricRecognizer r = loaded();
    for (const auto& c : cases) EXPECT_LE(r.recognize(c.second).score, 0.5) << c.first;
    // Stretching decides: a diagonal is not far from a straight line.
    EXPECT_GT(r.recognize(line({100, 100}, {400, 400}, 30)).score, 0.5);
}

TEST(GestureRecognizer, NoTemplatesOrNoPointsMatchNothing) {
    GeometricRecognizer empty;
    auto result = empty.recognize(line({0, 0}, {0, 100}, 10));
    EXPECT_EQ(result.kind, INPUT_KIND_NONE);
    EXPECT_EQ(result.score, 0.0);

    result = loaded().recognize({});
    EXPECT_EQ(result.kind, INPUT_KIND_NONE);
    EXPECT_EQ(result.score, 0.0);
}

TEST(GestureRecognizer, EqualDistancesKeepTheEarlierTemplate) {
    GeometricRecognizer r;
    r.addTemplate(INPUT_KIND_CIRCLE_R, line({0, 0}, {0, 10}, 5));
    r.addTemplate(INPUT_KIND_UP_TO_DOWN_LINE, line({0, 0}, {0, 10}, 5));
    EXPECT_EQ(r.recognize(line({5, 5}, {5, 50}, 9)).kind, INPUT_KIND_CIRCLE_R);
}

TEST(GestureRecognizer, ConstructionAndTemplates) {
    GeometricRecognizer r;
    EXPECT_NEAR(r.getHalfDiagonal(), 176.7766952966369, 1e-9);
    EXPECT_EQ(r.getNumPoints(), 128);
    EXPECT_EQ(r.getSquareSize(), 250);
    EXPECT_EQ(r.getAngleRange(), 0.0);
    EXPECT_FALSE(r.getRotationInvariance());
    r.setRotationInvariance(true);
    EXPECT_EQ(r.getAngleRange(), 45.0);
    r.setRotationInvariance(false);
    EXPECT_EQ(r.getAngleRange(), 0.0);

    r.loadTemplates();
    const std::vector<E_INPUT_KIND> order = {INPUT_KIND_UP_TO_DOWN_LINE, INPUT_KIND_DOWN_TO_UP_LINE, INPUT_KIND_CIRCLE,
                                             INPUT_KIND_CIRCLE_R, INPUT_KIND_SWIPE_RIGHT};
    ASSERT_EQ(r.getTemplates().size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(r.getTemplates()[i].kind, order[i]);
        // Normalised with the same resampling as the strokes, so point i meets point i.
        EXPECT_GE(r.getTemplates()[i].points.size(), 127u);
        EXPECT_LE(r.getTemplates()[i].points.size(), 128u);
    }

    SampleGestures s;
    EXPECT_EQ(s.getGestureUpToDownLine().size(), 15u);
    const Path2D up = s.getGestureDownToUpLine();
    ASSERT_EQ(up.size(), 14u);
    EXPECT_EQ(up.front().y, 14);
    EXPECT_EQ(up.back().y, 1);
    EXPECT_EQ(s.getGestureCircle().size(), 44u);
    const Path2D circleR = s.getGestureCircleR();
    ASSERT_EQ(circleR.size(), 43u);
    EXPECT_EQ(circleR.front().x, 126);
    EXPECT_EQ(circleR.back().x, 124);
    const Path2D swipe = s.getSwipeRight();
    ASSERT_EQ(swipe.size(), 42u);
    EXPECT_EQ(swipe[12].x, 200);
    EXPECT_EQ(swipe[13].x, 200);
    EXPECT_EQ(swipe[21].x, 280);
    EXPECT_EQ(swipe.back().x, 80);
}

TEST(GestureRecognizer, ResampleToEvenlySpacedPoints) {
    GeometricRecognizer r;
    const Path2D many = r.resample(line({0, 0}, {0, 1270}, 300));
    ASSERT_EQ(many.size(), 128u);
    for (size_t i = 1; i < many.size(); ++i) EXPECT_NEAR(many[i].y - many[i - 1].y, 10.0, 1e-6) << i;
    EXPECT_EQ(r.resample(Path2D{{3, 4}}).size(), 1u);
    // Two points far apart still give the full count.
    EXPECT_EQ(r.resample(Path2D{{0, 0}, {500, 0}}).size(), 128u);
}

// A stroke whose moves all land on one spot: compared by its first point and that point
// again, both at the origin; an ordinary finite result, nothing divided by zero.
TEST(GestureRecognizer, StrokeOnOneSpotGivesAnOrdinaryResult) {
    GeometricRecognizer r;
    const Path2D still = {{50, 60}, {50, 60}, {50, 60}};
    const Path2D resampled = r.resample(still);
    ASSERT_EQ(resampled.size(), 2u);
    const Path2D normal = r.normalizePath(still);
    ASSERT_EQ(normal.size(), 2u);
    for (const Point2D& p : normal) {
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
    }
    r.loadTemplates();
    const auto result = r.recognize(still);
    EXPECT_TRUE(std::isfinite(result.score));
    EXPECT_NE(result.kind, INPUT_KIND_NONE);
}

TEST(GestureRecognizer, ScalingIsNonUniformAndCollapsesFlatAxes) {
    GeometricRecognizer r;
    // A nearly vertical stroke with a small sideways wobble is stretched to the full width.
    Path2D wobble;
    for (int i = 0; i < 40; ++i) wobble.emplace_back(200 + (i % 2 ? 3 : -3), 100 + 10 * i);
    const auto box = r.boundingBox(r.scaleToSquare(r.resample(wobble)));
    EXPECT_NEAR(box.width, 250.0, 1e-6);
    EXPECT_NEAR(box.height, 250.0, 1e-6);

    // Rounding noise is no extent: it is not stretched over the square.
    const Path2D noisy = r.scaleToSquare({{0, 0}, {100, 3e-13}, {200, -2e-13}});
    for (const Point2D& p : noisy) EXPECT_EQ(p.y, 0);
    EXPECT_EQ(noisy[2].x, 250);

    // Coordinates are scaled as they are, not from the box's corner.
    const Path2D scaled = r.scaleToSquare({{10, 20}, {20, 20}});
    EXPECT_EQ(scaled[0].x, 250);
    EXPECT_EQ(scaled[1].x, 500);
    EXPECT_EQ(scaled[0].y, 0);  // no height: y collapses
    EXPECT_EQ(scaled[1].y, 0);

    const auto c = r.centroid(r.translateToOrigin({{10, 20}, {30, 60}}));
    EXPECT_NEAR(c.x, 0, 1e-12);
    EXPECT_NEAR(c.y, 0, 1e-12);
}

TEST(GestureRecognizer, DistancesAndRotation) {
    GeometricRecognizer r;
    EXPECT_EQ(r.pathLength({{0, 0}, {3, 4}, {3, 10}}), 11.0);
    EXPECT_EQ(r.pathLength({{1, 1}}), 0.0);
    EXPECT_EQ(r.getDistance({0, 0}, {3, 4}), 5.0);
    EXPECT_EQ(r.pathDistance({{0, 0}, {0, 0}}, {{3, 4}, {6, 8}}), 7.5);
    // Lists one point apart in length are compared over the points both have.
    EXPECT_EQ(r.pathDistance({{0, 0}, {0, 0}, {0, 0}}, {{3, 4}, {6, 8}}), 7.5);

    const Path2D turned = r.rotateBy({{-1, 0}, {1, 0}}, 3.14159265358979 / 2);
    EXPECT_NEAR(turned[0].x, 0, 1e-9);
    EXPECT_NEAR(turned[0].y, -1, 1e-9);
    EXPECT_NEAR(turned[1].y, 1, 1e-9);

    // With rotation invariance a line drawn at an angle still finds its template.
    GeometricRecognizer inv;
    inv.setRotationInvariance(true);
    inv.addTemplate(INPUT_KIND_SWIPE_RIGHT, line({0, 0}, {100, 0}, 20));
    inv.addTemplate(INPUT_KIND_CIRCLE, circle(0, 0, 50, true, 40));
    EXPECT_EQ(inv.recognize(line({0, 0}, {100, 30}, 20)).kind, INPUT_KIND_SWIPE_RIGHT);
}

// With rotation invariance on, a stroke is recognised whatever its angle, including the
// nearly straight ones whose height after turning is only rounding noise. Lines drawn either
// way are one shape then: either line template may win.
TEST(GestureRecognizer, BuiltInTemplatesWithRotationOn) {
    SampleGestures samples;
    GeometricRecognizer r;
    r.setRotationInvariance(true);
    r.loadTemplates();
    const std::vector<E_INPUT_KIND> lines = {INPUT_KIND_UP_TO_DOWN_LINE, INPUT_KIND_DOWN_TO_UP_LINE};
    struct Shape {
        std::string name;
        Path2D stroke;
        std::vector<E_INPUT_KIND> kinds;
    };
    const std::vector<Shape> shapes = {
        {"down line", samples.getGestureUpToDownLine(), lines},
        {"up line", samples.getGestureDownToUpLine(), lines},
        {"circle", samples.getGestureCircle(), {INPUT_KIND_CIRCLE}},
        {"reversed circle", samples.getGestureCircleR(), {INPUT_KIND_CIRCLE_R}},
        {"swipe", samples.getSwipeRight(), {INPUT_KIND_SWIPE_RIGHT}},
        {"long drawn line", line({0, 0}, {300, 0}, 40), lines},
    };
    for (const Shape& shape : shapes) {
        for (double degrees : {-30.0, -3.0, 0.0, 2.0, 10.0, 40.0}) {
            SCOPED_TRACE(testing::Message() << shape.name << " turned by " << degrees);
            const auto result = r.recognize(turned(shape.stroke, degrees));
            EXPECT_NE(std::find(shape.kinds.begin(), shape.kinds.end(), result.kind), shape.kinds.end())
                << "kind " << result.kind;
            EXPECT_GT(result.score, 0.95);
        }
    }
}

// The setting may come before or after the templates: both give the same results, and
// switching back gives the plain results again.
TEST(GestureRecognizer, RotationInvarianceSwitchedAfterLoadingPreparesTheTemplatesAgain) {
    SampleGestures samples;
    const std::vector<Path2D> strokes = {
        samples.getGestureCircle(),  turned(samples.getSwipeRight(), 12),
        line({0, 0}, {40, 200}, 20), turned(samples.getGestureCircleR(), -25),
        circle(0, 0, 80, true, 30),
    };
    GeometricRecognizer before;
    before.setRotationInvariance(true);
    before.loadTemplates();
    GeometricRecognizer after = loaded();
    after.setRotationInvariance(true);
    const GeometricRecognizer plain = loaded();
    for (size_t i = 0; i < strokes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "stroke " << i);
        const auto a = before.recognize(strokes[i]);
        const auto b = after.recognize(strokes[i]);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_DOUBLE_EQ(a.score, b.score);
    }
    after.setRotationInvariance(false);
    for (size_t i = 0; i < strokes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "stroke " << i << ", switched off again");
        EXPECT_EQ(after.recognize(strokes[i]).kind, plain.recognize(strokes[i]).kind);
        EXPECT_DOUBLE_EQ(after.recognize(strokes[i]).score, plain.recognize(strokes[i]).score);
    }
}

// Each stroke's template and score as the search gave them before it computed the plain
// distance directly and rotated inside the distance (recorded from that search, which turned
// copies of the stroke): the shortcuts change nothing, with rotation invariance off or on.
TEST(GestureRecognizer, ResultsAsRecordedBeforeTheShortcuts) {
    SampleGestures samples;
    Path2D spiral;
    for (int i = 0; i <= 120; ++i) spiral.emplace_back(i * std::cos(i * 0.2), i * std::sin(i * 0.2));
    Path2D drawn;  // 200 points, as a finger gives them
    for (int i = 0; i < 200; ++i) {
        const double a = 2 * 3.14159265358979 * i / 199;
        drawn.emplace_back(480 + 120 * std::cos(a), 320 + 120 * std::sin(a));
    }
    struct Recorded {
        std::string name;
        Path2D stroke;
        E_INPUT_KIND kindOff;
        double scoreOff;
        E_INPUT_KIND kindOn;
        double scoreOn;
    };
    const std::vector<Recorded> cases = {
        {"down line", samples.getGestureUpToDownLine(), INPUT_KIND_UP_TO_DOWN_LINE, 1, INPUT_KIND_DOWN_TO_UP_LINE,
         0.99913084077119585},
        {"up line", samples.getGestureDownToUpLine(), INPUT_KIND_DOWN_TO_UP_LINE, 1, INPUT_KIND_UP_TO_DOWN_LINE,
         0.99913084077119585},
        {"circle", samples.getGestureCircle(), INPUT_KIND_CIRCLE, 1, INPUT_KIND_CIRCLE, 0.99828938457249572},
        {"reversed circle", samples.getGestureCircleR(), INPUT_KIND_CIRCLE_R, 1, INPUT_KIND_CIRCLE_R,
         0.9982849485560461},
        {"swipe", samples.getSwipeRight(), INPUT_KIND_SWIPE_RIGHT, 1, INPUT_KIND_SWIPE_RIGHT, 0.99912394268207838},
        {"long downward line", line({400, 100}, {400, 520}, 40), INPUT_KIND_UP_TO_DOWN_LINE, 0.99999999999999944,
         INPUT_KIND_UP_TO_DOWN_LINE, 0.99913084077119585},
        {"long upward line", line({300, 600}, {300, 50}, 25), INPUT_KIND_DOWN_TO_UP_LINE, 0.99999999999999944,
         INPUT_KIND_UP_TO_DOWN_LINE, 0.99913084077119585},
        {"circle reversed in order", reversed(samples.getGestureCircle()), INPUT_KIND_CIRCLE_R, 0.97620273077600062,
         INPUT_KIND_CIRCLE_R, 0.9888253174943622},
        {"big circle elsewhere", shifted(samples.getGestureCircle(), 300, -40, 2.5), INPUT_KIND_CIRCLE,
         0.99999999999999778, INPUT_KIND_CIRCLE, 0.99828938457249905},
        {"drawn anticlockwise circle", circle(480, 320, 120, true, 60), INPUT_KIND_CIRCLE, 0.85415008574356166,
         INPUT_KIND_CIRCLE, 0.95053317894845535},
        {"drawn clockwise circle", circle(480, 320, 120, false, 60), INPUT_KIND_CIRCLE_R, 0.83355341703554398,
         INPUT_KIND_CIRCLE_R, 0.95338366772894634},
        {"swipe right and back", shifted(samples.getSwipeRight(), 100, 300, 1.5), INPUT_KIND_SWIPE_RIGHT,
         0.99999999999999767, INPUT_KIND_SWIPE_RIGHT, 0.99912394268207838},
        {"left then right", join(line({200, 0}, {0, 0}, 20), line({0, 0}, {200, 0}, 20)), INPUT_KIND_DOWN_TO_UP_LINE,
         0.44904221139217471, INPUT_KIND_SWIPE_RIGHT, 0.99912394268207838},
        {"diagonal there and back", join(line({200, 0}, {0, 200}, 20), line({0, 200}, {200, 0}, 20)),
         INPUT_KIND_UP_TO_DOWN_LINE, 0.36096262802038548, INPUT_KIND_SWIPE_RIGHT, 0.99912394268207838},
        {"spiral", spiral, INPUT_KIND_SWIPE_RIGHT, 0.40164324858435607, INPUT_KIND_UP_TO_DOWN_LINE,
         0.42869185182056169},
        {"diagonal", line({100, 100}, {400, 400}, 30), INPUT_KIND_UP_TO_DOWN_LINE, 0.64366272444142481,
         INPUT_KIND_UP_TO_DOWN_LINE, 0.99913084077119585},
        {"one spot",
         {{50, 60}, {50, 60}, {50, 60}},
         INPUT_KIND_CIRCLE,
         0.42248044841074006,
         INPUT_KIND_CIRCLE,
         0.4045062337828812},
        {"turned swipe", turned(samples.getSwipeRight(), 12), INPUT_KIND_SWIPE_RIGHT, 0.64083465082588065,
         INPUT_KIND_SWIPE_RIGHT, 0.99912394268207838},
        {"slanted line", line({0, 0}, {40, 200}, 20), INPUT_KIND_UP_TO_DOWN_LINE, 0.64366272444142525,
         INPUT_KIND_DOWN_TO_UP_LINE, 0.99913084077119585},
        {"turned reversed circle", turned(samples.getGestureCircleR(), -25), INPUT_KIND_CIRCLE_R, 0.70288179980658061,
         INPUT_KIND_CIRCLE_R, 0.99828494855604666},
        {"200-point circle", drawn, INPUT_KIND_DOWN_TO_UP_LINE, 0.43203364873235961, INPUT_KIND_CIRCLE_R,
         0.95334608856169956},
    };
    GeometricRecognizer plain = loaded();
    GeometricRecognizer turning;
    turning.setRotationInvariance(true);
    turning.loadTemplates();
    for (const Recorded& c : cases) {
        const auto off = plain.recognize(c.stroke);
        EXPECT_EQ(off.kind, c.kindOff) << c.name;
        EXPECT_EQ(off.score, c.scoreOff) << c.name;
        const auto on = turning.recognize(c.stroke);
        EXPECT_EQ(on.kind, c.kindOn) << c.name << ", rotation on";
        EXPECT_EQ(on.score, c.scoreOn) << c.name << ", rotation on";
    }
}
