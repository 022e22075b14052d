#pragma once

#include <memory>

namespace lexiloop {

// The liveness token an object that can die hands out. The object owns the token; handles
// observe it, so a handle reports "gone" after the object is deleted.
class LifeToken {
public:
    LifeToken() : token_(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    std::weak_ptr<char> Observe() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

}  // namespace lexiloop
