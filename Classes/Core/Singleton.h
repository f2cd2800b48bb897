#pragma once
// The singleton template shared by the long-lived services.
//
// `Singleton<T, Base>` derives from Base (SingletonBase for plain services, eng::Ref for the
// reference-counted ones) and keeps the one instance in `sm_pInst`. The instance is created on
// the first getInstance() with a non-throwing allocation and, in the game, never destroyed.
// T makes its constructor private and befriends `jor::Singleton<T, Base>`.
//
// destroyInstance() exists for tests only: it deletes (or releases) the instance so the next
// getInstance() builds a fresh one. Nothing in the game calls it; pointers handed out earlier
// dangle afterwards.

#include <new>
#include <type_traits>

#include "engine/base/Ref.h"

namespace jor {

class SingletonBase {
public:
    virtual ~SingletonBase() = default;
};

template <class T, class Base = SingletonBase>
class Singleton : public Base {
public:
    static T* getInstance() {
        if (!sm_pInst) sm_pInst = new (std::nothrow) T();
        return sm_pInst;
    }
    static bool hasInstance() { return sm_pInst != nullptr; }

    // Tests only (see the header comment).
    static void destroyInstance() {
        T* inst = sm_pInst;
        sm_pInst = nullptr;
        if (!inst) return;
        if constexpr (std::is_base_of_v<eng::Ref, T>) {
            inst->release();
        } else {
            delete inst;
        }
    }

protected:
    Singleton() = default;
    ~Singleton() override = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static inline T* sm_pInst = nullptr;
};

}  // namespace jor
