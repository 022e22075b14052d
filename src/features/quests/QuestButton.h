#pragma once

#include "features/quests/IQuestListener.h"
#include "platform/engine/Behaviour.h"

namespace lexiloop {

class Button;
class Node;
class Text;

// The home screen's quest button: its badge counts the quests ready to be claimed, kept up to
// date by the quest listener calls while the button is shown. Whether the button shows at all
// is the home screen's choice. Lives on the button's node.
class QuestButton : public Behaviour, public IQuestListener {
public:
    static QuestButton* Create(Node& parent);

    void Refresh();
    void OnQuestActivated(int) override { Refresh(); }
    void OnQuestUpdated(int) override { Refresh(); }
    void OnQuestCompleted(int) override { Refresh(); }
    void OnQuestClaimed(int) override { Refresh(); }

    lexiloop::Button* Button = nullptr;
    Node* Badge = nullptr;
    Text* badgeText = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool listening_ = false;
};

}  // namespace lexiloop
