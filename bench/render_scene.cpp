// Drawing a full-screen scene of 200 sprites into a 1920 x 1080 frame on the CPU: the cost of
// one screenshot, and of one frame in window mode. Each run is done with the render threads
// (threads:0, one per core) and with the calling thread alone (threads:1). The counter
// before_ms is the time the same scene took (Release, one thread) before the span loops were
// vectorised and batches drawn in bands, to read the figures against.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Image.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

namespace {

// The game's design size for a 16:9 frame: 640 high, as wide as the aspect makes it.
constexpr float kDesignW = 640.0f * 1920 / 1080, kDesignH = 640;

eng::Scene* startScene() {
    eng::Director* d = eng::Director::getInstance();
    d->reset();
    auto* view = eng::GLView::create("bench");
    view->setFrameSize(1920, 1080);
    view->setDesignResolutionSize(kDesignW, kDesignH, eng::ResolutionPolicy::SHOW_ALL);
    d->setOpenGLView(view);
    eng::Scene* scene = eng::Scene::create();
    d->runWithScene(scene);
    d->mainLoop(1.0f / 60);
    return scene;
}

// A 128 x 128 picture with a soft round alpha edge, like a typical icon.
eng::Texture2D* iconTexture() {
    const int n = 128;
    std::vector<uint8_t> px((size_t)n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &px[((size_t)y * n + x) * 4];
            const float dx = x - n / 2 + 0.5f, dy = y - n / 2 + 0.5f;
            const float d = (dx * dx + dy * dy) / (n * n / 4.0f);
            p[0] = (uint8_t)(x * 2);
            p[1] = (uint8_t)(y * 2);
            p[2] = 160;
            p[3] = d >= 1 ? 0 : (uint8_t)(255 * (1 - d * d));
        }
    }
    auto* img = new eng::Image();
    img->initWithRawRGBA(px.data(), n, n);
    eng::Texture2D* t = eng::Texture2D::createWithImage(img, "bench-icon");
    img->release();
    return t;
}

uint32_t g_seed = 12345;
float rnd() {
    g_seed = g_seed * 1664525u + 1013904223u;
    return (g_seed >> 8) / 16777216.0f;
}

void fillScene(eng::Scene* scene, bool turned, int texts) {
    g_seed = 12345;
    scene->addChild(eng::LayerColor::create(eng::Color4B(40, 60, 90, 255), kDesignW, kDesignH));
    eng::Texture2D* tex = iconTexture();
    for (int i = 0; i < 200; ++i) {
        eng::Sprite* s = eng::Sprite::createWithTexture(tex);
        s->setPosition(rnd() * kDesignW, rnd() * kDesignH);
        if (turned) {
            s->setRotation(rnd() * 360);
            s->setScale(0.5f + rnd());
            s->setOpacity((uint8_t)(128 + rnd() * 127));
        }
        scene->addChild(s);
    }
    for (int i = 0; i < texts; ++i) {
        auto* t = eng::ui::Text::create("Coins 12345", "", 28);
        t->enableOutline(eng::Color4B::BLACK, 2);
        t->setPosition(eng::Vec2(rnd() * kDesignW, rnd() * kDesignH));
        scene->addChild(t);
    }
}

void run(benchmark::State& state, bool turned, int texts, double beforeMs) {
    eng::setLogLevel(eng::LogLevel::Warn);
    // Argument: render threads (0 = one per core).
    eng::Canvas::setThreadCount((int)state.range(0));
    eng::Scene* scene = startScene();
    fillScene(scene, turned, texts);
    eng::Renderer* r = eng::Renderer::getInstance();
    eng::Canvas canvas;
    r->renderRunningScene(canvas);  // warm caches (glyphs)
    for (auto _ : state) {
        r->renderRunningScene(canvas);
        benchmark::DoNotOptimize(canvas.pixels());
    }
    state.counters["sprites"] = 200;
    state.counters["before_ms"] = beforeMs;
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    eng::Director::getInstance()->reset();
    eng::Canvas::setThreadCount(0);
}

void BM_Render200SpritesUpright(benchmark::State& state) { run(state, false, 0, 136); }
void BM_Render200SpritesTurnedScaledFaded(benchmark::State& state) { run(state, true, 0, 174); }
void BM_Render200SpritesAnd30Texts(benchmark::State& state) { run(state, true, 30, 180); }

}  // namespace

BENCHMARK(BM_Render200SpritesUpright)->ArgName("threads")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Render200SpritesTurnedScaledFaded)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Render200SpritesAnd30Texts)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
