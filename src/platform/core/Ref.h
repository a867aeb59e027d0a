#pragma once

#include <memory>

#include "platform/core/BlockPool.h"

namespace vh {

// Display objects and game objects are reference counted: a container owns its children,
// static fields of the run own the run's objects.
template <class T>
using Ref = std::shared_ptr<T>;

template <class T>
using WeakRef = std::weak_ptr<T>;

// The object and its reference counts share one block of the thread's block pool (BlockPool), so
// the objects of a run lie together and their end frees nothing into the C library's heap.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

// Base of everything that can own a listener registration. Its lifeline expires the
// moment the object is destroyed, whether it lives in a Ref, in a static or on the stack,
// so a dispatcher never calls into an owner that is gone.
class Object {
public:
    Object() = default;
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    std::weak_ptr<const void> lifeline() const {
        if (!life_) life_ = std::allocate_shared<char>(PoolAllocator<char>(), 0);
        return life_;
    }

private:
    mutable std::shared_ptr<char> life_;
};

}  // namespace vh
