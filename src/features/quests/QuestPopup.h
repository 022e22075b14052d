#pragma once

#include <vector>

#include "features/quests/IQuestListener.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Node;
class QuestPopupItem;
class ScrollRect;

// The quest list: the completed quests first (each with its claim button), then the active
// ones, or a line saying there is nothing to do yet. Rebuilt on every quest change while up.
class QuestPopup : public Popup, public IQuestListener {
public:
    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupShown() override;
    void OnPopupBeginHide() override;
    void OnPopupHidden() override;

    void OnQuestActivated(int questId) override { RefreshList(); }
    void OnQuestUpdated(int questId) override { RefreshList(); }
    void OnQuestCompleted(int questId) override { RefreshList(); }
    void OnQuestClaimed(int questId) override { RefreshList(); }

    void RefreshList();
    void OnBackButtonClick();

    Button* backButton = nullptr;
    Node* questItemRoot = nullptr;
    ScrollRect* scrollRect = nullptr;
    std::vector<QuestPopupItem*> items;
    Node* noQuestsItem = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RemoveRows();
    bool listening_ = false;
};

}  // namespace lexiloop
