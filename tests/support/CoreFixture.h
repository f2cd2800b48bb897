#pragma once
// Shared fixture: a fresh director with a 960 x 640 frame, stepped with the fixed 1/60 s.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "support/EngineTestSupport.h"

namespace coretest {

using engtest::kStep;

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        engtest::useWindow(960, 640);
    }
    void TearDown() override { director()->reset(); }

    // Life-cycle journal of the probes; outlives the scenes TearDown releases.
    std::vector<std::string> j;

    static eng::Director* director() { return eng::Director::getInstance(); }
    static void frames(int n) { engtest::stepFrames(n); }
    // A scene that is running (entered) when this returns.
    static eng::Scene* runScene() { return engtest::runNewScene(); }
};

// A node that records its life-cycle calls into a shared journal.
class Probe : public eng::Node {
public:
    static Probe* create(const std::string& name, std::vector<std::string>* journal) {
        auto* p = new Probe();
        p->setName(name);
        p->_journal = journal;
        p->autorelease();
        return p;
    }
    void onEnter() override {
        eng::Node::onEnter();
        if (_journal) _journal->push_back("enter " + getName());
    }
    void onExit() override {
        if (_journal) _journal->push_back("exit " + getName());
        eng::Node::onExit();
    }
    void cleanup() override {
        if (_journal) _journal->push_back("cleanup " + getName());
        eng::Node::cleanup();
    }
    ~Probe() override {
        if (_journal) _journal->push_back("dtor " + getName());
    }

private:
    std::vector<std::string>* _journal = nullptr;
};

// A scene that records its life cycle.
class ProbeScene : public eng::Scene {
public:
    static ProbeScene* create(const std::string& name, std::vector<std::string>* journal) {
        auto* s = new ProbeScene();
        s->init();
        s->setName(name);
        s->_journal = journal;
        s->autorelease();
        return s;
    }
    void onEnter() override {
        eng::Scene::onEnter();
        _journal->push_back("enter " + getName());
    }
    void onExit() override {
        _journal->push_back("exit " + getName());
        eng::Scene::onExit();
    }
    void cleanup() override {
        _journal->push_back("cleanup " + getName());
        eng::Scene::cleanup();
    }
    ~ProbeScene() override { _journal->push_back("dtor " + getName()); }

private:
    std::vector<std::string>* _journal = nullptr;
};

}  // namespace coretest
