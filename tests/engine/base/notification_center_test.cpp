#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/NotificationCenter.h"
#include "support/CoreFixture.h"

using namespace eng;

namespace {

// A target that removes its observers when it dies, as nodes do.
class Target : public Ref {
public:
    static Target* make() { return new Target(); }
    ~Target() override { NotificationCenter::getInstance()->removeAllObservers(this); }
};

class NotificationCenterTest : public testing::Test {
protected:
    void SetUp() override { nc->reset(); }
    void TearDown() override { nc->reset(); }
    NotificationCenter* nc = NotificationCenter::getInstance();
    std::vector<std::string> calls;
};

TEST_F(NotificationCenterTest, DeliversObjectAndFiltersBySender) {
    RefPtr<Target> a(Target::make()), b(Target::make()), sender(Target::make());
    a->release();
    b->release();
    sender->release();
    Ref* seen = nullptr;
    nc->addObserver(a.get(), "n", [&](Ref* o) {
        seen = o;
        calls.push_back("a");
    });
    nc->addObserver(a.get(), "n", [&](Ref*) { calls.push_back("a-again"); });  // ignored
    nc->addObserver(
        b.get(), "n", [&](Ref*) { calls.push_back("b"); }, sender.get());
    nc->postNotification("n", sender.get());
    nc->postNotification("n", nullptr);
    nc->postNotification("other");
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_TRUE(nc->hasObserver(a.get(), "n"));
    EXPECT_EQ(nc->removeAllObservers(b.get()), 1);
    EXPECT_FALSE(nc->hasObserver(b.get(), "n"));
}

TEST_F(NotificationCenterTest, ObserversChangingDuringAPost) {
    RefPtr<Target> a(Target::make()), b(Target::make()), c(Target::make()), d(Target::make());
    a->release();
    b->release();
    c->release();
    d->release();
    // a removes itself and b, then adds d; c runs; b is never called; d waits for the next post.
    nc->addObserver(a.get(), "n", [&](Ref*) {
        calls.push_back("a");
        nc->removeObserver(a.get(), "n");
        nc->removeObserver(b.get(), "n");
        nc->addObserver(d.get(), "n", [&](Ref*) { calls.push_back("d"); });
    });
    nc->addObserver(b.get(), "n", [&](Ref*) { calls.push_back("b"); });
    nc->addObserver(c.get(), "n", [&](Ref*) { calls.push_back("c"); });
    nc->postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    calls.clear();
    nc->postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "d"}));
}

TEST_F(NotificationCenterTest, ObserverDestroyingItsOwnTargetAndAnother) {
    Target* self = Target::make();
    Target* other = Target::make();
    int selfCalls = 0, otherCalls = 0;
    // The callback (a lambda owned by the observer) outlives the target's destruction.
    std::string captured = "still alive";
    nc->addObserver(self, "n", [&, self, other, captured](Ref*) {
        ++selfCalls;
        self->release();   // destroys self: its observers go
        other->release();  // destroys a later observer of the same post
        EXPECT_EQ(captured, "still alive");
    });
    nc->addObserver(self, "m", [&](Ref*) { ++selfCalls; });
    nc->addObserver(other, "n", [&](Ref*) { ++otherCalls; });
    nc->postNotification("n");
    nc->postNotification("n");
    nc->postNotification("m");
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 0);
}

TEST_F(NotificationCenterTest, PostFromInsideAPost) {
    RefPtr<Target> a(Target::make());
    a->release();
    int depth = 0;
    nc->addObserver(a.get(), "outer", [&](Ref*) {
        calls.push_back("outer");
        if (depth++ == 0) nc->postNotification("inner");
    });
    nc->addObserver(a.get(), "inner", [&](Ref*) {
        calls.push_back("inner");
        nc->removeAllObservers(a.get());
    });
    nc->postNotification("outer");
    nc->postNotification("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

}  // namespace

class NodeObservers : public coretest::CoreTest {};

// A node that dies while it still observes a notification is never called again; a live one
// still gets the boxed payload.
TEST_F(NodeObservers, ANodeDestroyedWhileObservingIsForgotten) {
    auto* nc = eng::NotificationCenter::getInstance();
    nc->reset();
    std::vector<std::string> seen;
    auto observe = [&](Node* n) {
        nc->addObserver(n, "ENotify_Test", [n, &seen](eng::Ref* payload) {
            seen.push_back(n->getName() + ":" + std::to_string(static_cast<eng::Integer*>(payload)->getValue()));
        });
    };
    Node* dying = Node::create();
    dying->setName("dying");
    observe(dying);
    eng::RefPtr<Node> kept(Node::create());
    kept->setName("kept");
    observe(kept.get());
    frames(1);  // the pool drains: nothing else holds `dying`
    EXPECT_FALSE(nc->hasObserver(dying, "ENotify_Test"));
    nc->postNotification("ENotify_Test", eng::Integer::create(7));
    EXPECT_EQ(seen, (std::vector<std::string>{"kept:7"}));
    nc->reset();
}
