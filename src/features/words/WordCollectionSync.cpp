#include "features/words/WordCollectionSync.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "features/words/PlayerHistory.h"
#include "platform/Log.h"
#include "platform/cloud/CloudError.h"
#include "platform/cloud/ICloudDatabase.h"
#include "platform/json/JsonText.h"
#include "services/cloud/FirebaseAuthManager.h"
#include "services/cloud/FirebaseDatabaseManager.h"

namespace lexiloop {

WordCollectionSync* WordCollectionSync::Instance = nullptr;

namespace {
constexpr std::size_t MAX_WORD = 32;
// A node of MAX_WORDS entries stays well inside this.
constexpr JsonLimits NODE_LIMITS{8 * 1024 * 1024, 4};

bool PlainWord(const std::string& word) {
    if (word.empty() || word.size() > MAX_WORD) return false;
    for (char c : word)
        if (c < 'a' || c > 'z') return false;
    return true;
}

// The same words with the same counts and first finds, in any order.
bool SameCollection(std::vector<CollectedWord> a, std::vector<CollectedWord> b) {
    if (a.size() != b.size()) return false;
    auto byWord = [](const CollectedWord& x, const CollectedWord& y) { return x.word < y.word; };
    std::sort(a.begin(), a.end(), byWord);
    std::sort(b.begin(), b.end(), byWord);
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].word != b[i].word || a[i].times != b[i].times || a[i].firstFound != b[i].firstFound) return false;
    return true;
}
}  // namespace

WordCollectionSync::WordCollectionSync(PlayerHistory& history, FirebaseAuthManager& auth,
                                       FirebaseDatabaseManager& database)
    : history_(history), auth_(auth), database_(database) {}

WordCollectionSync::~WordCollectionSync() { *alive_ = false; }

std::string WordCollectionSync::Path() const {
    const std::string user = auth_.GetUserId();
    return user.empty() ? std::string() : "wordlist/" + user;
}

std::string WordCollectionSync::ToJson(const std::vector<CollectedWord>& words) {
    nlohmann::json list = nlohmann::json::array();
    for (const CollectedWord& w : words) list.push_back({w.word, w.times, w.firstFound, w.extra ? 1 : 0});
    return nlohmann::json{{"version", 1}, {"words", std::move(list)}}.dump();
}

std::optional<std::vector<CollectedWord>> WordCollectionSync::FromJson(const std::string& text) {
    std::string error;
    const auto json = JsonText::Parse(text, NODE_LIMITS, error);
    if (!json || !json->is_object()) return std::nullopt;
    const auto list = json->find("words");
    if (list == json->end() || !list->is_array()) return std::nullopt;
    std::vector<CollectedWord> words;
    for (const auto& entry : *list) {
        if (words.size() == MAX_WORDS) break;
        if (!entry.is_array() || entry.size() != 4 || !entry[0].is_string() || !entry[1].is_number_integer() ||
            !entry[2].is_number_integer() || !entry[3].is_number_integer())
            continue;
        CollectedWord w;
        w.word = entry[0].get<std::string>();
        const std::int64_t times = entry[1].get<std::int64_t>();
        w.firstFound = entry[2].get<std::int64_t>();
        if (!PlainWord(w.word) || times < 1 || times > 1'000'000'000 || w.firstFound < 0 ||
            w.firstFound > 0xFFFFFFFFll)
            continue;
        w.times = static_cast<int>(times);
        w.extra = entry[3].get<std::int64_t>() != 0;
        words.push_back(std::move(w));
    }
    return words;
}

void WordCollectionSync::EnsurePulled() {
    if (!Path().empty() && auth_.GetUserId() != pulledUser_) Pull(false);
}

void WordCollectionSync::OnLevelFinished() {
    if (Path().empty()) return;
    if (auth_.GetUserId() != pulledUser_) {
        Pull(true);
    } else {
        Push();
    }
}

void WordCollectionSync::Pull(bool pushAfter) {
    if (pulling_) return;
    const std::string path = Path();
    const std::string user = auth_.GetUserId();
    pulling_ = true;
    std::weak_ptr<bool> alive = alive_;
    try {
        database_.GetDatabaseInstance().GetValueAsync(path, [this, alive, user, pushAfter](const ReadResult& read) {
            if (alive.expired()) return;
            pulling_ = false;
            if (read.status != CloudTaskStatus::Completed) return;  // tried again the next time it is needed
            pulledUser_ = user;
            std::vector<CollectedWord> remote;
            if (read.exists) {
                auto parsed = FromJson(read.rawJson);
                if (!parsed) {
                    Log::Warning("[WordCollectionSync] The stored word collection cannot be read; this one replaces it");
                } else {
                    remote = std::move(*parsed);
                }
            }
            const int before = history_.store().WordCount();
            if (!remote.empty()) history_.store().MergeWords(remote);
            if (history_.store().WordCount() != before && onMerged) onMerged();
            if (pushAfter || !SameCollection(history_.store().Words(), remote)) Push();
        });
    } catch (const CloudError& e) {
        pulling_ = false;
        Log::Warning(std::string("[WordCollectionSync] ") + e.what());
    }
}

std::string WordCollectionSync::MergeConflict(const std::string& mine, const std::string& server) {
    auto remote = FromJson(server);
    if (!remote) return mine;
    const int before = history_.store().WordCount();
    history_.store().MergeWords(*remote);
    if (history_.store().WordCount() != before && onMerged) onMerged();
    const std::vector<CollectedWord> local = history_.store().Words();
    // Nothing of this profile's is missing there: the server's copy stands as it is.
    if (SameCollection(local, *remote)) return server;
    return ToJson(local);
}

void WordCollectionSync::Push() {
    const std::string path = Path();
    if (path.empty()) return;
    try {
        database_.GetDatabaseInstance().SetRawJsonValueAsync(path, ToJson(history_.store().Words()));
    } catch (const CloudError& e) {
        Log::Warning(std::string("[WordCollectionSync] ") + e.what());
    }
}

}  // namespace lexiloop
