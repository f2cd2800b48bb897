#pragma once
// Reference counting for engine objects.
//
// Ownership: an object starts with one reference owned by its creator. create() functions
// call autorelease(), so the caller holds no reference and must retain() to keep the object
// past the end of the current frame, when the autorelease pool is drained. Containers
// (a node's children, action targets, the user-object slot) retain what they hold.

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

class Ref {
public:
    virtual ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Drops one reference; deletes the object when none is left.
    void release();
    // Hands one reference to the autorelease pool, released when the pool is drained.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

protected:
    Ref();

private:
    unsigned _referenceCount = 1;
};

// Objects awaiting their deferred release. The director drains it once per frame.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    void addObject(Ref* object);
    // Releases every pending object once; objects autoreleased while draining wait for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

// Boxed values, used as notification payloads and callback arguments.
class Integer : public Ref {
public:
    static Integer* create(int value);
    int getValue() const { return _value; }

private:
    explicit Integer(int value) : _value(value) {}
    int _value;
};

class String : public Ref {
public:
    static String* create(const std::string& value);
    const std::string& getString() const { return _value; }

private:
    explicit String(std::string value) : _value(std::move(value)) {}
    std::string _value;
};

// Holds one reference to a Ref for as long as it lives; for code outside the node tree.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) {
        if (_p) _p->retain();
    }  // NOLINT: implicit on purpose
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
    ~RefPtr() {
        if (_p) _p->release();
    }
    RefPtr& operator=(RefPtr o) {
        std::swap(_p, o._p);
        return *this;
    }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    void reset(T* p = nullptr) { *this = RefPtr(p); }

private:
    T* _p = nullptr;
};

}  // namespace eng
