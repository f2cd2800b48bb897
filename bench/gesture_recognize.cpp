// Recognising one finished stroke: a 200-point drawn circle against 16 templates (the five
// built-in ones and eleven more lines, arcs and zigzags), with rotation invariance off (the
// game's setting) and on.
//
// Mean per recognition on the development machine (AMD EPYC, the default RelWithDebInfo
// build), before the search computed the plain distance directly and turned points inside
// the distance (it made two turned copies of the stroke and two distances per template even
// with no angle to search, and resampling shifted the stroke's points up once per new
// point), and after:
//   rotation off: 41.1 us before, 11.3 us after;
//   rotation on: 166 us before, 87 us after.
#include <benchmark/benchmark.h>

#include <cmath>

#include "GUI/GeometricRecognizer.h"

namespace {

using FingerRecognizer::GeometricRecognizer;
using FingerRecognizer::Path2D;

constexpr double kPi = 3.14159265358979323846;

Path2D arc(double cx, double cy, double r, double from, double to, int points) {
    Path2D path;
    for (int i = 0; i < points; ++i) {
        const double a = from + (to - from) * i / (points - 1);
        path.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return path;
}

Path2D zigzag(int teeth, double width, double height, int points) {
    Path2D path;
    for (int i = 0; i < points; ++i) {
        const double t = static_cast<double>(i) / (points - 1);
        const double phase = std::fmod(t * teeth, 1.0);
        path.emplace_back(t * width, (phase < 0.5 ? phase : 1.0 - phase) * 2 * height);
    }
    return path;
}

GeometricRecognizer sixteenTemplates(bool rotation) {
    GeometricRecognizer r;
    r.setRotationInvariance(rotation);
    r.loadTemplates();
    for (int i = 0; i < 4; ++i) {
        const double a = kPi / 8 + i * kPi / 4;
        r.addTemplate(INPUT_KIND_SWIPE_RIGHT, Path2D{{0, 0}, {100 * std::cos(a), 100 * std::sin(a)}});
    }
    for (int i = 0; i < 4; ++i)
        r.addTemplate(INPUT_KIND_CIRCLE, arc(0, 0, 80, i * kPi / 2, i * kPi / 2 + 1.5 * kPi, 40));
    for (int teeth = 2; teeth <= 4; ++teeth) r.addTemplate(INPUT_KIND_CIRCLE_R, zigzag(teeth, 200, 60, 50));
    return r;
}

void BM_RecognizeStroke(benchmark::State& state) {
    const bool rotation = state.range(0) != 0;
    const GeometricRecognizer r = sixteenTemplates(rotation);
    const Path2D stroke = arc(480, 320, 120, -kPi / 2, 1.5 * kPi, 200);
    if (r.getTemplates().size() != 16 || stroke.size() != 200) state.SkipWithError("not 16 templates, 200 points");
    for (auto _ : state) benchmark::DoNotOptimize(r.recognize(stroke));
    state.SetLabel(rotation ? "rotation on" : "rotation off");
}
BENCHMARK(BM_RecognizeStroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
