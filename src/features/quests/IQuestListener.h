#pragma once

namespace lexiloop {

// Told of every quest state change, synchronously, in the order listeners were added.
class IQuestListener {
public:
    virtual ~IQuestListener() = default;
    virtual void OnQuestActivated(int questId) = 0;
    virtual void OnQuestUpdated(int questId) = 0;
    virtual void OnQuestCompleted(int questId) = 0;
    virtual void OnQuestClaimed(int questId) = 0;
};

}  // namespace lexiloop
