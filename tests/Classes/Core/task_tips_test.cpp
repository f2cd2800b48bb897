// New-item tips, unlock flags and per-node user data.

#include <gtest/gtest.h>

#include <cstdio>

#include "Classes/Core/services_fixture.h"
#include "Core/NodeUserData.h"
#include "Core/Permission.h"
#include "Core/TaskTips.h"
#include "engine/2d/Node.h"
#include "engine/base/Log.h"

namespace {

using servicestest::ServicesTest;
// Checks three small stores of state: the tips for new items, the unlock flags and the data
// attached to a node. Tips are kept as one comma-separated string in UserDefault, and changes to
// them are announced by a notification, so the tests compare the saved string with the number of
// posts. Unlock flags go to the same store, here backed by a real file to imitate a restart. Node
// data is not saved at all and lives as long as its node.
const char* const kTipsKey = "Enum_SaveID_UnlockTips";
const char* const kRefreshTips = "ENotify_RefreshTips";

eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

class TaskTipsTest : public ServicesTest {};

TEST_F(TaskTipsTest, BatchSavesInSortedOrderAndPostsOnce) {
    NotificationCounter posts(kRefreshTips);
    // The keys are passed in reverse order on purpose: the saved string is sorted, whatever order
    // the batch had. Two keys still cause a single post.
    TaskTips::getInstance()->addTaskTipsBatch({"Horse_2", "Food_1"});
    EXPECT_EQ(store()->getStringForKey(kTipsKey), "Food_1,Horse_2");
    EXPECT_EQ(posts.count, 1);
    EXPECT_EQ(posts.last, nullptr);

    // A present key changes nothing in the string but still saves and posts.
    TaskTips::getInstance()->addTaskTipsBatch({"Food_1"});
    EXPECT_EQ(store()->getStringForKey(kTipsKey), "Food_1,Horse_2");
    EXPECT_EQ(posts.count, 2);
}

TEST_F(TaskTipsTest, ReadRemovesOnlyPresentKeys) {
    TaskTips::getInstance()->addTaskTipsBatch({"Equip_1", "Map_2"});
    NotificationCounter posts(kRefreshTips);

    // A key that is not among the tips must not post, so listeners are not asked to refresh for
    // nothing.
    TaskTips::getInstance()->readTaskTips("Nothing_9");
    EXPECT_EQ(posts.count, 0);

    store()->setStringForKey(kTipsKey, "Equip_1,Map_2");  // unchanged marker
    TaskTips::getInstance()->readTaskTips("Map_2");
    EXPECT_EQ(store()->getStringForKey(kTipsKey), "Equip_1");
    EXPECT_EQ(posts.count, 1);

    TaskTips::getInstance()->readTaskTips("Equip_1");
    EXPECT_TRUE(store()->hasKey(kTipsKey));
    // With "x" as the fallback, an empty result proves that reading the last tip stored an empty
    // string rather than removing the entry.
    EXPECT_EQ(store()->getStringForKey(kTipsKey, "x"), "");
    EXPECT_EQ(posts.count, 2);
}

TEST_F(TaskTipsTest, EveryGetInstanceReloadsTheSavedString) {
    store()->setStringForKey(kTipsKey, "Food_3,Horse_1");
    TaskTips* tips = TaskTips::getInstance();
    EXPECT_TRUE(tips->hasTaskTips("Food_3"));
    EXPECT_TRUE(tips->hasTaskTips("Horse_1"));
    EXPECT_FALSE(tips->hasTaskTips("Food_1"));
    EXPECT_EQ(tips->getTips().size(), 2u);

    store()->setStringForKey(kTipsKey, "");
    // The list is read from the store inside getInstance(), so this second call, not the changed
    // store alone, is what makes the old tips disappear.
    EXPECT_FALSE(TaskTips::getInstance()->hasTaskTips("Food_3"));
    EXPECT_TRUE(TaskTips::getInstance()->getTips().empty());
}

TEST_F(TaskTipsTest, KeyHoldingACommaIsRefusedWithALogLine) {
    eng::ScopedLogCapture log;
    NotificationCounter posts(kRefreshTips);
    // The comma is the separator of the saved string. Stored as it is, "Bad,Key" would be read
    // back as the two tips "Bad" and "Key". The empty key is dropped as well, which leaves one tip
    // of three.
    TaskTips::getInstance()->addTaskTipsBatch({"Food_1", "Bad,Key", ""});
    EXPECT_EQ(store()->getStringForKey(kTipsKey), "Food_1");
    EXPECT_TRUE(log.contains("Bad,Key"));
    EXPECT_EQ(posts.count, 1);  // the batch still saves and posts once

    // Reloaded, the refused key did not split into two tips.
    TaskTips* tips = TaskTips::getInstance();
    EXPECT_FALSE(tips->hasTaskTips("Bad"));
    EXPECT_FALSE(tips->hasTaskTips("Key"));
    EXPECT_EQ(tips->getTips().size(), 1u);
}

TEST_F(TaskTipsTest, PermissionFlagsSurviveARestart) {
    std::string path = ::testing::TempDir() + "fsvc_permission.db";
    // Removes a file left by an earlier run, whose saved flag would make the first check fail.
    std::remove(path.c_str());
    ASSERT_TRUE(store()->openFile(path));
    EXPECT_FALSE(Permission::getInstance()->getItemPermission("Track_3"));
    Permission::getInstance()->unlockItemPermission("Track_3");
    EXPECT_TRUE(Permission::getInstance()->getItemPermission("Track_3"));

    // Switching to an empty store makes the flag vanish at once, so Permission keeps no copy of
    // its own; reopening the file brings the flag back.
    store()->openInMemory();
    EXPECT_FALSE(Permission::getInstance()->getItemPermission("Track_3"));
    ASSERT_TRUE(store()->openFile(path));
    EXPECT_TRUE(Permission::getInstance()->getItemPermission("Track_3"));
    EXPECT_FALSE(Permission::getInstance()->getItemPermission("Track_4"));
    // The store leaves the file before it is deleted, so it is not removed while in use.
    store()->openInMemory();
    std::remove(path.c_str());
}

TEST(NodeUserDataTest, StartsEmptyAndGoesWithItsNode) {
    eng::RefPtr<eng::Node> node(eng::Node::create());
    EXPECT_EQ(NodeUserData::getText(node.get()), "");
    EXPECT_EQ(NodeUserData::getInt1(node.get()), 0);
    EXPECT_EQ(NodeUserData::getInt2(node.get()), 0);
    EXPECT_EQ(NodeUserData::getInt3(node.get()), 0);

    NodeUserData::setText(node.get(), "{10.000000,20.000000}");
    NodeUserData::setInt1(node.get(), 7);
    // The second integer is left unset, so its 0 below shows that the setters do not write into
    // one another.
    NodeUserData::setInt3(node.get(), 3);
    NodeUserData* data = NodeUserData::get(node.get());
    EXPECT_EQ(data, NodeUserData::get(node.get()));
    EXPECT_EQ(data->text(), "{10.000000,20.000000}");
    EXPECT_EQ(data->int1(), 7);
    EXPECT_EQ(data->int2(), 0);
    EXPECT_EQ(data->int3(), 3);

    // The data is held by the node: it lives exactly as long.
    eng::RefPtr<NodeUserData> keep(data);
    // Two owners now: the node and this reference. Without it, data would dangle once the node is
    // gone.
    EXPECT_EQ(data->getReferenceCount(), 2u);
    // This alone does not free the node, because the autorelease pool still holds a reference to
    // it. Only after the pool is cleared does the node release its data, and the count falls from
    // 2 to 1.
    node.reset();
    eng::AutoreleasePool::getInstance()->clear();  // the node's creation reference
    EXPECT_EQ(data->getReferenceCount(), 1u);

    // A null node is allowed throughout: get() gives null, the getter its default of 0, and the
    // setter does nothing.
    EXPECT_EQ(NodeUserData::get(nullptr), nullptr);
    EXPECT_EQ(NodeUserData::getInt1(nullptr), 0);
    NodeUserData::setText(nullptr, "ignored");
}

}  // namespace
