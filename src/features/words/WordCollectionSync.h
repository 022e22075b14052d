#pragma once
// Carries the word collection with the player's cloud user, beside the saved game: the node
// "wordlist/<user id>" holds the whole collection. The first time it is needed for a user (the
// collection or statistics screen opens, or a level ends) the node is read and merged into the
// profile's collection, no word ever dropped (PlayerHistoryStore::MergeWords); after that every
// finished level writes the collection back. Nothing runs at start-up. A node that cannot be read
// or parsed leaves the profile's collection as it is. Borrows the history and the cloud managers.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/PlayerHistoryStore.h"

namespace lexiloop {

class FirebaseAuthManager;
class FirebaseDatabaseManager;
class PlayerHistory;

class WordCollectionSync {
public:
    static WordCollectionSync* Instance;
    // Entries past this are not read from a node: far more words than the levels hold.
    static constexpr std::size_t MAX_WORDS = 100000;

    WordCollectionSync(PlayerHistory& history, FirebaseAuthManager& auth, FirebaseDatabaseManager& database);
    ~WordCollectionSync();
    WordCollectionSync(const WordCollectionSync&) = delete;
    WordCollectionSync& operator=(const WordCollectionSync&) = delete;

    // Reads and merges the signed-in user's node once per user; calls `onMerged` when words came in.
    void EnsurePulled();
    // After a finished level: the collection goes to the node (merged in first the first time).
    void OnLevelFinished();

    // {"version":1,"words":[[word, times, firstFound, extra], ...]} in the order first found.
    static std::string ToJson(const std::vector<CollectedWord>& words);
    // The valid entries of a node (a-z words of up to 32 letters, positive counts); absent when
    // the text is not such a document.
    static std::optional<std::vector<CollectedWord>> FromJson(const std::string& text);

    // Another computer wrote the node since this one last read it: its words join this
    // profile's collection, and the union is what goes to the server in their place.
    std::string MergeConflict(const std::string& mine, const std::string& server);

    // Told when a merge brought words in (a shown collection refreshes).
    std::function<void()> onMerged;

private:
    std::string Path() const;
    void Pull(bool pushAfter);
    void Push();

    PlayerHistory& history_;
    FirebaseAuthManager& auth_;
    FirebaseDatabaseManager& database_;
    std::string pulledUser_;
    bool pulling_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lexiloop
