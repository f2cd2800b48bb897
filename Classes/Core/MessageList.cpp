/*
 * Turns each message config row into a heap Message kept in the order delivered, then answers id
 * lookups by linear scan, so the earlier of two equal ids wins.
 */
#include "Core/MessageList.h"

#include "Core/ConfigDataCenter.h"

Message::Message(const ConfigRecord& r) {
    MessageID = r.getInt("MessageID");
    MessageName = r.getText("MessageName");
}

MessageList::MessageList() {
    forEachConfigRecord(ConfigDataCenter::getInstance()->message(), ConfigDataCenter::kMessagePath,
                        [this](const ConfigRecord& r) { _messages.push_back(new Message(r)); });
}

MessageList::~MessageList() {
    for (Message* m : _messages) delete m;
}

Message* MessageList::getMessageByID(int id) const {
    for (Message* m : _messages)
        if (m->MessageID == id) return m;
    return nullptr;
}
