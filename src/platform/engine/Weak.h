#pragma once

#include <memory>

#include "platform/engine/LifeToken.h"

namespace lexiloop {


// A non-owning handle to an object with a `lifeToken()`: Get() is null once the object is gone.
// Callbacks capture these instead of raw pointers to objects that can die before them.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) : object_(object) {  // NOLINT: implicit on purpose, like a pointer
        if (object) token_ = object->lifeToken().Observe();
    }
    T* Get() const { return token_.expired() ? nullptr : object_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Weak& o) const { return Get() == o.Get(); }

private:
    T* object_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace lexiloop
