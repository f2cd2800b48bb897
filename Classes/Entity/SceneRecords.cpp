/*
 * Copies JSON objects into the scene item, module, window, daily task, toy and dialog records. The
 * fields bear the names of their JSON keys, and the getter chosen for each key sets the form
 * expected in the table: number, flag, text or list. No constructor checks ids or links between
 * records.
 */
#include "Entity/Item.h"
#include "Entity/UnbuiltRecords.h"

// ItemList keeps these in a map by ID, where the first row of an ID wins.
Item::Item(const ConfigRecord& object) {
    ID = object.getInt("ID");
    Scene = object.getInt("Scene");
    Name = object.getText("Name");
    IsUnlock = object.getFlag("IsUnlock");
    ItemKey = object.getText("ItemKey");
    Image = object.getNullableText("Image");
    BlockName = object.getNullableText("BlockName");
    AniType = object.getInt("AniType");
    CollisionType = object.getInt("CollisionType");
    TriggerAnimation = object.getInt("TriggerAnimation");
    // Both scales are read with getHundredths, unlike the plain integers around them.
    StandScale = object.getHundredths("StandScale");
    TouchScale = object.getHundredths("TouchScale");
    TriggerType = object.getInt("TriggerType");
    ArmatureID = object.getInt("ArmatureID");
    GestureID = object.getInt("GestureID");
    TipsArmatureID = object.getInt("TipsArmatureID");
    // A list even for one sound, while SoundTriggerType is a single number for the whole item.
    SoundID = object.getIntList("SoundID");
    SoundTriggerType = object.getInt("SoundTriggerType");
}

Module::Module(const ConfigRecord& object) {
    ID = object.getInt("ID");
    Name = object.getText("Name");
    // The key is spelled this way on purpose of matching: it has to equal the table's key letter
    // for letter, so change both or neither.
    MoudleName = object.getText("MoudleName");
    Key = object.getText("Key");
    UnlockKey = object.getText("UnlockKey");
    IsUnlock = object.getFlag("IsUnlock");
    Price = object.getInt("Price");
    WindowID = object.getInt("WindowID");
    // One module has one WindowID but can have several sub-windows, so a search by sub-window has
    // to look inside this list.
    SubWindowID = object.getIntList("SubWindowID");
    EnterRoomSoundID = object.getIntList("EnterRoomSoundID");
    FinishJobSoundID = object.getIntList("FinishJobSoundID");
    Icon = object.getText("Icon");
    BonusMin = object.getInt("BonusMin");
    BonusMax = object.getInt("BonusMax");
    GirlAction = object.getTextList("GirlAction");
    // Sound1 is a list and Sound2 a single number, despite the like names.
    Sound1 = object.getIntList("Sound1");
    Sound2 = object.getInt("Sound2");
}

Window::Window(const ConfigRecord& object) {
    WindowID = object.getInt("WindowID");
    Name = object.getText("Name");
    Key = object.getText("Key");
    Json = object.getText("Json");
    Atlas = object.getText("Atlas");
    BadStatusAnimation = object.getText("BadStatusAnimation");
    FixedStatusAnimation = object.getText("FixedStatusAnimation");
    // The one window text read through the nullable getter.
    ClickAnimation = object.getNullableText("ClickAnimation");
}

DailyTask::DailyTask(const ConfigRecord& object) {
    ID = object.getInt("ID");
    Name = object.getText("Name");
    IsControl = object.getFlag("IsControl");
    // Ids are kept in a list as plain numbers, with no pointers to other records.
    Tasks = object.getIntList("Tasks");
    NewUnlockID = object.getInt("NewUnlockID");
}

Toy::Toy(const ConfigRecord& object) {
    ID = object.getInt("ID");
    Name = object.getText("Name");
    Type = object.getInt("Type");
    Key = object.getText("Key");
    Chips = object.getInt("Chips");
    Icon = object.getText("Icon");
    UI_Name = object.getText("UI_Name");
    Node_Name = object.getText("Node_Name");
    // Field and key share this spelling; the string is what finds the value in the table.
    RepiareMask = object.getText("RepiareMask");
    PartCount = object.getInt("PartCount");
}

ScneeDialog::ScneeDialog(const ConfigRecord& object) {
    ID = object.getInt("ID");
    Index = object.getInt("Index");
    Actor = object.getInt("Actor");
    Message = object.getText("Message");
}
