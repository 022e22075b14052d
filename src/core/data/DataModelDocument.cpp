#include "core/data/DataModelDocument.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/flow/GameConfig.h"
#include "platform/Log.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonText.h"
#include "platform/text/Utf8.h"

namespace lexiloop {

namespace {

// --- writing ---------------------------------------------------------------------------------
// Written straight into one string: the save runs after every change of the board, so it must
// stay cheap. The text matches a compact JSON serializer (no white space, UTF-8 kept as is).

class Writer {
public:
    // Room for 16 KiB up front, so a document of ordinary size does not make the string grow again
    // and again.
    Writer() { out_.reserve(16 * 1024); }
    // Moves the text out, so this is the last call on a Writer.
    std::string Take() { return std::move(out_); }

    // first_ means that the open container has no member yet. One flag is enough without a stack:
    // after a close, the parent holds at least the child just closed, so its next member needs a
    // comma. Open, Int x 1, Int y 2, Close gives {"x":1,"y":2}.
    void Open() { out_ += '{'; first_ = true; }
    void Close() { out_ += '}'; first_ = false; }
    void OpenArray() { out_ += '['; first_ = true; }
    void CloseArray() { out_ += ']'; first_ = false; }
    // Starts an array element that is an object.
    void Element() {
        if (!first_) out_ += ',';
        Open();
    }
    // The name is copied without escaping, so it has to be a plain literal with no quote,
    // backslash or control character.
    void Key(const char* name) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += name;
        out_ += "\":";
    }
    void Int(const char* name, long long value) {
        Key(name);
        // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
        // fits and ec needs no check.
        char buffer[24];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        out_.append(buffer, end);
    }
    void Bool(const char* name, bool value) {
        Key(name);
        out_ += value ? "true" : "false";
    }
    void String(const char* name, std::string_view value) {
        Key(name);
        Quoted(value);
    }
    void Object(const char* name) {
        Key(name);
        Open();
    }
    void Array(const char* name) {
        Key(name);
        OpenArray();
    }

private:
    // JSON string with the control characters, quote and backslash escaped; ill-formed UTF-8
    // becomes U+FFFD by the codec's rule so the document always parses.
    void Quoted(std::string_view text) {
        out_ += '"';
        std::size_t i = 0;
        while (i < text.size()) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c < 0x80) {
                switch (c) {
                    case '"': out_ += "\\\""; break;
                    case '\\': out_ += "\\\\"; break;
                    case '\b': out_ += "\\b"; break;
                    case '\f': out_ += "\\f"; break;
                    case '\n': out_ += "\\n"; break;
                    case '\r': out_ += "\\r"; break;
                    case '\t': out_ += "\\t"; break;
                    default:
                        if (c < 0x20) {
                            static constexpr char hex[] = "0123456789abcdef";
                            out_ += "\\u00";
                            out_ += hex[c >> 4];
                            out_ += hex[c & 15];
                        } else {
                            out_ += static_cast<char>(c);
                        }
                }
                ++i;
                continue;
            }
            const Utf8::Step step = Utf8::DecodeOne(text, i);
            if (step.valid) out_.append(text.data() + i, step.length);
            else out_ += "\xEF\xBF\xBD";
            // Also moves past ill-formed input, so the loop relies on DecodeOne reporting a length
            // of at least one for it.
            i += step.length;
        }
        out_ += '"';
    }

    std::string out_;
    bool first_ = true;
};

template <typename T>
const T& OrNew(const std::shared_ptr<T>& record) {
    // Static, because the function returns a reference that must outlive the call. An absent
    // record is therefore written with its default values and its key is still present.
    static const T empty;
    return record ? *record : empty;
}

// Takes a raw pointer that may be null; a mode without a record is written as an empty one and
// comes back from Read as a record, not as null.
void WritePlayData(Writer& w, const char* name, const PlayData* data) {
    static const PlayData empty;
    const PlayData& d = data ? *data : empty;
    w.Object(name);
    w.Int("levelId", d.levelId);
    w.Int("levelNo", d.levelNo);
    w.Int("version", d.version);
    w.Array("otherWords");
    for (const auto& word : d.otherWords) {
        // Skipped before Element, so a null entry leaves neither an empty object nor a stray
        // comma.
        if (!word) continue;
        w.Element();
        w.String("word", word->word);
        w.Bool("found", word->found);
        w.Close();
    }
    w.CloseArray();
    w.Array("letters");
    for (const auto& letter : d.letters) {
        if (!letter) continue;
        w.Element();
        w.Object("position");
        w.Int("x", letter->position.x);
        w.Int("y", letter->position.y);
        w.Close();
        // Written as the number of its UTF-16 unit, 65 for A, so the value needs no text encoding.
        // ReadPlayData takes it back within 0 to 0xFFFF.
        w.Int("letter", static_cast<int>(letter->letter));
        w.Int("state", static_cast<std::int32_t>(letter->GetState()));
        w.Close();
    }
    w.CloseArray();
    w.Int("wisdom", d.wisdom);
    w.Close();
}

// Shared by the three events whose saved state is a single reward index; ReadClaimed is its
// counterpart.
void WriteClaimed(Writer& w, const char* name, int claimedRewardIndex) {
    w.Object(name);
    w.Int("claimedRewardIndex", claimedRewardIndex);
    w.Close();
}

void WriteInventoryMembers(Writer& w, const DataModel& m) {
    w.Int("version", m.version);
    w.Array("inventory");
    for (const InventoryData& item : m.inventory) {
        w.Element();
        w.Int("type", static_cast<std::int32_t>(item.type));
        w.Int("amount", item.amount);
        w.Close();
    }
    w.CloseArray();
}

std::string WriteModel(const DataModel& m) {
    Writer w;
    w.Open();
    WriteInventoryMembers(w, m);
    WritePlayData(w, "progressPlayData", m.progressPlayData.get());
    WritePlayData(w, "repeatPlayData", m.repeatPlayData.get());
    WritePlayData(w, "dailyPlayData", m.dailyPlayData.get());

    const TutorialData& tutorial = OrNew(m.tutorialData);
    w.Object("tutorialData");
    w.Bool("swipe", tutorial.swipe);
    w.Bool("hint", tutorial.hint);
    w.Bool("dart", tutorial.dart);
    w.Bool("multipleHint", tutorial.multipleHint);
    w.Close();

    const DailyPuzzleData& daily = OrNew(m.dailyPuzzleData);
    w.Object("dailyPuzzleData");
    w.Int("puzzleLevel", daily.puzzleLevel);
    w.Bool("isStarted", daily.isStarted);
    w.Bool("isFinished", daily.isFinished);
    w.Int("beginTime", daily.beginTime);
    w.Close();

    w.Int("lastDailyGiftClaimTime", m.lastDailyGiftClaimTime);
    w.Bool("welcomeGiftClaimed", m.welcomeGiftClaimed);
    w.Int("totalPayment", m.totalPayment);

    w.Object("specialOfferData");
    w.Array("offerDataItems");
    for (const SpecialOfferDataItem& item : OrNew(m.specialOfferData).offerDataItems) {
        w.Element();
        w.String("productId", item.productId);
        w.Int("beginTime", item.beginTime);
        w.Int("purchaseAmount", item.purchaseAmount);
        w.Int("shownAmount", item.shownAmount);
        w.Close();
    }
    w.CloseArray();
    w.Close();

    const WeeklyEventData& weekly = OrNew(m.weeklyEventData);
    w.Object("weeklyEventData");
    w.Int("eventType", static_cast<std::int32_t>(weekly.eventType));
    w.Int("beginTime", weekly.beginTime);
    w.Bool("isCompleted", weekly.isCompleted);
    w.Close();

    WriteClaimed(w, "hintUseEventData", OrNew(m.hintUseEventData).claimedRewardIndex);
    WriteClaimed(w, "wordFindEventData", OrNew(m.wordFindEventData).claimedRewardIndex);
    WriteClaimed(w, "levelFinishEventData", OrNew(m.levelFinishEventData).claimedRewardIndex);

    w.Object("questsData");
    w.Array("quests");
    for (const QuestData& quest : OrNew(m.questsData).quests) {
        w.Element();
        w.Int("id", quest.id);
        w.Int("type", static_cast<std::int32_t>(quest.type));
        w.Int("progress", quest.progress);
        w.Int("state", static_cast<std::int32_t>(quest.state));
        w.Close();
    }
    w.CloseArray();
    w.Close();
    if (!m.paidTransactions.empty()) {
        w.Array("paidTransactions");
        for (const PaidTransaction& paid : m.paidTransactions) {
            w.Element();
            w.String("transactionId", paid.transactionId);
            if (!paid.payouts.empty()) {
                w.Array("payouts");
                for (const InventoryData& item : paid.payouts) {
                    w.Element();
                    w.Int("type", static_cast<std::int32_t>(item.type));
                    w.Int("amount", item.amount);
                    w.Close();
                }
                w.CloseArray();
            }
            w.Close();
        }
        w.CloseArray();
    }
    w.Close();
    return w.Take();
}

// --- reading ---------------------------------------------------------------------------------

using Json = nlohmann::ordered_json;
using Need = JsonReader::Need;

// A member that breaks the field reader's rules is read as missing: left at the value already
// held (the new-record value). The reports are logged once at the end.
class Reader {
public:
    explicit Reader(const Json& root) : root_(root) {}
    JsonReader& reader() { return root_; }

    // The nested object's reader when present and an object.
    std::optional<JsonReader> Object(JsonReader& parent, const char* name) {
        // nullopt covers both a missing member and one of another kind. Callers then skip the
        // whole group and leave its default values alone.
        const Json* value = parent.Object(name);
        if (!value) return std::nullopt;
        return parent.Nested(*value, parent.PathOf(name));
    }

    // Calls `each(reader)` for every element that is an object; others are reported.
    template <typename F>
    void Array(JsonReader& parent, const char* name, F&& each) {
        const Json* value = parent.Array(name);
        if (!value) return;
        const std::string path = parent.PathOf(name);
        for (std::size_t i = 0; i < value->size(); ++i) {
            const Json& element = (*value)[i];
            const std::string elementPath = JsonReader::PathOf(path, i);
            if (!element.is_object()) {
                parent.ReportMistyped(elementPath, std::string("must be an object, not a ") + element.type_name());
                continue;
            }
            JsonReader fields = parent.Nested(element, elementPath);
            each(fields);
        }
    }

    // An enumeration's number outside `low`..`high` names no value: the member keeps its default.
    template <typename E>
    static void Enum(JsonReader& r, const char* name, E& out, E low, E high) {
        int raw = static_cast<int>(out);
        if (r.Int(name, raw, Need::Optional, static_cast<int>(low), static_cast<int>(high))) out = static_cast<E>(raw);
    }

    // A whole number brought into `low`..`high` (reported when it had to be); one of the wrong
    // kind keeps `out` as it is.
    static void Clamped(JsonReader& r, const char* name, int& out, std::int64_t low, std::int64_t high) {
        std::int64_t value = out;
        if (!r.Int64(name, value)) return;
        const std::int64_t held = std::clamp(value, low, high);
        if (held != value) {
            r.Report(r.PathOf(name), std::to_string(value) + " is outside " + std::to_string(low) + " to " +
                                         std::to_string(high) + "; read as " + std::to_string(held));
        }
        out = static_cast<int>(held);
    }

private:
    JsonReader root_;
};

std::shared_ptr<PlayData> ReadPlayData(Reader& r, const char* name) {
    auto data = std::make_shared<PlayData>();
    auto object = r.Object(r.reader(), name);
    if (!object) return data;
    object->Int("levelId", data->levelId);
    // A number no level has matches no level, so the record is not laid onto any.
    object->Int("levelNo", data->levelNo, Need::Optional, -1, GameConfig::MAX_LEVEL);
    object->Int("version", data->version);
    r.Array(*object, "otherWords", [&](JsonReader& e) {
        auto word = std::make_shared<OtherWordModel>();
        e.String("word", word->word);
        e.Bool("found", word->found);
        data->otherWords.push_back(std::move(word));
    });
    r.Array(*object, "letters", [&](JsonReader& e) {
        GridPosition position;
        if (auto p = r.Object(e, "position")) {
            p->Int("x", position.x);
            p->Int("y", position.y);
        }
        int letter = 0;
        e.Int("letter", letter, Need::Optional, 0, 0xFFFF);
        LetterState state = LetterState::Hidden;
        Reader::Enum(e, "state", state, LetterState::Hidden, LetterState::Revealed);
        data->letters.push_back(std::make_shared<LetterModel>(position, static_cast<char16_t>(letter), state));
    });
    // One wisdom per board word found, and a level has fewer words than cells; paid into the
    // inventory when the level is done, so a crafted amount must not reach the ledger.
    Reader::Clamped(*object, "wisdom", data->wisdom, 0, static_cast<std::int64_t>(data->letters.size()));
    return data;
}

template <typename T>
std::shared_ptr<T> ReadClaimed(Reader& r, const char* name) {
    auto data = std::make_shared<T>();
    // 0 before the first of the event's three gifts is claimed, 3 once all are.
    if (auto object = r.Object(r.reader(), name)) Reader::Clamped(*object, "claimedRewardIndex", data->claimedRewardIndex, 0, 3);
    return data;
}

// Only entries the ledger can use are kept: one per known kind (the first, as lookups take the
// first), with the amount in the ledger's range. Anything else would be played as a Level entry
// or slow every lookup down.
void ReadInventory(Reader& r, DataModel& m) {
    r.Array(r.reader(), "inventory", [&](JsonReader& e) {
        constexpr std::int64_t absent = std::numeric_limits<std::int64_t>::min();
        std::int64_t type = absent;
        if (!e.Int64("type", type)) return;  // a type of the wrong kind is reported as such
        if (type == absent) {
            e.Report(e.PathOf("type"), "missing; the entry is dropped");
            return;
        }
        if (!IsKnownInventoryType(type)) {
            e.Report(e.PathOf("type"), std::to_string(type) + " is no inventory kind; the entry is dropped");
            return;
        }
        for (const InventoryData& kept : m.inventory) {
            if (static_cast<std::int64_t>(kept.type) == type) {
                e.Report(e.PathOf("type"), "a second " + ToString(kept.type) + " entry; dropped");
                return;
            }
        }
        std::int64_t amount = 0;
        if (!e.Int64("amount", amount)) return;  // mistyped: the kind keeps its starting amount
        const bool isLevel = type == static_cast<std::int64_t>(InventoryType::Level);
        const std::int64_t low = isLevel ? 1 : 0;
        const std::int64_t high = isLevel ? GameConfig::MAX_LEVEL + 1 : JsonReader::INT_HIGH;
        const std::int64_t clamped = std::clamp(amount, low, high);
        if (clamped != amount) {
            e.Report(e.PathOf("amount"), std::to_string(amount) + " is outside " + std::to_string(low) + " to " +
                                             std::to_string(high) + "; read as " + std::to_string(clamped));
        }
        m.inventory.emplace_back(static_cast<InventoryType>(type), static_cast<std::int32_t>(clamped));
    });
}

std::shared_ptr<DataModel> ReadModel(Reader& r) {
    auto m = std::make_shared<DataModel>();
    JsonReader& root = r.reader();
    root.Int("version", m->version);
    ReadInventory(r, *m);
    m->progressPlayData = ReadPlayData(r, "progressPlayData");
    m->repeatPlayData = ReadPlayData(r, "repeatPlayData");
    m->dailyPlayData = ReadPlayData(r, "dailyPlayData");
    if (auto o = r.Object(root, "tutorialData")) {
        TutorialData& t = *m->tutorialData;
        o->Bool("swipe", t.swipe);
        o->Bool("hint", t.hint);
        o->Bool("dart", t.dart);
        o->Bool("multipleHint", t.multipleHint);
    }
    if (auto o = r.Object(root, "dailyPuzzleData")) {
        DailyPuzzleData& d = *m->dailyPuzzleData;
        Reader::Clamped(*o, "puzzleLevel", d.puzzleLevel, 0, GameConfig::MAX_DAILY_LEVEL);
        o->Bool("isStarted", d.isStarted);
        o->Bool("isFinished", d.isFinished);
        o->Int("beginTime", d.beginTime);
    }
    root.Int("lastDailyGiftClaimTime", m->lastDailyGiftClaimTime);
    root.Bool("welcomeGiftClaimed", m->welcomeGiftClaimed);
    Reader::Clamped(root, "totalPayment", m->totalPayment, 0, JsonReader::INT_HIGH);
    if (auto o = r.Object(root, "specialOfferData")) {
        r.Array(*o, "offerDataItems", [&](JsonReader& e) {
            SpecialOfferDataItem item;
            e.String("productId", item.productId);
            e.Int("beginTime", item.beginTime);
            Reader::Clamped(e, "purchaseAmount", item.purchaseAmount, 0, JsonReader::INT_HIGH);
            Reader::Clamped(e, "shownAmount", item.shownAmount, 0, JsonReader::INT_HIGH);
            m->specialOfferData->offerDataItems.push_back(std::move(item));
        });
    }
    if (auto o = r.Object(root, "weeklyEventData")) {
        WeeklyEventData& w = *m->weeklyEventData;
        Reader::Enum(*o, "eventType", w.eventType, WeeklyEventType::None, WeeklyEventType::LevelFinish);
        o->Int("beginTime", w.beginTime);
        o->Bool("isCompleted", w.isCompleted);
    }
    m->hintUseEventData = ReadClaimed<HintUseEventData>(r, "hintUseEventData");
    m->wordFindEventData = ReadClaimed<WordFindEventData>(r, "wordFindEventData");
    m->levelFinishEventData = ReadClaimed<LevelFinishEventData>(r, "levelFinishEventData");
    if (auto o = r.Object(root, "questsData")) {
        r.Array(*o, "quests", [&](JsonReader& e) {
            QuestData quest;
            e.Int("id", quest.id);
            Reader::Enum(e, "type", quest.type, QuestType::WatchXAds, QuestType::CompleteXQuests);
            Reader::Clamped(e, "progress", quest.progress, 0, JsonReader::INT_HIGH);
            Reader::Enum(e, "state", quest.state, QuestState::Hidden, QuestState::Claimed);
            m->questsData->quests.push_back(quest);
        });
    }
    r.Array(root, "paidTransactions", [&](JsonReader& e) {
        PaidTransaction paid;
        if (!e.String("transactionId", paid.transactionId) || paid.transactionId.empty()) return;
        r.Array(e, "payouts", [&](JsonReader& p) {
            std::int64_t type = 0, amount = 0;
            p.Int64("type", type);
            p.Int64("amount", amount);
            // Only what a purchase can pay: a known kind other than the level, a count from 0.
            if (!IsKnownInventoryType(type) || type == static_cast<std::int64_t>(InventoryType::Level) || amount < 0 ||
                amount > JsonReader::INT_HIGH) {
                p.Report(p.PathOf("type"), "not a payout; dropped");
                return;
            }
            paid.payouts.emplace_back(static_cast<InventoryType>(type), static_cast<std::int32_t>(amount));
        });
        m->paidTransactions.push_back(std::move(paid));
    });
    return m;
}

}  // namespace

std::string DataModelDocument::Write(const DataModel& model) { return WriteModel(model); }

std::string DataModelDocument::WriteInventory(const DataModel& model) {
    Writer w;
    w.Open();
    WriteInventoryMembers(w, model);
    w.Close();
    return w.Take();
}

std::shared_ptr<DataModel> DataModelDocument::Read(std::string_view text, std::vector<std::string>* problems,
                                                   std::vector<std::string>* mistyped) {
    std::string error;
    const auto root = JsonText::Parse(text, JsonText::SAVED_GAME, error);
    if (!root) throw UnreadableError("The saved game is " + error);
    if (!root->is_object()) {
        throw UnreadableError(std::string("The saved game is not a JSON object but ") + root->type_name());
    }
    Reader reader(*root);
    auto model = ReadModel(reader);
    for (const auto& problem : reader.reader().Problems()) {
        Log::Warning("[DataModelDocument] " + problem.ToString());
        if (problems) problems->push_back(problem.path);
        if (mistyped && problem.mistyped) mistyped->push_back(problem.path);
    }
    return model;
}

}  // namespace lexiloop
