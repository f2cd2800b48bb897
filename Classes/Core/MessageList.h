#pragma once
// The texts of the message boxes, "config/Message.json", by message id. Built once on the first
// getInstance() and kept for the run; the records belong to the list. Game thread only.

#include <string>
#include <vector>

#include "Core/ConfigRecord.h"
#include "Core/Singleton.h"
#include "engine/base/Ref.h"

class Message {
public:
    explicit Message(const ConfigRecord& record);

    int MessageID = 0;
    std::string MessageName;  // the text shown
};

class MessageList : public jor::Singleton<MessageList, eng::Ref> {
public:
    ~MessageList() override;

    // The first row with that id, or null.
    Message* getMessageByID(int id) const;
    const std::vector<Message*>& getMessages() const { return _messages; }

private:
    friend class jor::Singleton<MessageList, eng::Ref>;
    MessageList();

    std::vector<Message*> _messages;
};
