#include "core/data/DataModelDocument.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace lexiloop {

namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

// --- writing ---------------------------------------------------------------------------------

ordered_json WritePlayData(const PlayData* data) {
    static const PlayData empty;
    const PlayData& d = data ? *data : empty;
    ordered_json otherWords = ordered_json::array();
    for (const auto& word : d.otherWords) {
        if (!word) continue;
        ordered_json item = ordered_json::object();
        item["word"] = word->word;
        item["found"] = word->found;
        otherWords.push_back(std::move(item));
    }
    ordered_json letters = ordered_json::array();
    for (const auto& letter : d.letters) {
        if (!letter) continue;
        ordered_json position = ordered_json::object();
        position["x"] = letter->position.x;
        position["y"] = letter->position.y;
        ordered_json item = ordered_json::object();
        item["position"] = std::move(position);
        item["letter"] = static_cast<int>(letter->letter);
        item["state"] = static_cast<std::int32_t>(letter->GetState());
        letters.push_back(std::move(item));
    }
    ordered_json out = ordered_json::object();
    out["levelId"] = d.levelId;
    out["levelNo"] = d.levelNo;
    out["version"] = d.version;
    out["otherWords"] = std::move(otherWords);
    out["letters"] = std::move(letters);
    out["wisdom"] = d.wisdom;
    return out;
}

template <typename T>
const T& OrNew(const std::shared_ptr<T>& record) {
    static const T empty;
    return record ? *record : empty;
}

ordered_json WriteClaimed(int claimedRewardIndex) {
    ordered_json out = ordered_json::object();
    out["claimedRewardIndex"] = claimedRewardIndex;
    return out;
}

ordered_json WriteModel(const DataModel& m) {
    ordered_json inventory = ordered_json::array();
    for (const InventoryData& item : m.inventory) {
        ordered_json entry = ordered_json::object();
        entry["type"] = static_cast<std::int32_t>(item.type);
        entry["amount"] = item.amount;
        inventory.push_back(std::move(entry));
    }

    const TutorialData& tutorial = OrNew(m.tutorialData);
    ordered_json tutorialJson = ordered_json::object();
    tutorialJson["swipe"] = tutorial.swipe;
    tutorialJson["hint"] = tutorial.hint;
    tutorialJson["dart"] = tutorial.dart;
    tutorialJson["multipleHint"] = tutorial.multipleHint;

    const DailyPuzzleData& daily = OrNew(m.dailyPuzzleData);
    ordered_json dailyJson = ordered_json::object();
    dailyJson["puzzleLevel"] = daily.puzzleLevel;
    dailyJson["isStarted"] = daily.isStarted;
    dailyJson["isFinished"] = daily.isFinished;
    dailyJson["beginTime"] = daily.beginTime;

    ordered_json offers = ordered_json::array();
    for (const SpecialOfferDataItem& item : OrNew(m.specialOfferData).offerDataItems) {
        ordered_json entry = ordered_json::object();
        entry["productId"] = item.productId;
        entry["beginTime"] = item.beginTime;
        entry["purchaseAmount"] = item.purchaseAmount;
        entry["shownAmount"] = item.shownAmount;
        offers.push_back(std::move(entry));
    }
    ordered_json offerJson = ordered_json::object();
    offerJson["offerDataItems"] = std::move(offers);

    const WeeklyEventData& weekly = OrNew(m.weeklyEventData);
    ordered_json weeklyJson = ordered_json::object();
    weeklyJson["eventType"] = static_cast<std::int32_t>(weekly.eventType);
    weeklyJson["beginTime"] = weekly.beginTime;
    weeklyJson["isCompleted"] = weekly.isCompleted;

    ordered_json quests = ordered_json::array();
    for (const QuestData& quest : OrNew(m.questsData).quests) {
        ordered_json entry = ordered_json::object();
        entry["id"] = quest.id;
        entry["type"] = static_cast<std::int32_t>(quest.type);
        entry["progress"] = quest.progress;
        entry["state"] = static_cast<std::int32_t>(quest.state);
        quests.push_back(std::move(entry));
    }
    ordered_json questsJson = ordered_json::object();
    questsJson["quests"] = std::move(quests);

    ordered_json out = ordered_json::object();
    out["version"] = m.version;
    out["inventory"] = std::move(inventory);
    out["progressPlayData"] = WritePlayData(m.progressPlayData.get());
    out["repeatPlayData"] = WritePlayData(m.repeatPlayData.get());
    out["dailyPlayData"] = WritePlayData(m.dailyPlayData.get());
    out["tutorialData"] = std::move(tutorialJson);
    out["dailyPuzzleData"] = std::move(dailyJson);
    out["lastDailyGiftClaimTime"] = m.lastDailyGiftClaimTime;
    out["welcomeGiftClaimed"] = m.welcomeGiftClaimed;
    out["totalPayment"] = m.totalPayment;
    out["specialOfferData"] = std::move(offerJson);
    out["weeklyEventData"] = std::move(weeklyJson);
    out["hintUseEventData"] = WriteClaimed(OrNew(m.hintUseEventData).claimedRewardIndex);
    out["wordFindEventData"] = WriteClaimed(OrNew(m.wordFindEventData).claimedRewardIndex);
    out["levelFinishEventData"] = WriteClaimed(OrNew(m.levelFinishEventData).claimedRewardIndex);
    out["questsData"] = std::move(questsJson);
    return out;
}

// --- reading ---------------------------------------------------------------------------------

// Reads members of one object; a member of the wrong type is reported by its path and left at
// the value the caller already holds (the new-record value).
class Reader {
public:
    explicit Reader(std::vector<std::string>* problems) : problems_(problems) {}

    void Wrong(const std::string& path, const json& value) {
        Log::Warning("[DataModelDocument] Member " + path + " has the wrong type (" +
                     std::string(value.type_name()) + "); read as missing");
        if (problems_) problems_->push_back(path);
    }

    // The member when present; nullptr when absent.
    static const json* Find(const json& object, const char* name) {
        auto it = object.find(name);
        return it == object.end() ? nullptr : &*it;
    }

    void Int(const json& object, const std::string& base, const char* name, int& out,
             std::int64_t low = std::numeric_limits<std::int32_t>::min(),
             std::int64_t high = std::numeric_limits<std::int32_t>::max()) {
        const json* value = Find(object, name);
        if (!value) return;
        std::int64_t number = 0;
        if (value->is_number_integer()) {
            if (value->is_number_unsigned()) {
                const auto u = value->get<std::uint64_t>();
                if (u > static_cast<std::uint64_t>(high)) return Wrong(Path(base, name), *value);
                number = static_cast<std::int64_t>(u);
            } else {
                number = value->get<std::int64_t>();
            }
        } else if (value->is_number_float()) {
            const double d = value->get<double>();
            if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(low) || d > static_cast<double>(high))
                return Wrong(Path(base, name), *value);
            number = static_cast<std::int64_t>(d);
        } else {
            return Wrong(Path(base, name), *value);
        }
        if (number < low || number > high) return Wrong(Path(base, name), *value);
        out = static_cast<int>(number);
    }

    template <typename E>
    void Enum(const json& object, const std::string& base, const char* name, E& out) {
        int raw = static_cast<int>(out);
        Int(object, base, name, raw);
        out = static_cast<E>(raw);
    }

    void Bool(const json& object, const std::string& base, const char* name, bool& out) {
        const json* value = Find(object, name);
        if (!value) return;
        if (!value->is_boolean()) return Wrong(Path(base, name), *value);
        out = value->get<bool>();
    }

    void String(const json& object, const std::string& base, const char* name, std::string& out) {
        const json* value = Find(object, name);
        if (!value) return;
        if (!value->is_string()) return Wrong(Path(base, name), *value);
        out = value->get<std::string>();
    }

    // The nested object when present and an object; nullptr (after a warning if mistyped) otherwise.
    const json* Object(const json& object, const std::string& base, const char* name) {
        const json* value = Find(object, name);
        if (!value) return nullptr;
        if (!value->is_object()) {
            Wrong(Path(base, name), *value);
            return nullptr;
        }
        return value;
    }

    // Calls `each(element, path)` for every element that is an object; others are reported.
    template <typename F>
    void Array(const json& object, const std::string& base, const char* name, F&& each) {
        const json* value = Find(object, name);
        if (!value) return;
        const std::string path = Path(base, name);
        if (!value->is_array()) return Wrong(path, *value);
        std::size_t index = 0;
        for (const json& element : *value) {
            const std::string elementPath = path + "[" + std::to_string(index++) + "]";
            if (!element.is_object()) {
                Wrong(elementPath, element);
                continue;
            }
            each(element, elementPath);
        }
    }

    static std::string Path(const std::string& base, const char* name) {
        return base.empty() ? std::string(name) : base + "." + name;
    }

private:
    std::vector<std::string>* problems_;
};

std::shared_ptr<PlayData> ReadPlayData(Reader& r, const json& root, const char* name) {
    auto data = std::make_shared<PlayData>();
    const json* object = r.Object(root, "", name);
    if (!object) return data;
    const std::string base = name;
    r.Int(*object, base, "levelId", data->levelId);
    r.Int(*object, base, "levelNo", data->levelNo);
    r.Int(*object, base, "version", data->version);
    r.Array(*object, base, "otherWords", [&](const json& e, const std::string& path) {
        auto word = std::make_shared<OtherWordModel>();
        r.String(e, path, "word", word->word);
        r.Bool(e, path, "found", word->found);
        data->otherWords.push_back(std::move(word));
    });
    r.Array(*object, base, "letters", [&](const json& e, const std::string& path) {
        GridPosition position;
        if (const json* p = r.Object(e, path, "position")) {
            const std::string positionPath = Reader::Path(path, "position");
            r.Int(*p, positionPath, "x", position.x);
            r.Int(*p, positionPath, "y", position.y);
        }
        int letter = 0;
        r.Int(e, path, "letter", letter, 0, 0xFFFF);
        LetterState state = LetterState::Hidden;
        r.Enum(e, path, "state", state);
        data->letters.push_back(std::make_shared<LetterModel>(position, static_cast<char16_t>(letter), state));
    });
    r.Int(*object, base, "wisdom", data->wisdom);
    return data;
}

template <typename T>
std::shared_ptr<T> ReadClaimed(Reader& r, const json& root, const char* name) {
    auto data = std::make_shared<T>();
    if (const json* object = r.Object(root, "", name)) r.Int(*object, name, "claimedRewardIndex", data->claimedRewardIndex);
    return data;
}

std::shared_ptr<DataModel> ReadModel(Reader& r, const json& root) {
    auto m = std::make_shared<DataModel>();
    r.Int(root, "", "version", m->version);
    r.Array(root, "", "inventory", [&](const json& e, const std::string& path) {
        InventoryData item;
        r.Enum(e, path, "type", item.type);
        r.Int(e, path, "amount", item.amount);
        m->inventory.push_back(item);
    });
    m->progressPlayData = ReadPlayData(r, root, "progressPlayData");
    m->repeatPlayData = ReadPlayData(r, root, "repeatPlayData");
    m->dailyPlayData = ReadPlayData(r, root, "dailyPlayData");
    if (const json* o = r.Object(root, "", "tutorialData")) {
        TutorialData& t = *m->tutorialData;
        r.Bool(*o, "tutorialData", "swipe", t.swipe);
        r.Bool(*o, "tutorialData", "hint", t.hint);
        r.Bool(*o, "tutorialData", "dart", t.dart);
        r.Bool(*o, "tutorialData", "multipleHint", t.multipleHint);
    }
    if (const json* o = r.Object(root, "", "dailyPuzzleData")) {
        DailyPuzzleData& d = *m->dailyPuzzleData;
        r.Int(*o, "dailyPuzzleData", "puzzleLevel", d.puzzleLevel);
        r.Bool(*o, "dailyPuzzleData", "isStarted", d.isStarted);
        r.Bool(*o, "dailyPuzzleData", "isFinished", d.isFinished);
        r.Int(*o, "dailyPuzzleData", "beginTime", d.beginTime);
    }
    r.Int(root, "", "lastDailyGiftClaimTime", m->lastDailyGiftClaimTime);
    r.Bool(root, "", "welcomeGiftClaimed", m->welcomeGiftClaimed);
    r.Int(root, "", "totalPayment", m->totalPayment);
    if (const json* o = r.Object(root, "", "specialOfferData")) {
        r.Array(*o, "specialOfferData", "offerDataItems", [&](const json& e, const std::string& path) {
            SpecialOfferDataItem item;
            r.String(e, path, "productId", item.productId);
            r.Int(e, path, "beginTime", item.beginTime);
            r.Int(e, path, "purchaseAmount", item.purchaseAmount);
            r.Int(e, path, "shownAmount", item.shownAmount);
            m->specialOfferData->offerDataItems.push_back(std::move(item));
        });
    }
    if (const json* o = r.Object(root, "", "weeklyEventData")) {
        WeeklyEventData& w = *m->weeklyEventData;
        r.Enum(*o, "weeklyEventData", "eventType", w.eventType);
        r.Int(*o, "weeklyEventData", "beginTime", w.beginTime);
        r.Bool(*o, "weeklyEventData", "isCompleted", w.isCompleted);
    }
    m->hintUseEventData = ReadClaimed<HintUseEventData>(r, root, "hintUseEventData");
    m->wordFindEventData = ReadClaimed<WordFindEventData>(r, root, "wordFindEventData");
    m->levelFinishEventData = ReadClaimed<LevelFinishEventData>(r, root, "levelFinishEventData");
    if (const json* o = r.Object(root, "", "questsData")) {
        r.Array(*o, "questsData", "quests", [&](const json& e, const std::string& path) {
            QuestData quest;
            r.Int(e, path, "id", quest.id);
            r.Enum(e, path, "type", quest.type);
            r.Int(e, path, "progress", quest.progress);
            r.Enum(e, path, "state", quest.state);
            m->questsData->quests.push_back(quest);
        });
    }
    return m;
}

}  // namespace

std::string DataModelDocument::Write(const DataModel& model) { return WriteModel(model).dump(-1, ' ', false, ordered_json::error_handler_t::replace); }

std::shared_ptr<DataModel> DataModelDocument::Read(std::string_view text, std::vector<std::string>* problems) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        throw UnreadableError(std::string("The saved game is not JSON: ") + e.what());
    }
    if (!root.is_object()) {
        throw UnreadableError(std::string("The saved game is not a JSON object but ") + root.type_name());
    }
    Reader reader(problems);
    return ReadModel(reader, root);
}

}  // namespace lexiloop
