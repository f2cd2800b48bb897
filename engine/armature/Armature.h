#pragma once
// Armature nodes: an actor made from loaded armature data (ArmatureDataManager) that plays one
// movement at a time.
//
// Units: points for sizes, seconds for time; movement lengths come from the file in frames.
// Time advances only in the node's update(dt) (scheduled by the node itself, every director
// frame while it runs), times the animation's speed scale.
//
// Movement events (setMovementEventCallFunc), all delivered on the game thread:
//  - START:         inside play()/playWithIndex(), after the movement is set up;
//  - COMPLETE:      a non-looping movement reached its last frame (once); it then holds it;
//  - LOOP_COMPLETE: a looping movement reached the end of a loop (every loop).
// A movement of 0 frames completes (or loop-completes once) in its first update. The callback
// may play another movement, stop, or remove (and so destroy) the armature.
//
// Subclassing: derive, construct with the protected constructor and call Armature::init(name)
// from your creation function; override update() only if you call Armature::update(dt).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/armature/ArmatureDataManager.h"

namespace eng {

class Armature;

enum class MovementEventType { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

// Where a bone stands and what it shows at one moment.
struct ArmatureBonePose {
    const ArmatureBoneData* bone = nullptr;  // in the armature's data (shared with the node)
    AffineTransform toNode;                  // bone space -> the node's space, points
    std::string display;                     // image file or sprite-frame name; "" draws nothing
    float alpha = 1;                         // 0..1
};

using MovementEventCallback =
    std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;

class ArmatureAnimation {
public:
    // Plays a movement by name. durationTo: blend-in frames (-1: the movement's own; visual
    // only, it does not delay anything). loop: -1 the file's setting, 0 once, 1 looping.
    // An unknown name is logged and changes nothing.
    void play(const std::string& movementName, int durationTo = -1, int loop = -1);
    // By the movement's index in the file; an index out of range is logged and changes nothing.
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Stops the current movement where it is; no event fires. getCurrentMovementID() keeps its name.
    void stop();
    void pause();
    void resume();
    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _paused; }
    bool isComplete() const { return _complete; }
    // The movement last played; "" before the first play.
    const std::string& getCurrentMovementID() const { return _movementID; }
    int getCurrentMovementIndex() const { return _movementIndex; }
    // Frame of the current movement (0-based, whole frames elapsed in its current loop).
    int getCurrentFrameIndex() const;
    // Seconds elapsed in the current loop.
    float getCurrentTime() const;
    int getMovementCount() const;
    // Replaces the callback; an empty function removes it.
    void setMovementEventCallFunc(MovementEventCallback callback) { _callback = std::move(callback); }
    void setSpeedScale(float scale) { _speedScale = scale; }
    float getSpeedScale() const { return _speedScale; }

private:
    friend class Armature;
    explicit ArmatureAnimation(Armature* owner) : _owner(owner) {}
    void startMovement(int index, int durationTo, int loop);
    // Advances by dt and fires the loop / completion events it reaches.
    void advance(float dt);
    void fire(MovementEventType type);

    Armature* _owner;
    const MovementData* _movement = nullptr;
    std::string _movementID;
    int _movementIndex = -1;
    bool _loop = false;
    bool _playing = false, _paused = false, _complete = false;
    double _time = 0;  // seconds into the current loop
    double _duration = 0;
    float _speedScale = 1;
    unsigned _playSerial = 0;  // bumped by every play/stop, so a callback's change is seen
    MovementEventCallback _callback;
};

class Armature : public Node {
public:
    // An armature of loaded data by name; null and a log line when no loaded file has it.
    // Autoreleased.
    static Armature* create(const std::string& name);
    ~Armature() override;

    // Takes the named armature's data: content size and anchor from the file, no movement
    // playing. False (logged) for an unknown name.
    virtual bool init(const std::string& name);

    ArmatureAnimation* getAnimation() { return _animation.get(); }
    const ArmatureAnimation* getAnimation() const { return _animation.get(); }
    const std::string& getArmatureName() const { return _armatureName; }
    const ArmatureData* getArmatureData() const { return _data.get(); }

    // The bones as the current movement places them now, in draw order (z, then file order).
    // Before any play, the bones' own pose; a stopped or finished movement holds its frame.
    // Roots stand on the anchor point; a bone whose parent is not an earlier bone is a root.
    std::vector<ArmatureBonePose> getBonePoses() const;

    void update(float dt) override;
    void onEnter() override;

protected:
    Armature();
    using Node::init;

private:
    std::shared_ptr<const ArmatureData> _data;
    std::string _armatureName;
    std::unique_ptr<ArmatureAnimation> _animation;
};

}  // namespace eng
