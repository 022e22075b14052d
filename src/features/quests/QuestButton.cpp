/*
 * Ties the quest badge to the manager's listener list for as long as the button is enabled.
 * Enabling registers it and refreshes at once, which picks up changes made while it was hidden;
 * disabling unregisters it. The count is asked for afresh each time, not kept.
 */
#include "features/quests/QuestButton.h"

#include <string>

#include "features/quests/QuestManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/intro/HomeButtonFace.h"

namespace lexiloop {

QuestButton* QuestButton::Create(Node& parent) {
    HomeButtonFace face = HomeButtonFace::Build(parent, "Quests", "Scroll", "QUESTS");
    Node& node = face.button->node();
    Node* badge = HomeButtonFace::Badge(node, "badge", HomeButtonFace::BADGE_RED, "0");
    auto* self = node.AddComponent<QuestButton>();
    self->Button = face.button;
    self->Badge = badge;
    self->badgeText = badge->GetComponentInChildren<Text>(true);
    return self;
}

void QuestButton::OnEnable() {
    if (!Badge) return;  // still being built
    if (QuestManager::Instance) {
        QuestManager::Instance->AddListener(this);
        listening_ = true;
    }
    Refresh();
}

void QuestButton::OnDisable() {
    // The flag records a registration that took place, since OnEnable may have run with no manager
    // or before the badge was set.
    if (listening_ && QuestManager::Instance) QuestManager::Instance->RemoveListener(this);
    listening_ = false;
}

void QuestButton::Refresh() {
    QuestManager* quests = QuestManager::Instance;
    const size_t claimable = quests ? quests->GetCompletedQuests().size() : 0;
    Badge->SetActive(claimable > 0);
    // Two digits at most fit the disc.
    badgeText->text = claimable > 9 ? "9+" : std::to_string(claimable);
}

}  // namespace lexiloop
