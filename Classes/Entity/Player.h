#pragma once
// The player's progress in memory: the selected horse and its care state, the level (1..99)
// and the experience gathered towards the next level.
//
// Created on the first getInstance() and read from the saved values then (and again on
// changeHorse). Care screens change the values of getHorseData() and call save(); addExps and
// addPower save themselves. save() writes the selected horse's values only: another horse's
// values change only when it is bought. Coins are not held here (SAVE_ID 3).
// Game thread only. destroyInstance() (jor::Singleton) is for tests.

#include <string>

#include "Core/Singleton.h"
#include "engine/base/Ref.h"

class HorseData;

class Player : public jor::Singleton<Player, eng::Ref> {
public:
    ~Player() override;

    virtual int getHorseID() const { return _HorseID; }
    virtual void setHorseID(int id) { _HorseID = id; }
    // The selected horse's state, retained by the player; replaced by read(). Fetch it again
    // after a horse change.
    virtual HorseData* getHorseData() const { return _HorseData; }
    // A plain store: no retain, no release.
    virtual void setHorseData(HorseData* data) { _HorseData = data; }
    virtual int getLv() const { return _Lv; }
    virtual void setLv(int lv) { _Lv = lv; }
    virtual int getExp() const { return _Exp; }
    virtual void setExp(int exp) { _Exp = exp; }

    bool init() { return true; }

    // Loads the selected horse (below 2, or a horse the tables do not have: horse 1), its
    // state, the level (clamped to 1..99) and the experience (0 or more).
    void read();
    // A new autoreleased HorseData for any horse from the saved values: an owned horse reads
    // its thirteen saved values (0 when never saved); a horse not owned keeps the defaults.
    HorseData* getHorseDataByID(int horseId) const;

    // Adds experience and saves. Rises at most one level per call, carrying the surplus; true
    // only when the level rose. At level 99 the experience stays at that row's need. With no
    // level row for the next level nothing rises (logged).
    bool addExps(int exps);
    // The level after the current one, at most 99.
    int getNextlv() const;
    // Power += delta, kept within 0..100, then save().
    void addPower(int delta);
    // Writes horse id, level, experience and the selected horse's thirteen values; one flush.
    void save();

    int getCoin() const;
    // Stores max(coins, 0) under SAVE_ID 3 (flushed).
    void setCoin(int coins);

    // Stores the selected horse id (no flush of its own) and reloads.
    void changeHorse(int horseId);
    // Sets the horse id and reloads its state without saving.
    void selectHorse(int horseId);

    // Speed bonus of the equipment saved on the selected horse (0 when not owned; slots whose
    // equipment the tables do not have count 0, logged).
    int getEquipSpeed() const;
    // The selected horse's Speed plus getEquipSpeed() (Speed 0 when the horse has no record).
    int getMaxSpeed() const;

    // An entry of the guide key table "Guide_1".."Guide_4" (index 0..3); "" outside it.
    std::string getGuideKey(int index) const;

private:
    friend class jor::Singleton<Player, eng::Ref>;
    Player();
    void holdHorseData(HorseData* data);

    int _HorseID = 1;
    HorseData* _HorseData = nullptr;
    int _Lv = 1;
    int _Exp = 0;
};
