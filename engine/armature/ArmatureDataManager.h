#pragma once
// Armature data: named armatures with their movements (animations), read from the project's
// armature JSON files (format: docs/armature-format.md).
//
// Reach the manager with ArmatureDataManager::getInstance() (created on first use, lives for
// the process). Armature nodes share the data they were created from (std::shared_ptr), so
// removing a file while its armatures are on screen is safe: they keep playing.
// Game thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

struct ArmatureBoneData {
    std::string name;
    std::string parent;  // "" for a root bone
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    int z = 0;
    std::string display;  // image file or sprite-frame name drawn by the bone; "" for none
};

// A key of one bone in a movement. Numbers blend linearly to the next key; the image is held
// until a later key names another.
struct ArmatureBoneKey {
    int frame = 0;                 // at the armature's frame rate
    float x = 0, y = 0;            // added to the bone's own position, points
    float rotation = 0;            // added to the bone's own, degrees clockwise
    float scaleX = 1, scaleY = 1;  // times the bone's own
    float alpha = 1;               // opacity, 0..1
    bool hasDisplay = false;       // the key names an image
    std::string display;           // from this key on; "" shows nothing
};

struct MovementData {
    std::string name;
    int frames = 0;      // length in frames at the armature's frame rate
    float duration = 0;  // seconds: frames / frameRate
    bool loop = false;   // the file's loop setting, used when play() is asked for the default
    int durationTo = 0;  // default blend-in frames (visual only)
    // Keys by bone name, in frame order; bones without keys keep their own pose.
    std::map<std::string, std::vector<ArmatureBoneKey>> boneKeys;
};

struct ArmatureData {
    std::string name;
    std::string file;  // the file it was read from
    float frameRate = 60;
    Size contentSize;
    Vec2 anchorPoint{0.5f, 0.5f};
    std::vector<ArmatureBoneData> bones;
    std::vector<MovementData> movements;  // in file order: the index of playWithIndex
    const MovementData* findMovement(const std::string& name) const;
    int indexOfMovement(const std::string& name) const;  // -1 when absent
};

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    // Reads an armature file through FileUtils and registers every armature in it (an armature
    // of an already known name is replaced). Adding a file that is already added does nothing.
    // False and one log line (file, and the parse offset or the bad record) when the file is
    // missing or broken; bad armatures or movements inside a good file are logged and skipped.
    bool addArmatureFileInfo(const std::string& configFile);
    // Forgets the armatures registered by that file; unknown files are ignored.
    void removeArmatureFileInfo(const std::string& configFile);
    // Null when no loaded file defines it.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    bool isFileAdded(const std::string& configFile) const;
    // Tests: forget everything.
    void clear();

private:
    ArmatureDataManager() = default;
    std::map<std::string, std::shared_ptr<const ArmatureData>> _armatures;
    std::map<std::string, std::vector<std::string>> _files;  // file -> armature names it added
};

}  // namespace eng
