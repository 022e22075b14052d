#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lexiloop {

// An extra word of a level: valid but not on the board; paid one coin at completion when found.
class OtherWordModel {
public:
    OtherWordModel() = default;
    explicit OtherWordModel(std::string word, bool found = false) : word(std::move(word)), found(found) {}

    std::string word;
    bool found = false;
};

using OtherWordModelList = std::vector<std::shared_ptr<OtherWordModel>>;

}  // namespace lexiloop
