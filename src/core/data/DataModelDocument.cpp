#include "core/data/DataModelDocument.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace lexiloop {

namespace {

using json = nlohmann::json;

// --- writing ---------------------------------------------------------------------------------
// Written straight into one string: the save runs after every change of the board, so it must
// stay cheap. The text matches a compact JSON serializer (no white space, UTF-8 kept as is).

class Writer {
public:
    Writer() { out_.reserve(16 * 1024); }
    std::string Take() { return std::move(out_); }

    void Open() { out_ += '{'; first_ = true; }
    void Close() { out_ += '}'; first_ = false; }
    void OpenArray() { out_ += '['; first_ = true; }
    void CloseArray() { out_ += ']'; first_ = false; }
    // Starts an array element that is an object.
    void Element() {
        if (!first_) out_ += ',';
        Open();
    }
    void Key(const char* name) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += name;
        out_ += "\":";
    }
    void Int(const char* name, long long value) {
        Key(name);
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
    // JSON string with the control characters, quote and backslash escaped; bytes that are not
    // valid UTF-8 become U+FFFD so the document always parses.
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
            const std::size_t length = Utf8Length(text, i);
            if (length == 0) {
                out_ += "\xEF\xBF\xBD";
                ++i;
            } else {
                out_.append(text.data() + i, length);
                i += length;
            }
        }
        out_ += '"';
    }

    // Length of the well-formed UTF-8 sequence starting at i, or 0.
    static std::size_t Utf8Length(std::string_view t, std::size_t i) {
        const auto b0 = static_cast<unsigned char>(t[i]);
        auto cont = [&](std::size_t k) { return i + k < t.size() && (static_cast<unsigned char>(t[i + k]) & 0xC0) == 0x80; };
        auto byte = [&](std::size_t k) { return static_cast<unsigned char>(t[i + k]); };
        if (b0 >= 0xC2 && b0 <= 0xDF) return cont(1) ? 2 : 0;
        if (b0 >= 0xE0 && b0 <= 0xEF) {
            if (!cont(1) || !cont(2)) return 0;
            if (b0 == 0xE0 && byte(1) < 0xA0) return 0;  // overlong
            if (b0 == 0xED && byte(1) > 0x9F) return 0;  // surrogate
            return 3;
        }
        if (b0 >= 0xF0 && b0 <= 0xF4) {
            if (!cont(1) || !cont(2) || !cont(3)) return 0;
            if (b0 == 0xF0 && byte(1) < 0x90) return 0;
            if (b0 == 0xF4 && byte(1) > 0x8F) return 0;
            return 4;
        }
        return 0;
    }

    std::string out_;
    bool first_ = true;
};

template <typename T>
const T& OrNew(const std::shared_ptr<T>& record) {
    static const T empty;
    return record ? *record : empty;
}

void WritePlayData(Writer& w, const char* name, const PlayData* data) {
    static const PlayData empty;
    const PlayData& d = data ? *data : empty;
    w.Object(name);
    w.Int("levelId", d.levelId);
    w.Int("levelNo", d.levelNo);
    w.Int("version", d.version);
    w.Array("otherWords");
    for (const auto& word : d.otherWords) {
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
        w.Int("letter", static_cast<int>(letter->letter));
        w.Int("state", static_cast<std::int32_t>(letter->GetState()));
        w.Close();
    }
    w.CloseArray();
    w.Int("wisdom", d.wisdom);
    w.Close();
}

void WriteClaimed(Writer& w, const char* name, int claimedRewardIndex) {
    w.Object(name);
    w.Int("claimedRewardIndex", claimedRewardIndex);
    w.Close();
}

std::string WriteModel(const DataModel& m) {
    Writer w;
    w.Open();
    w.Int("version", m.version);
    w.Array("inventory");
    for (const InventoryData& item : m.inventory) {
        w.Element();
        w.Int("type", static_cast<std::int32_t>(item.type));
        w.Int("amount", item.amount);
        w.Close();
    }
    w.CloseArray();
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
    w.Close();
    return w.Take();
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

std::string DataModelDocument::Write(const DataModel& model) { return WriteModel(model); }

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
