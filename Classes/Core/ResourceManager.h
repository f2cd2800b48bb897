#pragma once
// Resource groups of "config/Gather.json" (sprite-frame atlases by scene group) and the delayed
// texture purge that screens ask for when they go away.
//
// The table is read on the first getInstance() and kept for the run. Game thread only; the
// purge runs from the director's scheduler on the game thread.

#include <string>
#include <vector>

#include "Core/ConfigRecord.h"
#include "Core/Singleton.h"
#include "engine/base/Ref.h"

// Scene groups of the resource table; the code names none of them.
typedef int Resource_EnumID;

class Resource {
public:
    explicit Resource(const ConfigRecord& record);

    int ID = 0;
    std::string Name;
    std::string Dir;
    std::string File;  // atlas without ".plist"; empty ("null" in the table): none
    Resource_EnumID Scene = 0;
};

class ResourceManager : public jor::Singleton<ResourceManager, eng::Ref> {
public:
    static constexpr float kClearDelay = 0.02f;
    static constexpr const char* kClearKey = "SCHEDULE_CLEAR";

    ~ResourceManager() override;

    // Once, kClearDelay seconds after the first request, drops every cached texture that no
    // node or sprite frame still holds. Requests made while one is pending add nothing.
    void delayClearMemory();
    bool isClearPending() const;

    Resource* getResourceByResourceID(int id) const;
    std::vector<Resource*> getResourceListByScene(int scene) const;
    std::vector<Resource*> getAllResource() const { return _resources; }

    // Loads "<File>.plist" of the first row with that id into the sprite-frame cache.
    void loadResourceByResourceID(int id);
    void loadResourceByScene(int scene);
    // Removes the frames of every row of the scene; with clear, then schedules the purge.
    void removeResourceByScene(int scene, bool clear);

private:
    friend class jor::Singleton<ResourceManager, eng::Ref>;
    ResourceManager();

    static void load(const Resource* resource);

    std::vector<Resource*> _resources;
};
