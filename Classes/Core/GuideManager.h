#pragma once
// The tutorial's data: its steps (config/GuideStep.json) and their prompts (config/Guide.json),
// both in file order, built once on the first getInstance() and kept for the run, and the
// finished flag of each step, a saved bool under the step's ItemKey (absent: not finished;
// two steps with one key share one flag). Lookups take the first match in file order.
// Game thread only.

#include <string>
#include <vector>

#include "Core/Singleton.h"
#include "Entity/GuideItem.h"
#include "engine/base/Ref.h"

class GuideManager : public jor::Singleton<GuideManager, eng::Ref> {
public:
    ~GuideManager() override;

    GuideStep* getGuideStepByID(int step) const;
    GuideStep* getGuideStepByKey(const std::string& key) const;
    // The prompts whose ItemClass is the step, in file order: the order they are shown in.
    std::vector<GuideItem*> getGuideListByStepID(int step) const;

    // False when no step has that id.
    bool isFinishGuideStep(int step) const;
    // Stores true under the step's key and flushes; nothing when no step has that id.
    void finishGuideStep(int step);

    const std::vector<GuideItem*>& getGuideItems() const { return _items; }
    const std::vector<GuideStep*>& getGuideSteps() const { return _steps; }

private:
    friend class jor::Singleton<GuideManager, eng::Ref>;
    GuideManager();

    std::vector<GuideItem*> _items;
    std::vector<GuideStep*> _steps;
};
