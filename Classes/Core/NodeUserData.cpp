/*
 * Attaches a lazily created record to a node through its user-object slot. The static accessors
 * all go through get(), so even a read can fill an empty slot. When a foreign object holds the
 * slot, each call gets a new temporary instance, and a value written by one call is not seen by
 * the next.
 */
#include "Core/NodeUserData.h"

#include "engine/base/Log.h"

NodeUserData* NodeUserData::get(eng::Node* node) {
    if (!node) return nullptr;
    eng::Ref* held = node->getUserObject();
    if (!held) {
        auto* data = new NodeUserData();
        node->setUserObject(data);  // the slot retains it
        // Drops the creator's own reference; the slot's retain then keeps the data alive, so the
        // pointer returned below stays valid.
        data->release();
        return data;
    }
    if (auto* data = dynamic_cast<NodeUserData*>(held)) return data;
    // Someone else's object sits in the slot: keep it, hand out data that lives for the frame.
    ENG_LOGW("NodeUserData", "node \"%s\" holds another user object; its game data is not kept",
             node->getName().c_str());
    auto* detached = new NodeUserData();
    // No node owns this instance, so callers must not keep the pointer beyond the frame.
    detached->autorelease();
    return detached;
}

std::string NodeUserData::getText(eng::Node* node) {
    NodeUserData* d = get(node);
    return d ? d->_text : std::string();
}

void NodeUserData::setText(eng::Node* node, const std::string& text) {
    if (NodeUserData* d = get(node)) d->_text = text;
}

int NodeUserData::getInt1(eng::Node* node) {
    NodeUserData* d = get(node);
    return d ? d->_int1 : 0;
}

void NodeUserData::setInt1(eng::Node* node, int value) {
    if (NodeUserData* d = get(node)) d->_int1 = value;
}

int NodeUserData::getInt2(eng::Node* node) {
    NodeUserData* d = get(node);
    return d ? d->_int2 : 0;
}

void NodeUserData::setInt2(eng::Node* node, int value) {
    if (NodeUserData* d = get(node)) d->_int2 = value;
}

int NodeUserData::getInt3(eng::Node* node) {
    NodeUserData* d = get(node);
    return d ? d->_int3 : 0;
}

void NodeUserData::setInt3(eng::Node* node, int value) {
    if (NodeUserData* d = get(node)) d->_int3 = value;
}
